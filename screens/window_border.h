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

// --- borders drawn step by step (shop frame, adventure record) -------------

// Edges of these borders grow and shrink by this much a step.
constexpr f32 STEPPED_BORDER_STEP = 40.0f;

// The shown part of an edge of edgeLength pixels laid over steps first..last
// of a border shown from step `from` up to step `to`: it starts at *start
// (from the edge's beginning) and runs *length pixels. False when nothing of
// it shows: the border is empty (from >= to), the edge's steps lie outside
// from..to, or the part left is 0 pixels or less.
bool SteppedEdgePart(i32 from, i32 to, i32 first, i32 last, f32 edgeLength, f32* start,
                     f32* length);
// Whether a piece of one step (a corner) shows.
bool SteppedPieceShown(i32 from, i32 to, i32 step);

// Queues the pieces, white at alpha (held to 0..255); nothing when the alpha
// is 0 or less.
void QueueBorder(CSprite2D* sprite, const BorderPiece* pieces, i32 count, i32 alpha);
