#pragma once
// What the status menu does to the world, without the world's insides: the
// heroine's equipment and registers, the allies' states, and the field's
// picture behind the menu.

#include "platform/kit_types.h"

class CSurface;

namespace MenuWorld {

// The heroine's and the allies' frames, places and talk numbers into the
// flag store.
void StoreAllyStates();
// Draws the field once, with the status display dimmed, into the capture.
void CaptureDimmed();
// The captured picture of the field (null before the world has one).
CSurface* CaptureSurface();
// Writes value function valueId of the heroine; nothing when she is absent.
void SetHeroineValue(i32 valueId, i32 value);
// Reads value function valueId of the heroine; absent when she is not there.
i32 HeroineValue(i32 valueId, i32 absent);
// The heroine set up again for the equipment she wears.
void ApplyPlayerSetup();

}  // namespace MenuWorld
