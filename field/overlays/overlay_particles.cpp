// The area overlay's overlays of many small moving things: their place in the
// handler tables and what they share. Type 18's layer and type 20's glows are
// here too; the falling particles, the flock and the sparks have files of
// their own.

#include "field/overlays/overlay_particles.h"

#include <algorithm>

#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "field/overlays/overlay_layers.h"
#include "platform/kit3d.h"

namespace {

constexpr i32 kGlowAreaSound = 0x102;
constexpr i32 kFade = 16;  // the glows' alpha step per frame

// The heroine's anchor: her position, lifted to the centre of her hit circle.
// Without her the anchor stays where it was.
void FollowHeroine(CAreaEffect* e) {
  const CChara* heroine = PlayerChara;
  if (!heroine || !heroine->IsLive()) return;
  e->x = heroine->pos_x;
  e->y = heroine->pos_y - heroine->hitarea_cent;
}

u8 AreaCode() { return WorldMap ? WorldMap->area : 0; }
u32 Mapflug() { return WorldMap ? WorldMap->mapflug : 0; }

// The layer of type 18 (and of type 20 in its first area): a tenth of the
// heroine's position shifts the picture, so it moves with her.
void QueueFollowLayer(CAreaEffect* e, i32 ox, i32 oy) {
  e->dest.Set(static_cast<f32>(ox - 16), static_cast<f32>(oy - 16), 672.0f, 512.0f);
  e->src.Set(64.0f - e->x / 10.0f, 64.0f - e->y / 10.0f, 64.0f, 48.0f);
  CSprite2D::QueueQuad(e->sprite, e->dest, 32767.0f, e->src, 0xFFFFFFFF, 1);
}

}  // namespace

i32 OverlayByte(f32 v) { return std::clamp(TruncateToI32(v), 0, 255); }

// --- Types 18 and 20 ------------------------------------------------------------

void CAreaEffect::InitType20() {
  FollowHeroine(this);
  vx = 0.0f;
  vy = 0.0f;
  alpha = 255;
  timer = 120;
  if (AreaCode() != GLOW_AREA_GLOWS) return;
  glows = MakeOverlayBuffer<OverlayGlows>();
  for (Glow& g : glows->g) {
    g.phaseA = static_cast<u32>(OverlayRand(2048));
    g.phaseB = static_cast<u32>(OverlayRand(2048));
    g.stepB = static_cast<u32>(OverlayRand(96) + 16);
    g.x = static_cast<f32>(OverlayRand(640));
    g.y = static_cast<f32>(OverlayRand(288));
    g.phaseC = static_cast<u32>(OverlayRand(2048));
    // Glows lower on the screen are bigger and drift faster, either way.
    const f32 k = g.y / 288.0f / 2.0f + 0.375f;
    const f32 pace = static_cast<f32>(OverlayRand(16)) / 16.0f + 0.125f;
    const f32 way = static_cast<f32>(2 * OverlayRand(2) - 1);
    g.drift = pace * k * way;
    g.size = k;
  }
}

void CAreaEffect::UpdateType20(u8) {
  FollowHeroine(this);
  if (AreaCode() == GLOW_AREA_SOUNDS) {
    --timer;
    if (timer < 1) {
      timer = OverlayRand(240) + 180;
      PlaySE(kGlowAreaSound);
    }
  }
  if (glows) {
    for (Glow& g : glows->g) {
      g.phaseA += 8;
      g.phaseB += g.stepB;
      g.x += g.drift;
      if (g.x < -32.0f) {
        g.x = 672.0f;
      } else if (g.x > 672.0f) {
        g.x = -32.0f;
      }
      g.phaseC += 4;
    }
  }
  if (Mapflug() & MAPFLUG_EFFECT_A) {
    alpha = std::max(alpha - kFade, 0);
  } else {
    alpha = std::min(alpha + kFade, 255);
  }
}

void CAreaEffect::DrawFrontType18(i32 ox, i32 oy) {
  if (!Texture(0)) return;
  CSprite2D::ClearQueue(sprite);
  QueueFollowLayer(this, ox, oy);
  SubmitOverlayDraw(this, 4);
}

// The area's own picture (none outside its three areas), then the glows.
void CAreaEffect::DrawFrontType20(i32 ox, i32 oy) {
  if (!Texture(0)) return;
  const u8 area = AreaCode();
  if (area >= GLOW_AREA_LAYER && area <= GLOW_AREA_GLOWS) {
    CSprite2D::ClearQueue(sprite);
    if (area == GLOW_AREA_LAYER) {
      QueueFollowLayer(this, ox, oy);
    } else {
      dest.Set(static_cast<f32>(ox), static_cast<f32>(oy), 640.0f, 480.0f);
      src.Set(area == GLOW_AREA_SOUNDS ? 8.0f : 40.0f, 232.0f, 16.0f, 16.0f);
      CSprite2D::QueueQuad(sprite, dest, 32767.0f, src, 0xFFFFFFFF, 1);
    }
    SubmitOverlayDraw(this, 4);
  }
  if (!glows) return;
  CSprite2D::ClearQueue(sprite);
  for (const Glow& g : glows->g) {
    const f32 level = GetSin(static_cast<i32>(g.phaseB)) * 96.0f +
                      GetSin(static_cast<i32>(g.phaseA)) * 96.0f + 128.0f;
    const u32 a = static_cast<u32>(OverlayByte(level * static_cast<f32>(alpha) / 256.0f));
    const f32 s = 16.0f * g.size;
    dest.Set(g.x - s / 2.0f, g.y - s / 2.0f + GetSin(static_cast<i32>(g.phaseC)) * 16.0f * g.size,
             s, s);
    src.Set(72.0f, 232.0f, 16.0f, 16.0f);
    CSprite2D::QueueQuad(sprite, dest, 32767.0f, src, a << 24 | 0xFFFFFF, 1);
  }
  SubmitOverlayDraw(this, 2);
}

// --- The table --------------------------------------------------------------------

void RegisterParticleOverlays() {
  SetAreaEffectHandlers(
      OVERLAY_FALLING, [](CAreaEffect* e) { e->InitType15(); },
      [](CAreaEffect* e, u8 paused) { e->UpdateType15(paused); }, nullptr,
      [](CAreaEffect* e, i32 x, i32 y) { e->DrawBackType15(x, y); });
  SetAreaEffectHandlers(
      OVERLAY_FOLLOW_LAYER, [](CAreaEffect* e) { e->InitType20(); },
      [](CAreaEffect* e, u8 paused) { e->UpdateType20(paused); },
      [](CAreaEffect* e, i32 x, i32 y) { e->DrawFrontType18(x, y); }, nullptr);
  SetAreaEffectHandlers(
      OVERLAY_FLOCK, [](CAreaEffect* e) { e->InitType19(); },
      [](CAreaEffect* e, u8 paused) { e->UpdateType19(paused); },
      [](CAreaEffect* e, i32 x, i32 y) { e->DrawFrontType19(x, y); }, nullptr);
  SetAreaEffectHandlers(
      OVERLAY_GLOWS, [](CAreaEffect* e) { e->InitType20(); },
      [](CAreaEffect* e, u8 paused) { e->UpdateType20(paused); },
      [](CAreaEffect* e, i32 x, i32 y) { e->DrawFrontType20(x, y); }, nullptr);
  SetAreaEffectHandlers(
      OVERLAY_FLASHES, [](CAreaEffect* e) { e->InitType26(); },
      [](CAreaEffect* e, u8 paused) { e->UpdateType26(paused); },
      [](CAreaEffect* e, i32 x, i32 y) { e->DrawFrontType26(x, y); }, nullptr);
}
