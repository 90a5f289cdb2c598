#pragma once
// Play time: number NUM_PLAY_TIME holds the seconds played up to the last
// save, number NUM_time_load the moment (time(), kept in 32 bits) counting
// last started. A new game, every save and every load restart the count.

#include "platform/kit_types.h"

// NUM_time_load := the wall clock's time() in 32 bits (the low 32 bits after
// 2038).
void RestartPlayTimeCount();

// NUM_PLAY_TIME += the seconds from NUM_time_load to now. The difference is
// taken in 32 bits with wrap-around, so it stays right when the clock passes
// 2038 in between; a clock set back (a negative difference) adds nothing, and
// the sum stops at the i32 maximum.
void AddPlayTimeUntil(i64 now);

// The seconds played as of now: NUM_PLAY_TIME and the seconds since
// NUM_time_load counted as AddPlayTimeUntil counts them, in 64 bits, so the
// sum never overflows.
i64 PlaySecondsAt(i64 now);
