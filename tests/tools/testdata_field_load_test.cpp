// The field fixture as the game loads it: area 0x40 from the built pack,
// through the game's own area, block, frame and motion readers.

#include <gtest/gtest.h>

#include <cmath>

#include "field/chara/chara.h"
#include "field/map/map.h"
#include "tests/support/built_field_fixture.h"

namespace {

// Overrides the base fixture's StartFlags to set two more numbers in GameFlags before the area
// loads.
class FieldFixtureLoad : public fieldtest::BuiltFieldTest {
 protected:
  // The heroine also gets her entry direction and her hit points.
  void StartFlags() override {
    GameFlags->SetNum(NUM_HERO_ENTRY_DIR, 4);
    GameFlags->SetNum(NUM_HP, 50);
  }
};

TEST_F(FieldFixtureLoad, StartBlockHoldsTheHeroineAndTheEnemy) {
  // The block is passed as 255, 255, and the checks below expect the load to land in block (0, 0).
  world_->LoadArea(FIELD_AREA, 255, 255, 60);
  const CMap& map = world_->map;
  EXPECT_EQ(map.area, FIELD_AREA);
  EXPECT_EQ(map.b1, 0);
  EXPECT_EQ(map.b2, 0);
  // CharaEntries slots 0..5 must hold codes 16, 17, 18, 19 and 1 in that order, then the fixture's
  // enemy.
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

TEST_F(FieldFixtureLoad, EastBlockHoldsTheCrateTheVillagerTheShopkeeperAndTheStepEvent) {
  world_->LoadArea(FIELD_AREA, 1, 0, 60);
  EXPECT_EQ(world_->map.b1, 1);
  int crates = 0, villagers = 0, shopkeepers = 0, others = 0;
  for (const CChara& c : world_->charas) {
    if (c.stay == FIELD_CRATE_CODE && c.pos_x == FIELD_CRATE_X && c.pos_y == FIELD_CRATE_Y) {
      ++crates;
    } else if (c.stay == FIELD_TALKER_CODE && c.pos_x == FIELD_TALKER_X &&
               c.pos_y == FIELD_TALKER_Y) {
      ++villagers;
      EXPECT_EQ(c.frame_num, FIELD_TALKER_FRAME);
      // The mask keeps bits 0x1000 and 0x2. Only 0x2 may be set: solid, with 0x1000 clear.
      EXPECT_EQ(c.flug_hit & 0x1002, 0x2) << "solid, and no enemy";
      EXPECT_EQ(c.flug_ev, 0) << "a placed object starts without a talk number";
    } else if (c.stay == FIELD_SHOPKEEPER_CODE && c.pos_x == FIELD_SHOPKEEPER_X &&
               c.pos_y == FIELD_SHOPKEEPER_Y) {
      ++shopkeepers;
      EXPECT_EQ(c.flug_hit & 0x1002, 0x2) << "solid, and no enemy";
    } else if (c.IsLive()) {
      ++others;
    }
  }
  EXPECT_EQ(crates, 1);
  EXPECT_EQ(villagers, 1);
  EXPECT_EQ(shopkeepers, 1);
  EXPECT_EQ(others, 0) << "the heroine waits in the start block";
  EXPECT_EQ(world_->map.enemy_count, 0);
  EXPECT_EQ(world_->map.GetAttr(10, 240) & 0x3, 0) << "open to the west";
  // The middle of the event's 32-pixel tile, e.g. column 3 gives 3 * 32 + 16 = 112.
  const f32 stepX = FIELD_STEP_EVENT_COLUMN * 32 + 16, stepY = FIELD_STEP_EVENT_ROW * 32 + 16;
  // The whole attribute must equal the event number shifted up 8, so its low wall bits are clear.
  EXPECT_EQ(world_->map.GetAttr(stepX, stepY), FIELD_STEP_EVENT_NUMBER << 8);
}

}  // namespace
