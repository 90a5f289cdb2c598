#pragma once
// Small helpers many parts share: the step towards zero used for decays and
// the digit splitter numbers are drawn with.

#include "platform/kit_types.h"

constexpr i32 SPLIT_DIGIT_COUNT = 12;
constexpr u8 NO_DIGIT = 255;

// Moves the value towards 0 by step without passing it; 0 stays.
void ApproachZeroF(f32* value, f32 step);
void ApproachZero(i32* value, i32 step);

// out[i] = decimal digit i of value, units first; every place above the
// value's highest digit is NO_DIGIT (the units always have a digit, so 0
// gives 0 and then NO_DIGIT).
void SplitDigits(u8 out[SPLIT_DIGIT_COUNT], i32 value);

// A float truncated toward zero into an i32, held inside the i32 range (NaN
// gives 0), where a plain conversion would be undefined.
i32 TruncateToI32(f32 v);

// Sums and differences that wrap around at 32 bits, as the game's arithmetic
// always has, without signed overflow.
inline i32 WrapAdd(i32 a, i32 b) {
  return static_cast<i32>(static_cast<u32>(a) + static_cast<u32>(b));
}
inline i32 WrapSub(i32 a, i32 b) {
  return static_cast<i32>(static_cast<u32>(a) - static_cast<u32>(b));
}
