// The whole play (plays/whole.play) on the real game loop, headless, on the
// test data set, from a fresh game folder: the very first start's key
// configuration, the title, a new game, a fight, the step event, a talk, the
// shop, the status menu, the village's windows, the road's cards, the
// overlay area, the destiny rooms won and lost, a save, a death and its game
// over, the continue, a load, the ending and a load from the title.
//
// At its checkpoints the flag store holds what those screens leave there and
// the frame matches its golden picture; the save it writes and system.dat
// match their stored images (golden/whole_*.txt), their times masked. The
// same play run twice in one process gives the same state hash at every
// check, the one recorded beside the play; and its end replayed in a new
// program from the slot it saved reaches the state the straight run did.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "field/map/map_flags.h"
#include "platform/dik.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "screens/menu/status_menu.h"
#include "screens/title/title_screen.h"
#include "tests/support/fixed_wall_clock.h"
#include "tests/support/game_harness.h"
#include "tests/support/golden_frame.h"
#include "tests/support/play_file.h"
#include "tests/support/state_hash.h"
#include "tests/support/store_image_text.h"
#include "tools/lib/testdata_destiny_rooms.h"
#include "tools/lib/testdata_field.h"

namespace {

namespace fs = std::filesystem;

const fs::path kHere = E2E_SOURCE_DIR;

struct Checked {
  int frame = 0;
  u64 hash = 0;
  bool operator==(const Checked&) const = default;
};

void PrintTo(const Checked& c, std::ostream* os) {
  *os << "frame " << c.frame << " hash " << std::hex << c.hash << std::dec;
}

// The state a save carries and a load brings back: the hash without where
// the random sequence stands, which no save keeps.
u64 SavedStateHash() {
  return StateHash(*GameFlags, World, CurrentRequest, PendingRequest, 0);
}

CEventManager* Event() { return World ? World->hud.event.Get() : nullptr; }
CSubScreen* Window(int slot) { return Event() ? Event()->subScreens[slot] : nullptr; }
CStatusMenu* Menu() { return World ? World->hud.menu.Get() : nullptr; }
const CChara& Heroine() { return World->charas[0]; }
const CChara* FindChara(u8 code) {
  for (const CChara& c : World->charas) {
    if (c.IsLive() && c.stay == code) return &c;
  }
  return nullptr;
}

// A run of a play: the program with the field's hooks in a game folder
// whose SaveData holds what `saveData` names (nothing for a first start),
// the calendar standing still so that the play time counted is the same on
// every run. At each check the state hash is kept and at[frame] runs; the
// frames named in `pictures` are drawn into pixels for their checks.
struct PlayRun {
  std::vector<Checked> checked;
  std::map<std::string, std::vector<u8>> files;  // SaveData's files at the end
};

PlayRun RunWhole(const Play& play, const std::map<int, std::function<void(GameHarness&)>>& at = {},
            const std::set<int>& pictures = {}, const fs::path& saveData = {}) {
  FixedWallClock calendar(1750000000);
  Hooks = GameHooks{};
  InstallFieldHooks();
  GameHarness::Options options;
  options.saveData = true;
  std::string folder;
  if (!saveData.empty()) {
    folder = (fs::temp_directory_path() / ("whole_replay_" + std::to_string(::getpid()))).string();
    fs::remove_all(folder);
    fs::create_directories(fs::path(folder) / "SaveData");
    for (const auto& f : fs::directory_iterator(saveData)) {
      fs::copy(f.path(), fs::path(folder) / "SaveData" / f.path().filename());
    }
    options.gameDirectory = folder;
  }
  PlayRun run;
  {
    GameHarness h(options);
    EXPECT_TRUE(h.Start());
    const int frames = RunPlay(h, play, [&](int frame) {
      run.checked.push_back({frame, StateHash()});
      const auto it = at.find(frame);
      if (it != at.end()) it->second(h);
      // Pixels only for the frames that are looked at: copying every frame's
      // back buffer would cost more than the play.
      KitTesting::SetRecording(true, pictures.count(frame + play.checkEvery) != 0);
      return true;
    });
    EXPECT_EQ(frames, play.length);
    EXPECT_FALSE(h.Finished());
    EXPECT_TRUE(h.TakeMessageBoxes().empty());
    for (const auto& f : fs::directory_iterator(fs::path(h.GameDirectory()) / "SaveData")) {
      std::ifstream in(f.path(), std::ios::binary);
      run.files[f.path().filename().string()] =
          std::vector<u8>(std::istreambuf_iterator<char>(in), {});
    }
  }
  if (!folder.empty()) fs::remove_all(folder);
  Hooks = GameHooks{};
  return run;
}

Play LoadPlayNamed(const char* name) {
  Play play;
  std::string error;
  EXPECT_TRUE(LoadPlay((kHere / "plays" / name).string(), &play, &error)) << error;
  return play;
}

void ExpectGolden(GameHarness& h, const char* name) {
  ExpectGoldenFrame(h.Pixels(), (kHere / "golden" / name).string());
}

// The SaveData file compared with its stored image, its times masked.
void ExpectStoreFile(GameHarness& h, const char* file, const char* expected) {
  ExpectStoreFileMatches((fs::path(h.GameDirectory()) / "SaveData" / file).string(),
                         (kHere / "golden" / expected).string(), SaveTimeFields());
}

constexpr int kCheckEvery = 30;

// The frames with a golden picture, and the checks at each checkpoint.
const std::map<int, const char*> kPictures = {
    {240, "whole_title.png"},       {480, "whole_field.png"},
    {1500, "whole_talk.png"},       {1860, "whole_purchase.png"},
    {7020, "whole_room_clear.png"}, {7290, "whole_saved.png"},
    {8220, "whole_game_over.png"},  {8910, "whole_loaded.png"},
    {9750, "whole_title_difficulty.png"},
};

std::map<int, std::function<void(GameHarness&)>> Checkpoints() {
  std::map<int, std::function<void(GameHarness&)>> at = {
      // After the key configuration, on the title: system.dat holds Q, W, E
      // and R for the four game buttons and, corrected from unset, pad
      // buttons 0-3; the live store keeps the keys taken and the pads unset.
      {240,
       [](GameHarness& h) {
         EXPECT_EQ(World->map.area, 0x1A);
         EXPECT_EQ(World->map.b1, 1);
         ASSERT_NE(Event(), nullptr);
         EXPECT_STREQ(Event()->name, "stt_1a01.dat");
         EXPECT_TRUE(fs::exists(fs::path(h.GameDirectory()) / "SaveData" / "system.dat"));
         const i32 saved[9] = {0, 0, 1, 2, 3, DIK_Q, DIK_W, DIK_E, DIK_R};
         const i32 live[9] = {0, 255, 255, 255, 255, DIK_Q, DIK_W, DIK_E, DIK_R};
         for (i32 n = 1; n <= 8; ++n) {
           EXPECT_EQ(GameFlags->GetNumFromFile("SaveData\\system.dat", n), saved[n]) << n;
           EXPECT_EQ(GameFlags->GetNum(n), live[n]) << n;
         }
         for (u8 b = 0; b < 4; ++b) EXPECT_EQ(GetKeyAssign(b), saved[5 + b]) << +b;
       }},
      // The new game chosen on difficulty 2: its flags are set, its script
      // runs.
      {360,
       [](GameHarness&) {
         EXPECT_EQ(GameFlags->GetNum(NUM_difficult), 2);
         EXPECT_EQ(GameFlags->GetNum(131), -1);
         for (i32 bit : {32, 48, 64, 691, 627, 640, 646, 664, 670, 683}) {
           EXPECT_TRUE(GameFlags->GetBit(bit)) << bit;
         }
         EXPECT_EQ(CurrentRequest.mode, EV);
       }},
      // In the field: the start block of area 0x40 with its slime.
      {480,
       [](GameHarness&) {
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_EQ(World->map.area, FIELD_AREA);
         EXPECT_EQ(World->map.b1, 0);
         EXPECT_EQ(World->map.b2, 0);
         EXPECT_EQ(GameFlags->GetNum(NUM_HP), 72);
         EXPECT_EQ(GameFlags->GetNum(NUM_money), 300);
         ASSERT_TRUE(Heroine().IsLive());
         ASSERT_NE(FindChara(FIELD_ENEMY_CODE), nullptr);
       }},
      // The slime struck down: its experience taken (10), the block cleared
      // with its last enemy.
      {780,
       [](GameHarness&) {
         EXPECT_EQ(FindChara(FIELD_ENEMY_CODE), nullptr);
         EXPECT_EQ(GameFlags->GetNum(NUM_exp), 10);
         EXPECT_TRUE(World->map.mapflug & MAPFLUG_CLEAR);
       }},
      // Two of its coins picked up on the way east; the step event in block
      // (1, 0) with the stone's experience.
      {1140,
       [](GameHarness&) {
         EXPECT_EQ(GameFlags->GetNum(NUM_money), 302);
         EXPECT_EQ(World->map.b1, 1);
         EXPECT_EQ(GameFlags->GetNum(NUM_HERO_DEST_MAP), FIELD_EAST_MAP_CODE);
         ASSERT_NE(Event(), nullptr);
         EXPECT_STREQ(Event()->name, "fld_4001_01.dat");
         EXPECT_EQ(GameFlags->GetNum(NUM_exp), 10 + EAST_STONE_EXP);
       }},
      // The villager's talk, at its choice.
      {1500,
       [](GameHarness&) {
         ASSERT_NE(Event(), nullptr);
         EXPECT_STREQ(Event()->name, "ch10Etc_01.dat");
         EXPECT_EQ(Event()->choiceCount, 2);
         EXPECT_EQ(Event()->choiceCursor, 0);
       }},
      // After the talk: his purse, and the first chapter.
      {1560,
       [](GameHarness&) {
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_EQ(Event(), nullptr);
         EXPECT_EQ(GameFlags->GetNum(NUM_money), 302 + VILLAGER_PURSE);
         EXPECT_EQ(GameFlags->GetNum(F_scenario), 1);
       }},
      // After the purchase: the flamberge (sword 3) owned and paid for.
      {1860,
       [](GameHarness&) {
         ASSERT_NE(Window(SLOT_WEAPON_SHOP), nullptr);
         EXPECT_EQ(GameFlags->GetNum(NUM_money), 302);
         EXPECT_TRUE(GameFlags->GetBit(48 + 3));
         EXPECT_EQ(GameFlags->GetNum(NUM_eq_sword), 0);
       }},
      // The status menu's sword list: the flamberge equipped.
      {1980,
       [](GameHarness&) {
         ASSERT_NE(Menu(), nullptr);
         EXPECT_EQ(Menu()->state, MENU_SWORDS);
         EXPECT_EQ(GameFlags->GetNum(NUM_eq_sword), 3);
       }},
      // The menu closed: the keys stored again, the screen mode switched
      // there and back (windowed, bit 0 of system.dat clear).
      {2160,
       [](GameHarness&) {
         EXPECT_EQ(Menu(), nullptr);
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_FALSE(IsFullScreen());
         EXPECT_EQ(LoadSysData(SYSDATA_BIT, 0), 0);
         const i32 keys[4] = {DIK_Q, DIK_W, DIK_E, DIK_R};
         for (i32 b = 0; b < 4; ++b) EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, 5 + b), keys[b]);
       }},
      // The auction open on its day; the chapter raised to the fourth.
      {2820,
       [](GameHarness&) {
         EXPECT_EQ(World->map.b1, FIELD_VILLAGE_B1);
         ASSERT_NE(Window(SLOT_AUCTION), nullptr);
         EXPECT_TRUE(GameFlags->GetBit(AUCTION_DAY));
         EXPECT_EQ(GameFlags->GetNum(F_scenario), 4);
       }},
      // The rival took the medal: her money is untouched.
      {2970,
       [](GameHarness&) {
         EXPECT_EQ(Event(), nullptr);
         EXPECT_EQ(GameFlags->GetNum(NUM_money), 302);
       }},
      // The level-up window: the defence level raised from 0 for 200 points.
      {3240,
       [](GameHarness&) {
         ASSERT_NE(Window(SLOT_LEVELUP), nullptr);
         EXPECT_EQ(GameFlags->GetNum(STAT_COL), 1);
         EXPECT_EQ(GameFlags->GetNum(NUM_exp), 10);
       }},
      {3660, [](GameHarness&) { EXPECT_NE(Window(SLOT_WATCH), nullptr); }},
      // The warp map: the village's shrine opened and chosen.
      {4020,
       [](GameHarness&) {
         EXPECT_TRUE(GameFlags->GetBit(GOD_CLR_0 + VILLAGE_SHRINE_DESTINATION));
         EXPECT_EQ(GameFlags->GetNum(F_nx_area), VILLAGE_SHRINE_MAP_CODE);
       }},
      // The jump landed her below the shrine keeper.
      {4110,
       [](GameHarness&) {
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_EQ(World->map.b1, FIELD_VILLAGE_B1);
         EXPECT_EQ(Heroine().pos_y, static_cast<f32>(VILLAGE_SHRINE_LANDING_Y));
       }},
      // The road by the area card, then its dungeon card.
      {4500,
       [](GameHarness&) {
         EXPECT_EQ(World->map.area, ROAD_AREA);
         ASSERT_NE(Event(), nullptr);
         EXPECT_STREQ(Event()->name, ROAD_DUNGEON_STEP_EVENT);
         EXPECT_NE(Window(SLOT_DUNGEON_TITLE), nullptr);
       }},
      {4830, [](GameHarness&) { EXPECT_EQ(World->map.area, 0x50); }},
      // The first destiny room, lost when its time ran out.
      {5310,
       [](GameHarness&) {
         EXPECT_EQ(World->map.area, DESTINY_AREA);
         EXPECT_EQ(World->map.b1, 0);
         EXPECT_EQ(World->map.mapflug & MAPFLUG_DECIDED, MAPFLUG_FAIL);
         EXPECT_EQ(CurrentRequest.mode, DISTINYOVER);
       }},
      // The second, won by lasting: its sequence runs.
      {7020,
       [](GameHarness&) {
         EXPECT_EQ(World->map.b1, 1);
         EXPECT_EQ(World->map.mapflug & MAPFLUG_DECIDED, MAPFLUG_CLEAR);
         EXPECT_EQ(CurrentRequest.mode, DISTINYOVER);
       }},
      // After the save: slot 1 written, the saved notice up; the file as
      // stored, its times masked.
      {7290,
       [](GameHarness& h) {
         ASSERT_NE(Menu(), nullptr);
         EXPECT_EQ(Menu()->state, MENU_SAVED);
         EXPECT_EQ(GameFlags->GetNum(F_sys_nxtload), 1);
         EXPECT_EQ(GameFlags->GetNumFromFile(SaveFileName(0).c_str(), NUM_exp), 1930);
         ExpectStoreFile(h, "svdata01.dat", "whole_save.txt");
       }},
      // Dead: the game over's letters; the gauge raised by 2 (difficulty 2)
      // and stored when it is counted.
      {8220,
       [](GameHarness&) {
         ASSERT_NE(Event(), nullptr);
         EXPECT_STREQ(Event()->name, "etc_death.dat");
         EXPECT_NE(Window(SLOT_GAMEOVER), nullptr);
         EXPECT_EQ(GameFlags->GetNum(NUM_HP), 0);
       }},
      // The continue: the second room's entrance, the restart point, at full
      // life, with the experience she had there.
      {8700,
       [](GameHarness&) {
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_EQ(World->map.b1, 1);
         EXPECT_TRUE(Heroine().IsLive());
         EXPECT_EQ(GameFlags->GetNum(NUM_HP), 72);
         EXPECT_EQ(GameFlags->GetNum(NUM_exp), 10);
         EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, SYS_GOGAGE), 2);
       }},
      // After the load: where she saved (x 120, a first step on), the room
      // won.
      {8910,
       [](GameHarness&) {
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_EQ(World->map.b1, 1);
         EXPECT_EQ(World->map.mapflug & MAPFLUG_DECIDED, MAPFLUG_CLEAR);
         EXPECT_EQ(GameFlags->GetNum(NUM_exp), 1930);
         EXPECT_EQ(Heroine().pos_x, 122.0f);
         EXPECT_EQ(Heroine().pos_y, 240.0f);
       }},
      // The last room won by its switch; the ending's word.
      {9570,
       [](GameHarness&) {
         EXPECT_EQ(World->map.b1, 2);
         EXPECT_EQ(World->map.mapflug & MAPFLUG_DECIDED, MAPFLUG_CLEAR);
         ASSERT_NE(Event(), nullptr);
         EXPECT_STREQ(Event()->name, DESTINY_ENDING_EVENT);
         EXPECT_EQ(LoadSysData(SYSDATA_BIT, SYS_EXELLE), 0);
       }},
      // Back on the title: the ending wrote its system bit.
      {9630,
       [](GameHarness&) {
         EXPECT_EQ(World->map.area, 0x1A);
         EXPECT_EQ(LoadSysData(SYSDATA_BIT, SYS_EXELLE), 1);
       }},
      // The title's difficulty list holds the hardest row.
      {9750,
       [](GameHarness&) {
         EXPECT_EQ(World->map.area, 0x1A);
         const auto* title = static_cast<const CTitleScreen*>(Window(SLOT_TITLE));
         ASSERT_NE(title, nullptr);
         EXPECT_EQ(title->state, TITLE_DIFFICULTY);
         EXPECT_EQ(title->difficultyCount, 3);
       }},
      // Loaded from the title: the second room again; system.dat as stored.
      {10080,
       [](GameHarness& h) {
         EXPECT_EQ(CurrentRequest.mode, NONE);
         EXPECT_EQ(World->map.area, DESTINY_AREA);
         EXPECT_EQ(World->map.b1, 1);
         EXPECT_EQ(GameFlags->GetNum(NUM_exp), 1930);
         ExpectStoreFile(h, "system.dat", "whole_system.txt");
       }},
  };
  for (const auto& [frame, name] : kPictures) {
    auto check = at[frame];
    at[frame] = [check, name = name](GameHarness& h) {
      if (check) check(h);
      ExpectGolden(h, name);
    };
  }
  return at;
}

std::set<int> PictureFrames() {
  std::set<int> frames;
  for (const auto& [frame, name] : kPictures) frames.insert(frame);
  return frames;
}

TEST(WholePlay, ReachesEveryScreenWithItsFlagsFramesAndFiles) {
  const Play play = LoadPlayNamed("whole.play");
  ASSERT_EQ(play.checkEvery, kCheckEvery);
  const PlayRun run = RunWhole(play, Checkpoints(), PictureFrames());
  EXPECT_EQ(run.checked.size(), static_cast<size_t>(play.length / play.checkEvery));
}

// The hashes a run gives at its checks, as recorded beside the play
// (plays/whole.hashes, a "frame hash" line each; rewritten from this run with
// UPDATE_GOLDEN=1). A change anywhere in what the play meets names the first
// check where the state is no longer the recorded one.
void ExpectRecordedHashes(const std::vector<Checked>& run) {
  const fs::path path = kHere / "plays" / "whole.hashes";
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

// Two runs of the same play in one process, each from its own fresh folder:
// the same hash at every check (every global starts again from its reset),
// and the recorded ones. A difference names the first frame where they part.
TEST(WholePlay, TwoRunsInOneProcessHashTheSameAsRecorded) {
  const Play play = LoadPlayNamed("whole.play");
  const std::vector<Checked> first = RunWhole(play).checked;
  const std::vector<Checked> second = RunWhole(play).checked;
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i], second[i]) << "the runs part at or before frame " << first[i].frame;
  }
  ExpectRecordedHashes(first);
}

// The whole play's end replayed in a new program from the slot it saved
// (plays/replay.play, with the straight run's SaveData): after the title's
// load it reaches the state the straight run reached after its own, frame
// for frame.
TEST(WholePlay, ItsEndReplayedFromTheSavedSlotReachesTheSameState) {
  const Play whole = LoadPlayNamed("whole.play");
  const Play replay = LoadPlayNamed("replay.play");
  // Both loads are chosen on a frame 10 past a check: 9880 and 130.
  constexpr int kWholeLoad = 9880, kReplayLoad = 130;
  std::map<int, u64> straight;
  std::map<int, std::function<void(GameHarness&)>> at;
  for (int frame = kWholeLoad + 140; frame <= whole.length; frame += kCheckEvery) {
    at[frame] = [&straight, frame](GameHarness&) { straight[frame - kWholeLoad] = SavedStateHash(); };
  }
  const PlayRun run = RunWhole(whole, at);
  ASSERT_EQ(straight.size(), 3u);
  ASSERT_TRUE(run.files.count("svdata01.dat"));
  ASSERT_TRUE(run.files.count("system.dat"));

  const fs::path saved = fs::temp_directory_path() / ("whole_saved_" + std::to_string(::getpid()));
  fs::create_directories(saved);
  for (const auto& [name, bytes] : run.files) {
    std::ofstream out(saved / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::map<int, u64> replayed;
  std::map<int, std::function<void(GameHarness&)>> then;
  for (const auto& [after, hash] : straight) {
    then[kReplayLoad + after] = [&replayed, after = after](GameHarness&) {
      EXPECT_EQ(CurrentRequest.mode, NONE);
      EXPECT_EQ(World->map.area, DESTINY_AREA);
      replayed[after] = SavedStateHash();
    };
  }
  RunWhole(replay, then, {}, saved);
  fs::remove_all(saved);
  for (const auto& [after, hash] : straight) {
    EXPECT_EQ(replayed[after], hash) << after << " frames after the load was chosen";
  }
}

}  // namespace
