// The dungeon title card's pictures of the test data set.

#include "tools/lib/testdata_dungeon.h"

#include "tools/lib/testdata_field.h"

namespace {

constexpr i32 kSize = 256;
constexpr u32 kStripe = 0xFFFFFF;

// In drawing order: the second band's left cell is drawn over the first
// band's top rows.
constexpr DungeonCell kCells[] = {
    {"band1", 0, 0, 128, 160, 128, 0xA03060},
    {"band2 left", 0, 96, 96, 80, 40, 0x3060A0},
    {"band2 right", 0, 176, 96, 80, 40, 0x60A030},
    {"band3 left", 0, 16, 0, 240, 48, 0xA06030},
    {"band3 right", 0, 0, 48, 240, 48, 0x30A060},
    {"spark", 0, 232, 232, 24, 24, 0x302410},
    {"glow band1", 1, 0, 128, 160, 128, 0xF090C0},
    {"glow band2 left", 1, 96, 96, 80, 40, 0x90C0F0},
    {"glow band2 right", 1, 176, 96, 80, 40, 0xC0F090},
    {"glow band3 left", 1, 16, 0, 240, 48, 0xF0C090},
    {"glow band3 right", 1, 0, 48, 240, 48, 0x90F0C0},
};

}  // namespace

const DungeonCell& DungeonPart(const char* name) {
  return FindNamedCell(kCells, name, "dungeon title picture");
}

Picture DungeonPicture(i32 picture) {
  Picture pic(kSize, kSize);
  FillNamedCells(pic, kCells, picture);
  // The first band's outer end, revealed last on both sides.
  pic.Fill(4, 136, 4, 112, kStripe);
  // The spark is a dim cell with a brighter core: hundreds of them add up.
  if (picture == 0) pic.Ellipse(238, 238, 12, 12, 0x806030);
  return pic;
}

void AddDungeonFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "EvDungeon\\01.bmp", MakeBmp(DungeonPicture(0)), true);
  AddFixtureFile(items, "EvDungeon\\01f.bmp", MakeBmp(DungeonPicture(1)), true);
}
