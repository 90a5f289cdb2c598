// The block file's layout: a 32-byte header, three tile layers and the
// attribute words of 20 x 15 u16 each, then the object tables at fixed
// offsets with two unread stretches between them.

#include "tools/lib/block_writer.h"

#include <algorithm>

#include "tools/lib/struct_packer.h"

namespace {

// A 32-byte header comes first. The three layers of 20 x 15 u16 (600 bytes each) then run to 1832,
// and the 600 attribute bytes run from there to 2432.
constexpr u32 kTiles = 32;
constexpr u32 kAttr = 1832;
// Code, cond and frame are 64-byte tables. Code fills 2432..2495 and cond fills 2496..2559, with
// an unwritten gap to 2688. Frame runs to 2751, with a gap to 2944. Then x and y hold 64 i32 each,
// ending at 3456, which is FILE_SIZE.
constexpr u32 kObjCode = 2432;
constexpr u32 kObjCond = 2496;
constexpr u32 kObjFrame = 2688;
constexpr u32 kObjX = 2944;
constexpr u32 kObjY = 3200;
constexpr u32 kLayerBytes = 600;

// Clips the rectangle to the grid: column -2 with width 5 covers columns 0..2, and a width or
// height of 0 or less gives an empty range, so nothing is written.
void Fill(u16 (*grid)[BlockDesc::COLUMNS], int column, int row, int width, int height, u16 v) {
  const int c0 = std::max(column, 0), c1 = std::min(column + width, BlockDesc::COLUMNS);
  const int r0 = std::max(row, 0), r1 = std::min(row + height, BlockDesc::ROWS);
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) grid[r][c] = v;
  }
}

}  // namespace

void BlockDesc::FillTiles(int layer, int column, int row, int width, int height, u16 tile) {
  if (layer < 0 || layer >= LAYERS) return;
  Fill(tiles[layer], column, row, width, height, tile);
}

void BlockDesc::FillAttr(int column, int row, int width, int height, u16 value) {
  Fill(attr, column, row, width, height, value);
}

bool MakeBlockFile(const BlockDesc& block, std::vector<u8>* out, std::string* error) {
  // 64 indices fill each object table exactly; a 65th object would spill into the next table.
  if (block.objects.size() > static_cast<std::size_t>(BlockDesc::OBJECTS)) {
    if (error) *error = "a block has at most 64 objects";
    return false;
  }
  StructPacker p(BlockDesc::FILE_SIZE);
  p.Seek(kTiles);
  // The nested loops follow the [layer][row][column] order, writing 3 * 15 * 20 u16 = 1,800 bytes;
  // the static_assert below ties that length to kAttr.
  for (const auto& layer : block.tiles) {
    for (const auto& row : layer) {
      for (u16 tile : row) p.U16(tile);
    }
  }
  p.Seek(kAttr);
  for (const auto& row : block.attr) {
    for (u16 a : row) p.U16(a);
  }
  for (std::size_t i = 0; i < block.objects.size(); ++i) {
    const BlockObjectDesc& o = block.objects[i];
    const u32 n = static_cast<u32>(i);
    p.U8At(kObjCode + n, o.code);
    p.U8At(kObjCond + n, o.cond);
    p.U8At(kObjFrame + n, o.frame);
    p.I32At(kObjX + 4 * n, o.x);
    p.I32At(kObjY + 4 * n, o.y);
  }
  static_assert(kTiles + 3 * kLayerBytes == kAttr);
  if (!p.Ok()) {
    if (error) *error = "block file: " + p.Error();
    return false;
  }
  *out = p.Take();
  return true;
}
