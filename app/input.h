#pragma once
// The game's input, computed once a frame from the kit's keyboard and
// joystick snapshot: a direction with its auto-repeat, four assignable game
// buttons and the skip key. Everything else reads these states, never the kit.
//
// State codes: 0 up, 3 pressed this frame, 1 held, 2 released this frame
// (bit 0 set = down). The direction also has 5, an auto-repeat pulse (down).

#include "platform/kit_types.h"

constexpr i32 GAME_BUTTON_COUNT = 4;

enum : u8 {
  INPUT_UP = 0,
  INPUT_HELD = 1,
  INPUT_RELEASED = 2,
  INPUT_PRESSED = 3,
  INPUT_REPEAT = 5,
};

// Computes this frame's states; call once a frame after the kit's refresh.
void UpdateInput();

i8 GetInputX();  // -1 left, 0, 1 right
i8 GetInputY();  // -1 up, 0, 1 down
u8 GetDirState();
u8 GetButtonState(u8 button);  // buttons 0..3; 0 (up) for any other
u8 GetSkipKeyState();
// A button or key state that counts as down for hurrying and confirming:
// pressed this frame or held since an earlier one.
inline bool IsPressedOrHeld(u8 state) { return state == INPUT_PRESSED || state == INPUT_HELD; }

// One menu-cursor step from this frame's direction: d is the x input when
// horizontal, else the y input, negated when reversed. A fresh press wraps
// over more than two entries; a repeat pulse (and a fresh press over one or
// two entries) steps without wrapping. Writes and returns the cursor.
i32 MoveCursor(i32* cursor, i32 count, bool horizontal, bool reversed);

// Back to the state at start: nothing down, the repeat counter reset and the
// initial key and pad assignments.
void ResetInput();
