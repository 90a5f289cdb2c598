// The weapon shop in its slot of a real event manager, frame by frame as the
// event mode runs it, on the test data set's shop script (or a script of the
// test's own where a case needs one). Labels are seen where the window puts
// the script: a frame whose update posts a label leaves the script just after
// it. Keys are pressed for one frame each.

#include "screens/windows/weapon_shop_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "event/sub_screen.h"
#include "tests/event/event_window_fixture.h"
#include "tools/lib/testdata_shop.h"
#include "tools/lib/wav_writer.h"

namespace {

using namespace evasm;
using eventtest::EventWindowTest;
using hudtest::Quad;
using hudtest::ToQuad;

constexpr int kDecide = 0;
constexpr int kCancel = 1;
constexpr int kDown = -1;  // the arrows, not game buttons
constexpr int kUp = -2;

class WeaponShopWindowTest : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    for (const char* name :
         {"se/01.wav", "se/02.wav", "se/03_cancel.wav", "se/05_error.wav", "se/17_coinget.wav"}) {
      Write(name, wav);
    }
    ASSERT_NO_FATAL_FAILURE(StartSounds());
    RegisterWeaponShopWindow();
  }
  void TearDown() override {
    for (int key : {DIK_DOWN, DIK_UP}) KitTesting::SetKey(key, false);
    EventWindowTest::TearDown();
    SubScreenMakers[SLOT_WEAPON_SHOP] = nullptr;
  }

  // The chapter and the money, then the script; its labels are found in
  // its bytes as CtrlGoto finds them.
  void Open(i32 chapter, i32 money, const EvAsm& script = ShopEvent()) {
    GameFlags->SetNum(F_scenario, chapter);
    GameFlags->SetNum(NUM_money, money);
    std::string error;
    ASSERT_TRUE(script.Assemble(&bytes_, &error)) << error;
    Start(script, "shop.dat");
  }
  // The label the script stands just after, 0 when none.
  u32 LabelAtPc() {
    const u32 pc = m().pc;
    if (pc < 5 || pc > bytes_.size() || bytes_[pc - 5] != '*') return 0;
    return static_cast<u32>(bytes_[pc - 4]) | static_cast<u32>(bytes_[pc - 3]) << 8 |
           static_cast<u32>(bytes_[pc - 2]) << 16 | static_cast<u32>(bytes_[pc - 1]) << 24;
  }

  CWeaponShopWindow* window() {
    return static_cast<CWeaponShopWindow*>(m().subScreens[SLOT_WEAPON_SHOP]);
  }

  // Runs frames up to and including frame `last`, pressing each listed key
  // on its frame only; keeps each frame's sounds and the label it posted.
  void PlayTo(int last) {
    while (frame_ < last) {
      ++frame_;
      const auto it = presses_.find(frame_);
      const int key = it == presses_.end() ? 99 : it->second;
      Hold(kDecide, key == kDecide);
      Hold(kCancel, key == kCancel);
      KitTesting::SetKey(DIK_DOWN, key == kDown);
      KitTesting::SetKey(DIK_UP, key == kUp);
      const u32 pcBefore = m().pc;
      Frame();
      if (m().pc != pcBefore && LabelAtPc() != 0) labels_[frame_] = LabelAtPc();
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

  std::vector<u8> bytes_;
  int frame_ = 0;
  std::map<int, int> presses_;
  std::map<int, u32> labels_;
  std::map<int, std::vector<int>> sounds_;
};

// The articles of a chapter: rows with a description label whose first
// chapter has come, items, then swords, then armours (owned bits 32 + row,
// 48 + row, 64 + row); from chapter 12 on the auction's rows stay out.
TEST_F(WeaponShopWindowTest, ArticlesOfEachChapter) {
  struct Case {
    i32 chapter;
    std::vector<i32> ids;
    f32 thumb, range;
  };
  const std::vector<i32> all = {33, 51, 53, 54, 65, 66, 67, 71};
  const Case cases[] = {
      {0, {}, 178, -184},
      {1, {33, 51, 65}, 178, -46},
      {3, {33, 51, 53, 65, 66, 67}, 712.0f / 6, 92},
      {4, all, 89, 184},
      {11, all, 89, 184},
      {14, all, 89, 184},
      {20, all, 89, 184},
  };
  for (const Case& k : cases) {
    GameFlags->SetNum(F_scenario, k.chapter);
    CWeaponShopWindow w(nullptr, hud().skin);
    ASSERT_EQ(w.count, static_cast<i32>(k.ids.size())) << "chapter " << k.chapter;
    EXPECT_EQ(std::vector<i32>(w.ids, w.ids + w.count), k.ids) << "chapter " << k.chapter;
    EXPECT_EQ(w.entries[w.count], nullptr);
    EXPECT_EQ(w.thumbLength, k.thumb) << "chapter " << k.chapter;
    EXPECT_EQ(w.scrollRange, k.range) << "chapter " << k.chapter;
  }
  // An article keeps its icon cell: item 1, sword 3, sword 6, armour 7.
  GameFlags->SetNum(F_scenario, 4);
  CWeaponShopWindow w(nullptr, hud().skin);
  const std::pair<f32, f32> icons[] = {{40, 256}, {120, 336}, {0, 376}, {40, 456}};
  const int rows[] = {0, 1, 3, 7};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w.iconX[rows[i]], icons[i].first) << rows[i];
    EXPECT_EQ(w.iconY[rows[i]], icons[i].second) << rows[i];
  }
}

// Chapter 4, 5000 in money: the first description on update 10, nothing
// while the cursor rests, a move's description and sound 1 on the update
// after it, a refusal for too little money, a purchase that the script pays
// (the panel counting down to 3000 with sound 23 on each of 32 updates), a
// refusal for an owned article and leaving, which keeps the shop open.
TEST_F(WeaponShopWindowTest, DescribesRefusesSellsAndLeaves) {
  Open(4, 5000);
  PressAt(13, kDown);
  PressAt(15, kDown);
  PressAt(17, kDown);
  PressAt(19, kDecide);
  PressAt(21, kUp);
  PressAt(23, kUp);
  PressAt(25, kDecide);
  PressAt(61, kDecide);
  PressAt(63, kCancel);
  PlayTo(9);
  EXPECT_TRUE(labels_.empty());
  PlayTo(25);
  const std::map<int, u32> posted = {{10, 0x20000000}, {14, 0x20001000}, {16, 0x20002000},
                                     {18, 0x20003000}, {19, 0x2000c000}, {22, 0x20002000},
                                     {24, 0x20001000}, {25, 0x30001000}};
  EXPECT_EQ(labels_, posted);
  for (int f : {14, 16, 18, 22, 24}) EXPECT_EQ(SoundsOf(f), std::vector<int>{1}) << f;
  EXPECT_EQ(SoundsOf(19), std::vector<int>{5});
  EXPECT_EQ(SoundsOf(25), std::vector<int>{2});
  EXPECT_TRUE(SoundsOf(10).empty());
  EXPECT_EQ(window()->state, SHOP_CONFIRMING);

  // The script pays on the next step and sends WEAPON_SHOP 0 again.
  PlayTo(26);
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 3000);
  EXPECT_TRUE(GameFlags->GetBit(51));
  EXPECT_EQ(window()->state, SHOP_CHOOSING);
  const std::map<int, i32> shown = {{26, 4001}, {27, 3902}, {35, 3110}, {36, 3101},
                                    {46, 3011}, {47, 3010}, {57, 3000}};
  for (const auto& [f, money] : shown) {
    PlayTo(f);
    EXPECT_EQ(window()->frame.shownMoney, money) << "frame " << f;
  }
  for (int f = 26; f <= 57; ++f) EXPECT_EQ(SoundsOf(f), std::vector<int>{0x17}) << f;
  PlayTo(60);
  EXPECT_TRUE(SoundsOf(58).empty());

  PlayTo(63);
  EXPECT_EQ(labels_[61], SHOP_LABEL_OWNED);
  EXPECT_EQ(SoundsOf(61), std::vector<int>{5});
  EXPECT_EQ(labels_[63], SHOP_LABEL_LEAVE);
  EXPECT_EQ(SoundsOf(63), std::vector<int>{3});
  EXPECT_EQ(labels_.size(), posted.size() + 2);  // nothing posted besides
  EXPECT_EQ(window()->state, SHOP_CHOOSING);
}

// State 1 takes no input; back in state 0 the highlighted article is
// described again.
TEST_F(WeaponShopWindowTest, ConfirmingTakesNoInputAndDescribesAgain) {
  EvAsm a;
  a.Mark("shop").Op(WEAPON_SHOP, 0);
  for (u32 label : {0x20000000u, 0x20001000u, 0x20004000u}) a.Label(label).Op(GOTO, "shop");
  a.Label(0x30000000).Op(WAIT, 20).Op(GOTO, "shop");
  Open(1, 5000, a);
  PressAt(12, kDecide);
  PressAt(14, kDown);
  PressAt(16, kDecide);
  PlayTo(40);
  const std::map<int, u32> posted = {{10, 0x20000000}, {12, 0x30000000}, {33, 0x20000000}};
  EXPECT_EQ(labels_, posted);
  EXPECT_EQ(window()->cursor, 0);
  for (const auto& [f, played] : sounds_) {
    EXPECT_TRUE(f == 12 || played.empty()) << "frame " << f;
  }
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 5000);
}

// No article (before chapter 1): the frame and the money, no description, a
// decide that does nothing, and leaving still works; the thumb is 178 long
// at the top of its track.
TEST_F(WeaponShopWindowTest, EmptyListStillLeaves) {
  Open(0, 1234);
  PressAt(12, kDecide);
  PressAt(14, kDown);
  PressAt(16, kCancel);
  PlayTo(16);
  EXPECT_EQ(labels_, (std::map<int, u32>{{16, SHOP_LABEL_LEAVE}}));
  for (const auto& [f, played] : sounds_) {
    EXPECT_EQ(played, f == 16 ? std::vector<int>{3} : std::vector<int>{}) << "frame " << f;
  }
  std::vector<Quad> skin;
  for (const auto& q : DrawnFrom(SkinTexture())) skin.push_back(ToQuad(q));
  const std::vector<Quad> bar = {{264, 92, 16, 8, 368, 496, 16, 8, 255},
                                 {264, 100, 16, 168, 368, 500, 16, 8, 255},
                                 {264, 268, 16, 8, 368, 504, 16, 8, 255},
                                 {268, 95, 8, 178, 248, 192, 8, 8, 255}};
  ASSERT_GE(skin.size(), bar.size());
  EXPECT_EQ(std::vector<Quad>(skin.end() - 4, skin.end()), bar);
  EXPECT_EQ(hudtest::HudTest::From(skin, "item icon 1").size(), 0u);
  EXPECT_FALSE(DrawnFrom(window()->textTexture[1]).empty());  // the money
}

// Eight articles: the view follows the cursor down to the last row (scroll
// 184, the thumb at the foot of its track), the rows above fade out, and a
// wrap to the top eases back, a quarter of the way at first.
TEST_F(WeaponShopWindowTest, ScrollsToKeepTheHighlightInView) {
  Open(4, 5000);
  for (int i = 0; i < 7; ++i) PressAt(12 + 2 * i, kDown);
  PlayTo(80);
  EXPECT_EQ(window()->cursor, 7);
  EXPECT_EQ(window()->scroll, 184.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window()->alpha[i], 0) << i;
  for (int i = 4; i < 8; ++i) EXPECT_EQ(window()->alpha[i], 255) << i;
  std::vector<Quad> skin;
  for (const auto& q : DrawnFrom(SkinTexture())) skin.push_back(ToQuad(q));
  EXPECT_EQ(skin.back(), (Quad{268, 184, 8, 89, 248, 192, 8, 8, 255}));

  PressAt(81, kDown);  // wraps to the first row
  PlayTo(81);
  EXPECT_EQ(window()->cursor, 0);
  EXPECT_EQ(window()->scroll, 138.0f);
  PlayTo(120);
  EXPECT_EQ(window()->scroll, 0.0f);
}

// Chapter 4 with 5000 and the flamberge owned, the potion highlighted: the
// highlighted affordable row in full, the owned row at half alpha with
// "購入済み" and no currency mark, a dear row at half alpha with its price;
// the new articles of chapter 4 carry the three-letter mark, its second
// letter lit at blink 8.
TEST_F(WeaponShopWindowTest, RowsShowOwnedDearAndNew) {
  GameFlags->SetBit(51, true);
  Open(4, 5000);
  PlayTo(40);
  ASSERT_EQ(window()->blinkCounter, 8);
  std::vector<Quad> text0, text1, skin;
  for (const auto& q : DrawnFrom(window()->textTexture[0])) text0.push_back(ToQuad(q));
  for (const auto& q : DrawnFrom(window()->textTexture[1])) text1.push_back(ToQuad(q));
  for (const auto& q : DrawnFrom(SkinTexture())) skin.push_back(ToQuad(q));
  // Rows 0..4 in textTexture[0]: names and prices, the owned strip for row 1.
  const std::vector<Quad> rows = {
      {348, 96, 256, 24, 0, 0, 256, 24, 255},    {476, 120, 128, 20, 128, 24, 128, 20, 255},
      {348, 142, 256, 24, 0, 46, 256, 24, 127},  {516, 166, 128, 20, 0, 230, 128, 20, 127},
      {348, 188, 256, 24, 0, 92, 256, 24, 127},  {476, 212, 128, 20, 128, 116, 128, 20, 127},
      {348, 234, 256, 24, 0, 138, 256, 24, 127}, {476, 258, 128, 20, 128, 162, 128, 20, 127},
      {348, 280, 256, 24, 0, 184, 256, 24, 0},   {476, 304, 128, 20, 128, 208, 128, 20, 0},
  };
  EXPECT_EQ(text0, rows);
  // Rows 5..7 in textTexture[1] after the money panel's five quads.
  ASSERT_EQ(text1.size(), 5u + 6u);
  EXPECT_EQ(text1[5], (Quad{348, 326, 256, 24, 0, 0, 256, 24, 0}));

  // Icons, marks and currency marks of the rows in view, in queue order.
  std::vector<Quad> marks;
  for (const Quad& q : skin) {
    if (q.dy >= 90 && q.dy < 276 && q.dx >= 290 && q.sy >= 256) marks.push_back(q);
  }
  const std::vector<Quad> expected = {
      {298, 94, 40, 40, 40, 256, 40, 40, 255},   {576, 122, 24, 16, 480, 496, 24, 16, 255},
      {298, 140, 40, 40, 120, 336, 40, 40, 127}, {298, 186, 40, 40, 200, 336, 40, 40, 127},
      {576, 214, 24, 16, 480, 496, 24, 16, 127}, {298, 232, 40, 40, 0, 376, 40, 40, 127},
      {294, 262, 16, 16, 384, 496, 16, 16, 127}, {308, 262, 16, 16, 448, 496, 16, 16, 127},
      {323, 262, 16, 16, 416, 496, 16, 16, 127}, {576, 260, 24, 16, 480, 496, 24, 16, 127},
  };
  EXPECT_EQ(marks, expected);
}

// WEAPON_SHOP 2 after leaving: on the first closing update the rows in full
// view leave from the top of the view (448 - 64i, then 32 less at once); the
// 17th closing update posts 0x10002000 and empties the slot.
TEST_F(WeaponShopWindowTest, ClosingAfterLeaving) {
  Open(4, 5000);
  PressAt(40, kCancel);  // the rows in view are in full
  int sent = 0;
  while (sent == 0 && frame_ < 200) {
    PlayTo(frame_ + 1);
    if (window()->state == SHOP_CLOSING) sent = frame_;
  }
  ASSERT_GT(sent, 40);
  EXPECT_EQ(labels_[40], SHOP_LABEL_LEAVE);
  const CWeaponShopWindow* w = window();
  EXPECT_EQ((std::vector<i32>(w->alpha, w->alpha + 5)), (std::vector<i32>{416, 352, 288, 224, 0}));
  EXPECT_EQ(w->slide[3], 1.0f);
  EXPECT_EQ(w->slide[0], 0.0f);
  PlayTo(sent + 15);
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(labels_.count(sent + 15), 0u);
  PlayTo(sent + 16);
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(labels_[sent + 16], SHOP_LABEL_CLOSED);
  EXPECT_EQ(FramesToEnd(10), 1);
}

}  // namespace
