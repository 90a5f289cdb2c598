// The auction window's drawing: the shop frame, the cursor row with the bid
// editor and its two buttons, then the offering, price and bidder panels.

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "platform/kit3d.h"
#include "screens/windows/auction_window.h"
#include "screens/cursor_bar.h"
#include "screens/window_batch.h"
#include "screens/window_digits.h"

namespace {

// Blend and filter modes passed to DrawWindowBatch.
constexpr i32 kBlendAlpha = 1;
constexpr i32 kFilterPoint = 0;
// Alpha for an editor or button that the cursor is not on.
constexpr i32 kDimmed = 128;

// The cursor row: each place's bar, and the band the bars show in.
constexpr f32 kBarY = 408.0f;
constexpr f32 kBarTop = 340.0f;
constexpr f32 kBarBottom = 460.0f;
// Places 0..5 are the editor digits, 6 the bid button and 7 the quit button, matching the cursor's
// values; the last two bars are wider.
constexpr f32 kBarX[AUCTION_CURSOR_PLACES] = {84, 108, 132, 156, 180, 204, 360, 460};
constexpr f32 kBarWidth[AUCTION_CURSOR_PLACES] = {36, 36, 36, 36, 36, 36, 96, 96};

// Rows of the window's text texture.
constexpr f32 kNameRowY = 0.0f;
constexpr f32 kPriceLabelRowY = 24.0f;
constexpr f32 kGlyphRowY = 48.0f;
constexpr f32 kBidderLabelRowY = 72.0f;
constexpr f32 kBidderNameRowY = 96.0f;
constexpr f32 kButtonRowY = 168.0f;
constexpr f32 kGlyph = 24.0f;

// Draws a quad whose source rectangle has the destination's size, copying texture pixels one to
// one.
void Queue(CSprite2D* sprite, f32 dx, f32 dy, f32 dw, f32 dh, f32 sx, f32 sy, u32 color) {
  QueueWindowQuad(sprite, dx, dy, dw, dh, sx, sy, dw, dh, color);
}

}  // namespace

void CAuctionWindow::Draw() {
  DrawShopFrame(frame, skin, sprite);
  DrawBars();
  DrawPanels();
}

void CAuctionWindow::DrawBars() {
  for (i32 k = 0; k < AUCTION_CURSOR_PLACES; ++k) {
    // AnimateCursor keeps barAlpha at 0 or above; the clamp also caps it at 255 for DrawCursorBar.
    DrawCursorBar(std::clamp(barAlpha[k], 0, 255), kBarX[k], kBarY, kBarWidth[k], kBarTop,
                  kBarBottom);
  }
  // The digits and buttons are drawn only during the player's turn.
  if (state != AUCTION_STATE_INPUT) return;
  CSprite2D::ClearQueue(sprite);
  const bool onDigit = cursor < AUCTION_EDITOR_DIGITS;
  const u32 editor = WindowWhite(onDigit ? 255 : kDimmed);
  // The digits as the editor holds them, a marked editor as it will load.
  const i32 value = EditorValue();
  i32 place = 100000;
  for (i32 k = 0; k < AUCTION_EDITOR_DIGITS; ++k) {
    // Each glyph is cut from the digit row, 24 pixels a digit: value 4075 gives 0, 0, 4, 0, 7, 5,
    // so the third glyph's source x is 96.
    const f32 glyph = kGlyph * static_cast<f32>(value / place % 10);
    Queue(sprite, 90.0f + kGlyph * static_cast<f32>(k), 412, kGlyph, kGlyph, glyph, kGlyphRowY,
          editor);
    place /= 10;
  }
  // The button row's three text pieces sit side by side in the texture at x 0, 96 and 168; the
  // first is lit with the editor, the other two by their own cursor places.
  Queue(sprite, 234, 412, 96, 24, 0, kButtonRowY, editor);
  Queue(sprite, 376, 412, 72, 24, 96, kButtonRowY,
        WindowWhite(cursor == AUCTION_CURSOR_BID ? 255 : kDimmed));
  Queue(sprite, 472, 412, 72, 24, 168, kButtonRowY,
        WindowWhite(cursor == AUCTION_CURSOR_QUIT ? 255 : kDimmed));
  DrawWindowBatch(sprite, kBlendAlpha, kFilterPoint);
}

void CAuctionWindow::DrawPanels() {
  // Each panel is drawn at its place plus its slide, so it eases in from 8 pixels to the right.
  const f32 offerX = offerPanelX + offerPanelSlide;
  const f32 priceX = pricePanelX + pricePanelSlide;
  const f32 bidderX = bidderPanelX + bidderPanelSlide;

  // There are two batches: first the skin pieces (the offering's 40x40 icon and a piece of the
  // price panel), then the text texture; a panel at alpha 0 or below draws nothing.
  CSprite2D::ClearQueue(skin);
  if (offerPanelAlpha > 0) {
    RectF dst;
    RectF src;
    dst.Set(offerX, offerPanelY, 40, 40);
    src.Set(offerIconX, offerIconY, 40, 40);
    CSprite2D::QueueQuad(skin, dst, WINDOW_QUAD_Z, src, WindowWhite(offerPanelAlpha));
  }
  if (pricePanelAlpha > 0) {
    Queue(skin, priceX + 296, pricePanelY + 26, 24, 16, 480, 496, WindowWhite(pricePanelAlpha));
  }
  DrawWindowBatch(skin, kBlendAlpha, kFilterPoint);

  CSprite2D::ClearQueue(sprite);
  if (offerPanelAlpha > 0) {
    Queue(sprite, offerX + 50, offerPanelY + 8, 240, 24, 0, kNameRowY, WindowWhite(offerPanelAlpha));
  }
  if (pricePanelAlpha > 0) {
    Queue(sprite, priceX, pricePanelY, 120, 24, 0, kPriceLabelRowY, WindowWhite(pricePanelAlpha));
    const DigitRow row{priceX + 272, kGlyph,     pricePanelY + 20,     kGlyph, kGlyph, 0,
                       kGlyph,       kGlyphRowY, AUCTION_EDITOR_DIGITS};
    // The price panel shows shownPrice, the counting value, with the digits' alpha capped at 255.
    QueueDigits(sprite, shownPrice, row, std::min(pricePanelAlpha, 255));
  }
  if (bidderPanelAlpha > 0) {
    const u32 color = WindowWhite(bidderPanelAlpha);
    Queue(sprite, bidderX, bidderPanelY, 144, 24, 0, kBidderLabelRowY, color);
    // topBidder picks the name row: 0 shows the row at 96, 1 the row at 120, 2 the row at 144.
    Queue(sprite, bidderX + 176, bidderPanelY + 20, 144, 24, 0,
          kBidderNameRowY + kGlyph * static_cast<f32>(topBidder), color);
  }
  DrawWindowBatch(sprite, kBlendAlpha, kFilterPoint);
}
