// The sub-screen commands over stand-in windows: when a window is made, what
// its command hands it, when the script goes on, who deletes it, and the
// restart jump of GAMEOVER 10.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "event/event_manager.h"
#include "event/sub_screen.h"
#include "tests/support/field_world_fixture.h"
#include "tools/lib/event_asm.h"

namespace {

using namespace evasm;

// What the stand-in windows did, in order.
std::vector<std::string> g_log;

class StandIn : public CSubScreen {
 public:
  StandIn(CEventManager* m, CSprite2D* skin, const char* name, i32 arg)
      : CSubScreen(m, skin), name_(name) {
    g_log.push_back(name_ + " made " + std::to_string(arg));
    ++made;
  }
  ~StandIn() override { g_log.push_back(name_ + " deleted"); }
  void SetState(i32 arg) override { g_log.push_back(name_ + " state " + std::to_string(arg)); }
  bool IsFinished() override { return finished; }
  bool Update() override {
    g_log.push_back(name_ + " update");
    return closed;
  }
  void Draw() override { g_log.push_back(name_ + " draw"); }

  static inline int made = 0;
  static inline bool finished = false;
  static inline bool closed = false;

 private:
  std::string name_;
};

template <int Slot>
CSubScreen* Make(CEventManager* m, CSprite2D* skin, i32 arg) {
  static const char* const kNames[] = {"title", "shop",  "auction", "levelup",
                                       "anc",   "watch", "gameover", "card"};
  return new StandIn(m, skin, kNames[Slot], arg);
}

class SubScreens : public fieldtest::FieldWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenGame("/tmp/subscreens_XXXXXX"));
    MakeWorld();
    g_log.clear();
    StandIn::made = 0;
    StandIn::finished = false;
    StandIn::closed = false;
    SubScreenMakers[SLOT_TITLE] = Make<SLOT_TITLE>;
    SubScreenMakers[SLOT_WEAPON_SHOP] = Make<SLOT_WEAPON_SHOP>;
    SubScreenMakers[SLOT_AUCTION] = Make<SLOT_AUCTION>;
    SubScreenMakers[SLOT_LEVELUP] = Make<SLOT_LEVELUP>;
    SubScreenMakers[SLOT_ANC] = Make<SLOT_ANC>;
    SubScreenMakers[SLOT_WATCH] = Make<SLOT_WATCH>;
    SubScreenMakers[SLOT_GAMEOVER] = Make<SLOT_GAMEOVER>;
    SubScreenMakers[SLOT_DUNGEON_TITLE] = Make<SLOT_DUNGEON_TITLE>;
  }
  void TearDown() override {
    manager_.reset();
    for (SubScreenMaker& m : SubScreenMakers) m = nullptr;
    FieldWorldTest::TearDown();
  }
  CEventManager& Start(const EvAsm& a) {
    std::vector<u8> bytes;
    std::string error;
    EXPECT_TRUE(a.Assemble(&bytes, &error)) << error;
    Write("event/s.dat", bytes);
    manager_ = std::make_unique<CEventManager>(nullptr, 0, "s.dat");
    return *manager_;
  }
  // One frame as the event runner runs it: a step, the update and the drawing.
  u8 Frame() {
    const u8 done = manager_->Step();
    manager_->Update();
    manager_->Draw();
    return done;
  }
  std::unique_ptr<CEventManager> manager_;
};

TEST_F(SubScreens, TheShopTakesEveryStateWithoutASecondShop) {
  CEventManager& m =
      Start(EvAsm().Op(WEAPON_SHOP, 1).Label(0x10002000).Op(WEAPON_SHOP, 2).Op(END));
  Frame();
  Frame();
  m.CtrlGoto(0x10002000);  // the shop posts a label; the script answers with state 2
  Frame();
  EXPECT_EQ(StandIn::made, 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"shop made 1", "shop state 1", "shop update",
                                             "shop draw", "shop state 1", "shop update",
                                             "shop draw", "shop state 2", "shop update",
                                             "shop draw"}));
}

TEST_F(SubScreens, AncGoesOnOnceFinishedAndAgainAfterItClosed) {
  CEventManager& m = Start(EvAsm().Op(ANC, 0).Op(ANC, 1).Op(STOP));
  Frame();
  EXPECT_EQ(m.pc, 0u);  // waits until the window is finished
  StandIn::finished = true;
  StandIn::closed = true;  // and closes in the same frame's update
  Frame();
  ASSERT_EQ(m.subScreens[SLOT_ANC], nullptr);
  Frame();  // ANC 1 with the window gone goes straight on
  EXPECT_EQ(m.pc, 14u);
  EXPECT_EQ(StandIn::made, 1);
}

TEST_F(SubScreens, GameOverTenOnTheHardestDifficultyRestartsAtOneLabel) {
  GameFlags->SetNum(NUM_difficult, 3);
  World->map.CurrentBlock().gameover_label = 5;
  CEventManager& m = Start(
      EvAsm().Op(GAMEOVER, 10).Label(0x40000500).Op(STOP).Label(0x40FFFF02).Op(END));
  EXPECT_EQ(Frame(), 1);
  EXPECT_EQ(m.pc, 20u);

  GameFlags->SetNum(NUM_difficult, 2);  // the block's own restart label
  CEventManager& n = Start(
      EvAsm().Op(GAMEOVER, 10).Label(0x40000500).Op(STOP).Label(0x40FFFF02).Op(END));
  EXPECT_EQ(Frame(), 0);
  EXPECT_EQ(n.pc, 12u);
}

TEST_F(SubScreens, TheCardIsDeletedByItsCommandInTheStepItFinishes) {
  CEventManager& m = Start(EvAsm().Op(DUNGEON_TITLE, 7).Op(END));
  Frame();
  StandIn::closed = true;  // the card's own Update result is not used
  Frame();
  ASSERT_NE(m.subScreens[SLOT_DUNGEON_TITLE], nullptr);
  StandIn::finished = true;
  g_log.clear();
  EXPECT_EQ(Frame(), 1);
  EXPECT_EQ(m.subScreens[SLOT_DUNGEON_TITLE], nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"card deleted"}));
}

TEST_F(SubScreens, TwoWindowsAreUpdatedAndDrawnInTheirOrder) {
  CEventManager& m = Start(EvAsm().Op(LEVELUP, 0).Op(TITLE).Op(GAMEOVER, 6).Op(STOP));
  g_log.clear();
  Frame();
  EXPECT_EQ(m.pc, 21u);
  // Updates in slot order; the title (and a game over) draw before the
  // manager's windows, the rest after.
  EXPECT_EQ(g_log, (std::vector<std::string>{"levelup made 0", "levelup state 0", "title made 0",
                                             "title update", "levelup update", "title draw",
                                             "levelup draw"}));
}

TEST_F(SubScreens, AWindowThatCannotBeMadeYetIsAScriptError) {
  SubScreenMakers[SLOT_AUCTION] = nullptr;
  Start(EvAsm().Op(NOP).Op(AUCTION, 0));
  EXPECT_EQ(fieldtest::FatalText([&] { Frame(); }),
            "イベントdat event\\s.dat の 3 バイト目で、このウインドウはまだ開けません。");
}

}  // namespace
