#pragma once
// An assembler for event scripts, so a test or the data-set builder writes a
// script as a short listing with symbolic jump targets:
//
//   using namespace evasm;
//   EvAsm a;
//   a.Op(MSG_OPEN);
//   a.Text("こんにちは");                  // Shift-JIS bytes, as the game reads them
//   a.Op(KEY_WAIT);
//   a.Op(CHOICE_BEGIN);
//   a.Op(CHOICE_ADD, "yes").Op(CHOICE_ADD, "no");
//   a.Op(CHOICE_WAIT);
//   a.Mark("yes");                        // names the offset a jump lands on
//   a.Label(0x10001);                     // a '*' item that CtrlGoto finds
//   a.Op(ADD_VALUE, FLUG, NUM_money, "PRI_I_POTION");  // a script constant by name
//   a.Op(WAIT, 30).Op(END);
//   a.Mark("no");
//   a.Op(END);
//
// Each command is '<', the opcode, its fields in the order of its layout and a
// closing '>'. Arguments map onto the fields that take one (see
// event/event_opcodes.h): i32, u32 and u8 a number or the name of a script
// constant (app/script_constants.h), "-" among them (-32768; in a talk-number
// field the text "-", zero-filled); a jump target a mark's name or a number
// taken as the offset itself; f32 a number; char[n] a text of at most n bytes,
// zero-filled. Bytes that nothing reads are written as zeros and take no
// argument.
//
// Mistakes (an unknown or doubly defined mark, an unknown constant name, a
// wrong argument count or kind, a number that does not fit, text holding a
// half-width '*' or '<' or a lone lead byte) are collected and reported by
// Assemble.

#include <string>
#include <utility>
#include <vector>

#include "app/script_constants.h"
#include "event/event_opcodes.h"
#include "platform/kit_types.h"
#include "tools/lib/asm_image.h"

namespace evasm {

using EventOp::Cmd;
using namespace EventOp;

// Script constants of the commands' arguments, taken from the game's script
// vocabulary; MOVE is the face commands' one (1), not the motion.
constexpr i32 FLUG = ScriptValue("FLUG");
constexpr i32 EV_PNT = ScriptValue("EV_PNT");
constexpr i32 SYSTEM = ScriptValue("SYSTEM");
constexpr i32 Party = ScriptValue("Party");
constexpr u8 LEFT = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "LEFT");
constexpr u8 RIGHT = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "RIGHT");
constexpr u8 TRANS = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "TRANS");
constexpr u8 NO_TRANS = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "NO_TRANS");
constexpr u8 SKIP_TRANS = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "SKIP_TRANS");
constexpr u8 NO_MOVE = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "NO_MOVE");
constexpr u8 MOVE = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "MOVE");
constexpr u8 POS_IN = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "POS_IN");
constexpr u8 POS_NORMAL = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "POS_NORMAL");
constexpr u8 POS_OUT = ScriptValue(ScriptFamily::WINDOW_ARGUMENTS, "POS_OUT");

// The value of a script constant as an event script means it: the first row
// of that name (so MOVE is 1); false for a name the table does not hold.
bool EventScriptConstant(const std::string& name, i32* value);

// One argument of a command, read by the field it lands in.
class Arg {
 public:
  enum Kind { NUMBER, REAL, TEXT };
  Arg(int n) : kind_(NUMBER), number_(n) {}
  Arg(unsigned n) : kind_(NUMBER), number_(n) {}
  Arg(long n) : kind_(NUMBER), number_(n) {}
  Arg(unsigned long n) : kind_(NUMBER), number_(static_cast<i64>(n)) {}
  Arg(long long n) : kind_(NUMBER), number_(n) {}
  Arg(double r) : kind_(REAL), real_(r) {}
  Arg(const char* text) : kind_(TEXT), text_(text) {}
  Arg(std::string text) : kind_(TEXT), text_(std::move(text)) {}

  Kind kind() const { return kind_; }
  i64 number() const { return number_; }
  double real() const { return real_; }
  const std::string& text() const { return text_; }

 private:
  Kind kind_;
  i64 number_ = 0;
  double real_ = 0.0;
  std::string text_;
};

class EvAsm {
 public:
  // A label item: '*' and the u32 code that CtrlGoto searches for.
  EvAsm& Label(u32 code);
  // Names the current offset as a jump target; marks may be used before or
  // after they are named.
  EvAsm& Mark(const std::string& name);
  template <class... A>
  EvAsm& Op(Cmd cmd, A&&... args) {
    return Emit(cmd, {Arg(std::forward<A>(args))...});
  }
  EvAsm& Emit(Cmd cmd, const std::vector<Arg>& args);
  // Message text: half-width characters and two-byte Shift-JIS characters.
  EvAsm& Text(const std::string& sjis);
  // Bytes as they stand, for scripts the assembler would not write.
  EvAsm& Raw(const std::vector<u8>& bytes);

  // The offset the next item goes to.
  u32 Here() const { return image_.Here(); }
  // The offset of a named mark.
  bool Offset(const std::string& mark, u32* out) const { return image_.Offset(mark, out); }

  // The script with every mark resolved; false with the first problem met.
  bool Assemble(std::vector<u8>* out, std::string* error) const {
    return image_.Resolve(out, error);
  }

 private:
  AsmImage image_{"mark"};
};

}  // namespace evasm
