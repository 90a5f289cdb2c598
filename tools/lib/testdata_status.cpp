// The window skin of the test data set.

#include "tools/lib/testdata_status.h"

#include <algorithm>
#include <functional>
#include <string>

#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"

namespace {

constexpr u32 kGlyph = 0xFFFFFF;

// Digits 0-9 in a 3x5 grid, one row of three bits a line, top line first.
constexpr u8 kDigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// A digit's glyph, scale pixels a grid cell, with its top-left at (x, y).
void DrawDigit(Picture& pic, i32 digit, i32 x, i32 y, i32 scale) {
  for (i32 row = 0; row < 5; ++row) {
    for (i32 col = 0; col < 3; ++col) {
      if (kDigitRows[digit][row] >> (2 - col) & 1) {
        pic.Fill(x + col * scale, y + row * scale, scale, scale, kGlyph);
      }
    }
  }
}

// The large digits of the room timer: source x and width in row 0.
constexpr i32 kBigDigitX[10] = {0, 32, 48, 80, 104, 136, 160, 184, 208, 232};
constexpr i32 kBigDigitW[10] = {32, 16, 32, 24, 32, 24, 24, 24, 24, 24};

// Region i's colour: six levels of each channel; from 216 on the blue level
// carries into green with a low byte no smaller index has, so up to 468
// regions differ.
u32 RegionColor(u32 i) {
  const u32 r = 0x30 + i % 6 * 0x28;
  const u32 g = 0x30 + i / 6 % 6 * 0x28;
  const u32 b = 0x30 + i / 36 * 0x28;
  return r << 16 | g << 8 | b;
}

using AddRegionAt = std::function<void(u32, const std::string&, i32, i32, i32, i32)>;

// The weapon shop's cells (colours 300-339): the shop frame's border edge
// cells (its corners are the box border's cells together), the scroll bar in
// quarters (its caps and track read overlapping eight-pixel cells: top cap
// quarters 0-1, track 1-2, bottom cap 2-3) and the thumb.
void AddShopRegions(const AddRegionAt& add) {
  // The border's bar and side cells, which the adventure record's spiral
  // border shares.
  add(300, "frame bar", 232, 128, 8, 8);
  add(301, "frame side", 232, 136, 8, 8);
  for (i32 k = 0; k < 4; ++k) {
    add(302 + k, "shop bar " + std::to_string(k), 368, 496 + 4 * k, 16, 4);
  }
  add(306, "shop thumb", 248, 192, 8, 8);
}

// The auction's cells (colours 340-379). It reads none of its own: the
// offerings' icons are the article icon cells (the knight medal's is item
// icon 11's), the currency mark, the cursor bar and the shop frame's cells
// are there already.
void AddAuctionRegions(const AddRegionAt& add) { (void)add; }

// The warp map's cells (colours 380-419). Its frame's edge and side cells are
// the shop frame's; its 16x16 corner at (208, 112) is the box border's
// corner, bar and side cells with the two gaps between them filled, so the
// whole corner shows.
void AddWarpRegions(const AddRegionAt& add) {
  add(382, "warp corner gap 0", 220, 120, 4, 4);
  add(383, "warp corner gap 1", 216, 124, 8, 4);
}

// The adventure record's cells (colours 420-459): the bar of its border's top
// and bottom (the bottom flips it) and the cell of its sides (the right one
// mirrors it). Its tiles and its corner are the framed windows' cells.
void AddWatchRegions(const AddRegionAt& add) {
  // The spiral's border draws from the shop frame's bar and side cells.
  (void)add;
}

std::vector<SkinRegion> MakeRegions() {
  std::vector<SkinRegion> out;
  auto add = [&out](const std::string& name, i32 x, i32 y, i32 w, i32 h) {
    out.push_back({name, x, y, w, h, RegionColor(static_cast<u32>(out.size()))});
  };
  const std::string d = "0123456789";
  for (i32 i = 0; i < 10; ++i)
    add("timer digit " + d.substr(i, 1), kBigDigitX[i], 0, kBigDigitW[i], 40);
  for (i32 i = 0; i < 10; ++i) add("digit " + d.substr(i, 1), 16 * i, 40, 16, 16);
  add("money unit", 160, 40, 24, 16);
  add("points unit", 184, 40, 32, 16);
  add("money name", 216, 40, 40, 16);
  add("points name", 0, 56, 64, 16);
  add("timer plate", 64, 56, 84, 16);
  add("boss caption", 152, 56, 56, 16);
  add("label A", 0, 72, 32, 16);
  add("label B", 32, 72, 56, 16);
  add("map visited", 88, 72, 16, 8);
  add("map unvisited", 104, 72, 16, 8);
  add("map marked", 120, 72, 16, 8);
  add("HP name", 96, 80, 40, 16);
  add("MP name", 96, 96, 40, 16);
  add("HP full", 0, 88, 24, 24);
  add("MP full", 24, 88, 24, 24);
  add("counter bar", 0, 112, 208, 16);
  add("map frame", 0, 128, 184, 128);
  add("HP empty", 184, 128, 24, 24);
  add("MP empty", 208, 128, 24, 24);
  add("veil", 232, 144, 8, 8);
  add("boss plate", 192, 158, 64, 18);
  add("boss track", 184, 168, 8, 8);
  add("HP plate", 184, 176, 64, 16);
  add("boss empty", 248, 176, 8, 8);
  add("boss filled", 248, 184, 8, 8);
  add("MP plate", 184, 192, 64, 16);
  add("equip frame", 184, 208, 48, 48);
  add("HP rule", 234, 208, 4, 8);
  add("MP rule", 234, 216, 4, 8);
  add("map marker", 232, 224, 24, 16);
  add("map current", 232, 240, 24, 16);
  add("lamp panel", 256, 240, 96, 16);
  add("lamp caption", 376, 192, 48, 16);
  add("lamp on", 424, 192, 32, 16);
  add("lamp off", 456, 192, 32, 16);
  add("HP part", 376, 208, 24, 24);
  add("MP part", 376, 232, 24, 24);
  add("cursor bar", 256, 64, 128, 32);
  add("switch glow", 384, 64, 32, 32);
  // The clear banner's letters along row 256, the fail banner's scattered.
  const i32 clearX[] = {240, 264, 280, 296, 320, 328, 352, 376, 400, 424, 448, 472, 504};
  const i32 clearW[] = {24, 16, 16, 24, 8, 24, 24, 24, 24, 24, 24, 32, 8};
  for (i32 i = 0; i < 13; ++i)
    add("clear piece " + std::to_string(clearX[i]), clearX[i], 256, clearW[i], 24);
  const i32 failX[] = {472, 440, 464, 488, 496, 448, 480, 424, 448, 472, 496};
  const i32 failY[] = {144, 68, 68, 68, 96, 36, 36, 168, 168, 168, 120};
  const i32 failW[] = {24, 24, 24, 24, 16, 32, 32, 24, 24, 24, 16};
  for (i32 i = 0; i < 11; ++i) {
    add("fail piece " + std::to_string(failX[i]) + "," + std::to_string(failY[i]), failX[i],
        failY[i], failW[i], 24);
  }
  add("reward heading", 240, 280, 88, 24);
  add("reward bar", 330, 284, 60, 16);
  add("times", 396, 280, 12, 12);
  add("reward base", 0, 496, 64, 16);
  add("reward factor 83", 64, 496, 56, 16);
  add("reward factor 84", 120, 496, 64, 16);
  add("reward factor 85", 184, 496, 72, 16);
  add("reward scenario", 256, 496, 56, 16);
  add("reward total", 312, 496, 24, 16);
  // Article icons: two rows of six 40x40 cells per table.
  const char* const tables[] = {"item", "sword", "armour"};
  for (i32 t = 0; t < 3; ++t) {
    for (i32 k = 0; k < 12; ++k) {
      add(std::string(tables[t]) + " icon " + std::to_string(k), 40 * (k % 6),
          256 + 80 * t + 40 * (k / 6), 40, 40);
    }
  }
  for (i32 k = 0; k < 3; ++k) add("new mark " + std::to_string(k), 384 + 16 * k, 496, 16, 16);
  for (i32 k = 0; k < 3; ++k) add("new mark lit " + std::to_string(k), 432 + 16 * k, 496, 16, 16);
  add("currency", 480, 496, 24, 16);
  // The framed windows: the checkerboard's two tiles and the corner tile, the
  // box border's corner, bar and side cells, and the item-name window's
  // tiles and border pieces for its two sides.
  add("window tile 0", 136, 72, 40, 40);
  add("window tile 1", 176, 72, 40, 40);
  add("window corner", 216, 72, 40, 40);
  add("border corner", 208, 112, 12, 12);
  add("border bar", 220, 112, 4, 8);
  add("border side", 208, 124, 8, 4);
  for (i32 side = 0; side < 2; ++side) {
    const std::string n = std::to_string(side);
    add("item tile " + n, 448 + 32 * side, 0, 32, 32);
    add("item corner " + n, 336 + 16 * side, 496, 16, 16);
    add("item edge " + n, 240, 144 + 4 * side, 8, 4);
    add("item bar " + n, 248 + 4 * side, 144, 4, 8);
  }
  // The message window's key-wait cursor: 16 animation cells in two rows.
  for (i32 f = 0; f < 16; ++f) {
    add("key cursor " + std::to_string(f), 256 + 24 * (f % 8), 32 * (f / 8), 24, 32);
  }
  // The status menu: its frame pieces, the status rows' labels and icons,
  // the large digits and letters of the figures and the key panel, the
  // equipped mark, the level-cap marker and the panel headers.
  add("menu frame corner", 224, 112, 16, 16);
  add("menu frame edge", 240, 112, 16, 16);
  add("menu frame side", 240, 128, 16, 16);
  for (i32 i = 0; i < 6; ++i) add("status label " + std::to_string(i), 464, 304 + 16 * i, 48, 16);
  add("status cell 2", 48, 88, 24, 24);
  add("status cell 3", 72, 88, 24, 24);
  for (i32 i = 0; i < 10; ++i) add("large digit " + d.substr(i, 1), 256 + 24 * i, 96, 24, 24);
  const std::string letters[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  for (i32 row = 0; row < 3; ++row) {
    for (i32 i = 0; i < static_cast<i32>(letters[row].size()); ++i) {
      add("letter " + letters[row].substr(i, 1), 256 + 24 * i, 120 + 24 * row, 24, 24);
    }
  }
  add("equipped mark", 208, 56, 48, 16);
  add("level marker head", 472, 448, 32, 32);
  add("level marker body", 472, 480, 32, 8);
  add("level marker foot", 472, 488, 32, 8);
  add("load header", 240, 304, 224, 64);
  add("save header", 240, 368, 224, 64);
  add("key header", 240, 432, 224, 64);
  add("swatch B", 248, 200, 8, 8);
  // The level-up window: its OK button, its header and the three-letter mark
  // under a level chosen but not yet confirmed, plain and lit.
  add("level ok", 408, 280, 64, 24);
  add("level header", 256, 192, 120, 48);
  for (i32 k = 0; k < 3; ++k) add("level mark " + std::to_string(k), 464 + 16 * k, 400, 16, 16);
  for (i32 k = 0; k < 3; ++k) {
    add("level mark lit " + std::to_string(k), 464 + 16 * k, 416, 16, 16);
  }
  // The later event windows' cells take their colours from a range of their
  // own, so each window's cells keep their colours whatever is added beside.
  auto addAt = [&out](u32 colour, const std::string& name, i32 x, i32 y, i32 w, i32 h) {
    out.push_back({name, x, y, w, h, RegionColor(colour)});
  };
  AddShopRegions(addAt);
  AddAuctionRegions(addAt);
  AddWarpRegions(addAt);
  AddWatchRegions(addAt);
  return out;
}

// menu.bmp's rectangles: the status menu's entries, messages, panels and
// portrait, each in a colour of its own (none black: the picture is keyed).
std::vector<SkinRegion> MakeMenuRegions() {
  std::vector<SkinRegion> out;
  auto add = [&out](const std::string& name, i32 x, i32 y, i32 w, i32 h) {
    out.push_back({name, x, y, w, h, RegionColor(static_cast<u32>(out.size()) + 7)});
  };
  const i32 titleW[5] = {232, 232, 264, 232, 232};
  for (i32 i = 0; i < 5; ++i) add("title message " + std::to_string(i), 0, 24 * i, titleW[i], 24);
  add("overwrite message 0", 232, 0, 168, 24);
  add("overwrite message 1", 232, 24, 168, 24);
  add("load message 0", 264, 48, 168, 24);
  add("load message 1", 264, 72, 168, 24);
  add("key caption 0", 400, 0, 108, 18);
  add("key caption 1", 400, 18, 90, 18);
  add("saved notice", 264, 96, 184, 24);
  add("slot plate", 0, 120, 280, 32);
  add("no", 280, 120, 192, 24);
  add("portrait", 0, 152, 336, 360);
  add("window mode", 336, 144, 168, 24);
  add("yes", 336, 176, 144, 24);
  add("key cancel row", 336, 200, 144, 24);
  add("key pad label", 336, 224, 72, 24);
  add("key row 3", 408, 224, 96, 24);
  add("full screen", 336, 248, 120, 24);
  add("key key label", 336, 272, 48, 24);
  add("key row 2", 384, 272, 96, 24);
  add("key row 0", 336, 296, 48, 24);
  add("key row 1", 384, 296, 96, 24);
  add("key ok row", 432, 48, 72, 24);
  add("top items", 392, 320, 120, 24);
  add("top swords", 392, 344, 120, 24);
  add("top armour", 392, 368, 120, 24);
  add("top status", 344, 440, 168, 24);
  add("system save", 392, 392, 120, 24);
  add("system load", 392, 416, 120, 24);
  add("system title", 344, 464, 168, 24);
  add("system keys", 344, 488, 168, 24);
  add("box shadow", 336, 360, 8, 40);
  add("box end", 336, 400, 8, 56);
  add("box body", 336, 456, 8, 56);
  add("bar top", 376, 320, 16, 8);
  add("bar body", 376, 328, 16, 8);
  add("bar foot", 376, 336, 16, 8);
  add("bar thumb", 365, 336, 6, 8);
  add("flash", 361, 321, 14, 14);
  return out;
}

}  // namespace

const std::vector<SkinRegion>& StatusRegions() {
  static const std::vector<SkinRegion> regions = MakeRegions();
  return regions;
}

const SkinRegion& StatusRegion(const char* name) {
  for (const SkinRegion& r : StatusRegions()) {
    if (r.name == name) return r;
  }
  FixtureRefused("status.bmp", std::string("no region ") + name);
}

Picture StatusPicture() {
  Picture pic(STATUS_PICTURE_SIZE, STATUS_PICTURE_SIZE);
  for (const SkinRegion& r : StatusRegions()) pic.Fill(r.x, r.y, r.w, r.h, r.rgb);
  // White marks inside a margin: readable digits, a times sign, icon dots.
  for (i32 i = 0; i < 10; ++i) {
    DrawDigit(pic, i, 16 * i + 5, 43, 2);
    const i32 scale = std::min((kBigDigitW[i] - 4) / 3, 7);
    DrawDigit(pic, i, kBigDigitX[i] + (kBigDigitW[i] - 3 * scale) / 2, 20 - 5 * scale / 2, scale);
  }
  for (i32 k = 2; k < 10; ++k) {
    pic.Put(396 + k, 280 + k, kGlyph);
    pic.Put(396 + 11 - k, 280 + k, kGlyph);
  }
  for (const SkinRegion& r : StatusRegions()) {
    if (r.name.find(" icon ") != std::string::npos) pic.Ellipse(r.x + 12, r.y + 12, 16, 16, kGlyph);
  }
  // The corner pieces mark their outer corner, so a mirrored one shows it.
  const SkinRegion& windowCorner = StatusRegion("window corner");
  pic.Fill(windowCorner.x + 4, windowCorner.y + 4, 8, 8, kGlyph);
  const SkinRegion& borderCorner = StatusRegion("border corner");
  pic.Fill(borderCorner.x + 2, borderCorner.y + 2, 4, 4, kGlyph);
  return pic;
}

const std::vector<SkinRegion>& MenuRegions() {
  static const std::vector<SkinRegion> regions = MakeMenuRegions();
  return regions;
}

const SkinRegion& MenuRegion(const char* name) {
  for (const SkinRegion& r : MenuRegions()) {
    if (r.name == name) return r;
  }
  FixtureRefused("menu.bmp", std::string("no region ") + name);
}

Picture MenuPicture() {
  // A dark grey ground, so nothing of the picture is keyed away.
  Picture pic(MENU_PICTURE_SIZE, MENU_PICTURE_SIZE, 0x202020);
  for (const SkinRegion& r : MenuRegions()) pic.Fill(r.x, r.y, r.w, r.h, r.rgb);
  // The portrait gets a face of sorts, so a mirrored or moved one shows.
  const SkinRegion& p = MenuRegion("portrait");
  pic.Ellipse(p.x + 100, p.y + 40, 136, 160, 0xF0D0B0);
  return pic;
}

void AddStatusFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "status.bmp", MakeBmp(StatusPicture()), true);
  AddFixtureFile(items, "menu.bmp", MakeBmp(MenuPicture()), true);
}
