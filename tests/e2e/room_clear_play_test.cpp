// Destiny rooms in the real game loop, headless, on the test data set's area
// 0x48: a room lost when its time runs out with its enemy alive, a room won
// by lasting until the time is up, and a room won by its switch; each
// decision freezes the field under the veil with its banner, and a clear
// pays its reward as orbs.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/mode_request.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "platform/dik.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/testdata_destiny_rooms.h"

namespace {

using fieldplay::ExpectGoldenFrame;
using fieldplay::FieldPlay;

class RoomClearPlay : public FieldPlay {
 protected:
  // Starts the play in the field area's east block (decided on its first
  // frame: it has no condition), then enters block (b1, 0) of area 0x48 with
  // the heroine at (x, y) facing down, as a transition would; the block's own
  // event (field_destiny.dat in a destiny room) runs and ends.
  void EnterRoom(u8 b1, f32 x, f32 y, bool pixels = false) {
    ASSERT_NO_FATAL_FAILURE(Play(1, FIELD_HEROINE_X, FIELD_HEROINE_Y, pixels));
    GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(DESTINY_AREA, b1, 0));
    GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, static_cast<i32>(x));
    GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, static_cast<i32>(y));
    GameFlags->SetNum(F_scenario, 1);
    // A cut into the block, with no entry direction.
    RequestMode(SCROLL,
                static_cast<u32>(DESTINY_AREA) << 16 | static_cast<u32>(b1) << 8 | 0x24u, 0,
                nullptr);
    for (int i = 0; i < 10 && CurrentRequest.mode == SCROLL; ++i) h().Step();
    ASSERT_NE(CurrentRequest.mode, SCROLL);
    ASSERT_EQ(World->map.area, DESTINY_AREA);
    ASSERT_EQ(World->map.b1, b1);
    ASSERT_TRUE(Heroine().IsLive());
    if (World->map.mapflug & MAPFLUG_DESTINY) {
      ASSERT_EQ(CurrentRequest.mode, EV);
      EXPECT_STREQ(CurrentRequest.name, "field_destiny.dat");
      h().Step();
    }
    ASSERT_EQ(CurrentRequest.mode, NONE);
    Sounds();
  }

  static i32 Time() { return GameFlags->GetNum(NUM_f_time); }
  static u32 Decision() { return World->map.mapflug & MAPFLUG_DECIDED; }

  // Runs field frames until the room is decided; the number of field frames
  // it took (0 when it was not decided within limit).
  int RunUntilDecided(int limit, std::vector<std::pair<i32, int>>* warnings = nullptr) {
    for (int frame = 1; frame <= limit; ++frame) {
      EXPECT_EQ(CurrentRequest.mode, NONE) << frame;
      h().Step();
      for (int s : Sounds()) {
        if (warnings && (s == 0x1B || s == 0x1C)) warnings->emplace_back(Time(), s);
      }
      if (Decision()) return frame;
    }
    return 0;
  }

  // Runs the sequence's frames; the number it took and the sounds it played.
  int RunSequence(std::vector<int>* sounds, int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      EXPECT_EQ(CurrentRequest.mode, DISTINYOVER) << frame;
      h().Step();
      for (int s : Sounds()) sounds->push_back(s);
      if (CurrentRequest.mode != DISTINYOVER) return frame;
    }
    return 0;
  }

  static std::vector<i32> DropValues() {
    std::vector<i32> values;
    for (const CDrop& d : World->drops) {
      if (!d.IsFree()) values.push_back(d.value);
    }
    return values;
  }
};

TEST_F(RoomClearPlay, TheTimeRunsOutWithTheEnemyAliveAndTheRoomIsLost) {
  ASSERT_NO_FATAL_FAILURE(EnterRoom(0, 80, 100));
  ASSERT_NE(Find(FIELD_ENEMY_CODE), nullptr);
  ClearReward = {9, 2, 2, 2, 1, 72};

  EXPECT_EQ(RunUntilDecided(200), 119);
  EXPECT_EQ(Decision(), MAPFLUG_FAIL);
  ASSERT_NE(Find(FIELD_ENEMY_CODE), nullptr) << "the enemy still stands";
  ASSERT_EQ(CurrentRequest.mode, DISTINYOVER);
  EXPECT_EQ(CurrentRequest.param, 1u);
  EXPECT_EQ(PendingRequest.mode, EV);
  EXPECT_STREQ(PendingRequest.name, "clr_4800.dat");

  std::vector<int> sounds;
  EXPECT_EQ(RunSequence(&sounds), 95);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), 0x1D) << "the fail banner";
  EXPECT_FALSE(GameFlags->GetBit(BIT_ROOM_TIMER));
  EXPECT_EQ(World->map.mapflug & MAPFLUG_DESTINY, 0u);
  EXPECT_TRUE(DropValues().empty());
  EXPECT_EQ(ClearReward.base, 9);
  EXPECT_EQ(ClearReward.total, 72);
  EXPECT_FALSE(World->hud.block_clear);

  // The block-clear event runs next, then the field again.
  ASSERT_EQ(CurrentRequest.mode, EV);
  EXPECT_STREQ(CurrentRequest.name, "clr_4800.dat");
  h().Step();
  EXPECT_EQ(CurrentRequest.mode, NONE);
}

TEST_F(RoomClearPlay, LastingUntilTheTimeIsUpWinsTheRoomAndPaysItsReward) {
  // Time index 10: 1319 frames; she stands still, takes no hit, uses no magic.
  ASSERT_NO_FATAL_FAILURE(EnterRoom(1, 320, 240));
  ASSERT_EQ(Time(), 1319);
  const i32 exp = GameFlags->GetNum(NUM_exp);

  std::vector<std::pair<i32, int>> warnings;
  EXPECT_EQ(RunUntilDecided(1400, &warnings), 1318);
  const std::vector<std::pair<i32, int>> expected = {
      {1200, 0x1B}, {1080, 0x1B}, {960, 0x1B}, {840, 0x1B}, {720, 0x1B},
      {600, 0x1B},  {480, 0x1B},  {360, 0x1C}, {240, 0x1C}, {120, 0x1C},
  };
  EXPECT_EQ(warnings, expected);
  EXPECT_EQ(Decision(), MAPFLUG_CLEAR);
  ASSERT_EQ(CurrentRequest.mode, DISTINYOVER);
  EXPECT_EQ(CurrentRequest.param, 0u);

  std::vector<int> sounds;
  EXPECT_EQ(RunSequence(&sounds), 60);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), 0x18) << "the clear banner";
  EXPECT_EQ(sounds.back(), 0x19) << "the pay-out";
  // Base 60, no hit taken (2), no magic used (2), no dungeon card (1),
  // scenario 1: 240.
  EXPECT_EQ(ClearReward.base, 60);
  EXPECT_EQ(ClearReward.factor83, 2);
  EXPECT_EQ(ClearReward.factor84, 2);
  EXPECT_EQ(ClearReward.factor85, 1);
  EXPECT_EQ(ClearReward.scenario, 1);
  EXPECT_EQ(ClearReward.total, 240);
  i32 paid = 0;
  for (i32 v : DropValues()) paid += v;
  EXPECT_EQ(paid, 240) << "the orbs of the reward";
  EXPECT_EQ(GameFlags->GetNum(NUM_exp), exp) << "not before they are picked up";
  EXPECT_FALSE(GameFlags->GetBit(BIT_ROOM_TIMER));
  EXPECT_EQ(World->map.mapflug & MAPFLUG_DESTINY, 0u);
  EXPECT_EQ(CurrentRequest.mode, NONE) << "nothing queued after it";

  // Standing still, she takes every orb of it: number 44 rises by exactly
  // the total.
  for (int i = 0; i < 240 && !DropValues().empty(); ++i) h().Step();
  EXPECT_TRUE(DropValues().empty()) << "orbs left after 240 frames";
  EXPECT_EQ(GameFlags->GetNum(NUM_exp), exp + 240);
}

TEST_F(RoomClearPlay, SteppingOnTheSwitchWinsTheRoomAtOnce) {
  // On the switch's row, left of it, walking right.
  const f32 switchLeft = DESTINY_SWITCH_COLUMN * 32.0f;
  ASSERT_NO_FATAL_FAILURE(EnterRoom(2, switchLeft - 40.0f, DESTINY_SWITCH_ROW * 32.0f + 16.0f));
  EXPECT_FALSE(GameFlags->GetBit(BIT_ROOM_TIMER));
  h().KeyDown(DIK_RIGHT);
  bool wasOnSwitch = false;
  int frames = 0;
  for (; frames < 60 && !Decision(); ++frames) {
    wasOnSwitch = World->map.GetAttr(Heroine().pos_x, Heroine().pos_y) & ATTR_SWITCH;
    h().Step();
  }
  h().KeyUp(DIK_RIGHT);
  ASSERT_EQ(Decision(), MAPFLUG_CLEAR);
  EXPECT_FALSE(wasOnSwitch) << "cleared on the frame she first stood on it";
  EXPECT_TRUE(World->map.GetAttr(Heroine().pos_x, Heroine().pos_y) & ATTR_SWITCH);
  EXPECT_GT(frames, 5);
  std::vector<int> sounds;
  EXPECT_EQ(RunSequence(&sounds), 60);
  EXPECT_EQ(ClearReward.base, 50);
  EXPECT_EQ(ClearReward.total, 200);
}

TEST_F(RoomClearPlay, TheClearSequenceFreezesTheFieldUnderItsVeilAndBanner) {
  const f32 switchLeft = DESTINY_SWITCH_COLUMN * 32.0f;
  ASSERT_NO_FATAL_FAILURE(
      EnterRoom(2, switchLeft - 40.0f, DESTINY_SWITCH_ROW * 32.0f + 16.0f, true));
  h().KeyDown(DIK_RIGHT);
  for (int i = 0; i < 60 && !Decision(); ++i) h().Step();
  h().KeyUp(DIK_RIGHT);
  ASSERT_EQ(Decision(), MAPFLUG_CLEAR);
  const f32 x = Heroine().pos_x;
  // The banner stands in the middle of its run.
  h().Step(30);
  ASSERT_EQ(CurrentRequest.mode, DISTINYOVER);
  EXPECT_EQ(Heroine().pos_x, x) << "the field stands still";
  ExpectGoldenFrame(h().Pixels(), "room_clear_sequence.png");
}

}  // namespace
