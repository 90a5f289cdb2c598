// The world commands of event scripts in the real game loop, headless, on the
// test data set: an area change with a follower handed to the transition in
// the next frame, a bad map code ending the game with the runner's message,
// the east block's step event firing once, and the data set's slime scene
// driving its character while the field stands still, with its sounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "platform/dik.h"
#include "platform/kit_testing.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace evasm;

class WorldCommandsPlay : public fieldplay::FieldPlay {
 protected:
  // Runs frames until field play is back: how many, or -1 after max.
  int FramesUntilFieldPlay(int max) {
    for (int n = 1; n <= max; ++n) {
      h().Step();
      if (CurrentRequest.mode == NONE) return n;
    }
    return -1;
  }
};

TEST_F(WorldCommandsPlay, AreaWithAFollowerHandsOverToTheTransitionInTheNextFrame) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  RequestMode(EV, static_cast<u32>(-1), 0, FIELD_JOIN_EVENT);
  ASSERT_EQ(FramesUntilFieldPlay(5), 1);
  CChara* ally = Find(FIELD_ALLY_CODE);
  ASSERT_NE(ally, nullptr);
  ASSERT_EQ(GameFlags->GetNum(NUM_PARTY), FIELD_ALLY_CODE);
  const f32 heroX = Heroine().pos_x, heroY = Heroine().pos_y;

  // Into the start block with the heroine where she stands, entry frame 6.
  fieldplay::Transitions().clear();
  StartEvent(EvAsm().Op(AREA, 0x4000, 0x21, 6, "-", "-"), "area.dat");
  h().Step();
  EXPECT_EQ(CurrentRequest.mode, SCROLL);
  EXPECT_EQ(CurrentRequest.param, 0x400021u);
  EXPECT_EQ(Event(), nullptr) << "the manager is gone with the event";
  EXPECT_TRUE(fieldplay::Transitions().empty()) << "the transition waits for the next frame";
  EXPECT_EQ(GameFlags->GetNum(49), 0x4000);
  EXPECT_EQ(GameFlags->GetNum(65), 6);
  EXPECT_EQ(GameFlags->GetNum(81), static_cast<i32>(heroX));
  EXPECT_EQ(GameFlags->GetNum(97), static_cast<i32>(heroY));
  EXPECT_EQ(GameFlags->GetNum(48 + 2), 0x4000);
  EXPECT_EQ(GameFlags->GetNum(64 + 2), 3);
  EXPECT_EQ(GameFlags->GetNum(80 + 2), FIELD_TALKER_X);
  EXPECT_EQ(GameFlags->GetNum(96 + 2), FIELD_TALKER_Y);

  h().Step();
  ASSERT_EQ(fieldplay::Transitions(), std::vector<u32>{0x400021u});
  EXPECT_EQ(World->map.b1, 0);
  // A cut entering from the left: both walk in. She ends where she stood;
  // the follower, entered where it stood, ends an 18th of her walk-in (-36)
  // to the side and one pixel up.
  for (int i = 0; i < 60 && CurrentRequest.mode == SCROLL; ++i) h().Step();
  ASSERT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(Heroine().pos_x, heroX);
  EXPECT_EQ(Heroine().pos_y, heroY);
  ally = Find(FIELD_ALLY_CODE);
  ASSERT_NE(ally, nullptr);
  EXPECT_EQ(ally->pos_x, static_cast<f32>(FIELD_TALKER_X - 2));
  EXPECT_EQ(ally->pos_y, static_cast<f32>(FIELD_TALKER_Y - 1));
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

TEST_F(WorldCommandsPlay, AMapCodeDashEndsTheGameWithTheRunnersMessage) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  StartEvent(EvAsm().Op(AREA, "-", 0x21, 6, "-", "-"), "area.dat");
  h().RunToEnd(30);
  EXPECT_TRUE(h().Finished());
  const std::vector<KitTesting::MessageBoxRecord> boxes = h().TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "イベント実行時エラー");
  EXPECT_EQ(boxes[0].text, "AREA命令で、マップコードに - が指定されました。");
}

// The east block's step event clears its own cell: once it is over, standing
// on the cell or crossing it again starts nothing.
TEST_F(WorldCommandsPlay, TheEastStepEventFiresOnce) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 150, FIELD_HEROINE_Y));
  h().KeyDown(DIK_RIGHT);
  for (int i = 0; i < 40 && CurrentRequest.mode == NONE; ++i) h().Step();
  h().KeyUp(DIK_RIGHT);
  ASSERT_EQ(CurrentRequest.mode, EV);
  ASSERT_STREQ(CurrentRequest.name, "fld_4001_01.dat");
  // Answer its item name and its picture until field play is back.
  for (int i = 0; i < 600 && CurrentRequest.mode != NONE; ++i) {
    if (i % 20 == 19) {
      PressButton(0);
    } else {
      h().Step();
    }
  }
  ASSERT_EQ(CurrentRequest.mode, NONE);

  // Back onto the cell, a while on it, then on to the left of it.
  const auto onCell = [this] {
    return static_cast<i32>(Heroine().pos_x) / 32 == FIELD_STEP_EVENT_COLUMN;
  };
  h().KeyDown(DIK_LEFT);
  for (int i = 0; i < 60 && !onCell(); ++i) h().Step();
  h().KeyUp(DIK_LEFT);
  h().Step(30);
  ASSERT_TRUE(onCell());
  EXPECT_EQ(CurrentRequest.mode, NONE);
  h().KeyDown(DIK_LEFT);
  h().Step(20);
  h().KeyUp(DIK_LEFT);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  ASSERT_LT(Heroine().pos_x, FIELD_STEP_EVENT_COLUMN * 32.0f);
  h().KeyDown(DIK_RIGHT);
  for (int i = 0; i < 40; ++i) {
    h().Step();
    EXPECT_EQ(CurrentRequest.mode, NONE) << "frame " << i;
  }
  h().KeyUp(DIK_RIGHT);
  EXPECT_GT(Heroine().pos_x, (FIELD_STEP_EVENT_COLUMN + 1) * 32.0f);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

TEST_F(WorldCommandsPlay, TheSlimeSceneDrivesItWhileTheFieldStandsStillAndPlaysItsSounds) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  // The area's music, started by the start's cut, is silenced first: the
  // scene's tune then starts at once.
  RequestBGM(0, 0);
  h().Step(10);
  KitTesting::TakeSoundEvents();
  RequestMode(EV, static_cast<u32>(-1), 0, FIELD_SCENE_EVENT);
  h().Step();
  CChara* villager = Find(FIELD_TALKER_CODE);
  ASSERT_NE(villager, nullptr);
  const u32 villagerPc = villager->pc;
  const u16 villagerWait = villager->wait;
  CChara* slime = Find(FIELD_ENEMY_CODE);
  ASSERT_NE(slime, nullptr);
  EXPECT_EQ(slime->pos_x, 398.0f) << "one step of 2 to the left";
  EXPECT_EQ(slime->pos_y, 360.0f);
  EXPECT_EQ(slime->motion, MOVEA);
  EXPECT_TRUE(World->map.mapflug & 0x20);
  for (int i = 1; i < 16; ++i) h().Step();
  EXPECT_EQ(slime->pos_x, 368.0f) << "sixteen steps";
  EXPECT_EQ(slime->motion, MOVEA);
  // Stopped, then one turn of its own code (which sets it walking again).
  h().Step();
  EXPECT_EQ(slime->pos_x, 368.0f);
  // Nothing else ran its code meanwhile.
  EXPECT_EQ(villager->pc, villagerPc);
  EXPECT_EQ(villager->wait, villagerWait);

  EXPECT_EQ(FramesUntilFieldPlay(60), 32);
  EXPECT_EQ(Find(FIELD_ENEMY_CODE), nullptr);
  EXPECT_FALSE(World->map.mapflug & 0x20);
  h().Step(40);

  // SE 8, the title tune started, faded to half and back to full.
  std::vector<std::string> played;
  std::vector<f32> volumes;
  for (const auto& e : KitTesting::TakeSoundEvents()) {
    if (e.kind == KitTesting::SoundEvent::PLAY) played.push_back(e.path);
    if (e.kind == KitTesting::SoundEvent::VOLUME && e.path == "bgm\\A_Title.wav") {
      volumes.push_back(e.volume);
    }
  }
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[0], "08_dwindowop.wav");
  EXPECT_EQ(played[1], "bgm\\A_Title.wav");
  ASSERT_FALSE(volumes.empty());
  f32 lowest = volumes[0];
  for (f32 v : volumes) lowest = v < lowest ? v : lowest;
  EXPECT_FLOAT_EQ(lowest, 50.0f);
  EXPECT_FLOAT_EQ(volumes.back(), 100.0f);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

}  // namespace
