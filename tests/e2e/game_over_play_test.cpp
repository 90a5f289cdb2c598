// The game over in the real game loop, headless, on the test data set: the
// heroine's death, its word, the game over's letters burst by a held cancel,
// the continue gauge counted, raised and stored, and the continue from the
// restart point; and a continue before any room that comes back to where
// the new game began.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "platform/dik.h"
#include "screens/windows/game_over.h"
#include "tests/e2e/field_play_fixture.h"
#include "tests/support/game_harness.h"
#include "tests/support/play_file.h"
#include "tools/lib/testdata_field.h"

namespace {

using fieldplay::ExpectGoldenFrame;

constexpr u8 kDecide = 0;
constexpr u8 kCancel = 1;

class GameOverPlay : public fieldplay::FieldPlay {
 protected:
  CGameOver* Window() {
    CEventManager* ev = Event();
    return ev ? static_cast<CGameOver*>(ev->subScreens[SLOT_GAMEOVER]) : nullptr;
  }

  // Runs frames of the event until its key wait takes keys: false after max.
  bool StepToKeyWait(int max) {
    const auto waiting = [this] {
      return Event() && Event()->cursorActive && Event()->progress.keyWaitDelay == 0;
    };
    for (int n = 0; n < max && !waiting(); ++n) h().Step();
    return waiting();
  }

  // Frames while the window is in state s: how many, or -1 after max.
  int FramesIn(i8 s, int max) {
    for (int n = 0; n < max; ++n) {
      if (!Window() || Window()->state != s) return n;
      h().Step();
    }
    return -1;
  }

  std::vector<u8> SystemData() {
    std::ifstream in(h().GameDirectory() + "/SaveData/system.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(GameOverPlay, DeathGameOverAndContinue) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300, true));
  h().Step(60);
  // The restart point: the block as it stands, at full HP.
  GameFlags->SaveSnapshot();
  const i32 stored = 96;
  ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, SYS_GOGAGE, &stored));
  GameFlags->SetNum(NUM_difficult, 1);  // a step of 10
  GameFlags->SetNum(NUM_HP, 0);

  RequestMode(DEATH, 0, 0, nullptr);
  h().Step();
  ASSERT_TRUE(StepToKeyWait(60));
  PressButton(kDecide);
  // The word's window closes; the game over opens in the step after.
  int frames = 0;
  while (!Window() && frames < 60) {
    h().Step();
    ++frames;
  }
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(frames, 26);
  EXPECT_EQ(Event()->drawsnap, 1);

  // A held cancel bursts the letters on the 214th update (the opening
  // frame's is the first), once they have turned in and risen.
  const int cancel = GetKeyAssign(kCancel);
  h().KeyDown(cancel);
  const int letters = FramesIn(GAMEOVER_LETTERS, 300);
  h().KeyUp(cancel);
  EXPECT_EQ(letters + 1, 214);
  // The burst is over when letter 7's shine has reached 512; GAMEOVER 2
  // follows in the same step.
  PlayedSounds();
  EXPECT_EQ(FramesIn(GAMEOVER_BURST, 200), 94);
  EXPECT_EQ(Window()->sparkCount, 611);
  ASSERT_EQ(Window()->state, GAMEOVER_GAUGE);

  // Sixty updates into the gauge: the last sparks, the opening gauge, the
  // caption's frame and its first glyphs over the darkened field.
  h().Step(59);
  ExpectGoldenFrame(h().Pixels(), "game_over_gauge.png");

  // Counted to 96, raised by 10 to 100 and stored: the flag and system.dat.
  int more = 0;
  while (!(Window()->state == GAMEOVER_STORED && Window()->stepAdded) && more < 400) {
    h().Step();
    ++more;
  }
  ASSERT_LT(more, 400);
  EXPECT_EQ(Window()->shownGauge, 100);
  EXPECT_EQ(GameFlags->GetNum(SYS_GOGAGE), 100);
  const std::vector<u8> system = SystemData();
  ASSERT_GE(system.size(), 330u);
  EXPECT_EQ(std::vector<u8>(system.begin() + 326, system.begin() + 330),
            (std::vector<u8>{0x64, 0x00, 0x00, 0x00}));
  int full = 0;
  for (int se : Sounds()) full += se == 9;
  EXPECT_EQ(full, 1);

  // The gauge swings off, the darkening fades, and the block's restart label
  // loads the restart point: back on the field at full HP.
  int back = 0;
  while (CurrentRequest.mode != SCROLL && back < 400) {
    h().Step();
    ++back;
  }
  ASSERT_EQ(CurrentRequest.mode, SCROLL);
  for (int i = 0; i < 200 && CurrentRequest.mode != NONE; ++i) h().Step();
  ASSERT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(Event(), nullptr);
  EXPECT_EQ(World->map.area, FIELD_AREA);
  EXPECT_EQ(GameFlags->GetNum(NUM_HP), 240);
  EXPECT_TRUE(Heroine().IsLive());
  EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, SYS_GOGAGE), 100);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

// A death before any other restart point is set: the new game made its start
// the restart point, so the continue comes back to the start block, where
// the new game began, at full life.
TEST(NewGameContinue, ADeathInTheFirstBlockContinuesFromTheNewGamesStart) {
  Hooks = GameHooks{};
  InstallFieldHooks();
  GameHarness::Options options;
  options.systemData = true;  // the ordinary start, to the title
  GameHarness h(options);
  ASSERT_TRUE(h.Start());
  // The title: a button, "new game", the first difficulty.
  Play play;
  std::string error;
  ASSERT_TRUE(ParsePlay("length 300\n40 decide\n85 decide\n130 decide\n", "new.play", &play,
                        &error))
      << error;
  ASSERT_EQ(RunPlay(h, play), 300);
  ASSERT_EQ(CurrentRequest.mode, NONE);
  ASSERT_EQ(World->map.area, FIELD_AREA);
  ASSERT_EQ(World->map.b1, 0);
  // A few steps away from the start, then her life runs out.
  h.KeyDown(DIK_DOWN);
  h.Step(20);
  h.KeyUp(DIK_DOWN);
  ASSERT_NE(World->charas[0].pos_y, static_cast<f32>(FIELD_HEROINE_Y));
  GameFlags->SetNum(NUM_HP, 0);
  RequestMode(DEATH, 0, 0, nullptr);

  // The death's word answered, the game over's letters burst by a held
  // cancel, then its gauge runs its course and the continue loads the
  // restart point.
  const auto keyWait = [] {
    const CEventManager* e = World->hud.event.Get();
    return e && e->cursorActive && e->progress.keyWaitDelay == 0;
  };
  for (int i = 0; i < 120 && !keyWait(); ++i) h.Step();
  ASSERT_TRUE(keyWait());
  h.KeyDown(GetKeyAssign(kDecide));
  h.Step();
  h.KeyUp(GetKeyAssign(kDecide));
  h.KeyDown(GetKeyAssign(kCancel));
  h.Step(300);
  h.KeyUp(GetKeyAssign(kCancel));
  for (int i = 0; i < 900 && CurrentRequest.mode != SCROLL; ++i) h.Step();
  ASSERT_EQ(CurrentRequest.mode, SCROLL);
  for (int i = 0; i < 200 && CurrentRequest.mode != NONE; ++i) h.Step();
  ASSERT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(World->map.area, FIELD_AREA);
  EXPECT_EQ(World->map.b1, 0);
  ASSERT_TRUE(World->charas[0].IsLive());
  EXPECT_EQ(World->charas[0].pos_x, static_cast<f32>(FIELD_HEROINE_X));
  EXPECT_EQ(World->charas[0].pos_y, static_cast<f32>(FIELD_HEROINE_Y));
  EXPECT_EQ(GameFlags->GetNum(NUM_HP), 72);
  EXPECT_TRUE(h.TakeMessageBoxes().empty());
  Hooks = GameHooks{};
}

}  // namespace
