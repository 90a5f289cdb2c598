// The level-up window's picture of the test data set.

#include "tools/lib/testdata_levelup.h"

#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"

namespace {

// The nine pieces tile this square exactly: the column widths 32 + 16 + 208 and the row heights 16
// + 16 + 224 each add up to 256.
constexpr i32 kSize = 256;

// Source columns 0 (32 wide), 32 (16, stretched) and 48 (208); rows 0 (16),
// 16 (16, stretched) and 32 (224).
constexpr LevelUpRect kParts[] = {
    {"top left", 0, 0, 0, 32, 16, 0x8040C0},         {"top", 0, 32, 0, 16, 16, 0x40C080},
    {"top right", 0, 48, 0, 208, 16, 0xC08040},      {"left", 0, 0, 16, 32, 16, 0x4080C0},
    {"middle", 0, 32, 16, 16, 16, 0x606060},         {"right", 0, 48, 16, 208, 16, 0xC04080},
    {"bottom left", 0, 0, 32, 32, 224, 0x80C040},    {"bottom", 0, 32, 32, 16, 224, 0x2040A0},
    {"bottom right", 0, 48, 32, 208, 224, 0xA02040},
};

}  // namespace

const LevelUpRect& LevelUpPart(const char* name) {
  // The lookup runs over kParts alone, so only the nine names listed there resolve.
  return FindNamedCell(kParts, name, "level-up picture");
}

Picture LevelUpPicture() {
  Picture pic(kSize, kSize);
  // Every piece is picture 0, so this one call paints all nine.
  FillNamedCells(pic, kParts, 0);
  return pic;
}

void AddLevelUpFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "WdwLv.bmp", MakeBmp(LevelUpPicture()), true);
}
