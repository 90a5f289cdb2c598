// Type 26: flashes over the whole screen, each with eight bursts of coloured
// sparks, then a darkening that recovers. The block's marker bit holds the
// flashes back; the next comes on the first frame after it is cleared.

#include <algorithm>

#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "field/overlays/overlay_layers.h"
#include "field/overlays/overlay_particles.h"
#include "platform/kit3d.h"

namespace {

constexpr i32 kFlashSound = 0x102;
constexpr i32 kFlashAlpha = 32;
constexpr i32 kDarkest = -32;
constexpr f32 kFall = 0.25f;  // the sparks sink as they fly
constexpr f32 kDrag = 0.91f;

// The eight bursts of a flash, from the fastest and fullest out.
struct Burst {
  f32 speed;
  i32 count;
};
constexpr Burst kBursts[] = {{10.0f, 64}, {9.5f, 64}, {9.0f, 56}, {8.0f, 48},
                             {7.0f, 40},  {6.0f, 32}, {5.0f, 24}, {3.0f, 16}};

// A colour channel that swings between 127 and 255 with the spark's age.
u32 Channel(i32 age, i32 phase) {
  return static_cast<u32>(TruncateToI32(GetSin(age * 8 + phase) * 64.0f + 191.0f)) & 0xFF;
}

}  // namespace

void EmitSparkBurst(OverlaySparks* sparks, f32 x, f32 y, f32 speed, i32 count) {
  if (!sparks || count < 1) return;
  const i32 p = OverlayRand(2048);
  // The records before the last one taken are all in use: each spark looks
  // on from there.
  i32 next = 0;
  for (i32 i = 0; i < count; ++i) {
    while (next < SPARK_COUNT && sparks->s[next].active) ++next;
    if (next == SPARK_COUNT) return;  // none left: the rest are dropped
    Spark& s = sparks->s[next];
    s.active = 1;
    s.x = x;
    s.y = y;
    s.angle = static_cast<u32>(2048 / count * i);
    s.speed = static_cast<f32>(OverlayRand(32)) / 128.0f + speed;
    s.life = OverlayRand(64) + 64;
    s.age = p;
  }
}

void CAreaEffect::InitType26() {
  sparks = MakeOverlayBuffer<OverlaySparks>();
  timer = OverlayRand(120);
  alpha = kDarkest;
}

// Nothing moves during a transition.
void CAreaEffect::UpdateType26(u8 paused) {
  if (!sparks || paused) return;
  const bool held = WorldMap && (WorldMap->mapflug & MAPFLUG_MARKER);
  if (held) timer = 0;
  --timer;
  if (timer < 1 && !held) {
    alpha = kFlashAlpha;
    timer = OverlayRand(120) + 120;
    PlaySE(kFlashSound);
    // The centre is on the map: the anchor moves it with the world.
    const f32 cx = static_cast<f32>(OverlayRand(512) + 64) - x;
    const f32 cy = static_cast<f32>(OverlayRand(64) + 64) - y;
    for (const Burst& b : kBursts) EmitSparkBurst(sparks.get(), cx, cy, b.speed, b.count);
  }
  for (Spark& s : sparks->s) {
    if (!s.active) continue;
    s.x += GetCos(static_cast<i32>(s.angle)) * s.speed;
    s.y += GetSin(static_cast<i32>(s.angle)) * s.speed + kFall;
    s.speed *= kDrag;
    --s.life;
    ++s.age;
    if (s.life < 1) s.active = 0;
  }
  alpha = std::max(alpha - 1, kDarkest);
}

void CAreaEffect::DrawFrontType26(i32 ox, i32 oy) {
  // The level is the column of a 4x4 cell in a row of levels, drawn over the
  // screen with point sampling: the darkening multiplied, the flash added.
  if (alpha < 0) {
    DrawFullTint(this, TintCover::Screen, static_cast<f32>(alpha * 4 + 160), 224.0f, 4.0f, 4.0f,
                 4);
  } else if (alpha > 0) {
    DrawFullTint(this, TintCover::Screen, static_cast<f32>(alpha * 4 + 28), 228.0f, 4.0f, 4.0f, 2);
  }
  Kit3D::SetTextureFilter(1);
  if (!sparks || !Texture(0)) return;
  CSprite2D::ClearQueue(sprite);
  for (const Spark& s : sparks->s) {
    if (!s.active) continue;
    // The spark twinkles and shrinks as its life runs out.
    const f32 f = (GetSin(s.life * 128) + 1.0f) / 8.0f + static_cast<f32>(s.life) / 114.0f;
    dest.Set(s.x - 2.0f * f + x + static_cast<f32>(ox), s.y - 4.0f * f + y + static_cast<f32>(oy),
             4.0f * f, 8.0f * f);
    src.Set(4.0f, 224.0f, 4.0f, 8.0f);
    const u32 color = 0xFF000000u | Channel(s.age, 640) << 16 | Channel(s.age, 320) << 8 |
                      Channel(s.age, 0);
    CSprite2D::QueueQuadRotated(sprite, dest, 32767.0f, src, color,
                                static_cast<i32>(s.angle) * 32, 1);
  }
  SubmitOverlayDraw(this, 2);
}
