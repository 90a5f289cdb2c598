// Reading a block (mpf) file into a block record.

#include "field/map/map_block_file.h"

#include "app/data_reader.h"
#include "field/map/map.h"

bool ReadBlockFile(CMapBlock* block, const u8* data, u32 size) {
  DataReader in(data, size);
  // Every offset read below ends at or before MpfFile::SIZE (the last object y ends at 3200 + 64 ×
  // 4 = 3456), so this one check covers them all.
  if (!in.Has(0, MpfFile::SIZE)) return false;
  for (i32 layer = 0; layer < TILE_LAYER_COUNT; ++layer) {
    for (i32 row = 0; row < BLOCK_ROWS; ++row) {
      for (i32 column = 0; column < BLOCK_COLUMNS; ++column) {
        // Cells are u16 in row-major order: row 1, column 2 is byte (1 × 20 + 2) × 2 = 44 of its
        // layer, so layer 1 reads it at 32 + 600 + 44 = 676.
        const u32 cell = static_cast<u32>(row * BLOCK_COLUMNS + column) * 2;
        block->tiles[layer][row][column] =
            in.U16(MpfFile::TILES + static_cast<u32>(layer) * MpfFile::LAYER_BYTES + cell);
      }
    }
  }
  for (i32 row = 0; row < BLOCK_ROWS; ++row) {
    for (i32 column = 0; column < BLOCK_COLUMNS; ++column) {
      block->attr[row][column] =
          in.U16(MpfFile::ATTR + static_cast<u32>(row * BLOCK_COLUMNS + column) * 2);
    }
  }
  // Parallel arrays per object: one byte each for code, condition and frame, four for each
  // coordinate, so object 3's x is at 2944 + 12.
  for (u32 i = 0; i < BLOCK_OBJECT_COUNT; ++i) {
    block->obj_code[i] = in.U8(MpfFile::OBJ_CODE + i);
    block->obj_cond[i] = in.U8(MpfFile::OBJ_COND + i);
    block->obj_frame[i] = in.U8(MpfFile::OBJ_FRAME + i);
    block->obj_x[i] = in.I32(MpfFile::OBJ_X + i * 4);
    block->obj_y[i] = in.I32(MpfFile::OBJ_Y + i * 4);
  }
  return in.Ok();
}
