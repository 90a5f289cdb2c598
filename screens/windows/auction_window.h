#pragma once
// The auction window: the sub-screen that AUCTION opens in the third slot.
// Today's offering goes up for auction between the heroine and one rival.
// The player enters bids with a six-digit editor; the rival answers a bid
// when the script asks for its turn, by giving up or by raising. The window
// never talks: every event is a jump of the script to one of its labels
// (screens/windows/auction_labels.h), and the script talks and asks for the next turn. When the heroine
// wins, the window hands over the offering and takes the money. The running
// price lives in number 772, where the script can read it.

#include "event/sub_screen.h"
#include "platform/kit_types.h"
#include "app/article_tables.h"
#include "screens/windows/auction_labels.h"
#include "screens/windows/shop_frame.h"

class CFont;
class CTexture;

constexpr i32 AUCTION_PRICE_MAX = 999999;
constexpr i32 AUCTION_PATIENCE = 5;  // the bids the heroine may make
constexpr i32 AUCTION_OFFERINGS = 8;
constexpr i32 AUCTION_EDITOR_DIGITS = 6;
constexpr i32 AUCTION_CURSOR_BID = 6;   // the bid button
constexpr i32 AUCTION_CURSOR_QUIT = 7;  // the quit button
constexpr i32 AUCTION_CURSOR_PLACES = 8;

// The article an offering puts up and where its icon is in the skin
// picture. Offerings outside 0..7 (act_item's -1 among them) are the last.
struct AuctionOffering {
  ArticleKind kind;
  i32 row;
  f32 iconX, iconY;
  i32 awardBit;  // the owned bit set on winning; -1: the knight medal, by `medal`
};
const AuctionOffering& GetAuctionOffering(i32 offering);

// The rival's chance of giving up after a bid of the heroine's, in
// thousandths (the roll rand() % 1000 gives up below it), for the price, the
// offering's base price, the last raise and the bids made so far. A base
// price too small for a divisor counts at the top of that factor's range.
i32 AuctionGiveUpThreshold(i64 price, i32 basePrice, i32 lastRaise, i32 bidCount);
// The rival's raise from price with the roll rand() % 6: at least 10, cut to
// 9000 before it is stepped up to the next multiple of a step by size, and
// never above 999999.
i64 AuctionRaise(i64 price, i32 roll);

class CAuctionWindow : public CSubScreen {
 public:
  CAuctionWindow(CEventManager* manager, CSprite2D* skin);
  ~CAuctionWindow() override;

  // 0 the player's turn (the editor loads the price when marked), 1 input
  // off, 2 closing, 3 the rival's turn at once, ending in a jump.
  void SetState(i32 arg) override;
  // True once the frame has opened fully and the start price is set.
  bool IsFinished() override;
  // True once the closing frame has closed.
  bool Update() override;
  void Draw() override;

  void InputBid();
  // The give-up test of the rival's turn; rolls only when the outcome is
  // open.
  bool RivalGivesUp();
  void AnimateCursor();
  void AnimatePanels();
  void DrawBars();
  void DrawPanels();

  // The editor's value, with a marked editor read as the price it would load.
  i32 EditorValue() const;

  CTexture* textTexture = nullptr;
  CFont* font24 = nullptr;
  CFont* font20 = nullptr;
  CSprite2D* sprite = nullptr;

  i8 state = AUCTION_STATE_INPUT;
  u8 opened = 0;
  ShopFrame frame{};
  f32 offerPanelX = 298.0f;
  f32 offerPanelY = 104.0f;
  f32 offerIconX = 0.0f;
  f32 offerIconY = 0.0f;
  i32 offerPanelAlpha = 0;
  f32 offerPanelSlide = 8.0f;
  i32 patience = AUCTION_PATIENCE;
  i32 bidCount = 0;
  i32 lastRaise = 0;
  i32 basePrice = 0;
  i32 shownPrice = 0;
  f32 pricePanelX = 272.0f;
  f32 pricePanelY = 160.0f;
  i32 pricePanelAlpha = -64;
  f32 pricePanelSlide = 8.0f;
  i32 topBidder = 0;  // 0 nobody, 1 the heroine, 2 the rival
  f32 bidderPanelX = 272.0f;
  f32 bidderPanelY = 216.0f;
  i32 bidderPanelAlpha = -128;
  f32 bidderPanelSlide = 8.0f;
  i32 cursor = 5;
  i32 lastCursor = 5;
  i32 lastBid = 0;
  i32 barPhase[AUCTION_CURSOR_PLACES] = {};
  i32 barAlpha[AUCTION_CURSOR_PLACES] = {};
  // Most significant first; digits[0] = -1 marks the editor for loading
  // from the price at the player's next turn.
  i32 digits[AUCTION_EDITOR_DIGITS] = {-1, 0, 0, 0, 0, 0};

 private:
  void LoadEditor();
  void PlaceBid();
  void RivalTurn();
  void Award();
  void CheckOpening();
};

// Puts the auction window's maker into SubScreenMakers[SLOT_AUCTION].
void RegisterAuctionWindow();
