// The per-frame input states over the kit's snapshot.

#include "app/input.h"

#include "app/key_assign.h"
#include "platform/dik.h"
#include "platform/kit_input.h"

namespace {

// A stick counts as pushed beyond a quarter of its full deflection.
constexpr i32 STICK_THRESHOLD = 16384;
constexpr i32 PAD_BUTTON_COUNT = 16;
// The first repeat pulse comes 18 frames after the press, then every 3rd.
constexpr i8 REPEAT_FIRST = -15;
constexpr i8 REPEAT_PERIOD = 3;

struct InputState {
  i8 x = 0;
  i8 y = 0;
  u8 dir = INPUT_UP;
  i8 repeat = REPEAT_FIRST;
  u8 buttons[GAME_BUTTON_COUNT] = {};
  u8 skip = INPUT_UP;
};

InputState g_input;

bool IsDown(u8 state) { return (state & 1) != 0; }

// The next state of a key from whether it is down now.
u8 NextState(u8 previous, bool down) {
  if (down) return IsDown(previous) ? INPUT_HELD : INPUT_PRESSED;
  return IsDown(previous) ? INPUT_RELEASED : INPUT_UP;
}

i8 Axis(i32 value) {
  if (value > STICK_THRESHOLD) return 1;
  if (value < -STICK_THRESHOLD) return -1;
  return 0;
}

i8 Clamp1(i32 v) { return static_cast<i8>(v < -1 ? -1 : (v > 1 ? 1 : v)); }

void UpdateDirection(bool pushed) {
  if (!pushed) {
    g_input.dir = IsDown(g_input.dir) ? INPUT_RELEASED : INPUT_UP;
    return;
  }
  if (!IsDown(g_input.dir)) {
    g_input.dir = INPUT_PRESSED;
    g_input.repeat = REPEAT_FIRST;
    return;
  }
  g_input.dir = INPUT_HELD;
  if (++g_input.repeat >= REPEAT_PERIOD) {
    g_input.dir = INPUT_REPEAT;
    g_input.repeat = 0;
  }
}

}  // namespace

void UpdateInput() {
  JoystickState pad;
  if (!KitInput::GetJoystick(0, &pad)) pad = JoystickState{};

  const i32 keyX =
      (KitInput::IsKeyDown(DIK_RIGHT) ? 1 : 0) - (KitInput::IsKeyDown(DIK_LEFT) ? 1 : 0);
  const i32 keyY = (KitInput::IsKeyDown(DIK_DOWN) ? 1 : 0) - (KitInput::IsKeyDown(DIK_UP) ? 1 : 0);
  // Keyboard and pad add up, so opposite pushes cancel.
  g_input.x = Clamp1(keyX + Axis(pad.x));
  g_input.y = Clamp1(keyY + Axis(pad.y));
  UpdateDirection(g_input.x != 0 || g_input.y != 0);

  for (i32 i = 0; i < GAME_BUTTON_COUNT; ++i) {
    const bool padHeld = PadAssign[i] < PAD_BUTTON_COUNT && pad.buttons[PadAssign[i]] != 0;
    g_input.buttons[i] =
        NextState(g_input.buttons[i], KitInput::IsKeyDown(KeyAssign[i]) || padHeld);
  }
  g_input.skip = NextState(g_input.skip,
                           KitInput::IsKeyDown(DIK_LCONTROL) || KitInput::IsKeyDown(DIK_RCONTROL));
}

i8 GetInputX() { return g_input.x; }
i8 GetInputY() { return g_input.y; }
u8 GetDirState() { return g_input.dir; }

u8 GetButtonState(u8 button) {
  if (button >= GAME_BUTTON_COUNT) return INPUT_UP;
  return g_input.buttons[button];
}

u8 GetSkipKeyState() { return g_input.skip; }

void ResetInput() {
  g_input = InputState{};
  ResetKeyAssign();
}
