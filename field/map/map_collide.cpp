// A character's box edge against the tile attributes of the current block.
// The edge is read at its near end, every tile between and its far end; the
// result keeps the collision bits of the near end and middle in the low
// nibble and those of the far end in the high nibble, masked to the
// character's collision class.

#include <cmath>

#include "field/chara/chara.h"
#include "field/field.h"
#include "field/map/map.h"

namespace {

constexpr u16 FLUG_HIT_CLASS = FLUG_HIT_MAP1 | FLUG_HIT_MAP2;
constexpr u16 ATTR_COLLISION = 0x0F;
constexpr f32 TILE = static_cast<f32>(TILE_SIZE);
// Characters other than the heroine never enter the top tile row.
constexpr f32 TOP_ROW_END = TILE;

// The attribute bits a class stops at: class 0x10 bit 0x1, 0x20 bit 0x2, both
// bits in both nibbles.
u8 ClassMask(u16 cls) { return static_cast<u8>((cls >> 4) | cls); }

// The first point of the scan p, p + 32, ... that is not left of the block.
// The same point the step-by-step walk reaches (each step toward 0 is exact in
// floats), without the walk: a box reaching far off the block, or a step too
// small to move a huge coordinate, would otherwise keep the scan going for
// ages or for ever.
f32 FirstOnBlock(f32 p) {
  const f32 r = std::fmod(p, TILE);  // exact; NaN for an infinite p ends the scan
  return r < 0.0f ? r + TILE : r;
}

// The collision bits under one edge running from nearEnd to farEnd across the
// movement; attrAt(p) reads the attribute at point p of the edge and `limit`
// is the block's size along the edge.
template <typename AttrAt>
u8 ScanEdge(f32 nearEnd, f32 farEnd, f32 limit, AttrAt attrAt) {
  u32 r = attrAt(nearEnd) & ATTR_COLLISION;
  f32 p = nearEnd + TILE;
  while (p + TILE < farEnd) {
    if (p < 0.0f) {
      p = FirstOnBlock(p);
      continue;
    }
    if (p >= limit) break;
    r |= attrAt(p) & ATTR_COLLISION;
    p += TILE;
  }
  r |= (attrAt(farEnd) & ATTR_COLLISION) << 4;
  return static_cast<u8>(r);
}

}  // namespace

u8 MapCollideX(CChara* c, f32 x, u8 outside) {
  const u16 cls = c->flug_hit & FLUG_HIT_CLASS;
  if (cls == 0) return 0;
  if (x < 0.0f || x >= static_cast<f32>(BLOCK_WIDTH)) return outside;
  const f32 top = c->pos_y - c->hitrect_sy;
  const f32 bottom = c->pos_y + c->hitrect_ey;
  const u8 r = ScanEdge(top, bottom, static_cast<f32>(BLOCK_HEIGHT),
                        [x](f32 y) { return WorldMap->GetAttr(x, y); });
  return r & ClassMask(cls);
}

u8 MapCollideY(CChara* c, f32 y, u8 outside) {
  const u16 cls = c->flug_hit & FLUG_HIT_CLASS;
  if (cls == 0) return 0;
  if (y < TOP_ROW_END || y >= static_cast<f32>(BLOCK_HEIGHT)) return outside;
  const f32 left = c->pos_x - c->hitrect_sx;
  const f32 right = c->pos_x + c->hitrect_ex;
  const u8 r = ScanEdge(left, right, static_cast<f32>(BLOCK_WIDTH),
                        [y](f32 x) { return WorldMap->GetAttr(x, y); });
  return r & ClassMask(cls);
}
