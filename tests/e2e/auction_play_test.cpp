// The auction event of the test data set (etc_auction.dat) in the real game
// loop: the window over the field on an auction day, a bid above the money
// refused, a bid taken and answered by the rival's raise, then the heroine
// quits and the window closes before the script's last word.

#include <gtest/gtest.h>

#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "platform/dik.h"
#include "screens/windows/auction_window.h"
#include "tests/e2e/field_play_fixture.h"

namespace {

using fieldplay::ExpectGoldenFrame;

constexpr i32 kSeMove = 1;
constexpr i32 kSeBid = 2;
constexpr i32 kSeQuit = 3;
constexpr i32 kSeCount = 0x17;  // sound 23
constexpr i32 kSeMessageWindow = 7;
constexpr i32 kItemWatchPosition = 5;  // offering 1 in act_item's rotation

class AuctionPlay : public fieldplay::FieldPlay {
 protected:
  // 5000 in money on an auction day of the last chapter, the cursor of
  // act_item on the watch (offering 1, base price 3000); the event started
  // and its window open with the start price counted up.
  void OpenAuction() {
    ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, true));
    GameFlags->SetBit(AUCTION_DAY, true);
    GameFlags->SetNum(F_AUCTION_STEP, 0);
    GameFlags->SetNum(F_scenario, 14);
    GameFlags->SetNum(NUM_AUCTION_CURSOR, kItemWatchPosition);
    GameFlags->SetNum(NUM_money, 5000);
    RequestMode(EV, static_cast<u32>(-1), 0, "etc_auction.dat");
    for (int i = 0; i < 30 && !Window(); ++i) h().Step();
    ASSERT_NE(Window(), nullptr);
    for (int i = 0; i < 30 && !Window()->IsFinished(); ++i) h().Step();
    ASSERT_TRUE(Window()->IsFinished());
    h().Step(40);
    Sounds();
  }
  CAuctionWindow* Window() {
    return Event() ? static_cast<CAuctionWindow*>(Event()->subScreens[SLOT_AUCTION]) : nullptr;
  }
  // A key down for one frame, then a frame without it.
  void Tap(int dik) {
    h().KeyDown(dik);
    h().Step();
    h().KeyUp(dik);
    h().Step();
  }
  void TapButton(u8 button) { Tap(GetKeyAssign(button)); }
  void TapTimes(int dik, int times) {
    for (int i = 0; i < times; ++i) Tap(dik);
  }
  // Frames until the script's message waits for its key, past the wait's
  // guard frames; then the key.
  void AnswerMessage() {
    const auto waiting = [this] {
      return Event() && Event()->cursorActive && Event()->progress.keyWaitDelay == 0;
    };
    for (int n = 0; n < 200 && !waiting(); ++n) h().Step();
    ASSERT_TRUE(waiting());
    TapButton(0);
  }
  // Frames until the script has given the player the turn again.
  void StepToInput() {
    for (int n = 0; n < 200 && Window()->state != AUCTION_STATE_INPUT; ++n) h().Step();
    ASSERT_EQ(Window()->state, AUCTION_STATE_INPUT);
    h().Step();
  }
  static i32 Price() { return GameFlags->GetNum(F_AUCTION_PRICE); }
};

TEST_F(AuctionPlay, RefusedBidRaiseAndQuit) {
  ASSERT_NO_FATAL_FAILURE(OpenAuction());
  EXPECT_EQ(Price(), 300);
  EXPECT_EQ(Window()->shownPrice, 300);
  EXPECT_EQ(GameFlags->GetNum(F_auction_now), 1);

  // 6000 keyed in: too much for 5000.
  TapTimes(DIK_LEFT, 3);
  TapTimes(DIK_UP, 6);
  EXPECT_EQ(Window()->EditorValue(), 6000);
  TapButton(0);
  EXPECT_EQ(Window()->cursor, AUCTION_CURSOR_BID);
  EXPECT_EQ((std::vector<int>{kSeMove, kSeMove, kSeMove, kSeCount, kSeCount, kSeCount, kSeCount,
                              kSeCount, kSeCount, kSeMove}),
            Sounds());
  TapButton(0);
  EXPECT_EQ(Sounds(), (std::vector<int>{kSeBid, kSeMessageWindow}));
  EXPECT_EQ(Window()->state, AUCTION_STATE_NO_INPUT);  // the script talks
  ASSERT_NO_FATAL_FAILURE(AnswerMessage());
  ASSERT_NO_FATAL_FAILURE(StepToInput());
  EXPECT_EQ(Price(), 300);
  EXPECT_EQ(Window()->patience, 5);
  EXPECT_EQ(Window()->EditorValue(), 6000);  // the entry is kept
  Sounds();

  // 2000 instead: taken.
  ASSERT_EQ(Window()->cursor, 5);  // parked while input was off
  TapTimes(DIK_LEFT, 3);
  TapTimes(DIK_DOWN, 4);
  EXPECT_EQ(Window()->EditorValue(), 2000);
  h().Step(30);
  ExpectGoldenFrame(h().Pixels(), "auction_window.png");
  TapButton(0);
  TapButton(0);
  EXPECT_EQ(Price(), 2000);
  EXPECT_EQ(Window()->topBidder, 1);
  EXPECT_EQ(Window()->patience, 4);
  EXPECT_EQ(Window()->state, AUCTION_STATE_NO_INPUT);
  // The rival's turn after the word: at 2000, under a sixth of five base
  // prices, it never gives up, and raises.
  ASSERT_NO_FATAL_FAILURE(AnswerMessage());
  for (int i = 0; i < 30 && Window()->topBidder != 2; ++i) h().Step();
  EXPECT_EQ(Window()->topBidder, 2);
  EXPECT_GT(Price(), 2000);
  EXPECT_EQ(Price() % 100, 0);
  ASSERT_NO_FATAL_FAILURE(AnswerMessage());
  ASSERT_NO_FATAL_FAILURE(StepToInput());
  EXPECT_EQ(Window()->EditorValue(), Price());  // the editor loaded the raise
  Sounds();

  // Quit: cancel goes to the quit button, decide there ends the auction.
  TapButton(1);
  EXPECT_EQ(Window()->cursor, AUCTION_CURSOR_QUIT);
  TapButton(0);
  const std::vector<int> quit = Sounds();
  ASSERT_FALSE(quit.empty());
  EXPECT_EQ(quit.back(), kSeQuit);
  EXPECT_EQ(Window()->state, AUCTION_STATE_CLOSING);
  h().Step(16);
  EXPECT_EQ(Window(), nullptr);
  ASSERT_NO_FATAL_FAILURE(AnswerMessage());
  for (int i = 0; i < 60 && Event(); ++i) h().Step();
  EXPECT_EQ(Event(), nullptr);
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 5000);
  EXPECT_FALSE(GameFlags->GetBit(35));
}

}  // namespace
