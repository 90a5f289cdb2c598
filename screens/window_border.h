#pragma once
// The growing skin borders of the framed windows: corner and bar pieces from
// the window skin whose lengths grow with a counter, so that a border runs
// out from one corner (or one end) while its window opens and draws back the
// same way while it closes. Negative source sizes mirror a piece.

#include "platform/kit_types.h"

class CSprite2D;

struct BorderPiece {
  RectF dst;
  RectF src;
};

// --- the box border of the message and picture windows --------------------

constexpr i32 BOX_BORDER_PIECES = 8;

// The border around a grid of tiles whose top-left is (x, y): the top and
// bottom bars grow to barLength, the sides to sideLength. The pieces shown at
// growth t, in drawing order: from the top-left corner along the top and down
// the left side, then along the bottom and down the right side. Returns how
// many were written to out.
i32 BoxBorderPieces(f32 x, f32 y, f32 barLength, f32 sideLength, i32 t,
                    BorderPiece out[BOX_BORDER_PIECES]);
// The box border's alpha at growth t (before the clamp to 0..255).
i32 BoxBorderAlpha(i32 t);

// --- the line border of the one-line item-name window ----------------------

constexpr i32 LINE_BORDER_PIECES = 8;

// Where a line border takes its pieces in the skin.
struct LineBorderSkin {
  f32 cornerX, cornerY;
  f32 edgeX, edgeY;
  f32 barX, barY;
};

// The border of a line whose left corners stand at (x, y); the bars grow by
// 18 pixels a step of counter up to length, from the left end (fromLeft) or
// from the right one. The end the bars grow from is always drawn, the other
// once the border has grown whole (counter above 23). Returns how many pieces
// were written to out.
i32 LineBorderPieces(const LineBorderSkin& skin, f32 x, f32 y, f32 length, i32 counter,
                     bool fromLeft, BorderPiece out[LINE_BORDER_PIECES]);

// Queues the pieces, white at alpha (held to 0..255); nothing when the alpha
// is 0 or less.
void QueueBorder(CSprite2D* sprite, const BorderPiece* pieces, i32 count, i32 alpha);
