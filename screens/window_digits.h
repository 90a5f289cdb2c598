#pragma once
// Numbers in windows, drawn digit by digit right-aligned from the ones place
// with SplitDigits: no leading zeros, a single 0 for zero.

#include "platform/kit_types.h"

class CSprite2D;

// Where the digits of one number go and where their glyphs are.
struct DigitRow {
  f32 ones_x;       // destination x of the ones digit
  f32 step_x;       // each higher place stands this much further left
  f32 y;            // destination y
  f32 width;        // glyph size, the same at both ends
  f32 height;
  f32 glyph_x;      // source x of the glyph 0
  f32 glyph_step;   // the glyph d is d steps to the right
  f32 glyph_y;
  i32 max_digits;   // higher places are not shown
};

// Queues value's digits (a negative value shows as 0), white at alpha (held
// to 255); nothing when the alpha is 0 or less. Returns the digits queued.
i32 QueueDigits(CSprite2D* sprite, i32 value, const DigitRow& row, i32 alpha);
