// Fuzzes the block file reader and what reads the block afterwards: the
// reader must never read past the data, must refuse exactly the data too
// short for a block, and must place each field where the layout says; the
// attribute query must stay inside the block for any position, NaN and
// infinities included (taken from the header bytes, which the game skips).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "field/map/map.h"
#include "field/map/map_block_file.h"

namespace {

u32 Le(const u8* p, int n) {
  u32 v = 0;
  for (int k = n - 1; k >= 0; --k) v = v << 8 | p[k];
  return v;
}

f32 FloatAt(const u8* p) {
  const u32 bits = Le(p, 4);
  f32 f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size heap copy, so any read past the end is caught.
  u8* bytes = static_cast<u8*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(bytes, data, size);
  static auto map = std::make_unique<CMap>();
  CMapBlock& block = map->blocks[0][0];
  block = CMapBlock{};
  const bool ok = ReadBlockFile(&block, bytes, static_cast<u32>(size));
  if (ok != (size >= MpfFile::SIZE)) std::abort();
  if (ok) {
    for (i32 row = 0; row < BLOCK_ROWS; ++row) {
      for (i32 column = 0; column < BLOCK_COLUMNS; ++column) {
        const u32 cell = static_cast<u32>(row * BLOCK_COLUMNS + column) * 2;
        if (block.attr[row][column] != Le(bytes + MpfFile::ATTR + cell, 2)) std::abort();
        for (u32 layer = 0; layer < 3; ++layer) {
          const u32 at = MpfFile::TILES + layer * MpfFile::LAYER_BYTES + cell;
          if (block.tiles[layer][row][column] != Le(bytes + at, 2)) std::abort();
        }
      }
    }
    for (u32 i = 0; i < BLOCK_OBJECT_COUNT; ++i) {
      if (block.obj_code[i] != bytes[MpfFile::OBJ_CODE + i] ||
          block.obj_cond[i] != bytes[MpfFile::OBJ_COND + i] ||
          block.obj_frame[i] != bytes[MpfFile::OBJ_FRAME + i] ||
          static_cast<u32>(block.obj_x[i]) != Le(bytes + MpfFile::OBJ_X + 4 * i, 4) ||
          static_cast<u32>(block.obj_y[i]) != Le(bytes + MpfFile::OBJ_Y + 4 * i, 4)) {
        std::abort();
      }
    }
    map->mapflug = bytes[8] & 1 ? MAPFLUG_UPSIDE_DOWN : 0;
    const u16 attr = map->GetAttr(FloatAt(bytes), FloatAt(bytes + 4));
    if (map->mapflug && attr != 0) std::abort();
    block.ClearStepEvent(bytes[9]);
    for (const auto& row : block.attr) {
      for (u16 cell : row) {
        if (bytes[9] != 0 && (cell >> 8) == bytes[9]) std::abort();
      }
    }
  }
  std::free(bytes);
  return 0;
}
