// A new game's live flags: what is set, what is cleared, what survives, and
// the play-time count started from the calendar clock.

#include "app/game_flags_init.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/flag_store.h"
#include "tests/support/fixed_wall_clock.h"

namespace {

// Runs InitGameFlags and returns the text of any FatalError it throws, or an empty string when the
// call returns normally; exceptions of other types are not caught here.
std::string FatalText(i32 difficulty) {
  try {
    InitGameFlags(difficulty);
  } catch (const FatalError& e) {
    return e.text;
  }
  return "";
}

// The game's store is put back as it was after each test.
class NewGameFlags : public ::testing::Test {
 protected:
  // Keeps a full image of the shared store before each test, because every test writes into the
  // one global GameFlags.
  void SetUp() override { kept_ = GameFlags->BuildImage(); }
  void TearDown() override {
    // TearDown reads the image past its first 32 bytes as six blocks in a fixed order: live bits,
    // snapshot bits, live numbers, snapshot numbers, live strings, snapshot strings. Each block
    // has the size of the store's own arrays, so the three loops must keep this order.
    const u8* p = kept_.data() + 32;
    for (u8* a : {GameFlags->bits, GameFlags->snapBits}) {
      std::memcpy(a, p, GameFlags->bitBytes);
      p += GameFlags->bitBytes;
    }
    for (i32* a : {GameFlags->numbers, GameFlags->snapNumbers}) {
      std::memcpy(a, p, GameFlags->numBytes);  // little-endian machine, as the image
      p += GameFlags->numBytes;
    }
    for (char* a : {GameFlags->strings, GameFlags->snapStrings}) {
      std::memcpy(a, p, GameFlags->strBytes);
      p += GameFlags->strBytes;
    }
  }
  std::vector<u8> kept_;
};

// The rejected values 4 and -1 must throw before anything is written, so number 500 keeps its 7.
TEST_F(NewGameFlags, DifficultiesOutsideZeroToThreeAreFatalAndChangeNothing) {
  GameFlags->SetNum(500, 7);
  EXPECT_EQ(FatalText(4), "フラグの初期化時、不正な値4が渡されました。");
  EXPECT_EQ(FatalText(-1), "フラグの初期化時、不正な値-1が渡されました。");
  EXPECT_EQ(GameFlags->GetNum(500), 7);
  // Both ends of the accepted range pass, and each difficulty lands in number 16.
  for (i32 d : {0, 3}) {
    EXPECT_EQ(FatalText(d), "") << d;
    EXPECT_EQ(GameFlags->GetNum(16), d);
  }
}

TEST_F(NewGameFlags, ANewGameClearsTheLiveFlagsAndSetsItsOwn) {
  FixedWallClock clock(1751533500);
  GameFlags->SetNum(500, 9);
  GameFlags->SetNum(774, 3600);
  GameFlags->SetBit(900, true);
  GameFlags->SetStr(5, "Frm05.dat");
  // Number 501 is set after the snapshot, so the snapshot holds 0 for it while holding 9 for
  // number 500.
  GameFlags->SaveSnapshot();  // the restart point holds the old play
  GameFlags->SetNum(501, 4);

  InitGameFlags(2);

  // These are the only bits set after a new game; every other bit, including bit 900 set above,
  // must read false.
  const i32 bits[] = {32, 48, 64, 627, 640, 646, 664, 670, 683, 691};
  for (i32 i = 0; i < FLAG_BIT_COUNT; ++i) {
    const bool set = std::find(std::begin(bits), std::end(bits), i) != std::end(bits);
    EXPECT_EQ(GameFlags->GetBit(i), set) << i;
  }
  struct Number {
    i32 index, value;
  };
  // Any number not listed must read 0, so 500, 501 and 774 are all cleared; number 775 takes the
  // fixed clock's seconds.
  const Number numbers[] = {{16, 2}, {36, 3}, {37, 72},  {38, 72}, {39, 384}, {40, 384},
                            {41, 1}, {42, 0}, {43, 300}, {44, 0},  {131, -1}, {775, 1751533500}};
  for (i32 i = 0; i < FLAG_NUM_COUNT; ++i) {
    i32 expected = 0;
    for (const Number& n : numbers) {
      if (n.index == i) expected = n.value;
    }
    EXPECT_EQ(GameFlags->GetNum(i), expected) << i;
  }
  EXPECT_STREQ(GameFlags->GetStr(5), "");

  // InitGameFlags changes only the live arrays, so the old play is still in the snapshot.
  EXPECT_EQ(GameFlags->snapNumbers[500], 9);
  EXPECT_EQ(GameFlags->snapNumbers[774], 3600);
  EXPECT_EQ(GameFlags->snapNumbers[501], 0);
  // Strings sit in 24-byte slots, so slot 5 starts 120 bytes into the snapshot strings.
  EXPECT_STREQ(GameFlags->snapStrings + 5 * 24, "Frm05.dat");
}

TEST_F(NewGameFlags, ThePlayTimeReferenceKeepsTheLow32BitsAfter2038) {
  FixedWallClock clock(4102444800);  // 2100-01-01 00:00 UTC
  // The clock value does not fit in an i32, so number 775 holds its low 32 bits read back as
  // signed.
  InitGameFlags(1);
  EXPECT_EQ(GameFlags->GetNum(775), -192522496);  // 4102444800 - 2^32
}

}  // namespace
