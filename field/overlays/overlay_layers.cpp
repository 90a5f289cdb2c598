// The area overlay's picture layers, tints and swaying strips, and the
// looks, tints and position rules other overlay types share.

#include "field/overlays/overlay_layers.h"

#include <algorithm>
#include <cmath>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "platform/kit3d.h"

f32 GustTarget = 0.0f;
i32 GustCount = 0;
f32 GustStep = 0.0f;

namespace {

constexpr f32 kDepth = 32767.0f;
constexpr u32 kWhite = 0xFFFFFFFFu;
constexpr i32 kBlendAdd = 2;
constexpr i32 kBlendMultiply = 4;
constexpr i32 kLayerSound = 0x102;  // the area's own sound 2

// White with an opacity of 0..255 in the top byte.
u32 WhiteAt(i32 alpha) { return static_cast<u32>(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFFu; }

// One draw of the quad in the effect's dest and src scratch rectangles.
void DrawScratchQuad(CAreaEffect* e, i32 blend, u32 colour) {
  if (!e->Texture(0)) return;
  CSprite2D::ClearQueue(e->sprite);
  CSprite2D::QueueQuad(e->sprite, e->dest, kDepth, e->src, colour, 1);
  SubmitOverlayDraw(e, blend);
}

// A layer over the screen at the draw offset, cut at (sx, sy) wrapped into
// [0, span] from a source rectangle of w x h, multiplied.
void DrawLook(CAreaEffect* e, i32 dx, i32 dy, f32 sx, f32 sy, f32 span, f32 w, f32 h) {
  e->dest.Set(static_cast<f32>(dx), static_cast<f32>(dy), 640.0f, 480.0f);
  e->src.Set(WrapIntoRange(sx, 0.0f, span), WrapIntoRange(sy, 0.0f, span), w, h);
  DrawScratchQuad(e, kBlendMultiply, kWhite);
}

// One step back into [0, limit]: below 0 once up, above limit once down.
f32 WrapOnce(f32 v, f32 limit) {
  if (v < 0.0f) return v + limit;
  if (v > limit) return v - limit;
  return v;
}

bool Night() { return GameFlags->GetBit(MAP_NIGHT); }
bool Evening() { return GameFlags->GetBit(MAP_EVENING); }

// --- Type 1: a tint between the map layers ---------------------------------------

void DrawBackType1(CAreaEffect* e, i32, i32) {
  DrawFullTint(e, TintCover::Edge, 1.0f, 1.0f, 78.0f, 58.0f);
}

// --- Type 2: the gusting layer ----------------------------------------------------

void InitType2(CAreaEffect* e) {
  e->x = 0.0f;
  e->y = 0.0f;
  e->vx = -2.0f;
  e->alpha = 0;
}

void UpdateType2(CAreaEffect* e, u8 paused) {
  if (GustCount < 1) {
    GustTarget = static_cast<f32>(-1 - OverlayRand(8));
    GustCount = OverlayRand(128) + 32;
    GustStep = (GustTarget - e->vx) / static_cast<f32>(GustCount);
  }
  --GustCount;
  e->vx += GustStep;
  // The layer moves 10 |vx| pixels a frame; x stays within one width.
  e->x = -std::fmod(-(e->vx * 10.0f + e->x), 640.0f);
  // The faster the drift, the more opaque the layer.
  e->alpha = std::clamp(TruncateToI32(-e->vx * 22.0f - 32.0f), 0, 255);
  if (!paused) PlaySE(kLayerSound);
}

void DrawFrontType2(CAreaEffect* e, i32 dx, i32 dy) {
  e->dest.Set(static_cast<f32>(dx), static_cast<f32>(dy), 640.0f, 480.0f);
  e->src.Set(std::fmod((6400.0f - e->x) / 10.0f, 64.0f), std::fmod((4800.0f - e->y) / 10.0f, 48.0f),
             64.0f, 48.0f);
  DrawScratchQuad(e, kBlendAdd, WhiteAt(e->alpha));
}

// --- Types 3, 4, 13 and 28: the drifting look A --------------------------------------

void InitType3(CAreaEffect* e) {
  e->x = static_cast<f32>(OverlayRand(1024));
  e->y = static_cast<f32>(OverlayRand(1024));
  e->vx = -0.375f;
  e->vy = -0.0625f;
}

void UpdateDrift(CAreaEffect* e, u8) { Drift1024(e); }

void DrawFrontType13(CAreaEffect* e, i32 dx, i32 dy) {
  if (Night()) {
    DrawFullTint(e, TintCover::Screen, 64.0f, 192.0f, 32.0f, 32.0f);
  } else {
    DrawLookA(e, dx, dy);
  }
}

void InitType28(CAreaEffect* e) {
  e->alpha = 255;
  InitType3(e);
}

// The layer fades out while a marker cell has been stepped on.
void UpdateType28(CAreaEffect* e, u8) {
  if (WorldMap->mapflug & MAPFLUG_MARKER) {
    e->alpha = std::max(e->alpha - 16, 0);
  } else {
    e->alpha = std::min(e->alpha + 16, 255);
  }
  Drift1024(e);
}

void DrawFrontType28(CAreaEffect* e, i32 dx, i32 dy) {
  if (Night()) {
    DrawDuskTint(e);
  } else if (Evening()) {
    // The evening colour is one texel of a row, chosen by the level.
    DrawFullTint(e, TintCover::Screen, static_cast<f32>(e->alpha / 2 + 128), 192.0f, 1.0f, 1.0f);
  } else if (GameFlags->GetBit(MAP_MYST)) {
    DrawFullTint(e, TintCover::Edge, 0.0f, 208.0f, 64.0f, 48.0f, kBlendAdd);
  } else {
    DrawLookA(e, dx, dy);
  }
}

// --- Types 5, 6, 22, 23 and 27: look B anchored to the world ---------------------------

void InitType5(CAreaEffect* e) {
  e->x = static_cast<f32>(WorldMap->b1) * -640.0f;
  e->y = static_cast<f32>(WorldMap->b2) * -480.0f;
  e->vx = 0.0f;
  e->vy = 0.0f;
}

void UpdateWrap(CAreaEffect* e, u8) { Wrap640(e); }

void InitType23(CAreaEffect* e) {
  e->x = 0.0f;
  e->y = 0.0f;
  e->vx = -0.5f;
  e->vy = -0.25f;
}

void UpdateType23(CAreaEffect* e, u8) {
  e->x += e->vx;
  e->y += e->vy;
  Wrap640(e);
}

void InitType27(CAreaEffect* e) {
  e->alpha = 255;
  InitType5(e);
}

void DrawFrontType27(CAreaEffect* e, i32 dx, i32 dy) {
  if (!DrawDuskTint(e)) DrawLookB(e, dx, dy);
}

// --- Type 8: the swaying strips ---------------------------------------------------

void InitType8(CAreaEffect* e) {
  // Maps entered from an odd block column start the strips half a strip on.
  e->x = (GameFlags->GetNum(NUM_HERO_DEST_MAP) & 15) % 2 != 0 ? 128.0f : 0.0f;
  e->y = 0.0f;
  e->timer = 0;
}

void UpdateType8(CAreaEffect* e, u8) {
  e->timer = WrapAdd(e->timer, 4);
  // Counted on the unsigned phase so the rhythm survives the counter wrapping.
  if (static_cast<u32>(e->timer) % 2048u == 768u) PlaySE(kLayerSound);
}

void DrawFrontType8(CAreaEffect* e, i32 dx, i32 dy) {
  if (WorldMap->b1 == 4 && WorldMap->b2 == 7 && (WorldMap->mapflug & MAPFLUG_MARKER)) {
    DrawFullTint(e, TintCover::Edge, 4.0f, 196.0f, 8.0f, 8.0f, kBlendAdd);
    return;
  }
  if (!e->Texture(0)) return;
  const f32 xs = WrapIntoRange(e->x, -264.0f, -8.0f);
  const f32 fdx = static_cast<f32>(dx);
  const f32 fdy = static_cast<f32>(dy);
  const f32 sway_a = GetSin(e->timer) * 24.0f + 320.0f + fdy;
  const f32 sway_b = GetCos(e->timer) * 24.0f + 320.0f + fdy;
  constexpr u32 kStripColour = 0x9FFFFFFFu;
  e->src.Set(0.0f, 0.0f, 256.0f, 192.0f);
  CSprite2D::ClearQueue(e->sprite);
  for (i32 i = 0; i < 4; ++i) {
    const f32 left = 256.0f * static_cast<f32>(i) + xs;
    e->dest.Set(left - 8.0f + fdx, sway_a, 256.0f, 192.0f);
    CSprite2D::QueueQuad(e->sprite, e->dest, kDepth, e->src, kStripColour, 1);
    e->dest.Set(left + 8.0f + fdx, sway_b, 256.0f, 192.0f);
    CSprite2D::QueueQuad(e->sprite, e->dest, kDepth, e->src, kStripColour, 1);
  }
  SubmitOverlayDraw(e, kBlendAdd);
}

// --- Types 10 to 14: tints -----------------------------------------------------------

void DrawFrontType10(CAreaEffect* e, i32, i32) {
  DrawFullTint(e, TintCover::Edge, 228.0f, 76.0f, 4.0f, 4.0f);
}

void DrawFrontType11(CAreaEffect* e, i32, i32) {
  if (Evening()) DrawFullTint(e, TintCover::Edge, 4.0f, 248.0f, 4.0f, 4.0f);
}

// Decided once, at the area's start: night falling later shows nothing.
void InitType12(CAreaEffect* e) { e->alpha = Night() ? 255 : 0; }

void DrawFrontType12(CAreaEffect* e, i32, i32) {
  if (e->alpha == 255) DrawFullTint(e, TintCover::Edge, 65.0f, 49.0f, 14.0f, 14.0f);
}

void DrawFrontType14(CAreaEffect* e, i32, i32) {
  if (Night()) DrawFullTint(e, TintCover::Screen, 96.0f, 64.0f, 32.0f, 32.0f);
}

}  // namespace

// --- Shared pieces --------------------------------------------------------------------

f32 WrapIntoRange(f32 v, f32 lo, f32 hi) {
  if (!std::isfinite(v)) return lo;
  if (v >= lo && v <= hi) return v;
  // In double the float's offset from lo and its remainder are exact for
  // every value the loop would finish on, so the result is the loop's.
  const double period = static_cast<double>(hi) - static_cast<double>(lo);
  const double r = std::fmod(static_cast<double>(v) - static_cast<double>(lo), period);
  if (v > hi) return r == 0.0 ? hi : static_cast<f32>(static_cast<double>(lo) + r);
  return static_cast<f32>(static_cast<double>(lo) + (r == 0.0 ? 0.0 : r + period));
}

void SubmitOverlayDraw(CAreaEffect* e, i32 blend) {
  CSprite2D::FlushQueue(e->sprite);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(blend);
    CSprite2D::Draw(e->sprite);
    Kit3D::EndScene();
  }
}

void DrawFullTint(CAreaEffect* e, TintCover cover, f32 sx, f32 sy, f32 sw, f32 sh, i32 blend,
                  u32 colour) {
  if (!e->Texture(0)) return;
  if (cover == TintCover::Screen) {
    Kit3D::SetTextureFilter(0);
    e->dest.Set(0.0f, 0.0f, 640.0f, 480.0f);
  } else {
    e->dest.Set(-2.0f, -2.0f, 644.0f, 484.0f);
  }
  e->src.Set(sx, sy, sw, sh);
  DrawScratchQuad(e, blend, colour);
}

bool DrawDuskTint(CAreaEffect* e) {
  // Night wins over evening where both are set.
  if (Night()) {
    DrawFullTint(e, TintCover::Screen, 496.0f, 496.0f, 16.0f, 16.0f);
  } else if (Evening()) {
    DrawFullTint(e, TintCover::Screen, 496.0f, 480.0f, 16.0f, 16.0f);
  } else {
    return false;
  }
  return true;
}

void DrawLookA(CAreaEffect* e, i32 dx, i32 dy) {
  DrawLook(e, dx, dy, -e->x / 8.0f, -e->y / 8.0f, 128.0f, 80.0f, 60.0f);
}

void DrawLookB(CAreaEffect* e, i32 dx, i32 dy) {
  DrawLook(e, dx, dy, -e->x / 10.0f, -e->y / 10.0f, 64.0f, 64.0f, 48.0f);
}

void Drift1024(CAreaEffect* e) {
  e->x = WrapOnce(e->x + e->vx, 1024.0f);
  e->y = WrapOnce(e->y + e->vy, 1024.0f);
}

void Wrap640(CAreaEffect* e) {
  e->x = WrapOnce(e->x, 640.0f);
  e->y = WrapOnce(e->y, 640.0f);
}

void ResetGustingDrift() {
  GustTarget = 0.0f;
  GustCount = 0;
  GustStep = 0.0f;
}

void RegisterOverlayLayers() {
  SetAreaEffectHandlers(1, nullptr, nullptr, nullptr, DrawBackType1);
  SetAreaEffectHandlers(2, InitType2, UpdateType2, DrawFrontType2, nullptr);
  SetAreaEffectHandlers(3, InitType3, UpdateDrift, DrawLookA, nullptr);
  SetAreaEffectHandlers(4, InitType3, UpdateDrift, DrawLookA, nullptr);
  SetAreaEffectHandlers(5, InitType5, UpdateWrap, DrawLookB, nullptr);
  SetAreaEffectHandlers(6, InitType5, UpdateWrap, DrawLookB, nullptr);
  // Type 7 and type 9 show nothing.
  SetAreaEffectHandlers(8, InitType8, UpdateType8, DrawFrontType8, nullptr);
  SetAreaEffectHandlers(10, nullptr, nullptr, DrawFrontType10, nullptr);
  SetAreaEffectHandlers(11, nullptr, nullptr, DrawFrontType11, nullptr);
  SetAreaEffectHandlers(12, InitType12, nullptr, DrawFrontType12, nullptr);
  SetAreaEffectHandlers(13, InitType3, UpdateDrift, DrawFrontType13, nullptr);
  SetAreaEffectHandlers(14, nullptr, nullptr, DrawFrontType14, nullptr);
  SetAreaEffectHandlers(22, InitType5, UpdateWrap, DrawLookB, nullptr);
  SetAreaEffectHandlers(23, InitType23, UpdateType23, DrawLookB, nullptr);
  SetAreaEffectHandlers(27, InitType27, UpdateWrap, DrawFrontType27, nullptr);
  SetAreaEffectHandlers(28, InitType28, UpdateType28, DrawFrontType28, nullptr);
}

i32 OverlayRand(i32 n) { return n >= 1 ? GameRand() % n : 0; }
