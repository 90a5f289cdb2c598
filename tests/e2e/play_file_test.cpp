// Recorded plays: the text read whole before anything runs, with a bad line
// named, and a play fed to the real program's frames, where the game's own
// input reads what the play holds on each frame.

#include "tests/support/play_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "app/input.h"
#include "app/key_assign.h"
#include "platform/dik.h"
#include "tests/support/game_harness.h"

namespace {

// Comment and blank lines are skipped and "check" sets how often the play is checked, so only the
// four frame lines are kept. A range such as 3-5 includes both ends.
TEST(PlayFile, ReadsRangesButtonsAndKeys) {
  Play play;
  std::string error;
  ASSERT_TRUE(ParsePlay("# a comment\n"
                        "length 40\n"
                        "check 10   # every ten frames\n"
                        "\n"
                        "3-5 right decide\n"
                        "4 cancel\n"
                        "4-6 Left_Ctrl\n"
                        "20 q b2 MENU up down left skip\n",
                        "p.play", &play, &error))
      << error;
  EXPECT_EQ(play.length, 40);
  EXPECT_EQ(play.checkEvery, 10);
  ASSERT_EQ(play.lines.size(), 4u);
  // The first frame line is the text's fifth line, after the comment, length, check and blank
  // lines.
  EXPECT_EQ(play.lines[0].lineNumber, 5);

  // Judging by these expectations, a button is held as its number with key 0, and a keyboard key
  // as -1 with its DIK code. Per the frame-20 row, "skip" yields the same entry as Left_Ctrl.
  const PlayInput right{-1, DIK_RIGHT}, decide{0, 0}, cancel{1, 0}, ctrl{-1, DIK_LCONTROL};
  const struct {
    int frame;
    std::vector<PlayInput> held;
  } frames[] = {
      {2, {}},
      {3, {right, decide}},
      {4, {right, decide, cancel, ctrl}},
      {6, {ctrl}},
      {7, {}},
      {20, {{-1, DIK_Q}, {2, 0}, {3, 0}, {-1, DIK_UP}, {-1, DIK_DOWN}, {-1, DIK_LEFT}, ctrl}},
  };
  // Frame 4 lies in three lines' ranges, so its list holds right and decide, then cancel, then
  // ctrl. Frame 7 falls after every range and holds nothing.
  for (const auto& f : frames) {
    EXPECT_EQ(HeldOnFrame(play, f.frame), f.held) << "frame " << f.frame;
  }
}

// Each error begins with the file name and the line's number, and blank lines are counted. A play
// with no length names no line.
TEST(PlayFile, ABadLineIsNamedAndNothingIsKept) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"length 10\n1 jump\n", "p.play:2: unknown button or key 'jump'"},
      {"length 10\n5-3 decide\n", "p.play:2: the range 5-3 goes backwards"},
      {"length 10\n5 decide\n\n4 cancel\n", "p.play:4: frame 4 comes before the line above's 5"},
      {"length 10\n9-11 right\n", "p.play:2: frame 11 is outside the play's 1-10"},
      {"length 10\n0 right\n", "p.play:2: frame 0 is outside the play's 1-10"},
      {"1 right\n", "p.play:1: the length must come before the first frame"},
      {"length 10\nlength 20\n", "p.play:2: a second length"},
      {"length ten\n", "p.play:1: 'length' needs one number"},
      {"length 10\n3\n", "p.play:2: nothing held on 3"},
      {"length 10\n3x decide\n", "p.play:2: '3x' is not a frame or a frame range"},
      {"# nothing\n", "p.play: no length"},
  };
  for (const auto& c : cases) {
    Play play;
    std::string error;
    EXPECT_FALSE(ParsePlay(c.text, "p.play", &play, &error)) << c.text;
    EXPECT_EQ(error, c.error);
    // A failed parse leaves the play empty even when earlier lines, such as the length, were read.
    EXPECT_TRUE(play.lines.empty() && play.length == 0) << c.text;
  }
  Play play;
  std::string error;
  EXPECT_FALSE(LoadPlay("/nonexistent/p.play", &play, &error));
  EXPECT_EQ(error, "/nonexistent/p.play: cannot be read");
}

// Every hook is reset before and after, and the key assignment after, because a test below changes
// it.
class PlayRun : public ::testing::Test {
 protected:
  // The program's frames with no game on them: only its input is read.
  void SetUp() override { Hooks = GameHooks{}; }
  void TearDown() override {
    Hooks = GameHooks{};
    ResetKeyAssign();
  }
};

// With check 1 the callback runs on every frame. Decide on 2-3 gives pressed, then held, then
// released on 4. Right on 3 gives X 1 for that frame only, and up on 6-7 gives Y -1.
TEST_F(PlayRun, TheGameReadsWhatThePlayHoldsOnEachFrame) {
  Play play;
  std::string error;
  ASSERT_TRUE(ParsePlay("length 7\ncheck 1\n2-3 decide\n3 right\n5 cancel\n6-7 up\n", "p.play",
                        &play, &error))
      << error;
  // The buttons are pressed through the keys the game assigns them now.
  SetKeyAssign(0, DIK_Q);
  GameHarness h;
  ASSERT_TRUE(h.Start());
  std::vector<std::vector<int>> seen;
  const int frames = RunPlay(h, play, [&](int frame) {
    seen.push_back({frame, GetButtonState(0), GetButtonState(1), GetInputX(), GetInputY()});
    return true;
  });
  // RunPlay returns the number of frames it ran, here the play's whole length.
  EXPECT_EQ(frames, 7);
  const std::vector<std::vector<int>> expected = {
      {1, INPUT_UP, INPUT_UP, 0, 0},
      {2, INPUT_PRESSED, INPUT_UP, 0, 0},
      {3, INPUT_HELD, INPUT_UP, 1, 0},
      {4, INPUT_RELEASED, INPUT_UP, 0, 0},
      {5, INPUT_UP, INPUT_PRESSED, 0, 0},
      {6, INPUT_UP, INPUT_RELEASED, 0, -1},
      {7, INPUT_UP, INPUT_UP, 0, -1},
  };
  EXPECT_EQ(seen, expected);
}

// With check 10 the callback runs on frames 10, 20 and 30. It returns false at 30, so the play
// ends there and RunPlay returns 30.
TEST_F(PlayRun, ACheckThatFailsStopsThePlayOnItsFrame) {
  Play play;
  std::string error;
  ASSERT_TRUE(ParsePlay("length 100\ncheck 10\n", "p.play", &play, &error)) << error;
  GameHarness h;
  ASSERT_TRUE(h.Start());
  std::vector<int> checked;
  EXPECT_EQ(RunPlay(h, play,
                    [&](int frame) {
                      checked.push_back(frame);
                      return frame < 30;
                    }),
            30);
  EXPECT_EQ(checked, (std::vector<int>{10, 20, 30}));
}

}  // namespace
