#pragma once
// The fade element of the windows: an integer alpha that may start below 0 (a
// delay before it shows) or run above 255 (held lit for a while), stepped a
// fixed amount a frame and clamped only when drawn, with a slide offset that
// eases toward 0 while the element shows. Steps saturate, so an element left
// to fade for days never overflows.

#include <algorithm>
#include <climits>

#include "platform/kit_types.h"

struct FadeElement {
  i32 fade = 0;
  f32 slide = 0.0f;
};

// The alpha an element draws at: 0 (skipped) at a fade of 0 or less, 255
// above 255.
inline i32 FadeAlpha(i32 fade) { return std::clamp(fade, 0, 255); }

// fade + step held to lo..hi (and to the i32 range).
inline i32 StepFade(i32 fade, i32 step, i32 lo = INT_MIN, i32 hi = INT_MAX) {
  const i64 next = static_cast<i64>(fade) + step;
  return static_cast<i32>(std::clamp<i64>(next, lo, hi));
}

// The slide one pixel nearer 0, never past it.
inline f32 SlideTowardZero(f32 slide) {
  if (slide > 1.0f) return slide - 1.0f;
  if (slide < -1.0f) return slide + 1.0f;
  return 0.0f;
}
