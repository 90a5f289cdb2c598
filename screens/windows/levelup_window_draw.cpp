// The level-up window's drawing: the background from its picture, the
// highlight bars, then the labels, level cells, cap marker, header and costs
// from the skin, and the points in the window's own digits.

#include <algorithm>

#include "app/game_rand.h"
#include "platform/kit3d.h"
#include "screens/cursor_bar.h"
#include "screens/windows/levelup_window.h"
#include "screens/window_batch.h"
#include "screens/window_digits.h"

namespace {

constexpr i32 kBlendAlpha = 1;
constexpr i32 kFilterPoint = 0;
// The background is at most half opaque: any backAlpha above 128 draws as 128, and an alpha of
// zero or below skips it.
constexpr i32 kBackAlphaMax = 128;
constexpr f32 kBarTop = 16.0f;
constexpr f32 kBarBottom = 304.0f;

// The background's nine pieces: columns and rows, each a destination start
// and size and the source start and size it takes (the middle ones stretch).
struct Span {
  f32 dst;
  f32 dstSize;
  f32 src;
  f32 srcSize;
};
// The columns cover x 16 to 624. The middle column stretches a 16-pixel source strip to 368
// pixels, and the middle row stretches 16 source rows to 64.
constexpr Span kBackColumns[3] = {{16, 32, 0, 32}, {48, 368, 32, 16}, {416, 208, 48, 208}};
constexpr Span kBackRows[3] = {{0, 16, 0, 16}, {16, 64, 16, 16}, {80, 224, 32, 224}};

}  // namespace

// Draws back to front: the picture, then the cursor bars (mode 0 only), then one skin batch of
// rows, cells, cap, header and costs, then the points (mode 0 only).
void CLevelUpWindow::Draw() {
  DrawBackground();
  if (mode == 0) {
    for (i32 i = 0; i < LEVEL_ABILITIES; ++i) {
      // Ability bars sit 48 pixels apart from y 80. The glow entry at LEVEL_ROW_OK drives the
      // shorter bar at y 268.
      DrawCursorBar(glow[i], 32, static_cast<f32>(80 + 48 * i), 432, kBarTop, kBarBottom);
    }
    DrawCursorBar(glow[LEVEL_ROW_OK], 32, 268, 96, kBarTop, kBarBottom);
  }
  CSprite2D::ClearQueue(skin);
  for (i32 i = 0; i < LEVEL_ROWS; ++i) {
    if (rowAlpha[i] <= 0) continue;
    QueueWindowQuad(skin, rowX[i] + rowSlide[i], rowY[i], rowWidth[i], rowHeight[i], rowSrcX[i], rowSrcY[i],
          rowWidth[i], rowHeight[i], WindowWhite(rowAlpha[i]));
  }
  DrawCells();
  DrawCap();
  if (headerAlpha > 0) {
    QueueWindowQuad(skin, headerX, headerY + headerSlide, 120, 48, 256, 192, 120, 48, WindowWhite(headerAlpha));
  }
  for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
    const DigitRow row{costX[s], 16, costY[s] + costSlide[s], 16, 16, 0, 16, 40, 6};
    QueueDigits(skin, LevelCost(level[s]), row, costAlpha[s]);
  }
  DrawWindowBatch(skin, kBlendAlpha, kFilterPoint);

  if (mode == 0 && pointsDelay > 0) {
    CSprite2D::ClearQueue(textSprite);
    const DigitRow row{440, 24, 420, 24, 24, 0, 24, 0, 6};
    QueueDigits(textSprite, points, row, 255);
    DrawWindowBatch(textSprite, kBlendAlpha, kFilterPoint);
  }
}

void CLevelUpWindow::DrawBackground() {
  const i32 alpha = std::min(backAlpha, kBackAlphaMax);
  if (alpha <= 0) return;
  CSprite2D::ClearQueue(pictureSprite);
  // backOffsetY moves all nine pieces together, so the picture slides as one.
  const f32 y0 = 16.0f + backOffsetY;
  for (const Span& r : kBackRows) {
    for (const Span& c : kBackColumns) {
      QueueWindowQuad(pictureSprite, c.dst, y0 + r.dst, c.dstSize, r.dstSize, c.src, r.src, c.srcSize,
            r.srcSize, WindowWhite(alpha));
    }
  }
  DrawWindowBatch(pictureSprite, kBlendAlpha, kFilterPoint);
}

void CLevelUpWindow::DrawCells() {
  for (i32 s = 0; s < LEVEL_ABILITIES; ++s) {
    const i32 stored = StoredAbilityLevel(s);
    for (i32 l = 0; l < LEVEL_MAX; ++l) {
      const f32 x = cellX[s][l] + cellOffset[s][l];
      const f32 y = cellY[s][l];
      const i32 alpha = std::clamp(cellAlpha[s][l], 0, 255);
      if (alpha <= 0) continue;
      // Cells below the stored level are drawn whole, lifted by cellJump. Cells from the stored
      // level up to level[s] are pending. Cells at level[s] or above are not drawn.
      if (l < stored) {
        QueueWindowQuad(skin, x, y - cellJump[s][l], 24, 24, cellSrcX[s][l], cellSrcY[s][l], 24, 24,
              WindowWhite(alpha));
      } else if (l < level[s]) {
        // Chosen but not yet confirmed: half alpha, grown about the centre,
        // with the blinking three-letter mark under it.
        const f32 scale = cellScale[s][l];
        // Growing by 12(scale - 1) each way keeps the centre at x + 12: scale 1.5 gives a 36-pixel
        // quad starting at x - 6.
        const f32 grow = 12.0f * (scale - 1.0f);
        QueueWindowQuad(skin, x - grow, y - grow, 24 * scale, 24 * scale, cellSrcX[s][l], cellSrcY[s][l], 24,
              24, WindowWhite(alpha / 2));
        // lit runs 0 to 3 in eight-update steps. At 3 none of the three letters is lit, so the
        // mark lights left to right and then pauses.
        const i32 lit = (cellBlink[s][l] / 8) % 4;
        constexpr f32 kMarkX[3] = {-5, 8, 17};
        for (i32 k = 0; k < 3; ++k) {
          QueueWindowQuad(skin, x + kMarkX[k], y + 16, 16, 16, static_cast<f32>(464 + 16 * k),
                k == lit ? 416.0f : 400.0f, 16, 16, WindowWhite(alpha));
        }
      }
    }
  }
}

void CLevelUpWindow::DrawCap() {
  if (capAlpha <= 0) return;
  // While refusalShake is nonzero, the marker takes a fresh random sideways offset at every draw.
  const f32 shake = refusalShake != 0.0f ? static_cast<f32>(GameRand() % 12 - 4) : 0.0f;
  const f32 x = capX + capOffset + shake;
  const u32 color = WindowWhite(capAlpha);
  // The head follows capY. The shaft from y 80 (an 8-pixel strip stretched to 168) and its 8-pixel
  // foot at 248 stay fixed.
  QueueWindowQuad(skin, x, capY, 32, 32, 472, 448, 32, 32, color);
  QueueWindowQuad(skin, x, 80, 32, 168, 472, 480, 32, 8, color);
  QueueWindowQuad(skin, x, 248, 32, 8, 472, 488, 32, 8, color);
}
