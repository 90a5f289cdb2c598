// The status menu in the real game loop: opened by the menu button in field
// play, driven by keys frame by frame, closed back to the field.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/key_assign.h"
#include "app/system_data.h"
#include "field/chara/chara.h"
#include "platform/dik.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "screens/menu/status_menu.h"
#include "tests/e2e/field_play_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr u8 kDecide = 0;
constexpr u8 kCancel = 1;
constexpr u8 kMenuButton = 3;

// The number the test's help script writes the code of the label it was sent
// to, and what it holds before any jump.
constexpr i32 kHeard = 1000;
constexpr i32 kNothing = -1;

// The parameter of the last SCROLL request, recorded in place of the
// transition.
u32 g_scrollParam = 0;
bool RecordScroll(u32 param) {
  g_scrollParam = param;
  return true;
}

class StatusMenuPlay : public fieldplay::FieldPlay {
 protected:
  CStatusMenu* Menu() { return World->hud.menu.Get(); }

  // Presses the menu button in field play (frame N) and runs frame N+1, the
  // menu runner's first; runner_ counts the runner's frames from there.
  void Open() {
    PressButton(kMenuButton);
    ASSERT_EQ(Menu(), nullptr);
    h().Step();
    ASSERT_NE(Menu(), nullptr);
    runner_ = 1;
  }
  // Runs up to and including runner frame k.
  void StepTo(int k) {
    ASSERT_GE(k, runner_);
    h().Step(k - runner_);
    runner_ = k;
  }
  // A key held for one frame, then a frame with it released.
  void Tap(int key) {
    h().KeyDown(key);
    h().Step();
    h().KeyUp(key);
    h().Step();
    runner_ += 2;
  }
  void TapButton(u8 button) { Tap(GetKeyAssign(button)); }
  // Taps down (or up) n times, then lets the panel's delay run out.
  void Move(int n, int key = DIK_DOWN) {
    for (int i = 0; i < n; ++i) Tap(key);
  }
  // Decides and waits out the new panel's input delay.
  void DecideAndSettle() {
    TapButton(kDecide);
    h().Step(10);
    runner_ += 10;
  }
  // To the system panel, its cursor on entry.
  void ToSystem(int entry) {
    StepTo(20);
    Move(3);
    DecideAndSettle();
    ASSERT_EQ(Menu()->state, MENU_SYSTEM);
    Move(entry);
  }
  // A help script whose every label writes its own code to kHeard and stops
  // there, so kHeard names the label the help line jumped to last; a label
  // the script lacks is the manager's fatal error. The menu reads the script
  // when it opens.
  void HearHelp() {
    evasm::EvAsm a;
    a.Op(evasm::STOP);
    std::vector<u32> codes = {0, 0x61000, 0x62000, 0x63000, 0x61003};
    for (u32 state = MENU_TOP; state <= MENU_ASK_LOAD; ++state) {
      for (u32 c = 0; c < 12; ++c) codes.push_back((state << 16) + c);
    }
    for (u32 code : codes) {
      a.Label(code).Op(evasm::SET_VALUE, evasm::FLUG, kHeard, code).Op(evasm::STOP);
    }
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(a.Assemble(&bytes, &error)) << error;
    // In the first pack's folder, which is searched before any pack.
    const fs::path file = fs::path(h().GameDirectory()) / "data1" / "event" / "status_help.dat";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    GameFlags->SetNum(kHeard, kNothing);
  }
  i32 Heard() { return GameFlags->GetNum(kHeard); }

  void MakeSaveData() { fs::create_directories(fs::path(h().GameDirectory()) / "SaveData"); }
  // The play starts with SaveData and system.dat (the ordinary start); these
  // tests take the folder away once the game runs.
  void RemoveSaveData() { fs::remove_all(fs::path(h().GameDirectory()) / "SaveData"); }
  std::string SavePath(int slot) {
    return (fs::path(h().GameDirectory()) / "SaveData" /
            ("svdata0" + std::to_string(slot + 1) + ".dat"))
        .string();
  }

  int runner_ = 0;
};

TEST_F(StatusMenuPlay, OpensOnTheNextFrameTakesInputFromFrame20AndClosesIn19Frames) {
  struct Case {
    int pressFrame;
    bool closes;
  };
  for (const Case c : {Case{19, false}, Case{20, true}}) {
    SCOPED_TRACE(c.pressFrame);
    harness_.reset();
    ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
    h().Step(30);
    Sounds();
    const f32 x = Heroine().pos_x, y = Heroine().pos_y;
    const i32 frame = Heroine().frame_num;
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(CurrentRequest.mode, STATUS);
    EXPECT_EQ(Sounds(), std::vector<int>{6});
    StepTo(c.pressFrame - 1);
    PressButton(kMenuButton);
    runner_ = c.pressFrame;
    if (!c.closes) {
      EXPECT_EQ(Menu()->state, MENU_TOP);
      EXPECT_EQ(Sounds(), std::vector<int>{});
      continue;
    }
    EXPECT_EQ(Menu()->state, MENU_CLOSING);
    EXPECT_EQ(Sounds(), std::vector<int>{3});
    StepTo(37);
    ASSERT_NE(Menu(), nullptr);
    StepTo(38);  // the last frame of the menu
    EXPECT_EQ(Menu(), nullptr);
    // The field stood still under the menu.
    EXPECT_EQ(Heroine().pos_x, x);
    EXPECT_EQ(Heroine().pos_y, y);
    EXPECT_EQ(Heroine().frame_num, frame);
    h().Step();
    EXPECT_EQ(CurrentRequest.mode, NONE);
  }
}

TEST_F(StatusMenuPlay, ACursorMoveSoundsOneFrameLater) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  ASSERT_NO_FATAL_FAILURE(Open());
  StepTo(19);
  Sounds();
  h().KeyDown(DIK_DOWN);
  h().Step();  // runner frame 20: the cursor moves
  h().KeyUp(DIK_DOWN);
  EXPECT_EQ(Menu()->cursor[MENU_TOP], 1);
  EXPECT_EQ(Sounds(), std::vector<int>{});
  h().Step();
  EXPECT_EQ(Sounds(), std::vector<int>{1});
}

TEST_F(StatusMenuPlay, TheFirstFrameDrawsTheCornerTileAndTheFirstFramePiece) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  ASSERT_NO_FATAL_FAILURE(Open());
  bool tile = false, piece = false;
  for (const auto& q : h().Quads()) {
    if (q.dst.x == 80 && q.dst.y == 72 && q.dst.width == 40 && q.src.x == 136 && q.src.y == 72) {
      tile = true;
      EXPECT_EQ(q.color >> 24, 39u);
      EXPECT_EQ(q.angle, -6912);
    }
    if (q.dst.x == 88 && q.dst.y == 64 && q.dst.width == 24 && q.dst.height == 16) piece = true;
  }
  EXPECT_TRUE(tile);
  EXPECT_TRUE(piece);
}

TEST_F(StatusMenuPlay, TheTopPanelAtRunnerFrame40MatchesItsGoldenFrame) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300, true));
  h().Step(30);
  ASSERT_NO_FATAL_FAILURE(Open());
  StepTo(40);
  fieldplay::ExpectGoldenFrame(h().Pixels(), "status_menu_top.png");
}

TEST_F(StatusMenuPlay, SavingWritesTheSlotFileAndOverwritingAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  MakeSaveData();
  const i32 saves = GameFlags->GetNum(782);
  const u32 mapflug = World->map.mapflug;
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToSystem(0));
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_SAVE_SLOTS);
  Sounds();
  TapButton(kDecide);
  EXPECT_EQ(Menu()->state, MENU_SAVED);
  EXPECT_EQ(Sounds(), std::vector<int>{9});

  const std::string file = SavePath(0);
  const std::string slot0 = SaveFileName(0);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 10018u);
  EXPECT_EQ(GameFlags->GetNumFromFile(slot0.c_str(), 0), 1);
  EXPECT_EQ(GameFlags->GetNumFromFile(slot0.c_str(), 782), saves + 1);
  EXPECT_EQ(GameFlags->GetNumFromFile(slot0.c_str(), 131), static_cast<i32>(mapflug));
  EXPECT_EQ(GameFlags->GetNum(131), -1);
  int villagers = 0;
  for (i32 i = 0; i < 64; ++i) {
    if (GameFlags->GetNumFromFile(slot0.c_str(), 256 + i) == FIELD_TALKER_CODE) ++villagers;
  }
  EXPECT_EQ(villagers, 1);

  // Back to the list; the slot is used now, so deciding asks, on "no".
  h().Step(10);
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_SAVE_SLOTS);
  EXPECT_EQ(Menu()->slot_used[0], 1);
  TapButton(kDecide);
  EXPECT_EQ(Menu()->state, MENU_ASK_OVERWRITE);
  EXPECT_EQ(Menu()->cursor[MENU_ASK_OVERWRITE], 1);
}

TEST_F(StatusMenuPlay, WithoutSaveDataThereIsNoSavedNotice) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  RemoveSaveData();
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToSystem(0));
  DecideAndSettle();
  Sounds();
  TapButton(kDecide);
  EXPECT_EQ(Menu()->state, MENU_SAVE_SLOTS);
  EXPECT_EQ(Sounds(), std::vector<int>{5});
}

TEST_F(StatusMenuPlay, WithEnemiesPresentSavingIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Play(0, fieldplay::g_startX, fieldplay::g_startY));
  ASSERT_NO_FATAL_FAILURE(HearHelp());
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToSystem(0));
  EXPECT_EQ(Menu()->refusal, 1);
  EXPECT_EQ(Heard(), 0x61000);
  Sounds();
  TapButton(kDecide);
  EXPECT_EQ(Menu()->state, MENU_SYSTEM);
  EXPECT_EQ(Sounds(), std::vector<int>{5});
}

TEST_F(StatusMenuPlay, EquippingASwordFromTheListAndWhatClosingTakesOff) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  for (i32 id = 0; id < 12; ++id) GameFlags->SetBit(48 + id, id == 0 || id == 2 || id == 5);
  GameFlags->SetNum(NUM_eq_sword, 2);
  GameFlags->SetBit(64 + 6, true);
  GameFlags->SetNum(NUM_eq_armor, 6);
  Heroine().statB = 7;
  ASSERT_NO_FATAL_FAILURE(Open());
  StepTo(20);
  Move(1);
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_SWORDS);
  EXPECT_EQ(Menu()->list_count, 3);
  EXPECT_EQ(Menu()->list[3], -1);
  EXPECT_EQ(Menu()->cursor[MENU_SWORDS], 1);  // on sword 2
  Move(1);
  Sounds();
  h().KeyDown(GetKeyAssign(kDecide));
  h().Step();
  h().KeyUp(GetKeyAssign(kDecide));
  EXPECT_EQ(GameFlags->GetNum(NUM_eq_sword), 5);
  EXPECT_EQ(Menu()->flash_frames, 27);  // 28, counted down once this frame
  EXPECT_EQ(Sounds(), std::vector<int>{9});
  h().Step(27);
  EXPECT_EQ(Menu()->flash_frames, 0);

  PressButton(kMenuButton);
  for (int i = 0; i < 19 && Menu(); ++i) h().Step();
  ASSERT_EQ(Menu(), nullptr);
  EXPECT_EQ(Heroine().statB, 0);
  EXPECT_EQ(GameFlags->GetNum(NUM_eq_armor), 0);
}

TEST_F(StatusMenuPlay, ReChoosingTheSameSwordKeepsRegisterB) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  GameFlags->SetBit(48 + 2, true);
  GameFlags->SetNum(NUM_eq_sword, 2);
  Heroine().statB = 7;
  ASSERT_NO_FATAL_FAILURE(Open());
  StepTo(20);
  Move(1);
  DecideAndSettle();
  TapButton(kDecide);
  EXPECT_EQ(GameFlags->GetNum(NUM_eq_sword), 2);
  PressButton(kMenuButton);
  for (int i = 0; i < 19 && Menu(); ++i) h().Step();
  ASSERT_EQ(Menu(), nullptr);
  EXPECT_EQ(Heroine().statB, 7);
}

TEST_F(StatusMenuPlay, TwelveArticlesScrollTo384OnTheLastRow) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  for (i32 id = 0; id < 12; ++id) GameFlags->SetBit(32 + id, true);
  GameFlags->SetNum(NUM_eq_item, 0);
  ASSERT_NO_FATAL_FAILURE(Open());
  StepTo(20);
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_ITEMS);
  EXPECT_EQ(Menu()->list_scroll, 0.0f);
  Move(1, DIK_UP);  // wraps to the last row
  EXPECT_EQ(Menu()->cursor[MENU_ITEMS], 11);
  h().Step(30);
  EXPECT_EQ(Menu()->list_scroll, 384.0f);
}

TEST_F(StatusMenuPlay, ASlotListLeftWhileScrollingGoesOnScrollingAsItFades) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToSystem(0));
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_SAVE_SLOTS);
  // The cursor wraps to slot 12 and the list is cancelled in one frame.
  h().KeyDown(DIK_UP);
  h().KeyDown(GetKeyAssign(kCancel));
  h().Step();
  h().KeyUp(DIK_UP);
  h().KeyUp(GetKeyAssign(kCancel));
  ASSERT_EQ(Menu()->state, MENU_SYSTEM);
  EXPECT_EQ(Menu()->cursor[MENU_SAVE_SLOTS], 11);
  std::vector<f32> scrolls = {Menu()->slot_scroll};
  for (int i = 0; i < 3; ++i) {
    h().Step();
    scrolls.push_back(Menu()->slot_scroll);
  }
  EXPECT_EQ(scrolls, (std::vector<f32>{96.0f, 168.0f, 222.0f, 262.5f}));
  h().Step(30);
  EXPECT_EQ(Menu()->slot_scroll, 384.0f);
  for (const MenuPiece& row : Menu()->slot_rows) EXPECT_LE(row.fade, 0);
}

TEST_F(StatusMenuPlay, TheHelpLineJumpsToTheLabelOfTheStateAndItsCursor) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  MakeSaveData();
  ASSERT_TRUE(GameFlags->SaveFile(SaveFileName(0).c_str()));
  for (i32 id = 0; id < 12; ++id) GameFlags->SetBit(48 + id, id == 2 || id == 5);
  GameFlags->SetNum(NUM_eq_sword, 2);
  ASSERT_NO_FATAL_FAILURE(HearHelp());
  ASSERT_NO_FATAL_FAILURE(Open());
  StepTo(19);
  EXPECT_EQ(Heard(), kNothing);
  StepTo(20);  // the help starts with the 20th update
  EXPECT_EQ(Heard(), 0x20000);
  Move(1);
  EXPECT_EQ(Heard(), 0x20001);
  DecideAndSettle();  // the swords, on sword 2
  EXPECT_EQ(Heard(), 0x40002);
  Move(1);
  EXPECT_EQ(Heard(), 0x40005);
  TapButton(kCancel);
  h().Step(10);
  EXPECT_EQ(Heard(), 0x20001);
  Move(2);
  DecideAndSettle();
  EXPECT_EQ(Heard(), 0x60000);
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_SAVE_SLOTS);
  EXPECT_EQ(Heard(), 0x70000);
  // Moving through the slots keeps the text.
  GameFlags->SetNum(kHeard, kNothing);
  Move(1);
  Move(1, DIK_UP);
  EXPECT_EQ(Heard(), kNothing);
  DecideAndSettle();  // slot 1 is used: overwrite?, on "no"
  ASSERT_EQ(Menu()->state, MENU_ASK_OVERWRITE);
  EXPECT_EQ(Heard(), 0xB0001);
  TapButton(kCancel);
  h().Step(10);
  EXPECT_EQ(Heard(), 0x70000);
  Move(1);
  TapButton(kDecide);  // slot 2 is empty: saved
  ASSERT_EQ(Menu()->state, MENU_SAVED);
  EXPECT_EQ(Heard(), 0);
  h().Step(10);
  DecideAndSettle();
  EXPECT_EQ(Heard(), 0x70000);
  PressButton(kMenuButton);
  ASSERT_EQ(Menu()->state, MENU_CLOSING);
  EXPECT_EQ(Heard(), 0);
}

TEST_F(StatusMenuPlay, AKeyPressedOnARowTakesItAndTheOldKeyGoesToItsHolder) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  MakeSaveData();
  PadAssign[0] = 9;
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToSystem(2));
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_KEYS);
  // Pad button 9 shows as "10": the tens at x + 106, the ones at x + 124.
  h().Step(20);
  bool tens = false, ones = false;
  for (const auto& q : h().Quads()) {
    if (q.dst.x == 326 && q.dst.y == 168 && q.src.x == 280 && q.src.y == 96) tens = true;
    if (q.dst.x == 344 && q.dst.y == 168 && q.src.x == 256 && q.src.y == 96) ones = true;
  }
  EXPECT_TRUE(tens);
  EXPECT_TRUE(ones);

  Move(2);
  Tap(DIK_C);
  Move(2);
  Sounds();
  TapButton(kDecide);
  EXPECT_EQ(Sounds(), std::vector<int>{9});
  EXPECT_EQ(Menu()->state, MENU_SYSTEM);
  const i32 want[4] = {0x2F, 0x2D, 0x2E, 0x2C};
  for (i32 b = 0; b < 4; ++b) {
    EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, 5 + b), want[b]) << b;
    EXPECT_EQ(GetKeyAssign(static_cast<u8>(b)), static_cast<i8>(want[b])) << b;
  }
}

TEST_F(StatusMenuPlay, SwitchingTheScreenModeReselectsTheHelpLine) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  MakeSaveData();
  const i32 gauge = 0;  // system.dat exists from the first settings write
  ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, SYS_GOGAGE, &gauge));
  ASSERT_NO_FATAL_FAILURE(HearHelp());
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToSystem(3));
  ASSERT_FALSE(IsFullScreen());
  EXPECT_EQ(Heard(), 0x61003);
  Sounds();
  TapButton(kDecide);
  EXPECT_EQ(Sounds(), std::vector<int>{9});
  EXPECT_TRUE(IsFullScreen());
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, 0), 1);
  EXPECT_EQ(Heard(), 0x60003);
}

TEST_F(StatusMenuPlay, LoadAndTitleCloseIntoTheirTransitions) {
  struct Case {
    int entry;  // load or title
    u32 param;
    i32 asked;  // the help label of the question, on "no"
  };
  for (const Case c : {Case{1, 0x10034u, 0xC0001}, Case{4, 0x1A0134u, 0x90001}}) {
    SCOPED_TRACE(c.entry);
    harness_.reset();
    ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
    MakeSaveData();
    ASSERT_TRUE(GameFlags->SaveFile(SaveFileName(0).c_str()));
    Hooks.runners[SCROLL] = RecordScroll;
    g_scrollParam = 0;
    ASSERT_NO_FATAL_FAILURE(HearHelp());
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(ToSystem(c.entry));
    DecideAndSettle();
    if (c.entry == 1) {
      ASSERT_EQ(Menu()->state, MENU_LOAD_SLOTS);
      EXPECT_EQ(Heard(), 0x80000);
      DecideAndSettle();
      ASSERT_EQ(Menu()->state, MENU_ASK_LOAD);
    } else {
      ASSERT_EQ(Menu()->state, MENU_ASK_TITLE);
    }
    EXPECT_EQ(Heard(), c.asked);
    Move(1, DIK_UP);  // on "yes"
    EXPECT_EQ(Heard(), c.asked - 1);
    TapButton(kDecide);
    EXPECT_EQ(Heard(), 0);  // closing into the transition
    for (int i = 0; i < 20 && Menu(); ++i) h().Step();
    ASSERT_EQ(Menu(), nullptr);
    h().Step(2);
    EXPECT_EQ(g_scrollParam, c.param);
    if (c.entry == 1) {
      EXPECT_EQ(GameFlags->GetNum(F_sys_nxtload), 1);
    }
  }
}

TEST_F(StatusMenuPlay, LeavingTheTopPanelTheStatusRowsAndEntriesGoRowZeroFirst) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  ASSERT_NO_FATAL_FAILURE(Open());
  StepTo(60);  // every row fully in
  TapButton(kDecide);
  ASSERT_EQ(Menu()->state, MENU_ITEMS);
  const auto gone = [](const MenuPiece& p) { return p.fade <= 0; };
  int frames = 0;
  while (!gone(Menu()->status_rows[0]) && frames < 40) {
    h().Step();
    ++frames;
  }
  ASSERT_TRUE(gone(Menu()->status_rows[0]));
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(gone(Menu()->status_rows[i])) << i;
  EXPECT_TRUE(gone(Menu()->top_entries[0]));
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(gone(Menu()->top_entries[i])) << i;
}

TEST_F(StatusMenuPlay, TheOverwriteConfirmationRaisesTheChosenRowTo120) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  MakeSaveData();
  for (int slot : {0, 1}) ASSERT_TRUE(GameFlags->SaveFile(SaveFileName(slot).c_str()));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToSystem(0));
  DecideAndSettle();
  Move(1);  // slot 1, at y 228
  TapButton(kDecide);
  ASSERT_EQ(Menu()->state, MENU_ASK_OVERWRITE);
  h().Step(40);
  const CStatusMenu& m = *Menu();
  EXPECT_NEAR(m.slot_rows[1].y - m.slot_scroll - m.slot_lift, 120.0f, 1.0f);
  EXPECT_GT(m.slot_rows[1].fade, 0);
  // The other rows slid out to the left and are gone.
  EXPECT_LE(m.slot_rows[0].fade, 0);
  EXPECT_LT(m.slot_rows[0].slide, 0.0f);
}

TEST_F(StatusMenuPlay, ClosingTakes19FramesWhateverTheState) {
  struct Case {
    const char* what;
    int system;  // -1: the item list; else the system entry decided
  };
  for (const Case c : {Case{"list", -1}, Case{"system", 0}, Case{"save slots", 1}}) {
    SCOPED_TRACE(c.what);
    harness_.reset();
    ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
    MakeSaveData();
    ASSERT_NO_FATAL_FAILURE(Open());
    StepTo(20);
    if (c.system < 0) {
      DecideAndSettle();
    } else {
      Move(3);
      DecideAndSettle();
      if (c.system == 1) DecideAndSettle();
    }
    ASSERT_GE(Menu()->state, MENU_ITEMS);
    PressButton(kMenuButton);
    int frames = 1;
    while (Menu() && frames < 40) {
      h().Step();
      ++frames;
    }
    EXPECT_EQ(frames, 19);
  }
}

TEST_F(StatusMenuPlay, FiguresOutOfRangeAndAnEmptyListAreShownSafely) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  for (i32 id = 0; id < 12; ++id) GameFlags->SetBit(64 + id, false);
  GameFlags->SetNum(NUM_eq_armor, 0);
  GameFlags->SetNum(STAT_ATC, 100);
  GameFlags->SetNum(NUM_money, -5);
  ASSERT_NO_FATAL_FAILURE(Open());
  StepTo(60);
  int attackIcons = 0, moneyDigits = 0;
  for (const auto& q : h().Quads()) {
    if (q.dst.y == 136 && q.src.y == 88 && q.src.x == 48) ++attackIcons;
    if (q.dst.y == 202 && q.src.y == 96 && q.dst.width == 24) {
      ++moneyDigits;
      EXPECT_EQ(q.src.x, 256);  // a 0
    }
  }
  EXPECT_EQ(attackIcons, 16);
  EXPECT_EQ(moneyDigits, 1);

  Move(2);
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_ARMOR);
  EXPECT_EQ(Menu()->list_count, 0);
  EXPECT_EQ(Menu()->list_bar.thumb, 197.0f);
  Sounds();
  TapButton(kDecide);
  EXPECT_EQ(Menu()->state, MENU_ARMOR);
  EXPECT_EQ(Sounds(), std::vector<int>{});
  EXPECT_EQ(GameFlags->GetNum(NUM_eq_armor), 0);
}

TEST_F(StatusMenuPlay, AnEquippedArticleNotInTheListLeavesTheBoxEmpty) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  for (i32 id = 0; id < 12; ++id) GameFlags->SetBit(48 + id, id == 1);
  GameFlags->SetNum(NUM_eq_sword, 7);
  ASSERT_NO_FATAL_FAILURE(Open());
  StepTo(20);
  Move(1);
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_SWORDS);
  EXPECT_EQ(Menu()->cursor[MENU_SWORDS], 0);
  h().Step(20);
  for (const auto& q : h().Quads()) {
    EXPECT_FALSE(q.dst.y == 112 && q.dst.width == 40 && q.src.y >= 256)
        << "an icon in the box at x " << q.dst.x;
  }
}

TEST_F(StatusMenuPlay, KeysApplyForThisRunWithSe5WhenSystemDataCannotBeWritten) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  RemoveSaveData();
  PadAssign[1] = 200;
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ToSystem(2));
  DecideAndSettle();
  ASSERT_EQ(Menu()->state, MENU_KEYS);
  h().Step(20);
  for (const auto& q : h().Quads()) {
    // Row 1 (y 204) has no pad digits for a button outside the pad's 16.
    EXPECT_FALSE(q.dst.y == 204 && q.src.y == 96 && q.dst.x < 400) << q.dst.x;
  }
  Move(2);
  Tap(DIK_C);
  Move(2);
  Sounds();
  TapButton(kDecide);
  EXPECT_EQ(Sounds(), std::vector<int>{5});
  EXPECT_EQ(Menu()->state, MENU_SYSTEM);
  EXPECT_EQ(GetKeyAssign(2), static_cast<i8>(DIK_C));
  EXPECT_EQ(GetKeyAssign(1), static_cast<i8>(DIK_X));
  EXPECT_FALSE(fs::exists(fs::path(h().GameDirectory()) / "SaveData"));
}

}  // namespace
