// The event-script assembler: command lengths against the game's length
// table, the bytes of every field kind, marks and labels, text, and the
// mistakes it reports.

#include "tools/lib/event_asm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace evasm;

// Runs the assembler expecting success, prints the assembler's error text if it fails, and returns
// the bytes written into a fresh vector.
std::vector<u8> Assemble(const EvAsm& a) {
  std::vector<u8> out;
  std::string error;
  EXPECT_TRUE(a.Assemble(&out, &error)) << error;
  return out;
}

// Seeds the output with the byte 9 so the check below proves that a failed Assemble leaves the
// caller's buffer exactly as it was, neither cleared nor partly filled. Returns the error text for
// comparison.
std::string Fails(const EvAsm& a) {
  std::vector<u8> out = {9};
  std::string error;
  EXPECT_FALSE(a.Assemble(&out, &error));
  EXPECT_EQ(out, std::vector<u8>{9});
  return error;
}

TEST(EventAsm, CommandLengthsMatchTheGamesLengthTable) {
  // One expected length per opcode 0..95. A zero here means no command exists, and the second
  // check in the loop ties that to FindCommand returning null.
  const u8 table[96] = {
      0,  3, 3, 7, 3,  3,  7, 7,  7,  7,  7,  7,  7,  7,  23, 19,  // 0-15
      5,  3, 3, 7, 3,  7,  3, 3,  7,  15, 7,  11, 3,  7,  3,  11,  // 16-31
      7,  11, 11, 11, 23, 11, 19, 3, 11, 3, 8, 7, 3,  3,  0,  0,  // 32-47
      35, 23, 7, 11, 3, 19, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,   // 48-63
      19, 7, 16, 3, 3, 72, 23, 7, 7,  7,  7,  11, 15, 15, 15, 0,   // 64-79
      7,  11, 15, 0, 3, 11, 0, 0, 0,  0,  0,  0,  0,  0,  0,  0,   // 80-95
  };
  for (u32 op = 0; op < 96; ++op) {
    EXPECT_EQ(CommandLength(op), table[op]) << "opcode " << op;
    EXPECT_EQ(FindCommand(op) != nullptr, table[op] != 0) << "opcode " << op;
  }
  // Opcodes past the table, such as 96 and 255, report length 0 rather than reading beyond it.
  EXPECT_EQ(CommandLength(96), 0u);
  EXPECT_EQ(CommandLength(255), 0u);
  EXPECT_STREQ(FindCommand(CHOICE_WAIT)->name, "CHOICE_WAIT");
}

TEST(EventAsm, EncodesEveryFieldKind) {
  // Each command is framed as '<', the opcode byte, the argument bytes and '>', and the length
  // table counts the whole frame. END is 1+1+1 = 3 bytes; WAIT with one i32 is 1+1+4+1 = 7. In the
  // jump case, GOTO takes 7 bytes and NOP takes 3, so the mark "there" sits at offset 10, which
  // GOTO writes as a little-endian u32.
  const struct {
    const char* what;
    EvAsm a;
    std::vector<u8> bytes;
  } cases[] = {
      {"no arguments", EvAsm().Op(END), {'<', 45, '>'}},
      {"i32", EvAsm().Op(WAIT, -2), {'<', 43, 0xFE, 0xFF, 0xFF, 0xFF, '>'}},
      {"\"-\" is -32768", EvAsm().Op(LOAD, "-"), {'<', 50, 0x00, 0x80, 0xFF, 0xFF, '>'}},
      {"u32 and u8", EvAsm().Op(SET_BIT, 0x1234u, 1),
       {'<', 42, 0x34, 0x12, 0, 0, 1, '>'}},
      {"f32", EvAsm().Op(TEXT_SPEED, 0.5), {'<', 24, 0, 0, 0, 0x3F, '>'}},
      {"unread bytes take no argument", EvAsm().Op(LOOP, 3), {'<', 40, 3, 0, 0, 0, 0, 0, 0, 0, '>'}},
      {"char[16] zero-filled",
       EvAsm().Op(FACE, LEFT, TRANS, MOVE, POS_NORMAL, "yul"),
       {'<', 14, 0, 0, 1, 16, 'y', 'u', 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '>'}},
      {"a label item", EvAsm().Label(0x803C2A01), {'*', 0x01, 0x2A, 0x3C, 0x80}},
      {"a jump to a later mark",
       EvAsm().Op(GOTO, "there").Op(NOP).Mark("there").Op(END),
       {'<', 32, 10, 0, 0, 0, '>', '<', 39, '>', '<', 45, '>'}},
      {"text: half-width and two-byte characters", EvAsm().Text("A\x82\xA0"), {'A', 0x82, 0xA0}},
  };
  // The description goes into the failure message so a mismatch names the field kind that broke.
  for (const auto& c : cases) EXPECT_EQ(Assemble(c.a), c.bytes) << c.what;
}

TEST(EventAsm, ReportsMistakes) {
  // Messages give the command name and its byte offset in the output; argument errors also give
  // the 1-based argument index. In the unknown-mark case, NOP fills bytes 0..2, so CHOICE_ADD
  // starts at 3; the same holds for the '<' text after a NOP.
  const struct {
    const char* what;
    EvAsm a;
    const char* message;
  } cases[] = {
      {"no such opcode", EvAsm().Op(static_cast<Cmd>(46)), "opcode 46 at 0: no such command"},
      {"too few arguments", EvAsm().Op(WAIT), "WAIT at 0: takes 1 arguments, given 0"},
      {"a byte out of range", EvAsm().Op(FACE_HIDE, 256, 0),
       "FACE_HIDE at 0, argument 1: a byte is a number 0..255"},
      {"a name that is no script constant", EvAsm().Op(WAIT, "x"),
       "WAIT at 0, argument 1: \"x\" is not a script constant"},
      {"a real for an i32", EvAsm().Op(WAIT, 0.5),
       "WAIT at 0, argument 1: an i32 number or a script constant"},
      {"a file name too long", EvAsm().Op(CALL_EVENT, std::string(33, 'a')),
       "CALL_EVENT at 0, argument 1: a text of at most 32 bytes"},
      {"unknown mark", EvAsm().Op(NOP).Op(CHOICE_ADD, "nowhere"),
       "CHOICE_ADD at 3: unknown mark \"nowhere\""},
      {"mark named twice", EvAsm().Mark("a").Mark("a"), "mark \"a\" defined twice"},
      {"a half-width '*' in text", EvAsm().Text("a*b"),
       "text at 0: a half-width '*' or '<' would be read as a label or command"},
      {"a half-width '<' in text", EvAsm().Op(NOP).Text("<"),
       "text at 3: a half-width '*' or '<' would be read as a label or command"},
      {"a lone lead byte", EvAsm().Text("a\x82"), "text at 0: a lead byte without its trail byte"},
  };
  // Fails also checks that the output is untouched for every one of these mistakes.
  for (const auto& c : cases) EXPECT_EQ(Fails(c.a), c.message) << c.what;
}

}  // namespace
