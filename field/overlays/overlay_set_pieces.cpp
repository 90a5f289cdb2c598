// The area overlay's scripted set pieces: the slideshow, the closing tiles,
// the glow of two blocks, the centre picture and the bands, with what the
// family's files share. The scenery and the rising object and veil have
// files of their own.

#include "field/overlays/overlay_set_pieces.h"

#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "field/overlays/overlay_layers.h"
#include "field/transitions/split_rect_set.h"
#include "platform/kit3d.h"

u32 OverlayColour(i32 alpha) {
  const u32 a = static_cast<u32>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
  return a << 24 | 0xFFFFFFu;
}

bool BindOverlayTexture(CAreaEffect* e, u32 k) {
  CTexture* t = e->Texture(k);
  if (!t) return false;
  CSprite2D::SetTexture(e->sprite, 0, t);
  return true;
}

void QueueOverlayQuad(CAreaEffect* e, f32 x, f32 y, f32 w, f32 h, f32 sx, f32 sy, f32 sw, f32 sh,
                      u32 colour) {
  e->dest.Set(x, y, w, h);
  e->src.Set(sx, sy, sw, sh);
  CSprite2D::QueueQuad(e->sprite, e->dest, OVERLAY_Z, e->src, colour, 1);
}

u32 OverlayMapFlug() { return WorldMap ? WorldMap->mapflug : 0; }

bool OverlayInBlock(u8 b1, u8 b2) { return WorldMap && WorldMap->b1 == b1 && WorldMap->b2 == b2; }

namespace {

// --- 16: the slideshow behind the map -------------------------------------

void InitSlideshow(CAreaEffect* e) { e->slides = MakeOverlayBuffer<CSplitRectSet>(); }

void UpdateSlideshow(CAreaEffect* e, u8) {
  if (e->slides && WorldMap) e->slides->Update(&WorldMap->mapflug);
}

void DrawSlideshow(CAreaEffect* e, i32, i32) {
  if (e->slides) e->slides->Draw(e);
}

// --- 17: the screen closing in tiles ----------------------------------------

constexpr f32 kTileFull = 64.0f;

void InitClosingTiles(CAreaEffect* e) { e->x = 0.0f; }

void UpdateClosingTiles(CAreaEffect* e, u8) {
  if (!(OverlayMapFlug() & MAPFLUG_EFFECT_A)) return;
  e->x += 0.5f;
  if (e->x > kTileFull) e->x = kTileFull;
}

// Two staggered grids of tiles x wide and 32 high: the first covers the top
// half of every 64-pixel row, the second, half a tile to the left, the bottom
// half, so at full width they close the screen.
void DrawClosingTiles(CAreaEffect* e, i32, i32) {
  if (!(e->x > 0.0f)) return;
  Kit3D::SetTextureFilter(0);
  if (!e->Texture(0)) return;
  CSprite2D::ClearQueue(e->sprite);
  for (i32 i = 0; i < 10; ++i) {
    for (i32 j = 0; j < 8; ++j) {
      QueueOverlayQuad(e, 64.0f * i, 64.0f * j, e->x, 32.0f, 96.0f, 192.0f, 32.0f, 32.0f);
    }
  }
  for (i32 i = 0; i < 11; ++i) {
    for (i32 j = 0; j < 7; ++j) {
      QueueOverlayQuad(e, 64.0f * i - 32.0f, 64.0f * j + 32.0f, e->x, 32.0f, 96.0f, 192.0f, 32.0f,
                       32.0f);
    }
  }
  SubmitOverlayDraw(e, 1);
}

// --- 21: the glow of two blocks ----------------------------------------------

// vy is the glow's level.
void InitBlockGlow(CAreaEffect* e) {
  e->timer = 0;
  e->vy = 0.0f;
}

void UpdateBlockGlow(CAreaEffect* e, u8 paused) {
  if (paused) return;
  if (OverlayInBlock(4, 4) || OverlayInBlock(4, 5)) {
    e->timer += 16;
    if (e->timer > 5120) e->timer = 5120;
    e->vy += 0.325f;
    if (e->vy > 104.0f) e->vy = 104.0f;
    return;
  }
  // The pulse runs down to the next whole turn below where it stands and
  // stays there.
  const i32 from = e->timer;
  const i32 floor = from >= 4096 ? 4096 : from >= 2048 ? 2048 : 0;
  e->timer = from - 64 < floor ? floor : from - 64;
  e->vy -= 1.3f;
  if (e->vy < 0.0f) e->vy = 0.0f;
}

void DrawBlockGlow(CAreaEffect* e, i32, i32) {
  i32 a = TruncateToI32((GetSin(e->timer) + 1.0f) * 12.0f + e->vy);
  if (a > 128) a = 128;
  if (a <= 0 || !e->Texture(0)) return;
  CSprite2D::ClearQueue(e->sprite);
  QueueOverlayQuad(e, -2.0f, -2.0f, 644.0f, 484.0f, 130.0f, 34.0f, 12.0f, 12.0f, OverlayColour(a));
  SubmitOverlayDraw(e, 1);
}

// --- 24: the centre picture ---------------------------------------------------

void InitCentrePicture(CAreaEffect* e) { e->timer = 0; }

void UpdateCentrePicture(CAreaEffect* e, u8) { e->timer = (e->timer % 2048 + 2048 + 96) % 2048; }

// The picture, the pulsing darkening over the screen and the picture's
// eight-frame animation, each a draw of its own; the shake does not move
// them.
void DrawCentrePicture(CAreaEffect* e, i32, i32) {
  if (!e->Texture(0)) return;
  CSprite2D::ClearQueue(e->sprite);
  QueueOverlayQuad(e, 288.0f, 208.0f, 64.0f, 64.0f, 96.0f, 192.0f, 64.0f, 64.0f);
  SubmitOverlayDraw(e, 1);

  const f32 f = (GetSin(e->timer) + 1.0f) * 4.0f;
  CSprite2D::ClearQueue(e->sprite);
  QueueOverlayQuad(e, -2.0f, -2.0f, 644.0f, 484.0f, f / 2.0f + 128.0f, f / 2.0f, 128.0f - f,
                   96.0f - f);
  SubmitOverlayDraw(e, 4);

  const i32 k = e->timer / 256;
  CSprite2D::ClearQueue(e->sprite);
  QueueOverlayQuad(e, 302.0f, 192.0f, 36.0f, 48.0f, static_cast<f32>(k % 6 * 40),
                   static_cast<f32>(k / 6 * 64 + 128), 40.0f, 64.0f);
  SubmitOverlayDraw(e, 2);
}

// --- 25: the bands that move with the map -----------------------------------

// The bands repeat every 256 pixels down the screen; y is kept in
// [-176, 80] and only a transition's scroll moves it.
constexpr f32 kBandTop = -176.0f;
constexpr f32 kBandBottom = 80.0f;

void InitBands(CAreaEffect* e) {
  e->y = WorldMap ? static_cast<f32>(WorldMap->b2) * -480.0f : 0.0f;
}

void UpdateBands(CAreaEffect* e, u8) { e->y = WrapIntoRange(e->y, kBandTop, kBandBottom); }

// Five columns of three bands falling to the right, then five of three
// rising, mirrored; the draw's y offset moves them with the shake.
void DrawBands(CAreaEffect* e, i32, i32 dy) {
  if (!e->Texture(0)) return;
  CSprite2D::ClearQueue(e->sprite);
  const f32 top = static_cast<f32>(dy) + e->y;
  for (i32 i = 0; i < 5; ++i) {
    for (i32 j = 0; j < 3; ++j) {
      QueueOverlayQuad(e, 128.0f * i, static_cast<f32>(256 * j + 128 - 32 * i) + top, 128.0f, 48.0f,
                       0.0f, 160.0f, 128.0f, 48.0f);
    }
  }
  for (i32 i = 0; i < 5; ++i) {
    for (i32 j = 0; j < 3; ++j) {
      QueueOverlayQuad(e, 128.0f * i, static_cast<f32>(256 * j + 64 + 32 * i) + top, 128.0f, 48.0f,
                       128.0f, 160.0f, -128.0f, 48.0f);
    }
  }
  SubmitOverlayDraw(e, 1);
}

}  // namespace

void RegisterOverlaySetPieces() {
  SetAreaEffectHandlers(16, InitSlideshow, UpdateSlideshow, nullptr, DrawSlideshow);
  SetAreaEffectHandlers(17, InitClosingTiles, UpdateClosingTiles, DrawClosingTiles, nullptr);
  SetAreaEffectHandlers(21, InitBlockGlow, UpdateBlockGlow, DrawBlockGlow, nullptr);
  SetAreaEffectHandlers(24, InitCentrePicture, UpdateCentrePicture, DrawCentrePicture, nullptr);
  SetAreaEffectHandlers(25, InitBands, UpdateBands, DrawBands, nullptr);
  RegisterSceneryOverlay();
  RegisterRisingOverlays();
}
