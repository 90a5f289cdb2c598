#pragma once
// The drops' picture of the test data set, item.bmp: three coin strips of
// seven glint columns (rows 0, 24 and 48 for coins worth below 10, below 100
// and more; 18x24 cells) and three orb cells at y 72 (worth below 5, below 20
// and more; 24x24). Every cell is a round mark of a colour of its own on the
// black background the colour key makes transparent.

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"

constexpr i32 ITEM_PICTURE_WIDTH = 128;
constexpr i32 ITEM_PICTURE_HEIGHT = 96;
constexpr i32 ITEM_COIN_ROWS = 3;
constexpr i32 ITEM_COIN_COLUMNS = 7;
constexpr i32 ITEM_COIN_WIDTH = 18;
constexpr i32 ITEM_COIN_HEIGHT = 24;
constexpr i32 ITEM_ORB_CELLS = 3;
constexpr i32 ITEM_ORB_SIZE = 24;
constexpr i32 ITEM_ORB_ROW_Y = 72;

// The colour (0xRRGGBB) of coin strip row 0..2, glint column 0..6, and of orb
// cell 0..2.
u32 ItemCoinColor(i32 row, i32 column);
u32 ItemOrbColor(i32 cell);

Picture ItemPicture();
