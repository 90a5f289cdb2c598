// Kinds 2, 3, 4, 7, 8 and 9: the captured old screen under a swatch that
// thickens until the screen switches; then the captured new block under the
// swatch thinning away, and the walk-in on the live field.
#include "app/input.h"
#include "app/sound.h"
#include "field/field.h"
#include "field/transitions/scroll_manager.h"
#include "platform/kit3d.h"

namespace {

constexpr RectF kSwatchA{233.0f, 145.0f, 6.0f, 6.0f};
constexpr RectF kSwatchB{249.0f, 201.0f, 6.0f, 6.0f};
constexpr i32 kHurryButton = 3;
constexpr i32 kHurryFactor = 4;
constexpr i32 kSwitchedValue = 255;
constexpr i32 kLongFadeStepOut = 2;
constexpr i32 kMusicFade = 60;
constexpr u8 kInstantFadeOutArea = 0x01;
constexpr i32 kInstantFadeOutStep = 256;

}  // namespace

bool CScrollManager::UpdateFade() {
  const bool hurry = IsPressedOrHeld(GetButtonState(kHurryButton));
  CField* w = World;
  if (phase == 0) {
    value += hurry ? kHurryFactor * step : step;
    if (value > limit) {
      value = kSwitchedValue;
      phase = 1;
      if (kind == SCROLL_LONG_FADE_A) step = kLongFadeStepOut;
      w->Redraw(0);
      w->hud.Reset();
      RequestBGM(static_cast<i32>(w->map.bgm), kMusicFade);
    }
    return false;
  }
  if (w->map.area == kInstantFadeOutArea) {
    value -= kInstantFadeOutStep;
  } else {
    value -= hurry ? kHurryFactor * step : step;
  }
  if (value >= 0) return false;
  value = 0;
  show_capture = 0;
  return ArrivalWalk();
}

void CScrollManager::DrawFade() {
  if (show_capture) {
    Kit3D::BlitToBackBuffer(nullptr, CaptureSurface, nullptr);
    if (kind == SCROLL_CUT) return;
    const bool b = kind == SCROLL_FADE_B || kind == SCROLL_SLOW_FADE_B;
    DrawSkinSwatch(skin, b ? kSwatchB : kSwatchA, value);
    return;
  }
  World->Draw(0, 0);
  World->hud.Draw(0);
}
