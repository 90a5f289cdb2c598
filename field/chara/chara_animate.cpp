// Frame animation: ticks through the frames of an entry, motion changes that
// keep the facing, and turning directional frames toward the facing.

#include "app/fatal_error.h"
#include "app/sound.h"
#include "field/chara/chara.h"
#include "field/spawn/spawn.h"
#include "field/chara/value_functions.h"

namespace {

// The direction index of a facing among a motion's directions.
u32 FacingIndex(u32 direc, u32 direcMax) { return ((direc + 128u) % 2048u) * direcMax / 2048u; }

}  // namespace

void CChara::SetFrame(u32 frame, u8 resetTimer) {
  const FrameInfo& f = GetFrameInfo(entry_slot, frame);
  cur_frame = static_cast<u16>(frame);
  frame_num = static_cast<i16>(frame);
  motion = f.motion;
  if (resetTimer) frame_time = 0;
}

void CChara::Animate(u8 countInvuln) {
  const FrameInfo& f = Frame();
  if (frame_time == 0) {
    if (kind == KIND_CHARA) {
      if (f.shot_frame != 0) SpawnShot(f.shot_frame, f.shot_code_start, this, 0.0f, 0.0f, 0, 0.0f);
      if (f.effect_type != 0) SpawnEffect(f.effect_type, this, 0, -1, -1, 0);
    }
    if (kind != KIND_SHOT && f.se != 0) PlaySE(static_cast<i32>(f.se));
  }
  frame_time = static_cast<i16>(frame_time + 1);
  if (frame_time >= f.duration) {
    if (f.next == FRAME_NEXT_DELETE) {
      Delete();
      return;
    }
    SetFrame(f.next, 1);
  }
  if (countInvuln && flug_invi > 0) flug_invi -= 1;
}

void CChara::ChangeMotion(u32 newMotion, u8 force) {
  if (newMotion >= MOTION_COUNT) {
    ThrowFatal("キャラ%xのモーション変更で、範囲外のモーション %u が指定されました。", stay,
               newMotion);
  }
  const FrameInfo& cur = Frame();
  if (!force && !(cur.motion_mask & (1u << newMotion))) return;
  const i32 first = ReadValue(this, VAL_frame_stopA + static_cast<i32>(newMotion));
  const FrameInfo& head = GetFrameInfo(entry_slot, static_cast<u32>(first));
  // A frame without directions keeps no facing: the motion starts at its head.
  const i32 direction = cur.direc_max == 0 ? 0 : cur.direc_idx * head.direc_max / cur.direc_max;
  SetFrame(static_cast<u32>(first + direction * head.direc_frames), 1);
}

void CChara::UpdateDirFrame() {
  const FrameInfo& f = Frame();
  if (!(f.motion_mask & MOTION_MASK_DIRECTIONAL)) return;
  const i32 index = static_cast<i32>(FacingIndex(direc, f.direc_max));
  const i32 runs = f.direc_frames;
  SetFrame(static_cast<u32>(frame_num - f.direc_idx * runs + index * runs), 0);
}

u16 CChara::GetDirFrame() const {
  const FrameInfo& s = GetFrameInfo(entry_slot, stopA_frame);
  return static_cast<u16>(frame_stopA + FacingIndex(direc, s.direc_max) * s.direc_frames);
}
