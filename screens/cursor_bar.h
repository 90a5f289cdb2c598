#pragma once
// The highlight bar under the selected row of every menu and window.

#include "platform/kit_types.h"

// Draws the bar at once with the window skin, as a batch of its own
// (additive, linear filtering), so callers draw it before they queue their own
// quads into the skin. alpha is the row's pulse (its low 8 bits count);
// nothing is drawn when it is 0 or less, when y lies outside yMin..yMax (the
// visible band of the caller's list, ends included) or when there is no world.
void DrawCursorBar(i32 alpha, f32 x, f32 y, f32 width, f32 yMin, f32 yMax);
