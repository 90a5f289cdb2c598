#pragma once
// The rotating tile grid of the framed windows: skin tiles that turn and fade
// into place one after another while a window opens and leave the same way
// when it closes. Each tile has a counter that the window runs up (opening)
// or down (closing); the tile's alpha and turn follow from the counter. The
// grid's state stays in its owner's [column][row] arrays; TileGrid looks at
// a block of them.

#include "platform/kit_types.h"

class CSprite2D;

// A tile lights up by this much alpha per counter step.
constexpr i32 TILE_ALPHA_STEP = 24;
// Turn (65536 a turn) per unit of alpha still missing.
constexpr i32 TILE_TURN_PER_ALPHA = 32;

// A tile's alpha from its counter, held to 0..255.
i32 TileAlpha(i32 counter);
// The turn still ahead of a tile at that alpha: none once it is lit, most
// while it is unseen; turnsLeft gives it the other sense.
i32 TileAngle(i32 alpha, bool turnsLeft);

// columns x rows tiles whose counter, alpha and angle of tile (c, r) sit at
// index c * stride + r of the three arrays.
struct TileGrid {
  i32* counter;
  i32* alpha;
  i32* angle;
  i32 stride;
  i32 columns;
  i32 rows;

  i32& Counter(i32 c, i32 r) const { return counter[c * stride + r]; }
  i32& Alpha(i32 c, i32 r) const { return alpha[c * stride + r]; }
  i32& Angle(i32 c, i32 r) const { return angle[c * stride + r]; }
};

// One frame of every tile: the counter moves by step (+1 opening, -1
// closing), then alpha and angle follow; tiles of even columns turn the
// other way round from those of odd ones.
void StepTileGrid(const TileGrid& grid, i32 step);
// Every tile has come fully in: its counter alone would give 256 or more.
bool TileGridLit(const TileGrid& grid);
// Every tile has gone: its counter alone would give an alpha below 0.
bool TileGridGone(const TileGrid& grid);

// Queues one tile as a quad turned about its centre, white at alpha (held to
// 255); nothing when the alpha is 0 or less.
void QueueTile(CSprite2D* sprite, const RectF& dst, const RectF& src, i32 alpha, i32 angle);
