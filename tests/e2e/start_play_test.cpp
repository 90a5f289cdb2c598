// A play's start in the real game loop, headless, over the test data set: the
// very first start's key configuration in area 0x19, and the ordinary start's
// title area 0x1A whose block starts the title event, with its three ways on
// (a new game, a load, the end of the program).
//
// Every change of area runs the real screen transition; the block's start
// event follows once it is done.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/game_rand.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "app/save_file_io.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "event/event_opcodes.h"
#include "event/sub_screen.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "platform/dik.h"
#include "platform/kit_testing.h"
#include "screens/menu/status_menu.h"
#include "screens/title/title_screen.h"
#include "tests/support/game_harness.h"
#include "tests/support/golden_frame.h"
#include "tools/lib/testdata_field.h"

namespace {

constexpr u8 kDecide = 0;  // game button 0

// The real transition runner, wrapped so that each transition's parameter is
// kept, oldest first, as it starts.
std::vector<u32> transitions;
bool (*realScroll)(u32) = nullptr;
bool scrollRunning = false;
bool RecordScroll(u32 param) {
  if (!scrollRunning) transitions.push_back(param);
  scrollRunning = !realScroll(param);
  return !scrollRunning;
}

class StartPlay : public ::testing::Test {
 protected:
  // Starts the program with the field's hooks.
  // systemData: a valid system.dat (the ordinary start, to the title);
  // otherwise only an empty SaveData folder (the first start).
  void Launch(bool systemData, const std::function<void(const std::string&)>& prepare = {}) {
    Hooks = GameHooks{};
    InstallFieldHooks();
    realScroll = Hooks.runners[SCROLL];
    Hooks.runners[SCROLL] = RecordScroll;
    transitions.clear();
    scrollRunning = false;
    GameHarness::Options options;
    options.saveData = true;
    options.systemData = systemData;
    harness_ = std::make_unique<GameHarness>(options);
    if (prepare) prepare(harness_->GameDirectory());
    ResetKeyAssign();
    ResetGameRand();
    KitTesting::TakeSoundEvents();
    ASSERT_TRUE(harness_->Start());
  }

  void TearDown() override {
    SetFileSyncHookForTesting(nullptr);
    SetEventStepLimits(EVENT_STEP_LIMITS);
    harness_.reset();
    Hooks = GameHooks{};
  }

  GameHarness& h() { return *harness_; }
  CEventManager* Event() { return World->hud.event.Get(); }

  // Runs frames until the condition holds, at most max; whether it held.
  bool StepUntil(const std::function<bool()>& done, int max = 300) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      if (!h().Step()) return done();
    }
    return done();
  }

  // Holds the key for one frame, then lets it go for one more, so the next
  // press is a fresh one.
  void Tap(int dik) {
    h().KeyDown(dik);
    h().Step();
    h().KeyUp(dik);
    h().Step();
  }

  // Taps the key until the condition holds (input may still be blocked).
  bool TapUntil(int dik, const std::function<bool()>& done, int max = 120) {
    for (int i = 0; i < max && !done(); ++i) Tap(dik);
    return done();
  }

  // The title window of the running title event, null when there is none.
  CTitleScreen* Title() {
    CEventManager* e = Event();
    if (!e || !e->subScreens[SLOT_TITLE]) return nullptr;
    return static_cast<CTitleScreen*>(e->subScreens[SLOT_TITLE]);
  }

  // The ordinary start up to the title's main menu.
  void OpenMainMenu() {
    ASSERT_TRUE(StepUntil([&] { return Title() != nullptr; }));
    ASSERT_EQ(transitions, std::vector<u32>{0x1a0124});
    EXPECT_STREQ(Event()->name, "stt_1a01.dat");
    EXPECT_EQ(World->map.area, 0x1A);
    EXPECT_EQ(World->map.b1, 1);
    EXPECT_EQ(World->map.b2, 0);
    ASSERT_TRUE(TapUntil(GetKeyAssign(kDecide), [&] { return Title()->state == TITLE_MENU; }));
  }

  // Moves the current list's cursor down until it reaches the entry.
  void CursorTo(i32 state, i32 entry) {
    ASSERT_TRUE(TapUntil(DIK_DOWN, [&] { return Title()->cursor[state] == entry; }));
  }

  static std::vector<u8> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
  }

  std::unique_ptr<GameHarness> harness_;
};

// The text the message window shows: what the script wrote since its last
// page or the window's opening, up to where it stands (the key
// configuration's script has no labels).
std::string WindowText(const CEventManager& e) {
  std::string text;
  for (u32 at = 0; at < e.pc;) {
    const u8 c = e.script[at];
    if (c == '<') {
      const u8 op = e.script[at + 1];
      if (op == EventOp::PAGE || op == EventOp::MSG_OPEN) text.clear();
      at += EventOp::CommandLength(op);
    } else {
      const u32 n = c >= 0x80 ? 2 : 1;
      text.append(reinterpret_cast<const char*>(e.script + at), n);
      at += n;
    }
  }
  return text;
}

// Whether the script stands at the KEY_CONFIG of the game button.
bool WaitsForButton(const CEventManager& e, u8 button) {
  return e.script[e.pc] == '<' && e.script[e.pc + 1] == EventOp::KEY_CONFIG &&
         e.script[e.pc + 2] == button;
}

// Without system.dat: the key-configuration area, then etc_keysys.dat asks
// in the message window for each game button in turn and takes a key for it
// (the second Q is refused: button 0 has it), shows it with the glyph
// characters, closes the window and keeps the whole assignment in
// system.dat. A key tapped while the window still opens is not taken.
TEST_F(StartPlay, FirstStartConfiguresTheKeysIntoSystemData) {
  ASSERT_NO_FATAL_FAILURE(Launch(false));
  KitTesting::SetRecording(true, true);
  ASSERT_TRUE(StepUntil([&] { return Event() != nullptr; }));
  EXPECT_EQ(transitions, std::vector<u32>{0x190034});
  EXPECT_STREQ(Event()->name, "etc_keysys.dat");
  EXPECT_EQ(World->map.area, 0x19);
  const std::filesystem::path system =
      std::filesystem::path(h().GameDirectory()) / "SaveData" / "system.dat";
  EXPECT_FALSE(std::filesystem::exists(system));
  Tap(DIK_Q);

  std::vector<std::string> sounds;
  auto press = [&](int dik) {
    h().Step(3);  // the command's delay and a frame with nothing held
    KitTesting::TakeSoundEvents();
    Tap(dik);
    sounds.clear();
    for (const auto& e : KitTesting::TakeSoundEvents()) {
      if (e.kind != KitTesting::SoundEvent::PLAY) continue;
      // The file's name without the folder the sound was found in.
      sounds.push_back(e.path.substr(e.path.find_last_of("\\/") + 1));
    }
  };
  const struct {
    u8 button;
    const char* prompt;
    int key;
    const char* sound;
  } kAsks[] = {
      {0, "決定に使うキーを押してください。", DIK_Q, "02.wav"},
      {1, "キャンセルに使うキーを押してください。", DIK_Q, "05_error.wav"},
      {1, "キャンセルに使うキーを押してください。", DIK_W, "02.wav"},
      {2, "３番目のボタンに使うキーを押してください。", DIK_E, "02.wav"},
      {3, "メニューを開くキーを押してください。", DIK_R, "02.wav"},
  };
  for (const auto& ask : kAsks) {
    SCOPED_TRACE(ask.prompt);
    ASSERT_TRUE(StepUntil([&] { return WaitsForButton(*Event(), ask.button); }, 120));
    EXPECT_EQ(Event()->GetWindowKind(), WINDOW_MESSAGE);
    EXPECT_EQ(WindowText(*Event()), ask.prompt);
    if (ask.button == 0) {
      ExpectGoldenFrame(h().Pixels(),
                        (std::filesystem::path(E2E_SOURCE_DIR) / "golden" / "key_config_prompt.png")
                            .string());
    }
    press(ask.key);
    EXPECT_EQ(sounds, std::vector<std::string>{ask.sound});
  }
  // Row 0 (y 72) shows Q: key frame 32 + 0x10 at x 428, then the key's sign.
  std::vector<std::vector<f32>> row0;
  int glyphs = 0;
  for (const CChara& c : World->charas) {
    if (!c.IsLive() || c.stay != 97) continue;
    ++glyphs;
    if (c.pos_y == 72.0f) row0.push_back({static_cast<f32>(c.frame_num), c.pos_x});
  }
  EXPECT_EQ(glyphs, 12);
  const std::vector<std::vector<f32>> wantRow0 = {{48, 428}, {91, 484}, {92, 508}};
  EXPECT_EQ(row0, wantRow0);

  // The window closes, then a cut to the title block, whose event opens the
  // title.
  ASSERT_TRUE(StepUntil([&] { return Title() != nullptr; }, 90));
  EXPECT_EQ(transitions, (std::vector<u32>{0x190034, 0x1a0124}));

  CFlagStore file(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH, FLAG_STORE_ID,
                  GAME_VERSION_TEXT);
  const std::vector<u8> image = ReadFile(system);
  ASSERT_TRUE(file.IsValidImage(image));
  const i32 want[9] = {0, 0, 1, 2, 3, 0x10, 0x11, 0x12, 0x13};
  for (i32 n = 1; n <= 8; ++n) EXPECT_EQ(file.GetNumFromImage(image, n), want[n]) << n;
  for (u8 b = 0; b < 4; ++b) {
    EXPECT_EQ(GetKeyAssign(b), 0x10 + b);
    EXPECT_EQ(GetPadAssign(b), b);
  }
}

// Every sync of a written file or folder stands in for the disk's own and
// waits as on a busy disk, whatever the machine's disk is doing.
constexpr int kSlowSyncMs = 200;
int slowSyncs = 0;
bool SlowSync(int) {
  ++slowSyncs;
  std::this_thread::sleep_for(std::chrono::milliseconds(kSlowSyncMs));
  return true;
}

// The first start on a disk whose syncs are slow: the key configuration's
// last step makes system.dat and writes the eight numbers of the assignment,
// waiting for the disk once for the new file, once for its folder and once
// for the numbers: 600 ms. The time it waits spends no processor time, and
// leaves the elapsed bound as much again for the step's own work, so the step
// ends well; one sync for each of the numbers (ten, 2,000 ms) would take it
// past that bound.
TEST_F(StartPlay, FirstStartConfiguresTheKeysOnADiskWithSlowSyncs) {
  ASSERT_NO_FATAL_FAILURE(Launch(false));
  SetEventStepLimits({200, 1200});
  slowSyncs = 0;
  SetFileSyncHookForTesting(&SlowSync);
  ASSERT_TRUE(StepUntil([&] { return Event() != nullptr; }));
  ASSERT_STREQ(Event()->name, "etc_keysys.dat");
  const int keys[] = {DIK_Q, DIK_W, DIK_E, DIK_R};
  for (u8 b = 0; b < 4; ++b) {
    ASSERT_TRUE(StepUntil([&] { return World && WaitsForButton(*Event(), b); }, 120)) << int{b};
    h().Step(3);
    Tap(keys[b]);
  }
  // A step that ended in an error would have ended the program.
  const bool titled = StepUntil([&] { return World && Title() != nullptr; }, 90);
  for (const auto& box : h().TakeMessageBoxes()) ADD_FAILURE() << box.title << ": " << box.text;
  ASSERT_TRUE(titled);
  EXPECT_EQ(slowSyncs, 3);
  for (u8 b = 0; b < 4; ++b) EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0 + b), 0x10 + b);
}

// A new game: difficulty 2 (the second row without the system bits) sets the
// new game's flags; the script gives the heroine her files and place and
// fades into the field area's start block, where field play begins.
TEST_F(StartPlay, NewGameOnDifficultyTwoHandsOverToFieldPlay) {
  ASSERT_NO_FATAL_FAILURE(Launch(true));
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  ASSERT_EQ(Title()->cursor[TITLE_MENU], 0);  // no save: new game
  ASSERT_TRUE(TapUntil(GetKeyAssign(kDecide), [&] { return Title()->state == TITLE_DIFFICULTY; }));
  ASSERT_EQ(Title()->difficultyCount, 2);
  ASSERT_EQ(Title()->difficultyValue[1], 2);
  ASSERT_NO_FATAL_FAILURE(CursorTo(TITLE_DIFFICULTY, 1));
  ASSERT_TRUE(TapUntil(GetKeyAssign(kDecide), [&] { return Title()->state == TITLE_DONE; }));
  EXPECT_EQ(GameFlags->GetNum(16), 2);
  EXPECT_EQ(GameFlags->GetNum(131), -1);
  for (i32 bit : {32, 48, 64, 691, 627, 640, 646, 664, 670, 683}) {
    EXPECT_TRUE(GameFlags->GetBit(bit)) << bit;
  }
  ASSERT_EQ(CurrentRequest.mode, EV);

  ASSERT_TRUE(StepUntil(
      [&] { return transitions.size() == 2 && CurrentRequest.mode == NONE; }, 200));
  EXPECT_EQ(transitions[1], 0x400034u);
  EXPECT_EQ(Event(), nullptr);
  EXPECT_EQ(World->map.area, FIELD_AREA);
  EXPECT_EQ(World->map.b1, 0);
  EXPECT_EQ(World->map.b2, 0);
  ASSERT_TRUE(World->charas[0].IsLive());
  EXPECT_EQ(World->charas[0].stay, 1);
  EXPECT_EQ(World->charas[0].pos_x, static_cast<f32>(FIELD_HEROINE_X));
  EXPECT_EQ(World->charas[0].pos_y, static_cast<f32>(FIELD_HEROINE_Y));
  h().Step(5);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_FALSE(h().Finished());
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
  EXPECT_EQ(GameFlags->GetNum(16), 2);
}

// Slot 3's save: the heroine bound for block (1, 0) of area 0x40 (map code
// 0x4001) with 777 money.
void WriteSlotThree(const std::string& dir) {
  CFlagStore save(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH, FLAG_STORE_ID,
                  GAME_VERSION_TEXT);
  save.SetNum(NUM_HERO_DEST_MAP, 0x4001);
  save.SetNum(NUM_ALLY_X + 1, 300);
  save.SetNum(NUM_ALLY_Y + 1, 300);
  save.SetNum(131, -1);
  save.SetNum(STAT_MAXHP, 72);
  save.SetNum(NUM_HP, 72);
  save.SetNum(NUM_money, 777);
  save.SetStr(STR_ALLY_FRAME + 1, "Frm01Yul.dat");
  save.SetStr(STR_ALLY_MOTION + 1, "Mtn01Yul.dat");
  const std::vector<u8> image = save.BuildImage();
  std::ofstream(std::filesystem::path(dir) / "SaveData" / "svdata03.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
}

// A load: slot 3 holds a valid save whose heroine is bound for map code
// 0x4001; the title's load label runs LOAD 0, which reads it and changes the
// area with transition kind 3 to block (1, 0) of area 0x40.
TEST_F(StartPlay, LoadingSlotThreeLeadsToItsArea) {
  ASSERT_NO_FATAL_FAILURE(Launch(true, WriteSlotThree));
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  ASSERT_EQ(Title()->cursor[TITLE_MENU], 1);  // a valid save: load
  ASSERT_TRUE(TapUntil(GetKeyAssign(kDecide), [&] { return Title()->state == TITLE_SLOTS; }));
  ASSERT_NO_FATAL_FAILURE(CursorTo(TITLE_SLOTS, 2));
  ASSERT_TRUE(TapUntil(GetKeyAssign(kDecide), [&] { return Title()->state == TITLE_DONE; }));
  EXPECT_EQ(GameFlags->GetNum(F_sys_nxtload), 3);

  ASSERT_TRUE(StepUntil(
      [&] { return transitions.size() == 2 && CurrentRequest.mode == NONE; }, 200));
  EXPECT_EQ(transitions[1], 0x400134u);
  EXPECT_EQ(GameFlags->GetNum(F_sys_nxtload), 3);
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 777);
  EXPECT_EQ(World->map.area, 0x40);
  EXPECT_EQ(World->map.b1, 1);
  EXPECT_EQ(World->map.b2, 0);
  ASSERT_TRUE(World->charas[0].IsLive());
  EXPECT_EQ(World->charas[0].stay, 1);
  h().Step(3);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());

  // From field play, the area change to block (0, 0) of area 1 (what the
  // status menu's load requests): its start event stt_0100.dat loads the
  // slot in number 0 again and changes to the save's area.
  GameFlags->SetNum(NUM_money, 5);
  RequestMode(SCROLL, 0x10034, 0, nullptr);
  ASSERT_TRUE(StepUntil(
      [&] { return transitions.size() == 4 && CurrentRequest.mode == NONE; }, 300));
  EXPECT_EQ(transitions[2], 0x10034u);
  EXPECT_EQ(transitions[3], 0x400134u);
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 777);
  EXPECT_EQ(World->map.area, 0x40);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

// A system.dat and a save with bytes after the store's image are still the
// game's: the ordinary start takes the keys Q W E R from system.dat, whose
// edits (here the screen mode's bit) keep its length, and slot 3 loads from
// the title and from the status menu.
TEST_F(StartPlay, FilesLongerThanTheImageKeepTheKeysAndLoad) {
  namespace fs = std::filesystem;
  const std::vector<u8> tail = {'m', 'o', 'r', 'e'};
  auto appendTail = [&](const fs::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  };
  const std::array<u8, 4> keys = {DIK_Q, DIK_W, DIK_E, DIK_R};
  fs::path systemData;
  ASSERT_NO_FATAL_FAILURE(Launch(true, [&](const std::string& dir) {
    CFlagStore store(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH,
                     FLAG_STORE_ID, GAME_VERSION_TEXT);
    for (i32 i = 0; i < 4; ++i) {
      store.SetNum(NUM_PAD_BUTTON_0 + i, i);
      store.SetNum(NUM_KEY_BUTTON_0 + i, keys[i]);
    }
    const std::vector<u8> image = store.BuildImage();
    systemData = fs::path(dir) / "SaveData" / "system.dat";
    std::ofstream(systemData, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    appendTail(systemData);
    WriteSlotThree(dir);
    appendTail(fs::path(dir) / "SaveData" / "svdata03.dat");
  }));
  for (u8 i = 0; i < 4; ++i) EXPECT_EQ(GetKeyAssign(i), keys[i]) << int{i};
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());

  h().PostMessage(WM_KEYDOWN, VK_F1);  // the screen mode, recorded in system.dat
  h().Step();
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, BIT_SYS_FULLSCREEN), 1);
  std::vector<u8> settings = ReadFile(systemData);
  ASSERT_EQ(settings.size(), 10022u);
  EXPECT_EQ(std::vector<u8>(settings.end() - 4, settings.end()), tail);

  // From the title.
  ASSERT_EQ(Title()->cursor[TITLE_MENU], 1);  // a valid save: load
  ASSERT_TRUE(TapUntil(DIK_Q, [&] { return Title()->state == TITLE_SLOTS; }));
  ASSERT_NO_FATAL_FAILURE(CursorTo(TITLE_SLOTS, 2));
  ASSERT_TRUE(TapUntil(DIK_Q, [&] { return Title()->state == TITLE_DONE; }));
  ASSERT_TRUE(StepUntil(
      [&] { return transitions.size() == 2 && CurrentRequest.mode == NONE; }, 200));
  EXPECT_EQ(transitions[1], 0x400134u);
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 777);
  h().Step(3);

  // From the status menu: system, load, slot 3, yes.
  GameFlags->SetNum(NUM_money, 5);
  auto menu = [] { return World->hud.menu.Get(); };
  ASSERT_TRUE(TapUntil(DIK_R, [&] { return menu() != nullptr; }));
  ASSERT_TRUE(TapUntil(DIK_DOWN, [&] { return menu()->cursor[MENU_TOP] == 3; }));
  ASSERT_TRUE(TapUntil(DIK_Q, [&] { return menu()->state == MENU_SYSTEM; }));
  ASSERT_TRUE(TapUntil(DIK_DOWN, [&] { return menu()->cursor[MENU_SYSTEM] == 1; }));
  ASSERT_TRUE(TapUntil(DIK_Q, [&] { return menu()->state == MENU_LOAD_SLOTS; }));
  EXPECT_EQ(menu()->slot_used[2], 1);
  ASSERT_TRUE(TapUntil(DIK_DOWN, [&] { return menu()->cursor[MENU_LOAD_SLOTS] == 2; }));
  ASSERT_TRUE(TapUntil(DIK_Q, [&] { return menu()->state == MENU_ASK_LOAD; }));
  ASSERT_TRUE(TapUntil(DIK_UP, [&] { return menu()->cursor[MENU_ASK_LOAD] == 0; }));
  ASSERT_TRUE(TapUntil(DIK_Q, [&] { return menu()->state == MENU_CLOSING_LOAD; }));
  ASSERT_TRUE(StepUntil(
      [&] { return transitions.size() == 4 && CurrentRequest.mode == NONE; }, 300));
  EXPECT_EQ(transitions[2], 0x10034u);
  EXPECT_EQ(transitions[3], 0x400134u);
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 777);
  EXPECT_EQ(World->map.area, 0x40);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
  EXPECT_EQ(fs::file_size(fs::path(h().GameDirectory()) / "SaveData" / "svdata03.dat"), 10022u);
  EXPECT_EQ(fs::file_size(systemData), 10022u);
}

// Exit: the exit label's GAME_END ends the program, with code 0 and no box.
TEST_F(StartPlay, ExitEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(Launch(true));
  ASSERT_NO_FATAL_FAILURE(OpenMainMenu());
  ASSERT_NO_FATAL_FAILURE(CursorTo(TITLE_MENU, 2));
  ASSERT_TRUE(TapUntil(GetKeyAssign(kDecide), [&] { return Title()->state == TITLE_DONE; }));
  ASSERT_TRUE(h().RunToEnd(100));
  EXPECT_TRUE(h().Finished());
  EXPECT_EQ(h().ExitCode(), 0);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

}  // namespace
