// Game input over injected key and pad state: the direction's auto-repeat,
// keyboard and pad together, the game buttons and the skip key, assignments
// with their swap and repair, capture, and the menu-cursor step.

#include "app/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/key_assign.h"
#include "platform/dik.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"

namespace {

constexpr i32 FULL = 65535;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitTesting::SetInjectedInput(true);
    KitTesting::ClearKeys();
    KitTesting::SetJoystick(nullptr);
    KitInput::Refresh();
    ResetInput();
  }
  void TearDown() override {
    KitTesting::ClearKeys();
    KitTesting::SetJoystick(nullptr);
    KitInput::Refresh();
    KitTesting::SetInjectedInput(false);
    ResetInput();
  }

  // One frame: the kit takes its snapshot, then the game its states.
  static void Frame() {
    KitInput::Refresh();
    UpdateInput();
  }
  static void Pad(i32 x, i32 y, std::initializer_list<i32> held = {}) {
    JoystickState s;
    s.x = x;
    s.y = y;
    for (i32 b : held) s.buttons[b] = 0x80;
    KitTesting::SetJoystick(&s);
  }
};

TEST_F(InputTest, HeldDirectionPressesThenRepeatsFromTheEighteenthFrame) {
  std::vector<u8> expected(30, INPUT_HELD);
  expected[0] = INPUT_PRESSED;
  for (i32 f : {18, 21, 24, 27}) expected[f] = INPUT_REPEAT;

  KitTesting::SetKey(DIK_RIGHT, true);
  std::vector<u8> seen;
  for (i32 f = 0; f < 30; ++f) {
    Frame();
    seen.push_back(GetDirState());
    EXPECT_EQ(GetInputX(), 1);
    EXPECT_EQ(GetInputY(), 0);
  }
  EXPECT_EQ(seen, expected);

  KitTesting::SetKey(DIK_RIGHT, false);
  Frame();
  EXPECT_EQ(GetDirState(), INPUT_RELEASED);
  Frame();
  EXPECT_EQ(GetDirState(), INPUT_UP);

  // A new press starts the count again.
  KitTesting::SetKey(DIK_UP, true);
  seen.clear();
  for (i32 f = 0; f < 30; ++f) {
    Frame();
    seen.push_back(GetDirState());
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(GetInputY(), -1);
}

TEST_F(InputTest, TurningWhileHeldKeepsTheRepeatGoing) {
  KitTesting::SetKey(DIK_RIGHT, true);
  for (i32 f = 0; f < 10; ++f) Frame();
  KitTesting::SetKey(DIK_RIGHT, false);
  KitTesting::SetKey(DIK_DOWN, true);
  std::vector<u8> seen;
  for (i32 f = 10; f < 19; ++f) {
    Frame();
    seen.push_back(GetDirState());
  }
  EXPECT_EQ(seen, (std::vector<u8>{1, 1, 1, 1, 1, 1, 1, 1, INPUT_REPEAT}));
  EXPECT_EQ(GetInputX(), 0);
  EXPECT_EQ(GetInputY(), 1);
}

TEST_F(InputTest, KeyboardAndPadAddUpAndOppositesCancel) {
  struct Case {
    std::vector<i32> keys;
    bool pad;
    i32 padX, padY;
    i8 x, y;
    u8 dir;
  };
  const Case cases[] = {
      {{DIK_RIGHT}, true, -FULL, 0, 0, 0, INPUT_UP},  // right key, pad left
      {{DIK_UP}, true, 0, FULL, 0, 0, INPUT_UP},      // up key, pad down
      {{DIK_LEFT, DIK_RIGHT}, false, 0, 0, 0, 0, INPUT_UP},
      {{DIK_RIGHT}, true, FULL, 0, 1, 0, INPUT_PRESSED},  // both right: still 1
      {{DIK_DOWN}, true, -FULL, 0, -1, 1, INPUT_PRESSED},
      {{}, true, 16384, -16384, 0, 0, INPUT_UP},  // a quarter push is not enough
      {{}, true, 16385, -16385, 1, -1, INPUT_PRESSED},
      {{DIK_UP}, false, 0, 0, 0, -1, INPUT_PRESSED},  // no pad: keyboard alone
  };
  for (const Case& c : cases) {
    ResetInput();
    KitTesting::ClearKeys();
    for (i32 k : c.keys) KitTesting::SetKey(k, true);
    if (c.pad) {
      Pad(c.padX, c.padY);
    } else {
      KitTesting::SetJoystick(nullptr);
    }
    Frame();
    EXPECT_EQ(GetInputX(), c.x) << c.padX << "," << c.padY;
    EXPECT_EQ(GetInputY(), c.y) << c.padX << "," << c.padY;
    EXPECT_EQ(GetDirState(), c.dir) << c.padX << "," << c.padY;
  }
}

TEST_F(InputTest, ButtonsFollowTheirKeyOrPadButtonAndSkipFollowsEitherCtrl) {
  const u8 cycle[] = {INPUT_PRESSED, INPUT_HELD, INPUT_RELEASED, INPUT_UP};
  // Button 0 by its key V.
  for (i32 f = 0; f < 4; ++f) {
    KitTesting::SetKey(DIK_V, f < 2);
    Frame();
    EXPECT_EQ(GetButtonState(0), cycle[f]) << f;
    EXPECT_EQ(GetButtonState(1), INPUT_UP);
  }
  // Button 2 by pad button 2; the pad's other buttons drive nothing here.
  for (i32 f = 0; f < 4; ++f) {
    Pad(0, 0, f < 2 ? std::initializer_list<i32>{2, 9} : std::initializer_list<i32>{9});
    Frame();
    EXPECT_EQ(GetButtonState(2), cycle[f]) << f;
    EXPECT_EQ(GetButtonState(3), INPUT_UP);
  }
  // The skip key, by left then right Ctrl without a gap.
  KitTesting::SetKey(DIK_LCONTROL, true);
  Frame();
  EXPECT_EQ(GetSkipKeyState(), INPUT_PRESSED);
  KitTesting::SetKey(DIK_LCONTROL, false);
  KitTesting::SetKey(DIK_RCONTROL, true);
  Frame();
  EXPECT_EQ(GetSkipKeyState(), INPUT_HELD);
  KitTesting::SetKey(DIK_RCONTROL, false);
  Frame();
  EXPECT_EQ(GetSkipKeyState(), INPUT_RELEASED);
}

TEST_F(InputTest, ButtonsOutsideTheFourReadAsUpAndPadValuesPastSixteenNeverHold) {
  KitTesting::SetKey(DIK_V, true);
  Frame();
  EXPECT_EQ(GetButtonState(4), INPUT_UP);
  EXPECT_EQ(GetButtonState(255), INPUT_UP);

  PadAssign[1] = 16;
  PadAssign[3] = 255;
  JoystickState s;
  for (u8& b : s.buttons) b = 0x80;
  KitTesting::SetJoystick(&s);
  Frame();
  EXPECT_EQ(GetButtonState(0), INPUT_HELD);
  EXPECT_EQ(GetButtonState(1), INPUT_UP);
  EXPECT_EQ(GetButtonState(2), INPUT_PRESSED);
  EXPECT_EQ(GetButtonState(3), INPUT_UP);
}

TEST_F(InputTest, AssigningATakenCodeSwapsItWithTheButtonThatHadIt) {
  SetKeyAssign(0, DIK_C);
  EXPECT_EQ(std::vector<u8>(KeyAssign, KeyAssign + 4),
            (std::vector<u8>{DIK_C, DIK_V, DIK_X, DIK_Z}));
  KitTesting::SetKey(DIK_C, true);
  Frame();
  EXPECT_EQ(GetButtonState(0), INPUT_PRESSED);
  EXPECT_EQ(GetButtonState(1), INPUT_UP);

  SetKeyAssign(2, DIK_Q);  // a free code: nothing else moves
  EXPECT_EQ(std::vector<u8>(KeyAssign, KeyAssign + 4),
            (std::vector<u8>{DIK_C, DIK_V, DIK_Q, DIK_Z}));
  SetPadAssign(3, 0);
  EXPECT_EQ(std::vector<u8>(PadAssign, PadAssign + 4), (std::vector<u8>{3, 1, 2, 0}));

  // Buttons past 3: refused, and read as -1.
  SetKeyAssign(4, DIK_Z);
  SetPadAssign(200, 1);
  EXPECT_EQ(std::vector<u8>(KeyAssign, KeyAssign + 4),
            (std::vector<u8>{DIK_C, DIK_V, DIK_Q, DIK_Z}));
  EXPECT_EQ(std::vector<u8>(PadAssign, PadAssign + 4), (std::vector<u8>{3, 1, 2, 0}));
  EXPECT_EQ(GetKeyAssign(2), DIK_Q);
  EXPECT_EQ(GetPadAssign(0), 3);
  EXPECT_EQ(GetKeyAssign(4), -1);
  EXPECT_EQ(GetPadAssign(4), -1);
}

TEST(KeyAssignRepair, BadKeysTakeAFreeOneOfVCXZAndBadPadValuesTheLowestFree) {
  struct Case {
    u8 keys[4], pads[4];
    u8 wantKeys[4], wantPads[4];
  };
  const Case cases[] = {
      // Enter is not assignable; V, C and X are taken, so Z.
      {{0x1C, 0x2F, 0x2E, 0x2D}, {0, 1, 2, 3}, {0x2C, 0x2F, 0x2E, 0x2D}, {0, 1, 2, 3}},
      // Unset pads.
      {{0x2F, 0x2E, 0x2D, 0x2C}, {255, 255, 255, 255}, {0x2F, 0x2E, 0x2D, 0x2C}, {0, 1, 2, 3}},
      // Each repair sees the ones before it: Escape takes C (V is held), F1 X.
      {{0x01, 0x3B, 0x2F, 0x10}, {16, 3, 0, 200}, {0x2E, 0x2D, 0x2F, 0x10}, {1, 3, 0, 2}},
      // The row ends are allowed, the codes just past them are not; 15 stays.
      {{0x0B, 0x0C, 0x26, 0x33}, {15, 14, 13, 12}, {0x0B, 0x2F, 0x26, 0x2E}, {15, 14, 13, 12}},
      {{0x1E, 0x1D, 0x32, 0x00}, {0, 0, 0, 0}, {0x1E, 0x2F, 0x32, 0x2E}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    u8 k[4] = {c.keys[0], c.keys[1], c.keys[2], c.keys[3]};
    u8 p[4] = {c.pads[0], c.pads[1], c.pads[2], c.pads[3]};
    ValidateKeyAssign(&k[0], &k[1], &k[2], &k[3], &p[0], &p[1], &p[2], &p[3]);
    EXPECT_EQ(std::vector<u8>(k, k + 4), std::vector<u8>(c.wantKeys, c.wantKeys + 4));
    EXPECT_EQ(std::vector<u8>(p, p + 4), std::vector<u8>(c.wantPads, c.wantPads + 4));
  }
}

TEST_F(InputTest, CaptureFindsTheFirstAllowedKeyAndTheLowestPadButton) {
  Frame();
  EXPECT_EQ(CaptureKey(), -1);
  EXPECT_EQ(CapturePadButton(), -1);  // no pad

  KitTesting::SetKey(DIK_RETURN, true);  // not assignable
  KitTesting::SetKey(DIK_UP, true);
  Frame();
  EXPECT_EQ(CaptureKey(), -1);
  KitTesting::SetKey(DIK_M, true);
  KitTesting::SetKey(DIK_A, true);
  Frame();
  EXPECT_EQ(CaptureKey(), DIK_A);
  KitTesting::SetKey(DIK_0, true);
  Frame();
  EXPECT_EQ(CaptureKey(), DIK_0);

  Pad(0, 0);
  Frame();
  EXPECT_EQ(CapturePadButton(), -1);
  Pad(0, 0, {15, 9, 5});
  Frame();
  EXPECT_EQ(CapturePadButton(), 5);
}

TEST_F(InputTest, CursorWrapsOnAFreshPressOnlyAndStopsAtTheEndWhileHeld) {
  i32 cursor = 0;
  KitTesting::SetKey(DIK_DOWN, true);
  std::vector<i32> seen;
  for (i32 f = 0; f < 30; ++f) {
    Frame();
    seen.push_back(MoveCursor(&cursor, 3, false, false));
  }
  // 1 on the press, 2 on the first pulse (frame 18), then held at 2.
  std::vector<i32> expected(30, 1);
  for (i32 f = 18; f < 30; ++f) expected[f] = 2;
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(cursor, 2);

  KitTesting::SetKey(DIK_DOWN, false);
  Frame();
  EXPECT_EQ(MoveCursor(&cursor, 3, false, false), 2);
  KitTesting::SetKey(DIK_DOWN, true);
  Frame();
  EXPECT_EQ(MoveCursor(&cursor, 3, false, false), 0);  // a new press wraps
  KitTesting::SetKey(DIK_DOWN, false);
  Frame();
  KitTesting::SetKey(DIK_UP, true);
  Frame();
  EXPECT_EQ(MoveCursor(&cursor, 3, false, false), 2);
}

TEST_F(InputTest, CursorStepsByAxisAndDirection) {
  struct Case {
    i32 key;
    i32 start, count;
    bool horizontal, reversed;
    i32 want;
  };
  const Case cases[] = {
      {DIK_RIGHT, 0, 8, true, false, 1}, {DIK_LEFT, 0, 8, true, false, 7},
      {DIK_DOWN, 0, 8, true, false, 0},   // the other axis moves nothing
      {DIK_UP, 9, 10, false, true, 0},    // reversed: up raises, and wraps 9 to 0
      {DIK_DOWN, 0, 10, false, true, 9},  // and down wraps 0 to 9
      {DIK_DOWN, 1, 2, false, false, 1},  // two entries never wrap
      {DIK_UP, 0, 2, false, false, 0},   {DIK_DOWN, 0, 2, false, false, 1},
      {DIK_UP, 0, 1, false, false, 0},
  };
  for (const Case& c : cases) {
    ResetInput();
    KitTesting::ClearKeys();
    Frame();
    KitTesting::SetKey(c.key, true);
    Frame();
    i32 cursor = c.start;
    EXPECT_EQ(MoveCursor(&cursor, c.count, c.horizontal, c.reversed), c.want)
        << c.key << " from " << c.start << " of " << c.count;
    EXPECT_EQ(cursor, c.want);
  }
}

}  // namespace
