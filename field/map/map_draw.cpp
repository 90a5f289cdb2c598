// Drawing a block's tile layers and the glow of its switch cells.

#include "app/math_tables.h"
#include "field/field.h"
#include "field/map/map.h"
#include "platform/kit3d.h"

namespace {

constexpr f32 kTileZ = 32767.0f;
constexpr u32 kTileColor = 0xFFFFFFFF;
constexpr u32 kNoAreaColor = 0xFF040000;  // the screen behind an empty map
constexpr f32 kT = static_cast<f32>(TILE_SIZE);

// One colour channel of the switch glow: a sine over the frame counter,
// shifted per cell so the glow runs across the switch cells. The angle wraps
// with the counter (2^32 is a whole number of turns). The sine comes from a
// data file: a value outside -1..1 stays inside the channel's 0..255.
u32 GlowChannel(u32 counter, i32 column, i32 row, i32 phase) {
  const u32 step = counter + static_cast<u32>(4 * column + 4 * row + phase);
  const i32 angle = static_cast<i32>((step * 16) % 2048);
  const f32 level = 127.0f * GetSin(angle) + 128.0f;
  if (!(level > 0.0f)) return 0;
  if (level >= 255.0f) return 255;
  return static_cast<u32>(level);
}

// The window skin of the status display, which the glow is drawn with.
CSprite2D* SkinSprite() { return World ? World->hud.skin : nullptr; }

}  // namespace

void CMapBlock::DrawLayer(i32 layer, i32 x, i32 y, CSprite2D* sprite, const u8* mask) const {
  const CMap* map = WorldMap;
  if (!map || map->area == 0) {
    if (layer == 2) Kit3D::Clear(1, kNoAreaColor, 1.0f, 0);
    return;
  }
  if (layer < 0 || layer >= TILE_LAYER_COUNT) return;
  Kit3D::SetTextureFilter(0);
  CSprite2D::ClearQueue(sprite);
  Kit3D::SetBlendType(1);
  const bool turned = (flags & MAPFLUG_UPSIDE_DOWN) != 0;
  RectF dst;
  RectF src;
  for (i32 column = 0; column < BLOCK_COLUMNS; ++column) {
    for (i32 row = 0; row < BLOCK_ROWS; ++row) {
      const u16 tile = tiles[layer][row][column];
      if (tile == 0) continue;
      if (mask && mask[column * BLOCK_ROWS + row] == 0) continue;
      const f32 cellX = static_cast<f32>(tile & 0xFF);
      const f32 cellY = static_cast<f32>(tile >> 8);
      if (turned) {
        dst.Set(static_cast<f32>(608 - TILE_SIZE * column + x),
                static_cast<f32>(448 - TILE_SIZE * row + y), kT, kT);
        src.Set(kT * (cellX + 1), kT * (cellY + 1), -kT, -kT);
      } else {
        dst.Set(static_cast<f32>(TILE_SIZE * column + x), static_cast<f32>(TILE_SIZE * row + y), kT,
                kT);
        src.Set(kT * cellX, kT * cellY, kT, kT);
      }
      CSprite2D::QueueQuad(sprite, dst, kTileZ, src, kTileColor);
    }
  }
  CSprite2D::FlushQueue(sprite);
  if (Kit3D::BeginScene()) {
    CSprite2D::Draw(sprite);
    Kit3D::EndScene();
  }

  if (clear_type != 2 || (map->mapflug & MAPFLUG_DECIDED) || layer != 1) return;
  CSprite2D* skin = SkinSprite();
  Kit3D::SetTextureFilter(0);
  CSprite2D::ClearQueue(skin);
  src.Set(384, 64, kT, kT);
  for (i32 column = 0; column < BLOCK_COLUMNS; ++column) {
    for (i32 row = 0; row < BLOCK_ROWS; ++row) {
      if (!(attr[row][column] & ATTR_SWITCH)) continue;
      const u32 color = 0xFF000000 | GlowChannel(map->counter, column, row, 85) << 16 |
                        GlowChannel(map->counter, column, row, 42) << 8 |
                        GlowChannel(map->counter, column, row, 0);
      dst.Set(static_cast<f32>(TILE_SIZE * column + x), static_cast<f32>(TILE_SIZE * row + y), kT,
              kT);
      CSprite2D::QueueQuad(skin, dst, kTileZ, src, color);
    }
  }
  CSprite2D::FlushQueue(skin);
  Kit3D::SetBlendType(2);
  if (Kit3D::BeginScene()) {
    CSprite2D::Draw(skin);
    Kit3D::EndScene();
  }
}
