// The first field area: its area file, its two blocks and their tileset;
// the characters' files come from the parts named in the header.

#include "tools/lib/testdata_field.h"

#include "tools/lib/area_writer.h"
#include "tools/lib/block_writer.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/testdata.h"

namespace {

constexpr i32 kTile = 32;

// Tileset cells.
constexpr u16 kGrass = TileCell(1, 0);
constexpr u16 kFlowers = TileCell(2, 0);
constexpr u16 kPath = TileCell(3, 0);
constexpr u16 kWall = TileCell(4, 0);
constexpr u16 kRock = TileCell(5, 0);
constexpr u16 kTrunk = TileCell(6, 0);
constexpr u16 kCrown = TileCell(7, 0);
constexpr u16 kMark = TileCell(0, 1);  // a rune stone set into the path

// Attribute words: solid to both collision classes.
constexpr u16 kSolid = 0x3;

Picture TilesetPicture() {
  Picture pic(8 * kTile, 2 * kTile);
  auto cell = [](u16 tile, i32* x, i32* y) {
    *x = (tile & 0xFF) * kTile;
    *y = (tile >> 8) * kTile;
  };
  i32 x = 0, y = 0;
  for (u16 ground : {kGrass, kFlowers}) {
    cell(ground, &x, &y);
    pic.Fill(x, y, kTile, kTile, 0x3A8A3A);
    for (i32 j = 0; j < kTile; ++j) {
      for (i32 i = 0; i < kTile; ++i) {
        if ((i * 7 + j * 13) % 11 == 0) pic.Put(x + i, y + j, 0x2E7030);
      }
    }
  }
  cell(kFlowers, &x, &y);
  pic.Ellipse(x + 6, y + 6, 6, 6, 0xF0E040);
  pic.Ellipse(x + 20, y + 18, 6, 6, 0xF070A0);
  cell(kPath, &x, &y);
  pic.Fill(x, y, kTile, kTile, 0x9A7A4A);
  pic.Fill(x + 5, y + 9, 3, 2, 0x7A5A30);
  pic.Fill(x + 21, y + 24, 4, 2, 0x7A5A30);
  cell(kWall, &x, &y);
  pic.Fill(x, y, kTile, kTile, 0x707078);
  for (i32 row = 0; row < 4; ++row) {
    pic.Fill(x, y + row * 8, kTile, 1, 0x484850);
    pic.Fill(x + (row % 2) * 16, y + row * 8, 1, 8, 0x484850);
  }
  // Tiles drawn over the ground: black around them stays transparent.
  cell(kRock, &x, &y);
  pic.Ellipse(x + 3, y + 6, 26, 22, 0x808088);
  pic.Ellipse(x + 8, y + 9, 10, 7, 0xA0A0A8);
  cell(kTrunk, &x, &y);
  pic.Fill(x + 12, y, 8, 28, 0x6A4A2A);
  cell(kCrown, &x, &y);
  pic.Ellipse(x, y + 2, kTile, kTile - 2, 0x2A6A2A);
  cell(kMark, &x, &y);
  pic.Fill(x, y, kTile, kTile, 0x9A7A4A);
  pic.Ellipse(x + 4, y + 4, 24, 24, 0xB0B0B8);
  pic.Fill(x + 15, y + 9, 2, 14, 0x4060C0);
  pic.Fill(x + 10, y + 14, 12, 2, 0x4060C0);
  return pic;
}

// What both blocks share: grass with a few flowers, the path along row 7,
// walls along the top and bottom rows, a rock pair and a tree.
BlockDesc GrassBlock(u32 seed) {
  BlockDesc b;
  b.FillTiles(2, 0, 0, BlockDesc::COLUMNS, BlockDesc::ROWS, kGrass);
  for (i32 i = 0; i < 12; ++i) {
    const u32 n = seed * 31 + static_cast<u32>(i) * 97;
    b.tiles[2][1 + n % 13][1 + n / 13 % 18] = kFlowers;
  }
  b.FillTiles(2, 0, 7, BlockDesc::COLUMNS, 1, kPath);
  b.FillTiles(1, 0, 0, BlockDesc::COLUMNS, 1, kWall);
  b.FillTiles(1, 0, 14, BlockDesc::COLUMNS, 1, kWall);
  b.FillAttr(0, 0, BlockDesc::COLUMNS, 1, kSolid);
  b.FillAttr(0, 14, BlockDesc::COLUMNS, 1, kSolid);
  return b;
}

// A wall down one side column, open on rows 5..9 when `open`.
void SideWall(BlockDesc& b, i32 column, bool open) {
  for (i32 row = 0; row < BlockDesc::ROWS; ++row) {
    if (open && row >= 5 && row <= 9) continue;
    b.tiles[1][row][column] = kWall;
    b.attr[row][column] = kSolid;
  }
}

void Rock(BlockDesc& b, i32 column, i32 row) {
  b.tiles[1][row][column] = kRock;
  b.attr[row][column] = kSolid;
}

// The trunk blocks; the crown above it is drawn over the characters.
void Tree(BlockDesc& b, i32 column, i32 row) {
  b.tiles[1][row][column] = kTrunk;
  b.attr[row][column] = kSolid;
  b.tiles[0][row - 1][column] = kCrown;
}

BlockDesc StartBlock() {
  BlockDesc b = GrassBlock(1);
  SideWall(b, 0, false);
  SideWall(b, 19, true);
  Rock(b, 5, 3);
  Rock(b, 6, 3);
  Rock(b, 12, 10);
  Rock(b, 13, 10);
  Tree(b, 9, 11);
  b.objects.push_back({FIELD_ENEMY_CODE, 4, FIELD_ENEMY_X, FIELD_ENEMY_Y, 0x0F});
  return b;
}

BlockDesc EastBlock() {
  BlockDesc b = GrassBlock(2);
  SideWall(b, 0, true);
  SideWall(b, 19, true);  // on to the village
  Rock(b, 4, 11);
  Rock(b, 15, 3);
  Tree(b, 14, 11);
  b.objects.push_back({FIELD_CRATE_CODE, 0, FIELD_CRATE_X, FIELD_CRATE_Y, 0x0F});
  b.objects.push_back(
      {FIELD_TALKER_CODE, FIELD_TALKER_FRAME, FIELD_TALKER_X, FIELD_TALKER_Y, 0x0F});
  b.objects.push_back(
      {FIELD_SHOPKEEPER_CODE, FIELD_TALKER_FRAME, FIELD_SHOPKEEPER_X, FIELD_SHOPKEEPER_Y, 0x0F});
  // The step event: its number in the attribute's high byte.
  b.tiles[2][FIELD_STEP_EVENT_ROW][FIELD_STEP_EVENT_COLUMN] = kMark;
  b.attr[FIELD_STEP_EVENT_ROW][FIELD_STEP_EVENT_COLUMN] =
      static_cast<u16>(FIELD_STEP_EVENT_NUMBER << 8);
  return b;
}

// Below the start block: grass closed on every side but the top, with the
// dungeon's step event on the path.
BlockDesc SouthBlock() {
  BlockDesc b = GrassBlock(3);
  SideWall(b, 0, false);
  SideWall(b, 19, false);
  Rock(b, 10, 4);
  Tree(b, 4, 11);
  b.tiles[2][FIELD_DUNGEON_STEP_ROW][FIELD_DUNGEON_STEP_COLUMN] = kMark;
  b.attr[FIELD_DUNGEON_STEP_ROW][FIELD_DUNGEON_STEP_COLUMN] =
      static_cast<u16>(FIELD_DUNGEON_STEP_NUMBER << 8);
  return b;
}

// The road's one block: bare grass and the dungeon's marked cell.
BlockDesc RoadBlock() {
  BlockDesc b;
  b.FillTiles(2, 0, 0, BlockDesc::COLUMNS, BlockDesc::ROWS, kGrass);
  b.tiles[2][ROAD_DUNGEON_STEP_ROW][ROAD_DUNGEON_STEP_COLUMN] = kMark;
  b.attr[ROAD_DUNGEON_STEP_ROW][ROAD_DUNGEON_STEP_COLUMN] =
      static_cast<u16>(ROAD_DUNGEON_STEP_NUMBER << 8);
  return b;
}

// East of the east block: the village's townsfolk in a row above the path.
BlockDesc VillageBlock() {
  BlockDesc b = GrassBlock(4);
  SideWall(b, 0, true);
  SideWall(b, 19, true);  // on to the road
  Tree(b, 3, 11);
  Tree(b, 16, 11);
  Rock(b, 10, 11);
  for (const VillageTalker& t : VILLAGE_TALKERS) {
    b.objects.push_back({t.code, FIELD_TALKER_FRAME, t.x, t.y, 0x0F});
  }
  return b;
}

AreaDesc FieldArea() {
  AreaDesc a;
  a.music[0] = {-1, FIELD_AREA_MUSIC};
  a.sounds[FIELD_LANDING_SOUND_SLOT] = {FIELD_LANDING_SOUND_FILE, 0};
  a.charas[5] = {FIELD_ENEMY_CODE, "Frm20Slime.dat", "Mtn20Slime.dat"};
  a.charas[6] = {FIELD_TALKER_CODE, FIELD_TALKER_FRAME_FILE, FIELD_TALKER_MOTION_FILE};
  a.charas[7] = {FIELD_SHOPKEEPER_CODE, FIELD_TALKER_FRAME_FILE, FIELD_SHOPKEEPER_MOTION_FILE};
  for (int i = 0; i < 4; ++i) {
    a.charas[8 + i] = {VILLAGE_TALKERS[i].code, FIELD_TALKER_FRAME_FILE,
                       VILLAGE_TALKERS[i].motionFile};
  }
  a.tileset = "Grass.bmp";
  AreaBlockDesc start;
  start.file = "Grs00.mpf";
  start.b1 = 0, start.b2 = 0;
  start.clearType = 1;  // cleared once its enemy is gone
  start.exits[AreaBlockDesc::RIGHT] = {FIELD_AREA, 1, 0, 0};
  AreaBlockDesc east;
  east.file = "Grs10.mpf";
  east.b1 = 1, east.b2 = 0;
  east.exits[AreaBlockDesc::LEFT] = {FIELD_AREA, 0, 0, 0};
  east.exits[AreaBlockDesc::RIGHT] = {FIELD_AREA, FIELD_VILLAGE_B1, 0, 0};
  AreaBlockDesc south;
  south.file = "Grs01.mpf";
  south.b1 = 0, south.b2 = 1;
  AreaBlockDesc village;
  village.file = "Grs20.mpf";
  village.b1 = FIELD_VILLAGE_B1, village.b2 = 0;
  village.exits[AreaBlockDesc::LEFT] = {FIELD_AREA, 1, 0, 0};
  village.exits[AreaBlockDesc::RIGHT] = {ROAD_AREA, 0, 0, EXIT_AREA_CARD};
  a.blocks = {start, east, south, village};
  return a;
}

std::vector<u8> Bytes(bool ok, std::vector<u8> bytes, const std::string& name,
                      const std::string& error) {
  if (!ok) FixtureRefused(name, error);
  return bytes;
}

}  // namespace

void AddFieldFiles(std::vector<PackItem>* items) {
  std::vector<u8> out;
  std::string error;
  bool ok = MakeAreaFile(FieldArea(), &out, &error);
  AddFixtureFile(items, std::string("area\\") + FIELD_AREA_FILE,
                 Bytes(ok, std::move(out), FIELD_AREA_FILE, error));
  ok = MakeBlockFile(StartBlock(), &out, &error);
  AddFixtureFile(items, "mpf\\Grs00.mpf", Bytes(ok, std::move(out), "Grs00.mpf", error));
  ok = MakeBlockFile(EastBlock(), &out, &error);
  AddFixtureFile(items, "mpf\\Grs10.mpf", Bytes(ok, std::move(out), "Grs10.mpf", error));
  ok = MakeBlockFile(SouthBlock(), &out, &error);
  AddFixtureFile(items, "mpf\\Grs01.mpf", Bytes(ok, std::move(out), "Grs01.mpf", error));
  ok = MakeBlockFile(RoadBlock(), &out, &error);
  AddFixtureFile(items, std::string("mpf\\") + ROAD_BLOCK_FILE,
                 Bytes(ok, std::move(out), ROAD_BLOCK_FILE, error));
  ok = MakeBlockFile(VillageBlock(), &out, &error);
  AddFixtureFile(items, "mpf\\Grs20.mpf", Bytes(ok, std::move(out), "Grs20.mpf", error));
  AddFixtureFile(items, "map\\Grass.bmp", MakeBmp(TilesetPicture()), true);

  AddFixedEntryFiles(items);
  AddHeroineFiles(items);
  AddFieldEnemyFiles(items);
  AddFieldTalkerFiles(items);
}
