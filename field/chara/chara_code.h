#pragma once
// The chara-code interpreter's tables and command handlers. Chara code is a
// byte string of label markers ("*" and a u32 nothing reads) and commands
// ("<", the opcode, the operands and one closing byte). Numbers are
// little-endian and unaligned; jump targets are u32 offsets from the start of
// the entry's code.

#include "field/chara/chara.h"
#include "field/chara/chara_opcodes.h"

constexpr i32 CHARA_OPCODE_COUNT = 80;
constexpr u8 CODE_LABEL = '*';
constexpr u8 CODE_COMMAND = '<';
constexpr u32 CODE_LABEL_SIZE = 5;
constexpr u32 OPERAND_SIZE = 5;  // u8 kind, i32 n
// Items one record may run in one turn before its code counts as stuck.
constexpr u32 CHARA_STEP_LIMIT = 1u << 20;
// The longest WAIT the 16-bit counter can hold.
constexpr i32 WAIT_MAX = 32766;

// Operand kinds and destination bytes: bit 0x80 reads or writes the target,
// the low seven bits name the value.
constexpr u8 DEST_TARGET = 0x80;
constexpr u8 DEST_ID = 0x7F;


// Whole command length per opcode, "<" and the closing byte included; 0 marks
// an opcode without a command.
extern const i8 CharaCommandLength[CHARA_OPCODE_COUNT];
// Handler per opcode; null where no command is defined.
extern CharaCommand CharaCommandTable[CHARA_OPCODE_COUNT];
// Enters the handler of every command into CharaCommandTable.
void FillCharaCommandTable();

// Every handler takes the record whose pc stands on its command and returns
// true to go on with the item at the new pc, false to end the record's turn.

// Flow.
bool MotionCmd_GOTO(CChara* c);
bool MotionCmd_STOP(CChara* c);
bool MotionCmd_END(CChara* c);
bool MotionCmd_LOOP(CChara* c);
bool MotionCmd_LOOP_END(CChara* c);
bool MotionCmd_NOP(CChara* c);

// Values, directions and distances.
bool MotionCmd_SET(CChara* c);
bool MotionCmd_ADD(CChara* c);
bool MotionCmd_SUB(CChara* c);
bool MotionCmd_ADD_MAX(CChara* c);
bool MotionCmd_SUB_MIN(CChara* c);
bool MotionCmd_MUL(CChara* c);
bool MotionCmd_SIN(CChara* c);
bool MotionCmd_COS(CChara* c);
bool MotionCmd_SET_STATUS(CChara* c);
bool MotionCmd_GET_DIR(CChara* c);
bool MotionCmd_DIR_TO_TARGET(CChara* c);
bool MotionCmd_GET_INPUT_DIR(CChara* c);
bool MotionCmd_GET_DIST(CChara* c);
bool MotionCmd_DIST_TO_TARGET(CChara* c);
bool MotionCmd_ROUND_DIR(CChara* c);
bool MotionCmd_VEL_TO_POLAR(CChara* c);

// Placing and targeting.
bool MotionCmd_POS_PLAYER(CChara* c);
bool MotionCmd_POS_TARGET(CChara* c);
bool MotionCmd_POS_POINT(CChara* c);
bool MotionCmd_TARGET_PLAYER(CChara* c);
bool MotionCmd_TARGET_NEAR_ALLY(CChara* c);
bool MotionCmd_TARGET_NEAR_ENEMY(CChara* c);
bool MotionCmd_TARGET_NEAR_CODE(CChara* c);

// Motions.
bool MotionCmd_CHANGE_MOTION(CChara* c);
bool MotionCmd_CHANGE_MOTION_SYNC(CChara* c);

// Shots, effects, characters and drops.
bool MotionCmd_SHOT(CChara* c);
bool MotionCmd_SWORD(CChara* c);
bool MotionCmd_EFFECT(CChara* c);
bool MotionCmd_SPAWN_CHARA(CChara* c);
bool MotionCmd_DROP_COIN(CChara* c);
bool MotionCmd_DROP_EXP(CChara* c);
bool MotionCmd_KILL_ENEMIES(CChara* c);

// Sound, the boss gauge, events and the map (SET_MAPFLUG, MAPSTAYCHARA and
// ITEMBOX_CHARA are CChara's own).
bool MotionCmd_SE(CChara* c);
bool MotionCmd_BGM(CChara* c);
bool MotionCmd_BOSS(CChara* c);
bool MotionCmd_EVENT(CChara* c);
bool MotionCmd_GET_STUCK(CChara* c);

// Conditional jumps: each goes on past itself when its condition holds and
// otherwise jumps to its label.
bool MotionCmd_IF(CChara* c);
bool MotionCmd_IF_MOTION(CChara* c);
bool MotionCmd_IF_FRAMEFLAG(CChara* c);
bool MotionCmd_IF_FRAMEFLAG2(CChara* c);
bool MotionCmd_IF_MOTION_OK(CChara* c);
bool MotionCmd_IF_MAPFLUG(CChara* c);
bool MotionCmd_IF_MAPATTR(CChara* c);
bool MotionCmd_IF_KEY(CChara* c);
bool MotionCmd_USE_MP(CChara* c);
bool MotionCmd_IF_PLAYER_FRAMEFLAG(CChara* c);
bool MotionCmd_IF_FACING(CChara* c);
