// The adventure record's drawing: the tiles and the border from the skin,
// then the header, the labels and the values from the window's own text.

#include <algorithm>

#include "platform/kit3d.h"
#include "screens/text_atlas.h"
#include "screens/windows/watch_window.h"
#include "screens/window_batch.h"
#include "screens/window_border.h"
#include "screens/window_digits.h"
#include "screens/window_tiles.h"

namespace {

constexpr i32 kBlendAlpha = 1;
constexpr i32 kFilterPoint = 0;

constexpr f32 kRowHeight = 24.0f;
constexpr f32 kLineWidth = 192.0f;
constexpr f32 kFirstLabelWidth = 168.0f;  // the word after it stays out
constexpr f32 kDigitSize = 24.0f;
constexpr f32 kDigitRow = 216.0f;
constexpr i32 kRecordDigits = 8;
constexpr f32 kRecordDigitStep = 22.0f;
// Text cells the play time borrows from the labels: the colon of the sixth
// label and the word of the first.
constexpr RectF kColonCell{192.0f, 144.0f, 24.0f, 24.0f};
constexpr RectF kIdleWord{168.0f, 24.0f, 72.0f, 24.0f};
constexpr f32 kIdleWordOffset = 48.0f;

// The border's pieces in the skin: one corner cell, mirrored into the other
// corners, a bar cell for the top and bottom and a side cell.
constexpr f32 kEdge = 8.0f;

struct Corner {
  i32 step;
  RectF dst;
  RectF src;
};
constexpr Corner kCorners[4] = {
    {0, {96, 68, 16, 16}, {208, 112, 16, 16}},
    {12, {528, 68, 16, 16}, {224, 112, -16, 16}},
    {22, {528, 420, 16, 16}, {224, 128, -16, -16}},
    {10, {96, 420, 16, 16}, {208, 128, 16, -16}},
};

struct Edge {
  i32 first, last;
  f32 length;
  bool across;  // grows along x (top and bottom) rather than along y
  f32 x, y;     // where the edge begins
  RectF src;
};
constexpr Edge kTop{1, 11, 416, true, 112, 68, {232, 128, 8, 8}};
constexpr Edge kRight{13, 21, 336, false, 536, 84, {240, 136, -8, 8}};
constexpr Edge kLeft{1, 9, 336, false, 96, 84, {232, 136, 8, 8}};
constexpr Edge kBottom{11, 21, 416, true, 112, 428, {232, 136, 8, -8}};

void QueueCell(CSprite2D* sprite, f32 x, f32 y, const RectF& src, i32 alpha) {
  if (alpha <= 0) return;
  CSprite2D::QueueQuad(sprite, RectF{x, y, src.width, src.height}, WINDOW_QUAD_Z, src, WindowWhite(alpha));
}

// An edge's shown part as a border piece; false when none of it shows.
bool EdgePiece(const Edge& e, i32 from, i32 to, BorderPiece* out) {
  f32 s = 0.0f;
  f32 length = 0.0f;
  if (!SteppedEdgePart(from, to, e.first, e.last, e.length, &s, &length)) return false;
  out->dst = e.across ? RectF{e.x + s, e.y, length, kEdge} : RectF{e.x, e.y + s, kEdge, length};
  out->src = e.src;
  return true;
}

}  // namespace

void CWatchWindow::Draw() {
  DrawPanel();
  DrawTexts();
}

void CWatchWindow::DrawPanel() {
  CSprite2D::ClearQueue(skin);
  for (i32 i = 0; i < WATCH_COLUMNS; ++i) {
    for (i32 j = 0; j < WATCH_ROWS; ++j) {
      QueueTile(skin, RectF{tileX[i][j], tileY[i][j], 40, 40},
                RectF{tileSrcX[i][j], tileSrcY[i][j], tileW[i][j], tileH[i][j]}, tileAlpha[i][j],
                tileTurn[i][j]);
    }
  }
  // The two strokes: along the top and down the right side, and down the
  // left side and along the bottom, meeting at the bottom-right corner.
  BorderPiece pieces[8];
  i32 n = 0;
  auto corner = [&](const Corner& c) {
    if (SteppedPieceShown(borderFrom, borderTo, c.step)) pieces[n++] = {c.dst, c.src};
  };
  auto edge = [&](const Edge& e) {
    if (EdgePiece(e, borderFrom, borderTo, &pieces[n])) ++n;
  };
  corner(kCorners[0]);
  edge(kTop);
  corner(kCorners[1]);
  edge(kRight);
  corner(kCorners[2]);
  edge(kLeft);
  corner(kCorners[3]);
  edge(kBottom);
  QueueBorder(skin, pieces, n, borderAlpha);
  DrawWindowBatch(skin, kBlendAlpha, kFilterPoint);
}

void CWatchWindow::DrawTexts() {
  CSprite2D::ClearQueue(sprite);
  for (i32 k = 0; k < WATCH_LINES; ++k) {
    const f32 width = k == 1 ? kFirstLabelWidth : kLineWidth;
    const RectF src{0.0f, kRowHeight * static_cast<f32>(k), width, kRowHeight};
    QueueCell(sprite, lineX[k], lineY[k] + lineSlide[k], src, lineAlpha[k]);
  }
  DrawPlayTime(valueX[0], valueY[0] + valueSlide[0], valueAlpha[0]);
  for (i32 k = 1; k < WATCH_VALUES; ++k) {
    const DigitRow row{valueX[k],  kRecordDigitStep, valueY[k] + valueSlide[k],
                       kDigitSize, kDigitSize,       0.0f,
                       kDigitSize, kDigitRow,        kRecordDigits};
    QueueDigits(sprite, record[k - 1], row, valueAlpha[k]);
  }
  DrawWindowBatch(sprite, kBlendAlpha, kFilterPoint);
}

// hhh:mm:ss with leading zeros up to 999:59:59, the word from 1000 hours on.
// The time is taken from the clock at every draw, so it runs while the
// window is open.
void CWatchWindow::DrawPlayTime(f32 x, f32 y, i32 alpha) {
  const i64 t = std::max<i64>(WatchPlaySeconds(), 0);
  const bool idle = t >= WATCH_IDLE_SECONDS;
  hours = static_cast<i32>(t / 3600);
  minutes = static_cast<i32>(t / 60 % 60);
  seconds = static_cast<i32>(t % 60);
  if (alpha <= 0) return;
  if (idle) {
    QueueCell(sprite, x - kIdleWordOffset, y, kIdleWord, alpha);
    return;
  }
  const struct {
    f32 offset;
    i32 digit;
  } places[] = {
      {0, seconds % 10}, {19, seconds / 10},     {57, minutes % 10},      {76, minutes / 10},
      {114, hours % 10}, {133, hours / 10 % 10}, {152, hours / 100 % 10},
  };
  for (const auto& p : places) {
    const RectF src{kDigitSize * static_cast<f32>(p.digit), kDigitRow, kDigitSize, kDigitSize};
    QueueCell(sprite, x - p.offset, y, src, alpha);
  }
  QueueCell(sprite, x - 38.0f, y, kColonCell, alpha);
  QueueCell(sprite, x - 95.0f, y, kColonCell, alpha);
}
