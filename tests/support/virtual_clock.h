#pragma once
// A millisecond clock that only moves when told to: sleeps advance it at
// once, each busy-wait pass advances it by one millisecond.

#include "platform/kit_testing.h"

class VirtualClock : public KitTesting::Clock {
 public:
  explicit VirtualClock(u32 start = 0) : now_(start) {}
  u32 Milliseconds() override { return now_; }
  void Sleep(u32 ms) override {
    now_ += ms;
    slept_ += ms;
  }
  void Spin() override { now_ += 1; }

  void Advance(u32 ms) { now_ += ms; }
  void Set(u32 ms) { now_ = ms; }
  u32 Now() const { return now_; }
  u32 TotalSlept() const { return slept_; }

 private:
  u32 now_;
  u32 slept_ = 0;
};
