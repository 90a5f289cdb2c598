// The conditional chara commands: each goes on past itself when its
// condition holds and otherwise jumps to its label.

#include <cstring>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "field/chara/chara_cmd.h"
#include "field/field.h"
#include "field/chara/value_functions.h"
#include "app/article_tables.h"

using namespace characmd;
namespace op = CharaOp;

namespace {

// IF comparisons of the value against the operand; any other is "!=".
constexpr u8 CMP_LESS = 0;
constexpr u8 CMP_EQUAL = 1;
constexpr u8 CMP_GREATER = 2;

// IF_KEY: key 3 is the direction, keys 4..7 the game buttons 0..3; states
// are ButtonState codes 0..3.
constexpr u8 KEY_DIRECTION = 3;
constexpr u8 KEY_BUTTON0 = 4;
constexpr u8 KEY_LAST = KEY_BUTTON0 + GAME_BUTTON_COUNT - 1;

constexpr u16 ACTION_PLAYER_FLAG = 0x100;  // tested on the heroine's frame
constexpr u16 HALF_TURN = 1024;

// sin(a - b) in the game's angles, formed from the tables.
f32 SinOfDifference(i32 a, i32 b) { return GetSin(a) * GetCos(b) - GetCos(a) * GetSin(b); }

// The subject of a frame test (ops 58-60): the target when the operand's kind
// byte has 0x80, else the record; the bit number is the operand evaluated on
// the record itself with that bit taken off its kind.
struct FrameTest {
  const CChara* subject;
  i32 bit;
  u32 label;
};
FrameTest ReadFrameTest(CChara* c, const char* command) {
  u8 operand[OPERAND_SIZE];
  std::memcpy(operand, c->Command() + 2, OPERAND_SIZE);
  const u32 label = Word(c, 7);
  const bool ofTarget = operand[0] & DEST_TARGET;
  operand[0] &= DEST_ID;
  const i32 bit = c->GetOperand(operand);
  const CChara* subject = ofTarget ? RequireTarget(c, command) : c;
  return {subject, bit, label};
}

}  // namespace

// For the direction values (angle, direc) '<' and '>' order by the shorter
// way round the circle: the operand lies ahead of the value ('<') when
// sin(A - v) > 0. The operand is evaluated once for each use of it. Bit 0x80
// of the id only chooses whose value is read, so the target's angle and
// direc (0x90, 0x92) order by direction as the record's own do.
bool MotionCmd_IF(CChara* c) {
  const u8 id = Byte(c, 2);
  const u8 cmp = Byte(c, 3);
  const u32 label = Word(c, 9);
  if (id & DEST_TARGET) RequireTarget(c, "IF");
  const i32 v = c->ReadDest(id);
  const u8 which = id & DEST_ID;
  const bool direction = which == VAL_angle || which == VAL_direc;
  bool holds;
  if (direction && (cmp == CMP_LESS || cmp == CMP_GREATER)) {
    const i32 forSin = Operand(c, 4);
    const i32 forCos = Operand(c, 4);
    const f32 s = GetSin(forSin) * GetCos(v) - GetCos(forCos) * GetSin(v);
    holds = cmp == CMP_LESS ? s > 0.0f : s < 0.0f;
  } else {
    const i32 a = Operand(c, 4);
    switch (cmp) {
      case CMP_LESS:
        holds = v < a;
        break;
      case CMP_EQUAL:
        holds = v == a;
        break;
      case CMP_GREATER:
        holds = v > a;
        break;
      default:
        holds = v != a;
        break;
    }
  }
  return Branch(c, op::IF, holds, label);
}

// Comparison 0: the subject's motion is the given one; any other: it is not.
bool MotionCmd_IF_MOTION(CChara* c) {
  const u8 motion = Byte(c, 2);
  const u8 cmp = Byte(c, 3);
  const u32 label = Word(c, 4);
  const CChara* s = (motion & DEST_TARGET) ? RequireTarget(c, "IF_MOTION") : c;
  const bool same = s->motion == (motion & DEST_ID);
  return Branch(c, op::IF_MOTION, cmp == 0 ? same : !same, label);
}

// An action flag of the subject's frame, on the frame's first tick only.
bool MotionCmd_IF_FRAMEFLAG(CChara* c) {
  const FrameTest t = ReadFrameTest(c, "IF_FRAMEFLAG");
  const bool holds = BitOf(t.subject->Frame().action_flags, t.bit) && t.subject->frame_time == 0 &&
                     !t.subject->fresh;
  return Branch(c, op::IF_FRAMEFLAG, holds, t.label);
}

bool MotionCmd_IF_FRAMEFLAG2(CChara* c) {
  const FrameTest t = ReadFrameTest(c, "IF_FRAMEFLAG2");
  return Branch(c, op::IF_FRAMEFLAG2, BitOf(t.subject->Frame().action_flags, t.bit), t.label);
}

bool MotionCmd_IF_MOTION_OK(CChara* c) {
  const FrameTest t = ReadFrameTest(c, "IF_MOTION_OK");
  return Branch(c, op::IF_MOTION_OK, BitOf(t.subject->Frame().motion_mask, t.bit), t.label);
}

bool MotionCmd_IF_MAPFLUG(CChara* c) {
  const i32 bit = Operand(c, 2);
  const u32 label = Word(c, 7);
  return Branch(c, op::IF_MAPFLUG, BitOf(WorldMap->mapflug, bit), label);
}

// A bit of the tile attributes under the four corners of the collision box.
bool MotionCmd_IF_MAPATTR(CChara* c) {
  const i32 bit = Operand(c, 2);
  const u32 label = Word(c, 7);
  const f32 left = c->pos_x - c->hitrect_sx;
  const f32 right = c->pos_x + c->hitrect_ex;
  const f32 top = c->pos_y - c->hitrect_sy;
  const f32 bottom = c->pos_y + c->hitrect_ey;
  const u32 attr = WorldMap->GetAttr(left, top) | WorldMap->GetAttr(right, top) |
                   WorldMap->GetAttr(left, bottom) | WorldMap->GetAttr(right, bottom);
  return Branch(c, op::IF_MAPATTR, BitOf(attr, bit), label);
}

// A key in a state: held also matches a fresh press, up also a fresh
// release, and the direction's repeat pulse counts as held.
bool MotionCmd_IF_KEY(CChara* c) {
  const u8 key = Byte(c, 2);
  const u8 state = Byte(c, 3);
  const u32 label = Word(c, 4);
  if (key < KEY_DIRECTION || key > KEY_LAST || state > INPUT_PRESSED) {
    ThrowCommandError(c, "IF_KEY命令で指定したキー %u, 状態 %u がおかしいです。", key, state);
  }
  u8 actual = key == KEY_DIRECTION ? GetDirState() : GetButtonState(key - KEY_BUTTON0);
  if (actual == INPUT_REPEAT) actual = INPUT_HELD;
  const bool holds = actual == state || (state == INPUT_HELD && actual == INPUT_PRESSED) ||
                     (state == INPUT_UP && actual == INPUT_RELEASED);
  return Branch(c, op::IF_KEY, holds, label);
}

// The equipped sword's magic costs the heroine MP (nothing in a block of free
// magic); without enough it jumps.
bool MotionCmd_USE_MP(CChara* c) {
  const u32 label = Word(c, 2);
  if (WorldMap->mapflug & MAPFLUG_FREE_MAGIC) return Branch(c, op::USE_MP, true, label);
  const ArticleRecord& sword = GetArticle(ARTICLE_SWORD, GameFlags->GetNum(NUM_eq_sword));
  const i32 cost = TruncToInt(sword.third);
  const i32 mp = PlayerChara->mp;
  if (mp < cost) return Branch(c, op::USE_MP, false, label);
  CallValueFunc(PlayerChara, VAL_mp, mp - cost);
  return Branch(c, op::USE_MP, true, label);
}

bool MotionCmd_IF_PLAYER_FRAMEFLAG(CChara* c) {
  const u32 label = Word(c, 2);
  const bool flagged = PlayerChara->Frame().action_flags & ACTION_PLAYER_FLAG;
  return Branch(c, op::IF_PLAYER_FRAMEFLAG, !flagged, label);
}

// Goes on when the target faces the record within the half-angle a; jumps
// without a target.
bool MotionCmd_IF_FACING(CChara* c) {
  const i32 a = Operand(c, 2);
  const u32 label = Word(c, 7);
  const CChara* t = c->target;
  if (!t) return Branch(c, op::IF_FACING, false, label);
  const u32 facing = t->direc + HALF_TURN;
  const u32 toTarget = static_cast<u16>(GetDirectionF(t->pos_x - c->pos_x, t->pos_y - c->pos_y));
  const i32 f = static_cast<i32>(facing);
  const bool holds = SinOfDifference(f, static_cast<i32>(toTarget + static_cast<u32>(a))) < 0.0f &&
                     SinOfDifference(f, static_cast<i32>(toTarget - static_cast<u32>(a))) > 0.0f;
  return Branch(c, op::IF_FACING, holds, label);
}
