// The level-up event of the test data set (etc_levelup.dat) in the real game
// loop: the window over the field, a raise, a refusal at the cap, a refund,
// the raise again and the confirmation, whose label closes the window.

#include <gtest/gtest.h>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "platform/dik.h"
#include "screens/windows/levelup_window.h"
#include "tests/e2e/field_play_fixture.h"

namespace {

using fieldplay::ExpectGoldenFrame;

class LevelUpPlay : public fieldplay::FieldPlay {
 protected:
  // 1000 points, HP level 2, cap 3; the event started and its window up
  // long enough to take input.
  void OpenLevelUp() {
    ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, true));
    GameFlags->SetNum(NUM_exp, 1000);
    GameFlags->SetNum(NUM_LEVEL_CAP, 3);
    GameFlags->SetNum(STAT_MAXHP, 48);
    GameFlags->SetNum(NUM_HP, 48);
    RequestMode(EV, static_cast<u32>(-1), 0, "etc_levelup.dat");
    for (int i = 0; i < 30 && !Window(); ++i) h().Step();
    ASSERT_NE(Window(), nullptr);
    h().Step(20);
    Sounds();
  }
  CLevelUpWindow* Window() {
    return Event() ? static_cast<CLevelUpWindow*>(Event()->subScreens[SLOT_LEVELUP]) : nullptr;
  }
  // Presses an arrow for one frame, then lets one frame pass.
  void PressArrow(int dik) {
    h().KeyDown(dik);
    h().Step();
    h().KeyUp(dik);
    h().Step();
  }
};

TEST_F(LevelUpPlay, RaiseRefuseLowerConfirm) {
  ASSERT_NO_FATAL_FAILURE(OpenLevelUp());
  PressArrow(DIK_RIGHT);
  EXPECT_EQ(Window()->level[0], 3);
  EXPECT_EQ(Window()->points, 200);
  PressArrow(DIK_RIGHT);  // the cap: refused, and 200 points do not shake it
  EXPECT_EQ(Window()->level[0], 3);
  EXPECT_EQ(Window()->refusalShake, 0.0f);
  PressArrow(DIK_LEFT);
  EXPECT_EQ(Window()->points, 1000);
  PressArrow(DIK_RIGHT);
  EXPECT_EQ((std::vector<int>{0x84, 5, 0x85, 0x84}), Sounds());
  // Fully open, the points shown: HP's third level chosen, with its mark.
  h().Step(40);
  ExpectGoldenFrame(h().Pixels(), "levelup_window.png");

  PressButton(0);  // only moves to OK
  h().Step();
  EXPECT_EQ(Window()->cursor, LEVEL_ROW_OK);
  EXPECT_EQ(GameFlags->GetNum(STAT_MAXHP), 48);
  EXPECT_EQ(Sounds(), std::vector<int>{1});
  PressButton(0);
  EXPECT_EQ(GameFlags->GetNum(STAT_MAXHP), 72);
  EXPECT_EQ(GameFlags->GetNum(NUM_HP), 72);
  EXPECT_EQ(GameFlags->GetNum(NUM_exp), 200);
  EXPECT_EQ(Sounds(), std::vector<int>{9});
  // The label sends LEVELUP 2: 60 updates of bouncing cells, 20 of fading.
  h().Step(79);
  EXPECT_NE(Window(), nullptr);
  h().Step();
  EXPECT_EQ(Window(), nullptr);
}

}  // namespace
