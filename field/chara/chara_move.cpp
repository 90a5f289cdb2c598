// One frame of movement. Shots and effects fly freely by their velocity;
// characters move by velocity plus knock-back against the walls of the
// current block and against each other, one axis at a time, and slide around
// the corners of what they walk into.

#include <cmath>

#include "app/math_utils.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/spawn/spawn.h"

namespace {

constexpr u8 OUTSIDE_OPEN = 0x00;     // the heroine may walk off the block
constexpr u8 OUTSIDE_WALLS = 0x33;    // everyone else meets walls there
constexpr f32 NOCK_LIMIT = 12.0f;     // knock-back moves at most this far a frame
constexpr f32 SLIDE = 0.75f;          // speed kept when sliding around a corner
constexpr f32 CROSS_MOVE_MIN = 0.0625f;  // slower than this across counts as not moving
constexpr u8 EFFECT_DUST = 4;         // the puff of a knock-back move

constexpr u8 NearEnd(u8 h) { return h & 0x0F; }
constexpr u8 FarEnd(u8 h) { return h >> 4; }

// Whether a velocity moves less than 1/256 of a pixel a frame (it truncates
// to 0 in 1/256 units).
bool Still(f32 v) { return std::fabs(v * 256.0f) < 1.0f; }

f32 Clamp(f32 v, f32 limit) {
  if (v > limit) return limit;
  if (v < -limit) return -limit;
  return v;
}

}  // namespace

void CChara::Move(u8 collide) {
  repos_x = pos_x;
  repos_y = pos_y;
  if (!collide) {
    pos_x += move_x;
    pos_y += move_y;
    pos_z += move_z;
    return;
  }
  // A frame that does not walk still lets knock-back and height change.
  if (Frame().motion_mask & MOTION_MASK_MOVES) {
    MoveCollide(move_x, move_y);
  } else {
    MoveCollide(0.0f, 0.0f);
  }
}

void CChara::MoveCollide(f32 mx, f32 my) {
  const u8 outside = (this == PlayerChara) ? OUTSIDE_OPEN : OUTSIDE_WALLS;
  ApproachZeroF(&nock_x, weight);
  ApproachZeroF(&nock_y, weight);
  nock_x = Clamp(nock_x, NOCK_LIMIT);
  nock_y = Clamp(nock_y, NOCK_LIMIT);

  f32 dx = mx + nock_x;
  f32 dy = my + nock_y;
  bool stopX = false;
  bool stopY = false;

  // Along x. A wall at the top of the leading edge turns the step into a
  // slide down, one at the bottom into a slide up, unless the character is
  // moving along y of its own; blocked at both ends, it stops.
  if (dx != 0.0f) {
    const f32 edge = dx > 0.0f ? pos_x + hitrect_ex + dx : pos_x - hitrect_sx + dx;
    const u8 h = MapCollideX(this, edge, outside) | CharaCollideX(this, edge);
    if (NearEnd(h)) {
      if (Still(move_y + nock_y)) dy = dx > 0.0f ? dx * SLIDE : -dx * SLIDE;
      dx = 0.0f;
      stopX = true;
    }
    if (FarEnd(h)) {
      if (Still(move_y + nock_y)) dy = dx > 0.0f ? -dx * SLIDE : dx * SLIDE;
      dx = 0.0f;
      stopX = true;
    }
  }

  // Along y. A character that is not moving along x slides around a corner
  // toward the free end of the edge; one that is, stops against it.
  i32 slide = 0;
  if (dy != 0.0f) {
    const f32 edge = dy > 0.0f ? pos_y + hitrect_ey + dy : pos_y - hitrect_sy + dy;
    const u8 h = MapCollideY(this, edge, outside) | CharaCollideY(this, edge);
    if (std::fabs(move_x + nock_x) < CROSS_MOVE_MIN || h == 0) {
      if (NearEnd(h)) {
        dx = SLIDE * std::fabs(dy);
        dy = 0.0f;
        slide = -1;
        stopY = true;
      }
      if (FarEnd(h)) {
        dx = -SLIDE * std::fabs(dy);
        dy = 0.0f;
        slide = 1;
        stopY = true;
      }
    } else {
      dy = 0.0f;
      stopY = true;
    }
  }

  // The slide itself must not run into a wall or a body.
  if (slide < 0) {
    const f32 edge = pos_x + hitrect_ex + dx;
    if (MapCollideX(this, edge, outside) | CharaCollideX(this, edge)) dx = 0.0f;
  } else if (slide > 0) {
    const f32 edge = pos_x - hitrect_sx + dx;
    if (MapCollideX(this, edge, outside) | CharaCollideX(this, edge)) dx = 0.0f;
  }

  if ((nock_x != 0.0f || nock_y != 0.0f) && (dx != 0.0f || dy != 0.0f)) {
    SpawnEffect(EFFECT_DUST, this, 0, -1, -1, 0);
  }

  pos_x += dx;
  pos_y += dy;
  pos_z += move_z;
  if (stopX) nock_x = 0.0f;
  if (stopY) nock_y = 0.0f;
}
