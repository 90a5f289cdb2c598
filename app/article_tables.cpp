// The checked lookup of the article tables.

#include "app/article_tables.h"

#include "app/fatal_error.h"

namespace {

struct TableInfo {
  const ArticleRecord* rows;
  i32 count;
  i32 bitBase;
  const char* what;  // for the error message
};

// The array is indexed by kind directly, so its order must match ArticleKind: medal, item, sword,
// armour.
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

// A row outside 0..count-1 goes to ThrowFatal, which never returns. For example, sword row 12
// reports the range 0 to 11, since ARTICLE_ROWS is 12.
const ArticleRecord& GetArticle(ArticleKind kind, i32 row) {
  const TableInfo& t = Info(kind);
  if (row < 0 || row >= t.count) {
    ThrowFatal("%sの番号%dが範囲 0 から %d を超えています。", t.what, row, t.count - 1);
  }
  return t.rows[row];
}
