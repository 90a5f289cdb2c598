#include "field/save_game.h"

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_utils.h"
#include "app/play_time.h"
#include "app/system_data.h"
#include "app/wall_clock.h"
#include "field/field.h"
#include "field/chara/value_functions.h"

namespace {

// The characters of the current block by slot. Slots of lower codes keep
// only a cleared code, frame and place; their z and registers are left as
// they were (a code of 0 tells loading to skip the slot).
void StoreBlockCharas() {
  for (i32 i = 0; i < CHARA_POOL_SIZE; ++i) {
    const CChara& c = World->charas[i];
    if (c.stay < SAVED_CHARA_CODE_MIN) {
      for (i32 base : {NUM_SAVED_CODE, NUM_SAVED_FRAME, NUM_SAVED_X, NUM_SAVED_Y}) {
        GameFlags->SetNum(base + i, 0);
      }
      continue;
    }
    GameFlags->SetNum(NUM_SAVED_CODE + i, c.stay);
    GameFlags->SetNum(NUM_SAVED_FRAME + i, c.frame_num);
    GameFlags->SetNum(NUM_SAVED_X + i, TruncateToI32(c.pos_x));
    GameFlags->SetNum(NUM_SAVED_Y + i, TruncateToI32(c.pos_y));
    GameFlags->SetNum(NUM_SAVED_Z + i, TruncateToI32(c.pos_z));
    GameFlags->SetNum(NUM_SAVED_STATA + i, c.statA);
    GameFlags->SetNum(NUM_SAVED_STATB + i, c.statB);
  }
}

}  // namespace

bool SaveGame(i32 slot) {
  World->StoreAllyStates();
  GameFlags->SetNum(F_sys_nxtload, slot + 1);

  const i64 now = WallClockNow();
  const std::tm local = WallClockLocalTime(now);
  GameFlags->SetNum(NUM_SAVE_YEAR, local.tm_year % 100);
  GameFlags->SetNum(NUM_SAVE_MONTH, local.tm_mon + 1);
  GameFlags->SetNum(NUM_SAVE_DAY, local.tm_mday);
  GameFlags->SetNum(NUM_SAVE_HOUR, local.tm_hour);
  GameFlags->SetNum(NUM_SAVE_MINUTE, local.tm_min);

  AddPlayTimeUntil(now);
  CallValueFunc(PlayerChara, VAL_time_load, 0);  // the count starts again from now

  GameFlags->SetBit(BIT_REWARD_DOUBLE, false);
  const i64 saves = static_cast<i64>(GameFlags->GetNum(NUM_SAVE_COUNT)) + 1;
  GameFlags->SetNum(NUM_SAVE_COUNT, static_cast<i32>(std::min<i64>(saves, COUNTER_MAX)));
  GameFlags->SetNum(NUM_RESTORE_MAPFLUG, static_cast<i32>(WorldMap->mapflug));
  StoreBlockCharas();

  // A failed write (no SaveData folder) leaves the old file as it was; the
  // caller decides what the player is told.
  const bool written = GameFlags->SaveFile(SaveFileName(slot).c_str());
  GameFlags->SetNum(NUM_RESTORE_MAPFLUG, -1);
  return written;
}
