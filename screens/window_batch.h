#pragma once
// Windows draw each sprite's queue as a batch of its own, with the blend and
// the texture filter that batch needs.

#include "platform/kit_types.h"

class CSprite2D;

// Fixes sprite's queue and draws it with blend (1 alpha, 2 additive, 4
// multiply) and filter (0 point, 1 linear); nothing when drawing is off.
void DrawWindowBatch(CSprite2D* sprite, i32 blend, i32 filter);
