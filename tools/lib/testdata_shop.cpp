/*
 * Builds the weapon shop's talk event as one script around the "shop" mark, where WEAPON_SHOP
 * reopens the window in its choosing state. Each row of kShopLines gets two labels, read from the
 * article table through GetArticle: its description label shows the row's line, and that label
 * plus SHOP_PURCHASE_OFFSET charges the price and sets the owned bit. Every answer jumps back to
 * the mark except leaving, which closes the shop and lets the closed label end the talk.
 */
#include "tools/lib/testdata_shop.h"

#include <string>

#include "app/flag_layout.h"
#include "app/article_tables.h"
#include "screens/windows/weapon_shop_window.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace evasm;

// The rows the shop sells, by the names of their owned bits.
constexpr i32 ITEM1_POTION = 1;
constexpr i32 SWORD3_FRAN = 3;
constexpr i32 SWORD5_SUNLIGHT = 5;
constexpr i32 SWORD6_GRADIUS = 6;
constexpr i32 ARMOR1_LINEN = 1;
constexpr i32 ARMOR2_BRIGANDI = 2;
constexpr i32 ARMOR3_LORICA = 3;
constexpr i32 ARMOR7_PLATINUM = 7;

struct ShopLine {
  ArticleKind kind;
  i32 row;
  const char* description;
};
constexpr ShopLine kShopLines[] = {
    {ARTICLE_ITEM, ITEM1_POTION, "体力を回復する薬です。"},
    {ARTICLE_SWORD, SWORD3_FRAN, "炎のように波打つ刃の剣です。"},
    {ARTICLE_SWORD, SWORD5_SUNLIGHT, "陽の光を宿した剣です。"},
    {ARTICLE_SWORD, SWORD6_GRADIUS, "よく鍛えられた鋭い剣です。"},
    {ARTICLE_ARMOR, ARMOR1_LINEN, "軽い布の胸当てです。"},
    {ARTICLE_ARMOR, ARMOR2_BRIGANDI, "鉄片を縫い込んだ鎧です。"},
    {ARTICLE_ARMOR, ARMOR3_LORICA, "しなやかな鱗の鎧です。"},
    {ARTICLE_ARMOR, ARMOR7_PLATINUM, "白金で作られた胸当てです。"},
};

// What a purchase adds to the money: minus the article's price.
i32 PurchaseAmount(const ShopLine& line) { return -GetArticle(line.kind, line.row).price; }
u32 DescriptionLabel(const ShopLine& line) { return GetArticle(line.kind, line.row).label; }
// The row is both the index GetArticle reads and the offset from the kind's bit base, so
// ARMOR3_LORICA's owned bit is ArticleBitBase(ARTICLE_ARMOR) + 3.
i32 OwnedBit(const ShopLine& line) { return ArticleBitBase(line.kind) + line.row; }

}  // namespace

EvAsm ShopEvent() {
  EvAsm a;
  a.Mark("shop");
  // Every label below jumps back here, so the window asks again after each line.
  a.Op(WEAPON_SHOP, SHOP_CHOOSING);
  for (const ShopLine& line : kShopLines) {
    a.Label(DescriptionLabel(line));
    a.Op(PAGE).Text(line.description).Op(GOTO, "shop");
  }
  // The window asks for the purchase in state 1; paid, the shop goes on.
  for (const ShopLine& line : kShopLines) {
    // Walks the same table in the same order as the loop above, so each purchase label sits at its
    // own description label plus the fixed offset.
    a.Label(DescriptionLabel(line) + SHOP_PURCHASE_OFFSET);
    // The amount is the negated price, so a price of 50 adds -50 to the money.
    a.Op(ADD_VALUE, FLUG, NUM_money, PurchaseAmount(line));
    a.Op(BIT, FLUG, OwnedBit(line), 1);
    a.Op(PAGE).Op(GOTO, "shop");
  }
  a.Label(SHOP_LABEL_TOO_DEAR);
  a.Op(PAGE).Text("お金が足りないようですね。").Op(GOTO, "shop");
  a.Label(SHOP_LABEL_OWNED);
  a.Op(PAGE).Text("それはもうお持ちですよ。").Op(GOTO, "shop");
  a.Label(SHOP_LABEL_LEAVE);
  // Leaving asks the window to close instead of jumping back.
  a.Op(PAGE).Text("またどうぞ。").Op(WEAPON_SHOP, SHOP_CLOSING);
  a.Label(SHOP_LABEL_CLOSED);
  a.Op(PAGE).Op(END);
  return a;
}

void AddShopFiles(std::vector<PackItem>* items) {
  AddFixtureEvent(items, SHOP_EVENT, ShopEvent());
}
