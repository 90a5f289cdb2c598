// The test data set's field area through the world: loaded again after play
// changed it, it starts afresh.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/built_field_fixture.h"

namespace {

class FixtureArea : public fieldtest::BuiltFieldTest {
 protected:
  std::vector<int> LiveCodes() const {
    std::vector<int> codes;
    for (const CChara& c : world_->charas) {
      if (c.IsLive()) codes.push_back(c.stay);
    }
    return codes;
  }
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
