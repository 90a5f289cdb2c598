// The warp event of the test data set (etc_warp.dat) in the real game loop:
// the map over the field with every shrine open, the cursor moved by the
// arrows while the script prints each destination's help, and the decision
// that writes the destination's code and closes the window.

#include <gtest/gtest.h>

#include <initializer_list>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "platform/dik.h"
#include "screens/windows/anc_window.h"
#include "tests/e2e/field_play_fixture.h"

namespace {

using fieldplay::ExpectGoldenFrame;

class AncPlay : public fieldplay::FieldPlay {
 protected:
  // Every shrine cleared; the event started and its window up long enough
  // to take input.
  void OpenWarp() {
    ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, true));
    for (i32 i = 0; i < 7; ++i) GameFlags->SetBit(GOD_CLR_0 + i, true);
    RequestMode(EV, static_cast<u32>(-1), 0, "etc_warp.dat");
    for (int i = 0; i < 60 && !Window(); ++i) h().Step();
    ASSERT_NE(Window(), nullptr);
    h().Step(20);
    Sounds();
  }
  CAncWindow* Window() {
    return Event() ? static_cast<CAncWindow*>(Event()->subScreens[SLOT_ANC]) : nullptr;
  }
  // Presses the arrows together for one frame, then lets one frame pass.
  void PressArrows(std::initializer_list<int> diks) {
    for (int dik : diks) h().KeyDown(dik);
    h().Step();
    for (int dik : diks) h().KeyUp(dik);
    h().Step();
  }
};

TEST_F(AncPlay, DownDownUpRightDecide) {
  ASSERT_NO_FATAL_FAILURE(OpenWarp());
  EXPECT_EQ(Window()->cursor, 0);
  PressArrows({DIK_DOWN});
  EXPECT_EQ(Window()->cursor, 3);
  PressArrows({DIK_DOWN});
  EXPECT_EQ(Window()->cursor, 5);
  PressArrows({DIK_UP, DIK_RIGHT});
  EXPECT_EQ(Window()->cursor, 4);
  EXPECT_EQ((std::vector<int>{1, 1, 1}), Sounds());
  // The map fully open, the cursor's bar under the east shrine and its help
  // written out below.
  h().Step(40);
  ExpectGoldenFrame(h().Pixels(), "anc_window.png");

  PressButton(0);
  EXPECT_EQ(GameFlags->GetNum(F_nx_area), 0xB037);
  EXPECT_EQ(Sounds(), std::vector<int>{2});
  // ANC 1 waits while the window fades out from 383 by 24 an update, the
  // first in the decision's own.
  h().Step(14);
  EXPECT_NE(Window(), nullptr);
  h().Step();
  EXPECT_EQ(Window(), nullptr);
  // The script's word and its key end the event.
  h().Step(60);
  ASSERT_NE(Event(), nullptr);
  PressButton(0);
  for (int i = 0; i < 60 && Event(); ++i) h().Step();
  EXPECT_EQ(Event(), nullptr);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(GameFlags->GetNum(F_nx_area), 0xB037);
}

}  // namespace
