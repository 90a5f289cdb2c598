// The conditional jumps: each goes on with the next command when its
// condition holds and jumps to its target when it does not.
//
// Flag bits and numbers read as the store reads them, whatever the index: a
// negative bit is set, one past the store clear, a number outside it 0.

#include "app/fatal_error.h"
#include "app/flag_store.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "field/event_world.h"

namespace {

constexpr i32 kFirstAlly = 1;
constexpr i32 kLastAlly = 15;

}  // namespace

void CEventManager::GoOnIf(bool holds, u32 targetOffset) {
  if (holds) {
    Advance();
  } else {
    JumpTo(ArgI32(targetOffset));
  }
}

bool CEventManager::Cmd_IF_BIT_SET() {
  const i32 bit = ArgI32(2);
  // Scripts use a negative bit as one that is always set.
  GoOnIf(GameFlags->GetBit(bit), 6);
  return true;
}

bool CEventManager::Cmd_IF_AREA() {
  GoOnIf(static_cast<u32>(EventWorld::MapCode()) == ArgU32(2), 6);
  return true;
}

bool CEventManager::Cmd_IF_AREAFLAG() {
  GoOnIf((EventWorld::MapFlug() & ArgU32(2)) != 0, 6);
  return true;
}

bool CEventManager::Cmd_IF_VALUE() {
  const i32 selector = ArgI32(2);
  const i32 index = ArgI32(6);
  const i32 operand = ArgI32(14);
  i32 value = 0;
  if (selector == SELECTOR_FLUG) {
    value = GameFlags->GetNum(index);
  } else if (selector >= kFirstAlly && selector <= kLastAlly) {
    // An ally who is not there reads 0.
    if (!EventWorld::AllyValue(selector, index & 0xFF, &value)) value = 0;
  } else if (selector > kLastAlly && selector <= 0xFF) {
    // A chara code no field character has reads 0; codes are compared as
    // unsigned, so no other selector names a character.
    if (!EventWorld::CharaValue(static_cast<u8>(selector), index & 0xFF, &value)) value = 0;
  }
  bool holds;
  switch (ArgI32(10) & 0xFF) {
    case 0:
      holds = value < operand;
      break;
    case 1:
      holds = value == operand;
      break;
    case 2:
      holds = value > operand;
      break;
    default:
      holds = value != operand;
      break;
  }
  GoOnIf(holds, 18);
  return true;
}

bool CEventManager::Cmd_IF_CHARA() {
  GoOnIf(EventWorld::HasCharaOfCode(static_cast<u8>(ArgI32(2) & 0xFF)), 6);
  return true;
}

bool CEventManager::Cmd_IF_BIT() {
  const i32 selector = ArgI32(2);
  const i32 bit = ArgI32(6);
  bool set = false;
  if (selector == SELECTOR_FLUG) {
    set = GameFlags->GetBit(bit);
  } else if (selector == SELECTOR_SYSTEM) {
    // Read from the file every time: system values never live in the store.
    set = LoadSysData(SYSDATA_BIT, bit) != 0;
  } else {
    ThrowFatal("命令IF_BIT第1引数で、不正な値%xが渡されました。", static_cast<u32>(selector));
  }
  GoOnIf(set == (ArgI32(10) != 0), 14);
  return true;
}
