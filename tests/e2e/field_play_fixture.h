#pragma once
// Field play in the real game loop, headless, on the test data set's area:
// the program started with the field's hooks, a block of the field area
// entered with the heroine where the test wants her, and the harness that
// steps it frame by frame.
//
// Every transition is the real one; the start's request for the title area
// is sent to the chosen block of the field area instead, by the same cut.
// The parameter of each transition is kept, oldest first, as it starts.

#include <gtest/gtest.h>

#include <cstdlib>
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
#include "event/event_manager.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "platform/kit_testing.h"
#include "tests/support/game_harness.h"
#include "tests/support/golden_frame.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"

namespace fieldplay {

// Compares a frame with the golden picture of that name kept in
// tests/e2e/golden/ (see tests/support/golden_frame.h; UPDATE_GOLDEN=1
// rewrites it).
inline void ExpectGoldenFrame(const std::vector<u32>& pixels, const char* name) {
  ::ExpectGoldenFrame(pixels,
                      (std::filesystem::path(E2E_SOURCE_DIR) / "golden" / name).string());
}

// Where the next entry from the start places her.
inline f32 g_startX = FIELD_HEROINE_X;
inline f32 g_startY = FIELD_HEROINE_Y;
inline u8 g_startBlock = 0;  // b1 of the block the start enters

// The parameters of the transitions started, oldest first.
inline std::vector<u32>& Transitions() {
  static std::vector<u32> started;
  return started;
}
inline bool g_transitionRunning = false;
inline bool g_redirectStart = false;  // the start's request is still to come

// The runner of SCROLL: the real transition (the start's request for the
// title area enters the chosen start block of the field area instead, with
// her stats set).
inline bool RunTransition(u32 param) {
  if (!g_transitionRunning && g_redirectStart) {
    g_redirectStart = false;
    SetFieldStart(g_startBlock, static_cast<i32>(g_startX), static_cast<i32>(g_startY));
    GameFlags->SetNum(NUM_HERO_ENTRY_DIR, 4);  // facing down
    GameFlags->SetNum(STAT_MAXHP, 240);
    GameFlags->SetNum(NUM_HP, 240);
    GameFlags->SetNum(STAT_MAXMP, 3840);
    GameFlags->SetNum(NUM_MP, 3840);
    GameFlags->SetNum(STAT_ATC, 5);
    GameFlags->SetNum(NUM_money, 1234);
    GameFlags->SetNum(NUM_exp, 56);
    GameFlags->SetBit(BIT_HAS_MINIMAP, true);
    param = static_cast<u32>(FIELD_AREA) << 16 | static_cast<u32>(g_startBlock) << 8 |
            (param & 0xFF);
  }
  if (!g_transitionRunning) Transitions().push_back(param);
  g_transitionRunning = !World->hud.RunScrollMode(param);
  return !g_transitionRunning;
}

class FieldPlay : public ::testing::Test {
 protected:
  // Starts the program with the field's hooks and enters block (b1, 0) with
  // the heroine at (x, y); the mode requests of the start are over.
  void Play(u8 b1, f32 x, f32 y, bool pixels = false) {
    Transitions().clear();
    g_transitionRunning = false;
    g_redirectStart = true;
    g_startBlock = b1;
    g_startX = x;
    g_startY = y;
    Hooks = GameHooks{};
    InstallFieldHooks();
    Hooks.runners[SCROLL] = RunTransition;
    GameHarness::Options options;
    options.recordPixels = pixels;
    // The keys are configured: the ordinary start, whose title request
    // enters the block.
    options.systemData = true;
    harness_ = std::make_unique<GameHarness>(options);
    ResetKeyAssign();
    ResetGameRand();
    ASSERT_TRUE(harness_->Start());
    // The start's request: the transition (a cut) enters the block.
    for (int i = 0; i < 10 && CurrentRequest.mode != NONE; ++i) harness_->Step();
    ASSERT_EQ(CurrentRequest.mode, NONE);
    ASSERT_EQ(World->map.area, FIELD_AREA);
    ASSERT_TRUE(Heroine().IsLive());
    // One field frame: everyone placed has had a first turn.
    harness_->Step();
  }

  void TearDown() override {
    harness_.reset();
    Hooks = GameHooks{};
  }

  GameHarness& h() { return *harness_; }
  CChara& Heroine() { return World->charas[0]; }
  CChara* Find(u8 code) {
    for (CChara& c : World->charas) {
      if (c.IsLive() && c.stay == code) return &c;
    }
    return nullptr;
  }
  // Presses the game button for one frame.
  void PressButton(u8 button) {
    const int key = GetKeyAssign(button);
    h().KeyDown(key);
    h().Step();
    h().KeyUp(key);
  }

  // Writes event\<name> into the game folder and requests it as the game's
  // event, as a talk or a step would.
  void StartEvent(const evasm::EvAsm& listing, const char* name) {
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(listing.Assemble(&bytes, &error)) << error;
    const std::filesystem::path file = std::filesystem::path(h().GameDirectory()) / "event" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    RequestMode(EV, static_cast<u32>(-1), 0, name);
  }
  // The running event's manager, null in field play.
  CEventManager* Event() { return World->hud.event.Get(); }

  // The sound files started by the frames since the last call.
  static std::vector<std::string> PlayedSounds() {
    std::vector<std::string> out;
    for (const auto& e : KitTesting::TakeSoundEvents()) {
      if (e.kind == KitTesting::SoundEvent::PLAY) out.push_back(e.path);
    }
    return out;
  }
  // The sound numbers started since the last call, in order: a sound file's
  // number is the two hexadecimal digits its name begins with.
  static std::vector<int> Sounds() {
    std::vector<int> out;
    for (const std::string& path : PlayedSounds()) {
      const size_t slash = path.find_last_of("\\/");
      const std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
      out.push_back(static_cast<int>(std::strtol(file.substr(0, 2).c_str(), nullptr, 16)));
    }
    return out;
  }

  std::unique_ptr<GameHarness> harness_;
};

}  // namespace fieldplay
