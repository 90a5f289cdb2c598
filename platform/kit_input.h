#pragma once
// The kit's keyboard and joystick state, refreshed once a frame by the
// message pump. Keys are named by their DirectInput codes (platform/dik.h),
// the codes system.dat stores.

#include "platform/kit_types.h"

struct JoystickState {
  i32 x = 0;  // -65535..65535 at full deflection, 0 centred
  i32 y = 0;
  u8 buttons[16] = {};  // non-zero while held
};

namespace KitInput {
bool Initialize();  // true also without a joystick
void Finalize();
void Refresh();     // takes the keyboard and joystick snapshot
void UpdatePads();  // the kit's own pad mapping; nothing reads it
bool IsKeyDown(i32 dikCode);
bool GetJoystick(i32 index, JoystickState* out);  // false when the pad is absent
}  // namespace KitInput
