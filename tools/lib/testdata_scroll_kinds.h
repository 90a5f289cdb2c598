#pragma once
// The files of the area card and the shatter transitions in the test data
// set: the card's pictures EvScrollArea\Bg.bmp and EvScrollArea\30.bmp (the
// card of the road area, ROAD_AREA) and the magic scroll's event
// etc_magic_scr.dat.
//
// Bg.bmp (256x256): every 40-pixel cell the card's tiles take (the 2x2
// pattern at (0, 0), the top border's ends and middle at y 80, the bottom
// border's at y 160) in a colour of its own with a light mark in its top-left
// corner, so a drawn frame shows each tile's cell and turn; the line at row
// 248 (256x4), its outer end lighter.
// 30.bmp (256x256): the title at (0, 0, 256, 120) with its first 80 columns
// in a shade of their own (they are repeated mirrored) and the two flash
// bars at (0, 128, 256, 64) and (0, 192, 256, 64), each in its own colour and
// mostly clear.
//
// etc_magic_scr.dat: the item-name window opens with a text, stays 120
// frames, closes, and the script stops; its label MAGIC_SCROLL_CLOSE_LABEL
// sets MAGIC_SCROLL_TAIL_BIT and ends.

#include <vector>

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/pack_writer.h"

constexpr u32 MAGIC_SCROLL_CLOSE_LABEL = 0x10000000;
// A game bit the magic scroll's closing part sets, for the tests to see that
// it ran (a bit of the scripts' own range, which nothing else in the data
// set uses).
constexpr i32 MAGIC_SCROLL_TAIL_BIT = 900;

Picture CardBackgroundPicture();
Picture CardAreaPicture();

void AddScrollKindFiles(std::vector<PackItem>* items);
