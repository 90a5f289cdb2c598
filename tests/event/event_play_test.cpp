// Events in the real game loop, headless: the event mode's runner steps the
// manager once a frame, so message text at its speed, and numbers digit by
// digit, hold the field for a known number of frames.
//
// The screen transition is not part of this: a stand-in runner for SCROLL
// enters the test field's east block at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/game_rand.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "tests/support/game_harness.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace evasm;

bool EnterEastBlock(u32) {
  SetFieldStart(1, 300, 300);
  GameFlags->SetNum(STAT_MAXHP, 240);
  GameFlags->SetNum(NUM_HP, 240);
  World->LoadArea(FIELD_AREA, 1, 0, 0);
  return true;
}

class EventPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    Hooks = GameHooks{};
    InstallFieldHooks();
    Hooks.runners[SCROLL] = EnterEastBlock;
    // The keys are configured: the ordinary start, whose title request
    // enters the block.
    GameHarness::Options options;
    options.systemData = true;
    harness_ = std::make_unique<GameHarness>(options);
    ResetKeyAssign();
    ResetGameRand();
    ASSERT_TRUE(harness_->Start());
    for (int i = 0; i < 3 && CurrentRequest.mode != NONE; ++i) harness_->Step();
    ASSERT_EQ(CurrentRequest.mode, NONE);
    harness_->Step();
  }
  void TearDown() override {
    harness_.reset();
    Hooks = GameHooks{};
  }

  // Writes event\<name>, starts it from field play and runs frames until
  // field play comes back: how many, or -1.
  int FramesOf(const std::string& name, const EvAsm& script) {
    std::vector<u8> bytes;
    std::string error;
    EXPECT_TRUE(script.Assemble(&bytes, &error)) << error;
    const std::filesystem::path file =
        std::filesystem::path(harness_->GameDirectory()) / "event" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    QueueMode(EV, static_cast<u32>(-1), 0, name.c_str());
    for (int n = 1; n <= 100; ++n) {
      harness_->Step();
      if (CurrentRequest.mode == NONE) return n;
    }
    return -1;
  }

  std::unique_ptr<GameHarness> harness_;
};

TEST_F(EventPlay, TextTakesItsTicksBeforeFieldPlayComesBack) {
  const struct {
    const char* name;
    double speed;
    int frames;
  } cases[] = {
      {"speed1.dat", 1.0, 3},  // a character a step
      {"speed3.dat", 3.0, 9},  // one every third step
      {"speed05.dat", 0.5, 2}, // two a step
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FramesOf(c.name, EvAsm().Op(TEXT_SPEED, c.speed).Text("ABC").Op(END)), c.frames)
        << "text speed " << c.speed;
  }

  // 100: the three leading places are empty and take no tick.
  GameFlags->SetNum(NUM_money, 100);
  EXPECT_EQ(FramesOf("number.dat", EvAsm().Op(NUMBER, "-", NUM_money).Op(END)), 3);
  EXPECT_TRUE(harness_->TakeMessageBoxes().empty());
}

}  // namespace
