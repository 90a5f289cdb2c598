#pragma once
// The calendar clock: seconds since 1970 and the local date and time of such
// a moment. Saving stamps the date and counts play time with it. Tests put a
// clock of their own in its place, so dates and play times are exact.

#include <ctime>

#include "platform/kit_types.h"

class WallClock {
 public:
  virtual ~WallClock() = default;
  // time(): seconds since 1970-01-01 00:00 UTC.
  virtual i64 Now() = 0;
  // The local date and time of a moment, as localtime gives it; every field
  // 0 when the moment has no local time.
  virtual std::tm LocalTime(i64 moment) = 0;
};

// The clock the game reads; null puts the system's clock back.
void SetWallClockForTesting(WallClock* clock);

i64 WallClockNow();
std::tm WallClockLocalTime(i64 moment);
