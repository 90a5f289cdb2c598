// The way on from the village in the real game loop, walked as a player
// walks it: through the village's right edge to the road by the area card,
// on to the overlay area and into the first destiny room; then through the
// rooms, the first lost when its time runs out, the second won by lasting,
// the third won by its switch, to the ending at its far end, which opens the
// title's hardest difficulty and returns to the title.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "platform/dik.h"
#include "screens/title/title_screen.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/testdata_destiny_rooms.h"
#include "tools/lib/testdata_field.h"
#include "tools/lib/testdata_overlay_set_pieces.h"

namespace {

using fieldplay::Transitions;

// A transition's parameter: target map code, kind and entry direction.
constexpr u32 Param(u8 area, u8 b1, u32 kind, u32 dir) {
  return static_cast<u32>(area) << 16 | static_cast<u32>(b1) << 8 | kind << 4 | dir;
}
constexpr u32 kRight = 1;

class AdventureRoadPlay : public fieldplay::FieldPlay {
 protected:
  // Holds the right arrow until she stands in block (b1, 0) of the area and
  // the play is the field's again (the block's own event run too); a button
  // pressed now and then answers the area card and the dungeon's card. The
  // frames it took, or -1.
  int WalkRightInto(u8 area, u8 b1, int limit) {
    h().KeyDown(DIK_RIGHT);
    int n = 1;
    for (; n <= limit; ++n) {
      if ((CurrentRequest.mode == SCROLL || CurrentRequest.mode == EV) && n % 16 == 0) {
        PressButton(0);
      } else {
        h().Step();
      }
      if (CurrentRequest.mode == EV && (events_.empty() || events_.back() != CurrentRequest.name)) {
        events_.push_back(CurrentRequest.name);
      }
      if (World->map.area == area && World->map.b1 == b1 && CurrentRequest.mode == NONE &&
          PendingRequest.mode == NONE) {
        break;
      }
    }
    h().KeyUp(DIK_RIGHT);
    return n <= limit ? n : -1;
  }
  std::vector<std::string> events_;  // the events the walks ran, in order
  // Frames until the room is decided, standing still.
  int WaitForDecision(int limit) {
    for (int n = 1; n <= limit; ++n) {
      h().Step();
      if (World->map.mapflug & MAPFLUG_DECIDED) return n;
    }
    return -1;
  }
  void AnswerMessage() {
    const auto waiting = [this] {
      return Event() && Event()->cursorActive && Event()->progress.keyWaitDelay == 0;
    };
    for (int n = 0; n < 300 && !waiting(); ++n) h().Step();
    ASSERT_TRUE(waiting());
    PressButton(0);
  }
};

TEST_F(AdventureRoadPlay, FromTheVillageByTheRoadAndTheOverlayAreaToTheFirstRoom) {
  ASSERT_NO_FATAL_FAILURE(Play(FIELD_VILLAGE_B1, 560, FIELD_HEROINE_Y));
  ASSERT_GT(WalkRightInto(ROAD_AREA, 0, 600), 0);
  EXPECT_EQ(Transitions().back(), Param(ROAD_AREA, 0, EXIT_AREA_CARD, kRight));
  ASSERT_GT(WalkRightInto(OVERLAY_AREA, 0, 600), 0);
  EXPECT_EQ(Transitions().back(), Param(OVERLAY_AREA, 0, EXIT_FADE, kRight));
  ASSERT_GT(WalkRightInto(DESTINY_AREA, 0, 600), 0);
  EXPECT_EQ(Transitions().back(), Param(DESTINY_AREA, 0, EXIT_FADE, kRight));
  EXPECT_TRUE(World->map.mapflug & MAPFLUG_DESTINY);
  EXPECT_NE(Find(FIELD_ENEMY_CODE), nullptr);
  // The road's step event into the dungeon (its card), the overlay area's
  // start event and the destiny room's event.
  EXPECT_EQ(events_, (std::vector<std::string>{ROAD_DUNGEON_STEP_EVENT, "stt_5000.dat",
                                               "field_destiny.dat"}));
  // And back to the overlay area.
  h().KeyDown(DIK_LEFT);
  for (int i = 0; i < 120 && World->map.area != OVERLAY_AREA; ++i) h().Step();
  h().KeyUp(DIK_LEFT);
  EXPECT_EQ(World->map.area, OVERLAY_AREA);
}

TEST_F(AdventureRoadPlay, ThroughTheRoomsToTheEndingAndBackToTheTitle) {
  ASSERT_NO_FATAL_FAILURE(Play(FIELD_VILLAGE_B1, 560, FIELD_HEROINE_Y));
  GameFlags->SetNum(F_scenario, 1);
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, SYS_EXELLE), 0);
  ASSERT_GT(WalkRightInto(ROAD_AREA, 0, 600), 0);
  ASSERT_GT(WalkRightInto(OVERLAY_AREA, 0, 600), 0);
  ASSERT_GT(WalkRightInto(DESTINY_AREA, 0, 600), 0);

  // The first room: she keeps walking into its closed right edge while the
  // time runs out with the slime alive; once lost, its exit opens.
  h().KeyDown(DIK_RIGHT);
  ASSERT_GT(WaitForDecision(200), 0);
  EXPECT_EQ(World->map.mapflug & MAPFLUG_DECIDED, MAPFLUG_FAIL);
  EXPECT_EQ(World->map.b1, 0);
  ASSERT_GT(WalkRightInto(DESTINY_AREA, 1, 600), 0);
  EXPECT_TRUE(GameFlags->GetBit(BIT_ROOM_TIMER));
  // The second: standing still until the time is up wins it.
  ASSERT_GT(WaitForDecision(1400), 0);
  EXPECT_EQ(World->map.mapflug & MAPFLUG_DECIDED, MAPFLUG_CLEAR);
  // The third: the switch on her way wins it, and the marked cell at the far
  // end is the ending.
  ASSERT_GT(WalkRightInto(DESTINY_AREA, 2, 600), 0);
  h().KeyDown(DIK_RIGHT);
  for (int i = 0; i < 600 && CurrentRequest.mode != EV; ++i) h().Step();
  h().KeyUp(DIK_RIGHT);
  EXPECT_EQ(World->map.mapflug & MAPFLUG_DECIDED, MAPFLUG_CLEAR);
  ASSERT_EQ(CurrentRequest.mode, EV);
  ASSERT_STREQ(CurrentRequest.name, DESTINY_ENDING_EVENT);
  ASSERT_NO_FATAL_FAILURE(AnswerMessage());

  // The title, whose difficulty list now holds the hardest row.
  for (int i = 0; i < 120 && !(Event() && Event()->subScreens[SLOT_TITLE]); ++i) h().Step();
  EXPECT_EQ(World->map.area, 0x1A);
  ASSERT_NE(Event(), nullptr);
  const auto* title = static_cast<const CTitleScreen*>(Event()->subScreens[SLOT_TITLE]);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, SYS_EXELLE), 1);
  EXPECT_EQ(title->difficultyCount, 3);
  EXPECT_EQ(title->difficultyValue[2], 3);
}

}  // namespace
