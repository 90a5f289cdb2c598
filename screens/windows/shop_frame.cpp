/*
 * Animates and draws a shop frame held in a plain ShopFrame. InitShopFrame sets the tiles, the
 * panel and the money to their start values. UpdateShopFrame then runs one OpenStep per update
 * until the state becomes closing, and one CloseStep after that. DrawShopFrame only reads the
 * result. Opening fades and unturns the grid tiles from two opposite corners towards the middle
 * diagonal, grows the border over steps 0 to 16 and counts the shown money down. Closing turns and
 * fades the tiles out, erases the border from its start and reports when the corners are gone.
 */
#include "screens/windows/shop_frame.h"

#include <algorithm>
#include <cstdlib>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "platform/kit3d.h"
#include "screens/window_batch.h"
#include "screens/window_border.h"
#include "screens/window_digits.h"
#include "screens/window_tiles.h"

namespace {

constexpr f32 kTile = 40.0f;
constexpr f32 kGridX = 248.0f, kGridY = 84.0f;
constexpr f32 kPanelX = 328.0f, kPanelY = 292.0f;
constexpr f32 kTileSrcY = 72.0f;
constexpr f32 kTileSrcEven = 136.0f, kTileSrcOdd = 176.0f;
// A tile starts 9216 units turned (65536 a turn), and ApproachZero takes back 768 a step, so it
// settles in 12 updates.
constexpr i32 kStartTurn = 9216;
constexpr i32 kTurnStep = 768;
constexpr i32 kTileAlphaStep = 24;
constexpr i32 kBorderAlphaStep = 16;
constexpr i32 kMoneyAlphaStep = 24;
constexpr u8 kOpenSteps = 16;
constexpr i32 kSeMoneyTick = 23;
constexpr i32 kBlendAlpha = 1;
constexpr i32 kFilterPoint = 0;
// Alphas stop falling here, long after they have gone from view, so a frame
// stepped closed for ever cannot overflow.
constexpr i32 kAlphaFloor = -4096;

i32 Fade(i32 alpha, i32 step) { return std::max(alpha - step, kAlphaFloor); }

// The shown money closes a gap to the real money in big steps first.
struct MoneyStep {
  i64 gap;
  i32 step;
};
constexpr MoneyStep kMoneySteps[] = {{20000, 9998}, {2000, 998}, {200, 98}, {20, 8}};

// Each update lowers shownMoney by the first step whose gap is reached, then by one more. A gap of
// 25000 loses 9999, 2500 loses 999, 25 loses 9 and 5 loses 1. The tick sounds on every update that
// starts with shownMoney above the money. It only ever lowers shownMoney.
void CountMoneyDown(ShopFrame* f) {
  const i32 money = GameFlags->GetNum(NUM_money);
  const i64 gap = static_cast<i64>(f->shownMoney) - money;
  for (const MoneyStep& s : kMoneySteps) {
    if (gap >= s.gap) {
      f->shownMoney -= s.step;
      break;
    }
  }
  if (f->shownMoney > money) {
    --f->shownMoney;
    PlaySE(kSeMoneyTick);
  }
}

void OpenStep(ShopFrame* f) {
  for (i32 c = 0; c < SHOP_FRAME_COLUMNS; ++c) {
    for (i32 r = 0; r < SHOP_FRAME_ROWS; ++r) {
      const i32 t = ShopTileIndex(c, r);
      // The cap rises by 24 for each tile of distance from the c - r = 2 diagonal. Tile (8, 0)
      // tops out at 399, so when closing it stays at 255 or above for six updates before it starts
      // to turn.
      f->tileAlpha[t] =
          std::min(f->tileAlpha[t] + kTileAlphaStep, 255 + kTileAlphaStep * std::abs(c - r - 2));
      // A tile only starts turning back once its alpha is above zero, so delayed tiles keep their
      // start turn while hidden.
      if (f->tileAlpha[t] > 0) ApproachZero(&f->tileAngle[t], kTurnStep);
    }
  }
  for (i32 i = 0; i < SHOP_PANEL_TILES; ++i) {
    // Panel tiles fade in left to right, one update apart. Their caps of 255 + 24i mean the left
    // ones drop below 255 and start turning first when closing.
    f->panelAlpha[i] = std::min(f->panelAlpha[i] + kTileAlphaStep, 255 + kTileAlphaStep * i);
    if (f->panelAlpha[i] > 0) ApproachZero(&f->panelAngle[i], kTurnStep);
  }
  f->openStep = std::min<u8>(f->openStep + 1, kOpenSteps);
  f->borderAlpha = std::min(f->borderAlpha + kBorderAlphaStep, 255);
  f->moneyAlpha = std::min(f->moneyAlpha + kMoneyAlphaStep, 255);
  // moneySlide falls from 8 to 0, one pixel an update once the panel has any alpha, so the label,
  // digits and mark slide left into place.
  if (f->moneyAlpha > 0 && f->moneySlide > 0.0f) f->moneySlide -= 1.0f;
  CountMoneyDown(f);
}

// Keeps a turning angle within one turn either way (a turn shows the same).
i32 Turn(i32 angle, i32 by) { return (angle + by) % 65536; }

// Returns true once all four corner alphas are below 1. From a fully open frame this takes 17
// updates, because corners (8, 0) and (0, 4) start from 399.
bool CloseStep(ShopFrame* f) {
  for (i32 c = 0; c < SHOP_FRAME_COLUMNS; ++c) {
    for (i32 r = 0; r < SHOP_FRAME_ROWS; ++r) {
      const i32 t = ShopTileIndex(c, r);
      f->tileAlpha[t] = Fade(f->tileAlpha[t], kTileAlphaStep);
      if (f->tileAlpha[t] < 255) {
        // Tiles start turning as they drop below 255, in opposite senses on the checkerboard.
        f->tileAngle[t] = Turn(f->tileAngle[t], (c + r) % 2 == 0 ? kTurnStep : -kTurnStep);
      }
    }
  }
  for (i32 i = 0; i < SHOP_PANEL_TILES; ++i) {
    f->panelAlpha[i] = Fade(f->panelAlpha[i], kTileAlphaStep);
    if (f->panelAlpha[i] < 255) {
      f->panelAngle[i] = Turn(f->panelAngle[i], i % 2 == 1 ? kTurnStep : -kTurnStep);
    }
  }
  // closeStep never passes openStep, and DrawShopFrame queues borders only while closeStep <
  // openStep, so the border vanishes once closing catches up.
  f->closeStep = std::min<u8>(f->closeStep + 1, f->openStep);
  f->borderAlpha = Fade(f->borderAlpha, kBorderAlphaStep);
  f->moneyAlpha = Fade(f->moneyAlpha, kMoneyAlphaStep);
  f->moneySlide = std::min(f->moneySlide + 1.0f, 4096.0f);
  constexpr i32 kCorners[4] = {ShopTileIndex(0, 0), ShopTileIndex(SHOP_FRAME_COLUMNS - 1, 0),
                               ShopTileIndex(0, SHOP_FRAME_ROWS - 1),
                               ShopTileIndex(SHOP_FRAME_COLUMNS - 1, SHOP_FRAME_ROWS - 1)};
  return std::all_of(std::begin(kCorners), std::end(kCorners),
                     [f](i32 t) { return f->tileAlpha[t] < 1; });
}

// An edge piece of the frame border: it starts s = max(40(p - from), 0)
// pixels along its edge and runs min(40(q - grown), length - s).
struct EdgeSpan {
  f32 start;
  f32 length;
};
// For the top edge, Edge(p, q, 1, 0, 336, 40) at p = 3, q = 16 starts 80 pixels in and runs
// min(640, 256) = 256, up to its far end. At p = 0, q = 5 it runs 200 pixels from the corner.
EdgeSpan Edge(i32 p, i32 q, i32 from, i32 grown, i32 full, i32 stepSize) {
  const i32 s = std::max(stepSize * (p - from), 0);
  return {static_cast<f32>(s), static_cast<f32>(std::min(stepSize * (q - grown), full - s))};
}

constexpr i32 kFrameBorderPieces = 8;
constexpr i32 kPanelBorderPieces = 8;

// The frame's border at close step p and open step q: the top edge runs from
// the top-left corner to the right, then down the right side; the left side
// and the bottom follow; closing takes the pieces away in the same order.
i32 FrameBorder(i32 p, i32 q, BorderPiece out[kFrameBorderPieces]) {
  // While opening, the top edge is whole at q = 9 and the top-right corner shows at 10. The left
  // side is whole at 5 and the bottom-left corner shows at 6. Both strokes reach the bottom-right
  // corner at 16, and each branch adds at most one piece, so eight fit. Closing eats each edge
  // from its start 40 pixels a step.
  i32 n = 0;
  auto add = [&](RectF dst, RectF src) { out[n++] = {dst, src}; };
  if (p == 0) add({244, 80, 16, 16}, {208, 112, 16, 16});
  if (p < 10 && q > 0) {
    const EdgeSpan e = Edge(p, q, 1, 0, 336, 40);
    add({260 + e.start, 80, e.length, 8}, {232, 128, 8, 8});
  }
  if (p < 11 && q >= 10) add({596, 80, 16, 16}, {224, 112, -16, 16});
  if (p < 16 && q >= 11) {
    const EdgeSpan e = Edge(p, q, 11, 10, 176, 40);
    add({604, 96 + e.start, 8, e.length}, {240, 136, -8, 8});
  }
  if (p < 17 && q >= 16) add({596, 272, 16, 16}, {224, 128, -16, -16});
  if (p < 6 && q > 0) {
    const EdgeSpan e = Edge(p, q, 1, 0, 176, 40);
    add({244, 96 + e.start, 8, e.length}, {232, 136, 8, 8});
  }
  if (p < 7 && q >= 6) add({244, 272, 16, 16}, {208, 128, 16, -16});
  if (p < 16 && q >= 7) {
    const EdgeSpan e = Edge(p, q, 7, 6, 336, 40);
    add({260 + e.start, 280, e.length, 8}, {232, 136, 8, -8});
  }
  return n;
}

// The money panel's border: its left end while nothing has closed, the top
// and bottom bars growing 20 pixels a step, the right end once grown.
i32 PanelBorder(i32 p, i32 q, BorderPiece out[kPanelBorderPieces]) {
  i32 n = 0;
  auto add = [&](RectF dst, RectF src) { out[n++] = {dst, src}; };
  if (p == 0) {
    add({324, 288, 16, 16}, {208, 112, 16, 16});
    add({324, 304, 8, 16}, {232, 136, 8, 8});
    add({324, 320, 16, 16}, {208, 128, 16, -16});
  }
  // At q = 5 the bars show 100 pixels from x 340. They are whole (256) from q = 13, and the right
  // end appears at q = 14.
  if (p < 14 && q > 0) {
    const EdgeSpan e = Edge(p, q, 0, 0, 256, 20);
    add({340 + e.start, 288, e.length, 8}, {232, 128, 8, 8});
    add({340 + e.start, 328, e.length, 8}, {232, 136, 8, -8});
  }
  if (q > 13) {
    add({596, 288, 16, 16}, {224, 112, -16, 16});
    add({604, 304, 8, 16}, {240, 136, -8, 8});
    add({596, 320, 16, 16}, {224, 128, -16, -16});
  }
  return n;
}

}  // namespace

// Tile (c, r) starts at alpha -24(c + r) up to c + r = 6 and at 24(c + r) - 288 beyond. So (0, 0)
// and (8, 4) start at 0, and the c + r = 6 diagonal starts at -144 and shows last, after seven
// updates.
void InitShopFrame(ShopFrame* f) {
  *f = ShopFrame{};
  for (i32 c = 0; c < SHOP_FRAME_COLUMNS; ++c) {
    for (i32 r = 0; r < SHOP_FRAME_ROWS; ++r) {
      const i32 t = ShopTileIndex(c, r);
      const bool even = (c + r) % 2 == 0;
      f->tileX[t] = kGridX + kTile * static_cast<f32>(c);
      f->tileY[t] = kGridY + kTile * static_cast<f32>(r);
      f->tileSrcX[t] = even ? kTileSrcEven : kTileSrcOdd;
      f->tileSrcY[t] = kTileSrcY;
      f->tileSrcW[t] = kTile;
      f->tileSrcH[t] = kTile;
      f->tileAngle[t] = even ? -kStartTurn : kStartTurn;
      f->tileAlpha[t] = c + r <= 6 ? -kTileAlphaStep * (c + r) : kTileAlphaStep * (c + r) - 288;
    }
  }
  // The corners show the corner cell, mirrored by negative sizes.
  struct Corner {
    i32 c, r;
    f32 x, y, w, h;
  };
  constexpr Corner kCorners[4] = {
      {0, 0, 216, 72, 40, 40},
      {SHOP_FRAME_COLUMNS - 1, 0, 256, 72, -40, 40},
      {0, SHOP_FRAME_ROWS - 1, 216, 112, 40, -40},
      {SHOP_FRAME_COLUMNS - 1, SHOP_FRAME_ROWS - 1, 256, 112, -40, -40}};
  // The corners overwrite the checkerboard source set above, so this loop must come after it.
  for (const Corner& k : kCorners) {
    const i32 t = ShopTileIndex(k.c, k.r);
    f->tileSrcX[t] = k.x;
    f->tileSrcY[t] = k.y;
    f->tileSrcW[t] = k.w;
    f->tileSrcH[t] = k.h;
  }
  for (i32 i = 0; i < SHOP_PANEL_TILES; ++i) {
    f->panelX[i] = kPanelX + kTile * static_cast<f32>(i);
    f->panelY[i] = kPanelY;
    f->panelSrcX[i] = kTileSrcEven + kTile * static_cast<f32>(i % 2);
    f->panelSrcY[i] = kTileSrcY;
    f->panelAngle[i] = i % 2 == 0 ? kStartTurn : -kStartTurn;
    f->panelAlpha[i] = -kTileAlphaStep * i;
  }
  f->closeStep = 0;
  f->openStep = 0;
  f->borderAlpha = 0;
  // Because the shown money starts at the real money, the frame only counts down what is taken
  // while it is up.
  f->shownMoney = GameFlags->GetNum(NUM_money);
  f->moneySlide = 8.0f;
  f->moneyAlpha = 0;
}

// Any state other than SHOP_FRAME_CLOSING opens the frame, and opening always returns false.
bool UpdateShopFrame(u8 state, ShopFrame* frame) {
  if (state == SHOP_FRAME_CLOSING) return CloseStep(frame);
  OpenStep(frame);
  return false;
}

void DrawShopFrame(const ShopFrame& f, CSprite2D* skin, CSprite2D* textSprite) {
  CSprite2D::ClearQueue(skin);
  for (i32 t = 0; t < SHOP_FRAME_TILES; ++t) {
    QueueTile(skin, {f.tileX[t], f.tileY[t], kTile, kTile},
              {f.tileSrcX[t], f.tileSrcY[t], f.tileSrcW[t], f.tileSrcH[t]}, f.tileAlpha[t],
              f.tileAngle[t]);
  }
  const i32 p = f.closeStep;
  const i32 q = f.openStep;
  BorderPiece pieces[kFrameBorderPieces];
  // The frame border is queued only while closeStep < openStep, so nothing shows before the first
  // open step or after closing has caught up.
  if (p < q) QueueBorder(skin, pieces, FrameBorder(p, q, pieces), f.borderAlpha);
  for (i32 i = 0; i < SHOP_PANEL_TILES; ++i) {
    QueueTile(skin, {f.panelX[i], f.panelY[i], kTile, kTile},
              {f.panelSrcX[i], f.panelSrcY[i], kTile, kTile}, f.panelAlpha[i], f.panelAngle[i]);
  }
  if (p < q) QueueBorder(skin, pieces, PanelBorder(p, q, pieces), f.borderAlpha);
  // The mark, label and digits all add moneySlide, so the panel's contents slide together. The
  // mark goes in the skin batch, and the label and digits go in the text batch after it.
  if (f.moneyAlpha > 0) {
    CSprite2D::QueueQuad(skin, {576 + f.moneySlide, 306, 24, 16}, 32767.0f, {480, 496, 24, 16},
                         WindowWhite(f.moneyAlpha));
  }
  DrawWindowBatch(skin, kBlendAlpha, kFilterPoint);

  if (f.moneyAlpha <= 0) return;
  CSprite2D::ClearQueue(textSprite);
  CSprite2D::QueueQuad(textSprite, {340 + f.moneySlide, 304, 140, 20}, 32767.0f, {0, 230, 140, 20},
                       WindowWhite(f.moneyAlpha));
  const DigitRow row{560 + f.moneySlide, 12, 304, 10, 20, 140, 10, 230, 6};
  QueueDigits(textSprite, f.shownMoney, row, f.moneyAlpha);
  DrawWindowBatch(textSprite, kBlendAlpha, kFilterPoint);
}
