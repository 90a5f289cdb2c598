// hp, mp, money and exp: on the heroine they keep the flag store's copies,
// the play record's running totals and the room's no-damage and no-magic
// bits up to date; other characters keep their own fields.

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/chara/value_function_groups.h"
#include "field/chara/value_functions.h"

namespace {

// The running total of lost MP counts sixteenths; it stops just below this.
constexpr i64 MP_USED_LIMIT = 1600000000;
constexpr i32 MP_USED_STOP = 1599999984;  // 16 x 99,999,999
constexpr i32 ITEM_NO_DAMAGE = 4;         // the equipped item that keeps HP from falling

bool IsWrite(i32 v) { return v != VALUE_READ; }
bool IsPlayer(const CChara* c) { return c == PlayerChara; }

// Adds to a running total of the play record, which stops at COUNTER_MAX.
void AddToTotal(i32 index, i64 amount) {
  i64 total = static_cast<i64>(GameFlags->GetNum(index)) + amount;
  if (total > COUNTER_MAX) total = COUNTER_MAX;
  if (total < INT32_MIN) total = INT32_MIN;
  GameFlags->SetNum(index, static_cast<i32>(total));
}

i32 Val_hp(CChara* c, i32 v) {
  if (!IsWrite(v)) return c->hp;
  v = std::max(v, 0);
  if (!IsPlayer(c)) {
    c->hp = v;
    if (v < 1) c->ChangeMotion(DIE, 0);
    return c->hp;
  }
  if (GameFlags->GetNum(NUM_eq_item) == ITEM_NO_DAMAGE && v < c->hp) v = c->hp;
  if (v < c->hp) {
    AddToTotal(NUM_HP_LOST, static_cast<i64>(c->hp) - v);
    c->hp = v;
    GameFlags->SetBit(BIT_NO_DAMAGE, false);
  } else {
    c->hp = std::max(std::min(v, GameFlags->GetNum(STAT_MAXHP)), 0);
  }
  if (v < 1) RequestMode(DEATH, 0, 0, nullptr);
  GameFlags->SetNum(NUM_HP, c->hp);
  return c->hp;
}

i32 Val_mp(CChara* c, i32 v) {
  if (!IsWrite(v)) return c->mp;
  v = std::max(v, 0);
  if (!IsPlayer(c)) {
    c->mp = v;
    return c->mp;
  }
  if (v < c->mp) {
    i64 used = static_cast<i64>(GameFlags->GetNum(NUM_MP_USED)) + (static_cast<i64>(c->mp) - v);
    GameFlags->SetNum(NUM_MP_USED, used >= MP_USED_LIMIT ? MP_USED_STOP : static_cast<i32>(used));
    c->mp = v;
    GameFlags->SetBit(BIT_NO_MAGIC, false);
  } else {
    c->mp = std::max(std::min(v, GameFlags->GetNum(STAT_MAXMP)), 0);
  }
  GameFlags->SetNum(NUM_MP, c->mp);
  return c->mp;
}

i32 Val_money(CChara* c, i32 v) {
  if (!IsPlayer(c)) {
    if (IsWrite(v)) c->money = v;
    return c->money;
  }
  if (IsWrite(v)) {
    v = std::max(v, 0);
    const i32 held = GameFlags->GetNum(NUM_money);
    if (v > held) AddToTotal(NUM_MONEY_GAINED, static_cast<i64>(v) - held);
    GameFlags->SetNum(NUM_money, std::min(v, MONEY_MAX));
  }
  return GameFlags->GetNum(NUM_money);
}

i32 Val_exp(CChara*, i32 v) {
  if (IsWrite(v)) {
    const i64 change = static_cast<i64>(v) - GameFlags->GetNum(NUM_exp);
    GameFlags->SetNum(NUM_exp, std::min(v, EXP_MAX));
    AddToTotal(NUM_EXP_CHANGED, change);
  }
  return GameFlags->GetNum(NUM_exp);
}

}  // namespace

void FillStatValueFuncs() {
  ValueFuncTable[VAL_hp] = Val_hp;
  ValueFuncTable[VAL_mp] = Val_mp;
  ValueFuncTable[VAL_money] = Val_money;
  ValueFuncTable[VAL_exp] = Val_exp;
}
