// The destiny rooms of area 0x48: the area file, its three blocks and the
// two events its rooms start.

#include "tools/lib/testdata_destiny_rooms.h"

#include <string>

#include "app/flag_layout.h"
#include "field/map/map_flags.h"
#include "tools/lib/area_writer.h"
#include "tools/lib/block_writer.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata.h"
#include "tools/lib/testdata_field.h"
#include "tools/lib/testdata_overlay_set_pieces.h"

namespace {

constexpr u16 kGrass = TileCell(1, 0);  // the field tileset's cells
constexpr u16 kWall = TileCell(4, 0);
constexpr u16 kMark = TileCell(0, 1);
constexpr u16 kSolid = 0x3;
constexpr u16 kSwitch = 0x80;  // stepping on it sets mapflug 0x80

constexpr u8 kSlimeSlot = 5;

// Grass walled in at the top and bottom, open at the sides.
BlockDesc Room() {
  BlockDesc b;
  b.FillTiles(2, 0, 0, BlockDesc::COLUMNS, BlockDesc::ROWS, kGrass);
  b.FillTiles(1, 0, 0, BlockDesc::COLUMNS, 1, kWall);
  b.FillTiles(1, 0, 14, BlockDesc::COLUMNS, 1, kWall);
  b.FillAttr(0, 0, BlockDesc::COLUMNS, 1, kSolid);
  b.FillAttr(0, 14, BlockDesc::COLUMNS, 1, kSolid);
  return b;
}

AreaBlockDesc Entry(const char* file, u8 b1, u32 flags, i32 timeIndex, u8 clearType) {
  AreaBlockDesc e;
  e.file = file;
  e.b1 = b1;
  e.b2 = 0;
  e.flags = flags;
  e.timeIndex = timeIndex;
  e.clearType = clearType;
  if (b1 > 0) e.exits[AreaBlockDesc::LEFT] = {DESTINY_AREA, static_cast<u8>(b1 - 1), 0, 0};
  // The first room is entered from the overlay area.
  if (b1 == 0) e.exits[AreaBlockDesc::LEFT] = {OVERLAY_AREA, 0, 0, EXIT_FADE};
  if (b1 < 2) e.exits[AreaBlockDesc::RIGHT] = {DESTINY_AREA, static_cast<u8>(b1 + 1), 0, 0};
  return e;
}

void AddBlock(std::vector<PackItem>* items, const char* name, const BlockDesc& block) {
  std::vector<u8> out;
  std::string error;
  if (!MakeBlockFile(block, &out, &error)) FixtureRefused(name, error);
  AddFixtureFile(items, std::string("mpf\\") + name, std::move(out));
}

}  // namespace

void AddDestinyRoomFiles(std::vector<PackItem>* items) {
  BlockDesc fight = Room();
  fight.objects.push_back({FIELD_ENEMY_CODE, 4, DESTINY_ENEMY_X, DESTINY_ENEMY_Y, 0x0F});
  BlockDesc wait = Room();
  BlockDesc press = Room();
  press.objects.push_back({FIELD_ENEMY_CODE, 4, DESTINY_GUARD_X, DESTINY_GUARD_Y, 0x0F});
  press.tiles[2][DESTINY_SWITCH_ROW][DESTINY_SWITCH_COLUMN] = kMark;
  press.attr[DESTINY_SWITCH_ROW][DESTINY_SWITCH_COLUMN] = kSwitch;
  press.tiles[2][DESTINY_ENDING_ROW][DESTINY_ENDING_COLUMN] = kMark;
  press.attr[DESTINY_ENDING_ROW][DESTINY_ENDING_COLUMN] =
      static_cast<u16>(DESTINY_ENDING_STEP << 8);
  AddBlock(items, "D3P00.mpf", fight);
  AddBlock(items, "D3P10.mpf", wait);
  AddBlock(items, "D3P20.mpf", press);

  AreaDesc a;
  a.charas[kSlimeSlot] = {FIELD_ENEMY_CODE, FIERCE_SLIME_FRAME_FILE, "Mtn20Slime.dat"};
  a.tileset = "Grass.bmp";
  a.blocks = {
      Entry("D3P00.mpf", 0, MAPFLUG_DESTINY | MAPFLUG_SEQUENCE | MAPFLUG_CLEAR_EVENT, 0, 1),
      Entry("D3P10.mpf", 1, MAPFLUG_DESTINY | MAPFLUG_SEQUENCE, 10, 3),
      Entry("D3P20.mpf", 2, MAPFLUG_SEQUENCE, -1, 2),
  };
  std::vector<u8> out;
  std::string error;
  if (!MakeAreaFile(a, &out, &error)) FixtureRefused(DESTINY_AREA_FILE, error);
  AddFixtureFile(items, std::string("area\\") + DESTINY_AREA_FILE, std::move(out));

  using namespace evasm;
  // Entering a destiny room makes where she stands the restart point, which
  // the game over's continue returns to.
  AddFixtureEvent(items, "field_destiny.dat", EvAsm().Op(SET_RESTART, "-", "-", "-", "-").Op(END));
  AddFixtureEvent(items, "clr_4800.dat", EvAsm().Op(END));

  EvAsm ending;
  ending.Op(CLEAR_STEP_EVENT);
  ending.Op(MSG_OPEN).Text("冒険はここまで。").Op(NEWLINE).Text("おつかれさまでした。");
  ending.Op(KEY_WAIT).Op(MSG_CLOSE);
  ending.Op(BIT, SYSTEM, SYS_EXELLE, 1);
  ending.Op(AREA, 0x1A01, 0x24, "-", "-", "-");  // the title block, by a cut
  AddFixtureEvent(items, DESTINY_ENDING_EVENT, ending);
}
