#pragma once
// Turns a sprite quad into triangles for SDL_RenderGeometry: rotation and
// mirroring go into the vertices, and a source running past the picture's
// edge is cut into tiles, since the renderer takes texture coordinates in
// 0..1 only.

#include <SDL.h>

#include <vector>

#include "platform/kit_types.h"

namespace KitDraw {

struct QuadGeometry {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// Appends one quad drawn from a picture of textureWidth x textureHeight; dst
// in screen pixels, src in picture pixels, color ARGB, angle 65536 a turn
// clockwise about the destination's centre. Appends nothing for an empty,
// non-finite or absurdly repeated quad.
void AppendQuad(QuadGeometry& out, const RectF& dst, const RectF& src, u32 color, bool rotated,
                i32 angle, i32 textureWidth, i32 textureHeight);

}  // namespace KitDraw
