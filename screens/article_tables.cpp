// The article rows as the game ships them.

#include "screens/article_tables.h"

#include "app/fatal_error.h"

namespace {

// Names are Shift-JIS and fill up to 23 bytes of their field. Only the gcc
// build turns literals into Shift-JIS; clang (the fuzz build) keeps UTF-8,
// which would not fit, so there the names are left empty.
#if defined(__clang__)
#define ARTICLE_NAME(text) ""
#else
#define ARTICLE_NAME(text) text
#endif

// Every medal row shares one name and has no power or label; rows differ only in price and first
// chapter.
constexpr ArticleRecord Medal(i32 price, i32 firstChapter) {
  return {ARTICLE_NAME("騎士勲章"), 0, 0, 0.0f, price, firstChapter, 0};
}

// An unused row: no name, never on sale.
constexpr ArticleRecord EMPTY_ROW = {"", 0, 0, 0.0f, 0, NOT_FOR_SALE, 0};

}  // namespace

// Only row 5 is sold: it costs 2000 from chapter 13, and its owned bit is 16 + 5 = 21.
const ArticleRecord KnightMedalTable[MEDAL_ROWS] = {
    Medal(0, NOT_FOR_SALE), Medal(0, NOT_FOR_SALE), Medal(0, NOT_FOR_SALE), Medal(0, NOT_FOR_SALE),
    Medal(0, NOT_FOR_SALE), Medal(2000, 13),        Medal(0, NOT_FOR_SALE),
};

// Row 1 sells for 100 from chapter 1. Owned bits run from 32 for row 0 to 43 for row 11, and rows
// 10 and 11 are unused.
const ArticleRecord ItemTable[ARTICLE_ROWS] = {
    {ARTICLE_NAME("何も持っていない"), 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("ポーション"), 0, 0, 0.0f, 100, 1, 0x20000000},
    {ARTICLE_NAME("女神のアンク"), 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("レアナウォッチ"), 0, 0, 0.0f, 3000, 13, 0},
    {ARTICLE_NAME("ネコミミ"), 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("魔法ニィファイア"), 50, 0, 0.0f, 1000, 12, 0},
    {ARTICLE_NAME("魔法クイックヒール"), 0, 0, 0.0f, 1400, 12, 0},
    {ARTICLE_NAME("魔法バスターメーカー"), 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("魔法ニィブリザンダー"), 300, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("魔法マスターヒール"), 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    EMPTY_ROW,
    EMPTY_ROW,
};

// Swords own bits 48 to 59; row 3 sells for 2000 from chapter 1, and row 7 for 20000 from chapter
// 14.
const ArticleRecord SwordTable[ARTICLE_ROWS] = {
    {ARTICLE_NAME("ショートソード"), 5, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("ナイトソード"), 8, 6, 6.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("失礼剣"), 7, 4, 4.0f, 1500, 12, 0},
    {ARTICLE_NAME("フランベルジュ"), 10, 10, 12.0f, 2000, 1, 0x20001000},
    {ARTICLE_NAME("ロイヤルソード"), 12, 6, 6.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("サンライトセイバー"), 14, 2, 0.0f, 8000, 3, 0x20002000},
    {ARTICLE_NAME("グラディウス"), 15, 8, 4.0f, 15000, 4, 0x20003000},
    {ARTICLE_NAME("セシリアルソード"), 20, 160, 32.0f, 20000, 14, 0},
    {ARTICLE_NAME("ソーサラー鞘"), 24, 16, 8.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("神剣ソーサラー"), 40, 20, 12.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("幻魔ティエラ＝カオス"), 99, 100, 4.0f, 0, NOT_FOR_SALE, 0},
    EMPTY_ROW,
};

// Armours own bits 64 to 75; most rows weigh 0.375, rows 5 and 9 weigh 2.0, and row 4 weighs
// 0.125.
const ArticleRecord ArmorTable[ARTICLE_ROWS] = {
    {ARTICLE_NAME("レザーベスト"), 7, 0, 0.375f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("リネンブレスト"), 9, 0, 0.375f, 1500, 1, 0x20004000},
    {ARTICLE_NAME("ブリガンディ"), 12, 0, 0.375f, 3000, 2, 0x20005000},
    {ARTICLE_NAME("イリスフィードロリカ"), 14, 0, 0.375f, 6000, 3, 0x20006000},
    {ARTICLE_NAME("パピヨンケープ"), 5, 0, 0.125f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("鉛の鎧"), 11, 0, 2.0f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("お嬢様ブラ"), 1, 0, 0.375f, 0, NOT_FOR_SALE, 0},
    {ARTICLE_NAME("プラチナチェスト"), 17, 0, 0.375f, 10000, 4, 0x20007000},
    {ARTICLE_NAME("パンツァードレス"), 22, 0, 0.375f, 28000, 14, 0},
    {ARTICLE_NAME("トロンチェスト"), 20, 0, 2.0f, 0, NOT_FOR_SALE, 0},
    EMPTY_ROW,
    EMPTY_ROW,
};

namespace {

// There is one entry per kind, giving the rows, the count the range check uses and the first owned
// bit.
struct TableInfo {
  const ArticleRecord* rows;
  i32 count;
  i32 bitBase;
  const char* what;  // for the error message
};

const TableInfo& Info(ArticleKind kind) {
  // The array is built once in the enum's order, so kind indexes it directly and must be one of
  // the four kinds.
  static const TableInfo tables[] = {
      {KnightMedalTable, MEDAL_ROWS, MEDAL_BIT_BASE, "騎士勲章"},
      {ItemTable, ARTICLE_ROWS, ITEM_BIT_BASE, "アイテム"},
      {SwordTable, ARTICLE_ROWS, SWORD_BIT_BASE, "剣"},
      {ArmorTable, ARTICLE_ROWS, ARMOR_BIT_BASE, "鎧"},
  };
  return tables[kind];
}

}  // namespace

i32 ArticleRowCount(ArticleKind kind) { return Info(kind).count; }
i32 ArticleBitBase(ArticleKind kind) { return Info(kind).bitBase; }

const ArticleRecord& GetArticle(ArticleKind kind, i32 row) {
  const TableInfo& t = Info(kind);
  // Sword row 12 fails here: the message names the sword table, the number 12, and 11 as the top
  // of the range.
  if (row < 0 || row >= t.count) {
    ThrowFatal("%sの番号%dが範囲 0 から %d を超えています。", t.what, row, t.count - 1);
  }
  // This is a reference into a static table, valid for the whole run.
  return t.rows[row];
}
