#pragma once
// A calendar clock that stands still: time() and the local date and time are
// what the test sets, whatever the machine's clock and time zone. It is the
// game's clock for as long as it lives.

#include <ctime>

#include "app/wall_clock.h"

class FixedWallClock : public WallClock {
 public:
  explicit FixedWallClock(i64 now = 0) : now_(now) { SetWallClockForTesting(this); }
  ~FixedWallClock() override { SetWallClockForTesting(nullptr); }
  FixedWallClock(const FixedWallClock&) = delete;
  FixedWallClock& operator=(const FixedWallClock&) = delete;

  i64 Now() override { return now_; }
  std::tm LocalTime(i64) override { return local_; }

  void SetNow(i64 now) { now_ = now; }
  // The local date and time every moment has: year as written (2025), month 1-12.
  void SetLocal(int year, int month, int day, int hour, int minute) {
    local_ = std::tm{};
    local_.tm_year = year - 1900;
    local_.tm_mon = month - 1;
    local_.tm_mday = day;
    local_.tm_hour = hour;
    local_.tm_min = minute;
  }

 private:
  i64 now_;
  std::tm local_{};
};
