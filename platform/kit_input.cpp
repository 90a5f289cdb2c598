// The kit's keyboard and joystick snapshot over SDL2. The keyboard is read from
// SDL's key state through the DirectInput code table; the joystick is the first
// one SDL knows, opened as a game controller when SDL has a mapping for it.

#include "platform/kit_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/dik_scancodes.h"
#include "platform/kit_testing.h"

namespace {

using KitInternal::kDikCodes;

constexpr i32 kFullDeflection = 65535;
constexpr i32 kDeadZone = 2048;  // of SDL's 32767

struct Snapshot {
  bool keys[kDikCodes] = {};
  bool hasPad = false;
  JoystickState pad;
};

Snapshot g_current;   // what the game reads
Snapshot g_injected;  // what the test hooks set
bool g_useInjected = false;

bool g_joystickSubsystem = false;
SDL_GameController* g_controller = nullptr;
SDL_Joystick* g_joystick = nullptr;  // the controller's own joystick when there is one

// SDL's -32768..32767 to -65535..65535, nothing inside the dead zone and the
// rest stretched so that a full push still reads full.
i32 ScaleAxis(Sint16 raw) {
  const i32 magnitude = std::min(std::abs(static_cast<i32>(raw)), 32767);
  if (magnitude <= kDeadZone) return 0;
  const i32 scaled = (magnitude - kDeadZone) * kFullDeflection / (32767 - kDeadZone);
  return raw < 0 ? -scaled : scaled;
}

void ClosePad() {
  if (g_controller) {
    SDL_GameControllerClose(g_controller);
  } else if (g_joystick) {
    SDL_JoystickClose(g_joystick);
  }
  g_controller = nullptr;
  g_joystick = nullptr;
}

// Opens joystick 0 when one has appeared and lets go of one that was unplugged.
bool EnsurePad() {
  if (!g_joystickSubsystem) return false;
  if (g_joystick && !SDL_JoystickGetAttached(g_joystick)) ClosePad();
  if (g_joystick) return true;
  if (SDL_NumJoysticks() < 1) return false;
  if (SDL_IsGameController(0)) {
    g_controller = SDL_GameControllerOpen(0);
    if (g_controller) g_joystick = SDL_GameControllerGetJoystick(g_controller);
  } else {
    g_joystick = SDL_JoystickOpen(0);
  }
  return g_joystick != nullptr;
}

// The d-pad or hat pushes the stick to full deflection.
void ApplyDirections(bool left, bool right, bool up, bool down, JoystickState& out) {
  if (left != right) out.x = left ? -kFullDeflection : kFullDeflection;
  if (up != down) out.y = up ? -kFullDeflection : kFullDeflection;
}

// A controller's buttons in the order a DirectInput pad of the same make
// numbers them: A, B, X, Y, the shoulders, Back, Start, the stick clicks.
constexpr SDL_GameControllerButton kControllerButtons[16] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
};

void ReadController(JoystickState& out) {
  out.x = ScaleAxis(SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_LEFTX));
  out.y = ScaleAxis(SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_LEFTY));
  auto held = [](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(g_controller, b) != 0;
  };
  ApplyDirections(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                  held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN), out);
  for (int i = 0; i < 16; ++i) out.buttons[i] = held(kControllerButtons[i]) ? 0x80 : 0;
}

void ReadJoystick(JoystickState& out) {
  const int axes = SDL_JoystickNumAxes(g_joystick);
  if (axes > 0) out.x = ScaleAxis(SDL_JoystickGetAxis(g_joystick, 0));
  if (axes > 1) out.y = ScaleAxis(SDL_JoystickGetAxis(g_joystick, 1));
  if (SDL_JoystickNumHats(g_joystick) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(g_joystick, 0);
    ApplyDirections(hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT, hat & SDL_HAT_UP, hat & SDL_HAT_DOWN,
                    out);
  }
  const int buttons = std::min(SDL_JoystickNumButtons(g_joystick), 16);
  for (int i = 0; i < buttons; ++i)
    out.buttons[i] = SDL_JoystickGetButton(g_joystick, i) ? 0x80 : 0;
}

void ReadDevices(Snapshot& snap) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int dik = 0; dik < kDikCodes; ++dik) {
    const int scancode = KitInternal::DikToScancode(dik);
    snap.keys[dik] = scancode != SDL_SCANCODE_UNKNOWN && scancode < count && state[scancode];
  }
  snap.pad = JoystickState{};
  // The pump's event polling updates the pads too; this keeps the snapshot
  // current when nothing pumped since the last one.
  if (g_joystickSubsystem) SDL_JoystickUpdate();
  snap.hasPad = EnsurePad();
  if (!snap.hasPad) return;
  if (g_controller) {
    ReadController(snap.pad);
  } else {
    ReadJoystick(snap.pad);
  }
}

}  // namespace

namespace KitInput {

bool Initialize() {
  // Without a joystick subsystem the keyboard still works; that is not a failure.
  if (!g_joystickSubsystem) {
    g_joystickSubsystem = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
  }
  g_current = Snapshot{};
  return true;
}

void Finalize() {
  ClosePad();
  if (g_joystickSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    g_joystickSubsystem = false;
  }
  g_current = Snapshot{};
}

void Refresh() {
  if (g_useInjected) {
    g_current = g_injected;
  } else {
    ReadDevices(g_current);
  }
}

void UpdatePads() {}

bool IsKeyDown(i32 dikCode) {
  return dikCode >= 0 && dikCode < kDikCodes && g_current.keys[dikCode];
}

bool GetJoystick(i32 index, JoystickState* out) {
  const bool present = index == 0 && g_current.hasPad;
  if (out) *out = present ? g_current.pad : JoystickState{};
  return present;
}

}  // namespace KitInput

namespace KitTesting {

void SetInjectedInput(bool on) { g_useInjected = on; }

void SetKey(int dikCode, bool down) {
  if (dikCode >= 0 && dikCode < kDikCodes) g_injected.keys[dikCode] = down;
}

void ClearKeys() { std::fill(std::begin(g_injected.keys), std::end(g_injected.keys), false); }

void SetJoystick(const JoystickState* state) {
  g_injected.hasPad = state != nullptr;
  g_injected.pad = state ? *state : JoystickState{};
}

}  // namespace KitTesting
