// The keyboard snapshot a frame reads shows the keys as they are once the
// frame wait is over: a key pressed or released while the pump waits counts
// in that very frame, also on a frame whose message came from the posted
// queue. Real key events (the X test extension) into a real window, run
// under Xvfb by the windowed check; skipped without a display.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/dik.h"
#include "platform/kit_app.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/e2e/x_test_display.h"

namespace {

enum class During { kPress, kRelease };

struct TimingCase {
  const char* name;
  bool heldBefore;      // the key's state when the frame starts
  bool postedMessage;   // a posted message waits, so the pump takes no desktop event
  During during;        // what happens to the key during the frame wait
  bool downInSnapshot;  // what KitInput::IsKeyDown says after MessageLoop
};

const TimingCase kCases[] = {
    {"pressed during the wait", false, false, During::kPress, true},
    {"released during the wait", true, false, During::kRelease, false},
    {"pressed during the wait, posted message", false, true, During::kPress, true},
    {"released during the wait, posted message", true, true, During::kRelease, false},
};

// The test's clock: virtual time, and the first sleep after Arm() presses or
// releases the key in the X server before it returns.
struct KeyClock : KitTesting::Clock {
  u32 now = 1000;
  Display* x = nullptr;
  KeyCode key = 0;
  bool armed = false;
  bool press = false;
  bool acted = false;

  void Arm(bool pressKey) {
    armed = true;
    press = pressKey;
    acted = false;
  }
  u32 Milliseconds() override { return now; }
  void Sleep(u32 ms) override {
    now += ms;
    if (!armed) return;
    armed = false;
    XTestFakeKeyEvent(x, key, press ? True : False, CurrentTime);
    XSync(x, False);
    // The server has sent the event; give it a moment on the way to SDL's
    // connection, as a real sleep would.
    SDL_Delay(20);
    acted = true;
  }
  void Spin() override { ++now; }
};

KeyClock g_clock;
std::string g_results;  // "name: down|up (slept: yes|no)" per case
std::string g_setupError;

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Presses or releases the key outside the pump and waits until SDL knows.
bool SettleKey(bool down) {
  XTestFakeKeyEvent(g_clock.x, g_clock.key, down ? True : False, CurrentTime);
  XSync(g_clock.x, False);
  const SDL_Scancode scancode = SDL_GetScancodeFromKey(SDLK_z);
  for (int i = 0; i < 200; ++i) {
    SDL_PumpEvents();
    if ((SDL_GetKeyboardState(nullptr)[scancode] != 0) == down) {
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      return true;
    }
    SDL_Delay(10);
  }
  return false;
}

// Gives the main window the keyboard focus, as a click on it would.
bool FocusMainWindow() {
  SDL_Window* w = SDL_GetWindowFromID(KitTesting::GetWindowInfo().windowId);
  if (!w) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  for (int i = 0; i < 200 && SDL_GetKeyboardFocus() != w; ++i) {
    XSetInputFocus(g_clock.x, info.info.x11.window, RevertToParent, CurrentTime);
    XSync(g_clock.x, False);
    SDL_Delay(10);
    SDL_PumpEvents();
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return SDL_GetKeyboardFocus() == w;
}

void TimingMain(int, char**) {
  if (!InitializeDevice()) {
    g_setupError = "no device";
    FinalizeDevice();
    return;
  }
  if (!FocusMainWindow()) {
    g_setupError = "the window did not get the keyboard focus";
  } else {
    for (const TimingCase& c : kCases) {
      if (!SettleKey(c.heldBefore)) {
        g_setupError = std::string(c.name) + ": the key did not settle";
        break;
      }
      if (c.postedMessage) KitTesting::PostWindowMessage(WM_ACTIVATEAPP, 1, 0);
      g_clock.Arm(c.during == During::kPress);
      const bool running = MessageLoop(false);
      const bool down = KitInput::IsKeyDown(DIK_Z);
      g_results += std::string(c.name) + ": " + (down ? "down" : "up") +
                   (g_clock.acted ? "" : " (no sleep in the wait)") + (running ? "" : " (quit)") +
                   "\n";
    }
    SettleKey(false);
  }
  FinalizeDevice();
}

TEST(RealKeyboard, SnapshotShowsKeysChangedDuringTheFrameWait) {
  if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
  unsetenv("SDL_VIDEODRIVER");
  KitTesting::UseDisplayDrivers();  // the headless tests before this one chose the dummy driver
  g_clock.x = OpenTestDisplay();
  ASSERT_NE(g_clock.x, nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  ASSERT_TRUE(XTestQueryExtension(g_clock.x, &event, &error, &major, &minor));
  g_clock.key = XKeysymToKeycode(g_clock.x, XK_z);
  ASSERT_NE(g_clock.key, 0);
  auto oldHandler = XSetErrorHandler(IgnoreXErrors);

  std::string dir = std::filesystem::temp_directory_path() / "real-keyboard-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  KitTesting::SetExeDirectory(dir.c_str());
  KitTesting::SetLockDirectory(dir.c_str());
  KitTesting::SetClock(&g_clock);
  g_results.clear();
  g_setupError.clear();

  KitGameCallbacks game;
  game.init = [] {
    SetApplicationName("key timing");
    SetScreenInfo(640, 480, 1);
    SetUseFlags(USE_DIRECTINPUT);
    return true;
  };
  game.main = TimingMain;
  static char name[] = "key-timing";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(KitMain(1, argv, game), 0);

  KitTesting::SetClock(nullptr);
  KitTesting::SetExeDirectory(nullptr);
  KitTesting::SetLockDirectory(nullptr);
  XSetErrorHandler(oldHandler);
  XCloseDisplay(g_clock.x);
  g_clock.x = nullptr;
  std::filesystem::remove_all(dir);

  ASSERT_EQ(g_setupError, "");
  std::string expected;
  for (const TimingCase& c : kCases) {
    expected += std::string(c.name) + ": " + (c.downInSnapshot ? "down" : "up") + "\n";
  }
  EXPECT_EQ(g_results, expected);
}

}  // namespace
