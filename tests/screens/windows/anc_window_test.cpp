// The warp destination window in its slot of a real event manager, frame by
// frame as the event mode runs it: a script that opens the window, stands on
// STOP at a help label for each destination and, once one is chosen, closes
// the window with ANC 1. Keys are pressed for one frame each.

#include "screens/windows/anc_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "event/sub_screen.h"
#include "tests/event/event_window_fixture.h"
#include "tools/lib/testdata_anc.h"
#include "tools/lib/wav_writer.h"

namespace {

using namespace evasm;
using eventtest::EventWindowTest;
using hudtest::Quad;
using hudtest::ToQuad;

// What a frame presses: arrows and game buttons, any together.
enum Key : unsigned {
  UP = 1,
  DOWN = 2,
  LEFT = 4,
  RIGHT = 8,
  DECIDE = 16,
  CANCEL = 32,
};

constexpr u8 kAllShrines = 0x7F;

class AncWindowTest : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    Write("WdwAnc0.bmp", MakeBmp(AncPicture(0)));
    Write("WdwAnc1.bmp", MakeBmp(AncPicture(1)));
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    for (const char* name : {"se/01.wav", "se/02.wav", "se/03_cancel.wav"}) Write(name, wav);
    ASSERT_NO_FATAL_FAILURE(StartSounds());
    RegisterAncWindow();
  }
  void TearDown() override {
    Press(0);
    EventWindowTest::TearDown();
    SubScreenMakers[SLOT_ANC] = nullptr;
  }

  static void Press(unsigned keys) {
    KitTesting::SetKey(DIK_UP, keys & UP);
    KitTesting::SetKey(DIK_DOWN, keys & DOWN);
    KitTesting::SetKey(DIK_LEFT, keys & LEFT);
    KitTesting::SetKey(DIK_RIGHT, keys & RIGHT);
    Hold(0, keys & DECIDE);
    Hold(1, keys & CANCEL);
  }

  // Sets GOD_CLR_0.. by the mask's bits 0..6.
  static void SetShrines(u8 mask) {
    for (i32 i = 0; i < 7; ++i) GameFlags->SetBit(GOD_CLR_0 + i, mask >> i & 1);
  }

  // ANC 0 and STOP; a STOP at each help label; the choice's label closes the
  // window with `closeWith` (ANC 1 as the scripts do) and stands.
  void StartWarp(i32 closeWith = 1) {
    EvAsm a;
    a.Op(ANC, 0).Op(STOP);
    for (u32 i = 0; i < ANC_DESTINATIONS; ++i) {
      a.Label(ANC_LABEL_HELP + i).Mark("help" + std::to_string(i)).Op(STOP);
    }
    a.Label(ANC_LABEL_CHOSEN).Mark("chosen").Op(ANC, closeWith).Mark("closed").Op(STOP);
    for (u32 i = 0; i < ANC_DESTINATIONS; ++i) {
      u32 at = 0;
      ASSERT_TRUE(a.Offset("help" + std::to_string(i), &at));
      helpAt_[at] = static_cast<int>(i);
    }
    ASSERT_TRUE(a.Offset("chosen", &chosenAt_));
    ASSERT_TRUE(a.Offset("closed", &closedAt_));
    Start(a);
  }

  CAncWindow* window() { return static_cast<CAncWindow*>(m().subScreens[SLOT_ANC]); }

  // Runs frames up to and including `last`, pressing each listed key set on
  // its frame only; keeps the sounds each frame started and the help label
  // the script stands at after it.
  void PlayTo(int last) {
    while (frame_ < last) {
      ++frame_;
      const auto it = presses_.find(frame_);
      Press(it == presses_.end() ? 0 : it->second);
      Frame();
      for (const std::string& path : Played()) {
        const size_t slash = path.find_last_of("\\/");
        const std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
        sounds_[frame_].push_back(
            static_cast<int>(std::strtol(file.substr(0, 2).c_str(), nullptr, 16)));
      }
      const auto help = helpAt_.find(m().pc);
      if (help != helpAt_.end() && (helps_.empty() || helps_.back().second != help->second)) {
        helps_.push_back({frame_, help->second});
      }
    }
  }
  void PressAt(int frame, unsigned keys) { presses_[frame] = keys; }
  std::vector<int> SoundsOf(int frame) { return sounds_[frame]; }

  int frame_ = 0;
  std::map<int, unsigned> presses_;
  std::map<int, std::vector<int>> sounds_;
  std::map<u32, int> helpAt_;               // script offset -> destination
  std::vector<std::pair<int, int>> helps_;  // (frame, destination) as posted
  u32 chosenAt_ = 0;
  u32 closedAt_ = 0;
};

// All shrines open, from destination 0: down reaches the middle (3), down
// again ties 5 and 6 and the remembered left side takes 5, up and right
// together go up to 3 and on right to 4; decide writes 4's code. Each help
// label follows its move by one frame, with the cursor sound.
TEST_F(AncWindowTest, AllShrinesDownDownUpRightDecide) {
  SetShrines(kAllShrines);
  StartWarp();
  PressAt(12, DOWN);
  PressAt(14, DOWN);
  PressAt(16, UP | RIGHT);
  PressAt(18, DECIDE);
  PlayTo(9);
  EXPECT_TRUE(helps_.empty());
  PlayTo(10);  // input begins: the start's help, without a sound
  EXPECT_EQ(window()->cursor, 0);
  EXPECT_TRUE(SoundsOf(10).empty());
  PlayTo(17);
  const std::vector<std::pair<int, int>> expected = {{10, 0}, {13, 3}, {15, 5}, {17, 4}};
  EXPECT_EQ(helps_, expected);
  for (int f : {13, 15, 17}) EXPECT_EQ(SoundsOf(f), std::vector<int>{1}) << f;
  for (int f : {12, 14, 16}) EXPECT_TRUE(SoundsOf(f).empty()) << f;
  EXPECT_EQ(window()->side, 1);

  PlayTo(18);
  EXPECT_EQ(GameFlags->GetNum(F_nx_area), 0xB037);
  EXPECT_EQ(SoundsOf(18), std::vector<int>{2});
  EXPECT_EQ(window()->state, 1);
  EXPECT_EQ(m().pc, chosenAt_);
  // ANC 1 waits while the window fades from 383 by 24 a frame, the first
  // step in the decision's own update.
  EXPECT_EQ(window()->alpha, 359);
  PlayTo(18 + 14);
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(window()->alpha, 23);
  PlayTo(18 + 15);
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(m().pc, chosenAt_);  // still on ANC 1
  PlayTo(18 + 16);
  EXPECT_EQ(m().pc, closedAt_);
}

// The cursor's moves from a chosen place: which destinations count for each
// key, the remembered side on a vertical tie, the first on a horizontal tie,
// and the side the move leaves.
TEST_F(AncWindowTest, CursorMovesToTheNearestInTheDirection) {
  struct Case {
    const char* what;
    u8 shrines;
    i32 from;
    i8 side;
    unsigned keys;
    i32 to;
    i8 sideAfter;
  };
  const Case cases[] = {
      {"no shrine: up", 0, 7, 1, UP, 7, 1},
      {"no shrine: down", 0, 7, 1, DOWN, 7, 1},
      {"no shrine: left", 0, 7, 1, LEFT, 7, 1},
      {"no shrine: right", 0, 7, 1, RIGHT, 7, 1},
      {"tie up from the middle, side left", 0x0B, 3, -1, UP, 0, -1},
      {"tie up from the middle, no side", 0x0B, 3, 0, UP, 0, -1},
      {"tie up from the middle, side right", 0x0B, 3, 1, UP, 1, 1},
      {"up and left keeps to the left", 0x0B, 3, 1, UP | LEFT, 0, -1},
      {"up on the top row, left", kAllShrines, 0, -1, UP, 0, -1},
      {"up on the top row, right", kAllShrines, 1, 1, UP, 1, 1},
      {"down to the middle keeps the side", kAllShrines, 0, -1, DOWN, 3, -1},
      {"tie down from the middle, side left", kAllShrines, 3, -1, DOWN, 5, -1},
      {"tie down from the middle, side right", kAllShrines, 3, 1, DOWN, 6, 1},
      {"up and right from 5: up to 3, right to 4", kAllShrines, 5, -1, UP | RIGHT, 4, 1},
      {"left from the middle", kAllShrines, 3, 1, LEFT, 2, -1},
      {"horizontal tie: the first stays", 0x29, 3, 1, LEFT, 0, -1},
      {"disabled ones are passed over", 0x10, 4, 1, DOWN, 7, 1},
      {"nothing to the left of 4 alone", 0x10, 4, 1, LEFT, 4, 1},
      {"right from the way back: none", kAllShrines, 7, 1, RIGHT, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetShrines(c.shrines);
    frame_ = 0;
    presses_ = {{11, c.keys}};
    StartWarp();
    PlayTo(10);
    window()->cursor = window()->lastCursor = window()->helpCursor = c.from;
    window()->side = c.side;
    PlayTo(11);
    EXPECT_EQ(window()->cursor, c.to);
    EXPECT_EQ(window()->side, c.sideAfter);
    hud().event.Reset();
  }
}

// The cursor starts on the first enabled destination; with no shrine it is
// the way back, and deciding there writes 0.
TEST_F(AncWindowTest, StartsOnTheFirstEnabledDestination) {
  const std::pair<u8, i32> starts[] = {{0, 7}, {0x01, 0}, {0x50, 4}, {0x40, 6}};
  for (const auto& [shrines, start] : starts) {
    SetShrines(shrines);
    StartWarp();
    PlayTo(1);
    EXPECT_EQ(window()->cursor, start) << int{shrines};
    EXPECT_EQ(window()->side, start == 4 || start == 6 || start == 7 ? 1 : -1);
    for (i32 i = 0; i < ANC_DESTINATIONS; ++i) {
      EXPECT_EQ(window()->enabled[i], i == 7 || (shrines >> i & 1)) << i;
    }
    hud().event.Reset();
    frame_ = 0;
  }
  SetShrines(0);
  GameFlags->SetNum(F_nx_area, 0x1234);
  presses_ = {{12, DECIDE}};
  StartWarp();
  PlayTo(12);
  EXPECT_EQ(GameFlags->GetNum(F_nx_area), 0);
  EXPECT_EQ(SoundsOf(12), std::vector<int>{2});
  EXPECT_EQ(m().pc, chosenAt_);
}

// Nothing is read in the first nine frames: a key pressed on frame 9 and
// held is no fresh press on frame 10. A cancel writes 0 with sound 3; a
// decide and a cancel together end with 0 as well.
TEST_F(AncWindowTest, InputDelayAndCancel) {
  SetShrines(kAllShrines);
  GameFlags->SetNum(F_nx_area, 0x1234);
  StartWarp();
  for (int f = 1; f <= 9; ++f) PressAt(f, DOWN | DECIDE | CANCEL);
  PressAt(10, DOWN | DECIDE | CANCEL);
  PlayTo(10);
  EXPECT_EQ(window()->cursor, 0);
  EXPECT_EQ(window()->state, 0);
  EXPECT_EQ(GameFlags->GetNum(F_nx_area), 0x1234);
  PressAt(12, CANCEL);
  PlayTo(12);
  EXPECT_EQ(GameFlags->GetNum(F_nx_area), 0);
  EXPECT_EQ(SoundsOf(12), std::vector<int>{3});
  EXPECT_EQ(m().pc, chosenAt_);
  hud().event.Reset();

  frame_ = 0;
  sounds_.clear();
  presses_ = {{12, DECIDE | CANCEL}};
  GameFlags->SetNum(F_nx_area, 0x1234);
  StartWarp();
  PlayTo(12);
  EXPECT_EQ(GameFlags->GetNum(F_nx_area), 0);
  EXPECT_EQ(SoundsOf(12), (std::vector<int>{2, 3}));
  EXPECT_EQ(m().pc, chosenAt_);
}

// The window may go on once it has faded in (11 updates of 24) and is open;
// every closing argument closes it and lets ANC go on, the low byte 0 of 256
// included.
TEST_F(AncWindowTest, FinishedWhenOpenAndClosedByEveryNonZeroState) {
  StartWarp();
  PlayTo(10);
  EXPECT_FALSE(window()->IsFinished());
  PlayTo(11);
  EXPECT_TRUE(window()->IsFinished());
  window()->SetState(1);
  EXPECT_FALSE(window()->IsFinished());
  hud().event.Reset();

  for (i32 arg : {1, 2, -1, 0x7F, 256}) {
    SCOPED_TRACE(arg);
    EvAsm a;
    a.Op(ANC, 0).Op(WAIT, 30).Op(ANC, arg).Mark("closed").Op(STOP);
    // The first help label comes before the window is finished: it waits
    // there, then closes the window.
    for (u32 i = 0; i < ANC_DESTINATIONS; ++i) {
      a.Label(ANC_LABEL_HELP + i).Op(WAIT, 30).Op(ANC, arg).Op(GOTO, "closed");
    }
    u32 closed = 0;
    ASSERT_TRUE(a.Offset("closed", &closed));
    Start(a);
    Frames(80);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(m().pc, closed);
    hud().event.Reset();
  }
}

// The open window: the frame from the skin, the map's halves, a bar under
// the cursor and the enabled markers, the cursor's at full alpha.
TEST_F(AncWindowTest, OpenWindowQuads) {
  SetShrines(0x19);  // 0, 3 and 4
  StartWarp();
  PlayTo(1);
  // The first frame: alpha 24 and a slide of 7; no marker shows yet.
  const std::vector<Quad> first = {{144, 107, 176, 192, 0, 0, 176, 192, 24}};
  std::vector<Quad> half0;
  for (const auto& r : DrawnFrom(window()->picture0)) half0.push_back(ToQuad(r));
  EXPECT_EQ(half0, first);

  PlayTo(40);
  std::vector<Quad> frame;
  std::vector<Quad> bars;
  for (const auto& r : DrawnFrom(SkinTexture())) {
    if (r.dst.y < 80 || r.dst.y > 400) continue;  // the status display's
    (r.blend == 2 ? bars : frame).push_back(ToQuad(r));
    if (r.blend == 2) {
      EXPECT_EQ(r.filter, 1);
    }
  }
  const std::vector<Quad> expectedFrame = {
      {136, 92, 16, 16, 208, 112, 16, 16, 255},    {152, 92, 336, 8, 232, 128, 8, 8, 255},
      {488, 92, 16, 16, 224, 112, -16, 16, 255},   {496, 108, 8, 176, 240, 136, -8, 8, 255},
      {488, 284, 16, 16, 224, 128, -16, -16, 255}, {136, 108, 8, 176, 232, 136, 8, 8, 255},
      {136, 284, 16, 16, 208, 128, 16, -16, 255},  {152, 292, 336, 8, 232, 136, 8, -8, 255},
  };
  EXPECT_EQ(frame, expectedFrame);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].dx, 237);  // 129 + 108
  EXPECT_EQ(bars[0].dy, 132);  // 120 + 12
  EXPECT_EQ(bars[0].dw, 64);
  EXPECT_GT(bars[0].alpha, 0u);

  std::vector<Quad> pictures;
  for (const auto& r : DrawnFrom(window()->picture0)) pictures.push_back(ToQuad(r));
  for (const auto& r : DrawnFrom(window()->picture1)) pictures.push_back(ToQuad(r));
  const std::vector<Quad> expectedPictures = {
      {144, 100, 176, 192, 0, 0, 176, 192, 255},  // the left half
      {252, 112, 32, 48, 0, 192, 32, 48, 255},    // marker 0, the cursor's
      {304, 152, 32, 48, 96, 192, 32, 48, 127},   // marker 3
      {416, 152, 32, 48, 128, 192, 32, 48, 127},  // marker 4
      {408, 248, 64, 16, 0, 240, 64, 16, 127},    // the way back
      {320, 100, 176, 192, 0, 0, 176, 192, 255},  // the right half
  };
  EXPECT_EQ(pictures, expectedPictures);

  // Moved to the way back: its bar is the wider one, 88 at (396, 240).
  window()->cursor = 7;
  PlayTo(60);
  bars.clear();
  for (const auto& r : DrawnFrom(SkinTexture())) {
    if (r.blend == 2) bars.push_back(ToQuad(r));
  }
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].dx, 396);
  EXPECT_EQ(bars[0].dy, 240);
  EXPECT_EQ(bars[0].dw, 88);
}

}  // namespace
