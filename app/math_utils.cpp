/*
 * Numeric helpers: stepping toward zero without crossing it, decimal digit splitting and
 * saturating truncation.
 */
#include "app/math_utils.h"

#include <cmath>

// 0.3 stepped by 0.5 stops at 0 rather than -0.2.
void ApproachZeroF(f32* value, f32 step) {
  if (*value > 0.0f) {
    *value -= step;
    if (*value < 0.0f) *value = 0.0f;
  } else if (*value < 0.0f) {
    *value += step;
    if (*value > 0.0f) *value = 0.0f;
  }
}

void ApproachZero(i32* value, i32 step) {
  if (*value > 0) {
    *value -= step;
    if (*value < 0) *value = 0;
  } else if (*value < 0) {
    *value += step;
    if (*value > 0) *value = 0;
  }
}

void SplitDigits(u8 out[SPLIT_DIGIT_COUNT], i32 value) {
  // Powers of ten up to 10^11 do not fit 32 bits.
  i64 power = 1;
  for (i32 i = 0; i < SPLIT_DIGIT_COUNT; ++i) {
    // Digit 0 is always written, so 0 gives one digit; 305 gives 5, 0, 3, then NO_DIGIT once the
    // power exceeds the value.
    if (i >= 1 && power > value) {
      out[i] = NO_DIGIT;
    } else {
      out[i] = static_cast<u8>(value / power % 10);
    }
    power *= 10;
  }
}

i32 TruncateToI32(f32 v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<i32>(v);
}
