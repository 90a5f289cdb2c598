// Kind 5: the view falls from the block above into the new block while the
// heroine (and her follower) drop in from the side, under a veil that thins
// as she lands.
#include <cmath>

#include "app/sound.h"
#include "field/field.h"
#include "field/transitions/scroll_manager.h"

namespace {

constexpr RectF kSwatchA{233.0f, 145.0f, 6.0f, 6.0f};
constexpr i32 kScreenH = 480;
constexpr f32 kStartHeight = 7680.0f;
constexpr f32 kFastBelow = 2133.33f;  // above: a steady fall
constexpr f32 kSlowBelow = 266.67f;   // between: slowing by a factor
constexpr f32 kFastStep = 32.0f;
constexpr f32 kSlowFactor = 0.985f;
constexpr f32 kLandingStep = 4.0f;
constexpr i32 kHeightScale = 16;
constexpr i32 kVeilFrom = 320;  // offset at which the veil starts thinning
constexpr i32 kWalkFrom = 120;  // offset from which she walks in
constexpr f32 kWalkStep = 1.25f;
constexpr f32 kWalkDone = 0.0625f;
constexpr i32 kLandingSound = 0x102;  // the area's own sound 2

f32 Toward0(f32 v, f32 step) {
  if (v > step) return v - step;
  if (v < -step) return v + step;
  return 0.0f;
}

// One frame of a walk in from the side: the remaining offset shrinks, the
// character (when there is one) stands at target + offset, animating, and
// stops once the offset is gone.
void WalkIn(CChara* c, f32 target_x, f32* walk_x) {
  *walk_x = Toward0(*walk_x, kWalkStep);
  if (!c) return;
  c->pos_x = target_x + *walk_x;
  c->Animate(1);
  if (std::fabs(*walk_x) < kWalkDone) c->ChangeMotion(STOPA, 1);
}

}  // namespace

bool CScrollManager::UpdateFall() {
  CField* w = World;
  if (counter == 1) {
    fall_height = kStartHeight;
    if (CChara* heroine = ScrollHeroine()) heroine->ChangeMotion(MOVEA, 1);
    if (CChara* follower = ScrollFollower()) follower->ChangeMotion(MOVEA, 1);
    RequestBGM(static_cast<i32>(w->map.bgm), 0);
  } else if (fall_height >= kFastBelow) {
    fall_height = Toward0(fall_height, kFastStep);
  } else if (fall_height >= kSlowBelow) {
    fall_height *= kSlowFactor;
  } else {
    fall_height = Toward0(fall_height, kLandingStep);
  }
  offset_y = static_cast<i32>(std::trunc(fall_height)) / kHeightScale;
  if (!fall_sound_played && fall_height / static_cast<f32>(kHeightScale) <= kVeilFrom) {
    fall_sound_played = true;
    PlaySE(kLandingSound);
  }
  if (offset_y <= kVeilFrom && value > 0) --value;
  if (offset_y <= kWalkFrom) {
    WalkIn(ScrollHeroine(), target_x, &walk_x);
    // Her follower dropped in beside her, as far out: she walks in at the
    // same pace to her own arrival point.
    WalkIn(ScrollFollower(), follower_target_x, &follower_walk_x);
  }
  return offset_y == 0;
}

void CScrollManager::DrawFall() {
  World->Draw(0, offset_y);
  if (offset_y != 0) BlitCaptureRect(0, kScreenH - offset_y, 0, 0, 640, offset_y);
  DrawSkinSwatch(skin, kSwatchA, value);
}
