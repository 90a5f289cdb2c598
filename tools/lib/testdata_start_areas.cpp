// The areas a play starts in: the key-configuration area 0x19 with the glyph
// entry (code 97) that shows each captured key, the title area 0x1A whose
// block (1, 0) starts the title event stt_1a01.dat, and the system area 0x01
// whose block (0, 0) starts stt_0100.dat, the load of the chosen save, and
// the road area 0x30 with one block (the field's file) and its own music.
// The others' blocks are bare grass over the field's tileset; nothing else
// stands there.

#include "field/map/map_flags.h"
#include "tools/lib/area_writer.h"
#include "tools/lib/block_writer.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"
#include "tools/lib/testdata_overlay_set_pieces.h"

namespace {

using namespace chasm;

constexpr u8 kGlyphCode = 97;
constexpr const char* kGlyphFrameFile = "Frm61Glyph.dat";
constexpr const char* kGlyphMotionFile = "Mtn61Glyph.dat";
constexpr const char* kGlyphPicture = "Glyph.bmp";
constexpr i32 kGlyphFrames = 93;  // 0..92: digits from 33, keys from 32, the signs 88..92
constexpr i32 kGlyphCell = 16;
constexpr i32 kGlyphColumns = 16;
constexpr i8 kGlyphSlot = 5;

constexpr u16 kGrass = TileCell(1, 0);  // the field tileset's grass

// Each glyph a cell of its own colour with a light frame, so a drawn frame
// shows which glyph stands where.
Picture GlyphPicture() {
  const i32 rows = (kGlyphFrames + kGlyphColumns - 1) / kGlyphColumns;
  Picture pic(kGlyphColumns * kGlyphCell, rows * kGlyphCell);
  for (i32 i = 0; i < kGlyphFrames; ++i) {
    const i32 x = i % kGlyphColumns * kGlyphCell, y = i / kGlyphColumns * kGlyphCell;
    const u32 shade = static_cast<u32>(64 + i * 2);
    pic.Fill(x, y, kGlyphCell, kGlyphCell, shade << 16 | 0x40 << 8 | (255 - shade));
    pic.Outline(x, y, kGlyphCell, kGlyphCell, 0xF0F0F0);
  }
  return pic;
}

// One still frame per glyph, each repeating itself.
FrameFileDesc GlyphFrames() {
  FrameFileDesc f;
  f.textures[0] = kGlyphPicture;
  for (i32 i = 0; i < kGlyphFrames; ++i) {
    FrameDesc d;
    d.Cell(i % kGlyphColumns * kGlyphCell, i / kGlyphColumns * kGlyphCell, kGlyphCell, kGlyphCell);
    d.hotX = kGlyphCell / 2;
    d.hotY = kGlyphCell / 2;
    d.duration = 60;
    d.next = static_cast<u16>(i);
    f.frames.push_back(d);
  }
  return f;
}

ChAsm GlyphCode() {
  ChAsm a;
  a.Label("stand");
  a.Op(WAIT, 60);
  a.Jump("stand");
  return a;
}

AreaBlockDesc Block(const char* file, u8 b1, u8 b2, u32 flags) {
  AreaBlockDesc b;
  b.file = file;
  b.b1 = b1;
  b.b2 = b2;
  b.flags = flags;
  return b;
}

void AddArea(std::vector<PackItem>* items, const char* name, const AreaDesc& area) {
  std::vector<u8> out;
  std::string error;
  if (!MakeAreaFile(area, &out, &error)) FixtureRefused(name, error);
  AddFixtureFile(items, std::string("area\\") + name, std::move(out));
}

AreaDesc BareArea(AreaBlockDesc block) {
  AreaDesc a;
  a.tileset = "Grass.bmp";
  a.blocks = {std::move(block)};
  return a;
}

}  // namespace

void AddStartAreaFiles(std::vector<PackItem>* items) {
  // Every block of these areas is the same bare grass.
  BlockDesc bare;
  bare.FillTiles(2, 0, 0, BlockDesc::COLUMNS, BlockDesc::ROWS, kGrass);
  std::vector<u8> block;
  std::string error;
  if (!MakeBlockFile(bare, &block, &error)) FixtureRefused("Bare.mpf", error);
  AddFixtureFile(items, "mpf\\Bare.mpf", block);

  AreaDesc keys = BareArea(Block("Bare.mpf", 0, 0, 0));
  keys.charas[kGlyphSlot] = {kGlyphCode, kGlyphFrameFile, kGlyphMotionFile};
  AddArea(items, "19key.dat", keys);
  AddArea(items, "1aTitle.dat", BareArea(Block("Bare.mpf", 1, 0, MAPFLUG_START_EVENT)));
  AddArea(items, "01System.dat", BareArea(Block("Bare.mpf", 0, 0, MAPFLUG_START_EVENT)));
  AreaDesc road = BareArea(Block(ROAD_BLOCK_FILE, 0, 0, 0));
  road.music[0] = {-1, ROAD_AREA_MUSIC};
  // Between the field's village and the overlay area.
  road.blocks[0].exits[AreaBlockDesc::LEFT] = {FIELD_AREA, FIELD_VILLAGE_B1, 0, EXIT_FADE};
  road.blocks[0].exits[AreaBlockDesc::RIGHT] = {OVERLAY_AREA, 0, 0, EXIT_FADE};
  AddArea(items, "30Road.dat", road);

  AddFixtureFile(items, std::string("frame\\") + kGlyphFrameFile,
                 FixtureFrameFile(GlyphFrames(), kGlyphFrameFile));
  AddFixtureFile(items, std::string("motion\\") + kGlyphMotionFile,
                 FixtureCode(GlyphCode(), kGlyphMotionFile));
  AddFixtureFile(items, std::string("chara\\") + kGlyphPicture, MakeBmp(GlyphPicture()), true);
}
