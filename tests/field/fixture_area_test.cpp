// The test data set's field area through the world: loaded again after play
// changed it, it starts afresh.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "field/field.h"
#include "platform/kit_testing.h"
#include "tools/lib/testdata_field.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace {

class FixtureArea : public ::testing::Test {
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
    GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, FIELD_HEROINE_X);
    GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, FIELD_HEROINE_Y);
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
  std::vector<int> LiveCodes() const {
    std::vector<int> codes;
    for (const CChara& c : world_->charas) {
      if (c.IsLive()) codes.push_back(c.stay);
    }
    return codes;
  }
  std::unique_ptr<CField> world_;
};

TEST_F(FixtureArea, LoadingItAgainStartsItAfresh) {
  world_->LoadArea(FIELD_AREA, 255, 255, 60);
  ASSERT_EQ(LiveCodes(), (std::vector<int>{CODE_PLAYER, FIELD_ENEMY_CODE}));
  CharaEntry fixed[5];
  for (int slot = 0; slot < 5; ++slot) fixed[slot] = CharaEntries[slot];

  // Play moves on: the enemy is beaten, a shot flies, the heroine walks.
  for (CChara& c : world_->charas) {
    if (c.stay == FIELD_ENEMY_CODE) c.Delete();
  }
  CChara shot;
  shot.stay = CODE_SHOT;
  shot.speed = -65536.0f;
  ASSERT_NE(world_->CreateShot(&shot), nullptr);
  world_->charas[0].pos_x += 50.0f;
  ASSERT_EQ(world_->map.enemy_count, 0);

  world_->LoadArea(FIELD_AREA, 255, 255, 60);
  EXPECT_EQ(LiveCodes(), (std::vector<int>{CODE_PLAYER, FIELD_ENEMY_CODE}));
  EXPECT_EQ(world_->map.enemy_count, 1);
  EXPECT_FALSE(world_->shots[0].IsLive());
  EXPECT_EQ(world_->charas[0].pos_x, FIELD_HEROINE_X);
  // The fixed entries stayed as they were loaded; the area's own came back.
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(CharaEntries[slot].code_buf, fixed[slot].code_buf) << slot;
  }
  EXPECT_EQ(FindCharaEntry(FIELD_ENEMY_CODE), 5);
}

}  // namespace
