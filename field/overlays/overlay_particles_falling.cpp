// Type 15: particles falling under a veil, on the back layer. Each particle
// circles on a widening ellipse about x 320 (half as high as wide) while it
// sinks, and fades in toward the bottom; the veil over the map fades out
// while the block's first overlay switch is on.

#include <algorithm>

#include "app/math_tables.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "field/overlays/overlay_layers.h"
#include "field/overlays/overlay_particles.h"
#include "platform/kit3d.h"

namespace {

constexpr f32 kRestartY = -240.0f;  // where a particle starts again above the screen
constexpr f32 kBottom = 496.0f;     // below it a particle starts again
constexpr i32 kVeilFade = 2;

// Where the particle is drawn: its height plus half its sway.
f32 ScreenY(const FallingParticle& p) {
  return GetSin(static_cast<i32>(p.phaseB)) * p.q / 2.0f + p.y;
}

}  // namespace

void InitFallingParticle(FallingParticle* p, f32 y) {
  p->phaseB = static_cast<u32>(OverlayRand(2048));
  p->q = static_cast<f32>(OverlayRand(80) + 240);
  p->speed = static_cast<f32>(OverlayRand(128)) / 64.0f + 4.0f;
  p->y = y;
  p->phaseA = static_cast<u32>(OverlayRand(2048));
  p->alpha = 0;
}

// With the switch on at the start the particles all wait above the screen and
// there is no veil; otherwise they are spread down the screen under a full
// veil.
void CAreaEffect::InitType15() {
  drops = MakeOverlayBuffer<OverlayDrops>();
  const bool switched = WorldMap && (WorldMap->mapflug & MAPFLUG_EFFECT_A);
  for (FallingParticle& p : drops->p) {
    const f32 y0 = switched ? kRestartY : static_cast<f32>(OverlayRand(480));
    InitFallingParticle(&p, y0);
  }
  alpha = switched ? 0 : 255;
}

// The particles keep falling during a transition too.
void CAreaEffect::UpdateType15(u8) {
  if (!drops) return;
  if (WorldMap && (WorldMap->mapflug & MAPFLUG_EFFECT_A)) alpha = std::max(alpha - kVeilFade, 0);
  for (FallingParticle& p : drops->p) {
    p.phaseB += 1;
    p.y += p.speed;
    p.q += 2.0f;
    const f32 sy = ScreenY(p);
    p.alpha = OverlayByte(sy / 256.0f * 255.0f);
    p.phaseA += 32;
    if (sy > kBottom) InitFallingParticle(&p, kRestartY);
  }
}

// The veil and the particles lie on the screen, not on the map: the draw
// offset is not used.
void CAreaEffect::DrawBackType15(i32, i32) {
  // The veil is cut from two texels: point sampling keeps it flat.
  if (alpha > 0) {
    const u32 a = static_cast<u32>(std::min(alpha, 255));
    DrawFullTint(this, TintCover::Screen, 29.0f, 1.0f, 2.0f, 2.0f, 1, a << 24 | 0xFFFFFF);
  }
  Kit3D::SetTextureFilter(1);
  if (!drops || !Texture(0)) return;
  CSprite2D::ClearQueue(sprite);
  for (const FallingParticle& p : drops->p) {
    const u32 a = static_cast<u32>(
        OverlayByte(GetSin(static_cast<i32>(p.phaseA)) * 128.0f + static_cast<f32>(p.alpha)));
    dest.Set(GetCos(static_cast<i32>(p.phaseB)) * p.q + 316.0f, ScreenY(p), 8.0f, 8.0f);
    src.Set(20.0f, 4.0f, 12.0f, 12.0f);
    CSprite2D::QueueQuad(sprite, dest, 32767.0f, src, a << 24 | 0xFFFFFF, 1);
  }
  SubmitOverlayDraw(this, 2);
}
