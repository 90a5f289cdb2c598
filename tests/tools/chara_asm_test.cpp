// The chara-code assembler: command lengths against the game's length table,
// the bytes of operands, destinations, bytes, labels, words and texts, label
// resolution and the mistakes it reports.

#include "tools/lib/chara_asm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace chasm;

// A failure is recorded with the assembler's message, and whatever was produced is returned
// anyway.
std::vector<u8> Assemble(const ChAsm& a) {
  std::vector<u8> out;
  std::string error;
  EXPECT_TRUE(a.Assemble(&out, &error)) << error;
  return out;
}

std::string Fails(const ChAsm& a) {
  // out is seeded with 9 so the test can show that a failed Assemble leaves its output unchanged.
  std::vector<u8> out = {9};
  std::string error;
  EXPECT_FALSE(a.Assemble(&out, &error));
  EXPECT_EQ(out, std::vector<u8>{9});
  return error;
}

TEST(CharaAsm, CommandLengthsMatchTheGamesLengthTable) {
  // Whole lengths by opcode, "<" and the closing byte included; 0 = none.
  const u8 table[80] = {
      0,  9,  9,  9,  14, 14, 9,  9,  9,  28,  // 0-9
      0,  0,  0,  0,  0,  0,  13, 13, 23, 3,   // 10-19
      3,  3,  8,  24, 9,  4,  24, 4,  8,  8,   // 20-29
      4,  4,  13, 8,  3,  3,  37, 3,  18, 23,  // 30-39
      8,  13, 8,  3,  3,  0,  0,  0,  7,  8,   // 40-49
      3,  3,  8,  19, 0,  0,  14, 9,  12, 12,  // 50-59
      12, 12, 12, 12, 9,  7,  7,  12, 3,  12,  // 60-69
      3,  8,  0,  0,  0,  0,  0,  0,  0,  0,   // 70-79
  };
  // A length of 0 in the table means no command, so such opcodes must also have no name.
  for (int op = 0; op < 80; ++op) {
    EXPECT_EQ(CommandLength(static_cast<u8>(op)), table[op]) << "opcode " << op;
    EXPECT_EQ(CommandName(static_cast<u8>(op)) != nullptr, table[op] != 0) << "opcode " << op;
  }
  EXPECT_EQ(CommandLength(200), 0u);
  EXPECT_STREQ(CommandName(DIR_TO_TARGET), "DIR_TO_TARGET");
}

TEST(CharaAsm, EncodesOperandsDestinationsAndFields) {
  // The expected bytes show an operand as a value byte followed by a little-endian i32. The value
  // byte is 0 for a plain number, and the high bit marks the target's value. For SET, 512 becomes
  // 0, 00 02 00 00, which with '<', the opcode, the destination 17 and '>' makes the 9 bytes the
  // table gives opcode 1.
  const struct {
    const char* what;
    ChAsm a;
    std::vector<u8> bytes;
  } cases[] = {
      {"SET own value := number",
       ChAsm().Op(SET, V::speed, 512),
       {'<', 1, 17, 0, 0x00, 0x02, 0x00, 0x00, '>'}},
      {"ADD target's value += own value + n",
       ChAsm().Op(ADD, Tgt(V::hp), Self(V::statA, -1)),
       {'<', 2, 48 | 0x80, 19, 0xFF, 0xFF, 0xFF, 0xFF, '>'}},
      {"operand of the target's value",
       ChAsm().Op(SUB, V::pos_x, Tgt(V::pos_x)),
       {'<', 3, 3, 3 | 0x80, 0, 0, 0, 0, '>'}},
      {"operand of a bare value", ChAsm().Op(WAIT, V::statB), {'<', 49, 20, 0, 0, 0, 0, '>'}},
      {"five unread bytes",
       ChAsm().Op(SET_STATUS, 0x1234, 12, Tgt(V::attack), 255),
       {'<', 9, 0, 0x34, 0x12, 0, 0, 0, 12, 0,   0, 0, 0x80 | 50, 0,
        0,   0, 0, 0,    0,    0, 0, 0, 0,  255, 0, 0, 0,         '>'}},
      {"motion byte", ChAsm().Op(CHANGE_MOTION, ACTIONA), {'<', 30, 6, '>'}},
      {"IF: value id, comparison, operand, label",
       ChAsm().Op(IF, Tgt(V::direc), GT, 2000, 0x01020304u),
       {'<', 56, 18 | 0x80, 2, 0, 0xD0, 0x07, 0, 0, 4, 3, 2, 1, '>'}},
      {"IF_KEY",
       ChAsm().Op(IF_KEY, KEY_BUTTON0 + 1, KEY_PRESSED, 7),
       {'<', 64, 5, 3, 7, 0, 0, 0, '>'}},
      {"SHOT's word",
       ChAsm().Op(SHOT, 160, 0, 0, V::direc, 1024, 0, 0xFFFFFFF0u),
       {'<', 36, 0, 160, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0,    18, 0,
        0,   0,  0, 0,   0, 4, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF, '>'}},
      {"EVENT's text",
       ChAsm().Op(EVENT, "fld_0123456.dat"),
       {'<', 53, 'f', 'l', 'd', '_', '0', '1', '2', '3', '4', '5', '6', '.', 'd', 'a', 't', 0,
        '>'}},
      {"EVENT's text of all 16 bytes",
       ChAsm().Op(EVENT, "ch01Yul_0123.dat"),
       {'<', 53, 'c', 'h', '0', '1', 'Y', 'u', 'l', '_', '0', '1', '2', '3', '.', 'd', 'a', 't',
        '>'}},
      {"LOOP's unread bytes", ChAsm().Op(LOOP, 3), {'<', 69, 0, 3, 0, 0, 0, 0, 0, 0, 0, '>'}},
      {"GET_STUCK's unread bytes", ChAsm().Op(GET_STUCK, V::statC), {'<', 33, 21, 0, 0, 0, 0, '>'}},
      {"the unnamed stop", ChAsm().Op(HALT), {'<', 63, 0, 0, 0, 0, 0, 0, 0, 0, 0, '>'}},
      {"no operands", ChAsm().Op(TARGET_PLAYER).Op(END), {'<', 19, '>', '<', 51, '>'}},
      {"label marker",
       ChAsm().Marker(0x11223344).Op(NOP),
       {'*', 0x44, 0x33, 0x22, 0x11, '<', 68, '>'}},
  };
  // SCOPED_TRACE tags each failed comparison with the case's description.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<u8> code = Assemble(c.a);
    EXPECT_EQ(code, c.bytes);
  }
}

TEST(CharaAsm, LabelsResolveForwardAndBackward) {
  ChAsm a;
  a.Op(TARGET_PLAYER);                                     // 0..2
  a.Label("loop").Marker(1);                               // loop = 3, marker 3..7
  a.Op(IF_MAPFLUG, 1, "out");                              // 8..19, label at 15
  a.Op(WAIT, 1);                                           // 20..27
  a.Jump("loop");                                          // 28..34, label at 30
  a.Label("out").Label("end");                             // 35, two names for one place
  a.Op(IF_MOTION, DIE | OF_TARGET, MOTION_IS_NOT, "end");  // 35..43, label at 39
  a.Op(END);
  const std::vector<u8> code = Assemble(a);
  // 47 is the 44 bytes up to the end of IF_MOTION plus END's 3 bytes.
  ASSERT_EQ(code.size(), 47u);
  auto u32At = [&](std::size_t at) {
    return code[at] | code[at + 1] << 8 | code[at + 2] << 16 | code[at + 3] << 24;
  };
  EXPECT_EQ(u32At(15), 35) << "forward";
  EXPECT_EQ(u32At(30), 3) << "backward";
  EXPECT_EQ(u32At(39), 35) << "to itself";
  // IF_MOTION's first argument byte shows OF_TARGET as the 0x80 bit on the motion, as Tgt does for
  // values.
  EXPECT_EQ(code[37], 11 | 0x80);
  EXPECT_EQ(code[38], 1);
  u32 at = 0;
  EXPECT_TRUE(a.Offset("loop", &at));
  EXPECT_EQ(at, 3u);
  EXPECT_FALSE(a.Offset("nowhere", &at));
  // Here is the offset just past the last command, so it equals the code size.
  EXPECT_EQ(a.Here(), 47u);
}

TEST(CharaAsm, ReportsMistakes) {
  const struct {
    const char* what;
    ChAsm a;
    const char* mentions;
  } cases[] = {
      {"unknown label", ChAsm().Label("top").Op(WAIT, 1).Jump("tpo"), "\"tpo\""},
      {"label defined twice", ChAsm().Label("a").Op(NOP).Label("a"), "twice"},
      {"too few arguments", ChAsm().Op(SET, V::pos_x), "SET"},
      {"too many arguments", ChAsm().Op(STOP, 1), "STOP"},
      {"number as destination", ChAsm().Op(SET, 3, 5), "destination"},
      {"value plus n as destination", ChAsm().Op(SET, Self(V::pos_x, 1), 5), "destination"},
      {"label as operand", ChAsm().Op(WAIT, "x"), "\"x\" is not a script constant"},
      {"operand past i32", ChAsm().Op(WAIT, 0x80000000u), "operand"},
      {"byte past 255", ChAsm().Op(CHANGE_MOTION, 256), "byte"},
      {"value as byte", ChAsm().Op(CHANGE_MOTION, V::motion), "byte"},
      {"negative label", ChAsm().Op(GOTO, -1), "u32"},
      {"text of 17", ChAsm().Op(EVENT, "fld_012345678.dat"), "16"},
      {"no such opcode", ChAsm().Op(static_cast<Cmd>(10)), "no such command"},
  };
  // Each mistake must fail without output, and its message must contain the given words. For
  // example, 0x80000000 is one past the largest i32, and opcode 10 has length 0 in the table.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string error = Fails(c.a);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
