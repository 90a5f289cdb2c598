#pragma once
// The four fixed tables of the game's equipment: knight medals, items, swords
// and armours. A row's index plus its table's base is the flag-store bit that
// records owning the article; the equipped item, sword and armour are row
// numbers (flag-store numbers 32, 33 and 34).

#include "platform/kit_types.h"

struct ArticleRecord {
  char name[24];     // Shift-JIS, NUL-terminated; empty for an unused row
  i32 power;         // sword: attack; armour: defence; item: attack of its magic shots
  i32 magicPower;    // sword: attack of the sword's magic shot
  f32 third;         // sword: MP cost of its magic; armour: the heroine's weight
  i32 price;         // in the shop, and the auction's starting price
  i32 firstChapter;  // on sale from this chapter (number 17); 20: never in the shop
  u32 label;         // the shop's description label, 0 when the shop never sells it
};
static_assert(sizeof(ArticleRecord) == 48);

enum ArticleKind : u8 { ARTICLE_MEDAL, ARTICLE_ITEM, ARTICLE_SWORD, ARTICLE_ARMOR };

constexpr i32 MEDAL_ROWS = 7;
constexpr i32 ARTICLE_ROWS = 12;  // items, swords and armours each

// First owned bit of each table.
constexpr i32 MEDAL_BIT_BASE = 16;
constexpr i32 ITEM_BIT_BASE = 32;
constexpr i32 SWORD_BIT_BASE = 48;
constexpr i32 ARMOR_BIT_BASE = 64;

// Chapter value of a row the shop never sells.
constexpr i32 NOT_FOR_SALE = 20;

extern const ArticleRecord KnightMedalTable[MEDAL_ROWS];
extern const ArticleRecord ItemTable[ARTICLE_ROWS];
extern const ArticleRecord SwordTable[ARTICLE_ROWS];
extern const ArticleRecord ArmorTable[ARTICLE_ROWS];

i32 ArticleRowCount(ArticleKind kind);
i32 ArticleBitBase(ArticleKind kind);

// The row of a table; a row outside it (an equipped number from a damaged
// save, say) is a fatal error naming the table and the number.
const ArticleRecord& GetArticle(ArticleKind kind, i32 row);
