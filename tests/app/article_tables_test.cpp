// The article tables: record layout, which rows the shop and the auction
// sell, the starting and unused rows, Shift-JIS names and the checked lookup.

#include "app/article_tables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "app/fatal_error.h"

namespace {

// Names one record by its table and its row in that table.
struct Row {
  ArticleKind kind;
  i32 row;
};

// Walks medals, items, swords, then armours, each from row 0 to its ArticleRowCount. The
// labelled-row test compares against this order, so it must match the shop's list: items, swords,
// armours (medals carry no label).
std::vector<Row> AllRows() {
  std::vector<Row> rows;
  for (ArticleKind k : {ARTICLE_MEDAL, ARTICLE_ITEM, ARTICLE_SWORD, ARTICLE_ARMOR}) {
    for (i32 r = 0; r < ArticleRowCount(k); ++r) rows.push_back({k, r});
  }
  return rows;
}

// Fixes the record's field offsets, the medal row count and each table's owned-bit base. A name
// whose strlen is below its array size has its terminating zero inside the field.
TEST(ArticleTables, RecordLayoutAndTableShape) {
  EXPECT_EQ(offsetof(ArticleRecord, power), 24u);
  EXPECT_EQ(offsetof(ArticleRecord, magicPower), 28u);
  EXPECT_EQ(offsetof(ArticleRecord, third), 32u);
  EXPECT_EQ(offsetof(ArticleRecord, price), 36u);
  EXPECT_EQ(offsetof(ArticleRecord, firstChapter), 40u);
  EXPECT_EQ(offsetof(ArticleRecord, label), 44u);
  EXPECT_EQ(ArticleRowCount(ARTICLE_MEDAL), 7);
  EXPECT_EQ(ArticleBitBase(ARTICLE_MEDAL), 16);
  EXPECT_EQ(ArticleBitBase(ARTICLE_ITEM), 32);
  EXPECT_EQ(ArticleBitBase(ARTICLE_SWORD), 48);
  EXPECT_EQ(ArticleBitBase(ARTICLE_ARMOR), 64);
  for (const Row& r : AllRows()) {
    const ArticleRecord& a = GetArticle(r.kind, r.row);
    EXPECT_LT(std::strlen(a.name), sizeof a.name) << r.kind << ":" << r.row;
  }
}

// Every row with a nonzero label counts as a shop row; every other row must start in chapter 20 or
// in chapters 12 to 14. The window offers a row only when its label is nonzero and its first
// chapter has been reached.
TEST(ArticleTables, ShopSellsEightLabelledRowsAndEveryOtherRowIsForTheAuctionOrNobody) {
  struct Sold {
    ArticleKind kind;
    i32 row, chapter;
  };
  const Sold shop[] = {{ARTICLE_ITEM, 1, 1},  {ARTICLE_SWORD, 3, 1}, {ARTICLE_SWORD, 5, 3},
                       {ARTICLE_SWORD, 6, 4}, {ARTICLE_ARMOR, 1, 1}, {ARTICLE_ARMOR, 2, 2},
                       {ARTICLE_ARMOR, 3, 3}, {ARTICLE_ARMOR, 7, 4}};
  std::vector<std::string> labelled;
  for (const Row& r : AllRows()) {
    const ArticleRecord& a = GetArticle(r.kind, r.row);
    if (a.label != 0) {
      labelled.push_back(std::to_string(r.kind) + ":" + std::to_string(r.row));
    } else {
      EXPECT_TRUE(a.firstChapter == 20 || (a.firstChapter >= 12 && a.firstChapter <= 14))
          << r.kind << ":" << r.row;
    }
  }
  // ASSERT stops the test here, so the loop below never indexes past a shorter list.
  ASSERT_EQ(labelled.size(), 8u);
  for (u32 i = 0; i < 8; ++i) {
    const ArticleRecord& a = GetArticle(shop[i].kind, shop[i].row);
    EXPECT_EQ(labelled[i], std::to_string(shop[i].kind) + ":" + std::to_string(shop[i].row));
    EXPECT_EQ(a.firstChapter, shop[i].chapter) << i;
    // Labels rise by 0x1000 in list order. For example, i = 3 (sword 6) must carry 0x20003000. The
    // window adds SHOP_PURCHASE_OFFSET to this label for a purchase request.
    EXPECT_EQ(a.label, 0x20000000u + 0x1000u * i) << i;
  }
  // The auction's offerings and their base prices.
  const Sold auction[] = {{ARTICLE_MEDAL, 5, 13}, {ARTICLE_ITEM, 3, 13}, {ARTICLE_ITEM, 5, 12},
                          {ARTICLE_ITEM, 6, 12},  {ARTICLE_ITEM, 7, 20}, {ARTICLE_SWORD, 2, 12},
                          {ARTICLE_SWORD, 7, 14}, {ARTICLE_ARMOR, 8, 14}};
  // Matched to auction[] by index, so item 7 (chapter 20) must have price 0.
  const i32 prices[] = {2000, 3000, 1000, 1400, 0, 1500, 20000, 28000};
  for (u32 i = 0; i < 8; ++i) {
    const ArticleRecord& a = GetArticle(auction[i].kind, auction[i].row);
    EXPECT_EQ(a.firstChapter, auction[i].chapter) << i;
    EXPECT_EQ(a.price, prices[i]) << i;
  }
}

// Row 0 of the item, sword and armour tables costs nothing and starts in chapter 20.
TEST(ArticleTables, StartingEquipmentUnusedRowsAndFieldValues) {
  for (ArticleKind k : {ARTICLE_ITEM, ARTICLE_SWORD, ARTICLE_ARMOR}) {
    EXPECT_EQ(GetArticle(k, 0).price, 0);
    EXPECT_EQ(GetArticle(k, 0).firstChapter, 20);
  }
  const Row empty[] = {{ARTICLE_ITEM, 10},
                       {ARTICLE_ITEM, 11},
                       {ARTICLE_SWORD, 11},
                       {ARTICLE_ARMOR, 10},
                       {ARTICLE_ARMOR, 11}};
  for (const Row& r : empty) {
    const ArticleRecord& a = GetArticle(r.kind, r.row);
    EXPECT_EQ(a.name[0], '\0');
    // The OR is zero only if power, magicPower, price and label are all zero. The label is cast
    // because it is unsigned.
    EXPECT_EQ(a.power | a.magicPower | a.price | static_cast<i32>(a.label), 0);
    EXPECT_EQ(a.third, 0.0f);
    EXPECT_EQ(a.firstChapter, 20);
  }
  // Sword 5's magic costs nothing; armour weights; item magic attack.
  EXPECT_EQ(SwordTable[5].magicPower, 2);
  // Compared after truncation to an integer, so any value below 1 passes.
  EXPECT_EQ(static_cast<i32>(SwordTable[5].third), 0);
  EXPECT_EQ(SwordTable[7].magicPower, 160);
  EXPECT_EQ(SwordTable[7].third, 32.0f);
  EXPECT_EQ(ArmorTable[4].third, 0.125f);
  EXPECT_EQ(ArmorTable[5].third, 2.0f);
  EXPECT_EQ(ItemTable[5].power, 50);
  EXPECT_EQ(ItemTable[8].power, 300);
  for (i32 r = 0; r < 7; ++r) EXPECT_STREQ(KnightMedalTable[r].name, "騎士勲章");
}

TEST(ArticleTables, NamesAreShiftJis) {
  // "ポーション" and "幻魔ティエラ＝カオス" as CP932 bytes.
  EXPECT_EQ(std::string(ItemTable[1].name), "\x83\x7C\x81\x5B\x83\x56\x83\x87\x83\x93");
  EXPECT_EQ(std::strlen(SwordTable[10].name), 20u);
  EXPECT_EQ(std::string(SwordTable[10].name, 2), "\x8C\xB6");       // 幻
  EXPECT_EQ(std::string(SwordTable[10].name + 12, 2), "\x81\x81");  // ＝
}

// Out-of-range rows throw FatalError, whose text carries the row and the table's bounds 0 to count
// − 1. The 0x7FFFFFFF case checks that the full value is printed.
TEST(ArticleTables, RowOutsideATableIsTheGamesFatalError) {
  struct Case {
    ArticleKind kind;
    i32 row;
    const char* message;
  };
  const Case cases[] = {
      {ARTICLE_MEDAL, 7, "騎士勲章の番号7が範囲 0 から 6 を超えています。"},
      {ARTICLE_ITEM, -1, "アイテムの番号-1が範囲 0 から 11 を超えています。"},
      {ARTICLE_SWORD, 12, "剣の番号12が範囲 0 から 11 を超えています。"},
      {ARTICLE_ARMOR, 0x7FFFFFFF, "鎧の番号2147483647が範囲 0 から 11 を超えています。"},
  };
  for (const Case& c : cases) {
    try {
      GetArticle(c.kind, c.row);
      // Reached only when no exception is thrown. The loop then goes on with the next case.
      ADD_FAILURE() << c.row << ": no error";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.text, c.message);
    }
  }
  // In-range lookups return a reference into the table itself, checked by address at each table's
  // last row.
  EXPECT_EQ(&GetArticle(ARTICLE_ARMOR, 11), &ArmorTable[11]);
  EXPECT_EQ(&GetArticle(ARTICLE_MEDAL, 6), &KnightMedalTable[6]);
}

}  // namespace
