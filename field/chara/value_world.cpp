// Game-wide values: the difficulty and scenario, the map and its flags, the
// game mode, the game speed and shake, equipment, the play record's counters,
// the knight medals and the auction's next offering.

#include <algorithm>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "app/play_time.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/chara/value_function_groups.h"
#include "field/chara/value_functions.h"
#include "app/article_tables.h"

namespace {

constexpr i32 AUCTION_POSITIONS = 8;
constexpr i32 MEDAL_COUNT = 7;
constexpr i32 LEVEL_CAP_BASE = 3;  // the level cap without medals

bool IsWrite(i32 v) { return v != VALUE_READ; }

// A flag-store number that the value reads and writes unchanged.
template <i32 N>
i32 Number(CChara*, i32 v) {
  if (IsWrite(v)) GameFlags->SetNum(N, v);
  return GameFlags->GetNum(N);
}

// A flag-store number that only reads.
template <i32 N>
i32 ReadNumber(CChara*, i32) {
  return GameFlags->GetNum(N);
}

// A play-record counter: writes stop at COUNTER_MAX.
template <i32 N>
i32 Counter(CChara*, i32 v) {
  if (IsWrite(v)) GameFlags->SetNum(N, std::min(v, COUNTER_MAX));
  return GameFlags->GetNum(N);
}

i32 CountBits(i32 first, i32 count, bool set) {
  i32 n = 0;
  for (i32 i = first; i < first + count; ++i) n += GameFlags->GetBit(i) == set ? 1 : 0;
  return n;
}

i32 Val_enemy_num(CChara*, i32) { return WorldMap->enemy_count; }

i32 Val_clear(CChara*, i32) {
  if (WorldMap->mapflug & MAPFLUG_CLEAR) return 1;
  if (WorldMap->mapflug & MAPFLUG_FAIL) return 2;
  return 0;
}

i32 Val_ev_mode(CChara*, i32) { return CurrentRequest.mode != NONE ? 1 : 0; }

i32 Val_item_get(CChara*, i32 v) {
  if (IsWrite(v)) {
    if (v == 0) {
      WorldMap->mapflug &= ~MAPFLUG_ITEM_GET;
    } else {
      WorldMap->mapflug |= MAPFLUG_ITEM_GET;
    }
  }
  return static_cast<i32>(WorldMap->mapflug & MAPFLUG_ITEM_GET);
}

i32 Val_fps(CChara*, i32 v) {
  if (IsWrite(v)) World->SetSpeed(static_cast<u32>(v));
  return static_cast<i32>(World->game_speed);
}

i32 Val_quake(CChara*, i32 v) {
  if (IsWrite(v)) World->shake = v;
  return World->shake;
}

i32 Val_eq_sword(CChara*, i32 v) {
  if (IsWrite(v)) {
    GameFlags->SetNum(NUM_eq_sword, v);
    World->ApplyPlayerSetup();
  }
  return GameFlags->GetNum(NUM_eq_sword);
}

i32 Val_field(CChara*, i32) { return MapCode(WorldMap->area, WorldMap->b1, WorldMap->b2); }

i32 Val_genma_fire(CChara*, i32) { return CountBits(GENMA_FIRE_0, 6, false); }

i32 Val_god(CChara*, i32) { return CountBits(GOD_CLR_0, 7, true); }

i32 Val_time_load(CChara*, i32 v) {
  if (IsWrite(v)) RestartPlayTimeCount();
  return GameFlags->GetNum(NUM_time_load);
}

i32 Val_medal(CChara*, i32 v) {
  if (IsWrite(v)) {
    if (v < 0 || v >= MEDAL_COUNT) ThrowFatal("入手騎士勲章の値が範囲 0 から 6 を超えています。");
    GameFlags->SetBit(BIT_MEDAL + v, true);
  }
  const i32 medals = CountBits(BIT_MEDAL, MEDAL_COUNT, true);
  GameFlags->SetNum(NUM_LEVEL_CAP, LEVEL_CAP_BASE + medals);
  return medals;
}

// One offering position of the auction: the article and what it offers.
struct AuctionPosition {
  ArticleKind kind;
  i32 row;
  i32 offering;
};
constexpr AuctionPosition kAuctionPositions[AUCTION_POSITIONS] = {
    {ARTICLE_MEDAL, 5, 0}, {ARTICLE_ITEM, 6, 3}, {ARTICLE_SWORD, 2, 5}, {ARTICLE_ITEM, 7, 4},
    {ARTICLE_SWORD, 7, 6}, {ARTICLE_ITEM, 3, 1}, {ARTICLE_ITEM, 5, 2},  {ARTICLE_ARMOR, 8, 7},
};

// The rotating cursor as a position 0..7 whatever number the store holds;
// taken in 64 bits so that a damaged cursor at the top of the i32 range
// moves on to 0 instead of overflowing.
i32 AuctionCursor(i64 n) {
  return static_cast<i32>(((n % AUCTION_POSITIONS) + AUCTION_POSITIONS) % AUCTION_POSITIONS);
}

i32 Val_act_item(CChara*, i32 v) {
  if (IsWrite(v)) {
    const i64 next = static_cast<i64>(GameFlags->GetNum(NUM_AUCTION_CURSOR)) + 1;
    GameFlags->SetNum(NUM_AUCTION_CURSOR, AuctionCursor(next));
  }
  if (!(GameFlags->GetBit(AUCTION_DAY) && GameFlags->GetNum(F_AUCTION_STEP) < 1)) return -1;
  i32 c = AuctionCursor(GameFlags->GetNum(NUM_AUCTION_CURSOR));
  for (i32 tried = 0; tried < AUCTION_POSITIONS; ++tried) {
    GameFlags->SetNum(NUM_AUCTION_CURSOR, c);
    const AuctionPosition& p = kAuctionPositions[c];
    const ArticleRecord& article = GetArticle(p.kind, p.row);
    const bool owned = GameFlags->GetBit(ArticleBitBase(p.kind) + p.row);
    if (!owned && article.firstChapter - 10 <= GameFlags->GetNum(F_scenario)) return p.offering;
    c = (c + 1) % AUCTION_POSITIONS;
  }
  return -1;
}

}  // namespace

void FillWorldValueFuncs() {
  ValueFunc* t = ValueFuncTable;
  t[VAL_difficult] = ReadNumber<NUM_difficult>;
  t[VAL_scenario] = ReadNumber<F_scenario>;
  t[VAL_enemy_num] = Val_enemy_num;
  t[VAL_clear] = Val_clear;
  t[VAL_ev_mode] = Val_ev_mode;
  t[VAL_f_time] = ReadNumber<NUM_f_time>;
  t[VAL_item_get] = Val_item_get;
  t[VAL_fps] = Val_fps;
  t[VAL_quake] = Val_quake;
  t[VAL_eq_item] = Number<NUM_eq_item>;
  t[VAL_eq_sword] = Val_eq_sword;
  t[VAL_eq_armor] = Number<NUM_eq_armor>;
  t[VAL_field] = Val_field;
  t[VAL_act_item] = Val_act_item;
  t[VAL_medal] = Val_medal;
  t[VAL_genma_fire] = Val_genma_fire;
  t[VAL_god] = Val_god;
  t[VAL_time_load] = Val_time_load;
  t[VAL_cnt_walk] = Counter<NUM_cnt_walk>;
  t[VAL_cnt_sword] = Counter<NUM_cnt_sword>;
  t[VAL_auction_step] = Counter<F_AUCTION_STEP>;
}
