// The message pump, the window procedure and the frame limiter.

#include <SDL.h>

#include "platform/kit3d.h"
#include "platform/kit_frame_state.h"
#include "platform/kit_input.h"
#include "platform/kit_internal.h"

namespace {

// Virtual-key code of an SDL key, 0 for keys the game never looks at.
u32 VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<u32>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<u32>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<u32>(key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

// Turns one desktop event into the window message it stands for.
bool Translate(const SDL_Event& e, KitMessage* out) {
  switch (e.type) {
    case SDL_QUIT:
      *out = {WM_CLOSE, 0, 0};
      return true;
    case SDL_WINDOWEVENT: {
      // Only the main window's own events: a question box runs its own loop
      // and leaves events of its window behind when it closes.
      const KitFrameState& f = Frame();
      if (!f.windowObject || e.window.windowID != SDL_GetWindowID(f.windowObject)) return false;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          *out = {WM_CLOSE, 0, 0};
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          *out = {WM_ACTIVATEAPP, 1, 0};
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          *out = {WM_ACTIVATEAPP, 0, 0};
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          KitInternal::OnWindowResized();
          return false;
        default:
          return false;
      }
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      u32 vk = VirtualKey(e.key.keysym.sym);
      if (vk == 0) return false;
      // With Alt held (and for F10) the desktop sends system-key messages.
      bool system = (e.key.keysym.mod & KMOD_ALT) != 0 || vk == VK_F10;
      bool down = e.type == SDL_KEYDOWN;
      out->message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
      out->wParam = vk;
      out->lParam = e.key.repeat ? 1 : 0;
      return true;
    }
    default:
      return false;
  }
}

// The next message: posted ones first, then the desktop's events.
bool TakeMessage(KitMessage* out) {
  KitFrameState& f = Frame();
  if (f.queue.empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      KitMessage m;
      if (Translate(e, &m)) {
        f.queue.push_back(m);
        break;
      }
    }
  }
  if (f.queue.empty()) return false;
  *out = f.queue.front();
  f.queue.pop_front();
  return true;
}

u64 NowFixed() { return static_cast<u64>(KitInternal::ClockMilliseconds()) << 32; }

}  // namespace

void PostKitMessage(u32 message, u32 wParam, i32 lParam) {
  Frame().queue.push_back({message, wParam, lParam});
}

void DispatchKitMessage(const KitMessage& m) {
  KitFrameState& f = Frame();
  if (f.game.msgProc) f.game.msgProc(m.message, m.wParam, m.lParam);
  switch (m.message) {
    case WM_CREATE:
      SDL_ShowCursor(SDL_DISABLE);
      f.cursorHidden = true;
      break;
    case WM_CLOSE:
      // The window disappears at once; its object stays until teardown
      // because the device still draws into it.
      if (f.window) {
        SDL_HideWindow(f.window);
        f.window = nullptr;
        DispatchKitMessage({WM_DESTROY, 0, 0});
      }
      break;
    case WM_DESTROY:
      SDL_ShowCursor(SDL_ENABLE);
      f.cursorHidden = false;
      PostKitMessage(WM_QUIT, 0, 0);
      break;
    case WM_ACTIVATEAPP:
      f.active = m.wParam != 0;
      break;
    case WM_SYSKEYUP:
      if (m.wParam == VK_RETURN) ToggleScreenMode();
      break;
    default:
      // System keys (Alt+F4, F10) and screen-saver requests are swallowed.
      break;
  }
}

bool MessageLoop(bool runWhenInactive) {
  KitFrameState& f = Frame();
  for (;;) {
    if (f.pumpHook) f.pumpHook(f.pumpHookUser);
    if (f.quitSeen) return false;
    KitMessage m;
    if (TakeMessage(&m)) {
      if (m.message == WM_QUIT) {
        f.quitSeen = 1;
        return false;
      }
      DispatchKitMessage(m);
    }
    if (runWhenInactive || f.active) {
      WaitFrame();
      // SDL's key state moves only when its events are pumped: pump them now
      // so that the snapshot shows the keys as they are after the wait, also
      // on a frame whose message came from the posted queue. The events stay
      // queued for TakeMessage, one a frame.
      if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_PumpEvents();
      KitInput::Refresh();
      KitInput::UpdatePads();
      Kit3D::ResetRenderTarget();
      return true;
    }
    KitInternal::ClockSleep(50);
  }
}

void WaitFrame() {
  KitFrameState& f = Frame();
  u64 now = NowFixed();
  if (f.frameRate != 0) {
    const u64 period = (u64{1000} << 32) / f.frameRate;
    u64 elapsed = now - f.lastFrameMark;  // modulo 2^64: a clock wrap still subtracts right
    if (elapsed < period) {
      u32 remaining = static_cast<u32>((period - elapsed) >> 32);
      // Sleep to 2 ms before the deadline, then watch the clock.
      if (remaining > 3) KitInternal::ClockSleep(remaining - 2);
      for (;;) {
        now = NowFixed();
        elapsed = now - f.lastFrameMark;
        if (elapsed >= period) break;
        KitInternal::ClockSpin();
      }
    }
  } else {
    KitInternal::ClockSleep(0);
  }
  f.lastFrameMark = now;
}

void SetFrameRate(u32 fps) { Frame().frameRate = fps; }
u32 GetFrameRate() { return Frame().frameRate; }
u64 GetTimeFixed() { return NowFixed(); }
u64 GetOneSecondFixed() { return u64{1000} << 32; }

namespace KitInternal {

u32 ClockMilliseconds() {
  KitFrameState& f = Frame();
  return f.clock ? f.clock->Milliseconds() : SDL_GetTicks();
}

void ClockSleep(u32 ms) {
  KitFrameState& f = Frame();
  if (f.clock)
    f.clock->Sleep(ms);
  else
    SDL_Delay(ms);
}

void ClockSpin() {
  KitFrameState& f = Frame();
  if (f.clock) f.clock->Spin();
}

void ResetFrameMark() { Frame().lastFrameMark = NowFixed(); }

}  // namespace KitInternal

namespace KitTesting {
void SetClock(Clock* clock) { Frame().clock = clock; }
}  // namespace KitTesting
