// The chara-code interpreter: the item loop, operand and destination
// decoding, the command length table and the flow commands.

#include "field/chara/chara_code.h"

#include <cstdarg>
#include <cstdio>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "field/chara/chara_cmd.h"
#include "field/chara/value_functions.h"

// clang-format off
const i8 CharaCommandLength[CHARA_OPCODE_COUNT] = {
    //  0   1   2   3   4   5   6   7   8   9
        0,  9,  9,  9, 14, 14,  9,  9,  9, 28,   //  0
        0,  0,  0,  0,  0,  0, 13, 13, 23,  3,   // 10
        3,  3,  8, 24,  9,  4, 24,  4,  8,  8,   // 20
        4,  4, 13,  8,  3,  3, 37,  3, 18, 23,   // 30
        8, 13,  8,  3,  3,  0,  0,  0,  7,  8,   // 40
        3,  3,  8, 19,  0,  0, 14,  9, 12, 12,   // 50
       12, 12, 12, 12,  9,  7,  7, 12,  3, 12,   // 60
        3,  8,  0,  0,  0,  0,  0,  0,  0,  0,   // 70
};
// clang-format on

CharaCommand CharaCommandTable[CHARA_OPCODE_COUNT];

namespace {

// The value function an operand kind or destination names; one without a
// function is a fatal error even when there is no target to read.
void CheckValueId(const CChara* c, u8 id) {
  // Only the low seven bits are checked, so an id that reads the target and the same id on the
  // record itself pass or fail together.
  if (!HasValueFunc(id & DEST_ID)) {
    ThrowFatal("キャラクターのコード実行時、値のない番号 %x が指定されました。キャラ%x, アドレス%x",
               id, c->stay, c->pc);
  }
}

}  // namespace

namespace characmd {

// The caller's message is formatted into a 768-byte buffer, so longer text is cut short, and the
// record's code and pc are added to it in one fatal message.
void ThrowCommandError(const CChara* c, const char* format, ...) {
  char text[768];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  ThrowFatal("%sキャラ%x, アドレス%x", text, c->stay, c->pc);
}

// Returns only when a target exists, so callers can use the result without a null check.
CChara* RequireTarget(CChara* c, const char* command) {
  if (!c->target) ThrowCommandError(c, "%s命令で対象を指定しましたが、対象がいません。", command);
  return c->target;
}

}  // namespace characmd

// Must run before any RunCode. Opcodes not entered here stay null in the zero-initialised table,
// and RunCode reports them as undefined. HALT and STOP share one handler.
void FillCharaCommandTable() {
  namespace op = CharaOp;
  CharaCommand* t = CharaCommandTable;
  t[op::SET] = MotionCmd_SET;
  t[op::ADD] = MotionCmd_ADD;
  t[op::SUB] = MotionCmd_SUB;
  t[op::ADD_MAX] = MotionCmd_ADD_MAX;
  t[op::SUB_MIN] = MotionCmd_SUB_MIN;
  t[op::MUL] = MotionCmd_MUL;
  t[op::SIN] = MotionCmd_SIN;
  t[op::COS] = MotionCmd_COS;
  t[op::SET_STATUS] = MotionCmd_SET_STATUS;
  t[op::POS_PLAYER] = MotionCmd_POS_PLAYER;
  t[op::POS_TARGET] = MotionCmd_POS_TARGET;
  t[op::POS_POINT] = MotionCmd_POS_POINT;
  t[op::TARGET_PLAYER] = MotionCmd_TARGET_PLAYER;
  t[op::TARGET_NEAR_ALLY] = MotionCmd_TARGET_NEAR_ALLY;
  t[op::TARGET_NEAR_ENEMY] = MotionCmd_TARGET_NEAR_ENEMY;
  t[op::TARGET_NEAR_CODE] = MotionCmd_TARGET_NEAR_CODE;
  t[op::GET_DIR] = MotionCmd_GET_DIR;
  t[op::DIR_TO_TARGET] = MotionCmd_DIR_TO_TARGET;
  t[op::GET_INPUT_DIR] = MotionCmd_GET_INPUT_DIR;
  t[op::GET_DIST] = MotionCmd_GET_DIST;
  t[op::DIST_TO_TARGET] = MotionCmd_DIST_TO_TARGET;
  t[op::ROUND_DIR] = MotionCmd_ROUND_DIR;
  t[op::VEL_TO_POLAR] = MotionCmd_VEL_TO_POLAR;
  t[op::CHANGE_MOTION] = MotionCmd_CHANGE_MOTION;
  t[op::CHANGE_MOTION_SYNC] = MotionCmd_CHANGE_MOTION_SYNC;
  t[op::SET_MAPFLUG] = CChara::Cmd_SET_MAPFLUG;
  t[op::GET_STUCK] = MotionCmd_GET_STUCK;
  t[op::MAPSTAYCHARA] = CChara::Cmd_MAPSTAYCHARA;
  t[op::ITEMBOX_CHARA] = CChara::Cmd_ITEMBOX_CHARA;
  t[op::SHOT] = MotionCmd_SHOT;
  t[op::SWORD] = MotionCmd_SWORD;
  t[op::EFFECT] = MotionCmd_EFFECT;
  t[op::SPAWN_CHARA] = MotionCmd_SPAWN_CHARA;
  t[op::SE] = MotionCmd_SE;
  t[op::BGM] = MotionCmd_BGM;
  t[op::DROP_COIN] = MotionCmd_DROP_COIN;
  t[op::DROP_EXP] = MotionCmd_DROP_EXP;
  t[op::KILL_ENEMIES] = MotionCmd_KILL_ENEMIES;
  t[op::GOTO] = MotionCmd_GOTO;
  t[op::WAIT] = CChara::Cmd_WAIT;
  t[op::STOP] = MotionCmd_STOP;
  t[op::END] = MotionCmd_END;
  t[op::BOSS] = MotionCmd_BOSS;
  t[op::EVENT] = MotionCmd_EVENT;
  t[op::IF] = MotionCmd_IF;
  t[op::IF_MOTION] = MotionCmd_IF_MOTION;
  t[op::IF_FRAMEFLAG] = MotionCmd_IF_FRAMEFLAG;
  t[op::IF_FRAMEFLAG2] = MotionCmd_IF_FRAMEFLAG2;
  t[op::IF_MOTION_OK] = MotionCmd_IF_MOTION_OK;
  t[op::IF_MAPFLUG] = MotionCmd_IF_MAPFLUG;
  t[op::IF_MAPATTR] = MotionCmd_IF_MAPATTR;
  t[op::HALT] = MotionCmd_STOP;
  t[op::IF_KEY] = MotionCmd_IF_KEY;
  t[op::USE_MP] = MotionCmd_USE_MP;
  t[op::IF_PLAYER_FRAMEFLAG] = MotionCmd_IF_PLAYER_FRAMEFLAG;
  t[op::IF_FACING] = MotionCmd_IF_FACING;
  t[op::NOP] = MotionCmd_NOP;
  t[op::LOOP] = MotionCmd_LOOP;
  t[op::LOOP_END] = MotionCmd_LOOP_END;
  t[op::DEBG] = CChara::Cmd_DEBG;
}

// Runs items from pc until a handler returns false. Labels are skipped, and each command is
// checked against the code's end before its handler runs.
void CChara::RunCode() {
  if (entry_slot >= CHARA_ENTRY_COUNT) {
    ThrowFatal("キャラ%xのエントリ番号 %u が範囲外です。", stay, entry_slot);
  }
  // An entry unloaded under a living shot or effect leaves it nothing to run.
  if (!CharaEntries[entry_slot].code_buf) return;
  // A loop that never gives up the turn, such as a GOTO onto itself, becomes a fatal error after
  // CHARA_STEP_LIMIT items (1,048,576) instead of hanging the frame.
  for (u32 steps = 0;; ++steps) {
    const CharaEntry& e = CharaEntries[entry_slot];
    if (steps >= CHARA_STEP_LIMIT) {
      ThrowFatal(
          "キャラクターのコード実行時、1フレームの実行数が上限を超えました。キャラ%x, アドレス%x",
          stay, pc);
    }
    if (pc >= e.code_size) {
      ThrowFatal("キャラクターのコード実行時、コードの終わりを越えました。キャラ%x, アドレス%x",
                 stay, pc);
    }
    const u8 item = e.code_buf[pc];
    if (item == CODE_LABEL) {
      // A label needs all five bytes. The marker and its u32 are stepped over unread.
      if (e.code_size - pc < CODE_LABEL_SIZE) {
        ThrowFatal("キャラクターのコード実行時、コードの終わりを越えました。キャラ%x, アドレス%x",
                   stay, pc);
      }
      pc += CODE_LABEL_SIZE;
      continue;
    }
    // Any other byte at pc is fatal, as when a jump lands in the middle of a command.
    if (item != CODE_COMMAND) {
      ThrowFatal("キャラクターのコード実行時、不安定になりました。キャラ%x, アドレス%x, コード%x",
                 stay, pc, item);
    }
    // With only one byte left, the opcode counts as 0, which has length 0 and is reported as
    // undefined.
    const u8 op = e.code_size - pc >= 2 ? e.code_buf[pc + 1] : 0;
    const CharaCommand handler = op < CHARA_OPCODE_COUNT ? CharaCommandTable[op] : nullptr;
    const i8 length = op < CHARA_OPCODE_COUNT ? CharaCommandLength[op] : 0;
    // An opcode needs both a handler and a nonzero length. Opcodes 10 to 15 have length 0 and are
    // rejected whatever the table holds.
    if (!handler || length <= 0) {
      ThrowFatal(
          "キャラクターのコード実行時、未定義のコードが見つかりました。キャラ%x, アドレス%x, "
          "コード%x",
          stay, pc, op);
    }
    // After this check, handlers read their operands at fixed offsets without further bounds
    // checks. For example, a 9-byte command with only 8 bytes left is fatal here.
    if (e.code_size - pc < static_cast<u32>(length)) {
      ThrowFatal("キャラクターのコード実行時、コードの終わりを越えました。キャラ%x, アドレス%x",
                 stay, pc);
    }
    // The handler moves pc itself. When it returns false, pc stays wherever the handler left it,
    // and the next turn starts there.
    if (!handler(this)) return;
  }
}

// An operand is a kind byte and an i32 n. For kind 0, n is a literal. Otherwise the result is the
// value plus n with wrapping. A target kind with no target gives 0, not n.
i32 CChara::GetOperand(const u8* operand) {
  const u8 kind_byte = operand[0];
  const i32 n = static_cast<i32>(LoadU32(operand + 1));
  if (kind_byte == 0) return n;
  CheckValueId(this, kind_byte);
  if (kind_byte & DEST_TARGET) {
    if (!target) return 0;
    return WrapAdd(ValueFuncTable[kind_byte & DEST_ID](target, VALUE_READ), n);
  }
  return WrapAdd(ValueFuncTable[kind_byte](this, VALUE_READ), n);
}

// Reading a target value with no target gives 0.
i32 CChara::ReadDest(u8 dest) {
  CheckValueId(this, dest);
  CChara* subject = (dest & DEST_TARGET) ? target : this;
  if (!subject) return 0;
  return ValueFuncTable[dest & DEST_ID](subject, VALUE_READ);
}

// A write aimed at a missing target is dropped. The id is still checked first.
void CChara::WriteDest(u8 dest, i32 value) {
  CheckValueId(this, dest);
  CChara* subject = (dest & DEST_TARGET) ? target : this;
  if (subject) ValueFuncTable[dest & DEST_ID](subject, value);
}

const u8* CChara::Command() const { return CharaEntries[entry_slot].code_buf + pc; }

// Uses the length of the opcode at pc, so pc lands on the byte after the closing byte.
void CChara::NextCommand() { pc += static_cast<u32>(CharaCommandLength[Command()[1]]); }

void CChara::JumpTo(u32 label) { pc = label; }

// Returns true, so the jump costs no turn. RunCode checks whatever byte the offset points at on
// its next pass.
bool MotionCmd_GOTO(CChara* c) {
  c->JumpTo(LoadU32(c->Command() + 2));
  return true;
}

// wait holds the state: 0 means not started, 1 means done, and 2 or more means counting. For n =
// 2, wait becomes 3, drops to 2 at once and ends the turn; next turn it is 1; the turn after that
// it is cleared and pc advances. For n = 0 the turn goes on. The operand is read and range-checked
// again on every turn.
bool CChara::Cmd_WAIT(CChara* c) {
  const i32 n = c->GetOperand(c->Command() + 2);
  if (n < 0) ThrowFatal("WAITに、0未満の値 %d が指定されました。", n);
  if (n > WAIT_MAX) ThrowFatal("WAITに、%d を超える値 %d が指定されました。", WAIT_MAX, n);
  if (static_cast<i16>(c->wait) >= 2) {
    c->wait -= 1;
    return false;
  }
  if (c->wait == 1) {
    c->wait = 0;
    c->NextCommand();
    return true;
  }
  // The count starts; the same WAIT runs again at once and finishes at the
  // top of the turn n frames later.
  c->wait = static_cast<u16>(n + 1);
  return true;
}

// pc stays on the command, so the record stops here again on every later turn.
bool MotionCmd_STOP(CChara*) { return false; }

// For ally codes, the four saved numbers of that code are cleared before the record is deleted.
// Returns false because the record is gone.
bool MotionCmd_END(CChara* c) {
  if (c->stay >= CODE_PLAYER && c->stay < CODE_ALLY_END) {
    GameFlags->SetNum(NUM_ALLY_MAP + c->stay, 0);
    GameFlags->SetNum(NUM_ALLY_FRAME + c->stay, 0);
    GameFlags->SetNum(NUM_ALLY_X + c->stay, 0);
    GameFlags->SetNum(NUM_ALLY_Y + c->stay, 0);
  }
  c->Delete();
  return false;
}

// The count is cut to 16 bits. loop_start is taken after NextCommand, so it is the first command
// of the body. An inner LOOP overwrites both fields.
bool MotionCmd_LOOP(CChara* c) {
  c->count = static_cast<i16>(c->GetOperand(c->Command() + 2));
  c->NextCommand();
  c->loop_start = c->pc;
  return true;
}

// With count 3, the body runs three times: left is 2, then 1, then 0. A count of 0 or 1 runs the
// body once.
bool MotionCmd_LOOP_END(CChara* c) {
  // Counted in 32 bits so that a count of -32768 ends the loop too.
  const i32 left = c->count - 1;
  if (left < 1) {
    c->count = 0;
    c->NextCommand();
  } else {
    c->count = static_cast<i16>(left);
    c->pc = c->loop_start;
  }
  return true;
}

bool MotionCmd_NOP(CChara* c) {
  c->NextCommand();
  return true;
}

// The operand is evaluated for its effects only, so an operand that reads rand_num still draws a
// number.
bool CChara::Cmd_DEBG(CChara* c) {
  c->GetOperand(c->Command() + 2);  // evaluated for its effects; the debug list is never shown
  c->NextCommand();
  return true;
}
