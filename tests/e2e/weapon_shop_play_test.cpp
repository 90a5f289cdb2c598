// The weapon shop of the test data set in the real game loop: the heroine
// talks to the shopkeeper in the east block, moves over the articles, is
// refused one she cannot pay, buys another, is refused it again once owned,
// and leaves; the shop's script answers every label. Labels are seen where
// the window puts the script: a frame that posts one leaves the script just
// after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "platform/dik.h"
#include "platform/kit_testing.h"
#include "screens/windows/weapon_shop_window.h"
#include "tests/e2e/field_play_fixture.h"
#include "tests/screens/hud/status_hud_fixture.h"
#include "tools/lib/testdata_shop.h"

namespace {

using fieldplay::ExpectGoldenFrame;
using hudtest::Quad;
using hudtest::ToQuad;

class WeaponShopPlay : public fieldplay::FieldPlay {
 protected:
  // East block, below the shopkeeper; the chapter and the money set, she
  // walks up into him and his talk opens the shop.
  void TalkToShopkeeper(i32 chapter, i32 money, bool pixels = false) {
    ASSERT_NO_FATAL_FAILURE(Play(1, FIELD_SHOPKEEPER_X, FIELD_SHOPKEEPER_Y + 64, pixels));
    GameFlags->SetNum(F_scenario, chapter);
    GameFlags->SetNum(NUM_money, money);
    std::string error;
    ASSERT_TRUE(ShopEvent().Assemble(&script_, &error)) << error;
    h().KeyDown(DIK_UP);
    for (int i = 0; i < 60 && CurrentRequest.mode == NONE; ++i) h().Step();
    h().KeyUp(DIK_UP);
    ASSERT_EQ(CurrentRequest.mode, EV);
    ASSERT_STREQ(CurrentRequest.name, SHOP_EVENT);
    for (int i = 0; i < 30 && !Window(); ++i) h().Step();
    ASSERT_NE(Window(), nullptr);  // its first update is done
    Sounds();
  }
  CWeaponShopWindow* Window() {
    return Event() ? static_cast<CWeaponShopWindow*>(Event()->subScreens[SLOT_WEAPON_SHOP])
                   : nullptr;
  }
  // The label the script stands just after, 0 when none.
  u32 Posted() {
    const u32 pc = Event() ? Event()->pc : 0;
    if (pc < 5 || pc > script_.size() || script_[pc - 5] != '*') return 0;
    return static_cast<u32>(script_[pc - 4]) | static_cast<u32>(script_[pc - 3]) << 8 |
           static_cast<u32>(script_[pc - 2]) << 16 | static_cast<u32>(script_[pc - 1]) << 24;
  }
  // Presses an arrow for one frame.
  void PressArrow(int dik) {
    h().KeyDown(dik);
    h().Step();
    h().KeyUp(dik);
  }

  std::vector<u8> script_;
};

TEST_F(WeaponShopPlay, ChooseRefuseBuyAndLeave) {
  ASSERT_NO_FATAL_FAILURE(TalkToShopkeeper(4, 5000, true));
  h().Step(8);
  EXPECT_EQ(Posted(), 0u);  // update 9
  h().Step();
  EXPECT_EQ(Posted(), 0x20000000u);  // update 10
  EXPECT_TRUE(Sounds().empty());

  // Each move posts the next description on the update after it, with sound 1.
  for (u32 label : {0x20001000u, 0x20002000u, 0x20003000u}) {
    PressArrow(DIK_DOWN);
    EXPECT_TRUE(Sounds().empty());
    h().Step();
    EXPECT_EQ(Posted(), label);
    EXPECT_EQ(Sounds(), std::vector<int>{1});
  }
  PressButton(0);  // the gradius, 15000
  EXPECT_EQ(Posted(), 0x2000c000u);
  EXPECT_EQ(Sounds(), std::vector<int>{5});

  PressArrow(DIK_UP);
  h().Step();
  PressArrow(DIK_UP);
  h().Step();
  Sounds();
  PressButton(0);  // the flamberge, 2000
  EXPECT_EQ(Posted(), 0x30001000u);
  EXPECT_EQ(Sounds(), std::vector<int>{2});
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 5000);

  // The script pays and sets the owned bit; the panel counts down.
  std::vector<i32> shown;
  for (int i = 0; i < 33; ++i) {
    h().Step();
    shown.push_back(Window()->frame.shownMoney);
    EXPECT_EQ(Sounds(), i < 32 ? std::vector<int>{0x17} : std::vector<int>{}) << "update " << i;
  }
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 3000);
  EXPECT_TRUE(GameFlags->GetBit(51));
  const std::pair<int, i32> steps[] = {{0, 4001},  {1, 3902},  {9, 3110},  {10, 3101},
                                       {20, 3011}, {21, 3010}, {31, 3000}, {32, 3000}};
  for (const auto& [i, money] : steps) EXPECT_EQ(shown[i], money) << "update " << i;

  // The open shop: the flamberge owned under the cursor, the dearer swords
  // and armours at half alpha.
  ExpectGoldenFrame(h().Pixels(), "weapon_shop_open.png");
  std::vector<Quad> owned;
  for (const auto& q : KitTesting::LastFrameQuads()) {
    const Quad k = ToQuad(q);
    if (q.texture == Window()->textTexture[0] && k.sy == 230) owned.push_back(k);
  }
  EXPECT_EQ(owned, (std::vector<Quad>{{516, 166, 128, 20, 0, 230, 128, 20, 127}}));

  PressButton(0);
  EXPECT_EQ(Posted(), 0x2000d000u);
  EXPECT_EQ(Sounds(), std::vector<int>{5});
  PressButton(1);
  EXPECT_EQ(Posted(), 0x10001000u);
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->state, SHOP_CHOOSING);

  // The goodbye, then WEAPON_SHOP 2: the 17th closing update posts the
  // closed label and empties the slot.
  int closing = 0;
  for (int i = 0; i < 120 && closing == 0; ++i) {
    h().Step();
    if (Window() && Window()->state == SHOP_CLOSING) closing = 1;
  }
  ASSERT_EQ(closing, 1);
  for (; closing < 16; ++closing) {
    h().Step();
    ASSERT_NE(Window(), nullptr) << "closing update " << closing + 1;
  }
  h().Step();
  ASSERT_NE(Event(), nullptr);
  EXPECT_EQ(Event()->subScreens[SLOT_WEAPON_SHOP], nullptr);
  EXPECT_EQ(Posted(), 0x10002000u);
  h().Step(3);
  EXPECT_EQ(Event(), nullptr);  // the talk has ended
}

TEST_F(WeaponShopPlay, ChaptersOneAndFourteen) {
  const std::pair<i32, i32> cases[] = {{1, 3}, {14, 8}};
  for (const auto& [chapter, count] : cases) {
    ASSERT_NO_FATAL_FAILURE(TalkToShopkeeper(chapter, 5000));
    EXPECT_EQ(Window()->count, count) << "chapter " << chapter;
    TearDown();
  }
}

}  // namespace
