// The test data set's field area through its triggers: the start block's
// right edge, the east block's step event and its villager.

#include <gtest/gtest.h>

#include "tests/support/built_field_fixture.h"

namespace {

using FixtureTriggers = fieldtest::BuiltFieldTest;

TEST_F(FixtureTriggers, RightEdgeLeadsEastWhereTheStepEventAndTheVillagerWait) {
  world_->LoadArea(FIELD_AREA, 255, 255, 60);
  CChara& heroine = world_->charas[0];
  heroine.pos_x = 630.0f;  // through the opening in the east wall
  world_->CheckTriggers();
  ASSERT_EQ(CurrentRequest.mode, SCROLL);
  EXPECT_EQ(CurrentRequest.param, static_cast<u32>(MapCode(FIELD_AREA, 1, 0)) << 8 | 1);

  // What the transition does with the request: the block left, the next one
  // entered.
  ClearModeRequests();
  world_->map.LeaveBlock();
  world_->map.EnterBlock(1, 0);
  ASSERT_EQ(heroine.stay, CODE_PLAYER);
  EXPECT_EQ(heroine.pos_x, 20.0f);
  EXPECT_EQ(heroine.pos_y, FIELD_HEROINE_Y);
  EXPECT_EQ(heroine.frame_num, 2) << "standing, facing right";

  // Along the path onto the marked cell.
  heroine.pos_x = FIELD_STEP_EVENT_COLUMN * 32 + 16;
  world_->CheckTriggers();
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_STREQ(CurrentRequest.name, "fld_4001_01.dat");
  EXPECT_EQ(LastStepEvent, FIELD_STEP_EVENT_NUMBER);

  // On to the villager, who talks once he has his talk number.
  ClearModeRequests();
  CChara* villager = nullptr;
  for (CChara& c : world_->charas) {
    if (c.stay == FIELD_TALKER_CODE) villager = &c;
  }
  ASSERT_NE(villager, nullptr);
  heroine.pos_x = FIELD_TALKER_X - 24.0f;
  world_->StartTalk(villager);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  villager->flug_ev = FIELD_TALKER_EV;
  world_->StartTalk(villager);
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_STREQ(CurrentRequest.name, "ch10Etc_01.dat");
  EXPECT_EQ(EvPntChara, villager);
  EXPECT_EQ(heroine.frame_num, 2) << "she faces him";
  EXPECT_EQ(villager->frame_num, 6) << "he faces her, to his left";
}

}  // namespace
