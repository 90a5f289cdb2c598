#pragma once
// The dungeon title card's pictures of the test data set, 256x256 each:
// EvDungeon\01.bmp (the title's three bands and the spark) and
// EvDungeon\01f.bmp (the glow over the same bands). Every cell the card
// takes is filled with a colour of its own, so a drawn frame shows which
// cell each quad took; the first band's outer end carries a white stripe, so
// its mirrored right half shows.

#include <vector>

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/named_cells.h"
#include "tools/lib/pack_writer.h"

// Picture 0 is the title, 1 the glow.
using DungeonCell = NamedCell;

// The named cell ("band1", "band2 left", "band2 right", "band3 left",
// "band3 right" in both pictures, "spark" in the title only; the glow's
// names begin with "glow "); a name not in the list aborts. The second
// band's left cell lies over the first band's top rows, as the card reads
// them.
const DungeonCell& DungeonPart(const char* name);

Picture DungeonPicture(i32 picture);

void AddDungeonFiles(std::vector<PackItem>* items);
