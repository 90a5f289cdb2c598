// The map's own state: loading an area's blocks, the attribute query and the
// frame counter.

#include "field/map/map.h"

#include <cstdio>

#include "app/data_name.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "field/map/area_file.h"
#include "platform/kit3d.h"

namespace {

constexpr i32 kTilesetFormat = 14;
constexpr u32 kOpaqueBlackKey = 0xFF000000;  // black tileset pixels are transparent
constexpr i32 kDifficultyCount = 4;

// A pixel coordinate clamped into 0..limit-1 and turned into its cell; NaN
// counts as 0 like any coordinate left of the block.
i32 CellOf(f32 v, i32 limit) {
  if (!(v >= 0.0f)) return 0;
  if (v >= static_cast<f32>(limit)) v = static_cast<f32>(limit - 1);
  return static_cast<i32>(v) / TILE_SIZE;
}

}  // namespace

CMap::~CMap() {
  ReleaseHandle(sprite);
  ReleaseHandle(tileset);
}

void CMap::LoadBlocks(u8 area_code, const AreaData* data) {
  area = area_code;
  ReleaseHandle(sprite);
  ReleaseHandle(tileset);
  sprite = CSprite2D::Create(MAP_SPRITE_VERTICES, 1, false);
  // A tileset name that would leave the game's folders is a missing picture:
  // no tileset, and the tiles draw nothing.
  if (IsNameInsideGame(data->tileset)) {
    char path[64];
    std::snprintf(path, sizeof(path), "map\\%s", data->tileset);
    tileset = CTexture::CreateFromFile(path, kTilesetFormat, kOpaqueBlackKey, 0);
  }
  CSprite2D::SetTexture(sprite, 0, tileset);

  // Exactly one of the difficulty bits is set, the current difficulty's.
  const i32 difficulty = GameFlags->GetNum(NUM_difficult);
  for (i32 d = 0; d < kDifficultyCount; ++d) {
    GameFlags->SetBit(BIT_DIFFICULTY + d, d == difficulty);
  }

  for (u32 i = 0; i < AREA_BLOCK_ENTRIES; ++i) {
    const BlockEntry& entry = data->blocks[i];
    if (entry.used == 0) continue;
    if (!GameFlags->GetBit(entry.condition)) continue;
    blocks[entry.b1][entry.b2].LoadFile(data, i);
  }
}

u16 CMap::GetAttr(f32 x, f32 y) const {
  if (mapflug & MAPFLUG_UPSIDE_DOWN) return 0;
  return CurrentBlock().attr[CellOf(y, BLOCK_HEIGHT)][CellOf(x, BLOCK_WIDTH)];
}

void CMap::Tick() { ++counter; }

void CMap::DrawLayer(i32 layer, i32 x, i32 y, const u8* mask) const {
  CurrentBlock().DrawLayer(layer, x, y, sprite, mask);
}
