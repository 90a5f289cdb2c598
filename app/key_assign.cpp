// Key and pad assignments of the four game buttons.

#include "app/key_assign.h"

#include "platform/kit_input.h"

namespace {

constexpr u8 INITIAL_KEYS[4] = {0x2F, 0x2E, 0x2D, 0x2C};  // V, C, X, Z
constexpr u8 INITIAL_PADS[4] = {0, 1, 2, 3};
constexpr i32 PAD_BUTTON_COUNT = 16;

// The rows of assignable keys, in capture order.
struct KeyRow {
  u8 first;
  u8 last;
};
// Inclusive DirectInput code ranges; CaptureKey also scans each row from its lowest code up.
constexpr KeyRow KEY_ROWS[] = {{2, 11}, {16, 25}, {30, 38}, {44, 50}};

// A repaired key takes the first of these no button holds.
constexpr u8 SPARE_KEYS[] = {47, 46, 45, 44};  // V, C, X, Z
// A repaired pad value takes the lowest of 0..14 no button holds.
constexpr u8 LAST_SPARE_PAD = 14;

// Any other button that holds the code takes this button's old code, so distinct entries stay
// distinct: keys V, C, X, Z with button 0 given X (45) become X, C, V, Z.
void SetWithSwap(u8* table, u8 button, u8 code) {
  if (button >= 4) return;
  for (i32 j = 0; j < 4; ++j) {
    if (j != button && table[j] == code) table[j] = table[button];
  }
  table[button] = code;
}

// Reads the values through the pointers at call time, so a repair made earlier in the same pass
// counts as held.
bool Holds(u8* const values[4], u8 v) {
  for (i32 i = 0; i < 4; ++i) {
    if (*values[i] == v) return true;
  }
  return false;
}

}  // namespace

// Both tables start at the initial values; ResetKeyAssign restores them.
u8 KeyAssign[4] = {INITIAL_KEYS[0], INITIAL_KEYS[1], INITIAL_KEYS[2], INITIAL_KEYS[3]};
u8 PadAssign[4] = {INITIAL_PADS[0], INITIAL_PADS[1], INITIAL_PADS[2], INITIAL_PADS[3]};

void ResetKeyAssign() {
  for (i32 i = 0; i < 4; ++i) {
    KeyAssign[i] = INITIAL_KEYS[i];
    PadAssign[i] = INITIAL_PADS[i];
  }
}

i8 GetKeyAssign(u8 button) { return button < 4 ? static_cast<i8>(KeyAssign[button]) : -1; }
i8 GetPadAssign(u8 button) { return button < 4 ? static_cast<i8>(PadAssign[button]) : -1; }

void SetKeyAssign(u8 button, u8 code) { SetWithSwap(KeyAssign, button, code); }
void SetPadAssign(u8 button, u8 code) { SetWithSwap(PadAssign, button, code); }

bool IsAssignableKey(u8 code) {
  for (const KeyRow& row : KEY_ROWS) {
    if (code >= row.first && code <= row.last) return true;
  }
  return false;
}

i8 CaptureKey() {
  for (const KeyRow& row : KEY_ROWS) {
    for (i32 code = row.first; code <= row.last; ++code) {
      if (KitInput::IsKeyDown(code)) return static_cast<i8>(code);
    }
  }
  return -1;
}

i8 CapturePadButton() {
  JoystickState pad;
  if (!KitInput::GetJoystick(0, &pad)) return -1;
  for (i32 i = 0; i < PAD_BUTTON_COUNT; ++i) {
    if (pad.buttons[i] != 0) return static_cast<i8>(i);
  }
  return -1;
}

void ValidateKeyAssign(u8* key0, u8* key1, u8* key2, u8* key3, u8* pad0, u8* pad1, u8* pad2,
                       u8* pad3) {
  u8* const keys[4] = {key0, key1, key2, key3};
  u8* const pads[4] = {pad0, pad1, pad2, pad3};
  // Keys are repaired in order and each repair is visible to the next: keys 0, 46, 200, 44 become
  // 47, 46, 45, 44, because key 2 finds V already taken.
  for (u8* key : keys) {
    if (IsAssignableKey(*key)) continue;
    for (u8 spare : SPARE_KEYS) {
      if (!Holds(keys, spare)) {
        *key = spare;
        break;
      }
    }
  }
  // Only values of 16 or more are replaced, and the search stops at 14, so 15 is never picked as a
  // spare.
  for (u8* pad : pads) {
    if (*pad < PAD_BUTTON_COUNT) continue;
    for (u8 spare = 0; spare <= LAST_SPARE_PAD; ++spare) {
      if (!Holds(pads, spare)) {
        *pad = spare;
        break;
      }
    }
  }
}
