/*
 * Reads two POSIX clocks as whole milliseconds, with the nanoseconds truncated, for the two timers
 * declared.
 */
#include "app/monotonic_clock.h"

#include <time.h>

namespace {

i64 Milliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<i64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

i64 MonotonicMilliseconds() { return Milliseconds(CLOCK_MONOTONIC); }

i64 ThreadProcessorMilliseconds() { return Milliseconds(CLOCK_THREAD_CPUTIME_ID); }
