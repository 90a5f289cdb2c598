// The game over's drawing: the darkening, the letters and their sparks, the
// gauge with its digits, and the caption's frame and glyphs.

#include <algorithm>

#include "app/math_tables.h"
#include "platform/kit3d.h"
#include "screens/windows/game_over.h"
#include "screens/window_batch.h"
#include "screens/window_digits.h"

namespace {

constexpr i32 kBlendAlpha = 1;
constexpr i32 kBlendAdd = 2;
constexpr i32 kFilterPoint = 0;
constexpr i32 kFilterLinear = 1;
constexpr u32 kWhite = 0xFFFFFFFF;

// The shown gauge's digits, right-aligned from the units place.
constexpr DigitRow kGaugeDigits = {0, 18, 164, 24, 32, 0, 24, 224, 3};

}  // namespace

void CGameOver::Draw() {
  if (skin) {
    CSprite2D::ClearQueue(skin);
    // Covers the whole 640 by 480 screen with a 6 by 6 tile of the skin stretched over it and
    // tinted by overlayAlpha.
    QueueWindowQuad(skin, 0, 0, 640, 480, 233, 145, 6, 6, WindowWhite(overlayAlpha));
    DrawWindowBatch(skin, kBlendAlpha, kFilterPoint);
  }
  DrawLetters();
  DrawGauge();
  DrawCaption();
}

void CGameOver::DrawLetters() {
  CSprite2D::ClearQueue(letterSprite);
  for (i32 i = 0; i < GAMEOVER_LETTER_COUNT; ++i) {
    // A turn at or below zero hides the letter, both before its flip begins and after it has
    // burst.
    if (letterTurn[i] <= 0) continue;
    // The width follows the cosine of the turn, held at its value for 512 once the turn passes it,
    // and x moves right by half the lost width so the letter stays centred in its cell.
    const f32 w = GetCos(std::min(letterTurn[i], 512)) * letterW[i];
    const f32 x = letterX[i] + letterW[i] / 2 - w / 2;
    const f32 y = letterY[i] + letterLift[i];
    // Letters 0 to 3 and 4 to 7 come from two rows of 56-pixel cells; the second quad takes the
    // layer 96 pixels lower, tinted by the letter's shine.
    const f32 sx = static_cast<f32>(56 * (i % 4));
    const f32 sy = static_cast<f32>(48 * (i / 4));
    QueueWindowQuad(letterSprite, x, y, w, 48, sx, sy, letterW[i], 48, kWhite);
    QueueWindowQuad(letterSprite, x, y, w, 48, sx, sy + 96, letterW[i], 48, WindowWhite(letterShine[i]));
  }
  DrawWindowBatch(letterSprite, kBlendAlpha, kFilterLinear);

  CSprite2D::ClearQueue(letterSprite);
  for (i32 n = 0; n < sparkCount; ++n) {
    if (!sparkAlive[n]) continue;
    // The size pulses with the phase, and the sideways sway of 8 times a sine runs at half the
    // pulse's rate; sparks are blended additively.
    const f32 s = (GetSin(32 * sparkPhase[n]) / 2 + 0.75f) * sparkSize[n];
    QueueWindowQuad(letterSprite, sparkX[n] - s / 2 + GetSin(16 * sparkPhase[n]) * 8, sparkY[n] - s / 2, s,
          s, 4, 196, 24, 24, kWhite);
  }
  DrawWindowBatch(letterSprite, kBlendAdd, kFilterLinear);
}

void CGameOver::DrawGauge() {
  // Nothing shows before the gauge's state has begun.
  if (gaugeClock <= 0) return;
  CSprite2D::ClearQueue(gaugeSprite);
  const u32 color = WindowWhite(gaugeClock);
  const f32 left = gaugeX - gaugeWidth / 2;
  // shownGauge is a percentage of the bar's width: 50 on the full 464 puts the fill's end 232
  // right of left.
  const f32 end = left + static_cast<f32>(shownGauge) * gaugeWidth / 100;
  // Once the slide has closed the bar, only the square and its icon from gaugeRow are drawn,
  // rotated by gaugeTurn.
  if (gaugeWidth <= 0.0625f) {
    RectF dst;
    RectF src;
    dst.Set(gaugeX - 24, 184, 48, 48);
    src.Set(0, 0, 48, 48);
    CSprite2D::QueueQuadRotated(gaugeSprite, dst, WINDOW_QUAD_Z, src, color, gaugeTurn);
    dst.Set(gaugeX - 16, 192, 32, 32);
    src.Set(216, gaugeRow, 32, 32);
    CSprite2D::QueueQuadRotated(gaugeSprite, dst, WINDOW_QUAD_Z, src, color, gaugeTurn);
  } else {
    // The open bar is two fixed caps with an 8-pixel source column stretched between them; the
    // fill below is built the same way up to end.
    QueueWindowQuad(gaugeSprite, left - 24, 184, 24, 48, 0, 0, 24, 48, color);
    QueueWindowQuad(gaugeSprite, left, 184, gaugeWidth, 48, 48, 0, 8, 48, color);
    QueueWindowQuad(gaugeSprite, gaugeX + gaugeWidth / 2, 184, 24, 48, 24, 0, 24, 48, color);
    QueueWindowQuad(gaugeSprite, left - 16, 192, 16, 32, 216, gaugeRow, 16, 32, color);
    QueueWindowQuad(gaugeSprite, left, 192, end - left, 32, 248, gaugeRow, 8, 32, color);
    QueueWindowQuad(gaugeSprite, end, 192, 16, 32, 232, gaugeRow, 16, 32, color);
  }
  // The digits show from the step being added until the slide starts, with the units placed 8
  // pixels past the fill's end.
  if (stepAdded) {
    DigitRow row = kGaugeDigits;
    row.ones_x = end + 8;
    QueueDigits(gaugeSprite, shownGauge, row, 255);
    QueueWindowQuad(gaugeSprite, end + 26, 164, 24, 32, 232, 160, 24, 32, kWhite);
  }
  DrawWindowBatch(gaugeSprite, kBlendAlpha, kFilterPoint);
}

void CGameOver::DrawCaption() {
  if (labelAlpha > 0) {
    CSprite2D::ClearQueue(gaugeSprite);
    const u32 color = WindowWhite(labelAlpha);
    const f32 y = labelY + labelSlide;
    // The caption frame is two 80 by 56 ends with a 16-pixel strip stretched 368 wide between
    // them, all moved down by labelSlide.
    QueueWindowQuad(gaugeSprite, labelX, y - 40, 80, 56, 96, 0, 80, 56, color);
    QueueWindowQuad(gaugeSprite, labelX + 80, y, 368, 16, 88, 40, 8, 16, color);
    QueueWindowQuad(gaugeSprite, labelX + 448, y - 40, 80, 56, 176, 0, 80, 56, color);
    DrawWindowBatch(gaugeSprite, kBlendAdd, kFilterLinear);
  }
  CSprite2D::ClearQueue(gaugeSprite);
  for (i32 j = 0; j < GAMEOVER_GLYPH_COUNT; ++j) {
    if (glyphAlpha[j] <= 0) continue;
    QueueWindowQuad(gaugeSprite, glyphX[j], glyphBaseY[j] + glyphY[j], glyphW[j], 48, glyphSrcX[j],
          glyphSrcY[j], glyphW[j], 48, WindowWhite(glyphAlpha[j]));
  }
  // The glyph batch is drawn only if at least one glyph is still visible.
  if (CSprite2D::QueuedQuads(gaugeSprite) > 0) {
    DrawWindowBatch(gaugeSprite, kBlendAlpha, kFilterPoint);
  }
}
