#pragma once
// The chara-code interpreter's tables. Chara code is a byte string of label
// markers ("*" and a u32 nothing reads) and commands ("<", the opcode, the
// operands and one closing byte). Numbers are little-endian and unaligned;
// jump targets are u32 offsets from the start of the entry's code.

#include "field/chara.h"

constexpr i32 CHARA_OPCODE_COUNT = 80;
constexpr u8 CODE_LABEL = '*';
constexpr u8 CODE_COMMAND = '<';
constexpr u32 CODE_LABEL_SIZE = 5;
constexpr u32 OPERAND_SIZE = 5;  // u8 kind, i32 n
// Items one record may run in one turn before its code counts as stuck.
constexpr u32 CHARA_STEP_LIMIT = 1u << 20;
// The longest WAIT the 16-bit counter can hold.
constexpr i32 WAIT_MAX = 32766;

// Whole command length per opcode, "<" and the closing byte included; 0 marks
// an opcode without a command.
extern const i8 CharaCommandLength[CHARA_OPCODE_COUNT];
// Handler per opcode; null where no command is defined (yet).
extern CharaCommand CharaCommandTable[CHARA_OPCODE_COUNT];
// Enters the flow commands (GOTO, WAIT, STOP, END, LOOP, LOOP_END, NOP, DEBG
// and the unnamed stop 63) into CharaCommandTable.
void FillCharaCommandTable();

// Flow commands.
bool MotionCmd_GOTO(CChara* c);
bool MotionCmd_STOP(CChara* c);
bool MotionCmd_END(CChara* c);
bool MotionCmd_LOOP(CChara* c);
bool MotionCmd_LOOP_END(CChara* c);
bool MotionCmd_NOP(CChara* c);
