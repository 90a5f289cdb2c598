/*
 * Keeps play time in the flag store and measures elapsed seconds from the stored start moment by
 * 32-bit wrap-around subtraction.
 */
#include "app/play_time.h"

#include <algorithm>
#include <limits>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_utils.h"
#include "app/wall_clock.h"

namespace {

// time() in the 32 bits the store keeps.
i32 Time32(i64 moment) { return static_cast<i32>(static_cast<u32>(static_cast<u64>(moment))); }

}  // namespace

void RestartPlayTimeCount() { GameFlags->SetNum(NUM_time_load, Time32(WallClockNow())); }

i64 PlaySecondsAt(i64 now) {
  const i32 elapsed = WrapSub(Time32(now), GameFlags->GetNum(NUM_time_load));
  return static_cast<i64>(GameFlags->GetNum(NUM_PLAY_TIME)) + std::max(elapsed, 0);
}

void AddPlayTimeUntil(i64 now) {
  const i32 elapsed = WrapSub(Time32(now), GameFlags->GetNum(NUM_time_load));
  // Otherwise PlaySecondsAt gives the 64-bit sum, clamped to the i32 maximum: 2147483000 stored
  // plus 1000 elapsed is stored as 2147483647.
  if (elapsed <= 0) return;
  GameFlags->SetNum(NUM_PLAY_TIME, static_cast<i32>(std::min<i64>(
                                       PlaySecondsAt(now), std::numeric_limits<i32>::max())));
}
