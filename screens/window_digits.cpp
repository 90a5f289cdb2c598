/*
 * Queues a number's digits as glyph quads, right-aligned from the ones place. It stops at the
 * first place that SplitDigits marks as NO_DIGIT or at the row's place limit.
 */
#include "screens/window_digits.h"

#include <algorithm>

#include "app/math_utils.h"
#include "platform/kit3d.h"

i32 QueueDigits(CSprite2D* sprite, i32 value, const DigitRow& row, i32 alpha) {
  if (alpha <= 0) return 0;
  const u32 color = static_cast<u32>(std::min(alpha, 255)) << 24 | 0xFFFFFF;
  u8 digits[SPLIT_DIGIT_COUNT];
  SplitDigits(digits, std::max(0, value));
  const i32 places = std::clamp(row.max_digits, 0, SPLIT_DIGIT_COUNT);
  i32 queued = 0;
  for (i32 k = 0; k < places && digits[k] != NO_DIGIT; ++k) {
    const f32 fk = static_cast<f32>(k);
    // digits[k] goes k steps left of ones_x; with ones_x 100 and step_x 8, places sit at 100, 92
    // and 84.
    const RectF dst{row.ones_x - row.step_x * fk, row.y, row.width, row.height};
    const RectF src{row.glyph_x + row.glyph_step * static_cast<f32>(digits[k]), row.glyph_y,
                    row.width, row.height};
    CSprite2D::QueueQuad(sprite, dst, 32767.0f, src, color, 1);
    ++queued;
  }
  return queued;
}
