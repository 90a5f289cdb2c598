/*
 * Keeps the system clock as the default behind a replaceable pointer, and every time query goes
 * through that pointer.
 */
#include "app/wall_clock.h"

namespace {

class SystemWallClock : public WallClock {
 public:
  i64 Now() override { return static_cast<i64>(std::time(nullptr)); }
  std::tm LocalTime(i64 moment) override {
    std::tm out{};
    const std::time_t t = static_cast<std::time_t>(moment);
    // A failed conversion may leave out partly written, so it is reset to all zeros.
    if (!localtime_r(&t, &out)) out = std::tm{};
    return out;
  }
};

SystemWallClock g_systemClock;
WallClock* g_clock = &g_systemClock;

}  // namespace

void SetWallClockForTesting(WallClock* clock) { g_clock = clock ? clock : &g_systemClock; }

i64 WallClockNow() { return g_clock->Now(); }

std::tm WallClockLocalTime(i64 moment) { return g_clock->LocalTime(moment); }
