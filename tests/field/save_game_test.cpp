// Saving: the stamps written into the live flags, the block's characters, the
// file image written, and saving without a SaveData folder.

#include "field/save_game.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/game_flags_init.h"
#include "tests/field/world_fixture.h"
#include "tests/support/fixed_wall_clock.h"

namespace worldtest {
namespace {

namespace fs = std::filesystem;

constexpr i64 kNewGameTime = 1751533000;

class SaveGameTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    fs::create_directory(dir_ + "/SaveData");
  }
  std::vector<u8> ReadSave(const char* name) const {
    std::ifstream f(dir_ + "/SaveData/" + name, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(f), {});
  }
  FixedWallClock clock_{kNewGameTime};
};

// Live number n of an image.
i32 Num(const std::vector<u8>& file, std::size_t n) {
  const std::size_t at = 290 + 4 * n;
  return static_cast<i32>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                          static_cast<u32>(file[at + 3]) << 24);
}

TEST_F(SaveGameTest, ANewGameSavedInSlot11) {
  InitGameFlags(2);
  // A block with the heroine, the two arts, an ally, a freed slot and two
  // enemies, one of them thrown far out of the i32 range.
  EntryDesc fourFrames;
  fourFrames.frames.assign(4, FrameDesc{});
  WriteEntry("four.dat", fourFrames);
  Load(CODE_PLAYER, PLAYER_ENTRY_SLOT);
  Load(CODE_ART0, ART_A_ENTRY_SLOT, "four.dat");
  Load(CODE_ART1, ART_B_ENTRY_SLOT, "four.dat");
  Load(kAlly, 7);
  Load(kEnemy, 8, "four.dat");
  Load(kNpc, 9);
  world().CreateChara(CODE_PLAYER, 0, 100.75f, -20.5f, 0, nullptr, 0);
  world().CreateChara(CODE_ART0, 1, 5, 6, 7, nullptr, 0);
  CChara* art = world().CreateChara(CODE_ART1, 2, 8.5f, 9.5f, 10.5f, nullptr, 0);
  world().CreateChara(kAlly, 0, 1, 2, 0, nullptr, 0);
  CChara* gone = world().CreateChara(kNpc, 0, 1, 2, 0, nullptr, 0);
  CChara* enemy = world().CreateChara(kEnemy, 3, 12.75f, -3.5f, 7.9f, nullptr, 0);
  CChara* wild = world().CreateChara(kEnemy, 1, 0, 0, 0, nullptr, 0);
  ASSERT_TRUE(art && gone && enemy && wild);
  ASSERT_EQ(enemy - world().charas, 5);
  ASSERT_EQ(wild - world().charas, 6);
  gone->Delete();
  art->statA = 11;
  art->statB = 12;
  enemy->statA = 1234;
  enemy->statB = -5;
  wild->pos_x = NAN;
  wild->pos_y = 3e9f;
  wild->pos_z = -3e9f;
  for (i32 n = 256; n < 704; ++n) GameFlags->SetNum(n, -7);

  world().map.mapflug = 0x12345;
  GameFlags->SetBit(85, true);
  GameFlags->SetNum(782, 41);
  clock_.SetNow(kNewGameTime + 500);
  clock_.SetLocal(2025, 7, 3, 9, 5);

  bool written = false;
  ASSERT_EQ(FatalText([&] { written = SaveGame(11); }), "");
  EXPECT_TRUE(written);

  EXPECT_EQ(GameFlags->GetNum(131), -1);
  EXPECT_EQ(GameFlags->GetNum(0), 12);
  EXPECT_FALSE(fs::exists(dir_ + "/SaveData/svdata11.dat"));
  const std::vector<u8> file = ReadSave("svdata12.dat");
  ASSERT_EQ(file.size(), 10018u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), "YULMERA_02");
  EXPECT_EQ(file[290], 12);  // number 0, the slot + 1
  EXPECT_EQ(Num(file, 0), 12);
  EXPECT_EQ(file[814], 0x45);  // number 131: the block's flag word
  EXPECT_EQ(Num(file, 131), 0x12345);

  // The new game's values.
  EXPECT_EQ(Num(file, 16), 2);
  EXPECT_EQ(Num(file, 37), 72);
  EXPECT_EQ(Num(file, 39), 384);
  EXPECT_EQ(Num(file, 43), 300);
  EXPECT_EQ(file[32 + 4] & 0x01, 0x01);   // bit 32: item 0
  EXPECT_EQ(file[32 + 86] & 0x08, 0x08);  // bit 691: the first shrine
  EXPECT_EQ(file[32 + 10] & 0x20, 0);     // bit 85: the reward doubling is gone

  EXPECT_EQ(Num(file, 782), 42);
  EXPECT_EQ(Num(file, 774), 500);
  EXPECT_EQ(Num(file, 775), kNewGameTime + 500);
  const i32 date[] = {25, 7, 3, 9, 5};
  for (i32 k = 0; k < 5; ++k) EXPECT_EQ(Num(file, 18 + k), date[k]) << 18 + k;
  // The heroine's place, from StoreAllyStates.
  EXPECT_EQ(Num(file, 81), 100);
  EXPECT_EQ(Num(file, 97), -20);

  // code, frame, x, y, z, statA, statB of the slots: below code 19 only the
  // first four are cleared.
  struct Slot {
    i32 slot, code, frame, x, y, z, a, b;
  };
  const Slot slots[] = {
      {0, 0, 0, 0, 0, -7, -7, -7},              // the heroine
      {1, 0, 0, 0, 0, -7, -7, -7},              // art 0 (code 18)
      {2, 19, 2, 8, 9, 10, 11, 12},             // art 1 (code 19)
      {3, 0, 0, 0, 0, -7, -7, -7},              // an ally
      {4, 0, 0, 0, 0, -7, -7, -7},              // free
      {5, 0x30, 3, 12, -3, 7, 1234, -5},        // the enemy
      {6, 0x30, 1, 0, INT_MAX, INT_MIN, 0, 0},  // NaN and far out
      {63, 0, 0, 0, 0, -7, -7, -7},
  };
  for (const Slot& s : slots) {
    const i32 got[] = {Num(file, 256 + s.slot), Num(file, 320 + s.slot), Num(file, 384 + s.slot),
                       Num(file, 448 + s.slot), Num(file, 512 + s.slot), Num(file, 576 + s.slot),
                       Num(file, 640 + s.slot)};
    const i32 want[] = {s.code, s.frame, s.x, s.y, s.z, s.a, s.b};
    for (i32 k = 0; k < 7; ++k) EXPECT_EQ(got[k], want[k]) << "slot " << s.slot << " value " << k;
  }
}

TEST_F(SaveGameTest, TheSaveCountStopsAt99999999) {
  struct Case {
    i32 before, after;
  };
  const Case cases[] = {
      {0, 1},
      {99999998, 99999999},
      {99999999, 99999999},
      {100000005, 99999999},
      {INT_MAX, 99999999},
      {-3, -2},
  };
  for (const Case& c : cases) {
    GameFlags->SetNum(782, c.before);
    SaveGame(0);
    EXPECT_EQ(GameFlags->GetNum(782), c.after) << c.before;
  }
}

TEST_F(SaveGameTest, PlayTimeCountsTheSecondsSinceTheLastStart) {
  struct Case {
    i32 played;   // number 774 before
    i32 started;  // number 775 before
    i64 now;
    i32 playedAfter;
    i32 startedAfter;
  };
  const Case cases[] = {
      {100, 1000, 1050, 150, 1050},
      // A clock set back adds nothing.
      {100, 1000, 990, 100, 990},
      // Counting across 2038: the start was kept in 32 bits.
      {100, 2147483600, 2147483700, 200, -2147483596},
      {7, -192522596, 4102444800, 107, -192522496},
      // The sum stops at the i32 maximum.
      {2147483600, 0, 100, INT_MAX, 100},
  };
  for (const Case& c : cases) {
    GameFlags->SetNum(774, c.played);
    GameFlags->SetNum(775, c.started);
    clock_.SetNow(c.now);
    SaveGame(3);
    EXPECT_EQ(GameFlags->GetNum(774), c.playedAfter) << c.now;
    EXPECT_EQ(GameFlags->GetNum(775), c.startedAfter) << c.now;
  }
}

TEST_F(SaveGameTest, WithoutASaveDataFolderNothingIsWrittenAndSaveGameSaysSo) {
  fs::remove(dir_ + "/SaveData");
  const auto before = std::distance(fs::directory_iterator(dir_), fs::directory_iterator());
  world().map.mapflug = 0x40;
  clock_.SetLocal(2030, 12, 31, 23, 59);
  bool written = true;
  EXPECT_NO_THROW(written = SaveGame(0));
  EXPECT_FALSE(written);
  EXPECT_FALSE(fs::exists(dir_ + "/SaveData"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), before);
  // The live stamps are made all the same, and the flag word is cleared.
  EXPECT_EQ(GameFlags->GetNum(0), 1);
  EXPECT_EQ(GameFlags->GetNum(18), 30);
  EXPECT_EQ(GameFlags->GetNum(19), 12);
  EXPECT_EQ(GameFlags->GetNum(131), -1);
}

}  // namespace
}  // namespace worldtest
