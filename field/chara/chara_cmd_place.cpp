// Chara commands that place the record around the heroine, its target or a
// point, and that choose its target.

#include "app/math_tables.h"
#include "app/math_utils.h"
#include "field/chara/chara_cmd.h"
#include "field/field.h"

using namespace characmd;
namespace op = CharaOp;

namespace {

// Where a nearest search starts: anything closer replaces it.
constexpr f32 FAR_AWAY = 65536.0f;
constexpr u16 FLUG_HIT_ALLY = 0x80;
constexpr u16 FLUG_HIT_TARGETABLE = 0x40;  // an enemy that allies aim at

// The record at `distance` (1/256 pixel) along `angle` from (x, y - lift),
// in whole pixels.
void PlaceAround(CChara* c, f32 x, f32 y, f32 lift, i32 angle, i32 distance) {
  const f32 d = static_cast<f32>(distance);
  c->pos_x = static_cast<f32>(TruncateToI32(GetCos(angle) * d / 256.0f + x));
  c->pos_y = static_cast<f32>(TruncateToI32(GetSin(angle) * d / 256.0f + y - lift));
}

// Around the hit centre of another record, while the record has a target.
// Without one the command does nothing at all: its operands are not
// evaluated, so an operand that reads rand_num draws no number.
bool PlaceAroundChara(CChara* c, u8 opcode, const CChara* centre) {
  if (c->target) {
    const i32 angle = Operand(c, 2);
    const i32 distance = Operand(c, 7);
    PlaceAround(c, centre->pos_x, centre->pos_y, centre->hitarea_cent, angle, distance);
  }
  Finish(c, opcode);
  return true;
}

// The nearest live character that passes `wanted`, measured between the hit
// centres; ties keep the lower slot, and the record itself takes part. Null
// when none passes.
template <typename F>
CChara* Nearest(const CChara* c, F wanted) {
  CChara* best = nullptr;
  f32 bestDistance = FAR_AWAY;
  for (CChara& other : World->charas) {
    if (!other.IsLive() || !wanted(other)) continue;
    const f32 d = GetDistance(
        TruncateToI32(other.pos_x - c->pos_x),
        TruncateToI32((other.pos_y - other.hitarea_cent) - (c->pos_y - c->hitarea_cent)));
    if (d < bestDistance) {
      bestDistance = d;
      best = &other;
    }
  }
  return best;
}

}  // namespace

bool MotionCmd_POS_PLAYER(CChara* c) { return PlaceAroundChara(c, op::POS_PLAYER, PlayerChara); }

bool MotionCmd_POS_TARGET(CChara* c) { return PlaceAroundChara(c, op::POS_TARGET, c->target); }

bool MotionCmd_POS_POINT(CChara* c) {
  const i32 x = Operand(c, 2);
  const i32 y = Operand(c, 7);
  const i32 angle = Operand(c, 12);
  const i32 distance = Operand(c, 17);
  PlaceAround(c, static_cast<f32>(x), static_cast<f32>(y), 0.0f, angle, distance);
  Finish(c, op::POS_POINT);
  return true;
}

bool MotionCmd_TARGET_PLAYER(CChara* c) {
  c->target = PlayerChara;
  Finish(c, op::TARGET_PLAYER);
  return true;
}

bool MotionCmd_TARGET_NEAR_ALLY(CChara* c) {
  c->target =
      Nearest(c, [](const CChara& o) { return &o == PlayerChara || (o.flug_hit & FLUG_HIT_ALLY); });
  Finish(c, op::TARGET_NEAR_ALLY);
  return true;
}

bool MotionCmd_TARGET_NEAR_ENEMY(CChara* c) {
  c->target = Nearest(c, [](const CChara& o) {
    return (o.flug_hit & FLUG_HIT_ENEMY) && (o.flug_hit & FLUG_HIT_TARGETABLE);
  });
  Finish(c, op::TARGET_NEAR_ENEMY);
  return true;
}

// Code 0 would name the free records: a fatal error.
bool MotionCmd_TARGET_NEAR_CODE(CChara* c) {
  const i32 code = Operand(c, 2);
  if (code == CODE_FREE) {
    ThrowCommandError(c, "TARGET_NEAR_CODE命令で、キャラコード 0 は指定できません。");
  }
  c->target = Nearest(c, [code](const CChara& o) { return o.stay == code; });
  Finish(c, op::TARGET_NEAR_CODE);
  return true;
}
