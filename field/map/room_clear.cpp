// The room clear check: once per field frame of an undecided block the room
// timer counts down, a running timer that reaches 0 fails the block, and
// otherwise the block's clear condition may clear it. A decision starts the
// clear or fail sequence and the block-clear event where the block asks for
// them.

#include <climits>
#include <cstdio>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "field/map/block_clear.h"
#include "field/field.h"
#include "field/map/map_flags.h"

namespace {

constexpr u8 kClearAtOnce = 0;
constexpr u8 kClearByTimer = 3;  // the timer clears this type instead of failing it
constexpr u8 kNeverClear = 6;
constexpr u32 kSequenceCleared = 0;
constexpr u32 kSequenceFailed = 1;
constexpr u32 kEventParam = static_cast<u32>(-1);

// The timer's warnings: every 120 frames, a tick while much time is left and
// a more urgent one for the last three.
constexpr i32 kTimerBeat = 120;
constexpr i32 kUrgentFrom = 360;
constexpr i32 kWarnFrom = 1200;
constexpr i32 kSeTimerTick = 27;
constexpr i32 kSeTimerUrgent = 28;

// The block's decision: the sequence when the block has one, and its
// block-clear event, which then runs after the sequence.
void Decide(CMap& map, u32 decision, u32 sequenceParam) {
  map.mapflug |= decision;
  if (map.mapflug & MAPFLUG_SEQUENCE) {
    RequestMode(DISTINYOVER, sequenceParam, 0, nullptr);
  } else if (decision == MAPFLUG_FAIL) {
    GameFlags->SetBit(BIT_ROOM_TIMER, false);
  }
  if (map.mapflug & MAPFLUG_CLEAR_EVENT) {
    char name[sizeof CurrentRequest.name];
    std::snprintf(name, sizeof name, "clr_%02x%d%d.dat", map.area, map.b2, map.b1);
    QueueMode(EV, kEventParam, 0, name);
    map.mapflug &= ~MAPFLUG_CLEAR_EVENT;
  }
}

}  // namespace

void CField::CheckBlockClear() {
  const u8 type = map.CurrentBlock().clear_type;
  if (type == kClearAtOnce) map.mapflug |= MAPFLUG_CLEAR;
  if (map.mapflug & MAPFLUG_DECIDED) return;
  if (type == kNeverClear) {
    GameFlags->SetNum(NUM_f_time, 0);
    map.mapflug &= ~(MAPFLUG_SEQUENCE | MAPFLUG_DESTINY);
  }

  // Every frame of an undecided block counts, with a timer or without; the
  // count stops at the bottom of the range rather than wrapping round.
  const i32 left = GameFlags->GetNum(NUM_f_time);
  GameFlags->SetNum(NUM_f_time, left > INT_MIN ? left - 1 : left);

  if (GameFlags->GetBit(BIT_ROOM_TIMER) && GameFlags->GetNum(NUM_f_time) <= 0 &&
      type != kClearByTimer) {
    Decide(map, MAPFLUG_FAIL, kSequenceFailed);
  } else if (type < BLOCK_CLEAR_TYPE_COUNT && BlockClearTable[type] && BlockClearTable[type]()) {
    // Types without a condition (21..23, 36 and above) are never cleared
    // here; a running timer can still fail them.
    Decide(map, MAPFLUG_CLEAR, kSequenceCleared);
  }

  const i32 n = GameFlags->GetNum(NUM_f_time);
  if (n > 0 && n % kTimerBeat == 0) {
    if (n <= kUrgentFrom) {
      PlaySE(kSeTimerUrgent);
    } else if (n <= kWarnFrom) {
      PlaySE(kSeTimerTick);
    }
  }
}
