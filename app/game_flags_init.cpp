#include "app/game_flags_init.h"

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/play_time.h"

namespace {

// Set in this order: the marked minimap blocks, then the first item, sword
// and armour, then the first shrine cleared.
constexpr i32 kNewGameBits[] = {
    627, 640, 646, 664, 670, 683, ITEM0_NONE, SWORD0_SHORT, ARMOR0_LEATHER, GOD_CLR_3};

struct NumberValue {
  i32 index;
  i32 value;
};
// The heroine starts with HP 72 (three gauge cells of 24), MP 384 (one cell),
// attack level 1 and a level cap of 3.
constexpr NumberValue kNewGameNumbers[] = {
    {NUM_LEVEL_CAP, 3}, {STAT_MAXHP, 72},
    {NUM_HP, 72},       {STAT_MAXMP, 384},
    {NUM_MP, 384},      {STAT_ATC, 1},
    {STAT_COL, 0},      {NUM_money, 300},
    {NUM_exp, 0},       {NUM_RESTORE_MAPFLUG, -1},
};

}  // namespace

void InitGameFlags(i32 difficulty) {
  if (difficulty < 0 || difficulty > 3) {
    ThrowFatal("フラグの初期化時、不正な値%dが渡されました。", difficulty);
  }
  GameFlags->ClearLive();
  for (i32 bit : kNewGameBits) GameFlags->SetBit(bit, true);
  GameFlags->SetNum(NUM_difficult, difficulty);
  for (const NumberValue& n : kNewGameNumbers) GameFlags->SetNum(n.index, n.value);
  RestartPlayTimeCount();
}
