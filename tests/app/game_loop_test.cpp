// The game loop: the mode dispatch, the fatal-error scopes, Escape and the
// screen-mode keys, run through the real program headless.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/game_hooks.h"
#include "app/game_main.h"
#include "app/input.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "platform/dik.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tests/support/game_harness.h"

namespace {

// What happened in each frame, in order: "field", "run1:<param>", ...
std::vector<std::string> g_log;

void LogField() { g_log.push_back("field"); }

class GameLoop : public ::testing::Test {
 protected:
  // Starts the program and drops the start-up's own requests (the opening
  // area transition), so each test begins in plain field play.
  static bool Start(GameHarness& h) {
    if (!h.Start()) return false;
    ClearModeRequests();
    return true;
  }
  void SetUp() override {
    g_log.clear();
    Hooks = GameHooks{};
    Hooks.fieldFrame = LogField;
  }
  void TearDown() override { Hooks = GameHooks{}; }
};

bool RunStatus(u32 param) {
  g_log.push_back("status:" + std::to_string(param));
  // Finishes on its second frame, with an event queued behind it.
  static int frames = 0;
  if (++frames < 2) {
    QueueMode(EV, 7, 0, "next.dat");
    return false;
  }
  frames = 0;
  return true;
}

bool RunEvent(u32 param) {
  g_log.push_back(std::string("event:") + std::to_string(param) + ":" + CurrentRequest.name);
  return true;
}

TEST_F(GameLoop, FinishedRunnerHandsOverToThePendingRequestWithoutAFieldFrame) {
  Hooks.runners[STATUS] = RunStatus;
  Hooks.runners[EV] = RunEvent;
  GameHarness h;
  ASSERT_TRUE(Start(h));
  h.Step();
  RequestMode(STATUS, 3, 0, nullptr);
  h.Step(4);
  EXPECT_EQ(g_log, (std::vector<std::string>{"field", "status:3", "status:3", "event:7:next.dat",
                                             "field"}));
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(PendingRequest.mode, NONE);
}

TEST_F(GameLoop, DelayedRequestLetsTheFieldRunFirst) {
  Hooks.runners[EV] = RunEvent;
  Hooks.fieldFrame = [] {
    g_log.push_back("field");
    if (CurrentRequest.delay > 0) --CurrentRequest.delay;  // the field's trigger check counts it down
  };
  GameHarness h;
  ASSERT_TRUE(Start(h));
  RequestMode(EV, 1, 2, "a.dat");
  h.Step(4);
  EXPECT_EQ(g_log, (std::vector<std::string>{"field", "field", "event:1:a.dat", "field"}));
}

// What the loop's steps leave behind, written to the log whenever the test
// gets to look: a device reset, a present, each sound started, the end of the
// program asked for.
struct StepEffects {
  i32 resets = 0;
  i32 presents = 0;
  bool ending = false;

  void Begin() {
    resets = KitTesting::DeviceResetCount();
    presents = KitTesting::PresentCount();
    ending = IsEndRequested();
    KitTesting::TakeSoundEvents();
  }
  void Note() {
    if (KitTesting::DeviceResetCount() != resets) g_log.push_back("device reset");
    if (KitTesting::PresentCount() != presents) g_log.push_back("present");
    resets = KitTesting::DeviceResetCount();
    presents = KitTesting::PresentCount();
    for (const KitTesting::SoundEvent& e : KitTesting::TakeSoundEvents()) {
      if (e.kind == KitTesting::SoundEvent::PLAY) g_log.push_back("play " + e.path);
    }
    if (IsEndRequested() && !ending) g_log.push_back("end asked");
    ending = IsEndRequested();
  }
};
StepEffects g_effects;

TEST_F(GameLoop, FrameStepsRunInTheirOrder) {
  Hooks.fieldFrame = [] {
    g_effects.Note();
    g_log.push_back("field, direction " + std::to_string(GetDirState()));
    RequestBGM(1, 0);  // A_Title.wav of the test data
    PlaySE(1);         // 01.wav
    RequestMode(EV, 5, 0, "next.dat");
  };
  Hooks.runners[EV] = [](u32 param) -> bool {
    g_effects.Note();
    g_log.push_back("runner " + std::to_string(param));
    QuitRequest = 1;
    return true;
  };
  Hooks.updateSpeed = [] {
    g_effects.Note();
    g_log.push_back("speed");
  };
  Hooks.redraw = [] {
    g_effects.Note();
    g_log.push_back("redraw");
  };
  Hooks.closingStepDone = [] {
    g_effects.Note();
    g_log.push_back("|");  // one of the closing steps is done
  };
  GameHarness h;
  ASSERT_TRUE(Start(h));
  g_effects.Begin();

  // A field frame: the key held since before the frame is a fresh press in
  // the field (the pump reads the keys, then the game's input), the present
  // comes after the speed, the music starts before the effects.
  h.KeyDown(DIK_RIGHT);
  h.Step();
  g_effects.Note();
  EXPECT_EQ(g_log, (std::vector<std::string>{"field, direction 3", "speed", "present", "|",
                                             "play bgm\\A_Title.wav", "|", "play 01.wav", "|"}));

  // A runner frame: F1's message, taken by the pump first, resets the device
  // and so asks for the redraw in place of the present; the quit request is
  // looked at last.
  g_log.clear();
  h.KeyDown(DIK_F1);
  h.Step();
  g_effects.Note();
  EXPECT_EQ(g_log, (std::vector<std::string>{"device reset", "runner 5", "speed", "redraw", "|",
                                             "|", "|", "end asked"}));
  EXPECT_TRUE(h.RunToEnd(3));
  QuitRequest = 0;
}

TEST(ModeRequests, HigherModeWinsAndNamesAreKeptOrCut) {
  ClearModeRequests();
  RequestMode(EV, 1, 0, "first.dat");
  RequestMode(STATUS, 2, 0, "ignored.dat");  // lower: nothing
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_STREQ(CurrentRequest.name, "first.dat");
  RequestMode(DEATH, 5, 0, nullptr);  // higher, no name: the old name stays
  EXPECT_EQ(CurrentRequest.mode, DEATH);
  EXPECT_EQ(CurrentRequest.param, 5u);
  EXPECT_STREQ(CurrentRequest.name, "first.dat");

  QueueMode(SCROLL, 9, 0, nullptr);  // a mode runs: goes to pending
  QueueMode(STATUS, 1, 0, nullptr);  // lower than pending: nothing
  EXPECT_EQ(PendingRequest.mode, SCROLL);
  QueueMode(EV, 4, 0, "0123456789012345678901234567890123456789");
  EXPECT_EQ(PendingRequest.mode, EV);
  EXPECT_EQ(std::string(PendingRequest.name), "0123456789012345678901234567890");

  AdvanceModeRequest();
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_EQ(PendingRequest.mode, NONE);
  EXPECT_EQ(PendingRequest.name[0], '\0');
  AdvanceModeRequest();
  EXPECT_EQ(CurrentRequest.mode, NONE);

  QueueMode(STATUS, 0, 0, nullptr);  // the field runs: becomes current at once
  EXPECT_EQ(CurrentRequest.mode, STATUS);
  ClearModeRequests();
}

struct ScopeCase {
  const char* what;
  const char* title;
  const char* text;
};

class FatalScopes : public GameLoop, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(FatalScopes, ErrorIsShownUnderItsPhaseAndTheProgramEnds) {
  const std::string what = GetParam().what;
  if (what == "setup") Hooks.loadData = [] { ThrowFatal("テーブル%dの読み込みに失敗しました。", 3); };
  if (what == "field") Hooks.fieldFrame = [] { throw "フィールドで失敗"; };
  if (what == "runner") {
    Hooks.runners[EV] = [](u32) -> bool { ThrowFatal("イベントで失敗"); };
  }
  GameHarness h;
  Start(h);
  if (what == "runner") RequestMode(EV, 0, 0, "x.dat");
  EXPECT_TRUE(h.RunToEnd(10));
  EXPECT_EQ(h.ExitCode(), 0);
  auto boxes = h.TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, GetParam().title);
  EXPECT_EQ(boxes[0].text, GetParam().text);
  EXPECT_EQ(boxes[0].flags, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, FatalScopes,
    ::testing::Values(ScopeCase{"setup", "初期化エラー", "テーブル3の読み込みに失敗しました。"},
                      ScopeCase{"field", "通常実行時エラー", "フィールドで失敗"},
                      ScopeCase{"runner", "イベント実行時エラー", "イベントで失敗"}));

TEST_F(GameLoop, EscapeAsksAndOnlyYesEnds) {
  GameHarness h;
  ASSERT_TRUE(Start(h));
  h.AnswerNextQuestion(false);
  h.KeyDown(DIK_ESCAPE);
  h.Step(3);
  EXPECT_FALSE(h.Finished());
  auto boxes = h.TakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].question);
  EXPECT_EQ(boxes[0].title, "プログラムの終了");
  EXPECT_EQ(boxes[0].text, "ゲームを終了してよろしいですか？\n\n←→キー：選択\nenterキー：決定");
  EXPECT_EQ(g_log.size(), 3u);  // nothing changed: the field kept running

  h.KeyUp(DIK_ESCAPE);
  h.AnswerNextQuestion(true);
  h.KeyDown(DIK_ESCAPE);
  EXPECT_TRUE(h.RunToEnd(5));
  EXPECT_EQ(h.ExitCode(), 0);
}

TEST_F(GameLoop, ScreenModeSwitchesRunTheDeviceCallbacks) {
  GameHarness h;
  ASSERT_TRUE(Start(h));
  EXPECT_FALSE(IsFullScreen());  // the window starts windowed
  h.KeyDown(DIK_F1);
  h.Step();
  EXPECT_TRUE(IsFullScreen());
  EXPECT_EQ(KitTesting::DeviceLostCount(), 1);
  EXPECT_EQ(KitTesting::DeviceResetCount(), 1);
  h.KeyUp(DIK_F1);
  h.Step();  // one message a frame: the key's release

  // Alt+Enter acts on the release of Enter, once per press.
  h.PostMessage(WM_SYSKEYDOWN, VK_RETURN);
  h.Step();
  EXPECT_TRUE(IsFullScreen());
  h.PostMessage(WM_SYSKEYUP, VK_RETURN);
  h.Step();
  EXPECT_FALSE(IsFullScreen());
  EXPECT_EQ(KitTesting::DeviceResetCount(), 2);
  EXPECT_EQ(KitTesting::GetWindowInfo().width, 640);
  EXPECT_EQ(KitTesting::GetWindowInfo().height, 480);
}

TEST_F(GameLoop, CloseButtonEndsAtOnceWithoutAsking) {
  GameHarness h;
  ASSERT_TRUE(Start(h));
  h.Close();
  EXPECT_TRUE(h.RunToEnd(3));
  EXPECT_EQ(h.ExitCode(), 0);
  EXPECT_TRUE(h.TakeMessageBoxes().empty());
}

TEST_F(GameLoop, InactiveWindowRunsNoFramesAndPumpsEvery50ms) {
  GameHarness h;
  ASSERT_TRUE(Start(h));
  h.Step();
  h.SetActive(false);
  h.Step();  // takes the deactivation; from now on only 50 ms sleeps
  const size_t frames = g_log.size();
  const u32 before = h.Clock().Now();
  h.Step(5);
  EXPECT_EQ(g_log.size(), frames);
  EXPECT_EQ(h.Clock().Now() - before, 250u);
  h.Close();  // closing while inactive still ends the program
  EXPECT_TRUE(h.RunToEnd(3));
}

TEST_F(GameLoop, ReactivationResumesFrames) {
  GameHarness h;
  ASSERT_TRUE(Start(h));
  h.SetActive(false);
  h.Step(3);
  const size_t frames = g_log.size();
  h.SetActive(true);
  h.Step(2);
  EXPECT_EQ(g_log.size(), frames + 2);
}

TEST_F(GameLoop, QuitRequestEndsAfterTheFrame) {
  GameHarness h;
  ASSERT_TRUE(Start(h));
  QuitRequest = 1;
  EXPECT_TRUE(h.RunToEnd(5));
  EXPECT_EQ(h.ExitCode(), 0);
  QuitRequest = 0;
}

TEST_F(GameLoop, DeviceResetAsksForARedrawInsteadOfAPresent) {
  static int redraws = 0;
  redraws = 0;
  Hooks.redraw = [] { ++redraws; };
  GameHarness h;
  ASSERT_TRUE(Start(h));
  h.Step();
  const i32 presents = KitTesting::PresentCount();
  ToggleScreenMode();  // runs OnDeviceReset
  h.Step(2);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(KitTesting::PresentCount(), presents + 1);
}

}  // namespace
