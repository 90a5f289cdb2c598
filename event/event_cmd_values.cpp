// The commands that write the flag store, SaveData\system.dat and character
// values, and DEBG, which reads one for the debug log (kept only by tests).
//
// A flag index outside the store is the store's to handle, in the live store
// and in system.dat alike: a write there changes nothing and a number there
// reads 0. Scripts rely on it, so it is no error here.

#include "app/debug_log.h"
#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "field/event_world.h"

namespace {

constexpr i32 kFirstAlly = 1;
constexpr i32 kLastAlly = 15;

}  // namespace

bool CEventManager::Cmd_SET_BIT() {
  // The index is a u32; one past the i32 range is outside the store like any
  // other, and the store ignores it.
  GameFlags->SetBit(static_cast<i32>(ArgU32(2)), ArgU8(6) != 0);
  Advance();
  return true;
}

bool CEventManager::Cmd_BIT() {
  const i32 selector = ArgI32(2);
  const i32 bit = ArgI32(6);
  const i32 on = ArgI32(10);
  if (selector == SELECTOR_FLUG) {
    GameFlags->SetBit(bit, (on & 0xFF) != 0);
  } else if (selector == SELECTOR_SYSTEM) {
    const u8 value = on != 0 ? 1 : 0;
    SaveSysData(SYSDATA_BIT, bit, &value);
  } else {
    ThrowFatal("命令BIT第1引数で、不正な値%xが渡されました。", static_cast<u32>(selector));
  }
  Advance();
  return true;
}

bool CEventManager::Cmd_SET_VALUE() {
  const i32 selector = ArgI32(2);
  const i32 index = ArgI32(6);
  const i32 value = ArgI32(10);
  if (selector == SELECTOR_FLUG) {
    GameFlags->SetNum(index, value);
  } else if (selector == SELECTOR_EV_PNT) {
    EventWorld::WriteEvPntValue(index, value);
  } else if (selector == SELECTOR_SYSTEM) {
    SaveSysData(SYSDATA_NUMBER, index, &value);
  } else {
    // Party is the follower's code; 0 (nobody follows) matches no one.
    const i32 code = selector == SELECTOR_PARTY ? GameFlags->GetNum(NUM_PARTY) : selector;
    EventWorld::WriteCharasValue(static_cast<u8>(code & 0xFF), index, value);
  }
  Advance();
  return true;
}

bool CEventManager::Cmd_ADD_VALUE() {
  const i32 selector = ArgI32(2);
  const i32 index = ArgI32(6);
  const i32 amount = ArgI32(10);
  if (selector == SELECTOR_FLUG) {
    GameFlags->AddNum(index, amount);
  } else if (selector == SELECTOR_EV_PNT) {
    EventWorld::AddEvPntValue(index, amount);
  } else if (selector != SELECTOR_SYSTEM && selector != SELECTOR_PARTY) {
    // SYSTEM and Party add nothing here: they name no characters.
    EventWorld::AddCharasValue(static_cast<u8>(selector & 0xFF), index, amount);
  }
  Advance();
  return true;
}

bool CEventManager::Cmd_DEBG() {
  const i32 selector = ArgI32(2);
  const i32 index = ArgI32(6);
  i32 value = 0;
  if (selector == SELECTOR_FLUG) {
    value = GameFlags->GetNum(index);
  } else if (selector >= kFirstAlly && selector <= kLastAlly) {
    if (!EventWorld::AllyValue(selector, index & 0xFF, &value)) value = 0;
  } else {
    ThrowFatal("イベント命令DEBGの指定キャラは、-1または、0x1～0xfの範囲です。");
  }
  DebugLog("event DEBG通過。値 = %d", value);
  Advance();
  return true;
}
