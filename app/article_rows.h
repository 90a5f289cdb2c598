#pragma once
// The rows of the four fixed tables of the game's equipment: knight medals,
// items, swords and armours. A row's index plus its table's base is the
// flag-store bit that records owning the article; the equipped item, sword
// and armour are row numbers (flag-store numbers 32, 33 and 34).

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

// The tables are constant data in this header, so that code elsewhere (the
// script constants' price rows) can read and check them while compiling.
namespace article_rows_detail {

// Names are Shift-JIS and fill up to 23 bytes of their field. Only the gcc
// build turns literals into Shift-JIS; clang (the fuzz build) keeps UTF-8,
// which would not fit, so there the names are left empty.
#if defined(__clang__)
#define ARTICLE_NAME(text) ""
#else
#define ARTICLE_NAME(text) text
#endif

constexpr ArticleRecord Medal(i32 price, i32 firstChapter) {
  return {ARTICLE_NAME("騎士勲章"), 0, 0, 0.0f, price, firstChapter, 0};
}

// An unused row: no name, never on sale.
constexpr ArticleRecord EMPTY_ROW = {"", 0, 0, 0.0f, 0, NOT_FOR_SALE, 0};

}  // namespace article_rows_detail

inline constexpr ArticleRecord KnightMedalTable[MEDAL_ROWS] = {
    article_rows_detail::Medal(0, NOT_FOR_SALE), article_rows_detail::Medal(0, NOT_FOR_SALE),
    article_rows_detail::Medal(0, NOT_FOR_SALE), article_rows_detail::Medal(0, NOT_FOR_SALE),
    article_rows_detail::Medal(0, NOT_FOR_SALE), article_rows_detail::Medal(2000, 13),
    article_rows_detail::Medal(0, NOT_FOR_SALE),
};

inline constexpr ArticleRecord ItemTable[ARTICLE_ROWS] = {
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
    article_rows_detail::EMPTY_ROW,
    article_rows_detail::EMPTY_ROW,
};

inline constexpr ArticleRecord SwordTable[ARTICLE_ROWS] = {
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
    article_rows_detail::EMPTY_ROW,
};

inline constexpr ArticleRecord ArmorTable[ARTICLE_ROWS] = {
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
    article_rows_detail::EMPTY_ROW,
    article_rows_detail::EMPTY_ROW,
};

#undef ARTICLE_NAME
