#pragma once
// The title screen's pictures of the test data set, WdwTitle0.bmp and
// WdwTitle1_t.bmp, 512x512 each. Every source rectangle the title takes is
// filled with a colour of its own, so a drawn frame shows which piece each
// quad took. The title picture itself (640x480, split over both files) is
// striped in two shades every 16 rows so the bands show where they cut it.

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/named_cells.h"

// Picture 0 is WdwTitle0.bmp, 1 WdwTitle1_t.bmp.
using TitleRect = NamedCell;

// The named rectangle ("logo", "prompt", "glow", "difficulty0".."difficulty3",
// "menu0".."menu2", "bar_top", "bar_thumb", "bar_track", "bar_bottom",
// "title_left", "title_right"); a name not in the list aborts.
const TitleRect& TitlePart(const char* name);

Picture TitlePicture(i32 picture);
