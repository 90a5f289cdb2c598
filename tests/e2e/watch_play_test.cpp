// The adventure record of the test data set (etc_watch.dat) in the real game
// loop: the panel over the frozen field with the records, a decide that
// posts the label, and the script's close, after which the event ends.

#include <gtest/gtest.h>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "screens/windows/watch_window.h"
#include "tests/e2e/field_play_fixture.h"
#include "tests/support/fixed_wall_clock.h"

namespace {

using fieldplay::ExpectGoldenFrame;

constexpr i64 kNow = 1700000000;

class WatchPlay : public fieldplay::FieldPlay {
 protected:
  CWatchWindow* Window() {
    return Event() ? static_cast<CWatchWindow*>(Event()->subScreens[SLOT_WATCH]) : nullptr;
  }

  FixedWallClock clock_{kNow};
};

TEST_F(WatchPlay, RecordOpensOverTheFieldAndCloses) {
  ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, true));
  GameFlags->SetNum(NUM_difficult, 2);
  // 999:59:55 played: five seconds since the count last started.
  GameFlags->SetNum(NUM_PLAY_TIME, 3599990);
  GameFlags->SetNum(NUM_time_load, static_cast<i32>(kNow - 5));
  GameFlags->SetNum(NUM_cnt_walk, 12345);
  GameFlags->SetNum(NUM_cnt_sword, 678);
  GameFlags->SetNum(NUM_HP_LOST, 90);
  GameFlags->SetNum(NUM_MP_USED, 16 * 250 + 15);
  GameFlags->SetNum(NUM_MONEY_GAINED, 99999999);
  GameFlags->SetNum(NUM_EXP_CHANGED, 0);
  GameFlags->SetNum(NUM_SAVE_COUNT, 3);
  RequestMode(EV, static_cast<u32>(-1), 0, "etc_watch.dat");
  for (int i = 0; i < 30 && !Window(); ++i) h().Step();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Event()->windowKind, WINDOW_FULLSCREEN);
  EXPECT_EQ(Event()->drawsnap, 1);
  EXPECT_EQ(Window()->record[3], 250);

  // Fully in: the panel, its border, the purple header and the records.
  h().Step(60);
  EXPECT_EQ(Window()->hours, 999);
  EXPECT_EQ(Window()->seconds, 55);
  ExpectGoldenFrame(h().Pixels(), "watch_record.png");
  Sounds();

  PressButton(0);
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  // The label's WATCH 1 closes the panel in 30 updates; then the event ends.
  h().Step(29);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->state, 1);
  h().Step();
  EXPECT_EQ(Window(), nullptr);
  for (int i = 0; i < 5 && Event(); ++i) h().Step();
  EXPECT_EQ(Event(), nullptr);
  EXPECT_TRUE(Sounds().empty());
}

}  // namespace
