// The level-up window in its slot of a real event manager, frame by frame as
// the event mode runs it: a script that opens the window, stands on STOP and
// answers the confirmation label by closing the window. Keys are pressed for
// one frame each.

#include "screens/windows/levelup_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "event/sub_screen.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "tests/event/event_window_fixture.h"
#include "tools/lib/testdata_levelup.h"
#include "tools/lib/wav_writer.h"

namespace {

using namespace evasm;
using eventtest::EventWindowTest;
using hudtest::Quad;
using hudtest::ToQuad;

constexpr int kDecide = 0;
constexpr int kRight = -1;  // the arrows, not game buttons
constexpr int kLeft = -2;
constexpr int kDown = -3;

class LevelUpWindowTest : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    Write("WdwLv.bmp", MakeBmp(LevelUpPicture()));
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    for (const char* name : {"se/01.wav", "se/02.wav", "se/05_error.wav", "se/09_lvok.wav",
                             "se/84_lvup.wav", "se/85_lvdown.wav"}) {
      Write(name, wav);
    }
    ASSERT_NO_FATAL_FAILURE(StartSounds());
    RegisterLevelUpWindow();
    // The heroine already wears her ordinary frames: setting her up again
    // loads nothing.
    std::strcpy(savedFrameFile_, PlayerFrameFile);
    std::strcpy(PlayerFrameFile, PLAYER_FRAME_FILE);
  }
  void TearDown() override {
    for (int key : {DIK_RIGHT, DIK_LEFT, DIK_DOWN}) KitTesting::SetKey(key, false);
    EventWindowTest::TearDown();
    SubScreenMakers[SLOT_LEVELUP] = nullptr;
    std::strcpy(PlayerFrameFile, savedFrameFile_);
  }

  // The heroine's numbers before the window opens.
  static void SetStats(i32 points, i32 cap, i32 hpLevel) {
    GameFlags->SetNum(NUM_exp, points);
    GameFlags->SetNum(NUM_LEVEL_CAP, cap);
    GameFlags->SetNum(STAT_MAXHP, 24 * hpLevel);
    GameFlags->SetNum(NUM_HP, 5);
    GameFlags->SetNum(STAT_MAXMP, 384);
    GameFlags->SetNum(NUM_MP, 7);
    GameFlags->SetNum(STAT_ATC, 0);
    GameFlags->SetNum(STAT_COL, 0);
  }

  // LEVELUP 0 and STOP; the confirmation closes the window with LEVELUP 2.
  // With closeAfter the script closes it by itself after that many frames.
  void StartLevelUp(int closeAfter = -1) {
    EvAsm a;
    a.Op(LEVELUP, 0);
    if (closeAfter >= 0) a.Op(WAIT, closeAfter).Op(LEVELUP, 2).Op(STOP);
    a.Op(STOP);
    a.Label(LEVELUP_LABEL_CONFIRMED).Mark("confirmed").Op(LEVELUP, 2).Mark("closed").Op(STOP);
    ASSERT_TRUE(a.Offset("confirmed", &confirmedAt_));
    ASSERT_TRUE(a.Offset("closed", &closedAt_));
    Start(a);
  }

  CLevelUpWindow* window() { return static_cast<CLevelUpWindow*>(m().subScreens[SLOT_LEVELUP]); }

  // Runs frames up to and including frame `last`, pressing each listed key
  // on its frame only, and keeps the sound numbers each frame started.
  void PlayTo(int last) {
    while (frame_ < last) {
      ++frame_;
      const auto it = presses_.find(frame_);
      const int key = it == presses_.end() ? 1 : it->second;
      Hold(kDecide, key == kDecide);
      KitTesting::SetKey(DIK_RIGHT, key == kRight);
      KitTesting::SetKey(DIK_LEFT, key == kLeft);
      KitTesting::SetKey(DIK_DOWN, key == kDown);
      Frame();
      for (const std::string& path : Played()) {
        const size_t slash = path.find_last_of("\\/");
        const std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
        sounds_[frame_].push_back(
            static_cast<int>(std::strtol(file.substr(0, 2).c_str(), nullptr, 16)));
      }
    }
  }
  void PressAt(int frame, int key) { presses_[frame] = key; }
  std::vector<int> SoundsOf(int frame) { return sounds_[frame]; }

  char savedFrameFile_[sizeof(PlayerFrameFile)] = {};
  int frame_ = 0;
  std::map<int, int> presses_;
  std::map<int, std::vector<int>> sounds_;
  u32 confirmedAt_ = 0;
  u32 closedAt_ = 0;
};

// 1000 points, HP level 2, cap 3: a raise, a refusal at the cap that does not
// shake (200 points do not cover 1500), a refund, the raise again; decide on
// the row only moves to OK, decide on OK writes the numbers and posts the
// label; LEVELUP 2 then closes the window after 60 + 20 updates.
TEST_F(LevelUpWindowTest, RaiseRefuseLowerConfirmAndClose) {
  SetStats(1000, 3, 2);
  StartLevelUp();
  PressAt(10, kRight);
  PressAt(12, kRight);
  PressAt(14, kLeft);
  PressAt(16, kRight);
  PressAt(18, kDecide);
  PressAt(20, kDecide);

  PlayTo(9);
  EXPECT_EQ(window()->level[0], 2);
  PlayTo(10);
  EXPECT_EQ(window()->level[0], 3);
  EXPECT_EQ(window()->points, 200);
  EXPECT_EQ(SoundsOf(10), std::vector<int>{0x84});
  PlayTo(12);
  EXPECT_EQ(window()->level[0], 3);
  EXPECT_EQ(SoundsOf(12), std::vector<int>{5});
  EXPECT_EQ(window()->refusalShake, 0.0f);
  PlayTo(14);
  EXPECT_EQ(window()->level[0], 2);
  EXPECT_EQ(window()->points, 1000);
  EXPECT_EQ(SoundsOf(14), std::vector<int>{0x85});
  PlayTo(16);
  EXPECT_EQ(window()->level[0], 3);
  PlayTo(18);
  EXPECT_EQ(window()->cursor, LEVEL_ROW_OK);
  EXPECT_TRUE(SoundsOf(18).empty());
  EXPECT_EQ(m().pc, 0u + 7);  // still on the STOP after LEVELUP 0
  PlayTo(19);
  EXPECT_EQ(SoundsOf(19), std::vector<int>{1});  // the cursor's move
  EXPECT_EQ(GameFlags->GetNum(STAT_MAXHP), 48);
  PlayTo(20);
  EXPECT_EQ(GameFlags->GetNum(STAT_MAXHP), 72);
  EXPECT_EQ(GameFlags->GetNum(NUM_HP), 72);
  EXPECT_EQ(GameFlags->GetNum(STAT_MAXMP), 384);
  EXPECT_EQ(GameFlags->GetNum(NUM_MP), 384);
  EXPECT_EQ(GameFlags->GetNum(NUM_exp), 200);
  EXPECT_EQ(SoundsOf(20), std::vector<int>{9});
  EXPECT_EQ(m().pc, confirmedAt_);

  // Closing: only the level gained in the window bounces.
  PlayTo(21);
  EXPECT_GT(window()->cellJump[0][2], 0.0f);
  EXPECT_EQ(window()->cellJump[0][1], 0.0f);
  EXPECT_EQ(window()->cellJump[1][0], 0.0f);
  PlayTo(20 + 79);
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(m().pc, confirmedAt_);
  PlayTo(20 + 80);
  EXPECT_EQ(window(), nullptr);
  PlayTo(20 + 81);
  EXPECT_EQ(m().pc, closedAt_);
}

// Confirming without a raise sounds 2 and closes after 10 + 20 updates; a
// window closed without a confirmation fades at once and writes nothing.
TEST_F(LevelUpWindowTest, ClosingWaitsByWhatWasConfirmed) {
  SetStats(1000, 3, 2);
  StartLevelUp();
  PressAt(10, kDecide);
  PressAt(12, kDecide);
  PlayTo(12);
  EXPECT_EQ(SoundsOf(12), std::vector<int>{2});
  EXPECT_EQ(GameFlags->GetNum(NUM_HP), 48);
  PlayTo(12 + 29);
  EXPECT_NE(window(), nullptr);
  PlayTo(12 + 30);
  EXPECT_EQ(window(), nullptr);
  hud().event.Reset();

  SetStats(1000, 3, 2);
  frame_ = 0;
  presses_ = {{10, kRight}};
  StartLevelUp(20);
  // The frame whose step sends LEVELUP 2 updates the window's first
  // closing step; the 20th closes it.
  int sent = 0;
  while (sent == 0 && frame_ < 60) {
    PlayTo(frame_ + 1);
    if (window()->mode == 2) sent = frame_;
  }
  ASSERT_GT(sent, 10);  // after the raise
  EXPECT_EQ(window()->level[0], 3);
  PlayTo(sent + 18);
  EXPECT_NE(window(), nullptr);
  PlayTo(sent + 19);
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(GameFlags->GetNum(STAT_MAXHP), 48);
  EXPECT_EQ(GameFlags->GetNum(NUM_HP), 5);
  EXPECT_EQ(GameFlags->GetNum(NUM_exp), 1000);
}

// LEVELUP 1 shows the window without input and without a highlight;
// LEVELUP 3 shakes the cap marker with the refusal sound and keeps the mode.
TEST_F(LevelUpWindowTest, ShownWithoutInputAndShakenByTheScript) {
  SetStats(1000, 3, 2);
  EvAsm a;
  a.Op(LEVELUP, 1).Op(WAIT, 20).Op(LEVELUP, 3).Op(STOP);
  Start(a);
  PressAt(12, kRight);
  PressAt(14, kDecide);
  PlayTo(14);
  EXPECT_EQ(window()->level[0], 2);
  EXPECT_EQ(window()->cursor, 0);
  EXPECT_EQ(window()->glow[0], 0);
  int shaken = 0;
  while (shaken == 0 && frame_ < 60) {
    PlayTo(frame_ + 1);
    if (window()->refusalShake > 0.0f) shaken = frame_;
  }
  ASSERT_GT(shaken, 14);
  EXPECT_EQ(SoundsOf(shaken), std::vector<int>{5});
  EXPECT_EQ(window()->mode, 1);
  for (const auto& [f, played] : sounds_) {
    EXPECT_TRUE(f == shaken || played.empty()) << "frame " << f << ": only the refusal sounds";
  }
}

TEST(LevelCostTable, CostsAndTheirEdges) {
  const std::pair<i32, i32> cases[] = {{0, 200}, {3, 1500}, {9, 10000},  {10, 0},
                                       {-1, 0},  {11, 0},   {1 << 30, 0}};
  for (const auto& [lv, cost] : cases) EXPECT_EQ(LevelCost(lv), cost) << lv;
}

// Numbers out of range open within 0..10, and no cap lets a level pass 10:
// at 10 with a cap of 50 a raise is refused, shakes (the next level costs
// nothing) and the cost shown is 0.
TEST_F(LevelUpWindowTest, LevelsStayWithinTen) {
  SetStats(100000, 50, 15);
  GameFlags->SetNum(STAT_ATC, -3);
  GameFlags->SetNum(STAT_COL, 9);
  StartLevelUp();
  PressAt(10, kRight);
  PressAt(12, kDown);
  PressAt(14, kDown);
  PressAt(16, kDown);
  PressAt(18, kRight);
  PressAt(20, kRight);
  PlayTo(1);
  EXPECT_EQ(window()->openingLevel[0], 10);
  EXPECT_EQ(window()->openingLevel[2], 0);
  EXPECT_EQ(window()->openingLevel[3], 9);
  PlayTo(10);
  EXPECT_EQ(window()->level[0], 10);
  EXPECT_EQ(SoundsOf(10), std::vector<int>{5});
  EXPECT_EQ(window()->refusalShake, 7.0f);  // 8, less the update's own step
  PlayTo(18);
  EXPECT_EQ(window()->cursor, 3);
  EXPECT_EQ(window()->level[3], 10);
  EXPECT_EQ(window()->points, 100000 - 10000);
  PlayTo(20);
  EXPECT_EQ(window()->level[3], 10);
  EXPECT_EQ(SoundsOf(20), std::vector<int>{5});
  // The costs shown: HP and defence at 10 show a single 0.
  std::vector<Quad> hpCost;
  for (const auto& r : DrawnFrom(SkinTexture())) {
    if (r.dst.y >= 84 && r.dst.y < 100 && r.dst.x >= 450 && r.dst.height == 16) {
      hpCost.push_back(ToQuad(r));
    }
  }
  ASSERT_EQ(hpCost.size(), 1u);
  EXPECT_EQ(hpCost[0].sx, 0.0f);
  EXPECT_EQ(hpCost[0].dx, 552.0f);
}

// The open window: background pieces, labels, level cells (stored, chosen
// with their mark), the cap marker, the header, the costs and the points.
TEST_F(LevelUpWindowTest, OpenWindowQuads) {
  SetStats(1000, 3, 2);
  StartLevelUp();
  PressAt(60, kRight);
  PlayTo(200);
  const CTexture* picture = window()->picture;
  std::vector<Quad> back;
  for (const auto& r : DrawnFrom(picture)) back.push_back(ToQuad(r));
  const std::vector<Quad> expectedBack = {
      {16, 16, 32, 16, 0, 0, 32, 16, 128},        {48, 16, 368, 16, 32, 0, 16, 16, 128},
      {416, 16, 208, 16, 48, 0, 208, 16, 128},    {16, 32, 32, 64, 0, 16, 32, 16, 128},
      {48, 32, 368, 64, 32, 16, 16, 16, 128},     {416, 32, 208, 64, 48, 16, 208, 16, 128},
      {16, 96, 32, 224, 0, 32, 32, 224, 128},     {48, 96, 368, 224, 32, 32, 16, 224, 128},
      {416, 96, 208, 224, 48, 32, 208, 224, 128},
  };
  EXPECT_EQ(back, expectedBack);

  std::vector<Quad> skin;
  for (const auto& r : DrawnFrom(SkinTexture())) skin.push_back(ToQuad(r));
  auto has = [&skin](const Quad& q) {
    for (const Quad& s : skin) {
      if (s == q) return true;
    }
    return false;
  };
  const Quad expected[] = {
      {56, 86, 48, 16, 464, 304, 48, 16, 255},   // HP label
      {56, 230, 48, 16, 464, 352, 48, 16, 255},  // the defence label
      {48, 272, 64, 24, 408, 280, 64, 24, 255},  // OK
      {120, 80, 24, 24, 0, 88, 24, 24, 255},     // HP level 1, stored
      {152, 80, 24, 24, 0, 88, 24, 24, 255},     // HP level 2, stored
      {184, 80, 24, 24, 0, 88, 24, 24, 127},     // HP level 3, chosen
      {179, 96, 16, 16, 464, 400, 16, 16, 255},  // its mark
      {192, 96, 16, 16, 480, 416, 16, 16, 255},  // lit: blink 10
      {201, 96, 16, 16, 496, 400, 16, 16, 255},
      {196, 48, 32, 32, 472, 448, 32, 32, 255},  // the cap at 100 + 32 x 3
      {196, 80, 32, 168, 472, 480, 32, 8, 255},
      {196, 248, 32, 8, 472, 488, 32, 8, 255},
      {464, 24, 120, 48, 256, 192, 120, 48, 255},  // header
      {552, 84, 16, 16, 0, 40, 16, 16, 255},       // HP's next level: 1500
      {536, 84, 16, 16, 0, 40, 16, 16, 255},
      {520, 84, 16, 16, 80, 40, 16, 16, 255},
      {504, 84, 16, 16, 16, 40, 16, 16, 255},
      {552, 132, 16, 16, 0, 40, 16, 16, 255},  // MP's: 400
      {520, 132, 16, 16, 64, 40, 16, 16, 255},
      {552, 228, 16, 16, 0, 40, 16, 16, 255},  // defence's: 200
      {520, 228, 16, 16, 32, 40, 16, 16, 255},
  };
  for (const Quad& q : expected)
    EXPECT_TRUE(has(q)) << q.dx << "," << q.dy << " " << q.sx << "," << q.sy;
  // No fourth HP cell, no attack or defence cell.
  for (const Quad& s : skin) {
    EXPECT_FALSE(s.dy == 80 && s.dx == 216 && s.sy == 88);
    EXPECT_FALSE(s.sy == 88 && (s.sx == 48 || s.sx == 72));
  }

  std::vector<Quad> pointDigits;
  for (const auto& r : DrawnFrom(CSprite2D::GetTexture(window()->textSprite, 0))) {
    pointDigits.push_back(ToQuad(r));
  }
  const std::vector<Quad> expectedPoints = {
      {440, 420, 24, 24, 0, 0, 24, 24, 255},
      {416, 420, 24, 24, 0, 0, 24, 24, 255},
      {392, 420, 24, 24, 48, 0, 24, 24, 255},  // 200
  };
  EXPECT_EQ(pointDigits, expectedPoints);
}

}  // namespace
