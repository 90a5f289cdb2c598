// The value table and the values that live in the record itself.

#include "field/chara/value_functions.h"

#include <cmath>
#include <limits>

#include "app/fatal_error.h"
#include "app/game_rand.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/chara/value_function_groups.h"

// Zero-initialised as a global, so every id is null until FillValueFuncTable runs.
ValueFunc ValueFuncTable[VALUE_FUNC_COUNT];

// For example, 3.9 gives 3, -3.9 gives -3, and 3e9 gives INT32_MIN.
i32 TruncToInt(f32 v) {
  // 2^31 is exactly representable: -2^31 fits, +2^31 does not.
  constexpr f32 kLimit = 2147483648.0f;
  if (std::isnan(v) || v >= kLimit || v < -kLimit) return std::numeric_limits<i32>::min();
  return static_cast<i32>(v);
}

// The range is checked before the table is indexed, so a negative or oversized id gives false.
bool HasValueFunc(i32 id) { return id >= 0 && id < VALUE_FUNC_COUNT && ValueFuncTable[id]; }

i32 CallValueFunc(CChara* c, i32 id, i32 v) {
  if (!HasValueFunc(id)) ThrowFatal("値番号 %d の値はありません。", id);
  return ValueFuncTable[id](c, v);
}

// The groups run in this order, so a later group that sets an id an earlier one set replaces it.
void FillValueFuncTable() {
  FillRecordValueFuncs();
  FillStatValueFuncs();
  FillWorldValueFuncs();
}

namespace {

// VALUE_READ itself can therefore never be written as a value.
bool IsWrite(i32 v) { return v != VALUE_READ; }

// Any angle into 0..2047.
u32 WrapAngle(i32 v) { return static_cast<u32>(((v % 2048) + 2048) % 2048); }

// Whole pixels in an f32 field.
template <f32 CChara::*F>
i32 Whole(CChara* c, i32 v) {
  // Writing 5 stores 5.0. A stored 5.7 reads back as 5.
  if (IsWrite(v)) c->*F = static_cast<f32>(v);
  return TruncToInt(c->*F);
}

// 1/256 units in an f32 field.
template <f32 CChara::*F>
i32 Scaled(CChara* c, i32 v) {
  // Writing 384 stores 1.5, which reads back as 384. A value smaller than 1/256 reads as 0.
  if (IsWrite(v)) c->*F = static_cast<f32>(v) / 256.0f;
  return TruncToInt(c->*F * 256.0f);
}

// An integer field written cut to its width.
template <typename T, T CChara::*F>
i32 Plain(CChara* c, i32 v) {
  // For example, writing 300 to a u8 field stores 44, and the read returns 44.
  if (IsWrite(v)) c->*F = static_cast<T>(v);
  return static_cast<i32>(c->*F);
}

// The first frame of a motion: stored as u16, read sign-extended.
template <u16 CChara::*F>
i32 MotionFrame(CChara* c, i32 v) {
  if (IsWrite(v)) c->*F = static_cast<u16>(v);
  // A stored 0xFFFF reads back as -1.
  return static_cast<i16>(c->*F);
}

i32 Val_stay(CChara* c, i32 v) {
  // Only a write of 0 acts, and it deletes the character. Other writes are ignored, and stay is
  // returned even after the delete.
  if (IsWrite(v) && v == 0) c->Delete();
  return c->stay;
}

// Read-only: the y of the hit area's centre, raised by the height pos_z.
i32 Val_pos_hity(CChara* c, i32) { return TruncToInt(c->pos_y - c->hitarea_cent - c->pos_z); }

i32 Val_angle(CChara* c, i32 v) {
  if (IsWrite(v)) {
    c->angle = WrapAngle(v);
    // Velocity follows the new angle at once. An angle of 2048 units makes one turn.
    c->SetVelocityFromAngle();
  }
  return static_cast<i32>(c->angle);
}

i32 Val_speed(CChara* c, i32 v) {
  if (IsWrite(v)) {
    c->speed = static_cast<f32>(v) / 256.0f;
    c->SetVelocityFromAngle();
  }
  return TruncToInt(c->speed * 256.0f);
}

i32 Val_direc(CChara* c, i32 v) {
  // A write counts only while the current frame is directional. Otherwise it is ignored, and the
  // old facing is returned.
  if (IsWrite(v) && (c->Frame().motion_mask & MOTION_MASK_DIRECTIONAL)) c->direc = WrapAngle(v);
  return static_cast<i32>(c->direc);
}

i32 Val_rand_num(CChara* c, i32) {
  if (c->rand_max == 0) ThrowFatal("キャラ%xのrand_numを、rand_maxが0のまま読みました。", c->stay);
  // A value from 0 to rand_max - 1.
  return GameRand() % c->rand_max;
}

i32 Val_count(CChara* c, i32) { return c->count; }

i32 Val_motion(CChara* c, i32) { return c->motion; }

i32 Val_flug_stop(CChara* c, i32) {
  // Bit 0x80 wins over 0x40, so a flug_stop holding both reads 2.
  if (c->flug_stop & 0x80) return 2;
  if (c->flug_stop & 0x40) return 1;
  return 0;
}

// Enemies are counted in the map: the count follows bit 0x1000 of a character.
i32 Val_flug_hit(CChara* c, i32 v) {
  if (IsWrite(v)) {
    const u16 now = static_cast<u16>(v);
    if (c->kind == KIND_CHARA) {
      const bool was = c->flug_hit & FLUG_HIT_ENEMY;
      const bool is = now & FLUG_HIT_ENEMY;
      // Only a change of the bit moves the count, so writing the same enemy state twice counts
      // once.
      if (is && !was) WorldMap->enemy_count += 1;
      if (was && !is) WorldMap->enemy_count -= 1;
    }
    c->flug_hit = now;
  }
  return c->flug_hit;
}

i32 Val_frame_num(CChara* c, i32 v) {
  if (IsWrite(v)) {
    // The value is cut to i16 and handed to SetFrame sign-extended. For example, 70000 is stored
    // as 4464.
    c->frame_num = static_cast<i16>(v);
    c->SetFrame(static_cast<u32>(static_cast<i32>(c->frame_num)), 1);
  }
  return c->frame_num;
}

i32 Val_frame_stopA(CChara* c, i32 v) {
  if (IsWrite(v)) {
    c->frame_stopA = static_cast<u16>(v);
    c->stopA_frame = c->frame_stopA;  // looked up, and checked, where it is used
  }
  return static_cast<i16>(c->frame_stopA);
}

}  // namespace

// The ids from VAL_frame_stopA up to VAL_frame_die (58 to 69) follow the same motion order as the
// frame file's header.
void FillRecordValueFuncs() {
  ValueFunc* t = ValueFuncTable;
  t[VAL_stay] = Val_stay;
  t[VAL_flug_ev] = Plain<i32, &CChara::flug_ev>;
  t[VAL_pos_x] = Whole<&CChara::pos_x>;
  t[VAL_pos_y] = Whole<&CChara::pos_y>;
  t[VAL_pos_z] = Whole<&CChara::pos_z>;
  t[VAL_repos_x] = Whole<&CChara::repos_x>;
  t[VAL_repos_y] = Whole<&CChara::repos_y>;
  t[VAL_pos_hity] = Val_pos_hity;
  t[VAL_wide_x] = Scaled<&CChara::wide_x>;
  t[VAL_wide_y] = Scaled<&CChara::wide_y>;
  t[VAL_move_x] = Scaled<&CChara::move_x>;
  t[VAL_move_y] = Scaled<&CChara::move_y>;
  t[VAL_move_z] = Scaled<&CChara::move_z>;
  t[VAL_nock_x] = Scaled<&CChara::nock_x>;
  t[VAL_nock_y] = Scaled<&CChara::nock_y>;
  t[VAL_angle] = Val_angle;
  t[VAL_speed] = Val_speed;
  t[VAL_direc] = Val_direc;
  t[VAL_statA] = Plain<i32, &CChara::statA>;
  t[VAL_statB] = Plain<i32, &CChara::statB>;
  t[VAL_statC] = Plain<i32, &CChara::statC>;
  t[VAL_statD] = Plain<i32, &CChara::statD>;
  t[VAL_statE] = Plain<i32, &CChara::statE>;
  t[VAL_rand_max] = Plain<u16, &CChara::rand_max>;
  t[VAL_rand_num] = Val_rand_num;
  t[VAL_count] = Val_count;
  t[VAL_motion] = Val_motion;
  t[VAL_flug_stop] = Val_flug_stop;
  t[VAL_flug_reset] = Plain<u8, &CChara::flug_reset>;
  t[VAL_flug_invi] = Plain<u8, &CChara::flug_invi>;
  t[VAL_trans] = Plain<i32, &CChara::trans>;
  t[VAL_flug_hit] = Val_flug_hit;
  t[VAL_hitrect_sx] = Whole<&CChara::hitrect_sx>;
  t[VAL_hitrect_sy] = Whole<&CChara::hitrect_sy>;
  t[VAL_hitrect_ex] = Whole<&CChara::hitrect_ex>;
  t[VAL_hitrect_ey] = Whole<&CChara::hitrect_ey>;
  t[VAL_hitarea_cent] = Whole<&CChara::hitarea_cent>;
  t[VAL_hitarea_size] = Whole<&CChara::hitarea_size>;
  t[VAL_attack] = Plain<i32, &CChara::attack>;
  t[VAL_defence] = Plain<i32, &CChara::defence>;
  t[VAL_weight] = Scaled<&CChara::weight>;
  t[VAL_frame_num] = Val_frame_num;
  t[VAL_frame_time] = Plain<i16, &CChara::frame_time>;
  t[VAL_frame_stopA] = Val_frame_stopA;
  t[VAL_frame_stopA + 1] = MotionFrame<&CChara::frame_stopB>;
  t[VAL_frame_stopA + 2] = MotionFrame<&CChara::frame_moveA>;
  t[VAL_frame_stopA + 3] = MotionFrame<&CChara::frame_moveB>;
  t[VAL_frame_stopA + 4] = MotionFrame<&CChara::frame_moveC>;
  t[VAL_frame_stopA + 5] = MotionFrame<&CChara::frame_moveD>;
  t[VAL_frame_stopA + 6] = MotionFrame<&CChara::frame_actionA>;
  t[VAL_frame_stopA + 7] = MotionFrame<&CChara::frame_actionB>;
  t[VAL_frame_stopA + 8] = MotionFrame<&CChara::frame_actionC>;
  t[VAL_frame_stopA + 9] = MotionFrame<&CChara::frame_actionD>;
  t[VAL_frame_stopA + 10] = MotionFrame<&CChara::frame_damage>;
  t[VAL_frame_stopA + 11] = MotionFrame<&CChara::frame_die>;
}
