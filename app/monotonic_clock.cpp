#include "app/monotonic_clock.h"

#include <time.h>

i64 MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<i64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
