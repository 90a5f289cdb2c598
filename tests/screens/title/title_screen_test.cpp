// The title screen in its slot of a real event manager, frame by frame as the
// event mode runs it: a script that opens the title, waits, and holds every
// label the title can post, each standing on a STOP so the label the title
// jumped to last stays readable. Keys are pressed for one frame each.

#include "screens/title/title_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/system_data.h"
#include "event/sub_screen.h"
#include "tests/event/event_window_fixture.h"
#include "tools/lib/testdata_title.h"

namespace {

using namespace evasm;
using eventtest::EventWindowTest;
using hudtest::Quad;
using hudtest::ToQuad;

constexpr u8 kDecide = 0;
constexpr u8 kCancel = 1;
constexpr int kDown = -1;  // the arrows, not game buttons
constexpr int kUp = -2;

// Every label the title posts, by the name the tests read it with.
const std::vector<std::pair<u32, std::string>>& Labels() {
  static const std::vector<std::pair<u32, std::string>> labels = {
      {0x10000000, "menu0"}, {0x10000001, "menu1"}, {0x10000002, "menu2"}, {0x20000000, "diff0"},
      {0x20000001, "diff1"}, {0x20000002, "diff2"}, {0x20000003, "diff3"}, {0x30000000, "other"},
      {0x70000000, "new"},   {0x70000001, "load"},  {0x70000002, "exit"},
  };
  return labels;
}

class TitleScreenTest : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    Write("WdwTitle0.bmp", MakeBmp(TitlePicture(0)));
    Write("WdwTitle1_t.bmp", MakeBmp(TitlePicture(1)));
    game_->MakeSaveData();
    RegisterTitleScreen();
  }
  void TearDown() override {
    KitTesting::SetKey(DIK_DOWN, false);
    KitTesting::SetKey(DIK_UP, false);
    EventWindowTest::TearDown();
    SubScreenMakers[SLOT_TITLE] = nullptr;
  }

  static void SetSystemBit(i32 bit) {
    const u8 on = 1;
    ASSERT_TRUE(SaveSysData(SYSDATA_BIT, bit, &on));
  }

  // TITLE, STOP, then each label on a STOP of its own.
  void StartTitle(bool withLabels = true) {
    EvAsm a;
    a.Op(TITLE).Op(STOP);
    if (withLabels) {
      for (const auto& [code, name] : Labels()) a.Label(code).Mark(name).Op(STOP);
    }
    labelAt_.clear();
    for (const auto& [code, name] : Labels()) {
      u32 at = 0;
      if (a.Offset(name, &at)) labelAt_[at] = name;
    }
    Start(a);
  }

  CTitleScreen& title() { return *static_cast<CTitleScreen*>(m().subScreens[SLOT_TITLE]); }

  // The label the script stands on ("" when on none).
  std::string Standing() {
    const auto it = labelAt_.find(m().pc);
    return it == labelAt_.end() ? "" : it->second;
  }

  // Runs frames up to and including frame `last` (counted from the first
  // frame of the script), pressing each listed key on its frame only.
  void PlayTo(int last) {
    while (frame_ < last) {
      ++frame_;
      const auto it = presses_.find(frame_);
      for (u8 b = 0; b < 4; ++b) Hold(b, it != presses_.end() && it->second == b);
      KitTesting::SetKey(DIK_DOWN, it != presses_.end() && it->second == kDown);
      KitTesting::SetKey(DIK_UP, it != presses_.end() && it->second == kUp);
      Frame();
      if (sounds_) {
        std::vector<std::string> played = Played();
        if (!played.empty()) sounds_by_frame_[frame_] = played;
      }
    }
  }
  void PressAt(int frame, int key) { presses_[frame] = key; }

  int frame_ = 0;
  std::map<int, int> presses_;
  std::map<u32, std::string> labelAt_;
  std::map<int, std::vector<std::string>> sounds_by_frame_;
};

// Input is taken on the 16th update after opening, the 40th after a step
// forward and the 16th after a cancel; never earlier.
TEST_F(TitleScreenTest, InputWaitsForItsDelays) {
  struct Case {
    std::vector<std::pair<int, int>> presses;
    int frame;
    i32 state;
  };
  const Case cases[] = {
      {{{15, kDecide}}, 15, TITLE_PRESS},
      {{{16, kDecide}}, 16, TITLE_MENU},
      {{{16, kDecide}, {55, kDecide}}, 55, TITLE_MENU},
      {{{16, kDecide}, {56, kDecide}}, 56, TITLE_DIFFICULTY},
      {{{16, kDecide}, {56, kDecide}, {95, kCancel}}, 95, TITLE_DIFFICULTY},
      {{{16, kDecide}, {56, kDecide}, {96, kCancel}}, 96, TITLE_MENU},
      {{{16, kDecide}, {56, kDecide}, {96, kCancel}, {111, kDecide}}, 111, TITLE_MENU},
      {{{16, kDecide}, {56, kDecide}, {96, kCancel}, {112, kDecide}}, 112, TITLE_DIFFICULTY},
      {{{16, kDecide}, {55, kCancel}}, 55, TITLE_MENU},
      {{{16, kDecide}, {56, kCancel}}, 56, TITLE_PRESS},
      {{{16, kDecide}, {56, kCancel}, {71, kDecide}}, 71, TITLE_PRESS},
      {{{16, kDecide}, {56, kCancel}, {72, kDecide}}, 72, TITLE_MENU},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    presses_.clear();
    frame_ = 0;
    for (const auto& [f, key] : c.presses) PressAt(f, key);
    StartTitle();
    PlayTo(c.frame);
    EXPECT_EQ(title().state, c.state);
    hud().event.Reset();
  }
}

// The first update posts the other-help label and the window shows text only;
// the main menu's help follows once the help delay has run out.
TEST_F(TitleScreenTest, HelpLabelsFollowTheHighlight) {
  StartTitle();
  PressAt(16, kDecide);
  PlayTo(1);
  EXPECT_EQ(Standing(), "other");
  EXPECT_EQ(m().GetWindowKind(), WINDOW_TEXT);
  PlayTo(46);
  EXPECT_EQ(Standing(), "other");
  EXPECT_EQ(title().cursor[TITLE_MENU], 0);  // no valid save: new game
  PlayTo(47);
  EXPECT_EQ(Standing(), "menu0");
  hud().event.Reset();
}

// A missing label is the manager's fatal error, from the first update on.
TEST_F(TitleScreenTest, MissingHelpLabelIsFatal) {
  StartTitle(false);
  EXPECT_EQ(FatalText([&] { PlayTo(1); }),
            "関数CtrlGoto()内で、インデックス 30000000 が見つかりません。");
}

// Difficulty 2 chosen on update c: InitGameFlags(2) runs in c and the new
// game's label is posted 59 updates later.
TEST_F(TitleScreenTest, NewGameSetsTheFlagsThenPostsTheResult) {
  GameFlags->SetNum(NUM_difficult, 7);
  GameFlags->SetNum(NUM_money, 5);
  StartTitle();
  PressAt(16, kDecide);
  PressAt(56, kDecide);  // new game
  PressAt(96, kDown);    // difficulty 1 -> 2
  const int c = 98;
  PressAt(c, kDecide);
  PlayTo(c - 1);
  EXPECT_EQ(title().difficultyValue[title().cursor[TITLE_DIFFICULTY]], 2);
  EXPECT_EQ(GameFlags->GetNum(NUM_difficult), 7);
  PlayTo(c);
  EXPECT_EQ(title().state, TITLE_DONE);
  EXPECT_EQ(GameFlags->GetNum(NUM_difficult), 2);
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 300);
  PlayTo(c + 58);
  EXPECT_NE(Standing(), "new");
  PlayTo(c + 59);
  EXPECT_EQ(Standing(), "new");
  hud().event.Reset();
}

// The difficulty rows by the two system bits: where each lies, which name it
// shows, and the highlight opening on difficulty 1.
TEST_F(TitleScreenTest, DifficultyRowsFollowTheSystemBits) {
  struct Case {
    bool kitten, exelle;
    std::vector<f32> y;
    std::vector<f32> srcY;
    size_t lit;
  };
  const Case cases[] = {
      {false, false, {338, 398}, {224, 256}, 0},
      {false, true, {320, 368, 416}, {224, 256, 288}, 0},
      {true, false, {320, 368, 416}, {192, 224, 256}, 1},
      {true, true, {314, 350, 386, 422}, {192, 224, 256, 288}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kitten << c.exelle);
    presses_.clear();
    frame_ = 0;
    const u8 kitten = c.kitten;
    const u8 exelle = c.exelle;
    ASSERT_TRUE(SaveSysData(SYSDATA_BIT, SYS_KITTEN, &kitten));
    ASSERT_TRUE(SaveSysData(SYSDATA_BIT, SYS_EXELLE, &exelle));
    PressAt(16, kDecide);
    PressAt(56, kDecide);
    StartTitle();
    PlayTo(120);
    const CTexture* picture1 = title().picture1;
    std::vector<Quad> rows;
    for (const auto& r : KitTesting::LastFrameQuads()) {
      if (r.texture == picture1 && r.src.x == 0 && r.src.width == 160 && r.src.y >= 192 &&
          r.src.y < 320) {
        rows.push_back(ToQuad(r));
      }
    }
    ASSERT_EQ(rows.size(), c.y.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i],
                (Quad{80, c.y[i], 160, 32, 0, c.srcY[i], 160, 32, i == c.lit ? 255u : 127u}))
          << i;
    }
    hud().event.Reset();
  }
}

// Update 1 moves the band an eighth of the way to its press-a-button place;
// both bands are cut from the title picture, opaque, in three strips each.
TEST_F(TitleScreenTest, FirstUpdateDrawsTheBands) {
  StartTitle();
  PlayTo(1);
  EXPECT_EQ(title().band[0], 624);
  EXPECT_EQ(title().band[1], 464);
  EXPECT_EQ(title().band[2], 688);
  EXPECT_EQ(title().band[3], 528);
  std::vector<Quad> from0;
  std::vector<Quad> from1;
  for (const auto& r : KitTesting::LastFrameQuads()) {
    if (r.texture == title().picture0) from0.push_back(ToQuad(r));
    if (r.texture == title().picture1 && r.src.x == 384) from1.push_back(ToQuad(r));
  }
  const std::vector<Quad> want0 = {
      {128, 464, 512, 4, 0, 496, 512, 4, 255},  {128, 470, 512, 52, 0, 502, 512, 52, 255},
      {128, 524, 512, 4, 0, 556, 512, 4, 255},  {624, 0, 4, 480, 496, 32, 4, 480, 255},
      {630, 0, 52, 480, 502, 32, 52, 480, 255}, {684, 0, 4, 480, 556, 32, 4, 480, 255},
  };
  const std::vector<Quad> want1 = {
      {0, 464, 128, 4, 384, 496, 128, 4, 255},
      {0, 470, 128, 52, 384, 502, 128, 52, 255},
      {0, 524, 128, 4, 384, 556, 128, 4, 255},
  };
  EXPECT_EQ(from0, want0);
  EXPECT_EQ(from1, want1);
  hud().event.Reset();
}

// A save in slot 3 only: the menu opens on load, an empty slot refuses and
// stays, the valid one writes F_sys_nxtload at the decision and the load
// label follows 59 updates later.
TEST_F(TitleScreenTest, LoadTakesOnlyAValidSlot) {
  CFlagStore save(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH, FLAG_STORE_ID,
                  GAME_VERSION_TEXT);
  save.SetNum(17, 4);
  Write("SaveData/svdata03.dat", save.BuildImage());
  StartTitle();
  PressAt(16, kDecide);
  PressAt(56, kDecide);  // load: the menu opened on it
  PressAt(96, kDecide);  // slot 1 is empty
  PressAt(97, kDown);
  PressAt(99, kDown);
  const int c = 101;
  PressAt(c, kDecide);
  PlayTo(96);
  EXPECT_EQ(title().state, TITLE_SLOTS);
  EXPECT_EQ(title().slotValid[2], 1);
  EXPECT_EQ(title().anyValid, 1);
  PlayTo(c - 1);
  EXPECT_EQ(title().cursor[TITLE_SLOTS], 2);
  EXPECT_EQ(GameFlags->GetNum(F_sys_nxtload), 0);
  PlayTo(c);
  EXPECT_EQ(title().state, TITLE_DONE);
  EXPECT_EQ(GameFlags->GetNum(F_sys_nxtload), 3);
  PlayTo(c + 58);
  EXPECT_NE(Standing(), "load");
  PlayTo(c + 59);
  EXPECT_EQ(Standing(), "load");
  hud().event.Reset();
}

// With no save the menu opens on new game; load still opens the list, whose
// last row scrolls the list to its end and the thumb to its lowest place.
// Exit from the menu writes nothing and posts its label 59 updates later.
TEST_F(TitleScreenTest, SlotListScrollsToItsLastRowAndExitWritesNothing) {
  StartTitle();
  PressAt(16, kDecide);
  PressAt(56, kDown);  // load
  PressAt(57, kDecide);
  PressAt(97, kUp);      // wraps to slot 12
  PressAt(98, kDecide);  // empty: refused
  PressAt(160, kCancel);
  PressAt(176, kDown);  // exit
  PressAt(178, kDecide);
  PlayTo(159);
  EXPECT_EQ(title().state, TITLE_SLOTS);
  EXPECT_EQ(title().cursor[TITLE_SLOTS], 11);
  EXPECT_EQ(title().scroll, 448);
  const CTexture* picture0 = title().picture0;
  std::vector<Quad> thumb;
  for (const auto& r : KitTesting::LastFrameQuads()) {
    if (r.texture == picture0 && r.src.y == 8) thumb.push_back(ToQuad(r));
  }
  EXPECT_EQ(thumb, (std::vector<Quad>{{304, 288, 16, 120, 0, 8, 16, 8, 255}}));
  const std::vector<u8> before = GameFlags->BuildImage();
  PlayTo(178);
  EXPECT_EQ(title().state, TITLE_DONE);
  EXPECT_EQ(title().result, TITLE_EXIT);
  EXPECT_EQ(GameFlags->BuildImage(), before);
  PlayTo(178 + 58);
  EXPECT_NE(Standing(), "exit");
  PlayTo(178 + 59);
  EXPECT_EQ(Standing(), "exit");
  hud().event.Reset();
}

// The title's sounds: decide, a cursor move one update after it happened,
// the refusal of an empty slot and a cancel.
TEST_F(TitleScreenTest, SoundsOfTheMenus) {
  std::vector<u8> wav;
  ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
  for (const char* name : {"se/01.wav", "se/02.wav", "se/03_cancel.wav", "se/05_error.wav"}) {
    Write(name, wav);
  }
  ASSERT_NO_FATAL_FAILURE(StartSounds());
  StartTitle();
  PressAt(16, kDecide);
  PressAt(56, kDown);     // new game -> load
  PressAt(60, kDecide);   // the slot list
  PressAt(100, kDecide);  // slot 1 is empty
  PressAt(101, kCancel);
  PlayTo(120);
  using Sounds = std::vector<std::string>;
  EXPECT_EQ(sounds_by_frame_, (std::map<int, Sounds>{{16, Sounds{"02.wav"}},
                                                     {57, Sounds{"01.wav"}},
                                                     {60, Sounds{"02.wav"}},
                                                     {100, Sounds{"05_error.wav"}},
                                                     {101, Sounds{"03_cancel.wav"}}}));
  hud().event.Reset();
}

// The glow under the highlighted save slot lies 42 below the row as the list
// scrolls it: the slot list opened, the cursor on the first slot or wrapped
// up to the last, then `more` frames.
TEST_F(TitleScreenTest, TheSlotGlowLiesUnderTheRowAsItIsScrolled) {
  struct Case {
    bool lastSlot;
    int more;
    f32 scroll;
    f32 y;
  };
  const Case cases[] = {
      {false, 20, 0.0f, 158.0f},   // slot 1, nothing scrolled: 116 + 42
      {true, 0, 112.0f, 750.0f},   // slot 12, a quarter of the way: 116 + 704 - 112 + 42
      {true, 60, 448.0f, 414.0f},  // slot 12, scrolled to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    frame_ = 0;
    presses_ = {{16, kDecide}, {56, kDown}, {57, kDecide}};  // main menu, load, slots
    if (c.lastSlot) PressAt(97, kUp);
    StartTitle();
    PlayTo(96 + (c.lastSlot ? 1 : 0) + c.more);
    EXPECT_EQ(title().state, TITLE_SLOTS);
    std::vector<Quad> glow;
    for (const KitTesting::QuadRecord& r : DrawnFrom(title().picture1)) {
      if (r.src.x == 192 && r.src.y == 160 && r.src.width == 128) glow.push_back(ToQuad(r));
    }
    EXPECT_EQ(title().scroll, c.scroll);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0], (Quad{320, c.y, 304, 4, 192, 160, 128, 4, glow[0].alpha}));
    EXPECT_GT(glow[0].alpha, 0u);
    hud().event.Reset();
  }
}

}  // namespace
