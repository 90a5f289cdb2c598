// Hostile files in a game folder, through the game's own loaders and the
// event mode's runner: a step that never reaches a waiting command ends in
// its message once it has spent its processor time, or once its time has
// passed while it waits on the system, whatever its items cost, while a long
// loop that ends runs whole in one step; and a loose status picture whose
// header asks for gigabytes is a missing picture.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/monotonic_clock.h"
#include "tests/event/framed_window_fixture.h"

namespace {

using namespace evasm;
using windowtest::FramedWindowTest;

class HostileInput : public FramedWindowTest {
 protected:
  void TearDown() override {
    SetEventStepLimits(EVENT_STEP_LIMITS);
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

TEST_F(HostileInput, ALoopThatNeverWaitsEndsInTheMessageWhereItStandsOnceItsStepRunsPastItsTime) {
  game_.MakeSaveData();  // so that KEY_APPLY writes system.dat
  const bool fullScreen = IsFullScreen();
  struct Item {
    Cmd cmd;
    std::vector<Arg> args;
  };
  // A loop of commands ends once it has spent the processor bound; one whose
  // screen-mode switches wait on the display, once the elapsed bound passes.
  constexpr EventStepLimits kBusy = {50, 2000};
  constexpr EventStepLimits kWaiting = {1000, 300};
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
    const i64 processorStart = ThreadProcessorMilliseconds();
    const i64 elapsedStart = MonotonicMilliseconds();
    const std::string text = FatalOfFrames(1);
    const i64 processor = ThreadProcessorMilliseconds() - processorStart;
    const i64 elapsed = MonotonicMilliseconds() - elapsedStart;
    EXPECT_NE(std::find(messages.begin(), messages.end(), text), messages.end()) << text;
    EXPECT_GE(KitTesting::DeviceLostCount() - lost, c.switches);
    // It ran until one of its bounds had passed, and ended soon after.
    const i64 processorBound = c.limits.processorMs;
    const i64 elapsedBound = c.limits.elapsedMs;
    EXPECT_TRUE(processor >= processorBound || elapsed >= elapsedBound)
        << processor << " ms of processor time, " << elapsed << " ms elapsed";
    EXPECT_LE(processor, 3 * processorBound);
    EXPECT_LE(elapsed, 3 * std::max(processorBound, elapsedBound));
    // Waiting on the display spends no processor time: the elapsed bound ended it.
    if (c.switchWaitMs > 0) {
      EXPECT_LT(processor, processorBound);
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
