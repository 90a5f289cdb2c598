// The village of the test data set in the real game loop: the heroine walks
// from the east block through its right wall's opening into the village, and
// each of the townsfolk's talks, after its word, opens its window: the
// auction on the day the auctioneer declares, the level-up window, the warp
// map with the village's shrine, the adventure record.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "platform/dik.h"
#include "screens/windows/anc_window.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/testdata_field.h"

namespace {

using fieldplay::ExpectGoldenFrame;

class VillagePlay : public fieldplay::FieldPlay {
 protected:
  // Frames until the running event's message waits for its key, past the
  // wait's guard frames; then the key.
  void AnswerMessage() {
    const auto waiting = [this] {
      return Event() && Event()->cursorActive && Event()->progress.keyWaitDelay == 0;
    };
    for (int n = 0; n < 200 && !waiting(); ++n) h().Step();
    ASSERT_TRUE(waiting());
    PressButton(0);
  }
  // Below the talker, she walks up into him; his talk starts.
  void TalkTo(const VillageTalker& t) {
    ASSERT_NO_FATAL_FAILURE(Play(FIELD_VILLAGE_B1, static_cast<f32>(t.x),
                                 static_cast<f32>(t.y + 64)));
    h().KeyDown(DIK_UP);
    for (int i = 0; i < 60 && CurrentRequest.mode == NONE; ++i) h().Step();
    h().KeyUp(DIK_UP);
    ASSERT_EQ(CurrentRequest.mode, EV);
    char name[32];
    std::snprintf(name, sizeof name, "ch10Etc_%02x.dat", static_cast<unsigned>(t.talk));
    ASSERT_STREQ(CurrentRequest.name, name);
  }
  // The window in the slot once the talk's word is answered and its event
  // has handed over.
  CSubScreen* WindowAfterTheWord(int slot) {
    AnswerMessage();
    for (int i = 0; i < 120 && !(Event() && Event()->subScreens[slot]); ++i) h().Step();
    return Event() ? Event()->subScreens[slot] : nullptr;
  }
};

TEST_F(VillagePlay, WalksFromTheEastBlockIntoTheVillage) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 560, FIELD_HEROINE_Y, true));
  h().KeyDown(DIK_RIGHT);
  for (int i = 0; i < 120 && World->map.b1 != FIELD_VILLAGE_B1; ++i) h().Step();
  h().KeyUp(DIK_RIGHT);
  ASSERT_EQ(World->map.area, FIELD_AREA);
  ASSERT_EQ(World->map.b1, FIELD_VILLAGE_B1);
  ASSERT_FALSE(fieldplay::Transitions().empty());
  // A plain exit to the right: the village's map code, entering from the left.
  EXPECT_EQ(fieldplay::Transitions().back(),
            static_cast<u32>(FIELD_VILLAGE_MAP_CODE) << 8 | 1u);
  for (int i = 0; i < 120 && CurrentRequest.mode != NONE; ++i) h().Step();
  ASSERT_EQ(CurrentRequest.mode, NONE);
  for (const VillageTalker& t : VILLAGE_TALKERS) {
    EXPECT_NE(Find(t.code), nullptr) << std::hex << int{t.code};
  }
  h().Step(30);
  ExpectGoldenFrame(h().Pixels(), "village.png");
  // And back the way she came.
  h().KeyDown(DIK_LEFT);
  for (int i = 0; i < 120 && World->map.b1 != 1; ++i) h().Step();
  h().KeyUp(DIK_LEFT);
  EXPECT_EQ(World->map.b1, 1);
}

TEST_F(VillagePlay, AuctioneerDeclaresTheDayAndOpensTheAuction) {
  ASSERT_NO_FATAL_FAILURE(TalkTo(VILLAGE_AUCTIONEER));
  GameFlags->SetNum(F_scenario, 1);
  GameFlags->SetNum(NUM_money, 5000);
  ASSERT_NE(WindowAfterTheWord(SLOT_AUCTION), nullptr);
  EXPECT_TRUE(GameFlags->GetBit(AUCTION_DAY));
  EXPECT_EQ(GameFlags->GetNum(F_scenario), 4);
  // The day's offering is up: the rotation's first position, the knight
  // medal (offering 0); none at all would be -1.
  EXPECT_EQ(GameFlags->GetNum(F_auction_now), 0);
}

TEST_F(VillagePlay, TeacherOpensTheLevelUpWindow) {
  ASSERT_NO_FATAL_FAILURE(TalkTo(VILLAGE_TEACHER));
  EXPECT_NE(WindowAfterTheWord(SLOT_LEVELUP), nullptr);
}

TEST_F(VillagePlay, ShrineKeeperOpensTheWarpMapOnTheVillageShrine) {
  ASSERT_NO_FATAL_FAILURE(TalkTo(VILLAGE_SHRINE_KEEPER));
  EXPECT_FALSE(GameFlags->GetBit(GOD_CLR_3));
  auto* window = static_cast<CAncWindow*>(WindowAfterTheWord(SLOT_ANC));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(GameFlags->GetBit(GOD_CLR_3));
  // The one shrine open: the cursor starts on it.
  EXPECT_EQ(window->cursor, VILLAGE_SHRINE_DESTINATION);
  // Chosen, once the window takes input: the script's word, then the jump to
  // the village's shrine, which lands her below its keeper.
  EXPECT_EQ(AncDestinationCode[VILLAGE_SHRINE_DESTINATION], VILLAGE_SHRINE_MAP_CODE);
  h().Step(30);
  PressButton(0);
  EXPECT_EQ(GameFlags->GetNum(F_nx_area), VILLAGE_SHRINE_MAP_CODE);
  ASSERT_NO_FATAL_FAILURE(AnswerMessage());
  for (int i = 0; i < 120 && (Event() || CurrentRequest.mode != NONE); ++i) h().Step();
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(World->map.area, FIELD_AREA);
  EXPECT_EQ(World->map.b1, FIELD_VILLAGE_B1);
  EXPECT_EQ(World->charas[0].pos_x, static_cast<f32>(VILLAGE_SHRINE_LANDING_X));
  EXPECT_EQ(World->charas[0].pos_y, static_cast<f32>(VILLAGE_SHRINE_LANDING_Y));
}

TEST_F(VillagePlay, ChroniclerOpensTheAdventureRecord) {
  ASSERT_NO_FATAL_FAILURE(TalkTo(VILLAGE_CHRONICLER));
  EXPECT_NE(WindowAfterTheWord(SLOT_WATCH), nullptr);
}

}  // namespace
