#pragma once
// What the chara-command handlers share: reading the fields of the command
// at pc by their offsets from its "<", finishing a command, the conditional
// jump, wrapping arithmetic and the fatal message of a command given a value
// it cannot work with.

#include "app/byte_order.h"
#include "app/math_utils.h"
#include "field/chara/chara.h"
#include "field/chara/chara_code.h"

namespace characmd {

// Fields of the command at pc. RunCode has checked that the whole command
// lies inside the code; read them before anything the command does, since
// an effect may rebuild the record or reload its entry.
inline u8 Byte(const CChara* c, u32 offset) { return c->Command()[offset]; }
inline u32 Word(const CChara* c, u32 offset) { return LoadU32(c->Command() + offset); }
inline i32 Operand(CChara* c, u32 offset) { return c->GetOperand(c->Command() + offset); }

// pc past the finished command `op`, by its length in the table rather than
// by the code at pc: the command's effects may have rebuilt the record.
inline void Finish(CChara* c, u8 op) { c->pc += static_cast<u32>(CharaCommandLength[op]); }

// A conditional command `op`: past itself when the condition holds, else to
// its label.
inline bool Branch(CChara* c, u8 op, bool holds, u32 label) {
  if (holds) {
    Finish(c, op);
  } else {
    c->JumpTo(label);
  }
  return true;
}

// Bit n of a flag word; n counts modulo 32, as a shift by the processor does.
inline bool BitOf(u32 word, i32 n) { return (word >> (static_cast<u32>(n) & 31u)) & 1u; }

// Throws a command's fatal error: the formatted text followed by the chara
// code and the command's offset in the entry's code.
[[noreturn]] void ThrowCommandError(const CChara* c, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The record's target for a command that names it; none is a fatal error.
CChara* RequireTarget(CChara* c, const char* command);

}  // namespace characmd
