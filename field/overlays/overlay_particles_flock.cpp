// Type 19: a flock that crosses the screen once. It only comes to the block
// (7, 7) when the area loads there with enemies in it; 90 frames after the
// start it flies in from the upper left, and flyers that leave the screen
// are not replaced.

#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/field.h"
#include "field/overlays/overlay_layers.h"
#include "field/overlays/overlay_particles.h"
#include "platform/kit3d.h"

namespace {

constexpr i32 kFlockSound = 0x102;
constexpr i32 kSoundClock = 30;  // the flock is heard before it is seen
constexpr i32 kFlightClock = 90;
constexpr f32 kRightEdge = 704.0f;  // a flyer at or past either edge is gone
constexpr f32 kBottomEdge = 544.0f;

constexpr u32 kShadowColor = 0x40000000;
constexpr f32 kCellHeight = 30.0f;
constexpr f32 kHalfHeight = 15.0f;

// The wing beat: four cells by the animation count.
RectF FlyerCell(i32 count) {
  RectF r;
  const i32 f = count % 16;
  if (f < 4) return r.Set(129.0f, 1.0f, 26.0f, kCellHeight);
  if (f < 8) return r.Set(155.0f, 1.0f, 44.0f, kCellHeight);
  if (f < 12) return r.Set(201.0f, 1.0f, 26.0f, kCellHeight);
  return r.Set(229.0f, 1.0f, 26.0f, kCellHeight);
}

}  // namespace

void CAreaEffect::InitType19() {
  if (!WorldMap || WorldMap->b1 != FLOCK_B1 || WorldMap->b2 != FLOCK_B2 ||
      WorldMap->enemy_count == 0) {
    return;
  }
  motes = MakeOverlayBuffer<OverlayMotes>();
  for (i32 i = 0; i < FLYER_COUNT; ++i) {
    Flyer& f = motes->f[i];
    f.active = 1;
    f.x = static_cast<f32>(OverlayRand(960) - 1144);
    f.y = static_cast<f32>(OverlayRand(120) - 844);
    const f32 s = static_cast<f32>(OverlayRand(4)) / 4.0f + 8.0f;
    const i32 a = OverlayRand(128) + 704;  // down and to the right
    f.vx = GetCos(a) * s;
    f.vy = GetSin(a) * s;
    f.scale_x = f.scale_y = static_cast<f32>(OverlayRand(160)) / 256.0f + 1.0f;
    f.vx *= f.scale_x;
    f.vy *= f.scale_y;
    f.count = i == 0 ? 0 : OverlayRand(256);
  }
}

void CAreaEffect::UpdateType19(u8 paused) {
  if (!motes || paused) return;
  Flyer* flyers = motes->f;
  flyers[0].count = WrapAdd(flyers[0].count, 1);
  const i32 clock = flyers[0].count;
  if (clock >= kFlightClock) {
    for (i32 i = 0; i < FLYER_COUNT; ++i) {
      Flyer& f = flyers[i];
      if (!f.active) continue;
      if (i != 0) f.count = WrapAdd(f.count, 1);
      f.x += f.vx;
      f.y += f.vy;
      if (f.x >= kRightEdge || f.y >= kBottomEdge) f.active = 0;
    }
  }
  if (clock == kSoundClock) PlaySE(kFlockSound);
}

// The shadows first, below and to the left, then the flyers, in one draw.
void CAreaEffect::DrawFrontType19(i32 ox, i32 oy) {
  if (!motes || !Texture(0)) return;
  CSprite2D::ClearQueue(sprite);
  for (const bool shadow : {true, false}) {
    for (const Flyer& f : motes->f) {
      if (!f.active) continue;
      src = FlyerCell(f.count);
      const f32 w = src.width;
      const f32 k = w / 2.0f;
      const f32 fx = f.x + x + static_cast<f32>(ox);
      const f32 fy = f.y + y + static_cast<f32>(oy);
      if (shadow) {
        dest.Set(fx - 16.0f - f.scale_x * k, fy - 80.0f - f.scale_y * kHalfHeight,
                 f.scale_x * w * 1.5f, f.scale_y * kCellHeight * 1.5f);
      } else {
        dest.Set(fx - f.scale_x * k, fy - f.scale_y * kHalfHeight, f.scale_x * w,
                 f.scale_y * kCellHeight);
      }
      CSprite2D::QueueQuad(sprite, dest, 32767.0f, src, shadow ? kShadowColor : 0xFFFFFFFF, 1);
    }
  }
  SubmitOverlayDraw(this, 1);
}
