#pragma once
// An assembler for chara code, the byte code of motion files, so a test or a
// fixture writes a character's behaviour as a short listing with symbolic
// labels:
//
//   using namespace chasm;
//   ChAsm a;
//   a.Op(TARGET_PLAYER);
//   a.Label("chase");
//   a.Op(DIR_TO_TARGET, V::angle, 8);        // dest, operand
//   a.Op(IF, V::hp, LT, 1, "dead");          // value id, comparison, operand, label
//   a.Op(WAIT, 1);
//   a.Jump("chase");
//   a.Label("dead");
//   a.Op(END);
//
// Each command is "<", the opcode, its fields in the order of its layout and
// a closing ">". Arguments map onto the fields that take one:
//   operand (5 bytes, u8 kind and i32 n): a number is kind 0; V::x reads the
//     record's own value x; Self(V::x, n) and Tgt(V::x, n) add n, Tgt reading
//     the target's value (kind | 0x80);
//   destination (1 byte): V::x writes the record's own value, Tgt(V::x) the
//     target's; a plain number is refused;
//   byte: a number 0..255 (motions, comparisons, keys);
//   label (u32 offset from the start of the code): a label name, resolved
//     when the code is assembled, or a number taken as the offset itself;
//   word (u32): a number (the code start of SHOT);
//   text (char[16]): a string of at most 16 bytes (EVENT's file name).
// Bytes that nothing reads are written as zeros and take no argument.
//
// Mistakes (an unknown or doubly defined label, a wrong argument count or
// kind, a number that does not fit) are collected and reported by Assemble.

#include <string>
#include <utility>
#include <vector>

#include "field/chara.h"
#include "field/chara_opcodes.h"
#include "platform/kit_types.h"
#include "tools/lib/asm_image.h"

namespace chasm {

// Opcodes by command name, as the game's interpreter knows them.
using CharaOp::Cmd;
using namespace CharaOp;

// Value ids by value name.
enum class V : u8 {
  stay = 1,
  flug_ev = 2,
  pos_x = 3,
  pos_y = 4,
  pos_z = 5,
  repos_x = 6,
  repos_y = 7,
  pos_hity = 8,
  wide_x = 9,
  wide_y = 10,
  move_x = 11,
  move_y = 12,
  move_z = 13,
  nock_x = 14,
  nock_y = 15,
  angle = 16,
  speed = 17,
  direc = 18,
  statA = 19,
  statB = 20,
  statC = 21,
  statD = 22,
  statE = 23,
  rand_max = 24,
  rand_num = 25,
  count = 26,
  motion = 32,
  flug_stop = 33,
  flug_reset = 34,
  flug_invi = 35,
  trans = 36,
  flug_hit = 40,
  hitrect_sx = 41,
  hitrect_sy = 42,
  hitrect_ex = 43,
  hitrect_ey = 44,
  hitarea_cent = 45,
  hitarea_size = 46,
  hp = 48,
  mp = 49,
  attack = 50,
  defence = 51,
  weight = 52,
  money = 53,
  exp = 54,
  frame_num = 56,
  frame_time = 57,
  frame_stopA = 58,
  frame_stopB = 59,
  frame_moveA = 60,
  frame_moveB = 61,
  frame_moveC = 62,
  frame_moveD = 63,
  frame_actionA = 64,
  frame_actionB = 65,
  frame_actionC = 66,
  frame_actionD = 67,
  frame_damage = 68,
  frame_die = 69,
  difficult = 72,
  scenario = 73,
  enemy_num = 74,
  clear = 75,
  ev_mode = 76,
  f_time = 77,
  item_get = 78,
  fps = 79,
  quake = 80,
  eq_item = 84,
  eq_sword = 85,
  eq_armor = 86,
  field = 88,
  act_item = 89,
  medal = 90,
  genma_fire = 91,
  god = 92,
  time_load = 93,
  cnt_walk = 94,
  cnt_sword = 95,
  auction_step = 96,
};

// Motion numbers (CHANGE_MOTION, IF_MOTION) are the game's `Motion`.

// IF comparisons: the value against the operand.
enum Cmp : u8 { LT = 0, EQ = 1, GT = 2, NE = 3 };
// IF_MOTION comparisons.
constexpr u8 MOTION_IS = 0;
constexpr u8 MOTION_IS_NOT = 1;
// Selects the target in IF_MOTION's motion byte.
constexpr u8 OF_TARGET = 0x80;
// IF_KEY keys (3 the direction, 4..7 game buttons 0..3) and states.
constexpr u8 KEY_DIRECTION = 3;
constexpr u8 KEY_BUTTON0 = 4;
constexpr u8 KEY_UP = 0;
constexpr u8 KEY_HELD = 1;
constexpr u8 KEY_RELEASED = 2;
constexpr u8 KEY_PRESSED = 3;

// One 5-byte operand, or a destination when n is 0.
struct Operand {
  u8 kind = 0;
  i32 n = 0;
};
inline Operand Self(V v, i32 n = 0) { return {static_cast<u8>(v), n}; }
inline Operand Tgt(V v, i32 n = 0) { return {static_cast<u8>(static_cast<u8>(v) | 0x80), n}; }

// One argument of a command, read by the field it lands in.
class Arg {
 public:
  enum Kind { NUMBER, OPERAND, TEXT };
  Arg(int n) : kind_(NUMBER), number_(n) {}
  Arg(unsigned n) : kind_(NUMBER), number_(n) {}
  Arg(long n) : kind_(NUMBER), number_(n) {}
  Arg(unsigned long n) : kind_(NUMBER), number_(static_cast<i64>(n)) {}
  Arg(V v) : kind_(OPERAND), operand_(Self(v)) {}
  Arg(Operand o) : kind_(OPERAND), operand_(o) {}
  Arg(const char* text) : kind_(TEXT), text_(text) {}
  Arg(std::string text) : kind_(TEXT), text_(std::move(text)) {}

  Kind kind() const { return kind_; }
  i64 number() const { return number_; }
  const Operand& operand() const { return operand_; }
  const std::string& text() const { return text_; }

 private:
  Kind kind_;
  i64 number_ = 0;
  Operand operand_;
  std::string text_;
};

// The whole length of a command, "<" and ">" included; 0 for an opcode that
// has no command.
u32 CommandLength(u8 opcode);
// The command's name, or null for an opcode that has no command.
const char* CommandName(u8 opcode);

class ChAsm {
 public:
  // Names the current offset. Labels may be used before or after they are
  // defined.
  ChAsm& Label(const std::string& name);
  // A label marker item: "*" and a u32 that the game skips.
  ChAsm& Marker(u32 value = 0);
  template <class... A>
  ChAsm& Op(Cmd cmd, A&&... args) {
    return Emit(cmd, {Arg(std::forward<A>(args))...});
  }
  ChAsm& Emit(Cmd cmd, const std::vector<Arg>& args);
  ChAsm& Jump(const std::string& label) { return Emit(GOTO, {Arg(label)}); }
  // Bytes as they stand, for code the assembler would not write.
  ChAsm& Raw(const std::vector<u8>& bytes);

  // The offset the next item goes to.
  u32 Here() const { return image_.Here(); }
  // The offset of a defined label.
  bool Offset(const std::string& label, u32* out) const { return image_.Offset(label, out); }

  // The code with every label resolved; false with the first problem met.
  bool Assemble(std::vector<u8>* out, std::string* error) const {
    return image_.Resolve(out, error);
  }

 private:
  AsmImage image_{"label"};
};

}  // namespace chasm
