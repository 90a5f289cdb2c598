// The script constant table: its size and layout, its rows by family, the
// price rows read from the article tables, the empty rows, and lookups by
// name.

#include "app/script_constants.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The row is cast to size_t because the table is indexed by std::size_t.
std::string NameOf(i32 row) {
  return std::string(ScriptConstantName(ScriptConstantTable[static_cast<std::size_t>(row)]));
}
i32 ValueOf(i32 row) { return ScriptConstantTable[static_cast<std::size_t>(row)].value; }

// The row is the pointer's distance from the table's start; a null result from a failed lookup
// maps to -1 so it compares with the expected rows.
i32 RowIndex(const ScriptConstant* row) {
  return row ? static_cast<i32>(row - ScriptConstantTable.data()) : -1;
}

TEST(ScriptConstants, IsAnArrayOf512RowsOf18Bytes) {
  // Each row is a 2-byte value followed by a 16-byte name with no padding, and 512 rows of 18
  // bytes make 9216.
  EXPECT_EQ(sizeof(ScriptConstant), 18u);
  EXPECT_EQ(sizeof(ScriptConstantTable), 9216u);
  EXPECT_EQ(offsetof(ScriptConstant, value), 0u);
  EXPECT_EQ(offsetof(ScriptConstant, name), 2u);
  // Row 0 as stored: -32768 little-endian, then "-" zero-padded.
  u8 bytes[18];
  std::memcpy(bytes, &ScriptConstantTable[0], sizeof(bytes));
  // 0x00, 0x80 is -32768 as a little-endian 16-bit value; the remaining bytes of the array are
  // zero, which checks the name's padding too.
  const u8 expected[18] = {0x00, 0x80, '-'};
  EXPECT_EQ(std::vector<u8>(bytes, bytes + 18), std::vector<u8>(expected, expected + 18));
}

// The first and last row of each family and a few between.
TEST(ScriptConstants, RowsHoldTheirNamesAndValues) {
  const struct {
    i32 row;
    const char* name;
    i32 value;
  } cases[] = {
      {0, "-", -32768},
      {1, "FLUG", -1},
      {3, "SYSTEM", -3},
      {4, "false", 0},
      {5, "true", 1},
      {9, "DISTINYOVER", 3},
      {10, "EV", 4},
      {11, "Party", 0},
      {12, "Yul", 1},
      {26, "Divez", 15},
      {27, "MEDAL0", 16},
      {29, "MEDAL4", 20},
      {30, "ITEM0_NONE", 32},
      {39, "ITEM9_MAGIC5", 41},
      {40, "SWORD0_SHORT", 48},
      {50, "SWORD10_TIERRA", 58},
      {51, "ARMOR0_LEATHER", 64},
      {60, "ARMOR9_DIVEZ", 73},
      {69, "LEFT", 0},
      {74, "NO_MOVE", 0},
      {75, "MOVE", 1},
      {78, "POS_OUT", 64},
      {79, "stay", 1},
      {81, "pos_x", 3},
      {118, "mp", 49},
      {126, "frame_stopA", 58},
      {137, "frame_die", 69},
      {152, "medal", 90},
      {158, "auction_step", 96},
      {160, "STOPA", 0},
      {165, "MOVED", 5},
      {171, "DIE", 11},
      {172, "MOVE", 14},
      {173, "TURN", 15},
      {174, "MAP_GOD", 16384},
      {175, "skip", 0},
      {181, "skipctrl", 6},
      {182, "SYS_KITTEN", 4},
      {185, "SYS_GGEND", 7},
      {186, "MAP_PIEO", 128},
      {193, "MAP_MYST", 138},
      {194, "MAP_POODLE", 139},
      {195, "GENMABGM", 144},
      {214, "BOSS3BGM", 163},
      {215, "SHOP_WPN1", 256},
      {222, "MAYOIENDB", 265},
      {223, "SRIO_FESTEND", 266},
      {240, "SRIO_VIRGIA11", 293},
      {290, "SRIO_FRASHE30", 364},
      {319, "SRIO_CLEAN2", 497},
      {320, "STAYCHARA_20", 544},
      {325, "STAYCHARA_25", 549},
      {326, "GENMA_FIRE_0", 552},
      {331, "GENMA_FIRE_5", 557},
      {332, "GOD_CLR_0", 688},
      {338, "GOD_CLR_6", 694},
      {339, "F_sys_nxtload", 0},
      {345, "F_auction_now", 771},
      {348, "F_SRIO_MOON", 784},
      {349, "STAT_MAXHP", 37},
      {352, "STAT_COL", 42},
  };
  // Both the name and the value of each listed row are checked, each failure labelled with its
  // row.
  for (const auto& c : cases) {
    EXPECT_EQ(NameOf(c.row), c.name) << "row " << c.row;
    EXPECT_EQ(ValueOf(c.row), c.value) << "row " << c.row;
  }
}

TEST(ScriptConstants, PriceRowsHoldMinusTheArticlePrices) {
  const struct {
    const char* name;
    i32 value;
  } prices[] = {
      {"PRI_I_POTION", -100},    {"PRI_I_FRAN", -2000},      {"PRI_I_SUNLIGHT", -8000},
      {"PRI_I_GRADIUS", -15000}, {"PRI_I_LINEN", -1500},     {"PRI_I_BRIGANDI", -3000},
      {"PRI_I_LORICA", -6000},   {"PRI_I_PLATINUM", -10000},
  };
  // Rows 61 to 68 are the price rows in this order.
  for (i32 i = 0; i < 8; ++i) {
    EXPECT_EQ(NameOf(61 + i), prices[i].name) << "row " << 61 + i;
    EXPECT_EQ(ValueOf(61 + i), prices[i].value) << "row " << 61 + i;
  }
  // The potion's row follows the item table's own price.
  EXPECT_EQ(ValueOf(61), -ItemTable[1].price);
}

TEST(ScriptConstants, Row159AndRowsFrom353AreEmpty) {
  // A value-initialized row is all zero bytes, so a byte-wise comparison against it tells an empty
  // row.
  const ScriptConstant zero{};
  std::vector<i32> notEmpty;
  for (i32 row = 0; row < SCRIPT_CONSTANT_ROWS; ++row) {
    const bool empty =
        std::memcmp(&ScriptConstantTable[static_cast<std::size_t>(row)], &zero, sizeof(zero)) == 0;
    // A row is recorded when its emptiness disagrees with the expectation, so a failure lists
    // exactly the offending rows.
    if (empty != (row == 159 || row >= 353)) notEmpty.push_back(row);
  }
  EXPECT_EQ(notEmpty, std::vector<i32>{}) << "rows that are wrongly empty or not empty";
}

TEST(ScriptConstants, NamesAreZeroPaddedAndOnlyMoveOccursTwice) {
  std::map<std::string, std::vector<i32>> rowsByName;
  i32 named = 0;
  for (i32 row = 0; row < SCRIPT_CONSTANT_ROWS; ++row) {
    const ScriptConstant& r = ScriptConstantTable[static_cast<std::size_t>(row)];
    const std::string name = NameOf(row);
    // Names shorter than 16 leave at least one zero byte, and every byte after the name must be
    // zero.
    ASSERT_LT(name.size(), 16u) << "row " << row;
    for (std::size_t i = name.size(); i < 16; ++i) EXPECT_EQ(r.name[i], 0) << "row " << row;
    if (name.empty()) continue;
    ++named;
    rowsByName[name].push_back(row);
  }
  // Rows 0 to 352 are 353 rows; without the empty row 159 that leaves 352 named.
  EXPECT_EQ(named, 352);
  std::map<std::string, std::vector<i32>> doubled;
  for (const auto& [name, rows] : rowsByName) {
    if (rows.size() > 1) doubled[name] = rows;
  }
  // MOVE is the only name on two rows, 75 and 172; any other duplicate would appear in this map.
  EXPECT_EQ(doubled, (std::map<std::string, std::vector<i32>>{{"MOVE", {75, 172}}}));
}

// Without a family the lookup returns the first row with the name, so MOVE gives 75; with a family
// it searches only that family and gives 172 among the motions; an unknown name, a prefix, another
// case or the empty name yields null.
TEST(ScriptConstants, FindsRowsByNameAndByFamily) {
  const struct {
    const char* what;
    const ScriptConstant* found;
    i32 row;
  } cases[] = {
      {"the argument default", FindScriptConstant("-"), 0},
      {"the heroine", FindScriptConstant("Yul"), 12},
      {"a price", FindScriptConstant("PRI_I_LORICA"), 67},
      {"the last written row", FindScriptConstant("STAT_COL"), 352},
      {"MOVE by name alone: the face argument", FindScriptConstant("MOVE"), 75},
      {"MOVE among the window arguments",
       FindScriptConstant("MOVE", ScriptFamily::WINDOW_ARGUMENTS), 75},
      {"MOVE among the motions", FindScriptConstant("MOVE", ScriptFamily::MOTIONS), 172},
      {"a value id in its family", FindScriptConstant("nock_x", ScriptFamily::VALUE_IDS), 92},
      {"a name outside the family asked", FindScriptConstant("Yul", ScriptFamily::MOTIONS), -1},
      {"names are case-sensitive", FindScriptConstant("yul"), -1},
      {"a prefix of a name", FindScriptConstant("STOP"), -1},
      {"a name longer than any", FindScriptConstant("SRIO_VIRGIA10_X"), -1},
      {"the empty name of the empty rows", FindScriptConstant(""), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(RowIndex(c.found), c.row) << c.what;

  // The compile-time form the assemblers take their constants with.
  constexpr i32 potion = ScriptValue("PRI_I_POTION");
  constexpr i32 moveMotion = ScriptValue(ScriptFamily::MOTIONS, "MOVE");
  EXPECT_EQ(potion, -100);
  EXPECT_EQ(moveMotion, 14);
}

}  // namespace
