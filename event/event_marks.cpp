// The message window's live marks: the choice highlight, the key-wait cursor
// and the two faces beside the window. Each is updated once a frame while the
// message window shows and drawn after the window's frame.

#include <algorithm>
#include <cmath>

#include "app/input.h"
#include "app/math_tables.h"
#include "app/sound.h"
#include "event/event_manager.h"
#include "platform/kit3d.h"
#include "screens/window_batch.h"
#include "screens/window_pulse.h"

namespace {

constexpr f32 kZ = 32767.0f;
// The highlight bars span the window's text area.
constexpr f32 kBarFullWidth = 560.0f;
constexpr i32 kFaceSize = 256;
constexpr f32 kFaceTop = 72.0f;
constexpr f32 kCentreLine = 320.0f;
constexpr i32 kFaceFadeStep = 32;
constexpr i32 kCursorFadeOut = 24;

u32 WithAlpha(i32 alpha) {
  const i32 a = std::clamp(alpha, 0, 255);
  return static_cast<u32>(a) << 24 | 0xFFFFFFu;
}

}  // namespace

void CEventManager::UpdateChoiceCursor() {
  if (choiceState == 2) MoveCursor(&choiceCursor, choiceCount, false, false);
  if (choiceState == 1 || choiceState == 2) {
    if (StepCursorPulse(&choicePulse, &choicePrev, choiceCursor)) PlaySE(1);
    const i32 lit = static_cast<i32>(GetSin(choicePulse) * 64.0f + 96.0f) & 0xFF;
    for (i32 i = 0; i < CHOICE_MAX; ++i) {
      choiceAlpha[i] = i == choiceCursor ? lit : std::max(choiceAlpha[i] - 16, 0);
    }
    choiceBarWidth = (choiceBarWidth * 7.0f + kBarFullWidth) / 8.0f;
  } else if (choiceState == 3) {
    // The chosen line flares once while the pulse runs back to 0.
    choicePulse = std::max(choicePulse - CURSOR_PULSE_STEP, 0);
    i32 lit = static_cast<i32>(GetSin(choicePulse) * 127.0f + 128.0f) & 0xFF;
    if (lit < 16) lit = 0;
    for (i32 i = 0; i < CHOICE_MAX; ++i) {
      choiceAlpha[i] = i == choiceCursor ? lit : std::max(choiceAlpha[i] - 16, 0);
    }
    choiceBarWidth += 8.0f;
  }
}

void CEventManager::UpdateKeyWaitCursor() {
  if (cursorActive) {
    cursorAlpha = std::min(cursorAlpha + 16, 192);
    cursorPhase += cursorSpin;
    while (cursorPhase > 256) {
      cursorPhase -= 256;
      cursorFrame = (cursorFrame + 1) % 16;
    }
    while (cursorPhase < 0) {
      cursorPhase += 256;
      cursorFrame = (cursorFrame + 15) % 16;
    }
    cursorSpin = std::max(cursorSpin - 2, -384);
    cursorSlide *= 0.875f;
  } else {
    // Below 0 the cursor is gone; the floor only keeps an idle window from
    // counting down for ever.
    cursorAlpha = std::max(cursorAlpha - kCursorFadeOut, -kCursorFadeOut);
    if (cursorAlpha >= 160) {
      cursorWidth += 8.0f;
      cursorHeight -= 6.0f;
    } else {
      cursorWidth *= 0.75f;
      cursorHeight *= 1.375f;
    }
  }
}

void CEventManager::UpdateFaces() {
  for (i32 side = 0; side < FACE_SIDES; ++side) {
    if (!faceShown[side]) {
      // Fading out; a pending picture takes over once the old one is gone.
      // The floor only keeps a hidden face from counting down for ever.
      faceAlpha[side] = std::max(faceAlpha[side] - kFaceFadeStep, -kFaceFadeStep);
      if (faceSlideOut[side]) faceOffset[side] += 3.0f;
      if (faceAlpha[side] < 0 && facePending[side]) {
        ReleaseHandle(faceSprite[side]);
        ReleaseHandle(faceTexture[side]);
        // An empty file name is a name the face command refused: nothing is
        // loaded and the face shows nothing.
        if (faceFile[side][0]) {
          faceSprite[side] = CSprite2D::Create(8, 1, false);
          faceTexture[side] = CTexture::CreateFromFile(faceFile[side], 14, 0, 0);
          CSprite2D::SetTexture(faceSprite[side], 0, faceTexture[side]);
        }
        faceShown[side] = 1;
        facePending[side] = 0;
        faceBase[side] = faceTrans[side] ? 0.0f : 12.0f;
        if (faceTrans[side] == 0) {
          faceAlpha[side] = 0;
          faceTargetAlpha[side] = 128;
        } else if (faceTrans[side] == 1) {
          faceAlpha[side] = 0;
          faceTargetAlpha[side] = 255;
        } else {
          faceAlpha[side] = 255;
          faceTargetAlpha[side] = 255;
        }
        facePosition[side] = facePendingPosition[side];
        facePendingPosition[side] = 0;
        faceOffset[side] = static_cast<f32>(facePosition[side]) + faceBase[side] +
                           (faceSlideIn[side] ? 16.0f : 0.0f);
      }
    } else {
      faceBase[side] = faceTargetAlpha[side] <= 128 ? 12.0f : 0.0f;
      faceAlpha[side] = std::min(faceAlpha[side] + kFaceFadeStep, faceTargetAlpha[side]);
      // Eases toward its rest: fast when far, a pixel at a time when near.
      const f32 rest = static_cast<f32>(facePosition[side]) + faceBase[side];
      const f32 away = std::fabs(faceOffset[side] - rest);
      const f32 step = away > 32.0f ? 5.0f : away > 3.0f ? 3.0f : away > 0.5f ? 1.0f : 0.0f;
      if (faceOffset[side] > rest) {
        faceOffset[side] = std::max(faceOffset[side] - step, rest);
      } else {
        faceOffset[side] = std::min(faceOffset[side] + step, rest);
      }
    }
  }
}

void CEventManager::DrawChoiceHighlight() {
  if ((choiceState != 2 && choiceState != 3) || !skin) return;
  const f32 lineHeight = static_cast<f32>(fontSize + 8);
  const f32 flare = (GetSin(choicePulse) * 127.0f + 128.0f) * lineHeight * 1.5f / 255.0f;
  const f32 x = windowX + 20.0f + (kBarFullWidth - choiceBarWidth) / 2.0f;
  CSprite2D::ClearQueue(skin);
  for (i32 i = 0; i < CHOICE_MAX; ++i) {
    if (choiceAlpha[i] <= 0) continue;
    // In 64 bits: a list opened far down a long page stays a number.
    const f32 top =
        windowY + 12.0f + lineHeight * static_cast<f32>(static_cast<i64>(choiceFirstLine) + i);
    RectF dst;
    if (choiceState == 3 && i == choiceCursor) {
      dst.Set(x, top + (lineHeight - flare) / 2.0f, choiceBarWidth, flare);
    } else {
      dst.Set(x, top, choiceBarWidth, lineHeight);
    }
    const RectF src = RectF{}.Set(256, 64, 128, 32);
    CSprite2D::QueueQuad(skin, dst, kZ, src, WithAlpha(choiceAlpha[i]));
  }
  DrawWindowBatch(skin, 2, 1);
}

void CEventManager::DrawKeyWaitCursor() {
  if (cursorAlpha <= 0 || !skin) return;
  CSprite2D::ClearQueue(skin);
  const RectF dst = RectF{}.Set(windowX + 582.0f + cursorSlide - cursorWidth / 2.0f,
                                windowY + 136.0f - cursorHeight, cursorWidth, cursorHeight);
  const RectF src = RectF{}.Set(static_cast<f32>(256 + 24 * (cursorFrame % 8)),
                                static_cast<f32>(32 * (cursorFrame / 8)), 24, 32);
  CSprite2D::QueueQuad(skin, dst, kZ, src, WithAlpha(cursorAlpha));
  DrawWindowBatch(skin, 1, 1);
}

void CEventManager::DrawFaces() {
  for (i32 side = 0; side < FACE_SIDES; ++side) {
    CSprite2D* sprite = faceSprite[side];
    if (faceAlpha[side] <= 0 || !sprite) continue;
    // The left face is the picture mirrored, its inner edge toward the centre.
    RectF dst;
    if (side == 1) {
      dst.Set(kCentreLine + faceOffset[1], kFaceTop, kFaceSize, kFaceSize);
    } else {
      dst.Set(kCentreLine - faceOffset[0], kFaceTop, -kFaceSize, kFaceSize);
    }
    CSprite2D::ClearQueue(sprite);
    CSprite2D::QueueQuad(sprite, dst, kZ, RectF{}.Set(0, 0, kFaceSize, kFaceSize),
                         WithAlpha(faceAlpha[side]));
    DrawWindowBatch(sprite, 1, 0);
  }
}
