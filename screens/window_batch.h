#pragma once
// Windows draw each sprite's queue as a batch of its own, with the blend and
// the texture filter that batch needs.

#include "platform/kit_types.h"

class CSprite2D;

// The depth every window quad is queued at.
constexpr f32 WINDOW_QUAD_Z = 32767.0f;

// White with the opacity alpha, held within 0..255.
u32 WindowWhite(i32 alpha);

// Queues one quad at (dx, dy, dw, dh) from the source (sx, sy, sw, sh) in
// color; a negative source size mirrors the cell.
void QueueWindowQuad(CSprite2D* sprite, f32 dx, f32 dy, f32 dw, f32 dh, f32 sx, f32 sy, f32 sw,
                     f32 sh, u32 color);

// Fixes sprite's queue and draws it with blend (1 alpha, 2 additive, 4
// multiply) and filter (0 point, 1 linear); nothing when drawing is off.
void DrawWindowBatch(CSprite2D* sprite, i32 blend, i32 filter);
