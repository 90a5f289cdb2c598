// The warp destination window's drawing: the map's two halves in a frame of
// skin pieces, the highlight bars under the destinations, then the markers.

#include <algorithm>

#include "platform/kit3d.h"
#include "screens/windows/anc_window.h"
#include "screens/cursor_bar.h"
#include "screens/window_batch.h"

namespace {

constexpr i32 kBlendAlpha = 1;
constexpr i32 kFilterPoint = 0;
constexpr f32 kMapX = 144.0f;
constexpr f32 kMapY = 100.0f;
constexpr f32 kHalfW = 176.0f;
constexpr f32 kHalfH = 192.0f;
constexpr f32 kBarTop = 60.0f;
constexpr f32 kBarBottom = 292.0f;

// The frame around the map: a destination (its y from the map's top) and the
// skin cell it takes; negative source sizes mirror the cell.
struct FramePiece {
  f32 dx, dy, dw, dh;
  f32 sx, sy, sw, sh;
};
constexpr FramePiece kFrame[] = {
    {136, -8, 16, 16, 208, 112, 16, 16},     // top-left corner
    {152, -8, 336, 8, 232, 128, 8, 8},       // top edge
    {488, -8, 16, 16, 224, 112, -16, 16},    // top-right corner
    {496, 8, 8, 176, 240, 136, -8, 8},       // right edge
    {488, 184, 16, 16, 224, 128, -16, -16},  // bottom-right corner
    {136, 8, 8, 176, 232, 136, 8, 8},        // left edge
    {136, 184, 16, 16, 208, 128, 16, -16},   // bottom-left corner
    {152, 192, 336, 8, 232, 136, 8, -8},     // bottom edge
};

}  // namespace

void CAncWindow::Draw() {
  DrawBackground();
  for (i32 i = 0; i < ANC_DESTINATIONS; ++i) {
    if (i == ANC_WAY_BACK) {
      DrawCursorBar(barAlpha[i], 132 + markerX[i], 92 + markerY[i] + markerSlide[i], 88, kBarTop,
                    kBarBottom);
    } else {
      DrawCursorBar(barAlpha[i], 129 + markerX[i], 120 + markerY[i] + markerSlide[i], 64, kBarTop,
                    kBarBottom);
    }
  }
  DrawMarkers();
}

void CAncWindow::DrawBackground() {
  if (alpha <= 0) return;
  const u32 color = WindowWhite(alpha);
  const f32 y0 = kMapY + slide;
  CSprite2D::ClearQueue(skin);
  for (const FramePiece& p : kFrame) {
    QueueWindowQuad(skin, p.dx, y0 + p.dy, p.dw, p.dh, p.sx, p.sy, p.sw, p.sh, color);
  }
  DrawWindowBatch(skin, kBlendAlpha, kFilterPoint);
  CSprite2D::ClearQueue(sprite0);
  QueueWindowQuad(sprite0, kMapX, y0, kHalfW, kHalfH, 0, 0, kHalfW, kHalfH, color);
  DrawWindowBatch(sprite0, kBlendAlpha, kFilterPoint);
  CSprite2D::ClearQueue(sprite1);
  QueueWindowQuad(sprite1, kMapX + kHalfW, y0, kHalfW, kHalfH, 0, 0, kHalfW, kHalfH, color);
  DrawWindowBatch(sprite1, kBlendAlpha, kFilterPoint);
}

// Every enabled destination's marker; all but the cursor's at half alpha.
void CAncWindow::DrawMarkers() {
  CSprite2D::ClearQueue(sprite0);
  for (i32 i = 0; i < ANC_DESTINATIONS; ++i) {
    const i32 a = std::clamp(markerAlpha[i], 0, 255);
    if (!enabled[i] || a <= 0) continue;
    QueueWindowQuad(sprite0, kMapX + markerX[i], kMapY + markerY[i] + markerSlide[i], markerW[i], markerH[i],
          markerSrcX[i], markerSrcY[i], markerW[i], markerH[i], WindowWhite(i == cursor ? a : a / 2));
  }
  DrawWindowBatch(sprite0, kBlendAlpha, kFilterPoint);
}
