// The event road in the real game loop, headless, on the test data set: how
// long plain scripts hold field play, the villager's talk from the walk up to
// him to the window's close, the east block's step event with its item name
// and clear-type picture, and the death sequence with its event.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "platform/dik.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace evasm;
using fieldplay::ExpectGoldenFrame;

constexpr int kMenuButton = 3;

class EventRoadPlay : public fieldplay::FieldPlay {
 protected:
  // Runs frames until field play is back: how many, or -1 after max.
  int FramesUntilFieldPlay(int max) {
    for (int n = 1; n <= max; ++n) {
      h().Step();
      if (CurrentRequest.mode == NONE) return n;
    }
    return -1;
  }

  // Runs frames of the event until its key wait takes keys, past the wait's
  // guard frames: false after max.
  bool StepToKeyWait(int max) {
    const auto waiting = [this] {
      return Event() && Event()->cursorActive && Event()->progress.keyWaitDelay == 0;
    };
    for (int n = 0; n < max && !waiting(); ++n) h().Step();
    return waiting();
  }

  // Holds the key until the field requests an event, then lets go.
  void WalkUntilEvent(int key, int max) {
    h().KeyDown(key);
    for (int i = 0; i < max && CurrentRequest.mode == NONE; ++i) h().Step();
    h().KeyUp(key);
  }
};

// Scripts without windows: the frames from the request until field play is
// back. The menu button held runs four steps a frame.
TEST_F(EventRoadPlay, PlainScriptsHoldFieldPlayForTheirFrames) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  const struct {
    const char* name;
    EvAsm script;
    bool menuHeld;
    int frames;
  } cases[] = {
      {"end.dat", EvAsm().Op(END), false, 1},
      {"wait3.dat", EvAsm().Op(WAIT, 3).Op(END), false, 4},
      {"wait7.dat", EvAsm().Op(WAIT, 7).Op(END), true, 2},
  };
  for (const auto& c : cases) {
    StartEvent(c.script, c.name);
    if (c.menuHeld) h().KeyDown(GetKeyAssign(kMenuButton));
    EXPECT_EQ(FramesUntilFieldPlay(20), c.frames) << c.name;
    if (c.menuHeld) h().KeyUp(GetKeyAssign(kMenuButton));
    EXPECT_EQ(Event(), nullptr) << c.name;
    h().Step();
    EXPECT_EQ(CurrentRequest.mode, NONE) << c.name << ": the held menu button opens no menu";
  }
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

// Walks into the villager, reads his greeting with the heroine's money, goes
// on, moves to the second answer and takes it, reads its line, and the
// window closes back to field play.
TEST_F(EventRoadPlay, TheVillagersTalkRunsFromTheFieldToTheClose) {
  // East block, left of the villager on the path; her money is 1234.
  ASSERT_NO_FATAL_FAILURE(Play(1, 440, FIELD_TALKER_Y, true));
  PlayedSounds();
  WalkUntilEvent(DIK_RIGHT, 30);
  ASSERT_EQ(CurrentRequest.mode, EV);
  ASSERT_STREQ(CurrentRequest.name, "ch10Etc_01.dat");

  // The greeting: two lines, the second ending in the money's four digits
  // and four characters more; the key-wait cursor comes in.
  ASSERT_TRUE(StepToKeyWait(120));
  CEventManager* ev = Event();
  EXPECT_EQ(ev->windowKind, WINDOW_MESSAGE);
  EXPECT_EQ(ev->line, 1);
  EXPECT_EQ(ev->column, 2 * (3 + 4 + 8));  // お金は, １２３４, ゴールドあるね。
  h().Step(20);
  // His face rests translucent, 28 pixels right of the centre line.
  EXPECT_EQ(ev->faceShown[1], 1);
  EXPECT_EQ(ev->faceAlpha[1], 128);
  EXPECT_EQ(ev->faceOffset[1], 28.0f);
  ExpectGoldenFrame(h().Pixels(), "villager_talk.png");

  // On to the question: its two answers on the lines after it.
  PressButton(0);
  for (int i = 0; i < 60 && ev->choiceState != 2; ++i) h().Step();
  ASSERT_EQ(ev->choiceState, 2);
  EXPECT_EQ(ev->choiceCount, 2);
  h().Step(2);
  h().KeyDown(DIK_DOWN);
  h().Step();
  h().KeyUp(DIK_DOWN);
  EXPECT_EQ(ev->choiceCursor, 1);
  PressButton(0);
  EXPECT_EQ(ev->choiceState, 3);

  // The answer glows, then its line is written: "気をつけてな。" (the first
  // answer's line has ten characters).
  ASSERT_TRUE(StepToKeyWait(60));
  EXPECT_EQ(ev->choiceState, 0);
  EXPECT_EQ(ev->line, 0);
  EXPECT_EQ(ev->column, 2 * 7);

  // The key ends the wait; the window closes in 26 frames and the script ends
  // with the last.
  PressButton(0);
  h().Step(25);
  EXPECT_EQ(CurrentRequest.mode, EV);
  h().Step();
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(Event(), nullptr);
  EXPECT_EQ(Sounds(), (std::vector<int>{7, 4, 1, 2, 4}))
      << "window, key wait, cursor, decision, key wait";

  // Field play: she walks away from him.
  const f32 x = Heroine().pos_x;
  h().KeyDown(DIK_LEFT);
  h().Step(5);
  h().KeyUp(DIK_LEFT);
  EXPECT_LT(Heroine().pos_x, x);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

// The marked cell of the east block: the item's name comes in from the right
// over the live field and waits for a key, then the block's picture shows
// until the decide button and closes, and the script ends.
TEST_F(EventRoadPlay, TheEastStepEventShowsAnItemNameAndThePicture) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 150, FIELD_HEROINE_Y));
  PlayedSounds();
  WalkUntilEvent(DIK_RIGHT, 40);
  ASSERT_EQ(CurrentRequest.mode, EV);
  ASSERT_STREQ(CurrentRequest.name, "fld_4001_01.dat");

  ASSERT_TRUE(StepToKeyWait(120));
  CEventManager* ev = Event();
  EXPECT_EQ(ev->windowKind, WINDOW_ITEMNAME);
  EXPECT_EQ(ev->itemSide, 1);
  EXPECT_EQ(ev->drawsnap, 0) << "the item-name window leaves the field live";
  EXPECT_EQ(ev->column, 2 * 5);  // ふしぎな石
  PressButton(0);

  // The name closes, and the picture opens over the frozen field.
  for (int i = 0; i < 100 && ev->windowKind != WINDOW_PICTURE; ++i) h().Step();
  ASSERT_EQ(ev->windowKind, WINDOW_PICTURE);
  EXPECT_EQ(ev->drawsnap, 1);
  EXPECT_NE(ev->pictureTexture, nullptr);
  EXPECT_EQ(Sounds(), std::vector<int>{8}) << "no key-wait sound outside the message window";

  // Shown in full once the pieces are down to their height of 24.
  for (int i = 0; i < 200 && ev->pieceHeight != 24.0f; ++i) h().Step();
  ASSERT_EQ(ev->pieceHeight, 24.0f);
  PressButton(0);
  EXPECT_EQ(ev->progress.picturePhase, 2);
  // 26 frames of closing, the script's end in the next.
  h().Step(26);
  ASSERT_EQ(CurrentRequest.mode, EV);
  EXPECT_EQ(ev->windowKind, WINDOW_NONE);
  h().Step();
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(Event(), nullptr);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

// The death mode: one frame of the shaking field with the status display,
// then its event's word waits for a key, and the key closes it for the game
// over.
TEST_F(EventRoadPlay, DeathShakesTheFieldForAFrameAndHandsOverToItsEvent) {
  // East block: nothing moves by itself, and the status display has slid in.
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  h().Step(60);
  const std::vector<KitTesting::QuadRecord> still = h().Quads();
  ASSERT_FALSE(still.empty());

  RequestMode(DEATH, 0, 0, nullptr);
  h().Step();
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_EQ(CurrentRequest.param, 0xFFFFFFFFu);
  EXPECT_STREQ(CurrentRequest.name, "etc_death.dat");
  // Set to 15 and drawn so; the frame's end counts it down.
  EXPECT_EQ(World->shake, 14);
  // The same quads as a still field frame: the field's moved together by
  // the shake, the status display's in place.
  const std::vector<KitTesting::QuadRecord>& shaken = h().Quads();
  ASSERT_EQ(shaken.size(), still.size());
  const f32 dx = shaken[0].dst.x - still[0].dst.x, dy = shaken[0].dst.y - still[0].dst.y;
  EXPECT_TRUE(dx != 0.0f || dy != 0.0f);
  EXPECT_LE(std::abs(dx), 9.0f);
  EXPECT_LE(std::abs(dy), 9.0f);
  size_t moved = 0, kept = 0;
  for (size_t i = 0; i < shaken.size(); ++i) {
    EXPECT_EQ(shaken[i].texture, still[i].texture) << "quad " << i;
    const f32 qx = shaken[i].dst.x - still[i].dst.x, qy = shaken[i].dst.y - still[i].dst.y;
    if (qx == dx && qy == dy) {
      ++moved;
    } else if (qx == 0.0f && qy == 0.0f) {
      ++kept;
    } else {
      ADD_FAILURE() << "quad " << i << " moved by (" << qx << ", " << qy << ")";
    }
  }
  EXPECT_GT(moved, 0u);
  EXPECT_GT(kept, 0u);

  // The death event: its word, and a wait no time ends.
  ASSERT_TRUE(StepToKeyWait(60));
  CEventManager* ev = Event();
  EXPECT_EQ(ev->windowKind, WINDOW_MESSAGE);
  EXPECT_EQ(ev->column, 2 * 10);  // 力尽きてしまった……
  h().Step(120);
  EXPECT_EQ(CurrentRequest.mode, EV);
  PressButton(0);
  // The word's window closes over 26 frames; the game over opens in the
  // step of the last (its play is in game_over_play_test.cpp).
  h().Step(25);
  ASSERT_NE(Event(), nullptr);
  EXPECT_EQ(Event()->subScreens[SLOT_GAMEOVER], nullptr);
  h().Step();
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_EQ(Event()->windowKind, WINDOW_NONE);
  EXPECT_NE(Event()->subScreens[SLOT_GAMEOVER], nullptr);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

}  // namespace
