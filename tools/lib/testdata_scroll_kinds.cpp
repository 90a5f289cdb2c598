// The area card's pictures and the magic scroll's event of the test data set.

#include "tools/lib/testdata_scroll_kinds.h"

#include <cstdio>
#include <string>

#include "tools/lib/event_asm.h"
#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"

namespace {

constexpr i32 kSize = 256;
constexpr i32 kCell = 40;
constexpr i32 kCellsAcross = 6;  // the pattern and the border parts: 240x240
constexpr i32 kMark = 8;

// A colour of its own for each 40-pixel cell, never black.
u32 CellColor(i32 cx, i32 cy) {
  const u32 r = 0x30 + static_cast<u32>(cx) * 0x24;
  const u32 g = 0x30 + static_cast<u32>(cy) * 0x24;
  const u32 b = 0x40 + static_cast<u32>((cx * 5 + cy * 3) % 7) * 0x1C;
  return r << 16 | g << 8 | b;
}

u32 Lighter(u32 rgb) { return (rgb >> 1 & 0x7F7F7F) + 0x808080; }

}  // namespace

Picture CardBackgroundPicture() {
  Picture pic(kSize, kSize);
  for (i32 cx = 0; cx < kCellsAcross; ++cx) {
    for (i32 cy = 0; cy < kCellsAcross; ++cy) {
      const u32 color = CellColor(cx, cy);
      pic.Fill(cx * kCell, cy * kCell, kCell, kCell, color);
      pic.Fill(cx * kCell, cy * kCell, kMark, kMark, Lighter(color));
    }
  }
  // The line: its outer end (away from the screen's centre) lighter.
  pic.Fill(0, 248, 224, 4, 0xF0D040);
  pic.Fill(224, 248, 32, 4, 0xFFF8C0);
  return pic;
}

Picture CardAreaPicture() {
  Picture pic(kSize, kSize);
  pic.Fill(0, 0, 256, 120, 0x3060C0);
  pic.Fill(0, 0, 80, 120, 0x60A0E0);
  // A bar through the title, as its lettering would stand.
  pic.Fill(24, 48, 208, 24, 0xF0F0F0);
  // The flash bars are mostly clear (black is the colour key), so the title
  // shows through them: bar A's top and bottom edges, bar B's middle.
  pic.Fill(0, 128, 256, 8, 0xC0F0FF);
  pic.Fill(0, 184, 256, 8, 0xC0F0FF);
  pic.Fill(64, 220, 128, 8, 0xFFB080);
  return pic;
}

void AddScrollKindFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "EvScrollArea\\Bg.bmp", MakeBmp(CardBackgroundPicture()), true);
  char picture[32];
  std::snprintf(picture, sizeof picture, "EvScrollArea\\%x.bmp", ROAD_AREA);
  AddFixtureFile(items, picture, MakeBmp(CardAreaPicture()), true);

  using namespace evasm;
  EvAsm a;
  a.Op(ITEMNAME_OPEN, 0);
  a.Text("魔法のスクロール");
  a.Op(WAIT, 120);
  a.Op(ITEMNAME_CLOSE);
  a.Op(STOP);
  a.Label(MAGIC_SCROLL_CLOSE_LABEL);
  a.Op(SET_BIT, MAGIC_SCROLL_TAIL_BIT, 1);
  a.Op(END);
  AddFixtureEvent(items, "etc_magic_scr.dat", a);
}
