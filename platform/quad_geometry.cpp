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

// One piece of a quad's side: where it lies along the side (0..1) and which
// texture coordinates (0..1 within one repeat of the picture) its ends take.
struct Span {
  double t0, t1;
  float uv0, uv1;
};

float ClampUv(double uv) { return static_cast<float>(std::clamp(uv, 0.0, 1.0)); }

// Cuts the source range start..start+length of a picture side of `size`
// pixels at every multiple of size. False when the range cannot be drawn.
bool Split(double start, double length, double size, Span* spans, int* count) {
  *count = 0;
  if (!std::isfinite(start) || !std::isfinite(length)) return false;
  double lo = std::min(start, start + length);
  double hi = std::max(start, start + length);
  if (lo < -kMaxCoordinate || hi > kMaxCoordinate) return false;
  if (length == 0.0) {
    // A source of no width stretches one line of texels.
    double k = std::floor(start / size);
    float uv = ClampUv((start - k * size) / size);
    spans[(*count)++] = {0.0, 1.0, uv, uv};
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
    spans[(*count)++] = {(a - start) / length, (b - start) / length, ClampUv((a - k * size) / size),
                         ClampUv((b - k * size) / size)};
  }
  return *count > 0;
}

// sin and cos of angle (65536 a turn); quarter turns are exact.
void SinCos(i32 angle, double* s, double* c) {
  u32 a = static_cast<u32>(angle) & 0xFFFF;
  switch (a) {
    case 0:
      *s = 0.0, *c = 1.0;
      return;
    case 16384:
      *s = 1.0, *c = 0.0;
      return;
    case 32768:
      *s = 0.0, *c = -1.0;
      return;
    case 49152:
      *s = -1.0, *c = 0.0;
      return;
    default: {
      double r = a * (2.0 * M_PI / 65536.0);
      *s = std::sin(r);
      *c = std::cos(r);
    }
  }
}

}  // namespace

void AppendQuad(QuadGeometry& out, const RectF& dst, const RectF& src, u32 color, bool rotated,
                i32 angle, i32 textureWidth, i32 textureHeight) {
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
  if (rotated) SinCos(angle, &s, &c);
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
  for (int j = 0; j < nv; ++j) {
    Span v = vs[j];
    if ((v.t0 > v.t1) != flipY) std::swap(v.t0, v.t1), std::swap(v.uv0, v.uv1);
    for (int i = 0; i < nu; ++i) {
      Span u = us[i];
      if ((u.t0 > u.t1) != flipX) std::swap(u.t0, u.t1), std::swap(u.uv0, u.uv1);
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
