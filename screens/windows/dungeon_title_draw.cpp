// The dungeon title card's drawing: the darkening, the title's three bands
// opening from the centre, the glow over the parts not yet open, and the
// sparks.

#include <algorithm>

#include "platform/kit3d.h"
#include "screens/windows/dungeon_title.h"
#include "screens/window_batch.h"

namespace {

// Blend and filter modes for DrawWindowBatch; the glow and the sparks are added, the rest are
// alpha blended.
constexpr i32 kBlendAlpha = 1;
constexpr i32 kBlendAdd = 2;
constexpr i32 kFilterPoint = 0;
constexpr i32 kFilterLinear = 1;
constexpr u32 kWhite = 0xFFFFFFFF;

// A quad of width w; nothing when the width is 0 (a band not yet open, or
// its glow gone).
void Queue(CSprite2D* sprite, f32 dx, f32 dy, f32 w, f32 dh, f32 sx, f32 sy, f32 sw, f32 sh,
           u32 color) {
  // Only the destination width is checked; a negative source width is passed on, which the
  // mirrored halves rely on.
  if (w <= 0.0f) return;
  QueueWindowQuad(sprite, dx, dy, w, dh, sx, sy, sw, sh, color);
}

}  // namespace

void CDungeonTitle::Draw() {
  DrawFade();
  DrawBars();
  DrawBars2();
  DrawParticles();
}

void CDungeonTitle::DrawFade() {
  if (dim <= 0) return;
  CSprite2D::ClearQueue(skin);
  // An 8x8 cell of the skin stretched over the 640x480 screen at the darkening's alpha.
  Queue(skin, 0, 0, 640, 480, 232, 144, 8, 8, WindowWhite(dim));
  DrawWindowBatch(skin, kBlendAlpha, kFilterPoint);
}

void CDungeonTitle::DrawBars() {
  if (bandAlpha <= 0) return;
  // Each band opens one pixel per clock unit on each side of x 320, up to half-widths of 160, 80
  // and 240.
  const f32 w1 = static_cast<f32>(std::min(clock, 160));
  const f32 w2 = static_cast<f32>(std::min(clock, 80));
  const f32 w3 = static_cast<f32>(std::min(clock, 240));
  const f32 y1 = 176 + bandOffset[0];
  const f32 y2 = 184 + bandOffset[1];
  const f32 y3 = 236 + bandOffset[2];
  const u32 color = WindowWhite(bandAlpha);
  CSprite2D::ClearQueue(sprite);
  Queue(sprite, 320 - w1, y1, w1, 128, 160 - w1, 128, w1, 128, color);
  // Band 1's right half is its left half's source, mirrored by the negative width; band 3's halves
  // come from two different source rows, 0 and 48.
  Queue(sprite, 320, y1, w1, 128, 160, 128, -w1, 128, color);
  Queue(sprite, 320 - w2, y2, w2, 40, 176 - w2, 96, w2, 40, color);
  Queue(sprite, 320, y2, w2, 40, 176, 96, w2, 40, color);
  Queue(sprite, 320 - w3, y3, w3, 48, 256 - w3, 0, w3, 48, color);
  Queue(sprite, 320, y3, w3, 48, 0, 48, w3, 48, color);
  DrawWindowBatch(sprite, kBlendAlpha, kFilterLinear);
}

// The glow over the outer parts the bands have not opened yet.
void CDungeonTitle::DrawBars2() {
  if (glowAlpha <= 0) return;
  // The glow covers what each band has not opened yet: at clock 40, band 1 is open from 280 to
  // 360, and the glow fills 160 to 280 and 360 to 480.
  const f32 g1 = static_cast<f32>(std::max(160 - clock, 0));
  const f32 g2 = static_cast<f32>(std::max(80 - clock, 0));
  const f32 g3 = static_cast<f32>(std::max(240 - clock, 0));
  const f32 y1 = 176 + bandOffset[0];
  const f32 y2 = 184 + bandOffset[1];
  const f32 y3 = 236 + bandOffset[2];
  const f32 right = static_cast<f32>(clock) + 320;
  const u32 color = WindowWhite(glowAlpha);
  CSprite2D::ClearQueue(glowSprite);
  Queue(glowSprite, 160, y1, g1, 128, 0, 128, g1, 128, color);
  Queue(glowSprite, std::min(right, 480.0f), y1, g1, 128, g1, 128, -g1, 128, color);
  Queue(glowSprite, 240, y2, g2, 40, 96, 96, g2, 40, color);
  Queue(glowSprite, std::min(right, 400.0f), y2, g2, 40, 256 - g2, 96, g2, 40, color);
  Queue(glowSprite, 80, y3, g3, 48, 16, 0, g3, 48, color);
  Queue(glowSprite, std::min(right, 560.0f), y3, g3, 48, 240 - g3, 48, g3, 48, color);
  DrawWindowBatch(glowSprite, kBlendAdd, kFilterLinear);
}

void CDungeonTitle::DrawParticles() {
  CSprite2D::ClearQueue(sprite);
  for (i32 n = 0; n < DUNGEON_SPARK_MAX; ++n) {
    if (!alive[n]) continue;
    // Each spark is a square of its current size centred on its position, cut from the 24x24 cell
    // at 232,232 of the title picture; a size of 0 draws nothing.
    const f32 s = sparkSize[n];
    Queue(sprite, sparkX[n] - s / 2, sparkY[n] - s / 2, s, s, 232, 232, 24, 24, kWhite);
  }
  DrawWindowBatch(sprite, kBlendAdd, kFilterLinear);
}
