// The weapon shop's drawing: the frame, then the highlight bars, the names
// and prices from the window's text textures, and the icons, new-article
// marks, currency marks and scroll bar from the skin.

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "platform/kit3d.h"
#include "app/article_tables.h"
#include "screens/cursor_bar.h"
#include "screens/windows/weapon_shop_window.h"
#include "screens/window_batch.h"

namespace {

constexpr i32 kBlendAlpha = 1;
constexpr i32 kFilterPoint = 0;
// The band of the screen the highlight bars show in.
constexpr f32 kBarTop = 44.0f;
constexpr f32 kBarBottom = 284.0f;
constexpr f32 kThumbTrack = 178.0f;

}  // namespace

void CWeaponShopWindow::Draw() {
  DrawShopFrame(frame, skin, textSprite[1]);
  DrawList();
}

// A row shows in full only while it is the highlighted one and can be
// bought; every other row at half its alpha.
i32 CWeaponShopWindow::RowAlpha(i32 row) const {
  const i32 a = std::clamp(alpha[row], 0, 255);
  return row == cursor && !Owned(row) && Affordable(row) ? a : a / 2;
}

void CWeaponShopWindow::DrawList() {
  for (i32 i = 0; i < count; ++i) {
    DrawCursorBar(std::min(glow[i], 255), rowX[i] - 16.0f, rowY[i] - scroll - 2.0f, 272.0f, kBarTop,
                  kBarBottom);
  }
  DrawRowTexts();
  CSprite2D::ClearQueue(skin);
  DrawRowMarks();
  DrawScrollBar();
  DrawWindowBatch(skin, kBlendAlpha, kFilterPoint);
}

void CWeaponShopWindow::DrawRowTexts() {
  CSprite2D::ClearQueue(textSprite[0]);
  CSprite2D::ClearQueue(textSprite[1]);
  for (i32 i = 0; i < count; ++i) {
    const f32 x = rowX[i] + slide[i];
    const f32 y = rowY[i] - scroll;
    const f32 r = static_cast<f32>(SHOP_ROW_HEIGHT * (i % SHOP_ROWS_PER_TEXTURE));
    const u32 color = WindowWhite(RowAlpha(i));
    CSprite2D* text = textSprite[i / SHOP_ROWS_PER_TEXTURE];
    QueueWindowQuad(text, x, y, 256, 24, 0, r, 256, 24, color);
    if (Owned(i)) {
      QueueWindowQuad(textSprite[0], x + 168, y + 24, 128, 20, 0, 230, 128, 20, color);
    } else {
      QueueWindowQuad(text, x + 128, y + 24, 128, 20, 128, r + 24, 128, 20, color);
    }
  }
  DrawWindowBatch(textSprite[0], kBlendAlpha, kFilterPoint);
  DrawWindowBatch(textSprite[1], kBlendAlpha, kFilterPoint);
}

void CWeaponShopWindow::DrawRowMarks() {
  const i32 chapter = GameFlags->GetNum(F_scenario);
  const i32 lit = (blinkCounter / 8) % 4;
  for (i32 i = 0; i < count; ++i) {
    const f32 x = rowX[i] + slide[i];
    const f32 y = rowY[i] - scroll;
    const u32 color = WindowWhite(RowAlpha(i));
    const bool owned = Owned(i);
    QueueWindowQuad(skin, x - 50, y - 2, 40, 40, iconX[i], iconY[i], 40, 40, color);
    if (entries[i]->firstChapter == chapter && !owned) {
      // "New": three letters that light one after another.
      constexpr f32 kMarkX[3] = {-54, -40, -25};
      for (i32 k = 0; k < 3; ++k) {
        const f32 sx = static_cast<f32>((k == lit ? 432 : 384) + 16 * k);
        QueueWindowQuad(skin, x + kMarkX[k], y + 28, 16, 16, sx, 496, 16, 16, color);
      }
    }
    if (!owned) QueueWindowQuad(skin, x + 228, y + 26, 24, 16, 480, 496, 24, 16, color);
  }
}

void CWeaponShopWindow::DrawScrollBar() {
  if (barAlpha <= 0) return;
  const u32 color = WindowWhite(barAlpha);
  const f32 x = barX + barSlide;
  QueueWindowQuad(skin, x, 92, 16, 8, 368, 496, 16, 8, color);
  QueueWindowQuad(skin, x, 100, 16, 168, 368, 500, 16, 8, color);
  QueueWindowQuad(skin, x, 268, 16, 8, 368, 504, 16, 8, color);
  const f32 offset = scrollRange > 0.0f ? scroll / scrollRange * (kThumbTrack - thumbLength) : 0.0f;
  QueueWindowQuad(skin, x + 4, 95 + offset, 8, thumbLength, 248, 192, 8, 8, color);
}
