// The auction window's opening, the bid editor, the rival's turns, the award
// and the per-update animation of the cursor bars and the panels.

#include "screens/windows/auction_window.h"

#include <algorithm>
#include <cstdio>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/sound.h"
#include "field/menu_world.h"
#include "field/chara/value_functions.h"
#include "platform/kit3d.h"
#include "screens/text_atlas.h"
#include "screens/window_pulse.h"

namespace {

// Sound numbers passed to PlaySE: a cursor move, the bid button's press, the quit button, and the
// tick of the counting price display.
constexpr i32 kSeMove = 1;
constexpr i32 kSeBid = 2;
constexpr i32 kSeQuit = 3;
constexpr i32 kSeCount = 23;
// Button indices passed to GetButtonState.
constexpr u8 kButtonDecide = 0;
constexpr u8 kButtonCancel = 1;

// Values of topBidder; the draw code also uses them as the row offset of the bidder's name in the
// text texture.
constexpr i32 kTopBidderNone = 0;
constexpr i32 kTopBidderHeroine = 1;
constexpr i32 kTopBidderRival = 2;
constexpr i32 kMarked = -1;  // digits[0] of an editor to load from the price
// The medal value Award gives the heroine for the offering whose awardBit is -1.
constexpr i32 kMedalWon = 5;

// Colours of the labels and of the money digits written into the text texture.
constexpr u32 kTextColor = 0xFF482808;
constexpr u32 kDigitColor = 0xFF663300;
// Rows of the text texture are 24 pixels apart: the name at y 0, then kRows24 at 24, 48 and on to
// 168, the row positions auction_window_draw.cpp reads back.
constexpr i32 kRowHeight = 24;
// The money label and its ten digits share one font-20 row at y 230, the digits 10 pixels apart
// from x 140.
constexpr i32 kMoneyRowY = 230;
constexpr i32 kMoneyDigitX = 140;
constexpr i32 kMoneyDigitStep = 10;

// The texts of the font-24 rows after the offering's name, one a row.
constexpr const char* kRows24[] = {
    "現在の価格",   "０１２３４５６７８９", "最高額入札者",         "　　　　なし",
    "ユルメラアン", "　その他の人",         "バスター入札！やめる",
};

// The offerings: the article put up, its icon cell and what winning sets.
constexpr AuctionOffering kOfferings[AUCTION_OFFERINGS] = {
    {ARTICLE_MEDAL, 5, 200, 296, -1}, {ARTICLE_ITEM, 3, 120, 256, 35},
    {ARTICLE_ITEM, 5, 200, 256, 37},  {ARTICLE_ITEM, 6, 0, 296, 38},
    {ARTICLE_ITEM, 7, 40, 296, 39},   {ARTICLE_SWORD, 2, 80, 336, 50},
    {ARTICLE_SWORD, 7, 40, 376, 55},  {ARTICLE_ARMOR, 8, 80, 456, 72},
};

// The panels' alpha ceilings: they rise past 255 so that each stays lit a
// while after the one before.
constexpr i32 kOfferCeiling = 383;
constexpr i32 kPriceCeiling = 319;
constexpr i32 kBidderCeiling = 255;
// Alpha change per update for the panels and for the fading cursor bars.
constexpr i32 kPanelFade = 24;
constexpr i32 kBarFade = 16;

// Narrows a 64-bit sum or product back to i32, saturating at the ends instead of wrapping.
i32 ClampToI32(i64 v) { return static_cast<i32>(std::clamp<i64>(v, INT32_MIN, INT32_MAX)); }

// The price as the editor and the display can hold it.
i32 EditorPrice() { return std::clamp(GameFlags->GetNum(F_AUCTION_PRICE), 0, AUCTION_PRICE_MAX); }

// One opening step of a panel: alpha climbs 24 up to its ceiling, and once it is above 0 the slide
// offset shrinks one pixel a step, so the starting slide of 8 reaches 0 after 8 visible updates.
void RiseTo(i32* alpha, f32* slide, i32 ceiling) {
  *alpha = std::min(*alpha + kPanelFade, ceiling);
  if (*alpha > 0) *slide = std::max(*slide - 1.0f, 0.0f);
}

// One closing step: alpha drops 24 with no floor, and the slide grows only once alpha is under
// 255, so the offering panel, from 383, starts sliding on its sixth step (383 down to 239).
void FallAway(i32* alpha, f32* slide) {
  *alpha -= kPanelFade;
  if (*alpha < 255) *slide += 1.0f;
}

// The price display's step toward the price: the gap's leading digits in
// nines, then one more with the counting sound.
void CountUp(i32* shown, i32 price) {
  // Example: price 1500 and shown 0 give a gap of 1500, so 98 is added and the tick makes 99; gaps
  // under 20 close one a step. A shown value at or above the price is left as it is, never
  // lowered.
  const i64 gap = static_cast<i64>(price) - *shown;
  i32 add = 0;
  if (gap >= 20000) {
    add = 9998;
  } else if (gap >= 2000) {
    add = 998;
  } else if (gap >= 200) {
    add = 98;
  } else if (gap >= 20) {
    add = 8;
  }
  *shown += add;
  if (price > *shown) {
    PlaySE(kSeCount);
    ++*shown;
  }
}

// The step a raise is rounded up by, by its size; 0 for none.
i64 RaiseStep(i64 price) {
  // The thresholds test the raised price, not the raise: 1150 steps by 100, 600 by 50, and 100 or
  // less is not stepped.
  if (price > 80000) return 10000;
  if (price > 10000) return 1000;
  if (price > 5000) return 500;
  if (price > 750) return 100;
  if (price > 500) return 50;
  if (price > 100) return 10;
  return 0;
}

}  // namespace

// Out-of-range numbers, -1 among them, fall back to the last offering, so a raw stored value can
// be passed.
const AuctionOffering& GetAuctionOffering(i32 offering) {
  if (offering < 0 || offering >= AUCTION_OFFERINGS) offering = AUCTION_OFFERINGS - 1;
  return kOfferings[offering];
}

i32 AuctionGiveUpThreshold(i64 price, i32 basePrice, i32 lastRaise, i32 bidCount) {
  // Integer quotients, as the price, its floor and the raise are whole.
  const i64 base = basePrice;
  // With whole-number division, a and b take only whole values: a is 0 until the price minus 15%
  // of the base reaches five times the base, then 1; b is 0, 1 or 2 by how often three-eighths of
  // the base fits into the last raise.
  const i64 aDivisor = base * 500 / 100;
  const i64 bDivisor = base * 75 / 100;
  f32 a = 1.0f;
  if (aDivisor != 0)
    a = static_cast<f32>(std::clamp<i64>((price - base * 15 / 100) / aDivisor, 0, 1));
  f32 b = 2.0f;
  if (bDivisor != 0)
    b = static_cast<f32>(std::clamp<i64>(2 * static_cast<i64>(lastRaise) / bDivisor, 0, 2));
  // c grows with the bids made, from 0.25 at none to 2.0 at twenty. Example: base 1000, price
  // 5150, last raise 400 and four bids give a = 1, b = 1 (800 / 750) and c = 0.6, so a threshold
  // of 600.
  const f32 c = std::clamp(static_cast<f32>(bidCount * 1.75 / 20 + 0.25), 0.25f, 2.0f);
  // The product is capped at 1, so the threshold lies in 0..1000.
  const f32 p = std::clamp(a * b * c, 0.0f, 1.0f);
  return static_cast<i32>(p * 1000.0f);
}

i64 AuctionRaise(i64 price, i32 roll) {
  // The raise is (roll + 1) twentieths of the price, 5% to 30% for rolls 0..5.
  i64 next = price + price * (roll + 1) / 20;
  if (next - price > 9000) next = price + 9000;
  if (next - price < 10) next = price + 10;
  const i64 step = RaiseStep(next);
  // This always moves to the next multiple strictly above: price 100 with roll 0 gives 105, the
  // minimum raise lifts it to 110, and stepping gives 120 since 110 is already a multiple of 10;
  // price 1000 with roll 2 gives 1150, then 1200.
  if (step != 0) next = (next + step) - (next + step) % step;
  return std::min<i64>(next, AUCTION_PRICE_MAX);
}

CAuctionWindow::CAuctionWindow(CEventManager* m, CSprite2D* skinSprite)
    : CSubScreen(m, skinSprite) {
  // The text texture holds every string the window draws; it is written once here and afterwards
  // only read by the draw code.
  textTexture = CreateTextAtlas();
  font24 = CFont::Create(WINDOW_FONT_FACE, 24, 0, 0);
  font20 = CFont::Create(WINDOW_FONT_FACE, 20, 0, 0);
  sprite = CSprite2D::Create(128, 1, false);
  CSprite2D::SetTexture(sprite, 0, textTexture);
  InitShopFrame(&frame);

  // F_AUCTION_IN receives the patience count and the running price starts at 0; the start price is
  // only set once the frame has opened, in CheckOpening.
  GameFlags->SetNum(F_AUCTION_IN, AUCTION_PATIENCE);
  GameFlags->SetNum(F_AUCTION_PRICE, 0);
  const i32 offering = MenuWorld::HeroineValue(VAL_act_item, -1);
  const AuctionOffering& o = GetAuctionOffering(offering);
  const ArticleRecord& article = GetArticle(o.kind, o.row);
  offerIconX = o.iconX;
  offerIconY = o.iconY;
  // The base price drives both the start price and the rival's give-up odds.
  basePrice = article.price;
  // The raw offering number is stored, not the clamped one; Award maps it through
  // GetAuctionOffering again, so both pick the same offering.
  GameFlags->SetNum(F_auction_now, MenuWorld::HeroineValue(VAL_act_item, -1));

  // Row 0 is the offering's name; the loop fills the rows below it with kRows24.
  WriteAtlasText(textTexture, font24, 0, 0, kTextColor, article.name);
  i32 y = kRowHeight;
  for (const char* text : kRows24) {
    WriteAtlasText(textTexture, font24, 0, y, kTextColor, text);
    y += kRowHeight;
  }
  WriteAtlasText(textTexture, font20, 0, kMoneyRowY, kTextColor, "持っているお金");
  for (i32 d = 0; d < 10; ++d) {
    char digit[4];
    std::snprintf(digit, sizeof digit, "%d", d);
    WriteAtlasText(textTexture, font20, kMoneyDigitX + kMoneyDigitStep * d, kMoneyRowY, kDigitColor,
                   digit);
  }
}

CAuctionWindow::~CAuctionWindow() {
  ReleaseHandle(textTexture);
  ReleaseHandle(font24);
  ReleaseHandle(font20);
  ReleaseHandle(sprite);
}

void CAuctionWindow::SetState(i32 arg) {
  switch (arg) {
    case AUCTION_STATE_INPUT:
      state = AUCTION_STATE_INPUT;
      // The editor is marked after a rival raise, so it starts from the new price rather than the
      // player's last digits.
      if (digits[0] == kMarked) LoadEditor();
      break;
    case AUCTION_STATE_NO_INPUT:
    case AUCTION_STATE_CLOSING:
      state = static_cast<i8>(arg);
      break;
    case AUCTION_STATE_RIVAL_TURN:
      RivalTurn();
      break;
    default:
      break;
  }
}

// opened is set by CheckOpening on the first update in which all four frame corners are fully lit.
bool CAuctionWindow::IsFinished() { return opened != 0; }

// Order matters: InputBid records lastCursor before moving the cursor, so AnimateCursor sees the
// move in the same update and restarts that bar's pulse; CheckOpening reads the frame after
// UpdateShopFrame has advanced it.
bool CAuctionWindow::Update() {
  InputBid();
  AnimateCursor();
  const bool closed = UpdateShopFrame(static_cast<u8>(state), &frame);
  AnimatePanels();
  CheckOpening();
  return closed;
}

// The editor takes the price, held to what six digits show.
void CAuctionWindow::LoadEditor() {
  // Example: price 12345 loads 0, 1, 2, 3, 4, 5; lastBid takes the price so that loading does not
  // sound as a change.
  const i32 price = EditorPrice();
  i32 place = 100000;
  for (i32& d : digits) {
    d = price / place % 10;
    place /= 10;
  }
  lastBid = price;
}

i32 CAuctionWindow::EditorValue() const {
  if (digits[0] == kMarked) return EditorPrice();
  i32 value = 0;
  // Builds the number most significant digit first: 0, 0, 4, 0, 7, 5 gives 4075.
  for (i32 d : digits) value = value * 10 + d;
  return value;
}

void CAuctionWindow::InputBid() {
  if (state != AUCTION_STATE_INPUT) {
    // While input is off, the cursor and its previous value both sit on the last digit, so no move
    // sound or pulse restart fires when input resumes.
    cursor = lastCursor = 5;
    return;
  }
  // A rival's turn taken without turning input off leaves the editor marked.
  if (digits[0] == kMarked) LoadEditor();
  // A move or a change of the previous update sounds now.
  if (cursor != lastCursor) PlaySE(kSeMove);
  const i32 value = EditorValue();
  if (value != lastBid) PlaySE(kSeCount);
  lastCursor = cursor;
  lastBid = value;

  // The cursor moves over all eight places; when it rests on a digit, the same input also steps
  // that digit through ten values.
  MoveCursor(&cursor, AUCTION_CURSOR_PLACES, true, false);
  if (cursor >= 0 && cursor < AUCTION_EDITOR_DIGITS) MoveCursor(&digits[cursor], 10, false, true);

  // Decide on a digit jumps to the bid button, on the bid button places the bid, and on the quit
  // button posts the quit label; the bid sound plays whatever PlaceBid decides.
  if (GetButtonState(kButtonDecide) == INPUT_PRESSED) {
    if (cursor < AUCTION_EDITOR_DIGITS) {
      cursor = AUCTION_CURSOR_BID;
    } else if (cursor == AUCTION_CURSOR_BID) {
      PlaceBid();
      PlaySE(kSeBid);
    } else {
      manager->CtrlGoto(AUCTION_LABEL_QUIT);
      PlaySE(kSeQuit);
    }
  } else if (GetButtonState(kButtonCancel) == INPUT_PRESSED) {
    // Cancel only moves the cursor to the quit button; quitting still takes a decide press.
    cursor = AUCTION_CURSOR_QUIT;
  }
}

void CAuctionWindow::PlaceBid() {
  const i32 bid = EditorValue();
  const i32 price = GameFlags->GetNum(F_AUCTION_PRICE);
  // A bid must exceed the price and fit the money held; each failing case posts its label and
  // changes nothing else.
  if (bid <= price) {
    manager->CtrlGoto(AUCTION_LABEL_BID_TOO_LOW);
  } else if (bid > GameFlags->GetNum(NUM_money)) {
    manager->CtrlGoto(AUCTION_LABEL_BID_TOO_HIGH);
  } else {
    // On acceptance one unit of patience is used, and the label offset is the patience left, so
    // the first accepted bid of five posts AUCTION_LABEL_BID_ACCEPTED + 4.
    --patience;
    ++bidCount;
    lastRaise = ClampToI32(static_cast<i64>(bid) - price);
    GameFlags->SetNum(F_AUCTION_PRICE, bid);
    topBidder = kTopBidderHeroine;
    manager->CtrlGoto(AUCTION_LABEL_BID_ACCEPTED + static_cast<u32>(patience));
  }
}

bool CAuctionWindow::RivalGivesUp() {
  // Before any bid there is nothing for the rival to give up on.
  if (topBidder == kTopBidderNone) return false;
  const i32 price = GameFlags->GetNum(F_AUCTION_PRICE);
  // At the ceiling the rival cannot raise, so it always yields.
  if (price >= AUCTION_PRICE_MAX) return true;
  // GameRand() % 1000 falls in 0..999, so a threshold of 600 gives up on 600 of those values.
  return GameRand() % 1000 < AuctionGiveUpThreshold(price, basePrice, lastRaise, bidCount);
}

void CAuctionWindow::RivalTurn() {
  if (RivalGivesUp()) {
    // Whoever is top bidder when the rival yields wins: the heroine gets the offering and pays;
    // otherwise one of AUCTION_RIVAL_WIN_VARIANTS labels is picked.
    if (topBidder == kTopBidderHeroine) {
      manager->CtrlGoto(AUCTION_LABEL_HEROINE_WINS);
      Award();
    } else {
      manager->CtrlGoto(AUCTION_LABEL_RIVAL_WINS +
                        static_cast<u32>(GameRand() % AUCTION_RIVAL_WIN_VARIANTS));
    }
    return;
  }
  const i32 price = GameFlags->GetNum(F_AUCTION_PRICE);
  const i32 next = ClampToI32(AuctionRaise(price, GameRand() % 6));
  ++bidCount;
  lastRaise = ClampToI32(static_cast<i64>(next) - price);
  GameFlags->SetNum(F_AUCTION_PRICE, next);
  topBidder = kTopBidderRival;
  // Marks the editor so that the player's next turn starts from the new price.
  digits[0] = kMarked;
  // Running out of patience is tested first; then a price at or above the money, which no bid
  // could top; otherwise the label number is the patience left.
  if (patience <= 0) {
    manager->CtrlGoto(AUCTION_LABEL_OUT_OF_BIDS);
  } else if (next >= GameFlags->GetNum(NUM_money)) {
    manager->CtrlGoto(AUCTION_LABEL_BEYOND_MONEY);
  } else {
    manager->CtrlGoto(static_cast<u32>(patience));
  }
}

// The heroine has won: the offering by number 771, and the price paid, the
// money never going below 0.
void CAuctionWindow::Award() {
  const AuctionOffering& o = GetAuctionOffering(GameFlags->GetNum(F_auction_now));
  // An awardBit of -1 means the medal, given through a heroine value rather than a flag bit.
  if (o.awardBit < 0) {
    MenuWorld::SetHeroineValue(VAL_medal, kMedalWon);
  } else {
    GameFlags->SetBit(o.awardBit, true);
  }
  // Computed in 64 bits and clamped, so a price above the money held leaves 0, never a negative or
  // wrapped amount.
  const i64 left =
      static_cast<i64>(GameFlags->GetNum(NUM_money)) - GameFlags->GetNum(F_AUCTION_PRICE);
  GameFlags->SetNum(NUM_money, static_cast<i32>(std::clamp<i64>(left, 0, INT32_MAX)));
}

void CAuctionWindow::AnimateCursor() {
  // A move restarts the new place's pulse from CURSOR_PULSE_START.
  if (cursor != lastCursor) barPhase[cursor] = CURSOR_PULSE_START;
  for (i32 k = 0; k < AUCTION_CURSOR_PLACES; ++k) {
    // The mask keeps the phase in 0..2047, one full turn.
    barPhase[k] = (barPhase[k] + CURSOR_PULSE_STEP) & 2047;
    if (state == AUCTION_STATE_INPUT && k == cursor) {
      // The focused bar's alpha follows the sine of its phase, centred on 96 with 64 as the
      // multiplier.
      barAlpha[k] = static_cast<i32>(GetSin(barPhase[k]) * 64.0f + 96.0f);
    } else {
      // Clamped to 0 when drawn: held there, so it cannot run down for ever.
      barAlpha[k] = std::max(barAlpha[k] - kBarFade, 0);
    }
  }
}

void CAuctionWindow::AnimatePanels() {
  // The ceilings differ, so on closing the offering panel (from 383) stays lit longest; on
  // opening, the panels first show on the 1st, 3rd and 6th update, since the price and bidder
  // panels start at -64 and -128.
  if (state == AUCTION_STATE_CLOSING) {
    FallAway(&offerPanelAlpha, &offerPanelSlide);
    FallAway(&pricePanelAlpha, &pricePanelSlide);
    FallAway(&bidderPanelAlpha, &bidderPanelSlide);
  } else {
    RiseTo(&offerPanelAlpha, &offerPanelSlide, kOfferCeiling);
    RiseTo(&pricePanelAlpha, &pricePanelSlide, kPriceCeiling);
    RiseTo(&bidderPanelAlpha, &bidderPanelSlide, kBidderCeiling);
  }
  // The display counts toward the price on every update, closing included.
  CountUp(&shownPrice, GameFlags->GetNum(F_AUCTION_PRICE));
}

// The first time the frame's four corners are fully lit, the start price.
void CAuctionWindow::CheckOpening() {
  // Only the four corner tiles are checked; any corner below 255 leaves the window unopened for
  // this update.
  for (i32 c : {0, SHOP_FRAME_COLUMNS - 1}) {
    for (i32 r : {0, SHOP_FRAME_ROWS - 1}) {
      if (frame.tileAlpha[ShopTileIndex(c, r)] < 255) return;
    }
  }
  if (opened == 0) {
    // The start price is 10% of the base, e.g. base 1200 opens at 120; if it is at or above the
    // money, the heroine cannot top it and the script is sent to the start-too-dear label.
    const i32 start = ClampToI32(static_cast<i64>(basePrice) * 10 / 100);
    GameFlags->SetNum(F_AUCTION_PRICE, start);
    if (start >= GameFlags->GetNum(NUM_money)) manager->CtrlGoto(AUCTION_LABEL_START_TOO_DEAR);
  }
  // Set on every fully lit update; the check above makes sure the start price is set only once.
  opened = 1;
}

namespace {

// The slot's argument is not used.
CSubScreen* MakeAuctionWindow(CEventManager* manager, CSprite2D* skin, i32 /*arg*/) {
  return new CAuctionWindow(manager, skin);
}

}  // namespace

void RegisterAuctionWindow() { SubScreenMakers[SLOT_AUCTION] = MakeAuctionWindow; }
