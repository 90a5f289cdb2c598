#pragma once
// The warp destination window's pictures of the test data set, 256x256 each:
// WdwAnc0.bmp (the map's left half and the eight destination markers) and
// WdwAnc1.bmp (the map's right half). Every cell the window takes is filled
// with a colour of its own, so a drawn frame shows which cell each quad took.

#include <vector>

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/named_cells.h"
#include "tools/lib/pack_writer.h"

// Picture 0 is WdwAnc0.bmp, 1 WdwAnc1.bmp.
using AncCell = NamedCell;

// The named cell ("map left", "map right", "marker0".."marker7"); a name not
// in the list aborts.
const AncCell& AncPart(const char* name);

Picture AncPicture(i32 picture);

void AddAncFiles(std::vector<PackItem>* items);
