// The auction window in its slot of a real event manager, frame by frame as
// the event mode runs it, on a script that answers every label as the
// auction's script does (without the talking): a refusal gives the turn
// back, an accepted bid turns input off and runs the rival's turn, a raise
// gives the turn back, an end closes the window. Every label also writes its
// code into number 900 and counts itself in number 901.

#include "screens/windows/auction_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "event/sub_screen.h"
#include "tests/event/event_window_fixture.h"
#include "tools/lib/wav_writer.h"

namespace {

using namespace evasm;
using eventtest::EventWindowTest;
using hudtest::Quad;
using hudtest::ToQuad;

constexpr i32 kPosted = 900;     // the last label's code
constexpr i32 kPostCount = 901;  // labels posted

constexpr int kNone = 0;
constexpr int kDecide = 1;
constexpr int kCancel = 2;
constexpr int kLeft = 3;
constexpr int kRight = 4;
constexpr int kUp = 5;
constexpr int kDown = 6;

// The offerings' positions in act_item's rotation.
constexpr i32 kPositionOf[AUCTION_OFFERINGS] = {0, 5, 6, 1, 3, 2, 4, 7};

constexpr i32 kSeMove = 1;
constexpr i32 kSeBid = 2;
constexpr i32 kSeQuit = 3;
constexpr i32 kSeCount = 0x17;  // sound 23

// Every code a label of the window can carry.
std::vector<u32> AllLabels() {
  std::vector<u32> out = {AUCTION_LABEL_BID_TOO_LOW,   AUCTION_LABEL_BID_TOO_HIGH,
                          AUCTION_LABEL_QUIT,          AUCTION_LABEL_HEROINE_WINS,
                          AUCTION_LABEL_OUT_OF_BIDS,   AUCTION_LABEL_BEYOND_MONEY,
                          AUCTION_LABEL_START_TOO_DEAR};
  for (u32 i = 0; i < 5; ++i) out.push_back(AUCTION_LABEL_BID_ACCEPTED + i);
  for (u32 i = 0; i < 3; ++i) out.push_back(AUCTION_LABEL_RIVAL_WINS + i);
  for (u32 i = 1; i <= 5; ++i) out.push_back(i);
  return out;
}

class AuctionWindowTest : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    for (const char* name : {"se/01.wav", "se/02.wav", "se/03_cancel.wav", "se/17_coinget.wav"}) {
      Write(name, wav);
    }
    ASSERT_NO_FATAL_FAILURE(StartSounds());
    RegisterAuctionWindow();
    // An auction day in the last chapter: every offering can come up.
    GameFlags->SetBit(AUCTION_DAY, true);
    GameFlags->SetNum(F_scenario, 14);
    GameFlags->SetNum(NUM_money, 5000);
    Offer(1);
  }
  void TearDown() override {
    for (int key : {DIK_RIGHT, DIK_LEFT, DIK_UP, DIK_DOWN}) KitTesting::SetKey(key, false);
    EventWindowTest::TearDown();
    SubScreenMakers[SLOT_AUCTION] = nullptr;
  }

  // act_item comes to the offering.
  static void Offer(i32 offering) { GameFlags->SetNum(NUM_AUCTION_CURSOR, kPositionOf[offering]); }

  // The window opened with AUCTION open (0 or 1), then AUCTION 0 when
  // thenInput; with rivalAnswers an accepted bid runs the rival's turn.
  void StartAuction(i32 open = 0, bool thenInput = false, bool rivalAnswers = true) {
    EvAsm a;
    a.Op(AUCTION, open);
    if (thenInput) a.Op(AUCTION, AUCTION_STATE_INPUT);
    a.Op(STOP);
    for (u32 code : AllLabels()) {
      a.Label(code).Op(SET_VALUE, FLUG, kPosted, static_cast<i32>(code));
      a.Op(ADD_VALUE, FLUG, kPostCount, 1);
      const bool accepted = code >= AUCTION_LABEL_BID_ACCEPTED && code < AUCTION_LABEL_QUIT;
      const bool raised = code >= 1 && code <= 5;
      const bool refused = code == AUCTION_LABEL_BID_TOO_LOW || code == AUCTION_LABEL_BID_TOO_HIGH;
      if (accepted && rivalAnswers) {
        a.Op(AUCTION, AUCTION_STATE_NO_INPUT).Op(AUCTION, AUCTION_STATE_RIVAL_TURN);
      } else if (accepted) {
        a.Op(STOP);
      } else if (raised || refused) {
        a.Op(AUCTION, AUCTION_STATE_INPUT).Op(STOP);
      } else {
        a.Op(AUCTION, AUCTION_STATE_CLOSING).Op(STOP);
      }
    }
    Start(a);
  }

  CAuctionWindow* window() { return static_cast<CAuctionWindow*>(m().subScreens[SLOT_AUCTION]); }

  // One frame with the key down, released after it; the sounds it started.
  std::vector<int> Press(int key = kNone) {
    Hold(0, key == kDecide);
    Hold(1, key == kCancel);
    KitTesting::SetKey(DIK_LEFT, key == kLeft);
    KitTesting::SetKey(DIK_RIGHT, key == kRight);
    KitTesting::SetKey(DIK_UP, key == kUp);
    KitTesting::SetKey(DIK_DOWN, key == kDown);
    Frame();
    std::vector<int> out;
    for (const std::string& path : Played()) {
      const size_t slash = path.find_last_of("\\/");
      const std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
      out.push_back(static_cast<int>(std::strtol(file.substr(0, 2).c_str(), nullptr, 16)));
    }
    return out;
  }
  // A press and a frame without keys (the next press must find the key
  // up); the sounds of both, so a move's sound a frame late is in them.
  std::vector<int> Tap(int key) {
    std::vector<int> out = Press(key);
    const std::vector<int> after = Press();
    out.insert(out.end(), after.begin(), after.end());
    return out;
  }
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) Press();
  }
  // Frames with nothing pressed until the window has opened and the shown
  // price has caught up.
  void OpenFully(int frames = 50) {
    Idle(frames);
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(window()->IsFinished());
  }
  // The editor set to value with the cursor on the bid button.
  void Enter(i32 value) {
    for (i32 k = AUCTION_EDITOR_DIGITS - 1; k >= 0; --k) {
      window()->digits[k] = value % 10;
      value /= 10;
    }
    window()->lastBid = window()->EditorValue();
    window()->cursor = window()->lastCursor = AUCTION_CURSOR_BID;
  }
  // The last label and the count of labels, as the script noted them.
  static u32 Posted() { return static_cast<u32>(GameFlags->GetNum(kPosted)); }
  static i32 PostCount() { return GameFlags->GetNum(kPostCount); }
  static i32 Price() { return GameFlags->GetNum(F_AUCTION_PRICE); }
};

// The frame's four corners are lit on the 15th update: the start price is
// then a tenth of the base price, and the window may let the script go on.
// A start price at the money or above posts 0x20005000 (offering 4's price
// of 0 only with no money); act_item's -1 and anything outside 0..7 put
// offering 7 up.
TEST_F(AuctionWindowTest, OpeningSetsTheStartPrice) {
  struct Case {
    bool auctionDay;
    i32 offering;
    i32 money;
    i32 start;
    i32 base;
    f32 iconX, iconY;
    bool tooDear;
  };
  const Case cases[] = {
      {true, 1, 5000, 300, 3000, 120, 256, false},
      {true, 0, 5000, 200, 2000, 200, 296, false},
      {true, 6, 5000, 2000, 20000, 40, 376, false},
      {true, 7, 2800, 2800, 28000, 80, 456, true},
      {true, 4, 1, 0, 0, 40, 296, false},
      {true, 4, 0, 0, 0, 40, 296, true},
      {false, 1, 5000, 2800, 28000, 80, 456, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offering);
    GameFlags->SetBit(AUCTION_DAY, c.auctionDay);
    Offer(c.offering);
    GameFlags->SetNum(NUM_money, c.money);
    GameFlags->SetNum(kPostCount, 0);
    GameFlags->SetNum(F_AUCTION_PRICE, 77);
    GameFlags->SetNum(F_AUCTION_IN, 0);
    StartAuction();
    Press();
    EXPECT_EQ(Price(), 0);
    EXPECT_EQ(GameFlags->GetNum(F_AUCTION_IN), 5);
    EXPECT_EQ(GameFlags->GetNum(F_auction_now), c.auctionDay ? c.offering : -1);
    EXPECT_EQ(window()->basePrice, c.base);
    EXPECT_EQ(window()->offerIconX, c.iconX);
    EXPECT_EQ(window()->offerIconY, c.iconY);
    Idle(13);
    EXPECT_FALSE(window()->IsFinished());
    EXPECT_EQ(Price(), 0);
    Press();
    EXPECT_TRUE(window()->IsFinished());
    EXPECT_EQ(Price(), c.start);
    Press();
    EXPECT_EQ(PostCount(), c.tooDear ? 1 : 0);
    if (c.tooDear) {
      EXPECT_EQ(Posted(), AUCTION_LABEL_START_TOO_DEAR);
    }
    hud().event.Reset();
  }
  EXPECT_EQ(&GetAuctionOffering(12), &GetAuctionOffering(7));
  EXPECT_EQ(&GetAuctionOffering(-1), &GetAuctionOffering(7));
}

// The editor with the keys: left and right move over the eight places and
// wrap on a first press, up and down turn a digit (9 and 0 wrap); the sounds
// follow a frame late. Decide on a digit goes to the bid button, cancel to
// the quit button, and decide there posts 0x20000000 with sound 3. Opened
// with AUCTION 0, the editor was loaded while the price was still 0.
TEST_F(AuctionWindowTest, EditorKeys) {
  StartAuction();
  OpenFully();
  const i32 zeros[AUCTION_EDITOR_DIGITS] = {0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(std::begin(zeros), std::end(zeros), window()->digits));
  EXPECT_EQ(window()->cursor, 5);

  EXPECT_EQ(Tap(kLeft), std::vector<int>{kSeMove});
  EXPECT_EQ(window()->cursor, 4);
  EXPECT_EQ(Tap(kUp), std::vector<int>{kSeCount});
  EXPECT_EQ(window()->digits[4], 1);
  EXPECT_EQ(Tap(kDown), std::vector<int>{kSeCount});
  EXPECT_EQ(window()->digits[4], 0);
  EXPECT_EQ(Tap(kDown), std::vector<int>{kSeCount});
  EXPECT_EQ(window()->digits[4], 9);
  EXPECT_EQ(Tap(kUp), std::vector<int>{kSeCount});
  EXPECT_EQ(window()->digits[4], 0);
  EXPECT_EQ(window()->EditorValue(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Tap(kRight), std::vector<int>{kSeMove});
  EXPECT_EQ(window()->cursor, 7);
  Tap(kRight);
  EXPECT_EQ(window()->cursor, 0);
  Tap(kLeft);
  EXPECT_EQ(window()->cursor, 7);
  Tap(kLeft);
  Tap(kLeft);
  EXPECT_EQ(window()->cursor, 5);
  Tap(kDecide);
  EXPECT_EQ(window()->cursor, AUCTION_CURSOR_BID);
  Tap(kCancel);
  EXPECT_EQ(window()->cursor, AUCTION_CURSOR_QUIT);
  EXPECT_EQ(PostCount(), 0);
  EXPECT_EQ(Tap(kDecide), std::vector<int>{kSeQuit});
  EXPECT_EQ(Posted(), AUCTION_LABEL_QUIT);
  EXPECT_EQ(PostCount(), 1);
}

// A bid is checked against the price, then against the money: equal to the
// price is too low, one above the money too high, equal to the money taken.
// A refusal leaves price, bids and bidder alone; each bid sounds 2.
TEST_F(AuctionWindowTest, BidsAgainstPriceAndMoney) {
  StartAuction(0, false, false);
  OpenFully();
  ASSERT_EQ(Price(), 300);
  struct Case {
    i32 bid;
    u32 label;
    i32 price, patience, topBidder, lastRaise, bidCount;
    std::vector<int> sounds;  // the bid's, then the shown price's
  };
  const Case cases[] = {
      {300, AUCTION_LABEL_BID_TOO_LOW, 300, 5, 0, 0, 0, {kSeBid}},
      {5001, AUCTION_LABEL_BID_TOO_HIGH, 300, 5, 0, 0, 0, {kSeBid}},
      {5000, AUCTION_LABEL_BID_ACCEPTED + 4, 5000, 4, 1, 4700, 1, {kSeBid, kSeCount, kSeCount}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bid);
    Enter(c.bid);
    EXPECT_EQ(Tap(kDecide), c.sounds);
    EXPECT_EQ(Posted(), c.label);
    EXPECT_EQ(Price(), c.price);
    EXPECT_EQ(window()->patience, c.patience);
    EXPECT_EQ(window()->topBidder, c.topBidder);
    EXPECT_EQ(window()->lastRaise, c.lastRaise);
    EXPECT_EQ(window()->bidCount, c.bidCount);
    EXPECT_EQ(window()->state, AUCTION_STATE_INPUT);  // a label changes no state
  }
}

// The rival's raise, stepped by its size: at least 10, the cut to 9000
// before the stepping, a value on a multiple still rising a step, 999999 at
// most.
TEST(AuctionRaise, Steps) {
  struct Case {
    i64 price;
    i32 roll;
    i64 raised;
  };
  const Case cases[] = {
      {20000, 0, 22000}, {0, 5, 10},          {100000, 0, 110000}, {100000, 5, 110000},
      {90, 0, 100},      {100, 0, 120},       {750, 0, 800},       {5000, 0, 5500},
      {80000, 0, 90000}, {999990, 0, 999999}, {999999, 3, 999999}, {-50, 0, -40},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AuctionRaise(c.price, c.roll), c.raised) << c.price << " roll " << c.roll;
  }
}

// The rival's chance to give up in thousandths: nothing while the price is
// at most 15 % of the base price, more with bigger raises and more bids,
// never above certain; a base price of 0 (or too small for a divisor) counts
// as the top of that factor.
TEST(AuctionGiveUpThreshold, Chances) {
  struct Case {
    i64 price;
    i32 base, lastRaise, bidCount;
    i32 threshold;
  };
  const Case cases[] = {
      {450, 3000, 5000, 9, 0},       {15449, 3000, 5000, 9, 0},
      {15450, 3000, 2250, 1, 675},   {15450, 3000, 1125, 1, 337},
      {15450, 3000, 1124, 1, 0},     {16000, 3000, 15700, 0, 500},
      {16000, 3000, 15700, 3, 1000}, {16000, 3000, 15700, 1000000, 1000},
      {-999999, 3000, 15700, 3, 0},  {10, 0, 10, 1, 675},
      {100, 1, 1, 1, 675},           {12000, 2000, 11800, 1, 675},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AuctionGiveUpThreshold(c.price, c.base, c.lastRaise, c.bidCount), c.threshold)
        << c.price << " " << c.base << " " << c.lastRaise << " " << c.bidCount;
  }
}

// Five bids keyed in, one more than the price each, and the rival raising
// after each: the raise's label is the bids she has left; after the fifth
// it posts 0x20003000 although she has the money, and AUCTION 2 closes the
// window on the 17th closing update. Opened with AUCTION 1, the editor loads
// the start price at the following AUCTION 0.
TEST_F(AuctionWindowTest, FiveBidsThenTheRivalWins) {
  Offer(6);
  GameFlags->SetNum(NUM_money, 999999);
  StartAuction(AUCTION_STATE_NO_INPUT, true);
  OpenFully();
  ASSERT_EQ(Price(), 2000);
  const i32 start[AUCTION_EDITOR_DIGITS] = {0, 0, 2, 0, 0, 0};
  EXPECT_TRUE(std::equal(std::begin(start), std::end(start), window()->digits));
  for (i32 round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    if (window()->cursor == AUCTION_CURSOR_BID) Tap(kLeft);
    ASSERT_EQ(window()->cursor, 5);
    const i32 price = Price();
    Tap(kUp);
    Tap(kDecide);
    // The bid, and in the next step the script: input off, the rival's
    // turn, the raise's label and the player's turn.
    Tap(kDecide);
    EXPECT_EQ(window()->lastRaise, Price() - (price + 1));
    EXPECT_GT(window()->lastRaise, 0);
    EXPECT_EQ(window()->topBidder, 2);
    EXPECT_EQ(window()->bidCount, 2 * round + 2);
    EXPECT_EQ(window()->EditorValue(), Price());  // loaded by AUCTION 0
    if (round < 4) {
      EXPECT_EQ(Posted(), static_cast<u32>(4 - round));
    }
  }
  EXPECT_EQ(Posted(), AUCTION_LABEL_OUT_OF_BIDS);
  EXPECT_EQ(PostCount(), 10);
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 999999);
  Idle(15);  // the 16th closing update: the bid's frame ran the first
  ASSERT_NE(window(), nullptr);
  Press();
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(PostCount(), 10);  // closing posts nothing
}

// The rival's turn as AUCTION 3 runs it, the generator reset first (and
// drawn from skip times; the give-up test draws one when its outcome is
// open): no give-up before the first bid, even at 999999, nor while the
// price is at most 15 % of the base price (a raise of 450 by the second
// number, 18467 % 6 = 5, to 585, stepped to 600); a sure give-up at 999999
// (to the heroine's bid, or the rival's own with variant 41 % 3); the raises
// of 20000 (the seventh number, 11478, is a multiple of 6), 100000 and 0;
// the raise's label by patience and money.
TEST_F(AuctionWindowTest, RivalTurns) {
  struct Case {
    i32 topBidder, price, patience, money, skip;
    i32 raised;  // -1: gave up
    u32 label;
  };
  const Case cases[] = {
      {0, 20000, 5, 999999, 6, 22000, 5},
      {0, 100000, 3, 999999, 0, 110000, 3},
      {0, 0, 5, 999999, 0, 10, 5},
      {0, 999999, 5, 999999, 0, 999999, AUCTION_LABEL_BEYOND_MONEY},
      {1, 450, 5, 999999, 0, 600, 5},
      {1, 20000, 0, 999999, 5, 22000, AUCTION_LABEL_OUT_OF_BIDS},
      {2, 20000, 2, 22000, 5, 22000, AUCTION_LABEL_BEYOND_MONEY},
      {1, 999999, 5, 999999, 0, -1, AUCTION_LABEL_HEROINE_WINS},
      {2, 999999, 5, 999999, 0, -1, AUCTION_LABEL_RIVAL_WINS + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    GameFlags->SetNum(NUM_money, c.money);
    StartAuction();
    OpenFully(20);
    GameFlags->SetNum(F_AUCTION_PRICE, c.price);
    window()->topBidder = c.topBidder;
    window()->patience = c.patience;
    window()->lastRaise = 0;
    window()->bidCount = 9;
    ResetGameRand();
    for (i32 i = 0; i < c.skip; ++i) GameRand();
    window()->SetState(AUCTION_STATE_RIVAL_TURN);
    EXPECT_EQ(window()->state, AUCTION_STATE_INPUT);  // the turn changes no state
    if (c.raised >= 0) {
      EXPECT_EQ(Price(), c.raised);
      EXPECT_EQ(window()->topBidder, 2);
      EXPECT_EQ(window()->lastRaise, c.raised - c.price);
      EXPECT_EQ(window()->bidCount, 10);
      EXPECT_EQ(window()->digits[0], -1);
    } else {
      EXPECT_EQ(Price(), c.price);
      EXPECT_EQ(window()->bidCount, 9);
    }
    Press();
    EXPECT_EQ(Posted(), c.label);
    hud().event.Reset();
  }
}

// The heroine wins when the rival gives up to her bid (the generator reset,
// its first number 41 is below the chance of 675): the offering by number
// 771, anything outside 0..7 being offering 7, and the price off her money,
// never below 0.
TEST_F(AuctionWindowTest, TheAward) {
  struct Case {
    i32 offering, bid;
    i32 offeringAtAward;  // number 771 as the rival's turn finds it
    i32 moneyAtAward;
    i32 moneyAfter;
    i32 bit;
  };
  const Case cases[] = {
      {0, 12000, 0, 20000, 8000, MEDAL0 + 5},
      {1, 16000, 1, 20000, 4000, 35},
      {1, 16000, 12, 20000, 4000, 72},
      {1, 16000, 1, 100, 0, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offering);
    for (i32 bit = MEDAL0; bit < MEDAL0 + 7; ++bit) GameFlags->SetBit(bit, false);
    for (i32 bit : {35, 37, 38, 39, 50, 55, 72}) GameFlags->SetBit(bit, false);
    GameFlags->SetNum(NUM_LEVEL_CAP, 3);
    GameFlags->SetNum(kPosted, 0);
    GameFlags->SetNum(NUM_money, 20000);
    Offer(c.offering);
    StartAuction();
    OpenFully();
    Enter(c.bid);
    Press(kDecide);
    ASSERT_EQ(Posted(), 0u);
    GameFlags->SetNum(F_auction_now, c.offeringAtAward);
    GameFlags->SetNum(NUM_money, c.moneyAtAward);
    ResetGameRand();
    Press();  // the script: input off, the rival's turn
    EXPECT_EQ(Posted(), AUCTION_LABEL_HEROINE_WINS);
    EXPECT_EQ(GameFlags->GetNum(NUM_money), c.moneyAfter);
    EXPECT_TRUE(GameFlags->GetBit(c.bit));
    for (i32 bit : {MEDAL0 + 5, 35, 37, 38, 39, 50, 55, 72}) {
      if (bit != c.bit) {
        EXPECT_FALSE(GameFlags->GetBit(bit)) << bit;
      }
    }
    // The knight medal goes through `medal`, which raises the level cap.
    EXPECT_EQ(GameFlags->GetNum(NUM_LEVEL_CAP), c.offering == 0 ? 4 : 3);
    hud().event.Reset();
  }
}

// The editor loads the price held to what six digits show, and only when
// marked: a later AUCTION 0 keeps the player's entry. A rival's turn taken
// while input is on marks the editor, which loads before the next input,
// without the sound of a changed entry.
TEST_F(AuctionWindowTest, EditorLoadsThePriceWithinSixDigits) {
  StartAuction(AUCTION_STATE_NO_INPUT);
  OpenFully();
  struct Case {
    i32 price;
    i32 shown[AUCTION_EDITOR_DIGITS];
  };
  const Case cases[] = {
      {1234567, {9, 9, 9, 9, 9, 9}},
      {-5, {0, 0, 0, 0, 0, 0}},
      {4321, {0, 0, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    window()->digits[0] = -1;
    GameFlags->SetNum(F_AUCTION_PRICE, c.price);
    window()->SetState(AUCTION_STATE_INPUT);
    EXPECT_TRUE(std::equal(std::begin(c.shown), std::end(c.shown), window()->digits));
    EXPECT_EQ(window()->lastBid, window()->EditorValue());
  }
  GameFlags->SetNum(F_AUCTION_PRICE, 500);
  window()->SetState(AUCTION_STATE_INPUT);
  EXPECT_EQ(window()->EditorValue(), 4321);

  Idle(60);  // the shown price has counted to 500
  // A mark met by the input (a rival's turn taken with input on): the
  // editor loads before it is read, without the sound of a changed entry.
  window()->digits[0] = -1;
  GameFlags->SetNum(F_AUCTION_PRICE, 4000);
  window()->shownPrice = 4000;
  EXPECT_TRUE(Press().empty());
  EXPECT_EQ(window()->EditorValue(), 4000);
  EXPECT_EQ(window()->digits[2], 4);
}

// The shown price counts toward the price, by the gap's size, with sound 23
// each update; above the price it stays.
TEST_F(AuctionWindowTest, ShownPriceCountsUp) {
  StartAuction();
  OpenFully();
  GameFlags->SetNum(F_AUCTION_PRICE, 300000);
  struct Case {
    i32 gap, step;
  };
  const Case cases[] = {{20000, 9999}, {19999, 999}, {2000, 999}, {1999, 99}, {200, 99},
                        {199, 9},      {20, 9},      {19, 1},     {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    window()->shownPrice = 300000 - c.gap;
    EXPECT_EQ(Press(), std::vector<int>{kSeCount});
    EXPECT_EQ(window()->shownPrice, 300000 - c.gap + c.step);
  }
  window()->shownPrice = 300001;
  EXPECT_TRUE(Press().empty());
  EXPECT_EQ(window()->shownPrice, 300001);
}

// The panels come in one after another (alphas from 0, -64 and -128, 24 an
// update, sliding in once lit) and, closing, fade and slide out once below
// 255 from their ceilings of 383, 319 and 255.
TEST_F(AuctionWindowTest, PanelsComeInOneAfterAnotherAndGo) {
  StartAuction();
  Idle(3);
  EXPECT_EQ(window()->offerPanelAlpha, 72);
  EXPECT_EQ(window()->offerPanelSlide, 5.0f);
  EXPECT_EQ(window()->pricePanelAlpha, 8);
  EXPECT_EQ(window()->pricePanelSlide, 7.0f);
  EXPECT_EQ(window()->bidderPanelAlpha, -56);
  EXPECT_EQ(window()->bidderPanelSlide, 8.0f);
  OpenFully();
  EXPECT_EQ(window()->offerPanelAlpha, 383);
  EXPECT_EQ(window()->pricePanelAlpha, 319);
  EXPECT_EQ(window()->bidderPanelAlpha, 255);
  EXPECT_EQ(window()->bidderPanelSlide, 0.0f);
  window()->SetState(AUCTION_STATE_CLOSING);
  Press();
  EXPECT_EQ(window()->offerPanelAlpha, 359);
  EXPECT_EQ(window()->offerPanelSlide, 0.0f);
  EXPECT_EQ(window()->bidderPanelAlpha, 231);
  EXPECT_EQ(window()->bidderPanelSlide, 1.0f);
  EXPECT_EQ(window()->cursor, 5);
}

// The open window's quads from its text texture: the money panel from the
// rows at 230, the editor with its name at full alpha while the cursor is
// on a digit and the two buttons dimmed, the offering's name, the price
// label and digits, the bidder label and name; from the skin the icon and
// the currency mark, and the cursor's bar under the units digit.
TEST_F(AuctionWindowTest, OpenWindowQuads) {
  StartAuction();
  OpenFully();
  std::vector<Quad> text;
  for (const auto& r : DrawnFrom(window()->textTexture)) text.push_back(ToQuad(r));
  const std::vector<Quad> expected = {
      {340, 304, 140, 20, 0, 230, 140, 20, 255},  // the money panel: 5000
      {560, 304, 10, 20, 140, 230, 10, 20, 255},
      {548, 304, 10, 20, 140, 230, 10, 20, 255},
      {536, 304, 10, 20, 140, 230, 10, 20, 255},
      {524, 304, 10, 20, 190, 230, 10, 20, 255},
      {90, 412, 24, 24, 0, 48, 24, 24, 255},  // the editor: 000000
      {114, 412, 24, 24, 0, 48, 24, 24, 255},
      {138, 412, 24, 24, 0, 48, 24, 24, 255},
      {162, 412, 24, 24, 0, 48, 24, 24, 255},
      {186, 412, 24, 24, 0, 48, 24, 24, 255},
      {210, 412, 24, 24, 0, 48, 24, 24, 255},
      {234, 412, 96, 24, 0, 168, 96, 24, 255},
      {376, 412, 72, 24, 96, 168, 72, 24, 128},
      {472, 412, 72, 24, 168, 168, 72, 24, 128},
      {348, 112, 240, 24, 0, 0, 240, 24, 255},   // the offering's name
      {272, 160, 120, 24, 0, 24, 120, 24, 255},  // the price: 300
      {544, 180, 24, 24, 0, 48, 24, 24, 255},
      {520, 180, 24, 24, 0, 48, 24, 24, 255},
      {496, 180, 24, 24, 72, 48, 24, 24, 255},
      {272, 216, 144, 24, 0, 72, 144, 24, 255},  // the bidder: nobody
      {448, 236, 144, 24, 0, 96, 144, 24, 255},
  };
  EXPECT_EQ(text, expected);

  std::vector<Quad> skin;
  for (const auto& r : DrawnFrom(SkinTexture())) skin.push_back(ToQuad(r));
  const Quad icon{298, 104, 40, 40, 120, 256, 40, 40, 255};
  const Quad currency{568, 186, 24, 16, 480, 496, 24, 16, 255};
  EXPECT_NE(std::find(skin.begin(), skin.end(), icon), skin.end());
  EXPECT_NE(std::find(skin.begin(), skin.end(), currency), skin.end());
  std::vector<Quad> bars;
  for (const Quad& q : skin) {
    if (q.sx == 256 && q.sy == 64) bars.push_back(q);
  }
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].dx, 204.0f);
  EXPECT_EQ(bars[0].dy, 408.0f);
  EXPECT_EQ(bars[0].dw, 36.0f);

  // On the quit button the editor dims and the quit button lights; with
  // input off the editor row goes and the bars fade out.
  Tap(kCancel);
  text.clear();
  for (const auto& r : DrawnFrom(window()->textTexture)) text.push_back(ToQuad(r));
  EXPECT_EQ(text[5].alpha, 128u);
  EXPECT_EQ(text[12].alpha, 128u);
  EXPECT_EQ(text[13].alpha, 255u);
  window()->SetState(AUCTION_STATE_NO_INPUT);
  Idle(16);
  EXPECT_EQ(DrawnFrom(window()->textTexture).size(), 5u + 7u);
  for (const auto& r : DrawnFrom(SkinTexture())) EXPECT_FALSE(r.src.x == 256 && r.src.y == 64);
  EXPECT_EQ(window()->cursor, 5);
}

}  // namespace
