// The game over in its slot of a real event manager, frame by frame as the
// event mode runs it, on a script that walks it through every state:
// GAMEOVER 0, 2, 4, 5 and 6, then STOP.

#include "screens/windows/game_over.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/system_data.h"
#include "event/sub_screen.h"
#include "tests/event/event_window_fixture.h"
#include "tools/lib/testdata_gameover.h"

namespace {

using namespace evasm;
using eventtest::EventWindowTest;
using hudtest::Quad;
using hudtest::ToQuad;

constexpr u8 kDecide = 0;
constexpr u8 kCancel = 1;
constexpr u8 kMenu = 3;

// Frames from the first one of the script to the one whose button is taken:
// letter 7 turns to 608 in 142 updates and the letters rise for 72 more.
constexpr int kSettled = 214;

class GameOverTest : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    Write("WdwGo0.bmp", MakeBmp(GameOverPicture(0)));
    Write("WdwGo1.bmp", MakeBmp(GameOverPicture(1)));
    game_->MakeSaveData();
    ResetGameOverCounter();
    RegisterGameOver();
  }
  void TearDown() override {
    EventWindowTest::TearDown();
    SubScreenMakers[SLOT_GAMEOVER] = nullptr;
  }

  static void StoreGauge(i32 value) {
    ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, SYS_GOGAGE, &value));
  }
  static void SetSystemBit(i32 bit) {
    const u8 on = 1;
    ASSERT_TRUE(SaveSysData(SYSDATA_BIT, bit, &on));
  }

  // The whole walk: each GAMEOVER waits for the window where it must.
  void StartWalk() {
    EvAsm a;
    a.Op(GAMEOVER, 0).Op(GAMEOVER, 2).Op(GAMEOVER, 4).Op(GAMEOVER, 5).Op(GAMEOVER, 6).Op(STOP);
    Start(a);
  }
  // Only the window, on a STOP: the test sets its states.
  void StartAlone() {
    Start(EvAsm().Op(GAMEOVER, 0).Op(STOP));
    Frame();
  }

  CGameOver& go() { return *static_cast<CGameOver*>(m().subScreens[SLOT_GAMEOVER]); }

  // Frames until the window has taken a held cancel: the burst has begun.
  void BurstNow() {
    Hold(kCancel);
    Frames(kSettled);
    Hold(kCancel, false);
    ASSERT_EQ(go().state, GAMEOVER_BURST);
  }

  std::vector<Quad> From(const CTexture* texture) {
    std::vector<Quad> out;
    for (const auto& r : DrawnFrom(texture)) out.push_back(ToQuad(r));
    return out;
  }
};

// The masks hold 611 cells; every one becomes a spark, all within the 640.
TEST_F(GameOverTest, TheLettersBurstIntoOneSparkForEachInkCell) {
  StartWalk();
  BurstNow();
  int cells = 0;
  for (int i = 0; i < GAMEOVER_LETTER_COUNT; ++i) {
    for (int r = 0; r < GAMEOVER_MASK_COLUMNS; ++r) {
      for (int c = 0; c < GAMEOVER_MASK_ROWS; ++c) cells += go().letterMask[i][r][c];
    }
  }
  EXPECT_EQ(cells, 611);
  // Column 0 of G's mask, rows 4-7 (E000 E000 E1F0 E1F0): the left edge of
  // the bowl and nothing above it.
  EXPECT_EQ(go().letterMask[0][0][3], 0);
  EXPECT_EQ(go().letterMask[0][0][4], 1);
  EXPECT_EQ(go().letterMask[0][15][0], 0);
  EXPECT_EQ(go().letterMask[7][0][0], 1);  // R: FF00

  // Letters 3 and 4 burst on the 32nd update of the burst (the one that took
  // the button is the first), then 2 and 5, 1 and 6, 0 and 7 ten apart.
  Frames(30);
  EXPECT_EQ(go().sparkCount, 0);
  Frame();
  const i32 middle = go().sparkCount;
  EXPECT_GT(middle, 0);
  EXPECT_EQ(go().letterTurn[3], 0);
  EXPECT_EQ(go().letterTurn[4], 0);
  EXPECT_GT(go().letterTurn[2], 0);
  Frames(30);
  EXPECT_EQ(go().sparkCount, 611);
  EXPECT_EQ(go().letterTurn[0], 0);
  // Every spark starts within two pixels of its cell and 8 to 16 in size.
  for (int n = 0; n < 611; ++n) {
    EXPECT_GE(go().sparkSize[n], 8.0f - 0.125f * 31) << n;
    EXPECT_LE(go().sparkSize[n], 16.0f) << n;
  }
  // The burst counts as over once letter 7's shine reaches 512: 94 updates
  // after the button from its delay of -240.
  EXPECT_EQ(go().letterShine[7], 256);
  EXPECT_EQ(m().pc, 0u);
  Frames(93 - 61);
  EXPECT_EQ(m().pc, 0u);
  Frame();
  EXPECT_EQ(m().pc, 7u);  // on to GAMEOVER 2

  // Each alive spark is one additive quad of the spark cell.
  const GameOverCell& spark = GameOverPart("spark");
  std::vector<KitTesting::QuadRecord> drawn = DrawnFrom(go().letterPicture);
  int sparkQuads = 0;
  for (const auto& q : drawn) {
    if (q.src.x == spark.x && q.src.y == spark.y) {
      ++sparkQuads;
      EXPECT_EQ(q.blend, 2);
      EXPECT_EQ(q.color, 0xFFFFFFFFu);
    }
  }
  int alive = 0;
  for (int n = 0; n < go().sparkCount; ++n) alive += go().sparkAlive[n];
  EXPECT_EQ(sparkQuads, alive);
  EXPECT_GT(alive, 0);
}

// A button before the letters have settled is ignored; a held cancel, menu
// or skip key bursts them on the first update after, a held decide does not
// (only a fresh press of it does). No window is shown, so the menu button and
// the skip key run the event four updates a frame: update 213, which settles
// the letters, and 214, which takes the button, both fall in frame 54.
TEST_F(GameOverTest, OnlyAButtonAfterTheLettersSettleStartsTheBurst) {
  struct Case {
    const char* what;
    int button;   // 4: the skip key
    int from;     // first frame held
    int to;       // last frame held
    int settles;  // the frame letter 7's lift reaches 0 in
    int bursts;   // the frame whose update takes it, 0 for none by kSettled + 2
  };
  const Case cases[] = {
      {"held cancel", kCancel, 1, 400, kSettled - 1, kSettled},
      {"held menu", kMenu, 1, 400, 54, 54},
      {"held skip key", 4, 1, 400, 54, 54},
      {"held decide", kDecide, 1, 400, kSettled - 1, 0},
      {"decide pressed on settling", kDecide, kSettled, kSettled, kSettled - 1, kSettled},
      {"cancel pressed and let go before", kCancel, kSettled - 1, kSettled - 1, kSettled - 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseInput();
    StartWalk();
    int took = 0;
    for (int f = 1; f <= kSettled + 2; ++f) {
      const bool down = f >= c.from && f <= c.to;
      if (c.button == 4) {
        HoldSkipKey(down);
      } else {
        Hold(static_cast<u8>(c.button), down);
      }
      Frame();
      if (!took && go().state == GAMEOVER_BURST) took = f;
      if (f == c.settles - 1) {
        EXPECT_EQ(go().letterLift[7], 0.25f);
      } else if (f == c.settles) {
        EXPECT_EQ(go().letterLift[7], 0.0f);
      }
    }
    EXPECT_EQ(took, c.bursts);
    HoldSkipKey(false);
    hud().event.Reset();
  }
}

// The letters open from a line to their width by the cosine of their turn,
// centred on their cell, 18 pixels low until the rise.
TEST_F(GameOverTest, LettersOpenByTheCosineOfTheirTurn) {
  StartWalk();
  const GameOverCell& g = GameOverPart("letter0");
  const GameOverCell& gShine = GameOverPart("shine0");
  struct Case {
    int frames;  // updates of the window so far
    f32 width;   // letter G's drawn width
  };
  // G starts at -512 and turns 16 an update: 0 after 32, 256 (an eighth
  // turn) after 48, 512 after 64.
  const Case cases[] = {{32, 0.0f}, {48, 56.0f * 0.70710678f}, {64, 56.0f}, {100, 56.0f}};
  int done = 0;
  for (const Case& c : cases) {
    Frames(c.frames - done);
    done = c.frames;
    std::vector<Quad> quads;
    for (const Quad& q : From(go().letterPicture)) {
      if (q.sx == g.x && q.sy == g.y) quads.push_back(q);
      if (q.sx == gShine.x && q.sy == gShine.y) quads.push_back(q);
    }
    if (c.width == 0.0f) {
      EXPECT_TRUE(quads.empty()) << c.frames;
      continue;
    }
    ASSERT_EQ(quads.size(), 2u) << c.frames;
    EXPECT_NEAR(quads[0].dw, c.width, 1e-3) << c.frames;
    EXPECT_NEAR(quads[0].dx, 74.0f + 28.0f - c.width / 2, 1e-3) << c.frames;
    EXPECT_EQ(quads[0].dy, 216.0f + 18.0f);
    EXPECT_EQ(quads[0].sw, 56.0f);
    EXPECT_EQ(quads[0].alpha, 255u);
    EXPECT_EQ(quads[1].dw, quads[0].dw);
  }
}

// The step by the settings bits and the difficulty, and the bar's row.
TEST_F(GameOverTest, TheStepRule) {
  struct Case {
    bool kitten, ggend, armour;
    i32 difficulty;
    f32 row;
    i32 step;
  };
  const Case cases[] = {
      {false, false, false, 0, 64, 10}, {false, false, false, 1, 64, 10},
      {false, false, false, 2, 64, 2},  {false, false, false, 3, 64, 2},
      {true, false, true, 0, 128, 2},   {true, false, true, 3, 128, 2},
      {true, false, false, 1, 128, 0},  {true, false, false, 3, 128, 0},
      {true, true, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kitten << c.ggend << c.armour << c.difficulty);
    const u8 kitten = c.kitten, ggend = c.ggend;
    ASSERT_TRUE(SaveSysData(SYSDATA_BIT, SYS_KITTEN, &kitten));
    ASSERT_TRUE(SaveSysData(SYSDATA_BIT, SYS_GGEND, &ggend));
    GameFlags->SetBit(70, c.armour);
    GameFlags->SetNum(NUM_difficult, c.difficulty);
    StartAlone();
    EXPECT_EQ(go().gaugeRow, c.row);
    EXPECT_EQ(go().gaugeStep, c.step);
    hud().event.Reset();
  }
}

// The stored gauge counts up, the step is added once per entry to state 4
// and the sum is stored; 96 with a step of 10 stores 100.
TEST_F(GameOverTest, TheGaugeCountsAddsItsStepOnceAndStoresIt) {
  ASSERT_NO_FATAL_FAILURE(StoreGauge(96));
  GameFlags->SetNum(NUM_difficult, 1);
  StartAlone();
  EXPECT_EQ(go().gauge, 96);
  go().SetState(GAMEOVER_STEP);
  go().SetState(GAMEOVER_STEP);
  EXPECT_EQ(go().gauge, 100);
  EXPECT_EQ(go().stepAdded, 1);
  go().SetState(GAMEOVER_SLIDE);
  Frame();
  EXPECT_EQ(go().stepAdded, 0);
  go().gauge = 50;
  go().SetState(GAMEOVER_STEP);
  EXPECT_EQ(go().gauge, 60);
}

TEST_F(GameOverTest, TheWalkStoresTheGaugeInTheFlagsAndSystemData) {
  ASSERT_NO_FATAL_FAILURE(StoreGauge(96));
  GameFlags->SetNum(NUM_difficult, 1);
  StartSounds();
  StartWalk();
  BurstNow();
  Frames(94);
  ASSERT_EQ(m().pc, 7u);
  // GAMEOVER 2 (its first update is the one it started in): counts 2 an
  // update from clock 320 (the 20th) and reaches 96 on the 67th; the clock
  // has passed 1024, so the next step stores and goes on.
  int frames = 0;
  while (m().pc == 7u && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 67);
  EXPECT_EQ(go().shownGauge, 96);
  EXPECT_EQ(go().state, GAMEOVER_STEP);
  EXPECT_EQ(GameFlags->GetNum(SYS_GOGAGE), 96);
  // GAMEOVER 4: 4 more, one every sixth update.
  frames = 0;
  while (m().pc == 14u && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 24);
  EXPECT_EQ(go().shownGauge, 100);
  EXPECT_EQ(GameFlags->GetNum(SYS_GOGAGE), 100);
  EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, SYS_GOGAGE), 100);
  const std::vector<u8> file = game_->Read("SaveData/system.dat");
  ASSERT_GE(file.size(), 330u);
  EXPECT_EQ(std::vector<u8>(file.begin() + 326, file.begin() + 330),
            (std::vector<u8>{0x64, 0, 0, 0}));

  // GAMEOVER 5: the gauge collapses and swings off to the right.
  frames = 0;
  while (m().pc == 21u && frames < 400) {
    Frame();
    ++frames;
  }
  EXPECT_LT(frames, 400);
  EXPECT_GE(go().gaugeX, 704.0f);
  // GAMEOVER 6 goes on at once; the darkening fades by 16 a frame.
  Frames(8);
  EXPECT_EQ(go().overlayAlpha, 0);
  EXPECT_EQ(m().subScreens[SLOT_GAMEOVER], &go());
}

// The gauge's pieces at full width with half the gauge shown, the digits
// and unit once the step is added.
TEST_F(GameOverTest, TheGaugeQuads) {
  ASSERT_NO_FATAL_FAILURE(StoreGauge(50));
  GameFlags->SetNum(NUM_difficult, 2);  // a step of 2
  StartAlone();
  go().SetState(GAMEOVER_GAUGE);
  Frames(64);
  EXPECT_EQ(go().gaugeWidth, 464.0f);
  EXPECT_EQ(go().shownGauge, 50);
  // Counted and past clock 1024: the next step stores and goes on, and the
  // window stays in state 3, never finished there.
  Frame();
  EXPECT_EQ(m().pc, 7u);
  EXPECT_EQ(go().state, GAMEOVER_STORED);
  EXPECT_FALSE(go().IsFinished());
  go().stepAdded = 1;
  Frame();
  std::vector<Quad> quads = From(go().gaugePicture);
  // The caption frame and the 13 glyphs follow the gauge's quads.
  ASSERT_GE(quads.size(), 9u);
  const std::vector<Quad> expected = {
      {64, 184, 24, 48, 0, 0, 24, 48, 255},
      {88, 184, 464, 48, 48, 0, 8, 48, 255},
      {552, 184, 24, 48, 24, 0, 24, 48, 255},
      {72, 192, 16, 32, 216, 64, 16, 32, 255},
      {88, 192, 232, 32, 248, 64, 8, 32, 255},
      {320, 192, 16, 32, 232, 64, 16, 32, 255},
      {328, 164, 24, 32, 0, 224, 24, 32, 255},   // 0
      {310, 164, 24, 32, 120, 224, 24, 32, 255},  // 5
      {346, 164, 24, 32, 232, 160, 24, 32, 255},  // the unit
  };
  quads.resize(expected.size());
  EXPECT_EQ(quads, expected);
}

// The collapsed gauge: one frame cell and one bar cell, turned.
TEST_F(GameOverTest, TheCollapsedGaugeSpins) {
  StartAlone();
  go().SetState(GAMEOVER_GAUGE);
  Frames(64);
  go().SetState(GAMEOVER_SLIDE);
  Frames(14);  // 464 falls by 32 to 16
  EXPECT_EQ(go().gaugeWidth, 16.0f);
  EXPECT_EQ(go().gaugeTurn, 0);
  Frame();
  EXPECT_EQ(go().gaugeWidth, 0.0f);
  EXPECT_EQ(go().gaugeTurn, 2048);
  EXPECT_EQ(go().gaugeX, 300.0f);
  const std::vector<KitTesting::QuadRecord> drawn = DrawnFrom(go().gaugePicture);
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_TRUE(drawn[0].rotated);
  EXPECT_EQ(drawn[0].angle, 2048);
  EXPECT_EQ(ToQuad(drawn[0]), (Quad{276, 184, 48, 48, 0, 0, 48, 48, 255}));
  EXPECT_EQ(ToQuad(drawn[1]), (Quad{284, 192, 32, 32, 216, 64, 32, 32, 255}));
}

// Holding the menu button runs the gauge twice an update, and with no window
// shown the event four updates a frame: eight counts of 2 a frame where one
// runs without it. The count starts on the gauge's 20th call (clock 320),
// each counting frame sounding once.
TEST_F(GameOverTest, HoldingMenuCountsEightTimesAFrame) {
  ASSERT_NO_FATAL_FAILURE(StoreGauge(100));
  StartSounds();
  const struct {
    bool held;
    int quiet;                  // frames before the first count
    std::vector<i32> counted;  // the shown gauge after each frame after them
  } cases[] = {
      {false, 19, {2, 4, 6, 8, 10}},
      // Calls 17-24 in frame 3 count from the 20th.
      {true, 2, {10, 26, 42, 58, 74}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    StartAlone();
    go().SetState(GAMEOVER_GAUGE);
    Hold(kMenu, c.held);
    Frames(c.quiet);
    EXPECT_EQ(go().shownGauge, 0);
    Played();
    for (const i32 shown : c.counted) {
      Frame();
      EXPECT_EQ(go().shownGauge, shown);
      const std::vector<std::string> played = Played();
      ASSERT_EQ(played.size(), 1u);
      EXPECT_NE(played[0].find("1a_boss_hp_up"), std::string::npos);
    }
    Hold(kMenu, false);
    hud().event.Reset();
  }
}

// A stored gauge outside 0..100 (a foreign file, or -1 without the folder)
// is held to a percentage the count can reach; the shine stops short of
// overflowing.
TEST_F(GameOverTest, OddStoredValuesAndLongRunsStayInRange) {
  for (i32 stored : {-1, 150, INT_MAX}) {
    ASSERT_NO_FATAL_FAILURE(StoreGauge(stored));
    StartAlone();
    EXPECT_EQ(go().gauge, stored < 0 ? 0 : 100);
    hud().event.Reset();
  }
  StartAlone();
  go().SetState(GAMEOVER_BURST);
  go().letterShine[0] = INT_MAX - 3;
  Frame();
  EXPECT_EQ(go().letterShine[0], INT_MAX);
}

}  // namespace
