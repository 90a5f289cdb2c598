#pragma once
// Fixed-size integer names and the rectangles the kit's calls take.

#include <cstdint>

using u8 = std::uint8_t;
using i8 = std::int8_t;
using u16 = std::uint16_t;
using i16 = std::int16_t;
using u32 = std::uint32_t;
using i32 = std::int32_t;
using u64 = std::uint64_t;
using i64 = std::int64_t;
using f32 = float;

// Destination and source of a sprite quad, in pixels.
struct RectF {
  f32 x = 0.0f;
  f32 y = 0.0f;
  f32 width = 0.0f;
  f32 height = 0.0f;

  RectF& Set(f32 nx, f32 ny, f32 nwidth, f32 nheight) {
    x = nx;
    y = ny;
    width = nwidth;
    height = nheight;
    return *this;
  }
};

// An integer rectangle by its edges (right and bottom exclusive).
struct KitRect {
  i32 left = 0;
  i32 top = 0;
  i32 right = 0;
  i32 bottom = 0;
};
