#pragma once
// The level-up window's picture of the test data set, WdwLv.bmp (256x256):
// the window's background in nine pieces, three columns by three rows, each
// filled with a colour of its own so a drawn frame shows which piece each
// quad took and where the middle ones stretch.

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/named_cells.h"

// One picture: every piece is picture 0.
using LevelUpRect = NamedCell;

// The named piece ("top left", "top", "top right", "left", "middle", "right",
// "bottom left", "bottom", "bottom right"); a name not in the list aborts.
const LevelUpRect& LevelUpPart(const char* name);

Picture LevelUpPicture();
