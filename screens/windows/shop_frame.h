#pragma once
// The frame of the shop windows (weapon shop and auction): a grid of skin
// tiles that flip into place, a border that grows round it, and a panel
// under it showing the money, which counts down to number 43 whenever the
// script takes some. A plain structure with three free functions; the window
// that owns it steps it once per update and draws it first.

#include "platform/kit_types.h"

class CSprite2D;

constexpr i32 SHOP_FRAME_COLUMNS = 9;
constexpr i32 SHOP_FRAME_ROWS = 5;
constexpr i32 SHOP_FRAME_TILES = SHOP_FRAME_COLUMNS * SHOP_FRAME_ROWS;
constexpr i32 SHOP_PANEL_TILES = 7;
// The window state that closes the frame.
constexpr u8 SHOP_FRAME_CLOSING = 2;

// Tile arrays are indexed by column c and row r as SHOP_FRAME_ROWS * c + r.
struct ShopFrame {
  f32 tileX[SHOP_FRAME_TILES];
  f32 tileY[SHOP_FRAME_TILES];
  f32 tileSrcX[SHOP_FRAME_TILES];
  f32 tileSrcY[SHOP_FRAME_TILES];
  f32 tileSrcW[SHOP_FRAME_TILES];
  f32 tileSrcH[SHOP_FRAME_TILES];
  i32 tileAngle[SHOP_FRAME_TILES];  // 65536 a turn
  i32 tileAlpha[SHOP_FRAME_TILES];
  f32 panelX[SHOP_PANEL_TILES];
  f32 panelY[SHOP_PANEL_TILES];
  f32 panelSrcX[SHOP_PANEL_TILES];
  f32 panelSrcY[SHOP_PANEL_TILES];
  i32 panelAngle[SHOP_PANEL_TILES];
  i32 panelAlpha[SHOP_PANEL_TILES];
  u8 closeStep;  // grows to openStep while closing
  u8 openStep;   // grows to 16 while open
  i32 borderAlpha;
  i32 shownMoney;
  f32 moneySlide;
  i32 moneyAlpha;
};

constexpr i32 ShopTileIndex(i32 column, i32 row) { return SHOP_FRAME_ROWS * column + row; }

// Every field to its start value; the shown money is number 43 now.
void InitShopFrame(ShopFrame* frame);
// One update of the opening (any state but 2) or the closing (state 2). True
// while closing once the four corner tiles have faded out.
bool UpdateShopFrame(u8 state, ShopFrame* frame);
// Queues and draws the tiles, the border, the money panel and the currency
// mark with the skin sprite, then the money label and digits with textSprite,
// whose texture holds the label "持っているお金" at (0, 230, 140, 20) and the
// digit d at (140 + 10d, 230, 10, 20).
void DrawShopFrame(const ShopFrame& frame, CSprite2D* skin, CSprite2D* textSprite);
