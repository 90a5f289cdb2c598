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
// An operand or a byte may also be the name of a script constant
// (app/script_constants.h), standing for its value: "Yul", "MOVEA"; a motion
// name is the motion, so "MOVE" is 14.
// Bytes that nothing reads are written as zeros and take no argument.
//
// Mistakes (an unknown or doubly defined label, an unknown constant name, a
// wrong argument count or kind, a number that does not fit) are collected and
// reported by Assemble.

#include <string>
#include <utility>
#include <vector>

#include "app/script_constants.h"
#include "field/chara/chara.h"
#include "field/chara/chara_opcodes.h"
#include "platform/kit_types.h"
#include "tools/lib/asm_image.h"

namespace chasm {

// Opcodes by command name, as the game's interpreter knows them.
using CharaOp::Cmd;
using namespace CharaOp;

// Value ids by value name, taken from the game's script vocabulary.
#define CHASM_VALUE_ID(name) name = ScriptValue(ScriptFamily::VALUE_IDS, #name)
enum class V : u8 {
  CHASM_VALUE_ID(stay),
  CHASM_VALUE_ID(flug_ev),
  CHASM_VALUE_ID(pos_x),
  CHASM_VALUE_ID(pos_y),
  CHASM_VALUE_ID(pos_z),
  CHASM_VALUE_ID(repos_x),
  CHASM_VALUE_ID(repos_y),
  CHASM_VALUE_ID(pos_hity),
  CHASM_VALUE_ID(wide_x),
  CHASM_VALUE_ID(wide_y),
  CHASM_VALUE_ID(move_x),
  CHASM_VALUE_ID(move_y),
  CHASM_VALUE_ID(move_z),
  CHASM_VALUE_ID(nock_x),
  CHASM_VALUE_ID(nock_y),
  CHASM_VALUE_ID(angle),
  CHASM_VALUE_ID(speed),
  CHASM_VALUE_ID(direc),
  CHASM_VALUE_ID(statA),
  CHASM_VALUE_ID(statB),
  CHASM_VALUE_ID(statC),
  CHASM_VALUE_ID(statD),
  CHASM_VALUE_ID(statE),
  CHASM_VALUE_ID(rand_max),
  CHASM_VALUE_ID(rand_num),
  CHASM_VALUE_ID(count),
  CHASM_VALUE_ID(motion),
  CHASM_VALUE_ID(flug_stop),
  CHASM_VALUE_ID(flug_reset),
  CHASM_VALUE_ID(flug_invi),
  CHASM_VALUE_ID(trans),
  CHASM_VALUE_ID(flug_hit),
  CHASM_VALUE_ID(hitrect_sx),
  CHASM_VALUE_ID(hitrect_sy),
  CHASM_VALUE_ID(hitrect_ex),
  CHASM_VALUE_ID(hitrect_ey),
  CHASM_VALUE_ID(hitarea_cent),
  CHASM_VALUE_ID(hitarea_size),
  CHASM_VALUE_ID(hp),
  CHASM_VALUE_ID(mp),
  CHASM_VALUE_ID(attack),
  CHASM_VALUE_ID(defence),
  CHASM_VALUE_ID(weight),
  CHASM_VALUE_ID(money),
  CHASM_VALUE_ID(exp),
  CHASM_VALUE_ID(frame_num),
  CHASM_VALUE_ID(frame_time),
  CHASM_VALUE_ID(frame_stopA),
  CHASM_VALUE_ID(frame_stopB),
  CHASM_VALUE_ID(frame_moveA),
  CHASM_VALUE_ID(frame_moveB),
  CHASM_VALUE_ID(frame_moveC),
  CHASM_VALUE_ID(frame_moveD),
  CHASM_VALUE_ID(frame_actionA),
  CHASM_VALUE_ID(frame_actionB),
  CHASM_VALUE_ID(frame_actionC),
  CHASM_VALUE_ID(frame_actionD),
  CHASM_VALUE_ID(frame_damage),
  CHASM_VALUE_ID(frame_die),
  CHASM_VALUE_ID(difficult),
  CHASM_VALUE_ID(scenario),
  CHASM_VALUE_ID(enemy_num),
  CHASM_VALUE_ID(clear),
  CHASM_VALUE_ID(ev_mode),
  CHASM_VALUE_ID(f_time),
  CHASM_VALUE_ID(item_get),
  CHASM_VALUE_ID(fps),
  CHASM_VALUE_ID(quake),
  CHASM_VALUE_ID(eq_item),
  CHASM_VALUE_ID(eq_sword),
  CHASM_VALUE_ID(eq_armor),
  CHASM_VALUE_ID(field),
  CHASM_VALUE_ID(act_item),
  CHASM_VALUE_ID(medal),
  CHASM_VALUE_ID(genma_fire),
  CHASM_VALUE_ID(god),
  CHASM_VALUE_ID(time_load),
  CHASM_VALUE_ID(cnt_walk),
  CHASM_VALUE_ID(cnt_sword),
  CHASM_VALUE_ID(auction_step),
};
#undef CHASM_VALUE_ID

// Motion numbers (CHANGE_MOTION, IF_MOTION) are the game's `Motion`.

// The value of a script constant as chara code means it: a motion name is the
// motion (so MOVE is 14), any other name its first row; false for a name the
// table does not hold.
bool CharaScriptConstant(const std::string& name, i32* value);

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
