// The chara-code interpreter: waits, loops, labels and jumps, END, operand
// decoding, and the fatal errors of code that is broken or never ends its turn.

#include "field/chara/chara_code.h"

#include <climits>

#include "field/chara/value_functions.h"
#include "tests/field/chara/chara_fixture.h"

namespace {

using namespace charatest;
using namespace chasm;

constexpr u8 kCode = 0x40;

class CharaCode : public CharaTest {
 protected:
  // A character of a fresh entry running `code`.
  CChara* Runner(const ChAsm& code, u8 chara = kCode) {
    Entry(chara, -1, code);
    return Make(chara);
  }
  static u32 At(const ChAsm& a, const char* label) {
    u32 offset = 0;
    EXPECT_TRUE(a.Offset(label, &offset)) << label;
    return offset;
  }
  // Turns run until the pc stands on `label` (at most 50).
  static int TurnsUntil(CChara* c, u32 offset) {
    for (int turn = 1; turn <= 50; ++turn) {
      c->RunCode();
      if (c->pc == offset) return turn;
    }
    return -1;
  }
};

// WAIT n finishes in the turn n frames later, so the command after it runs
// then: WAIT 0 never ends the turn and WAIT 1 goes on in the next frame.
TEST_F(CharaCode, WaitGoesOnNFramesLater) {
  for (i32 n : {0, 1, 2, 5}) {
    SCOPED_TRACE(n);
    ChAsm a;
    a.Op(WAIT, n).Label("after").Op(STOP);
    CChara* c = Runner(a);
    EXPECT_EQ(TurnsUntil(c, At(a, "after")), n + 1);
    EXPECT_EQ(c->wait, 0);
  }
}

// The body of LOOP n runs n times, and once for n of 0 or less (also the
// smallest 16-bit count, whose decrement must not wrap around).
TEST_F(CharaCode, LoopBodyRunsNTimesAndAtLeastOnce) {
  struct Case {
    i32 n;
    int turns;  // one frame per pass of the body, and one to finish
  };
  for (Case k : {Case{3, 4}, Case{1, 2}, Case{0, 2}, Case{-1, 2}, Case{-32768, 2}}) {
    SCOPED_TRACE(k.n);
    ChAsm a;
    a.Op(LOOP, k.n).Op(WAIT, 1).Op(LOOP_END).Label("end").Op(STOP);
    CChara* c = Runner(a);
    EXPECT_EQ(TurnsUntil(c, At(a, "end")), k.turns);
    EXPECT_EQ(c->count, 0);
  }
}

TEST_F(CharaCode, CountReadsTheLoopCounter) {
  ChAsm a;
  a.Op(LOOP, 3).Op(WAIT, 1).Op(LOOP_END).Op(STOP);
  CChara* c = Runner(a);
  c->RunCode();
  EXPECT_EQ(ReadValue(c, VAL_count), 3);
  c->RunCode();
  EXPECT_EQ(ReadValue(c, VAL_count), 2);
}

// Label markers are skipped within the turn, and jumps go over bytes that
// would be fatal to run, forwards and back.
TEST_F(CharaCode, LabelsCostNothingAndJumpsGoWhereTheySay) {
  ChAsm a;
  a.Marker(1).Marker(2).Label("wait").Op(WAIT, 1).Marker(3).Jump("over");
  a.Raw({0xFF, 0xFF});
  a.Label("over").Marker(4).Op(LOOP, 2).Label("back").Op(LOOP_END).Jump("end");
  a.Raw({'x'});
  a.Label("end").Op(NOP).Op(STOP);
  CChara* c = Runner(a);
  c->RunCode();
  EXPECT_EQ(c->pc, At(a, "wait"));
  c->RunCode();
  EXPECT_EQ(c->pc, At(a, "end") + CommandLength(NOP));
  EXPECT_TRUE(c->IsLive());
}

// END frees the record; an ally also forgets where it stayed.
TEST_F(CharaCode, EndFreesTheRecordAndClearsAnAllysPlace) {
  ChAsm a;
  a.Op(END);
  Entry(3, 6, a);
  Entry(0x20, 7, a);
  for (i32 n : {51, 67, 83, 99, 115, 80}) GameFlags->SetNum(n, 7);
  CChara* ally = Make(3);
  CChara* other = Make(0x20);
  ASSERT_EQ(AllyCharas[3], ally);

  ally->RunCode();
  EXPECT_FALSE(ally->IsLive());
  EXPECT_EQ(AllyCharas[3], nullptr);
  for (i32 n : {51, 67, 83, 99}) EXPECT_EQ(GameFlags->GetNum(n), 0) << n;
  EXPECT_EQ(GameFlags->GetNum(115), 7);  // the talk number stays

  other->RunCode();
  EXPECT_FALSE(other->IsLive());
  EXPECT_EQ(GameFlags->GetNum(80), 7);  // 48 + 0x20: not an ally's number
}

// Operands: a number, a value of the record or of its target plus the number;
// without a target the whole operand reads 0 and target writes are skipped.
TEST_F(CharaCode, OperandsReadTheRecordOrItsTarget) {
  Entry(kCode, 5);
  CChara* c = Make(kCode);
  CChara* other = Make(kCode);
  c->statA = 10;
  other->statA = -4;
  auto operand = [&](u8 kind, i32 n) {
    const u8 bytes[5] = {kind, static_cast<u8>(n), static_cast<u8>(n >> 8),
                         static_cast<u8>(n >> 16), static_cast<u8>(n >> 24)};
    return c->GetOperand(bytes);
  };
  EXPECT_EQ(operand(0, 5), 5);
  EXPECT_EQ(operand(VAL_statA, 5), 15);
  EXPECT_EQ(operand(VAL_statA | 0x80, 5), 0);
  EXPECT_EQ(c->ReadDest(VAL_statA | 0x80), 0);
  c->WriteDest(VAL_statA | 0x80, 99);                   // skipped
  EXPECT_EQ(operand(VAL_statA, INT_MAX), INT_MIN + 9);  // 32-bit wrap, as always

  c->target = other;
  EXPECT_EQ(operand(VAL_statA | 0x80, 5), 1);
  c->WriteDest(VAL_statA | 0x80, 99);
  EXPECT_EQ(other->statA, 99);
  c->WriteDest(VAL_statB, 7);
  EXPECT_EQ(c->ReadDest(VAL_statB), 7);
}

// Broken code ends in the game's fatal error, never a read past the code or
// a frame that never ends.
TEST_F(CharaCode, BrokenCodeIsFatal) {
  struct Case {
    const char* what;
    std::vector<u8> bytes;
    const char* message;
  };
  const auto code = [](auto build) {
    ChAsm a;
    build(a);
    std::vector<u8> out;
    std::string error;
    EXPECT_TRUE(a.Assemble(&out, &error)) << error;
    return out;
  };
  const std::vector<Case> cases = {
      {"an item that is no label or command", {'x'}, "不安定になりました"},
      {"an opcode without a command", {'<', 10, 0, '>'}, "未定義のコード"},
      {"an opcode past the table", {'<', 200, 0, '>'}, "未定義のコード"},
      {"a lone command byte", {'<'}, "未定義のコード"},
      {"code that runs off its end", code([](ChAsm& a) { a.Op(WAIT, 0); }), "コードの終わり"},
      {"a command cut short", {'<', WAIT, 0, 1, 0}, "コードの終わり"},
      {"a label marker cut short", {'*', 0, 0}, "コードの終わり"},
      {"a jump past the end", code([](ChAsm& a) { a.Op(GOTO, 1000); }), "コードの終わり"},
      {"a jump that loops forever", code([](ChAsm& a) { a.Label("l").Jump("l"); }), "上限"},
      {"LOOP_END that loops forever",
       code([](ChAsm& a) { a.Label("top").Op(LOOP, 2).Op(LOOP_END).Jump("top"); }), "上限"},
      {"a negative WAIT", code([](ChAsm& a) { a.Op(WAIT, -1); }), "0未満"},
      {"a WAIT the counter cannot hold", code([](ChAsm& a) { a.Op(WAIT, 40000); }), "40000"},
      {"an operand of a value without a function",
       code([](ChAsm& a) { a.Op(WAIT, Self(static_cast<V>(27), 0)); }), "値のない番号"},
      {"a target operand of value 0", code([](ChAsm& a) {
         a.Op(WAIT, Operand{0x80, 0});
       }),
       "値のない番号"},
  };
  u8 chara = 0x40;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Write("motion/bad.dat", k.bytes);
    FrameFileDesc frames;
    frames.frames.push_back(Frame());
    WriteFrames("bad.dat", frames);
    LoadCharaEntry(chara, "bad.dat", "bad.dat", -1);
    CChara* c = Make(chara);
    ASSERT_NE(c, nullptr);
    const std::string text = FatalText([&] {
      for (int turn = 0; turn < 3; ++turn) c->RunCode();
    });
    EXPECT_TRUE(Mentions(text, k.message)) << text;
    ++chara;
  }
}

// The flow commands have their handlers, and the assembler agrees with the
// length table.
TEST(CharaCommandTable, FlowCommandsHaveHandlersOfNonZeroLength) {
  FillCharaCommandTable();
  for (u8 op : {GOTO, WAIT, STOP, END, HALT, NOP, LOOP, LOOP_END, DEBG}) {
    EXPECT_NE(CharaCommandTable[op], nullptr) << int(op);
    EXPECT_EQ(static_cast<u32>(CharaCommandLength[op]), CommandLength(op)) << int(op);
  }
  for (u32 op = 0; op < CHARA_OPCODE_COUNT; ++op) {
    EXPECT_EQ(static_cast<u32>(CharaCommandLength[op]), CommandLength(static_cast<u8>(op))) << op;
  }
}

}  // namespace
