// The field fixture as the game loads it: area 0x40 from the built pack,
// through the game's own area, block, frame and motion readers.

#include <gtest/gtest.h>

#include <cmath>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "field/chara.h"
#include "field/field.h"
#include "field/map.h"
#include "platform/kit_testing.h"
#include "tools/lib/testdata_field.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace {

class FieldFixtureLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(GAME_DATA_DIR);
    ASSERT_TRUE(CFileSystem::RegisterPack(0, "data1", "data1.bin"));
    ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
    LoadMathTables();
    GameFlags->ClearLive();
    GameFlags->SetNum(NUM_RESTORE_MAPFLUG, -1);
    GameFlags->SetStr(STR_ALLY_FRAME + CODE_PLAYER, PLAYER_FRAME_FILE);
    GameFlags->SetStr(STR_ALLY_MOTION + CODE_PLAYER, "Mtn01Yul.dat");
    GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(FIELD_AREA, 0, 0));
    GameFlags->SetNum(NUM_HERO_ENTRY_DIR, 4);
    GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, FIELD_HEROINE_X);
    GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, FIELD_HEROINE_Y);
    GameFlags->SetNum(NUM_HP, 50);
    ClearModeRequests();
    ResetGameRand();
    world_ = std::make_unique<CField>();
  }
  void TearDown() override {
    for (i8 slot = 0; slot < CHARA_ENTRY_COUNT; ++slot) UnloadCharaEntry(slot);
    world_.reset();
    ClearModeRequests();
    KitTesting::CloseHeadlessDevice();
    KitTesting::SetExeDirectory(nullptr);
    CFileSystem::Reset();
  }
  std::unique_ptr<CField> world_;
};

TEST_F(FieldFixtureLoad, StartBlockHoldsTheHeroineAndTheEnemy) {
  world_->LoadArea(FIELD_AREA, 255, 255, 60);
  const CMap& map = world_->map;
  EXPECT_EQ(map.area, FIELD_AREA);
  EXPECT_EQ(map.b1, 0);
  EXPECT_EQ(map.b2, 0);
  const int codes[] = {16, 17, 18, 19, 1, FIELD_ENEMY_CODE};
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(CharaEntries[slot].code, codes[slot]) << slot;

  const CChara& heroine = world_->charas[0];
  ASSERT_EQ(heroine.stay, CODE_PLAYER);
  EXPECT_EQ(heroine.pos_x, FIELD_HEROINE_X);
  EXPECT_EQ(heroine.pos_y, FIELD_HEROINE_Y);
  EXPECT_EQ(heroine.frame_num, 4) << "standing, facing down";
  const CChara* enemy = nullptr;
  for (const CChara& c : world_->charas) {
    if (c.stay == FIELD_ENEMY_CODE) enemy = &c;
  }
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->pos_x, FIELD_ENEMY_X);
  EXPECT_EQ(enemy->pos_y, FIELD_ENEMY_Y);
  EXPECT_EQ(enemy->hp, 30);
  EXPECT_EQ(map.enemy_count, 1);

  // Walls: the top row is solid, the opening to the east block is not.
  EXPECT_EQ(map.GetAttr(100, 10) & 0x3, 0x3);
  EXPECT_EQ(map.GetAttr(630, 100) & 0x3, 0x3);
  EXPECT_EQ(map.GetAttr(630, 240) & 0x3, 0);
}

TEST_F(FieldFixtureLoad, EastBlockHoldsTheCrate) {
  world_->LoadArea(FIELD_AREA, 1, 0, 60);
  EXPECT_EQ(world_->map.b1, 1);
  int crates = 0, others = 0;
  for (const CChara& c : world_->charas) {
    if (c.stay == FIELD_CRATE_CODE && c.pos_x == FIELD_CRATE_X && c.pos_y == FIELD_CRATE_Y) {
      ++crates;
    } else if (c.IsLive()) {
      ++others;
    }
  }
  EXPECT_EQ(crates, 1);
  EXPECT_EQ(others, 0) << "the heroine waits in the start block";
  EXPECT_EQ(world_->map.enemy_count, 0);
  EXPECT_EQ(world_->map.GetAttr(10, 240) & 0x3, 0) << "open to the west";
}

}  // namespace
