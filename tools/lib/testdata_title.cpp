// The title screen's pictures of the test data set.

#include "tools/lib/testdata_title.h"

#include <cstring>
#include <iterator>

#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"

namespace {

constexpr i32 kSize = 512;

// Drawn in order: the title picture's left columns lie over the logo's right
// end in WdwTitle1_t.bmp, as the title's layout places them.
constexpr TitleRect kParts[] = {
    {"bar_top", 0, 0, 0, 16, 8, 0xE04040},         {"bar_thumb", 0, 0, 8, 16, 8, 0x40E040},
    {"bar_track", 0, 0, 16, 16, 8, 0x4040E0},      {"bar_bottom", 0, 0, 24, 16, 8, 0xE0E040},
    {"title_right", 0, 0, 32, 512, 480, 0x305070}, {"logo", 1, 0, 0, 512, 160, 0xF0C050},
    {"prompt", 1, 0, 160, 192, 32, 0xF0F0F0},      {"glow", 1, 192, 160, 128, 4, 0x60A0FF},
    {"difficulty0", 1, 0, 192, 160, 32, 0x80FF80}, {"difficulty1", 1, 0, 224, 160, 32, 0x80C0FF},
    {"difficulty2", 1, 0, 256, 160, 32, 0xFFC080}, {"difficulty3", 1, 0, 288, 160, 32, 0xFF8080},
    {"menu0", 1, 0, 320, 160, 32, 0xC0FFC0},       {"menu1", 1, 0, 352, 160, 32, 0xC0C0FF},
    {"menu2", 1, 0, 384, 160, 32, 0xFFC0C0},       {"title_left", 1, 384, 32, 128, 480, 0x507030},
};

}  // namespace

const TitleRect& TitlePart(const char* name) {
  return FindNamedCell(kParts, name, "title picture");
}

Picture TitlePicture(i32 picture) {
  Picture pic(kSize, kSize);
  for (const TitleRect& r : kParts) {
    if (r.picture != picture) continue;
    pic.Fill(r.x, r.y, r.w, r.h, r.color);
    if (std::strncmp(r.name, "title_", 6) != 0) continue;
    // The title picture: every other 16-row stripe a darker shade.
    for (i32 y = r.y + 16; y < r.y + r.h; y += 32) {
      pic.Fill(r.x, y, r.w, 16, (r.color >> 1) & 0x7F7F7F);
    }
  }
  return pic;
}

void AddTitleFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "WdwTitle0.bmp", MakeBmp(TitlePicture(0)), true);
  AddFixtureFile(items, "WdwTitle1_t.bmp", MakeBmp(TitlePicture(1)), true);
}
