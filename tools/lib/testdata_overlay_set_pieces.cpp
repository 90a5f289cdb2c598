// The set-piece overlays' picture, the slideshow's seven textures and the
// overlay area 0x50 with its slideshow entry and its two events.

#include "tools/lib/testdata_overlay_set_pieces.h"

#include <string>

#include "field/map/map_flags.h"
#include "tools/lib/area_writer.h"
#include "tools/lib/block_writer.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata.h"
#include "tools/lib/testdata_destiny_rooms.h"
#include "tools/lib/testdata_field.h"

namespace {

constexpr i32 kSlideWidth = 512;
constexpr i32 kSlideHeight = 480;
constexpr u32 kNumberColour = 0xF0F0F0;
constexpr u16 kGrass = TileCell(1, 0);  // the field tileset's cells
constexpr u16 kWall = TileCell(4, 0);
constexpr u16 kMark = TileCell(0, 1);
constexpr u16 kSolid = 0x3;

constexpr const char* kFrameFile = "Frm50Slides.dat";
constexpr const char* kMotionFile = "Mtn50Slides.dat";

u32 Lighter(u32 rgb) { return (rgb >> 1 & 0x7F7F7F) + 0x808080; }

// A cell in its colour with a lighter outline (cells of a few pixels are
// left plain).
void Cell(Picture* pic, i32 x, i32 y, i32 w, i32 h, u32 rgb) {
  pic->Fill(x, y, w, h, rgb);
  if (w > 4 && h > 4) pic->Outline(x, y, w, h, Lighter(rgb));
}

// A digit of seven bars in a box of 128 x 192, bars 24 thick.
void Digit(Picture* pic, i32 x, i32 y, i32 digit, u32 rgb) {
  // Bars a (top), b (top right), c (bottom right), d (bottom), e (bottom
  // left), f (top left), g (middle), one bit each.
  static constexpr u8 kBars[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  constexpr i32 w = 128, h = 192, t = 24;
  const u8 bars = kBars[digit % 10];
  if (bars & 0x01) pic->Fill(x, y, w, t, rgb);
  if (bars & 0x02) pic->Fill(x + w - t, y, t, h / 2, rgb);
  if (bars & 0x04) pic->Fill(x + w - t, y + h / 2, t, h / 2, rgb);
  if (bars & 0x08) pic->Fill(x, y + h - t, w, t, rgb);
  if (bars & 0x10) pic->Fill(x, y + h / 2, t, h / 2, rgb);
  if (bars & 0x20) pic->Fill(x, y, t, h / 2, rgb);
  if (bars & 0x40) pic->Fill(x, y + (h - t) / 2, w, t, rgb);
}

// One standing frame over the textures given.
FrameFileDesc StillFrames() {
  FrameFileDesc f;
  FrameDesc d;
  d.Cell(0, 0, 16, 16);
  d.duration = 60;
  f.frames.push_back(d);
  return f;
}

FrameFileDesc SlideFrames() {
  FrameFileDesc f = StillFrames();
  for (i32 n = 0; n < OVERLAY_SLIDE_COUNT; ++n)
    f.textures[n] = "Slide" + std::to_string(n) + ".bmp";
  return f;
}

}  // namespace

u32 SlideColour(i32 n) {
  static constexpr u32 kColours[OVERLAY_SLIDE_COUNT] = {0xC03030, 0x30A040, 0x3040C0, 0xC0A030,
                                                        0xA030B0, 0x30A0B0, 0xD07030};
  return kColours[n % OVERLAY_SLIDE_COUNT];
}

Picture SlidePicture(i32 n) {
  Picture pic(kSlideWidth, kSlideHeight, SlideColour(n));
  Digit(&pic, SLIDE_NUMBER_X, SLIDE_NUMBER_Y, n, kNumberColour);
  return pic;
}

Picture SetPiecesPicture() {
  Picture pic(512, 512);
  // Type 29: the backdrop, its narrow cut, the piece cuts, evening and night.
  Cell(&pic, 0, 0, 288, 480, 0x284868);
  Cell(&pic, 0, 0, 64, 480, 0x385878);
  Cell(&pic, 288, 288, 112, 224, 0x6A4A2A);
  Cell(&pic, 400, 0, 112, 256, 0x2A6A3A);
  Cell(&pic, 288, 0, 112, 288, 0x5A6A2A);
  Cell(&pic, 400, 256, 64, 224, 0x6A2A5A);
  Cell(&pic, 496, 480, 16, 16, 0xD08040);
  Cell(&pic, 496, 496, 16, 16, 0x4050B0);
  // Type 24: the darkening, the eight frames, the picture.
  Cell(&pic, 128, 0, 128, 96, 0x707070);
  for (i32 k = 0; k < 8; ++k) {
    const u32 shade = static_cast<u32>(0x60 + k * 0x12);
    Cell(&pic, k % 6 * 40, k / 6 * 64 + 128, 40, 64, shade << 16 | 0x30 << 8 | (0xF0 - shade));
  }
  Cell(&pic, 96, 192, 64, 64, 0xB0B040);
  // Type 25's band, type 17's tile, type 21's glow.
  Cell(&pic, 0, 160, 128, 48, 0x40B0B0);
  Cell(&pic, 96, 192, 32, 32, 0xE04080);
  Cell(&pic, 130, 34, 12, 12, 0xF0E060);
  // Types 30 and 31: the object, its glow, the veil.
  Cell(&pic, 0, 0, 20, 48, 0xE0C0F0);
  Cell(&pic, 21, 1, 2, 2, 0xF0F080);
  Cell(&pic, 25, 1, 2, 2, 0x6080F0);
  return pic;
}

void AddOverlaySetPieceFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, std::string("chara\\") + SET_PIECES_PICTURE, MakeBmp(SetPiecesPicture()),
                 true);
  for (i32 n = 0; n < OVERLAY_SLIDE_COUNT; ++n) {
    AddFixtureFile(items, "chara\\Slide" + std::to_string(n) + ".bmp", MakeBmp(SlidePicture(n)),
                   true);
  }
  AddFixtureFile(items, std::string("frame\\") + kFrameFile,
                 FixtureFrameFile(SlideFrames(), kFrameFile));
  chasm::ChAsm stand;
  stand.Op(chasm::STOP);
  AddFixtureFile(items, std::string("motion\\") + kMotionFile, FixtureCode(stand, kMotionFile));
  FrameFileDesc pieces = StillFrames();
  pieces.textures[0] = SET_PIECES_PICTURE;
  AddFixtureFile(items, std::string("frame\\") + SET_PIECES_FRAME_FILE,
                 FixtureFrameFile(pieces, SET_PIECES_FRAME_FILE));
  AddFixtureFile(items, std::string("motion\\") + SET_PIECES_MOTION_FILE,
                 FixtureCode(stand, SET_PIECES_MOTION_FILE));

  // Grass under the slideshow, walls over it along the top and bottom.
  BlockDesc b;
  b.FillTiles(2, 0, 0, BlockDesc::COLUMNS, BlockDesc::ROWS, kGrass);
  b.FillTiles(1, 0, 0, BlockDesc::COLUMNS, 1, kWall);
  b.FillTiles(1, 0, 14, BlockDesc::COLUMNS, 1, kWall);
  b.FillAttr(0, 0, BlockDesc::COLUMNS, 1, kSolid);
  b.FillAttr(0, 14, BlockDesc::COLUMNS, 1, kSolid);
  b.tiles[2][OVERLAY_STEP_ROW][OVERLAY_STEP_COLUMN] = kMark;
  b.attr[OVERLAY_STEP_ROW][OVERLAY_STEP_COLUMN] = static_cast<u16>(OVERLAY_STEP_EVENT << 8);
  std::vector<u8> block;
  std::string error;
  if (!MakeBlockFile(b, &block, &error)) FixtureRefused("Nwood00.mpf", error);
  AddFixtureFile(items, "mpf\\Nwood00.mpf", std::move(block));

  AreaDesc a;
  a.charas[OVERLAY_ENTRY_SLOT] = {OVERLAY_ENTRY_CODE, kFrameFile, kMotionFile};
  a.effectSlot = static_cast<u32>(OVERLAY_ENTRY_SLOT);
  a.effectType = 16;
  a.tileset = "Grass.bmp";
  AreaBlockDesc entry;
  entry.file = "Nwood00.mpf";
  entry.flags = MAPFLUG_START_EVENT;
  // Between the road and the first destiny room.
  entry.exits[AreaBlockDesc::LEFT] = {ROAD_AREA, 0, 0, EXIT_FADE};
  entry.exits[AreaBlockDesc::RIGHT] = {DESTINY_AREA, 0, 0, EXIT_FADE};
  a.blocks = {entry};
  std::vector<u8> area;
  if (!MakeAreaFile(a, &area, &error)) FixtureRefused(OVERLAY_AREA_FILE, error);
  AddFixtureFile(items, std::string("area\\") + OVERLAY_AREA_FILE, std::move(area));

  using namespace evasm;
  EvAsm start;
  start.Op(SET_MAPFLUG, 5, 1);
  start.Op(END);
  AddFixtureEvent(items, "stt_5000.dat", start);
  EvAsm step;
  step.Op(CLEAR_STEP_EVENT);
  step.Op(SET_MAPFLUG, 5, 1);
  step.Op(END);
  AddFixtureEvent(items, "fld_5000_01.dat", step);
}
