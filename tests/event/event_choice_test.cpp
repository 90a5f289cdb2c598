// Choices in the message window: the cursor with its pulse and sound, the
// dimmed lines, the additive highlight bars, the chosen line's glow and the
// jump, decisions refused while the player hurries or cancels, and the lists
// a script may not make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/event/event_window_fixture.h"
#include "tools/lib/wav_writer.h"

namespace eventtest {
namespace {

using namespace evasm;

class EventChoice : public EventWindowTest {
 protected:
  // Three choices at lines 0-2 of the window at its usual place; each leads
  // to a mark that prints a letter and stops.
  void StartThree() {
    Start(EvAsm()
              .Op(TEXT_SPEED, 0.0)
              .Op(WINDOW_POS, "-", "-")
              .Op(CHOICE_BEGIN)
              .Text("A")
              .Op(CHOICE_ADD, "a")
              .Text("B")
              .Op(CHOICE_ADD, "b")
              .Text("C")
              .Op(CHOICE_ADD, "c")
              .Op(CHOICE_WAIT)
              .Mark("a")
              .Text("X")
              .Op(STOP)
              .Mark("b")
              .Text("Y")
              .Op(STOP)
              .Mark("c")
              .Text("Z")
              .Op(STOP));
    m().windowKind = WINDOW_MESSAGE;
  }
  std::vector<QuadRecord> Bars() {
    std::vector<QuadRecord> out;
    for (const QuadRecord& q : DrawnFrom(SkinTexture())) {
      if (q.src.x == 256 && q.src.y == 64 && q.src.width == 128 && q.src.height == 32) {
        out.push_back(q);
      }
    }
    return out;
  }
  static void ExpectBar(const QuadRecord& q, f32 y, f32 h, u32 alpha, f32 width) {
    EXPECT_EQ(q.dst.x, 20 + 20 + (560 - width) / 2);
    EXPECT_EQ(q.dst.width, width);
    EXPECT_NEAR(q.dst.y, y, 1e-3);
    EXPECT_NEAR(q.dst.height, h, 1e-3);
    EXPECT_EQ(q.color, alpha << 24 | 0xFFFFFF);
    EXPECT_EQ(q.blend, 2);
    EXPECT_EQ(q.filter, 1);
  }
  // The alpha of the text strips of each window line in the last frame.
  std::vector<u32> LineAlphas() {
    std::vector<u32> out;
    for (const QuadRecord& q : DrawnFrom(m().textTexture)) {
      if (q.dst.x == 56) out.push_back(q.color >> 24);
    }
    return out;
  }
};

TEST_F(EventChoice, TheCursorMovesPulsesAndTheChosenLineGlowsBeforeTheJump) {
  std::vector<u8> wav;
  ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
  for (const char* name : {"se/01.wav", "se/02.wav"}) Write(name, wav);
  ASSERT_NO_FATAL_FAILURE(StartSounds());
  StartThree();

  // Frame 1: the list is up, its first line lit at the pulse's low point.
  Frame();
  EXPECT_TRUE(Played().empty());
  {
    const std::vector<QuadRecord> bars = Bars();
    ASSERT_EQ(bars.size(), 1u);
    ExpectBar(bars[0], 352, 32, 32, 70);
  }
  EXPECT_EQ(LineAlphas(), (std::vector<u32>{255, 127, 127}));
  Frame();

  // Frame 3: down moves the cursor; the pulse restarts at its crest and the
  // old line's bar fades by 16.
  Hold(0, false);
  KitTesting::SetKey(DIK_DOWN, true);
  Frame();
  KitTesting::SetKey(DIK_DOWN, false);
  EXPECT_EQ(m().choiceCursor, 1);
  EXPECT_EQ(Played(), std::vector<std::string>{"01.wav"});
  {
    const std::vector<QuadRecord> bars = Bars();
    ASSERT_EQ(bars.size(), 2u) << "the third line has never been lit";
    ExpectBar(bars[0], 352, 32, 33 - 16, 184.84375f);
    ExpectBar(bars[1], 384, 32, 160, 184.84375f);
  }
  EXPECT_EQ(LineAlphas(), (std::vector<u32>{127, 255, 127}));

  // Frame 4: decide. The chosen bar flares, centred on its line.
  Hold(0);
  Frame();
  Hold(0, false);
  EXPECT_EQ(Played(), std::vector<std::string>{"02.wav"});
  {
    const std::vector<QuadRecord> bars = Bars();
    ASSERT_EQ(bars.size(), 2u);
    ExpectBar(bars[0], 352, 32, 1, 192.84375f);
    ExpectBar(bars[1], 376.05756f, 47.884888f, 254, 192.84375f);
  }

  // It glows for 30 frames (4-33) and the jump comes in frame 34, the page
  // cleared, the chosen mark's text printed on a new page.
  Frames(29);
  EXPECT_EQ(m().choiceState, 3);
  EXPECT_EQ(m().line, 3);
  Frame();
  EXPECT_EQ(m().choiceState, 0);
  EXPECT_EQ(m().line, 0);
  EXPECT_EQ(m().column, 1);
  EXPECT_EQ(m().script[m().pc - 1], 'Y');
  EXPECT_TRUE(Bars().empty());
  EXPECT_EQ(LineAlphas(), (std::vector<u32>{255, 255, 255}));
}

TEST_F(EventChoice, ADecisionIsRefusedWhileThePlayerHurriesOrCancels) {
  const struct {
    const char* what;
    int key;
  } blockers[] = {
      {"the skip key", DIK_LCONTROL},
      {"the cancel button", GetKeyAssign(1)},
      {"the menu button", GetKeyAssign(3)},
  };
  for (const auto& b : blockers) {
    SCOPED_TRACE(b.what);
    ReleaseInput();
    StartThree();
    Frames(2);
    KitTesting::SetKey(b.key, true);
    Hold(0);
    Frame();
    EXPECT_EQ(m().choiceState, 2) << "decided while held";
    // Let go of both, then a fresh press of decide alone takes it.
    ReleaseInput();
    Frame();
    Hold(0);
    Frame();
    EXPECT_EQ(m().choiceState, 3);
  }
}

TEST_F(EventChoice, ListsWithoutChoicesOrWithMoreThanFourAreFatal) {
  const std::string at = "イベントdat event\\test.dat の ";
  const struct {
    const char* what;
    EvAsm script;
    std::string message;
  } cases[] = {
      {"a fifth choice",
       EvAsm().Op(CHOICE_BEGIN).Op(CHOICE_ADD, 0).Op(CHOICE_ADD, 0).Op(CHOICE_ADD, 0).Op(CHOICE_ADD, 0)
           .Op(CHOICE_ADD, 0).Op(CHOICE_WAIT),
       at + "1f バイト目で、選択肢を5つ以上追加しようとしました。"},
      {"a wait without a list", EvAsm().Op(CHOICE_WAIT),
       at + "0 バイト目で、選択肢が無いのに、選択を待とうとしました。"},
      {"a wait on an empty list", EvAsm().Op(CHOICE_BEGIN).Op(CHOICE_WAIT),
       at + "3 バイト目で、選択肢が無いのに、選択を待とうとしました。"},
  };
  for (const auto& c : cases) {
    Start(c.script);
    EXPECT_EQ(FatalText([&] { m().Step(); }), c.message) << c.what;
  }

  // A choice that leads out of the script ends at its jump.
  Start(EvAsm().Op(CHOICE_BEGIN).Op(CHOICE_ADD, 0x7FFFFFFF).Op(CHOICE_WAIT));
  Frames(2);
  Hold(0);
  Frame();
  Hold(0, false);
  EXPECT_EQ(FatalText([&] { Frames(30); }),
            at + "a バイト目で、飛び先がスクリプトの外です。");
}

}  // namespace
}  // namespace eventtest
