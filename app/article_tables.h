#pragma once
// The four fixed tables of the game's equipment and their checked lookup.

#include "app/article_rows.h"

i32 ArticleRowCount(ArticleKind kind);
i32 ArticleBitBase(ArticleKind kind);

// The row of a table; a row outside it (an equipped number from a damaged
// save, say) is a fatal error naming the table and the number.
const ArticleRecord& GetArticle(ArticleKind kind, i32 row);
