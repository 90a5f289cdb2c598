// The kit's keyboard and joystick snapshot over SDL2.

#include "platform/kit_input.h"

#include "platform/kit_testing.h"

namespace KitInput {
bool Initialize() { return true; }
void Finalize() {}
void Refresh() {}
void UpdatePads() {}
bool IsKeyDown(i32) { return false; }
bool GetJoystick(i32, JoystickState* out) {
  if (out) *out = JoystickState{};
  return false;
}
}  // namespace KitInput

namespace KitTesting {
void SetInjectedInput(bool) {}
void SetKey(int, bool) {}
void ClearKeys() {}
void SetJoystick(const JoystickState*) {}
}  // namespace KitTesting
