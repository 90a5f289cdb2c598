// The dungeon's step event of the test data set (fld_4010_02.dat) in the real
// game loop: the heroine arrives on the marked cell of the south block, its
// event shows the dungeon title card over the frozen field, the music dips at
// the end of the intro and comes back, a held cancel closes the card as soon
// as it may, and the event goes on once the last spark has died.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/map/map.h"
#include "field/transitions/scroll_manager.h"
#include "screens/windows/dungeon_title.h"
#include "tests/e2e/field_play_fixture.h"

namespace {

using fieldplay::ExpectGoldenFrame;

class DungeonTitlePlay : public fieldplay::FieldPlay {
 protected:
  CDungeonTitle* Card() {
    return Event() ? static_cast<CDungeonTitle*>(Event()->subScreens[SLOT_DUNGEON_TITLE]) : nullptr;
  }
  // One frame; its effects by number and its music volumes, under the frame's
  // number counted from the card's first update.
  void Step() {
    h().Step();
    ++frame_;
    for (const auto& e : KitTesting::TakeSoundEvents()) {
      if (e.kind == KitTesting::SoundEvent::VOLUME) {
        volumes_.push_back({frame_, e.volume});
      } else if (e.kind == KitTesting::SoundEvent::PLAY) {
        // The effects, not the music: an effect's file is named by its number.
        const std::string file = e.path.substr(e.path.find_last_of("\\/") + 1);
        if (file.size() < 2 || !std::isxdigit(static_cast<unsigned char>(file[0])) ||
            !std::isxdigit(static_cast<unsigned char>(file[1]))) {
          continue;
        }
        effects_.push_back({frame_, static_cast<int>(std::strtol(file.c_str(), nullptr, 16))});
      }
    }
  }

  int frame_ = 0;
  std::vector<std::pair<int, f32>> volumes_;
  std::vector<std::pair<int, int>> effects_;
};

TEST_F(DungeonTitlePlay, StepIntoTheDungeon) {
  ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, true));
  GameFlags->SetBit(BIT_REWARD_DOUBLE, false);
  // Into the block below by a cut, onto the dungeon's cell.
  const f32 cellX = FIELD_DUNGEON_STEP_COLUMN * 32 + 16;
  const f32 cellY = FIELD_DUNGEON_STEP_ROW * 32 + 16;
  GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(FIELD_AREA, 0, 1));
  GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, static_cast<i32>(cellX));
  GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, static_cast<i32>(cellY));
  RequestMode(SCROLL, static_cast<u32>(FIELD_AREA) << 16 | 1u << 12 | SCROLL_CUT << 4 | 4u, 0,
              nullptr);
  KitTesting::TakeSoundEvents();
  for (int i = 0; i < 30 && !Card(); ++i) Step();
  ASSERT_NE(Card(), nullptr);
  EXPECT_STREQ(CurrentRequest.name, FIELD_DUNGEON_STEP_EVENT);
  EXPECT_EQ(World->map.b2, 1);
  EXPECT_TRUE(GameFlags->GetBit(BIT_REWARD_DOUBLE));
  // The card's first update is this frame; sound 13 with it.
  ASSERT_FALSE(effects_.empty());
  EXPECT_EQ(effects_.back(), (std::pair<int, int>{frame_, 0x0D}));
  effects_.clear();
  volumes_.clear();
  frame_ = 1;

  h().KeyDown(GetKeyAssign(1));  // cancel, held through the intro
  while (frame_ < 64) Step();
  // Ten updates into the reveal: the bands open by 140, the glow at 175,
  // sparks out of the middle.
  ExpectGoldenFrame(h().Pixels(), "dungeon_title.png");
  while (frame_ < 70) Step();
  EXPECT_EQ(Card()->state, 0);
  Step();
  EXPECT_EQ(Card()->state, 1) << "closed on the 17th update after the intro";
  for (int i = 0; i < 200 && Card(); ++i) Step();
  EXPECT_EQ(Card(), nullptr);
  h().KeyUp(GetKeyAssign(1));
  for (int i = 0; i < 10 && Event(); ++i) Step();
  EXPECT_EQ(Event(), nullptr);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  // Her cell holds no event any more.
  EXPECT_EQ(World->map.GetAttr(cellX, cellY) & 0xFF00, 0);
  while (frame_ < 200) Step();

  // Sound 14 at the end of the intro, on update 54, and the music down to
  // 87.5 at once; from update 55 it waits 60 frames and climbs back to 100
  // over 75.
  EXPECT_EQ(effects_, (std::vector<std::pair<int, int>>{{54, 0x0E}}));
  ASSERT_GE(volumes_.size(), 2u);
  EXPECT_EQ(volumes_.front(), (std::pair<int, f32>{54, 87.5f}));
  EXPECT_EQ(volumes_[1].first, 55 + 60);
  EXPECT_GT(volumes_[1].second, 87.5f);
  EXPECT_EQ(volumes_.back(), (std::pair<int, f32>{55 + 60 + 74, 100.0f}));
  EXPECT_EQ(volumes_.size(), 1u + 75u);
}

}  // namespace
