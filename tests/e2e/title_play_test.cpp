// The title screen's event of the test data set (stt_1a01.dat) in the real
// game loop: the title window over the field, its main menu opened by a
// button, and the help text the script prints beside the highlighted entry.

#include <gtest/gtest.h>

#include "app/mode_request.h"
#include "event/event_manager.h"
#include "screens/title/title_screen.h"
#include "tests/e2e/field_play_fixture.h"

namespace {

using fieldplay::ExpectGoldenFrame;

class TitlePlay : public fieldplay::FieldPlay {};

TEST_F(TitlePlay, MainMenuWithItsHelpText) {
  ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, true));
  RequestMode(EV, static_cast<u32>(-1), 0, "stt_1a01.dat");
  h().Step(20);
  ASSERT_NE(Event(), nullptr);
  ASSERT_NE(Event()->subScreens[SLOT_TITLE], nullptr);
  EXPECT_EQ(Event()->windowKind, WINDOW_TEXT);
  PressButton(0);
  h().Step(90);
  const auto* title = static_cast<const CTitleScreen*>(Event()->subScreens[SLOT_TITLE]);
  ASSERT_EQ(title->state, TITLE_MENU);
  ExpectGoldenFrame(h().Pixels(), "title_main_menu.png");
}

}  // namespace
