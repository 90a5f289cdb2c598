// The event manager over its script: reading the file, stepping items until a
// command waits, the flow commands, the label search, and the messages for
// scripts that are missing or damaged (a step that never waits is with the
// hostile inputs).

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "event/event_manager.h"
#include "tests/support/fatal_text.h"
#include "tests/support/temp_game_folder.h"
#include "tools/lib/event_asm.h"

namespace {

using namespace evasm;

class EventScript : public ::testing::Test {
 protected:
  // Writes event\<name> from the listing.
  void Put(const std::string& name, const EvAsm& a) {
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(a.Assemble(&bytes, &error)) << error;
    ASSERT_TRUE(game_.Write("event\\" + name, bytes));
  }
  void PutBytes(const std::string& name, const std::vector<u8>& bytes) {
    ASSERT_TRUE(game_.Write("event\\" + name, bytes));
  }
  // Steps until the script ends, at most maxSteps; the steps it took.
  static int StepsToEnd(CEventManager& m, int maxSteps = 100) {
    for (int n = 1; n <= maxSteps; ++n) {
      if (m.Step()) return n;
    }
    return -1;
  }

  TempGameFolder game_;
};

TEST_F(EventScript, MissingOrForeignNamesAreNotFound) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"nothing.dat", "イベントdat event\\nothing.datが見つかりません code = ffffffff"},
      // Outside the game's folders, even if the file exists.
      {"..\\outside.dat", "イベントdat event\\..\\outside.datが見つかりません code = ffffffff"},
      // Longer than the 31 bytes an event name may have.
      {"abcdefghijklmnopqrstuvwxyz01234.dat",
       "イベントdat event\\abcdefghijklmnopqrstuvwxyz01234.datが見つかりません code = ffffffff"},
  };
  ASSERT_TRUE(game_.Write("outside.dat", std::string("<-\x2d>")));
  Put("abcdefghijklmnopqrstuvwxyz01234.dat", EvAsm().Op(END));
  for (const auto& c : cases) {
    EXPECT_EQ(FatalText([&] { CEventManager m(nullptr, -1, c.name); }), c.message) << c.name;
  }
}

TEST_F(EventScript, EndFinishesTheStepItIsReachedIn) {
  Put("a.dat", EvAsm().Label(1).Op(NOP).Op(END));
  CEventManager m(nullptr, 0, "a.dat");
  EXPECT_EQ(m.Step(), 1);
  EXPECT_EQ(m.pc, 8u);  // stays on END
  EXPECT_EQ(m.textClock, 1.0f);
}

TEST_F(EventScript, WaitHoldsForItsFramesAndAJumpEndsIt) {
  // WAIT n goes on in the (n + 1)-th step; WAIT 0 does not wait.
  const struct {
    i32 frames;
    int steps;
  } cases[] = {{0, 1}, {1, 2}, {3, 4}};
  for (const auto& c : cases) {
    Put("w.dat", EvAsm().Op(WAIT, c.frames).Op(END));
    CEventManager m(nullptr, 0, "w.dat");
    EXPECT_EQ(StepsToEnd(m), c.steps) << "WAIT " << c.frames;
  }

  Put("j.dat", EvAsm().Op(WAIT, 100).Op(END).Label(0x77).Op(END));
  CEventManager m(nullptr, 0, "j.dat");
  EXPECT_EQ(m.Step(), 0);
  EXPECT_EQ(m.waitCount, 100);
  m.CtrlGoto(0x77);
  EXPECT_EQ(m.waitCount, 0);
  EXPECT_EQ(m.pc, 15u);
  EXPECT_EQ(m.Step(), 1);
}

TEST_F(EventScript, TheLargestWaitDoesNotOverflow) {
  Put("w.dat", EvAsm().Op(WAIT, INT_MAX).Op(END));
  CEventManager m(nullptr, 0, "w.dat");
  EXPECT_EQ(m.Step(), 0);
  EXPECT_EQ(m.waitCount, INT_MAX);  // set to the count + 1 and counted once
  EXPECT_EQ(m.Step(), 0);
  EXPECT_EQ(m.waitCount, INT_MAX - 1);
}

TEST_F(EventScript, GotoAndStop) {
  Put("g.dat", EvAsm().Op(GOTO, "on").Op(END).Mark("on").Op(STOP).Label(5).Op(END));
  CEventManager m(nullptr, 0, "g.dat");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.Step(), 0);
  EXPECT_EQ(m.pc, 10u);  // standing on STOP
  m.CtrlGoto(5);
  EXPECT_EQ(m.Step(), 1);
}

TEST_F(EventScript, LabelSearchTakesTheFirstLabelAndSkipsLabelBytesWhole) {
  // The code's bytes hold '*', '<' and a lead byte; the items between are a
  // command, a two-byte character and half-width text.
  Put("l.dat", EvAsm()
                   .Op(STOP)
                   .Text("a\x82\xA0")
                   .Label(0x803C2A2A)
                   .Op(NOP)
                   .Label(0x10)
                   .Op(WAIT, 1)
                   .Label(0x10)
                   .Op(END));
  CEventManager m(nullptr, 0, "l.dat");
  m.CtrlGoto(0x803C2A2A);
  EXPECT_EQ(m.pc, 11u);
  m.CtrlGoto(0x10);
  EXPECT_EQ(m.pc, 19u);  // the first of the two
  EXPECT_EQ(m.Step(), 0);  // WAIT 1 holds one frame, then END
  EXPECT_EQ(m.Step(), 1);
}

TEST_F(EventScript, BrokenScriptsEndInAMessage) {
  const struct {
    const char* what;
    std::vector<u8> bytes;
    bool search;  // the label search meets it, not Step
    const char* message;
  } cases[] = {
      {"label not defined", {'<', 45, '>'}, true,
       "関数CtrlGoto()内で、インデックス 9 が見つかりません。"},
      {"opcode 96 in the label search", {'<', 39, '>', '<', 96, '>'}, true,
       "インデックスの検索中、未定義のコードが見つかりました。\nおそらく変換ミスです。"},
      {"opcode without a command in the label search", {'<', 46, '>'}, true,
       "イベントdat event\\x.dat の 0 バイト目で、未定義の命令コードが見つかりました。"},
      {"opcode without a command", {'<', 39, '>', '<', 0, '>'}, false,
       "イベントdat event\\x.dat の 3 バイト目で、未定義の命令コードが見つかりました。"},
      {"opcode 200", {'<', 200, '>'}, false,
       "イベントdat event\\x.dat の 0 バイト目で、未定義の命令コードが見つかりました。"},
      {"the script runs off its end", {'<', 39, '>'}, false,
       "イベントdat event\\x.dat の 3 バイト目で、スクリプトの終わりを越えました。"},
      {"a command cut short", {'<', 43, 1, 0}, false,
       "イベントdat event\\x.dat の 0 バイト目で、命令がスクリプトの終わりで切れています。"},
      {"a label cut short", {'*', 1, 0}, false,
       "イベントdat event\\x.dat の 0 バイト目で、ラベルがスクリプトの終わりで切れています。"},
      {"a label cut short in the search", {'A', '*', 1, 0}, true,
       "イベントdat event\\x.dat の 1 バイト目で、ラベルがスクリプトの終わりで切れています。"},
      {"a lone lead byte", {'A', 0x82}, false,
       "イベントdat event\\x.dat の 1 バイト目で、文字がスクリプトの終わりで切れています。"},
      {"a jump out of the script", {'<', 32, 0x40, 0, 0, 0, '>'}, false,
       "イベントdat event\\x.dat の 0 バイト目で、飛び先がスクリプトの外です。"},
      {"a negative wait", {'<', 43, 0xFF, 0xFF, 0xFF, 0xFF, '>'}, false,
       "イベントdat event\\x.dat の 0 バイト目で、WAITのフレーム数が負です。"},
  };
  for (const auto& c : cases) {
    PutBytes("x.dat", c.bytes);
    CEventManager m(nullptr, 0, "x.dat");
    const std::string text = FatalText([&] {
      if (c.search) {
        m.CtrlGoto(9);
      } else {
        for (int i = 0; i < 3; ++i) m.Step();
      }
    });
    EXPECT_EQ(text, c.message) << c.what;
  }
}

}  // namespace
