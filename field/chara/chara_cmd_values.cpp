// Chara commands on values: arithmetic into a destination, the record's
// status in one go, and the direction and distance commands.

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/input.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "field/chara/chara_cmd.h"
#include "field/chara/value_functions.h"

using namespace characmd;
namespace op = CharaOp;

namespace {

constexpr i32 FULL_TURN = 2048;

// One command of the form dest := f(A): the destination at 2 and the operand
// A at 3. The destination is only written, never read: reading a value may
// draw a random number or move the auction's cursor.
template <typename F>
bool WriteCommand(CChara* c, u8 opcode, F f) {
  const u8 dest = Byte(c, 2);
  c->WriteDest(dest, f(Operand(c, 3)));
  Finish(c, opcode);
  return true;
}

// One command of the form dest := f(dest, A): the destination is read before
// A is evaluated, and written last.
template <typename F>
bool DestCommand(CChara* c, u8 opcode, F f) {
  const u8 dest = Byte(c, 2);
  const i32 v = c->ReadDest(dest);
  const i32 a = Operand(c, 3);
  c->WriteDest(dest, f(v, a));
  Finish(c, opcode);
  return true;
}

// The destination of a command that writes on the record itself only.
u8 OwnDest(const CChara* c, const char* command) {
  const u8 dest = Byte(c, 2);
  if (dest & DEST_TARGET) {
    ThrowCommandError(c, "%s命令で、対象の値 %x には書き込めません。", command, dest);
  }
  return dest;
}

// An angle rounded to the nearest of n directions: the step is 2048 / n, a
// half step is added (remainder by 2048 keeping the sign of the angle), and
// the angle is cut down to its step. A count that leaves no step is a fatal
// error.
i32 RoundAngle(const CChara* c, const char* command, i32 angle, i32 n) {
  const i32 step = n == 0 ? 0 : FULL_TURN / n;
  if (step == 0) ThrowCommandError(c, "%s命令で、分割数 %d は指定できません。", command, n);
  const i64 a = (static_cast<i64>(angle) + step / 2) % FULL_TURN;
  return static_cast<i32>(a - a % step);
}

// A length in whole units: truncated, held inside the i32 range.
i32 WholeLength(f32 length) { return TruncateToI32(length); }

}  // namespace

bool MotionCmd_SET(CChara* c) {
  return WriteCommand(c, op::SET, [](i32 a) { return a; });
}

bool MotionCmd_ADD(CChara* c) {
  return DestCommand(c, op::ADD, [](i32 v, i32 a) { return WrapAdd(v, a); });
}

bool MotionCmd_SUB(CChara* c) {
  return DestCommand(c, op::SUB, [](i32 v, i32 a) { return WrapSub(v, a); });
}

// dest + A, then the ceiling B: each evaluated in that order.
bool MotionCmd_ADD_MAX(CChara* c) {
  const u8 dest = Byte(c, 2);
  i32 v = c->ReadDest(dest);
  v = WrapAdd(v, Operand(c, 3));
  const i32 b = Operand(c, 8);
  if (b < v) v = b;
  c->WriteDest(dest, v);
  Finish(c, op::ADD_MAX);
  return true;
}

// dest - A, then the floor B: each evaluated in that order.
bool MotionCmd_SUB_MIN(CChara* c) {
  const u8 dest = Byte(c, 2);
  i32 v = c->ReadDest(dest);
  v = WrapSub(v, Operand(c, 3));
  const i32 b = Operand(c, 8);
  if (v < b) v = b;
  c->WriteDest(dest, v);
  Finish(c, op::SUB_MIN);
  return true;
}

// 8.8 fixed point: A times the destination over 256, truncated toward zero;
// A is evaluated before the destination is read. A result beyond the i32
// range gives the processor's out-of-range value, as a value read of such a
// number does.
bool MotionCmd_MUL(CChara* c) {
  const u8 dest = Byte(c, 2);
  const i32 a = Operand(c, 3);
  const i32 v = c->ReadDest(dest);
  const i64 q = static_cast<i64>(a) * v / 256;
  const bool fits = q >= std::numeric_limits<i32>::min() && q <= std::numeric_limits<i32>::max();
  c->WriteDest(dest, fits ? static_cast<i32>(q) : std::numeric_limits<i32>::min());
  Finish(c, op::MUL);
  return true;
}

bool MotionCmd_SIN(CChara* c) {
  return WriteCommand(c, op::SIN, [](i32 a) { return TruncToInt(GetSin(a) * 256.0f); });
}

bool MotionCmd_COS(CChara* c) {
  return WriteCommand(c, op::COS, [](i32 a) { return TruncToInt(GetCos(a) * 256.0f); });
}

// Through the value functions, so that the map's enemy count follows the
// enemy bit of flug_hit. Each operand is evaluated just before its write, so
// a later one that reads flug_hit, hitarea_size or attack sees the new value.
bool MotionCmd_SET_STATUS(CChara* c) {
  CallValueFunc(c, VAL_flug_hit, Operand(c, 2));
  CallValueFunc(c, VAL_hitarea_size, Operand(c, 7));
  CallValueFunc(c, VAL_attack, Operand(c, 12));
  CallValueFunc(c, VAL_trans, Operand(c, 22));
  Finish(c, op::SET_STATUS);
  return true;
}

bool MotionCmd_GET_DIR(CChara* c) {
  const u8 dest = Byte(c, 2);
  const i32 x1 = Operand(c, 3);
  const i32 y1 = Operand(c, 8);
  const i32 x2 = Operand(c, 13);
  const i32 y2 = Operand(c, 18);
  const u16 dir = static_cast<u16>(GetDirection(WrapSub(x2, x1), WrapSub(y2, y1)));
  c->WriteDest(dest, dir);
  Finish(c, op::GET_DIR);
  return true;
}

// The direction toward the target's hit centre (the record's own angle
// without a target), rounded to one of N directions.
bool MotionCmd_DIR_TO_TARGET(CChara* c) {
  const u8 dest = OwnDest(c, "DIR_TO_TARGET");
  const i32 n = Operand(c, 3);
  i32 a = static_cast<i32>(c->angle);
  if (const CChara* t = c->target) {
    a = static_cast<u16>(GetDirectionF(
        t->pos_x - c->pos_x, (t->pos_y - t->hitarea_cent) - (c->pos_y - c->hitarea_cent)));
  }
  a = RoundAngle(c, "DIR_TO_TARGET", a, n);
  c->WriteDest(dest, a);
  Finish(c, op::DIR_TO_TARGET);
  return true;
}

// The direction held on the pad or keys; nothing is written while none is.
bool MotionCmd_GET_INPUT_DIR(CChara* c) {
  // By (y + 1) * 3 + (x + 1); -1 where no direction is held.
  static constexpr i32 kDirections[9] = {0x700, 0x000, 0x100, 0x600, -1,
                                         0x200, 0x500, 0x400, 0x300};
  const u8 dest = Byte(c, 2);
  const i32 dir = kDirections[(GetInputY() + 1) * 3 + (GetInputX() + 1)];
  if (dir >= 0) c->WriteDest(dest, dir);
  Finish(c, op::GET_INPUT_DIR);
  return true;
}

bool MotionCmd_GET_DIST(CChara* c) {
  const u8 dest = Byte(c, 2);
  const i32 x1 = Operand(c, 3);
  const i32 y1 = Operand(c, 8);
  const i32 x2 = Operand(c, 13);
  const i32 y2 = Operand(c, 18);
  c->WriteDest(dest, WholeLength(GetDistance(WrapSub(x2, x1), WrapSub(y2, y1))));
  Finish(c, op::GET_DIST);
  return true;
}

// The distance to the target in 1/256 pixel, -1 without a target.
bool MotionCmd_DIST_TO_TARGET(CChara* c) {
  const u8 dest = OwnDest(c, "DIST_TO_TARGET");
  i32 d = -1;
  if (const CChara* t = c->target) {
    const i64 whole = WholeLength(
        GetDistance(TruncateToI32(t->pos_x - c->pos_x), TruncateToI32(t->pos_y - c->pos_y)));
    d = static_cast<i32>(std::min<i64>(whole * 256, std::numeric_limits<i32>::max()));
  }
  c->WriteDest(dest, d);
  Finish(c, op::DIST_TO_TARGET);
  return true;
}

// The record's own angle rounded to one of N directions, written as the
// angle value so that the velocity turns with it.
bool MotionCmd_ROUND_DIR(CChara* c) {
  const i32 n = Operand(c, 2);
  const i32 a = RoundAngle(c, "ROUND_DIR", static_cast<i32>(c->angle), n);
  CallValueFunc(c, VAL_angle, a);
  Finish(c, op::ROUND_DIR);
  return true;
}

// Angle and speed from the velocity, of the record itself (operand 0) or of
// its target; written straight into the fields, the velocity left as it is.
bool MotionCmd_VEL_TO_POLAR(CChara* c) {
  const i32 which = Operand(c, 2);
  CChara* s = which == 0 ? c : c->target;
  if (s) {
    s->angle = static_cast<u16>(GetDirectionF(s->move_x, s->move_y));
    s->speed =
        GetDistance(TruncateToI32(s->move_x * 256.0f), TruncateToI32(s->move_y * 256.0f)) / 256.0f;
  }
  Finish(c, op::VEL_TO_POLAR);
  return true;
}

// Which of the two axes the record failed to move along in its last move:
// 1 for x, 2 for y.
bool MotionCmd_GET_STUCK(CChara* c) {
  const u8 dest = OwnDest(c, "GET_STUCK");
  i32 stuck = 0;
  if (std::abs(c->pos_x - c->repos_x) < 0.0625f) stuck += 1;
  if (std::abs(c->pos_y - c->repos_y) < 0.0625f) stuck += 2;
  c->WriteDest(dest, stuck);
  Finish(c, op::GET_STUCK);
  return true;
}
