// The face commands: a portrait beside the message window, left or right of
// the centre line. A new face waits until the old one has faded out; the
// per-frame fading and sliding are the manager's UpdateFaces.

#include <cstdio>

#include "app/data_name.h"
#include "app/data_reader.h"
#include "event/event_manager.h"

namespace {

constexpr u32 kFaceNameLength = 16;

i32 Side(i32 arg) { return arg != 0 ? 1 : 0; }

}  // namespace

bool CEventManager::Cmd_FACE() {
  const i32 side = Side(ArgU8(2));
  faceShown[side] = 0;
  facePending[side] = 1;
  faceTrans[side] = ArgU8(3);
  const u8 slide = ArgU8(4) != 0 ? 1 : 0;
  faceSlideOut[side] = slide;
  faceSlideIn[side] = slide;
  facePendingPosition[side] = ArgU8(5);
  char picture[kFaceNameLength + 1];
  ArgText(6, kFaceNameLength, picture);
  // The name comes from the script: one that would leave the face folder
  // loads nothing (an empty file name), as a missing picture shows nothing.
  if (IsNameInsideGame(picture)) {
    std::snprintf(faceFile[side], sizeof faceFile[side], "%s\\%s.bmp", "face", picture);
  } else {
    faceFile[side][0] = 0;
  }
  Advance();
  return true;
}

bool CEventManager::Cmd_FACE_PARAM() {
  const i32 side = Side(ArgI32(2));
  const i32 trans = ArgI32(6);
  const i32 position = ArgI32(14);
  if (facePending[side]) {
    // Changes the face still to come.
    if (trans != DASH_VALUE) faceTrans[side] = static_cast<u8>(trans);
    if (position != DASH_VALUE) facePendingPosition[side] = static_cast<u8>(position);
  } else if (faceShown[side]) {
    // Translucent and opaque fade to their alpha; anything else is opaque at
    // once.
    if (trans == 0) {
      faceTargetAlpha[side] = 128;
    } else if (trans == 1) {
      faceTargetAlpha[side] = 255;
    } else if (trans != DASH_VALUE) {
      faceAlpha[side] = 255;
      faceTargetAlpha[side] = 255;
    }
    if (position != DASH_VALUE) facePosition[side] = static_cast<u8>(position);
  }
  Advance();
  return true;
}

bool CEventManager::Cmd_FACE_HIDE() {
  const i32 side = Side(ArgU8(2));
  if (faceShown[side]) {
    faceShown[side] = 0;
    faceSlideOut[side] = ArgU8(3) != 0 ? 1 : 0;
  } else if (facePending[side]) {
    facePending[side] = 0;
  }
  Advance();
  return true;
}
