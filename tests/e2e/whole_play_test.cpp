// The whole play on the real game loop, headless, on the test data set, from
// a fresh game folder: its first part (plays/whole.play) from the very first
// start's key configuration through the title and a new game into the field
// area, the east block's step event and the villager's talk. At its
// checkpoints the flag store holds what those screens leave there; the same
// play run twice in one process gives the same state hash at every check,
// since every global starts again from its reset, and the hashes are the
// ones recorded beside the play.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "platform/dik.h"
#include "tests/support/fixed_wall_clock.h"
#include "tests/support/game_harness.h"
#include "tests/support/play_file.h"
#include "tests/support/state_hash.h"

namespace {

namespace fs = std::filesystem;

struct Checked {
  int frame = 0;
  u64 hash = 0;
  bool operator==(const Checked&) const = default;
};

class WholePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path path = fs::path(__FILE__).parent_path() / "plays" / "whole.play";
    std::string error;
    ASSERT_TRUE(LoadPlay(path.string(), &play_, &error)) << error;
  }
  void TearDown() override { Hooks = GameHooks{}; }

  // Runs the play on the program with the field's hooks in a fresh game
  // folder whose SaveData holds no system.dat yet: the state hash at every
  // check, and at[frame] run at the checks it names. The calendar stands
  // still, so the play time the flag store counts is the same on every run.
  std::vector<Checked> Run(const std::map<int, std::function<void()>>& at = {}) {
    FixedWallClock calendar(1750000000);
    Hooks = GameHooks{};
    InstallFieldHooks();
    GameHarness::Options options;
    options.saveData = true;
    GameHarness h(options);
    std::vector<Checked> checked;
    EXPECT_TRUE(h.Start());
    systemData_ = fs::path(h.GameDirectory()) / "SaveData" / "system.dat";
    const int frames = RunPlay(h, play_, [&](int frame) {
      checked.push_back({frame, StateHash()});
      const auto it = at.find(frame);
      if (it != at.end()) it->second();
      return true;
    });
    EXPECT_EQ(frames, play_.length);
    EXPECT_FALSE(h.Finished());
    EXPECT_TRUE(h.TakeMessageBoxes().empty());
    return checked;
  }

  static CEventManager* Event() { return World->hud.event.Get(); }

  Play play_;
  fs::path systemData_;
};

TEST_F(WholePlay, TheFirstPartReachesEachCheckpoint) {
  const std::map<int, std::function<void()>> at = {
      // After the key configuration, on the title: system.dat holds Q, W, E
      // and R for the four game buttons and, corrected from unset, pad
      // buttons 0-3; the live store keeps the keys taken and the pads unset.
      {120,
       [&] {
         EXPECT_EQ(World->map.area, 0x1A);
         EXPECT_EQ(World->map.b1, 1);
         EXPECT_EQ(World->map.b2, 0);
         ASSERT_NE(Event(), nullptr);
         EXPECT_STREQ(Event()->name, "stt_1a01.dat");
         EXPECT_TRUE(fs::exists(systemData_));
         const i32 saved[9] = {0, 0, 1, 2, 3, DIK_Q, DIK_W, DIK_E, DIK_R};
         const i32 live[9] = {0, 255, 255, 255, 255, DIK_Q, DIK_W, DIK_E, DIK_R};
         for (i32 n = 1; n <= 8; ++n) {
           EXPECT_EQ(GameFlags->GetNumFromFile("SaveData\\system.dat", n), saved[n]) << n;
           EXPECT_EQ(GameFlags->GetNum(n), live[n]) << n;
         }
         for (u8 b = 0; b < 4; ++b) {
           EXPECT_EQ(GetKeyAssign(b), saved[5 + b]) << +b;
           EXPECT_EQ(GetPadAssign(b), b);
         }
       }},
      // The new game chosen on difficulty 2: its flags are set and its
      // script runs.
      {240,
       [&] {
         EXPECT_EQ(GameFlags->GetNum(16), 2);
         EXPECT_EQ(GameFlags->GetNum(131), -1);
         for (i32 bit : {32, 48, 64, 691, 627, 640, 646, 664, 670, 683}) {
           EXPECT_TRUE(GameFlags->GetBit(bit)) << bit;
         }
         EXPECT_EQ(CurrentRequest.mode, EV);
       }},
      // In the field: the start block of area 0x40, the heroine at her start
      // and walking.
      {360,
       [&] {
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_EQ(World->map.area, 0x40);
         EXPECT_EQ(World->map.b1, 0);
         EXPECT_EQ(World->map.b2, 0);
         EXPECT_EQ(GameFlags->GetNum(16), 2);
         ASSERT_TRUE(World->charas[0].IsLive());
         EXPECT_EQ(World->charas[0].pos_y, 240.0f);
       }},
      // Through the east opening: block (1, 0), the heroine's destination
      // map code 0x4001.
      {660,
       [&] {
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_EQ(World->map.b1, 1);
         EXPECT_EQ(GameFlags->GetNum(NUM_HERO_DEST_MAP), 0x4001);
       }},
      // The step event's item name is up.
      {750, [&] { EXPECT_STREQ(CurrentRequest.name, "fld_4001_01.dat"); }},
      // The villager's talk, at its choice.
      {1110,
       [&] {
         ASSERT_NE(Event(), nullptr);
         EXPECT_STREQ(Event()->name, "ch10Etc_01.dat");
         EXPECT_EQ(Event()->choiceCursor, 1);
       }},
      // After the talk: field play again in the east block.
      {1260,
       [&] {
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_EQ(Event(), nullptr);
         EXPECT_EQ(World->map.area, 0x40);
         EXPECT_EQ(World->map.b1, 1);
         EXPECT_EQ(GameFlags->GetNum(16), 2);
       }},
  };
  const std::vector<Checked> checked = Run(at);
  EXPECT_EQ(checked.size(), static_cast<size_t>(play_.length / play_.checkEvery));
}

// Two runs of the same play in one process, each from its own fresh folder:
// the same hash at every check. A difference names the first frame where
// the runs parted.
// The hashes a run gives at its checks, as recorded beside the play
// (plays/whole.hashes, a "frame hash" line each; rewritten from this run with
// UPDATE_GOLDEN=1). A change anywhere in what the play meets names the first
// check where the state is no longer the recorded one.
void ExpectRecordedHashes(const std::vector<Checked>& run) {
  const fs::path path = fs::path(__FILE__).parent_path() / "plays" / "whole.hashes";
  if (std::getenv("UPDATE_GOLDEN")) {
    std::ofstream out(path);
    for (const Checked& c : run) out << c.frame << " " << std::hex << c.hash << std::dec << "\n";
  }
  std::ifstream in(path);
  ASSERT_TRUE(in) << path << " cannot be read";
  std::vector<Checked> recorded;
  Checked c;
  while (in >> std::dec >> c.frame >> std::hex >> c.hash) recorded.push_back(c);
  ASSERT_EQ(recorded.size(), run.size()) << path;
  for (size_t i = 0; i < run.size(); ++i) {
    ASSERT_EQ(run[i], recorded[i]) << "the play leaves its recorded state at or before frame "
                                   << recorded[i].frame;
  }
}

TEST_F(WholePlay, TwoRunsInOneProcessHashTheSameAsRecorded) {
  const std::vector<Checked> first = Run();
  const std::vector<Checked> second = Run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i], second[i]) << "the runs part at or before frame " << first[i].frame;
  }
  ExpectRecordedHashes(first);
}

}  // namespace
