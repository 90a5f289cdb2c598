// Chara commands that change the record's motion: at once from the motion's
// head, or in step with the current animation.

#include "field/chara/chara_cmd.h"
#include "field/chara/value_functions.h"

using namespace characmd;
namespace op = CharaOp;

bool MotionCmd_CHANGE_MOTION(CChara* c) {
  const u8 motion = Byte(c, 2);
  c->ChangeMotion(motion, 0);
  Finish(c, op::CHANGE_MOTION);
  return true;
}

// Where the current frame allows the motion: the frame of the new motion
// that faces the same way and stands at the same phase, the frame timer
// kept. A frame without directions keeps no facing, and a motion without
// frames per direction no phase.
bool MotionCmd_CHANGE_MOTION_SYNC(CChara* c) {
  const u8 motion = Byte(c, 2);
  if (motion >= MOTION_COUNT) {
    ThrowCommandError(c, "CHANGE_MOTION_SYNC命令で、範囲外のモーション %u が指定されました。",
                      motion);
  }
  const i32 first = ReadValue(c, VAL_frame_stopA + motion);
  const FrameInfo& cur = c->Frame();
  if (cur.motion_mask & (1u << motion)) {
    const FrameInfo& head = GetFrameInfo(c->entry_slot, static_cast<u32>(first));
    const i32 direction = cur.direc_max == 0 ? 0 : cur.direc_idx * head.direc_max / cur.direc_max;
    const i32 phase = head.direc_frames == 0 ? 0 : cur.phase % head.direc_frames;
    c->SetFrame(static_cast<u32>(first + direction * head.direc_frames + phase), 0);
    c->motion = motion;
  }
  Finish(c, op::CHANGE_MOTION_SYNC);
  return true;
}
