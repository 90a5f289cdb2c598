// Quad to triangles, with the picture repeated where the source runs past it.

#include "platform/quad_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace KitDraw {

namespace {

// More repeats of a picture along one side of one quad than this is bad data,
// not a pattern anyone draws: such a quad draws nothing.
constexpr int kMaxTiles = 256;
// Coordinates beyond this cannot be split exactly in float.
constexpr double kMaxCoordinate = 1.0e7;

// A nudge of the texture coordinates, in texels. The software renderer copies
// a rectangle from texel (int)(u * size) over (int)(u' * size - first), so a
// coordinate a hair below a whole texel (as 5/37 * 37 comes out in float)
// would start the copy a texel early or make it a texel short. Nudged away
// from the copy's start, each end truncates to its own texel; a renderer
// sampling at pixel centres cannot tell the difference.
constexpr double kNudge = 1.0 / 256.0;

// One piece of a quad's side: where it lies along the side (0..1) and which
// texel positions (0..size within one repeat of the picture) its ends take.
struct Span {
  double t0, t1;
  double p0, p1;
};

float Uv(double texel, double size) {
  return static_cast<float>(std::clamp(texel / size, 0.0, 1.0));
}

// Cuts the source range start..start+length of a picture side of `size`
// pixels at every multiple of size. False when the range cannot be drawn.
bool Split(double start, double length, double size, Span* spans, int* count) {
  *count = 0;
  if (!std::isfinite(start) || !std::isfinite(length)) return false;
  double lo = std::min(start, start + length);
  double hi = std::max(start, start + length);
  if (lo < -kMaxCoordinate || hi > kMaxCoordinate) return false;
  if (length == 0.0) {
    // A source of no width stretches the one texel it points at.
    double texel = std::floor(start);
    double k = std::floor(texel / size);
    spans[(*count)++] = {0.0, 1.0, texel - k * size, texel + 1.0 - k * size};
    return true;
  }
  double first = std::floor(lo / size);
  double last = std::ceil(hi / size) - 1.0;
  if (last - first + 1.0 > kMaxTiles) return false;
  for (double k = first; k <= last; k += 1.0) {
    double a = std::max(lo, k * size);
    double b = std::min(hi, (k + 1.0) * size);
    if (b <= a) continue;
    // The ends in the order the side runs, so mirrored sources stay mirrored.
    spans[(*count)++] = {(a - start) / length, (b - start) / length, a - k * size, b - k * size};
  }
  return *count > 0;
}

// sin and cos of angle (65536 a turn); quarter turns are exact.
void SinCos(u32 turn, double* s, double* c) {
  if (turn == 16384 || turn == 49152) {
    *s = turn == 16384 ? 1.0 : -1.0;
    *c = 0.0;
    return;
  }
  double r = turn * (2.0 * M_PI / 65536.0);
  *s = std::sin(r);
  *c = std::cos(r);
}

}  // namespace

void AppendQuad(QuadGeometry& out, const RectF& turnedDst, const RectF& src, u32 color,
                bool rotated, i32 angle, i32 textureWidth, i32 textureHeight) {
  // No turn and half a turn keep the quad upright: half a turn about the
  // centre is the destination mirrored both ways, drawn as a plain copy.
  RectF dst = turnedDst;
  const u32 turn = static_cast<u32>(angle) & 0xFFFF;
  if (rotated && (turn == 0 || turn == 32768)) {
    if (turn == 32768) dst.Set(dst.x + dst.width, dst.y + dst.height, -dst.width, -dst.height);
    rotated = false;
  }
  if (textureWidth <= 0 || textureHeight <= 0) return;
  if (dst.width == 0.0f || dst.height == 0.0f) return;
  if (!std::isfinite(dst.x) || !std::isfinite(dst.y) || !std::isfinite(dst.width) ||
      !std::isfinite(dst.height)) {
    return;
  }
  Span us[kMaxTiles];
  Span vs[kMaxTiles];
  int nu = 0;
  int nv = 0;
  if (!Split(src.x, src.width, textureWidth, us, &nu) ||
      !Split(src.y, src.height, textureHeight, vs, &nv)) {
    return;
  }

  double s = 0.0;
  double c = 1.0;
  if (rotated) SinCos(turn, &s, &c);
  const double cx = dst.x + dst.width * 0.5;
  const double cy = dst.y + dst.height * 0.5;
  const SDL_Color rgba{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                       static_cast<Uint8>(color), static_cast<Uint8>(color >> 24)};
  auto vertex = [&](double tu, double tv, float u, float v) {
    double x = dst.x + tu * dst.width;
    double y = dst.y + tv * dst.height;
    if (rotated) {
      // y grows downward, so a positive angle turns clockwise on screen.
      double dx = x - cx;
      double dy = y - cy;
      x = cx + c * dx - s * dy;
      y = cy + s * dx + c * dy;
    }
    out.vertices.push_back({{static_cast<float>(x), static_cast<float>(y)}, rgba, {u, v}});
  };

  // Each tile goes out as top-left, top-right, bottom-right, bottom-left of
  // its unturned screen position, drawn as triangles (0 1 2) and (0 2 3): the
  // layout of a plain copy, which the software renderer draws as an exact
  // (possibly flipped) rectangle copy rather than through its triangle filler.
  // So a mirrored destination becomes a mirrored source here.
  const bool flipX = dst.width < 0.0f;
  const bool flipY = dst.height < 0.0f;
  struct Ends {
    double t0, t1;  // along the side, in screen order
    float uv0, uv1;
  };
  auto ends = [](const Span& span, bool flip, double size) {
    Span o = span;
    if ((o.t0 > o.t1) != flip) std::swap(o.t0, o.t1), std::swap(o.p0, o.p1);
    double towardEnd = o.p1 >= o.p0 ? kNudge : -kNudge;
    return Ends{o.t0, o.t1, Uv(o.p0 + kNudge, size), Uv(o.p1 + towardEnd, size)};
  };
  for (int j = 0; j < nv; ++j) {
    const Ends v = ends(vs[j], flipY, textureHeight);
    for (int i = 0; i < nu; ++i) {
      const Ends u = ends(us[i], flipX, textureWidth);
      int base = static_cast<int>(out.vertices.size());
      vertex(u.t0, v.t0, u.uv0, v.uv0);
      vertex(u.t1, v.t0, u.uv1, v.uv0);
      vertex(u.t1, v.t1, u.uv1, v.uv1);
      vertex(u.t0, v.t1, u.uv0, v.uv1);
      for (int k : {0, 1, 2, 0, 2, 3}) out.indices.push_back(base + k);
    }
  }
}

}  // namespace KitDraw
