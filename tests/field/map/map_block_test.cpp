// Blocks: reading block files, loading an area's blocks by their entries,
// the attribute query and clearing step events.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "app/fatal_error.h"
#include "field/map/map_block_file.h"
#include "tests/field/map/map_fixture.h"

namespace maptest {
namespace {

using MapBlocks = MapWorldTest;

// The block file supplies the tiles, attributes and placed objects, while the area entry supplies
// the flags, time index, clear type, exits and game-over label. Both land in blocks[3][5], taken
// from the entry's b1 and b2.
TEST_F(MapBlocks, BlockFileAndEntryFillTheBlock) {
  BlockDesc block;
  // A tile cell reads back with its first argument in the low byte and its second in the high
  // byte: TileCell(1, 0) is 0x0001 and TileCell(3, 7) is 0x0703.
  block.tiles[0][0][0] = TileCell(1, 0);
  block.tiles[2][14][19] = TileCell(3, 7);
  block.attr[0][19] = 0x0301;
  block.attr[14][0] = 0xFF80;
  block.objects = {{kEnemy, 2, -40, 500, 0x05}, {kNpc, 1, 7, 8, 20}};
  block.objects.resize(64, {});
  block.objects[63] = {kEnemy2, 0, 123456, -654321, 0x0F};
  AreaBlockDesc entry = Entry("a.mpf", 3, 5, 0x2401);
  entry.timeIndex = -3;
  entry.clearType = 35;
  // The LEFT exit is stored at index 3 of the exit arrays; index 0 stays 0 because no other exit
  // is given.
  entry.exits[AreaBlockDesc::LEFT] = {0x41, 7, 6, 2};
  entry.gameoverLabel = 0x1234;
  LoadArea({{entry, block}});

  const CMapBlock& b = map().blocks[3][5];
  EXPECT_EQ(b.flags, 0x2401u);
  EXPECT_EQ(b.time_index, -3);
  EXPECT_EQ(b.clear_type, 35);
  EXPECT_EQ(b.exit_area[3], 0x41);
  EXPECT_EQ(b.exit_b1[3], 7);
  EXPECT_EQ(b.exit_b2[3], 6);
  EXPECT_EQ(b.exit_kind[3], 2);
  EXPECT_EQ(b.exit_area[0], 0);
  EXPECT_EQ(b.gameover_label, 0x1234u);
  EXPECT_EQ(b.tiles[0][0][0], 0x0001);
  EXPECT_EQ(b.tiles[2][14][19], 0x0703);
  EXPECT_EQ(b.tiles[1][14][19], 0);
  EXPECT_EQ(b.attr[0][19], 0x0301);
  EXPECT_EQ(b.attr[14][0], 0xFF80);
  EXPECT_EQ(b.obj_code[0], kEnemy);
  EXPECT_EQ(b.obj_frame[0], 2);
  EXPECT_EQ(b.obj_x[0], -40);
  EXPECT_EQ(b.obj_y[0], 500);
  EXPECT_EQ(b.obj_cond[0], 0x05);
  EXPECT_EQ(b.obj_cond[1], 20);
  EXPECT_EQ(b.obj_code[63], kEnemy2);
  EXPECT_EQ(b.obj_x[63], 123456);
  EXPECT_EQ(b.obj_y[63], -654321);
  EXPECT_NE(map().tileset, nullptr);
  EXPECT_EQ(map().area, 0x40);
}

// An entry is read only when it is used and its condition bit holds. When two passing entries name
// one block, the later file's data is what remains, and a block that no passing entry names is not
// cleared.
TEST_F(MapBlocks, EntriesLoadByConditionAndTheLaterOneWins) {
  BlockDesc first, second, third;
  first.attr[0][0] = 1;
  second.attr[0][0] = 2;
  third.attr[0][0] = 3;
  // These values in blocks (1, 0) and (2, 0) show whether loading a new area wipes blocks that no
  // passing entry fills.
  map().blocks[1][0].attr[0][0] = 99;  // left from an earlier area
  map().blocks[2][0].attr[0][0] = 98;
  GameFlags->SetBit(300, true);

  AreaBlockDesc unused = Entry("d.mpf", 2, 0);
  unused.used = false;
  AreaBlockDesc locked = Entry("c.mpf", 1, 0);
  locked.condition = 301;  // clear: not loaded
  AreaBlockDesc open = Entry("b.mpf", 0, 0);
  open.condition = 300;
  LoadArea({{Entry("a.mpf", 0, 0), first}, {open, second}, {locked, third}, {unused, third}});

  EXPECT_EQ(map().blocks[0][0].attr[0][0], 2);   // both passed: the later one
  EXPECT_EQ(map().blocks[1][0].attr[0][0], 99);  // kept what it held
  EXPECT_EQ(map().blocks[2][0].attr[0][0], 98);
}

// Loading sets bit 86 + difficulty and clears the other three of bits 86 to 89; difficulty 9
// clears all four and leaves bit 95 alone.
TEST_F(MapBlocks, DifficultyBitsMarkOnlyTheCurrentDifficulty) {
  for (i32 difficulty : {0, 3, 9}) {
    for (i32 bit = 86; bit <= 89; ++bit) GameFlags->SetBit(bit, true);
    GameFlags->SetBit(86 + 9, false);
    GameFlags->SetNum(NUM_difficult, difficulty);
    LoadArea({{Entry("a.mpf", 0, 0), BlockDesc{}}});
    for (i32 d = 0; d < 4; ++d) {
      EXPECT_EQ(GameFlags->GetBit(86 + d), d == difficulty) << difficulty;
    }
    EXPECT_FALSE(GameFlags->GetBit(86 + 9)) << "a difficulty out of range sets no other bit";
  }
}

// What a bad block entry or block file ends in: the game's fatal message.
std::string FatalText(const std::function<void()>& f) {
  // Only a FatalError is caught, and its text is returned; an empty result means f ran to its end
  // without one.
  try {
    f();
  } catch (const FatalError& e) {
    return e.text;
  }
  return "";
}

TEST_F(MapBlocks, BadBlockFilesAreFatalErrors) {
  AreaDesc desc;
  desc.blocks = {Entry("short.mpf", 0, 0)};
  Write("mpf/short.mpf", std::vector<u8>(MpfFile::SIZE - 1, 0));
  AreaData data = Area(desc);
  EXPECT_EQ(FatalText([&] { map().LoadBlocks(0x40, &data); }),
            "mpfファイル short.mpf の読み込みに失敗しました。");

  desc.blocks = {Entry("none.mpf", 0, 0)};
  data = Area(desc);
  EXPECT_EQ(FatalText([&] { map().LoadBlocks(0x40, &data); }),
            "mpfファイル none.mpf の読み込みに失敗しました。");

  // A name that climbs out of the game's folders is never opened.
  Write("x.mpf", std::vector<u8>(MpfFile::SIZE, 0));
  // x.mpf exists one folder above mpf/, so the fatal error here comes from refusing the name, not
  // from a missing file.
  desc.blocks = {Entry("..\\x.mpf", 0, 0)};
  data = Area(desc);
  EXPECT_EQ(FatalText([&] { map().LoadBlocks(0x40, &data); }),
            "mpfファイル ..\\x.mpf の読み込みに失敗しました。");

  // A condition bit reads as the store reads it: a negative one always
  // holds, one past the store's end never does, and a block whose
  // condition fails is not read at all (its missing file is no error).
  for (i32 condition : {-7, -1, FLAG_BIT_COUNT, 5000}) {
    AreaBlockDesc entry = Entry("none.mpf", 0, 0);
    entry.condition = condition;
    desc.blocks = {entry};
    data = Area(desc);
    EXPECT_EQ(FatalText([&] { map().LoadBlocks(0x40, &data); }),
              condition < 0 ? "mpfファイル none.mpf の読み込みに失敗しました。" : "")
        << condition;
  }
}

// ReadBlockFile needs at least MpfFile::SIZE bytes: one fewer returns false before writing
// anything, while the full buffer of 0x11 bytes gives attribute 0x1111, two bytes per attribute.
TEST(BlockFile, ShortDataLeavesTheBlockAlone) {
  std::vector<u8> bytes(MpfFile::SIZE, 0x11);
  CMapBlock block;
  block.attr[0][0] = 5;
  EXPECT_FALSE(ReadBlockFile(&block, bytes.data(), MpfFile::SIZE - 1));
  EXPECT_EQ(block.attr[0][0], 5);
  EXPECT_TRUE(ReadBlockFile(&block, bytes.data(), MpfFile::SIZE));
  EXPECT_EQ(block.attr[0][0], 0x1111);
}

// GetAttr maps pixels to 32-pixel cells of block (b1, b2), clamped to rows 0 to 14 and columns 0
// to 19: x 31.99 stays in column 0, x 32 moves to column 1, and NaN lands on (0, 0).
TEST(MapAttr, ClampsToTheBlockAndReadsNothingUpsideDown) {
  auto map = std::make_unique<CMap>();
  CMapBlock& block = map->blocks[2][1];
  map->b1 = 2;
  map->b2 = 1;
  for (i32 row = 0; row < BLOCK_ROWS; ++row) {
    for (i32 column = 0; column < BLOCK_COLUMNS; ++column) {
      // Each attribute holds its own row in the high byte and its column in the low byte, so row
      // 14, column 19 reads 0x0E13.
      block.attr[row][column] = static_cast<u16>(row << 8 | column);
    }
  }
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    f32 x, y;
    int row, column;
  } cases[] = {
      {-5, 700, 14, 0},         {0, 0, 0, 0},       {31.99f, 32, 1, 0},     {32, 31.99f, 0, 1},
      {639.9f, 479.9f, 14, 19}, {640, 480, 14, 19}, {1e30f, -1e30f, 0, 19}, {nan, nan, 0, 0},
      {inf, -inf, 0, 19},       {-0.5f, 100, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map->GetAttr(c.x, c.y), c.row << 8 | c.column) << c.x << "," << c.y;
  }
  // With the upside-down flag every query returns 0, even for cells whose attribute is not 0.
  map->mapflug = MAPFLUG_UPSIDE_DOWN;
  EXPECT_EQ(map->GetAttr(40, 40), 0);
  EXPECT_EQ(map->GetAttr(-5, 700), 0);
}

// ClearStepEvent(3) clears the high byte only where it equals 3 and keeps the low byte: 0x0381
// becomes 0x0081, while 0x1381, whose high byte is 0x13, is untouched.
TEST(MapAttr, ClearStepEventTakesOnlyThatNumber) {
  CMapBlock block;
  block.attr[0][0] = 0x0381;
  block.attr[0][1] = 0x1381;
  block.attr[14][19] = 0x0302;
  block.attr[7][7] = 0x0010;
  block.ClearStepEvent(3);
  EXPECT_EQ(block.attr[0][0], 0x0081);
  EXPECT_EQ(block.attr[0][1], 0x1381);
  EXPECT_EQ(block.attr[14][19], 0x0002);
  EXPECT_EQ(block.attr[7][7], 0x0010);
}

}  // namespace
}  // namespace maptest
