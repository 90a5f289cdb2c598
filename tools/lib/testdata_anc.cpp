// The warp destination window's pictures of the test data set.

#include "tools/lib/testdata_anc.h"

#include "tools/lib/testdata_field.h"

namespace {

constexpr i32 kSize = 256;

// The shrines' markers stand in a row of 32x48 cells under the map's left
// half, the way back's 64x16 cell below them.
constexpr AncCell kCells[] = {
    {"map left", 0, 0, 0, 176, 192, 0x305070},  {"marker0", 0, 0, 192, 32, 48, 0xE04030},
    {"marker1", 0, 32, 192, 32, 48, 0xE0A030},  {"marker2", 0, 64, 192, 32, 48, 0xC0E030},
    {"marker3", 0, 96, 192, 32, 48, 0x30E060},  {"marker4", 0, 128, 192, 32, 48, 0x30C0E0},
    {"marker5", 0, 160, 192, 32, 48, 0x6040E0}, {"marker6", 0, 192, 192, 32, 48, 0xE030C0},
    {"marker7", 0, 0, 240, 64, 16, 0xE0E0A0},   {"map right", 1, 0, 0, 176, 192, 0x507030},
};

}  // namespace

const AncCell& AncPart(const char* name) { return FindNamedCell(kCells, name, "warp picture"); }

Picture AncPicture(i32 picture) {
  Picture pic(kSize, kSize);
  FillNamedCells(pic, kCells, picture);
  return pic;
}

void AddAncFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "WdwAnc0.bmp", MakeBmp(AncPicture(0)), true);
  AddFixtureFile(items, "WdwAnc1.bmp", MakeBmp(AncPicture(1)), true);
}
