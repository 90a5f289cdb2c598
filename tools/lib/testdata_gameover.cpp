// The game over's pictures of the test data set.

#include "tools/lib/testdata_gameover.h"

#include <deque>
#include <string>

#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"

namespace {

// Width and height of both pictures; every cell below ends at or inside 256.
constexpr i32 kSize = 256;

// Built once, in drawing order: the caption frame's right cell lies under
// the top bar's corner, which is drawn over it.
std::vector<GameOverCell> MakeCells() {
  // The names live as long as the program; a deque keeps them in place.
  static std::deque<std::string> names;
  std::vector<GameOverCell> cells;
  // Each name is moved into the deque before its c_str is taken; push_back on a deque never moves
  // earlier elements, so pointers kept in earlier cells stay valid.
  auto add = [&cells](std::string name, i32 picture, i32 x, i32 y, i32 w, i32 h, u32 color) {
    names.push_back(std::move(name));
    cells.push_back({names.back().c_str(), picture, x, y, w, h, color});
  };
  constexpr i32 kLetterW[8] = {56, 56, 56, 48, 56, 56, 48, 48};
  // Letters fill a 4 by 2 grid of 56x48 slots in picture 0, the shine letters the same grid 96
  // rows lower: i 5 sits at x 56, y 48 and y 144, with shade 0xA0.
  for (i32 i = 0; i < 8; ++i) {
    const u32 shade = static_cast<u32>(0x20 * i);
    add("letter" + std::to_string(i), 0, 56 * (i % 4), 48 * (i / 4), kLetterW[i], 48,
        0xF00000 | (shade << 8) | 0x20);
    add("shine" + std::to_string(i), 0, 56 * (i % 4), 96 + 48 * (i / 4), kLetterW[i], 48,
        0x20F000 | (shade << 16) | 0x20);
  }
  add("spark", 0, 4, 196, 24, 24, 0xFFE080);

  add("frame_left", 1, 0, 0, 24, 48, 0xC04040);
  add("frame_right", 1, 24, 0, 24, 48, 0x40C040);
  add("frame_middle", 1, 48, 0, 8, 48, 0x4040C0);
  add("caption_middle", 1, 88, 40, 8, 16, 0xC0C040);
  add("caption_left", 1, 96, 0, 80, 56, 0x40C0C0);
  add("caption_right", 1, 176, 0, 80, 56, 0xC040C0);
  // Each bar's left, right and middle cells sit side by side at x 216, 232 and 248; tone runs
  // 0x40, 0x90, 0xE0.
  constexpr i32 kRows[3] = {0, 64, 128};
  for (i32 b = 0; b < 3; ++b) {
    const std::string row = "bar" + std::to_string(kRows[b]) + "_";
    const u32 tone = static_cast<u32>(0x40 + 0x50 * b);
    add(row + "left", 1, 216, kRows[b], 16, 32, 0xFF0000 | (tone << 8));
    add(row + "right", 1, 232, kRows[b], 16, 32, 0x00FF00 | tone);
    add(row + "middle", 1, 248, kRows[b], 8, 32, 0x0000FF | (tone << 16));
  }
  add("unit", 1, 232, 160, 24, 32, 0xA0A0A0);
  // Digit d sits at x 24d on row 224, so digit 9 spans x 216..239; its colour is 0x9880D8.
  for (i32 d = 0; d < 10; ++d) {
    add("digit" + std::to_string(d), 1, 24 * d, 224, 24, 32,
        0x808000 | static_cast<u32>(0x10 * d + 0x08) << 16 | static_cast<u32>(0x18 * d));
  }
  // The three tables give glyph j's width, x and y: four glyphs on row 56, four on 104 and five on
  // 152, each 48 high.
  constexpr i32 kGlyphW[13] = {40, 32, 48, 32, 48, 32, 32, 24, 40, 32, 32, 32, 32};
  constexpr i32 kGlyphSrcX[13] = {0, 40, 72, 120, 0, 48, 80, 112, 0, 40, 72, 104, 136};
  constexpr i32 kGlyphSrcY[13] = {56, 56, 56, 56, 104, 104, 104, 104, 152, 152, 152, 152, 152};
  for (i32 j = 0; j < 13; ++j) {
    add("glyph" + std::to_string(j), 1, kGlyphSrcX[j], kGlyphSrcY[j], kGlyphW[j], 48,
        0x304000 | static_cast<u32>(0x40 + 0x0C * j) << 16 | static_cast<u32>(0xF0 - 0x0C * j));
  }
  return cells;
}

// Built on the first call only; later calls return the same vector, so cells handed out stay in
// place.
const std::vector<GameOverCell>& Cells() {
  static const std::vector<GameOverCell> cells = MakeCells();
  return cells;
}

}  // namespace

const GameOverCell& GameOverPart(const char* name) {
  return FindNamedCell(Cells(), name, "game over picture");
}

Picture GameOverPicture(i32 picture) {
  Picture pic(kSize, kSize);
  FillNamedCells(pic, Cells(), picture);
  return pic;
}

void AddGameOverFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "WdwGo0.bmp", MakeBmp(GameOverPicture(0)), true);
  AddFixtureFile(items, "WdwGo1.bmp", MakeBmp(GameOverPicture(1)), true);
}
