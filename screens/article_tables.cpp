// The article rows as the game ships them.

#include "screens/article_tables.h"

#include "app/fatal_error.h"

namespace {

constexpr ArticleRecord Medal(i32 price, i32 firstChapter) {
  return {"騎士勲章", 0, 0, 0.0f, price, firstChapter, 0};
}

// An unused row: no name, never on sale.
constexpr ArticleRecord EMPTY_ROW = {"", 0, 0, 0.0f, 0, NOT_FOR_SALE, 0};

}  // namespace

const ArticleRecord KnightMedalTable[MEDAL_ROWS] = {
    Medal(0, NOT_FOR_SALE), Medal(0, NOT_FOR_SALE), Medal(0, NOT_FOR_SALE), Medal(0, NOT_FOR_SALE),
    Medal(0, NOT_FOR_SALE), Medal(2000, 13),        Medal(0, NOT_FOR_SALE),
};

const ArticleRecord ItemTable[ARTICLE_ROWS] = {
    {"何も持っていない", 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {"ポーション", 0, 0, 0.0f, 100, 1, 0x20000000},
    {"女神のアンク", 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {"レアナウォッチ", 0, 0, 0.0f, 3000, 13, 0},
    {"ネコミミ", 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {"魔法ニィファイア", 50, 0, 0.0f, 1000, 12, 0},
    {"魔法クイックヒール", 0, 0, 0.0f, 1400, 12, 0},
    {"魔法バスターメーカー", 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {"魔法ニィブリザンダー", 300, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {"魔法マスターヒール", 0, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    EMPTY_ROW,
    EMPTY_ROW,
};

const ArticleRecord SwordTable[ARTICLE_ROWS] = {
    {"ショートソード", 5, 0, 0.0f, 0, NOT_FOR_SALE, 0},
    {"ナイトソード", 8, 6, 6.0f, 0, NOT_FOR_SALE, 0},
    {"失礼剣", 7, 4, 4.0f, 1500, 12, 0},
    {"フランベルジュ", 10, 10, 12.0f, 2000, 1, 0x20001000},
    {"ロイヤルソード", 12, 6, 6.0f, 0, NOT_FOR_SALE, 0},
    {"サンライトセイバー", 14, 2, 0.0f, 8000, 3, 0x20002000},
    {"グラディウス", 15, 8, 4.0f, 15000, 4, 0x20003000},
    {"セシリアルソード", 20, 160, 32.0f, 20000, 14, 0},
    {"ソーサラー鞘", 24, 16, 8.0f, 0, NOT_FOR_SALE, 0},
    {"神剣ソーサラー", 40, 20, 12.0f, 0, NOT_FOR_SALE, 0},
    {"幻魔ティエラ＝カオス", 99, 100, 4.0f, 0, NOT_FOR_SALE, 0},
    EMPTY_ROW,
};

const ArticleRecord ArmorTable[ARTICLE_ROWS] = {
    {"レザーベスト", 7, 0, 0.375f, 0, NOT_FOR_SALE, 0},
    {"リネンブレスト", 9, 0, 0.375f, 1500, 1, 0x20004000},
    {"ブリガンディ", 12, 0, 0.375f, 3000, 2, 0x20005000},
    {"イリスフィードロリカ", 14, 0, 0.375f, 6000, 3, 0x20006000},
    {"パピヨンケープ", 5, 0, 0.125f, 0, NOT_FOR_SALE, 0},
    {"鉛の鎧", 11, 0, 2.0f, 0, NOT_FOR_SALE, 0},
    {"お嬢様ブラ", 1, 0, 0.375f, 0, NOT_FOR_SALE, 0},
    {"プラチナチェスト", 17, 0, 0.375f, 10000, 4, 0x20007000},
    {"パンツァードレス", 22, 0, 0.375f, 28000, 14, 0},
    {"トロンチェスト", 20, 0, 2.0f, 0, NOT_FOR_SALE, 0},
    EMPTY_ROW,
    EMPTY_ROW,
};

namespace {

struct TableInfo {
  const ArticleRecord* rows;
  i32 count;
  i32 bitBase;
  const char* what;  // for the error message
};

const TableInfo& Info(ArticleKind kind) {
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
  if (row < 0 || row >= t.count) {
    ThrowFatal("%sの番号%dが範囲 0 から %d を超えています。", t.what, row, t.count - 1);
  }
  return t.rows[row];
}
