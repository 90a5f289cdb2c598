// Overlay type 29: a backdrop behind the map with fifteen pieces of scenery
// that tremble while MAPFLUG_MARKER is set, lift off, spin and give off
// sparkles while MAPFLUG_EFFECT_A is set; MAPFLUG_EFFECT_B sounds a rumble
// once a second. The pieces exist only when the area was entered in block
// (0, 0); elsewhere the backdrop is drawn alone.

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/map/map_flags.h"
#include "field/overlays/overlay_layers.h"
#include "field/overlays/overlay_set_pieces.h"
#include "field/spawn/spawn.h"
#include "platform/kit3d.h"

namespace {

constexpr u8 kSparkleEffect = 69;
constexpr i32 kSparkleFrames = 15;
constexpr i32 kPieceSound = 0x79;   // the first piece's sparkle
constexpr i32 kRumbleSound = 0xA8;  // while MAPFLUG_EFFECT_B is set
constexpr i32 kRumbleFrames = 60;

// Where each piece stands at the start, what it cuts from the picture and
// its first countdown (the pieces sparkle one after another).
struct PieceStart {
  f32 x, y, src_x, src_y, width, height;
  i32 countdown;
};
constexpr PieceStart kPieceStarts[SCENERY_PIECE_COUNT] = {
    {376, 32, 288, 288, 112, 224, 1},  {376, 96, 288, 288, 112, 224, 2},
    {280, 56, 400, 0, 112, 256, 3},    {184, 72, 400, 0, 112, 256, 4},
    {280, 160, 288, 288, 112, 224, 5}, {472, 24, 288, 0, 112, 288, 6},
    {472, 152, 400, 0, 112, 256, 7},   {376, 160, 288, 0, 112, 288, 8},
    {280, 224, 400, 0, 112, 256, 9},   {376, 288, 288, 288, 112, 224, 10},
    {88, 96, 288, 288, 112, 224, 11},  {184, 176, 400, 0, 112, 256, 12},
    {88, 160, 400, 0, 112, 256, 16},   {40, 144, 400, 256, 64, 224, 14},
    {472, 248, 288, 0, 112, 288, 15},
};

void InitScenery(CAreaEffect* e) {
  e->timer = 0;
  if (!OverlayInBlock(0, 0)) return;
  e->pieces = MakeOverlayBuffer<OverlayPieces>();
  for (i32 i = 0; i < SCENERY_PIECE_COUNT; ++i) {
    const PieceStart& s = kPieceStarts[i];
    SceneryPiece& p = e->pieces->piece[i];
    p.present = 1;
    p.x = s.x;
    p.y = s.y;
    p.src_x = s.src_x;
    p.src_y = s.src_y;
    p.width = s.width;
    p.height = s.height;
    p.countdown = s.countdown;
  }
}

void UpdatePiece(SceneryPiece& p, bool first, u32 mapflug) {
  if (mapflug & MAPFLUG_MARKER) {
    p.jitter_x = static_cast<f32>(OverlayRand(3) - 1);
    p.jitter_y = static_cast<f32>(OverlayRand(5) - 2);
  }
  if (mapflug & MAPFLUG_EFFECT_A) {
    if (p.spin == 0) {
      // The first frame of the lift: the first piece leaves at once, the
      // others at speeds of their own; each spins its own way.
      p.lift = first ? -1.0f : -static_cast<f32>(OverlayRand(8)) / 6.0f;
      const i32 speed = OverlayRand(4) + 16;
      p.spin = speed * (2 * OverlayRand(2) - 1);
    }
    p.y += p.lift;
    p.lift += 1.0f / 64.0f;
    p.angle = WrapAdd(p.angle, p.spin);
  }
  if (--p.countdown < 1) {
    p.countdown = kSparkleFrames;
    if (mapflug & MAPFLUG_EFFECT_A) {
      // The sparkle at a random point of the piece, its y drawn first.
      const i32 ry = OverlayRand(TruncateToI32(p.height));
      const i32 rx = OverlayRand(TruncateToI32(p.width));
      SpawnEffect(kSparkleEffect, nullptr, 0, TruncateToI32(static_cast<f32>(rx) + p.x),
                  TruncateToI32(static_cast<f32>(ry) + p.y), 0);
      if (first) PlaySE(kPieceSound);
    }
  }
}

void UpdateScenery(CAreaEffect* e, u8) {
  const u32 mapflug = OverlayMapFlug();
  if (e->pieces) {
    for (i32 i = 0; i < SCENERY_PIECE_COUNT; ++i) UpdatePiece(e->pieces->piece[i], i == 0, mapflug);
  }
  if (mapflug & MAPFLUG_EFFECT_B) {
    if (--e->timer < 1) {
      PlaySE(kRumbleSound);
      e->timer = kRumbleFrames;
    }
  }
}

// The backdrop (288 pixels twice, then 64) and the pieces over it, turned by
// their spin, in one draw at the draw offset.
void DrawSceneryBack(CAreaEffect* e, i32 dx, i32 dy) {
  Kit3D::SetTextureFilter(0);
  if (!e->Texture(0)) return;
  const f32 ox = static_cast<f32>(dx), oy = static_cast<f32>(dy);
  CSprite2D::ClearQueue(e->sprite);
  QueueOverlayQuad(e, ox, oy, 288.0f, 480.0f, 0.0f, 0.0f, 288.0f, 480.0f);
  QueueOverlayQuad(e, ox + 288.0f, oy, 288.0f, 480.0f, 0.0f, 0.0f, 288.0f, 480.0f);
  QueueOverlayQuad(e, ox + 576.0f, oy, 64.0f, 480.0f, 0.0f, 0.0f, 64.0f, 480.0f);
  if (e->pieces) {
    for (const SceneryPiece& p : e->pieces->piece) {
      if (!p.present) continue;
      e->dest.Set(p.x + p.jitter_x + ox, p.y + p.jitter_y + oy, p.width, p.height);
      e->src.Set(p.src_x, p.src_y, p.width, p.height);
      CSprite2D::QueueQuadRotated(e->sprite, e->dest, OVERLAY_Z, e->src, 0xFFFFFFFFu, p.angle, 1);
    }
  }
  SubmitOverlayDraw(e, 1);
}

// The evening or night over everything.
void DrawSceneryFront(CAreaEffect* e, i32, i32) { DrawDuskTint(e); }

}  // namespace

void RegisterSceneryOverlay() {
  SetAreaEffectHandlers(29, InitScenery, UpdateScenery, DrawSceneryFront, DrawSceneryBack);
}
