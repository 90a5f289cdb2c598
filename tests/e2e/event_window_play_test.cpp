// Event windows in the real game loop, headless, on the test data set's
// start block: an event opens and closes the message window over the frozen
// field and hands back to field play, and the clear-type picture opens,
// waits for the decide button and closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_request.h"
#include "event/event_manager.h"
#include "screens/hud/status_hud.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/event_asm.h"

namespace {

using namespace evasm;
using fieldplay::ExpectGoldenFrame;

class EventWindowPlay : public fieldplay::FieldPlay {
 protected:
  static bool Has(const std::vector<std::string>& played, const std::string& file) {
    for (const std::string& p : played) {
      if (p.size() >= file.size() && p.compare(p.size() - file.size(), file.size(), file) == 0) {
        return true;
      }
    }
    return false;
  }
};

// MSG_OPEN MSG_CLOSE: 50 frames until field play, the field frozen all along.
TEST_F(EventWindowPlay, MessageWindowOpenAndCloseTakeFiftyFramesOverTheFrozenField) {
  ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y));
  CChara* enemy = Find(FIELD_ENEMY_CODE);
  ASSERT_NE(enemy, nullptr);
  KitTesting::TakeSoundEvents();
  StartEvent(EvAsm().Op(MSG_OPEN).Op(MSG_CLOSE).Op(END), "window.dat");
  const f32 ex = enemy->pos_x, ey = enemy->pos_y;
  int frames = 0;
  while (CurrentRequest.mode == EV && frames < 100) {
    h().Step();
    ++frames;
    if (frames == 1) {
      EXPECT_TRUE(Has(PlayedSounds(), "07_mwindowop.wav"));
    }
    if (CurrentRequest.mode != EV) break;
    ASSERT_NE(Event(), nullptr);
    EXPECT_EQ(Event()->drawsnap, 1) << "frame " << frames;
    EXPECT_EQ(enemy->pos_x, ex) << "frame " << frames;
    EXPECT_EQ(enemy->pos_y, ey) << "frame " << frames;
  }
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(Event(), nullptr);
  // Field play again: the enemy walks on.
  h().Step(5);
  EXPECT_NE(enemy->pos_x, ex);
}

// The start block's clear type (1) picture, the decide button ignored until
// the picture has come in, then the closing and the script's end.
TEST_F(EventWindowPlay, PictureWaitsForTheDecideButtonOnceShownAndThenCloses) {
  ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, true));
  KitTesting::TakeSoundEvents();
  StartEvent(EvAsm().Op(PICTURE).Op(END), "picture.dat");
  h().Step();
  EXPECT_TRUE(Has(PlayedSounds(), "08_dwindowop.wav"));
  h().Step(49);
  PressButton(0);  // frame 51: the pieces are still coming in
  h().Step(29);    // to frame 80: the underline has grown in
  ASSERT_NE(Event(), nullptr);
  EXPECT_EQ(Event()->windowKind, WINDOW_PICTURE);
  EXPECT_EQ(Event()->progress.picturePhase, 1);
  ExpectGoldenFrame(h().Pixels(), "picture_window.png");

  PressButton(0);  // frame 81
  EXPECT_EQ(Event()->progress.picturePhase, 2);
  // 26 frames of closing, then END in the next frame.
  h().Step(26);
  ASSERT_EQ(CurrentRequest.mode, EV);
  EXPECT_EQ(Event()->windowKind, WINDOW_NONE);
  EXPECT_EQ(Event()->pictureTexture, nullptr) << "let go with the closing";
  EXPECT_EQ(Event()->drawsnap, 0);
  h().Step();
  EXPECT_EQ(CurrentRequest.mode, NONE);
}

}  // namespace
