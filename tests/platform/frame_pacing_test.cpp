// The frame limiter over the millisecond clock.

#include <gtest/gtest.h>

#include "platform/kit_app.h"
#include "tests/support/virtual_clock.h"

namespace {

class FramePacing : public ::testing::Test {
 protected:
  void SetUp() override { KitTesting::SetClock(&clock_); }
  void TearDown() override {
    KitTesting::SetClock(nullptr);
    SetFrameRate(60);
  }
  // Sets the frame mark to the clock's current time.
  void MarkNow() {
    SetFrameRate(0);
    WaitFrame();
  }
  VirtualClock clock_{5000};
};

TEST_F(FramePacing, FramesAtSixtyLastSeventeenMilliseconds) {
  MarkNow();
  SetFrameRate(60);
  for (u32 i = 1; i <= 5; ++i) {
    WaitFrame();
    EXPECT_EQ(clock_.Now(), 5000 + 17 * i);
  }
  // It slept to 2 ms before each deadline and watched the clock for the rest.
  EXPECT_EQ(clock_.TotalSlept(), 5u * 14u);
}

TEST_F(FramePacing, ThirtyFramesPerSecondGiveThirtyFourMilliseconds) {
  MarkNow();
  SetFrameRate(30);
  WaitFrame();
  WaitFrame();
  EXPECT_EQ(clock_.Now(), 5000u + 68u);
}

TEST_F(FramePacing, OverrunIsNotMadeUp) {
  MarkNow();
  SetFrameRate(60);
  WaitFrame();
  EXPECT_EQ(clock_.Now(), 5017u);
  clock_.Advance(40);  // a frame whose work took 40 ms
  WaitFrame();
  EXPECT_EQ(clock_.Now(), 5057u);  // no wait at all
  WaitFrame();
  EXPECT_EQ(clock_.Now(), 5074u);  // and a normal wait from the end of that one
}

TEST_F(FramePacing, ShortRemainderOnlySpins) {
  MarkNow();
  SetFrameRate(60);
  clock_.Advance(14);  // 2.67 ms left: no sleep
  WaitFrame();
  EXPECT_EQ(clock_.Now(), 5017u);
  EXPECT_EQ(clock_.TotalSlept(), 0u);
}

TEST_F(FramePacing, RateZeroRunsFramesBackToBack) {
  SetFrameRate(0);
  for (int i = 0; i < 3; ++i) WaitFrame();
  EXPECT_EQ(clock_.Now(), 5000u);
}

TEST_F(FramePacing, ClockWrapStillWaitsOneFrame) {
  clock_.Set(0xFFFFFFF8u);
  MarkNow();
  SetFrameRate(60);
  WaitFrame();
  EXPECT_EQ(clock_.Now(), 0xFFFFFFF8u + 17u);  // wrapped to 9
  WaitFrame();
  EXPECT_EQ(clock_.Now(), 26u);
}

TEST_F(FramePacing, FixedPointTimes) {
  clock_.Set(1234);
  EXPECT_EQ(GetTimeFixed(), u64{1234} << 32);
  EXPECT_EQ(GetOneSecondFixed(), u64{1000} << 32);
}

}  // namespace
