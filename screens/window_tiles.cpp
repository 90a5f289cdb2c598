/*
 * Steps each tile's counter in a grid and derives the tile's alpha and turn from that counter. It
 * also tests whether the whole grid has come in or gone, and queues one tile as a rotated quad.
 * The stored alpha and angle change only in StepTileGrid, so they lag the counter until it runs.
 */
#include "screens/window_tiles.h"

#include <algorithm>

#include "platform/kit3d.h"

namespace {

constexpr f32 kQuadZ = 32767.0f;
// A window left open for days keeps counting; its counters stop here, far
// past the point where anything still changes, so the alpha product never
// overflows.
constexpr i32 kCounterLimit = 1 << 20;

}  // namespace

// Counter 5 gives 120, counter 11 gives 264 held to 255, and a negative counter gives 0.
i32 TileAlpha(i32 counter) { return std::clamp(counter * TILE_ALPHA_STEP, 0, 255); }

i32 TileAngle(i32 alpha, bool turnsLeft) {
  // Alpha 135 leaves 120 missing, so the turn still ahead is 3840; at alpha 255 it is 0.
  const i32 turn = (255 - alpha) * TILE_TURN_PER_ALPHA;
  return turnsLeft ? -turn : turn;
}

void StepTileGrid(const TileGrid& grid, i32 step) {
  for (i32 c = 0; c < grid.columns; ++c) {
    for (i32 r = 0; r < grid.rows; ++r) {
      i32& counter = grid.Counter(c, r);
      counter = std::clamp(counter + step, -kCounterLimit, kCounterLimit);
      grid.Alpha(c, r) = TileAlpha(counter);
      // Columns 0, 2, 4 and so on get the negated turn.
      grid.Angle(c, r) = TileAngle(grid.Alpha(c, r), c % 2 == 0);
    }
  }
}

bool TileGridLit(const TileGrid& grid) {
  for (i32 c = 0; c < grid.columns; ++c) {
    for (i32 r = 0; r < grid.rows; ++r) {
      if (grid.Counter(c, r) * TILE_ALPHA_STEP < 256) return false;
    }
  }
  return true;
}

bool TileGridGone(const TileGrid& grid) {
  for (i32 c = 0; c < grid.columns; ++c) {
    for (i32 r = 0; r < grid.rows; ++r) {
      if (grid.Counter(c, r) * TILE_ALPHA_STEP >= 0) return false;
    }
  }
  return true;
}

void QueueTile(CSprite2D* sprite, const RectF& dst, const RectF& src, i32 alpha, i32 angle) {
  if (alpha <= 0) return;
  const u32 a = static_cast<u32>(std::min(alpha, 255));
  CSprite2D::QueueQuadRotated(sprite, dst, kQuadZ, src, a << 24 | 0xFFFFFF, angle);
}
