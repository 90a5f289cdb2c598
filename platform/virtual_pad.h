#pragma once
// A joystick that exists only inside SDL, so the kit's joystick path can be
// driven without hardware. Needs the joystick subsystem (KitInput::Initialize).

#include "platform/kit_types.h"

namespace KitInternal {

// Plugs in a pad with two axes, one hat and 16 buttons; as a controller, SDL
// maps its buttons in SDL's controller order instead. False when SDL refuses.
bool AttachVirtualPad(bool controller);
void SetVirtualPadAxes(i16 x, i16 y);
void SetVirtualPadButton(int button, bool down);
void SetVirtualPadHat(bool left, bool right, bool up, bool down);
void DetachVirtualPad();  // unplugs it

}  // namespace KitInternal
