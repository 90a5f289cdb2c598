#pragma once
// The game over's pictures of the test data set, WdwGo0.bmp (letters, shine
// letters, spark) and WdwGo1.bmp (gauge, bars, digits, caption), 256x256
// each. Every cell the window takes is filled with a colour of its own, so a
// drawn frame shows which cell each quad took.

#include <vector>

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/named_cells.h"
#include "tools/lib/pack_writer.h"

// Picture 0 is WdwGo0.bmp, 1 WdwGo1.bmp.
using GameOverCell = NamedCell;

// The named cell ("letter0".."letter7", "shine0".."shine7", "spark",
// "frame_left", "frame_right", "frame_middle", "bar0_left" .. for the bars
// at rows 0, 64 and 128 ("bar0_", "bar64_", "bar128_" with "left", "right",
// "middle"), "digit0".."digit9", "unit", "caption_left", "caption_middle",
// "caption_right", "glyph0".."glyph12"); a name not in the list aborts.
const GameOverCell& GameOverPart(const char* name);

Picture GameOverPicture(i32 picture);

void AddGameOverFiles(std::vector<PackItem>* items);
