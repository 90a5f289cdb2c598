// Hostile files in a game folder, through the game's own loaders and the
// event mode's runner: a step that never reaches a waiting command ends in
// its message once it has spent its processor time, or once its time has
// passed while it waits on the system, whatever its items cost, while a long
// loop that ends runs whole in one step; and a loose status picture whose
// header asks for gigabytes is a missing picture.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/save_file_io.h"
#include "tests/event/framed_window_fixture.h"

namespace {

using namespace evasm;
using windowtest::FramedWindowTest;

class HostileInput : public FramedWindowTest {
 protected:
  void TearDown() override {
    SetEventStepLimits(EVENT_STEP_LIMITS);
    SetFileSyncHookForTesting(nullptr);
    KitTesting::SetScreenModeSwitchWait(0);
    FramedWindowTest::TearDown();
  }
};

// The message of a step of loop.dat that never waits, standing at the offset.
std::string NeverWaitsAt(u32 at) {
  char text[160];
  std::snprintf(text, sizeof text, "イベントdat event\\loop.dat の %x バイト目で、%s", at,
                "命令が待たずに続き、ステップが終わりません。");
  return text;
}

TEST_F(HostileInput, ALoopOf20000PassesRunsWholeInOneStep) {
  GameFlags->SetNum(200, 0);
  Start(EvAsm().Op(LOOP, 20000).Op(ADD_VALUE, FLUG, 200, 1).Op(LOOP_END).Op(END), "loop.dat");
  int frames = 0;
  EXPECT_EQ(FatalText([&] { frames = FramesToEnd(); }), "");
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(GameFlags->GetNum(200), 20000);
}

// What a frame of the event mode costs, in microseconds of the game thread's
// processor time and of the monotonic clock: finer than the step's own
// millisecond clocks, so that a pass of a few hundred microseconds counts.
struct FrameCost {
  i64 processorUs = 0;
  i64 elapsedUs = 0;
};

i64 Microseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<i64>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

template <typename Run>
FrameCost Measure(Run run) {
  const i64 processorStart = Microseconds(CLOCK_THREAD_CPUTIME_ID);
  const i64 elapsedStart = Microseconds(CLOCK_MONOTONIC);
  run();
  return {Microseconds(CLOCK_THREAD_CPUTIME_ID) - processorStart,
          Microseconds(CLOCK_MONOTONIC) - elapsedStart};
}

std::string Describe(const FrameCost& step, const FrameCost& pass) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%.1f ms of processor time and %.1f ms elapsed; a pass %.1f ms and %.1f ms",
                step.processorUs / 1000.0, step.elapsedUs / 1000.0, pass.processorUs / 1000.0,
                pass.elapsedUs / 1000.0);
  return text;
}

TEST_F(HostileInput, ALoopThatNeverWaitsEndsInTheMessageWhereItStandsOnceItsStepRunsPastItsTime) {
  game_.MakeSaveData();  // so that KEY_APPLY writes system.dat
  // The syncs of system.dat at each step's end are the disk's time, not the
  // step's: on a busy disk one may take a second.
  SetFileSyncHookForTesting([](int) { return true; });
  const bool fullScreen = IsFullScreen();
  struct Item {
    Cmd cmd;
    std::vector<Arg> args;
  };
  // A loop of commands ends once it has spent the processor bound; one whose
  // screen-mode switches wait on the display, once the elapsed bound passes.
  // Each bound is many passes of its loop.
  constexpr EventStepLimits kBusy = {200, 2000};
  constexpr EventStepLimits kWaiting = {1000, 500};
  const std::vector<Item> kSwitches = {{SCREEN_MODE, {1}}, {SCREEN_MODE, {0}}};
  const struct {
    const char* what;
    std::vector<Item> body;  // before the jump back to its start
    i32 switches;            // screen-mode switches it makes at least
    u32 switchWaitMs;
    EventStepLimits limits;
  } cases[] = {
      {"a jump onto itself", {}, 0, 0, kBusy},
      {"screen-mode switches", kSwitches, 2, 0, kBusy},
      {"settings written to system.dat", {{KEY_APPLY, {}}}, 0, 0, kBusy},
      {"a page cleared in a new font size",
       {{FONT_SIZE, {20}}, {PAGE, {}}, {FONT_SIZE, {21}}, {PAGE, {}}}, 0, 0, kBusy},
      {"screen-mode switches that wait on the display", kSwitches, 2, 25, kWaiting},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetEventStepLimits(c.limits);
    KitTesting::SetScreenModeSwitchWait(c.switchWaitMs);

    // One pass of the loop: the frame of a script that runs its commands and
    // its jump once and then ends in a script error, as the loop's frame
    // does: it costs what the loop's frame costs beside its step's bound,
    // the event's start and its error, and one pass. The slowest of a few,
    // the first of them cold, stands for a pass on this machine as busy as
    // it is now.
    EvAsm once;
    for (const Item& item : c.body) once.Emit(item.cmd, item.args);
    once.Op(GOTO, "end").Mark("end").Op(LOOP_END);
    FrameCost pass;
    for (int run = 0; run < 5; ++run) {
      Start(once, "once.dat");
      std::string text;
      const FrameCost cost = Measure([&] { text = FatalOfFrames(1); });
      ASSERT_NE(text.find("LOOPのないLOOP_END"), std::string::npos) << text;
      ClearModeRequests();
      pass.processorUs = std::max(pass.processorUs, cost.processorUs);
      pass.elapsedUs = std::max(pass.elapsedUs, cost.elapsedUs);
    }

    // The step stops after a command, so at the start of one of the loop's
    // commands, wherever the bound falls.
    EvAsm script;
    script.Mark("top");
    std::vector<std::string> messages;
    for (const Item& item : c.body) {
      messages.push_back(NeverWaitsAt(script.Here()));
      script.Emit(item.cmd, item.args);
    }
    messages.push_back(NeverWaitsAt(script.Here()));
    script.Op(GOTO, "top");
    const i32 lost = KitTesting::DeviceLostCount();
    Start(script, "loop.dat");
    std::string text;
    const FrameCost step = Measure([&] { text = FatalOfFrames(1); });
    EXPECT_NE(std::find(messages.begin(), messages.end(), text), messages.end()) << text;
    EXPECT_GE(KitTesting::DeviceLostCount() - lost, c.switches);
    // It ran until one of its bounds had passed, and ended within a pass of
    // its loop after it: neither bound had passed at the check before the
    // last, by the step's clocks, which tick once a millisecond. A pass twice
    // the slowest seen allows for one slower still, and a few milliseconds
    // for what a busy machine adds around a step that ran for a while (the
    // switches to other programs and the caches they empty).
    const i64 processorBoundUs = i64{c.limits.processorMs} * 1000;
    const i64 elapsedBoundUs = i64{c.limits.elapsedMs} * 1000;
    constexpr i64 kTickUs = 1000;
    constexpr i64 kBusyMachineUs = 5000;
    const std::string spent = Describe(step, pass);
    EXPECT_TRUE(step.processorUs >= processorBoundUs || step.elapsedUs >= elapsedBoundUs) << spent;
    EXPECT_LE(step.processorUs, processorBoundUs + kTickUs + 2 * pass.processorUs + kBusyMachineUs)
        << spent;
    EXPECT_LE(step.elapsedUs, elapsedBoundUs + kTickUs + 2 * pass.elapsedUs + kBusyMachineUs)
        << spent;
    // Waiting on the display spends no processor time: the elapsed bound ended it.
    if (c.switchWaitMs > 0) {
      EXPECT_LT(step.processorUs, processorBoundUs) << spent;
    }
    ClearModeRequests();
  }
  if (IsFullScreen() != fullScreen) ToggleScreenMode();
}

TEST_F(HostileInput, ALooseStatusPictureAskingForGigabytesIsMissing) {
  // 118 bytes: a BMP header declaring 50000 x 50000 at 32 bits, and no pixels.
  std::vector<u8> bmp(118, 0);
  const auto put = [&](size_t at, u32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<u8>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, 118, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, 50000, 4);
  put(22, 50000, 4);
  put(26, 1, 2);
  put(28, 32, 2);
  world_.reset();
  // Loose beside the pack, found before the pack's own status.bmp.
  ASSERT_TRUE(game_.Write("data1\\STATUS.BMP", bmp));
  world_ = std::make_unique<CField>();
  world_->LoadArea(FIELD_AREA, 255, 255, 60);

  EXPECT_EQ(CTexture::GetWidth(world_->hud.texture), 0);
  Start(EvAsm().Op(WAIT, 2).Op(END));
  EXPECT_EQ(FramesToEnd(), 3);
}

}  // namespace
