#pragma once
// Block (mpf) files: one block's three tile layers, its attribute words and
// its placed objects, in the little-endian layout the game reads (3,456
// bytes; the header and the stretches the game skips are written as zeros).

#include <string>
#include <vector>

#include "platform/kit_types.h"

// A tile value: the tileset cell at (column, row) in 32-pixel cells. Cell
// (0, 0) is value 0, which means no tile.
constexpr u16 TileCell(u8 column, u8 row) { return static_cast<u16>(row << 8 | column); }

// One placed object: a character of `code` created when the heroine enters
// the block.
struct BlockObjectDesc {
  u8 code = 0;   // chara code, 0 = none
  u8 frame = 0;  // first frame number
  i32 x = 0;     // position in pixels
  i32 y = 0;
  // Presence: below 16 a mask of difficulties (bit d present on difficulty
  // d); 16 or more present while flag bit 512 + cond is clear.
  u8 cond = 0x0F;
};

struct BlockDesc {
  static constexpr u32 FILE_SIZE = 3456;
  static constexpr int COLUMNS = 20, ROWS = 15, LAYERS = 3, OBJECTS = 64;

  u16 tiles[LAYERS][ROWS][COLUMNS] = {};  // [layer][row][column]
  u16 attr[ROWS][COLUMNS] = {};           // attribute words
  std::vector<BlockObjectDesc> objects;   // at most 64, in object order

  // Sets a rectangle of cells, clipped to the block; a layer outside 0..2
  // changes nothing.
  void FillTiles(int layer, int column, int row, int width, int height, u16 tile);
  void FillAttr(int column, int row, int width, int height, u16 value);
};

// The file's bytes. False with a message for more than 64 objects; out is
// then left alone.
bool MakeBlockFile(const BlockDesc& block, std::vector<u8>* out, std::string* error);
