#include "screens/window_border.h"

#include <algorithm>

#include "platform/kit3d.h"

namespace {

constexpr f32 kQuadZ = 32767.0f;

// The box border's pieces in the skin: a 12-pixel corner, a bar cell 4 wide
// and 8 thick, and a side cell 8 wide and 4 high.
constexpr f32 kCornerX = 208.0f, kCornerY = 112.0f;
constexpr f32 kCorner = 12.0f;
constexpr f32 kBarX = 220.0f, kBarY = 112.0f;
constexpr f32 kSideX = 208.0f, kSideY = 124.0f;
// Steps of t: the top grows over 15 steps, the left side over 3; the bottom
// follows 4 steps behind the top, the right side 16 behind the left.
constexpr i32 kBarSteps = 15;
constexpr i32 kSideSteps = 3;
constexpr i32 kBottomDelay = 4;
constexpr i32 kRightDelay = 16;
constexpr i32 kAlphaPerStep = 13;

// A length growing over steps up to full; nothing while steps is 0 or less.
f32 Grown(i32 step, i32 steps, f32 full) {
  return std::min(static_cast<f32>(step) / static_cast<f32>(steps) * full, full);
}

// The line border: 16-pixel corners, an 8-pixel edge between them, bars 8
// thick growing 18 pixels a step, whole after 24 steps.
constexpr f32 kLineCorner = 16.0f;
constexpr f32 kLineEdge = 8.0f;
constexpr f32 kLineBar = 8.0f;
constexpr i32 kLineGrowth = 18;
constexpr i32 kLineWhole = 23;

}  // namespace

i32 BoxBorderPieces(f32 x, f32 y, f32 barLength, f32 sideLength, i32 t,
                    BorderPiece out[BOX_BORDER_PIECES]) {
  i32 n = 0;
  auto add = [&](RectF dst, RectF src) { out[n++] = {dst, src}; };
  const f32 right = x + 8.0f + barLength;    // left edge of the right-hand corners
  const f32 bottom = y + 8.0f + sideLength;  // top edge of the bottom corners
  add({x - 4, y - 4, kCorner, kCorner}, {kCornerX, kCornerY, kCorner, kCorner});
  if (t >= 1) add({x + 8, y - 4, Grown(t, kBarSteps, barLength), 8}, {kBarX, kBarY, 4, 8});
  if (t >= kRightDelay)
    add({right, y - 4, kCorner, kCorner}, {kCornerX + kCorner, kCornerY, -kCorner, kCorner});
  if (t >= 1) add({x - 4, y + 8, 8, Grown(t, kSideSteps, sideLength)}, {kSideX, kSideY, 8, 4});
  if (t >= kBottomDelay) {
    add({x - 4, bottom, kCorner, kCorner}, {kCornerX, kCornerY + kCorner, kCorner, -kCorner});
  }
  if (t >= kRightDelay + 1) {
    add({right + 4, y + 8, 8, Grown(t - kRightDelay, kSideSteps, sideLength)},
        {kSideX + 8, kSideY, -8, 4});
  }
  if (t >= kBottomDelay + 1) {
    add({x + 8, bottom + 4, Grown(t - kBottomDelay, kBarSteps, barLength), 8},
        {kBarX, kBarY + 8, 4, -8});
  }
  if (t >= kRightDelay + kBottomDelay) {
    add({right, bottom, kCorner, kCorner},
        {kCornerX + kCorner, kCornerY + kCorner, -kCorner, -kCorner});
  }
  return n;
}

i32 BoxBorderAlpha(i32 t) { return std::clamp(t, -255, 255) * kAlphaPerStep; }

i32 LineBorderPieces(const LineBorderSkin& s, f32 x, f32 y, f32 length, i32 counter, bool fromLeft,
                     BorderPiece out[LINE_BORDER_PIECES]) {
  i32 n = 0;
  auto add = [&](RectF dst, RectF src) { out[n++] = {dst, src}; };
  const bool whole = counter > kLineWhole;
  const f32 grown =
      std::clamp(static_cast<f32>(std::clamp(counter, 0, 1 << 20) * kLineGrowth), 0.0f, length);
  const f32 right = x + kLineCorner + length;  // left edge of the right-hand corners
  const f32 barX = fromLeft ? x + kLineCorner : right - grown;
  const f32 c = kLineCorner;
  if (fromLeft || whole) {
    add({x, y, c, c}, {s.cornerX, s.cornerY, c, c});
    add({x, y + c, kLineEdge, kLineEdge}, {s.edgeX, s.edgeY, kLineEdge, 4});
    add({x, y + 24, c, c}, {s.cornerX, s.cornerY + c, c, -c});
  }
  add({barX, y, grown, kLineBar}, {s.barX, s.barY, 4, kLineBar});
  add({barX, y + 32, grown, kLineBar}, {s.barX, s.barY + kLineBar, 4, -kLineBar});
  if (!fromLeft || whole) {
    add({right, y, c, c}, {s.cornerX + c, s.cornerY, -c, c});
    add({right + 8, y + c, kLineEdge, kLineEdge}, {s.edgeX + kLineEdge, s.edgeY, -kLineEdge, 4});
    add({right, y + 24, c, c}, {s.cornerX + c, s.cornerY + c, -c, -c});
  }
  return n;
}

bool SteppedEdgePart(i32 from, i32 to, i32 first, i32 last, f32 edgeLength, f32* start,
                     f32* length) {
  if (from >= to || from > last || to < first) return false;
  const f32 s = STEPPED_BORDER_STEP * static_cast<f32>(std::max(from - first, 0));
  const f32 grown = STEPPED_BORDER_STEP * static_cast<f32>(to - first + 1);
  const f32 l = std::min(grown, edgeLength - s);
  if (l <= 0.0f) return false;
  *start = s;
  *length = l;
  return true;
}

bool SteppedPieceShown(i32 from, i32 to, i32 step) {
  return from < to && from <= step && step <= to;
}

void QueueBorder(CSprite2D* sprite, const BorderPiece* pieces, i32 count, i32 alpha) {
  if (alpha <= 0) return;
  const u32 color = static_cast<u32>(std::min(alpha, 255)) << 24 | 0xFFFFFF;
  for (i32 i = 0; i < count; ++i) {
    CSprite2D::QueueQuad(sprite, pieces[i].dst, kQuadZ, pieces[i].src, color);
  }
}
