// The slideshow of the overlay area 0x50 in the real game loop, headless:
// the block's start event steps it to its first picture in the frame it
// runs, the picture fades in a step a frame between the map's layers, and
// the step event's second request waits for the fade to end before the
// picture fades out.

#include <gtest/gtest.h>

#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "field/transitions/split_rect_set.h"
#include "platform/dik.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/testdata_overlay_set_pieces.h"

namespace {

using fieldplay::ExpectGoldenFrame;
using fieldplay::FieldPlay;

class OverlayAreaPlay : public FieldPlay {
 protected:
  // Starts in the field area, then cuts into area 0x50 with the heroine at
  // (x, y), as a transition would.
  void EnterOverlayArea(f32 x, f32 y) {
    ASSERT_NO_FATAL_FAILURE(Play(1, FIELD_HEROINE_X, FIELD_HEROINE_Y, true));
    GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(OVERLAY_AREA, 0, 0));
    GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, static_cast<i32>(x));
    GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, static_cast<i32>(y));
    RequestMode(SCROLL, static_cast<u32>(OVERLAY_AREA) << 16 | 0x24u, 0, nullptr);
  }

  static bool SwitchSet() { return (World->map.mapflug & MAPFLUG_EFFECT_A) != 0; }
  static const CSplitRectSet* Slides() { return World->area_effect.slides.get(); }

  // The slideshow's quads of the last frame.
  std::vector<KitTesting::QuadRecord> SlideQuads() {
    std::vector<KitTesting::QuadRecord> out;
    for (const auto& q : h().Quads()) {
      for (int k = 0; k < OVERLAY_SLIDE_COUNT; ++k) {
        if (q.texture && q.texture == CharaEntries[OVERLAY_ENTRY_SLOT].textures[k]) {
          out.push_back(q);
        }
      }
    }
    return out;
  }
  // The one quad of picture 0: the right part of slide 0 at x 96; its alpha.
  int PictureZeroAlpha() {
    const auto quads = SlideQuads();
    EXPECT_EQ(quads.size(), 1u);
    if (quads.size() != 1) return -1;
    const auto& q = quads[0];
    EXPECT_EQ(q.texture, CharaEntries[OVERLAY_ENTRY_SLOT].textures[0]);
    EXPECT_EQ(q.dst.x, 96.0f);
    EXPECT_EQ(q.dst.y, 0.0f);
    EXPECT_EQ(q.dst.width, 448.0f);
    EXPECT_EQ(q.dst.height, 480.0f);
    EXPECT_EQ(q.src.x, 0.0f);
    EXPECT_EQ(q.src.width, 448.0f);
    EXPECT_EQ(q.color & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(q.blend, 1);
    return static_cast<int>(q.color >> 24);
  }
};

TEST_F(OverlayAreaPlay, TheStartEventShowsTheFirstPictureAndTheStepEventWaitsForItsFade) {
  // Left of the step cell, on its row.
  ASSERT_NO_FATAL_FAILURE(EnterOverlayArea(272, OVERLAY_STEP_ROW * 32 + 16));

  // The cut loads the area and its start event runs; the frame it sets the
  // switch, the show takes its first step and clears it.
  bool startEventRan = false;
  for (int i = 0; i < 20 && !(Slides() && Slides()->state == 1); ++i) {
    h().Step();
    startEventRan = startEventRan || CurrentRequest.mode == EV;
    ASSERT_FALSE(SwitchSet() && Slides() && Slides()->state == 0) << "a frame with the switch set";
  }
  ASSERT_EQ(World->map.area, OVERLAY_AREA);
  ASSERT_NE(Slides(), nullptr);
  ASSERT_EQ(Slides()->state, 1u);
  EXPECT_TRUE(startEventRan);
  EXPECT_FALSE(SwitchSet());
  EXPECT_EQ(PictureZeroAlpha(), 0);

  // Back in field play, one step of alpha a frame.
  for (int alpha = 1; alpha <= 128; ++alpha) {
    h().Step();
    ASSERT_EQ(PictureZeroAlpha(), alpha);
  }
  EXPECT_EQ(CurrentRequest.mode, NONE);
  // Between the grass of layer 2 and the walls of layer 1.
  ExpectGoldenFrame(h().Pixels(), "overlay_slideshow_128.png");

  // She walks onto the step cell; its event asks for the next step while
  // picture 0 still fades in.
  h().KeyDown(DIK_RIGHT);
  int alpha = 128;
  for (int i = 0; i < 60 && CurrentRequest.mode == NONE; ++i) {
    h().Step();
    ASSERT_EQ(PictureZeroAlpha(), ++alpha);
  }
  h().KeyUp(DIK_RIGHT);
  ASSERT_EQ(CurrentRequest.mode, EV);
  ASSERT_STREQ(CurrentRequest.name, "fld_5000_01.dat");
  bool seenSet = false;
  while (alpha < 254) {
    h().Step();
    ASSERT_EQ(PictureZeroAlpha(), ++alpha);
    seenSet = seenSet || SwitchSet();
    if (seenSet) {
      ASSERT_TRUE(SwitchSet()) << "the request waits at alpha " << alpha;
    }
    ASSERT_EQ(Slides()->state, 1u);
  }
  EXPECT_TRUE(seenSet);
  EXPECT_EQ(CurrentRequest.mode, NONE);

  // At 255 state 2 begins and clears the switch; then the picture fades out.
  h().Step();
  EXPECT_EQ(PictureZeroAlpha(), 255);
  EXPECT_EQ(Slides()->state, 2u);
  EXPECT_FALSE(SwitchSet());
  for (int a = 254; a >= 200; --a) {
    h().Step();
    ASSERT_EQ(PictureZeroAlpha(), a);
  }
  EXPECT_EQ(Slides()->state, 2u);
  EXPECT_TRUE(h().TakeMessageBoxes().empty());
}

}  // namespace
