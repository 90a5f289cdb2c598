#pragma once
// The block (mpf) file: a block's three tile layers, attribute words and
// placed objects, little-endian at fixed offsets. The header and the two
// unread stretches (2560-2687, 2752-2943) are free for a writer.

#include "platform/kit_types.h"

struct CMapBlock;

namespace MpfFile {
constexpr u32 TILES = 32;  // u16[3][15][20], layer by layer, rows top to bottom
constexpr u32 LAYER_BYTES = 600;
constexpr u32 ATTR = 1832;       // u16[15][20]
constexpr u32 OBJ_CODE = 2432;   // u8[64]
constexpr u32 OBJ_COND = 2496;   // u8[64]
constexpr u32 OBJ_FRAME = 2688;  // u8[64]
constexpr u32 OBJ_X = 2944;      // i32[64]
constexpr u32 OBJ_Y = 3200;      // i32[64]
constexpr u32 SIZE = 3456;       // the least a block file holds
}  // namespace MpfFile

// Fills the tile, attribute and object tables of block from the bytes of a
// block file. False, with the block untouched, when the data is shorter than
// MpfFile::SIZE.
bool ReadBlockFile(CMapBlock* block, const u8* data, u32 size);
