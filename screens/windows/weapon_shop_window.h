#pragma once
// The weapon shop: the sub-screen that WEAPON_SHOP opens in the second slot.
// It lists the articles on sale in the current chapter (number 17) inside the
// shop frame, lets the player move a highlight over them and tells the shop's
// script what happened by jumping it to labels: the highlighted article's
// description, a purchase request, too little money, already owned, leaving,
// and closed. Paying and setting the owned bit are the script's work; the
// window only watches the money (number 43) and the owned bits.

#include "event/sub_screen.h"
#include "platform/kit_types.h"
#include "screens/windows/shop_frame.h"

class CFont;
class CTexture;
struct ArticleRecord;

// Rows the list keeps, and rows its two text textures have room for (five
// rows of 46 pixels each).
constexpr i32 SHOP_ROWS = 12;
constexpr i32 SHOP_TEXT_ROWS = 10;
constexpr i32 SHOP_ROW_HEIGHT = 46;
constexpr i32 SHOP_ROWS_PER_TEXTURE = 5;

// The labels the window posts besides an article's description label.
constexpr u32 SHOP_PURCHASE_OFFSET = 0x10000000;  // description + this: purchase request
constexpr u32 SHOP_LABEL_TOO_DEAR = 0x2000c000;
constexpr u32 SHOP_LABEL_OWNED = 0x2000d000;
constexpr u32 SHOP_LABEL_LEAVE = 0x10001000;
constexpr u32 SHOP_LABEL_CLOSED = 0x10002000;

// Window states, set by WEAPON_SHOP's argument.
constexpr u8 SHOP_CHOOSING = 0;
constexpr u8 SHOP_CONFIRMING = 1;  // no input; a purchase request sets it
constexpr u8 SHOP_CLOSING = SHOP_FRAME_CLOSING;

class CWeaponShopWindow : public CSubScreen {
 public:
  CWeaponShopWindow(CEventManager* manager, CSprite2D* skin);
  ~CWeaponShopWindow() override;

  // state := the argument's low byte.
  void SetState(i32 arg) override;
  // Input, highlight, frame and list; true (and 0x10002000 posted) once the
  // frame has closed.
  bool Update() override;
  void Draw() override;

  void UpdateCursor();
  void UpdateGlow();
  void UpdateList();
  void DrawList();

  // An offered row: owned already, and within the money.
  bool Owned(i32 row) const;
  bool Affordable(i32 row) const;

  CTexture* textTexture[2] = {};
  CFont* font24 = nullptr;
  CFont* font20 = nullptr;
  CSprite2D* textSprite[2] = {};
  u8 state = SHOP_CHOOSING;
  ShopFrame frame{};
  i32 cursor = 0;
  i32 lastCursor = 0;
  i32 lastDescribed = -1;
  i32 glowPhase[SHOP_ROWS] = {};
  i32 glow[SHOP_ROWS] = {};
  i32 inputDelay = 10;
  i32 glowDelay = 10;
  i32 count = 0;
  const ArticleRecord* entries[SHOP_ROWS + 1] = {};  // the one after the last is null
  i32 ids[SHOP_ROWS] = {};                           // owned-bit index of each entry
  f32 rowX[SHOP_ROWS] = {};
  f32 rowY[SHOP_ROWS] = {};
  f32 iconX[SHOP_ROWS] = {};
  f32 iconY[SHOP_ROWS] = {};
  f32 slide[SHOP_ROWS] = {};
  f32 scroll = 0.0f;
  i32 alpha[SHOP_ROWS] = {};
  i32 blinkCounter = 0;
  f32 barX = 264.0f;
  f32 barY = 92.0f;
  f32 barSlide = 8.0f;
  i32 barAlpha = -128;
  f32 thumbLength = 178.0f;
  f32 scrollRange = 0.0f;
  // The state of the previous list update: a close starts when it was not 2.
  u8 listState = SHOP_CHOOSING;

 private:
  void ChooseArticles();
  void WriteTexts();
  void DrawRowTexts();
  void DrawRowMarks();
  void DrawScrollBar();
  i32 RowAlpha(i32 row) const;
};

// Puts the weapon shop's maker into SubScreenMakers[SLOT_WEAPON_SHOP].
void RegisterWeaponShopWindow();
