// The weapon shop's list of articles, its text textures, its input and the
// per-update motion of the highlight and the rows.

#include "screens/windows/weapon_shop_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/sound.h"
#include "platform/kit3d.h"
#include "app/article_tables.h"
#include "screens/text_atlas.h"
#include "screens/window_pulse.h"

namespace {

constexpr u32 kNameColor = 0xFF482808;
constexpr u32 kPriceColor = 0xFF663300;
constexpr const char* kOwnedText = "購入済み";
constexpr const char* kMoneyLabel = "持っているお金";
constexpr i32 kStripY = 230;  // the strips below the five rows of each text texture

constexpr i32 kSeMove = 1;
constexpr i32 kSeDecide = 2;
constexpr i32 kSeLeave = 3;
constexpr i32 kSeRefused = 5;
constexpr u8 kButtonDecide = 0;
constexpr u8 kButtonCancel = 1;

constexpr i32 kDelayFloor = -1;  // only the sign and 0 of the delays count
constexpr i32 kAlphaStep = 32;
constexpr i32 kAlphaFloor = -4096;
constexpr f32 kSlideLimit = 4096.0f;
constexpr i32 kBlinkWrap = 31;  // the mark reads only (blink / 8) mod 4

// The list's view: four rows from the scroll position.
constexpr f32 kViewSpan = 138.0f;  // the top of the fourth row in view
constexpr f32 kThumbMax = 178.0f;
constexpr f32 kThumbSpan = 712.0f;

// The three tables the shop scans, in list order, with the owned-bit base
// and the top of their icon cells in the skin.
struct ShopTable {
  ArticleKind kind;
  i32 bitBase;
  f32 iconTop;
};
constexpr ShopTable kTables[3] = {{ARTICLE_ITEM, ITEM_BIT_BASE, 256.0f},
                                  {ARTICLE_SWORD, SWORD_BIT_BASE, 336.0f},
                                  {ARTICLE_ARMOR, ARMOR_BIT_BASE, 416.0f}};

void CountDown(i32* counter) {
  if (*counter > kDelayFloor) --*counter;
}

}  // namespace

CWeaponShopWindow::CWeaponShopWindow(CEventManager* m, CSprite2D* skinSprite)
    : CSubScreen(m, skinSprite) {
  for (i32 t = 0; t < 2; ++t) {
    textTexture[t] = CreateTextAtlas();
    textSprite[t] = CSprite2D::Create(128, 1, false);
    CSprite2D::SetTexture(textSprite[t], 0, textTexture[t]);
  }
  font24 = CFont::Create(WINDOW_FONT_FACE, 24, 0, 0);
  font20 = CFont::Create(WINDOW_FONT_FACE, 20, 0, 0);
  ChooseArticles();
  WriteTexts();
  InitShopFrame(&frame);
}

CWeaponShopWindow::~CWeaponShopWindow() {
  for (i32 t = 0; t < 2; ++t) {
    ReleaseHandle(textTexture[t]);
    ReleaseHandle(textSprite[t]);
  }
  ReleaseHandle(font24);
  ReleaseHandle(font20);
}

// Items, swords, then armours, each table in row order. Only the rows with a
// description label are offered: the shop's script has a label for those
// alone, and they fit the text textures in every chapter.
void CWeaponShopWindow::ChooseArticles() {
  const i32 chapter = GameFlags->GetNum(F_scenario);
  for (const ShopTable& table : kTables) {
    for (i32 row = 0; row < ARTICLE_ROWS; ++row) {
      const ArticleRecord& a = GetArticle(table.kind, row);
      if (a.label == 0 || a.firstChapter > chapter || count >= SHOP_TEXT_ROWS) continue;
      entries[count] = &a;
      ids[count] = table.bitBase + row;
      iconX[count] = static_cast<f32>(40 * (row % 6));
      iconY[count] = static_cast<f32>(40 * (row / 6)) + table.iconTop;
      ++count;
    }
  }
  entries[count] = nullptr;
  for (i32 i = 0; i < SHOP_ROWS; ++i) {
    rowX[i] = 348.0f;
    rowY[i] = static_cast<f32>(96 + SHOP_ROW_HEIGHT * i);
    slide[i] = 8.0f;
    alpha[i] = -128 - 64 * i;
  }
  thumbLength = count > 0 ? std::min(kThumbSpan / static_cast<f32>(count), kThumbMax) : kThumbMax;
  scrollRange = static_cast<f32>((count - 4) * SHOP_ROW_HEIGHT);
}

void CWeaponShopWindow::WriteTexts() {
  for (i32 i = 0; entries[i] != nullptr; ++i) {
    CTexture* atlas = textTexture[i / SHOP_ROWS_PER_TEXTURE];
    const i32 r = i % SHOP_ROWS_PER_TEXTURE;
    WriteAtlasText(atlas, font24, 0, SHOP_ROW_HEIGHT * r + 1, kNameColor, entries[i]->name);
    // Prices right-aligned by leading blanks.
    const i32 price = entries[i]->price;
    const char* format = price < 100     ? "   %d"
                         : price < 1000  ? "  %d"
                         : price < 10000 ? " %d"
                                         : "%d";
    char text[16];
    std::snprintf(text, sizeof text, format, price);
    WriteAtlasText(atlas, font20, 176, SHOP_ROW_HEIGHT * r + 26, kPriceColor, text);
  }
  WriteAtlasText(textTexture[0], font20, 0, kStripY, kPriceColor, kOwnedText);
  WriteAtlasText(textTexture[1], font20, 0, kStripY, kNameColor, kMoneyLabel);
  for (i32 d = 0; d < 10; ++d) {
    const char digit[2] = {static_cast<char>('0' + d), '\0'};
    WriteAtlasText(textTexture[1], font20, 140 + 10 * d, kStripY, kPriceColor, digit);
  }
}

void CWeaponShopWindow::SetState(i32 arg) { state = static_cast<u8>(arg & 0xFF); }

bool CWeaponShopWindow::Owned(i32 row) const { return GameFlags->GetBit(ids[row]); }

bool CWeaponShopWindow::Affordable(i32 row) const {
  return entries[row]->price <= GameFlags->GetNum(NUM_money);
}

bool CWeaponShopWindow::Update() {
  UpdateCursor();
  UpdateGlow();
  const bool closed = UpdateShopFrame(state, &frame);
  UpdateList();
  if (closed) manager->CtrlGoto(SHOP_LABEL_CLOSED);
  return closed;
}

void CWeaponShopWindow::UpdateCursor() {
  CountDown(&inputDelay);
  if (inputDelay >= 1) return;
  if (state == SHOP_CONFIRMING) {
    // Back in state 0 the highlighted article is described again.
    lastDescribed = -1;
    return;
  }
  if (state != SHOP_CHOOSING) return;
  // A cursor move of the previous update sounds now.
  if (lastCursor != cursor) PlaySE(kSeMove);
  // An empty list describes nothing and sells nothing; it can still be left.
  const bool any = count > 0;
  if (any && lastDescribed != cursor) manager->CtrlGoto(entries[cursor]->label);
  lastCursor = cursor;
  lastDescribed = cursor;
  if (any) MoveCursor(&cursor, count, false, false);

  if (any && GetButtonState(kButtonDecide) == INPUT_PRESSED) {
    if (Owned(cursor)) {
      PlaySE(kSeRefused);
      manager->CtrlGoto(SHOP_LABEL_OWNED);
    } else if (Affordable(cursor)) {
      state = SHOP_CONFIRMING;
      PlaySE(kSeDecide);
      manager->CtrlGoto(entries[cursor]->label + SHOP_PURCHASE_OFFSET);
    } else {
      PlaySE(kSeRefused);
      manager->CtrlGoto(SHOP_LABEL_TOO_DEAR);
    }
  } else if (GetButtonState(kButtonCancel) == INPUT_PRESSED) {
    manager->CtrlGoto(SHOP_LABEL_LEAVE);
    PlaySE(kSeLeave);
  }
}

void CWeaponShopWindow::UpdateGlow() {
  CountDown(&glowDelay);
  if (cursor != lastCursor && glowDelay < 0) glowPhase[cursor] = CURSOR_PULSE_START;
  for (i32 i = 0; i < SHOP_ROWS; ++i) {
    glowPhase[i] = (glowPhase[i] + CURSOR_PULSE_STEP) & 2047;
    if (i == cursor && state == SHOP_CHOOSING && glowDelay < 0) {
      glow[i] = static_cast<i32>(64.0f * GetSin(glowPhase[i]) + 96.0f);
    } else {
      glow[i] = std::max(glow[i] - 16, kAlphaFloor);
    }
  }
  if (glowDelay == 0) glowPhase[cursor] = CURSOR_PULSE_START;
}

void CWeaponShopWindow::UpdateList() {
  // The highlighted row is kept among the four in view.
  const f32 target = static_cast<f32>(SHOP_ROW_HEIGHT * cursor);
  if (target < scroll) {
    scroll = (3.0f * scroll + target) / 4.0f;
    if (scroll - target < 1.0f) scroll = target;
  }
  if (scroll + kViewSpan < target) {
    scroll = (3.0f * scroll + target - kViewSpan) / 4.0f;
    if (target - kViewSpan - scroll < 1.0f) scroll = target - kViewSpan;
  }

  if (state == SHOP_CLOSING) {
    if (listState != SHOP_CLOSING) {
      // The rows in full view leave one after another from the top of the view.
      const i32 top = static_cast<i32>(std::trunc(scroll)) / SHOP_ROW_HEIGHT;
      for (i32 i = 0; i < SHOP_ROWS; ++i) {
        if (alpha[i] >= 255) alpha[i] = 448 - 64 * (i - top);
      }
    }
    for (i32 i = 0; i < SHOP_ROWS; ++i) {
      alpha[i] = std::max(alpha[i] - kAlphaStep, kAlphaFloor);
      if (alpha[i] < 255) slide[i] = std::min(slide[i] + 1.0f, kSlideLimit);
    }
    barAlpha = std::max(barAlpha - kAlphaStep, kAlphaFloor);
    if (barAlpha > 0) barSlide += 1.0f;
  } else {
    for (i32 i = 0; i < SHOP_ROWS; ++i) {
      alpha[i] = std::min(alpha[i] + kAlphaStep, 255);
      if (alpha[i] > 0 && slide[i] > 0.0f) slide[i] -= 1.0f;
    }
    barAlpha = std::min(barAlpha + kAlphaStep, 255);
    if (barAlpha > 0 && barSlide > 0.0f) barSlide -= 1.0f;
    blinkCounter = (blinkCounter + 1) & kBlinkWrap;
  }
  listState = state;

  // Rows near the edges of the view fade; rows well outside it vanish.
  for (i32 i = 0; i < SHOP_ROWS; ++i) {
    const f32 top = static_cast<f32>(SHOP_ROW_HEIGHT * i);
    if (top < scroll - 24.0f || top > scroll + 162.0f) alpha[i] = std::max(alpha[i] - 96, 0);
    if (top < scroll - 46.0f || top > scroll + 186.0f) alpha[i] = 0;
  }
}

namespace {

CSubScreen* MakeWeaponShopWindow(CEventManager* manager, CSprite2D* skin, i32 /*arg*/) {
  return new CWeaponShopWindow(manager, skin);
}

}  // namespace

void RegisterWeaponShopWindow() { SubScreenMakers[SLOT_WEAPON_SHOP] = MakeWeaponShopWindow; }
