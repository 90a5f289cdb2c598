// The commands that hand over to another event, to a saved play or to the
// end of the program, keep the restart point, and set the manager's switches.

#include <cstdio>
#include <cstring>
#include <string>

#include "app/data_name.h"
#include "app/data_reader.h"
#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_main.h"
#include "app/mode_request.h"
#include "app/play_time.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "field/event_world.h"

namespace {

constexpr u32 kEventNameField = 32;
// The fade of an area change by LOAD: transition kind 3, no direction.
constexpr u32 kLoadTransition = 0x34;
constexpr i32 kFirstSlot = 1;

}  // namespace

bool CEventManager::Cmd_CALL_EVENT() {
  char next[kEventNameField + 1];
  ArgText(2, kEventNameField, next);
  // The name becomes a path under event\: it must fit the request's field
  // with its terminator and stay inside the game's folders.
  if (std::strlen(next) >= sizeof PendingRequest.name || !IsNameInsideGame(next)) {
    ScriptError(pc, "CALL_EVENTのイベント名が不正です。");
  }
  // The event after this one, whatever was pending before.
  PendingRequest.mode = EV;
  PendingRequest.param = static_cast<u32>(-1);
  PendingRequest.delay = 0;
  std::memset(PendingRequest.name, 0, sizeof PendingRequest.name);
  std::memcpy(PendingRequest.name, next, std::strlen(next));
  Advance();
  return true;
}

bool CEventManager::Cmd_LOAD() {
  if (ArgI32(2) != 0) {
    GameFlags->RestoreSnapshot();
    GameFlags->SetNum(F_sys_nxtload, 0);
  } else {
    const i32 slot = GameFlags->GetNum(F_sys_nxtload);
    if (slot < kFirstSlot || slot > SAVE_SLOT_COUNT) {
      ThrowFatal("セーブデータの番号 %d は不正です。", slot);
    }
    const std::string file = SaveFileName(slot - 1);
    // A save that cannot be read whole must not leave the game running as if
    // it had loaded.
    if (!GameFlags->LoadFile(file.c_str())) {
      ThrowFatal("セーブデータ %s を読み込めませんでした。", file.c_str());
    }
    GameFlags->SetNum(F_sys_nxtload, slot);
  }
  RestartPlayTimeCount();
  // The area change: the transition loads the map code in number 49 (its low
  // 16 bits, all a map code has).
  const u32 destination = static_cast<u32>(GameFlags->GetNum(NUM_HERO_DEST_MAP)) & 0xFFFF;
  CurrentRequest.mode = SCROLL;
  CurrentRequest.param = (destination << 8) + kLoadTransition;
  CurrentRequest.delay = 0;
  ani_move = 0;
  para_move = 0;
  return false;
}

bool CEventManager::Cmd_EV_SWITCH() {
  const u8 on = ArgI32(6) != 0 ? 1 : 0;
  switch (ArgI32(2)) {
    case SWITCH_SKIP:
      skip = on;
      skipctrl = on;
      break;
    case SWITCH_ANI_MOVE:
      ani_move = on;
      break;
    case SWITCH_PARA_MOVE:
      para_move = on;
      break;
    case SWITCH_DRAWSNAP:
      // Captured with the normal status display.
      SetFieldFrozen(on, on ? 2 : 0);
      break;
    case SWITCH_COL_BULLET:
      col_bullet = on;
      break;
    case SWITCH_TEXT_TRANS:
      text_trans = on;
      textAlpha = on ? 0 : 255;
      break;
    case SWITCH_SKIPCTRL:
      skipctrl = on;
      break;
    default:
      break;
  }
  Advance();
  return true;
}

// The restart point: the store as it is now, but with the heroine where the
// arguments put her; the live game goes on unchanged.
bool CEventManager::Cmd_SET_RESTART() {
  EventWorld::StoreAllyStates();
  const i32 numbers[4] = {NUM_HERO_DEST_MAP, NUM_HERO_ENTRY_DIR, NUM_ALLY_X + 1, NUM_ALLY_Y + 1};
  i32 kept[4];
  for (i32 i = 0; i < 4; ++i) {
    kept[i] = GameFlags->GetNum(numbers[i]);
    const i32 value = ArgI32(2 + 4 * static_cast<u32>(i));
    if (value != DASH_VALUE) GameFlags->SetNum(numbers[i], value);
  }
  GameFlags->SaveSnapshot();
  for (i32 i = 0; i < 4; ++i) GameFlags->SetNum(numbers[i], kept[i]);
  Advance();
  return true;
}

bool CEventManager::Cmd_GAME_END() {
  QuitRequest = 1;
  return false;
}
