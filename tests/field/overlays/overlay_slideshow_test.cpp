// The slideshow behind the map (overlay type 16) in real field frames: the
// steps each setting of the switch takes, the fades, the slide under the
// second switch, the eight pictures cut from the seven slides, and the
// textures as the entry's slot holds them at each draw.

#include <gtest/gtest.h>

#include <vector>

#include "field/transitions/split_rect_set.h"
#include "tests/field/overlays/overlay_set_pieces_fixture.h"

namespace {

using setpieces::Quad;
using setpieces::SetPieceTest;

constexpr RectF kLeftOf[8] = {{0, 0, 0, 480},     {448, 0, 64, 480},  {384, 0, 128, 480},
                              {320, 0, 192, 480}, {256, 0, 256, 480}, {192, 0, 320, 480},
                              {128, 0, 384, 480}, {64, 0, 448, 480}};

class Slideshow : public SetPieceTest {
 protected:
  CSplitRectSet& slides() { return *effect().slides; }
  bool SwitchSet() { return (map().mapflug & MAPFLUG_EFFECT_A) != 0; }
};

TEST_F(Slideshow, EachSettingOfTheSwitchFadesTheNextPictureInOrTheShownOneOut) {
  SlideEntry();
  Begin(16);
  EXPECT_TRUE(Frames(3).quads.empty()) << "state 0 shows nothing";

  // In state 0 with alpha 0 the step is taken at once.
  map().mapflug = MAPFLUG_EFFECT_A;
  auto out = Frame();
  EXPECT_EQ(slides().state, 1u);
  EXPECT_FALSE(SwitchSet());
  ExpectQuads(out.quads, {{0, {96, 0, 448, 480}, {0, 0, 448, 480}, 0x00FFFFFF, 1, -1}});
  ExpectQuads(Frame().quads, {{0, {96, 0, 448, 480}, {0, 0, 448, 480}, 0x01FFFFFF, 1, -1}});

  // Set again while picture 0 fades in: the switch waits for alpha 255, 255
  // frames after state 1 began.
  map().mapflug = MAPFLUG_EFFECT_A;
  out = Frames(253);
  EXPECT_EQ(out.quads.at(0).color, 0xFEFFFFFF);
  EXPECT_EQ(slides().state, 1u);
  EXPECT_TRUE(SwitchSet());
  out = Frame();
  EXPECT_EQ(out.quads.at(0).color, 0xFFFFFFFF);
  EXPECT_EQ(slides().state, 2u);
  EXPECT_FALSE(SwitchSet());

  // State 2 fades the same picture out; set meanwhile, the switch waits for
  // alpha 0.
  map().mapflug = MAPFLUG_EFFECT_A;
  out = Frames(254);
  EXPECT_EQ(out.quads.at(0).color, 0x01FFFFFF);
  EXPECT_EQ(out.quads.at(0).src.width, 448.0f);
  EXPECT_EQ(slides().state, 2u);
  out = Frame();
  EXPECT_EQ(slides().state, 3u);
  EXPECT_FALSE(SwitchSet());
  ExpectQuads(out.quads, {{0, {96, 0, 64, 480}, {448, 0, 64, 480}, 0x00FFFFFF, 1, -1},
                          {1, {160, 0, 384, 480}, {0, 0, 384, 480}, 0x00FFFFFF, 1, -1}});
  EXPECT_EQ(Frames(300).quads.at(0).color, 0xFFFFFFFF) << "shown until the next setting";
}

TEST_F(Slideshow, PictureSIsTheLeftPartOfOneSlideFollowedByTheRightPartOfTheNext) {
  SlideEntry();
  Begin(16);
  const struct {
    u32 state;
    std::vector<Quad> want;
  } cases[] = {
      {1, {{0, {96, 0, 448, 480}, {0, 0, 448, 480}, 0xC8FFFFFF, 1, -1}}},
      {2, {{0, {96, 0, 448, 480}, {0, 0, 448, 480}, 0xC8FFFFFF, 1, -1}}},
      {3,
       {{0, {96, 0, 64, 480}, {448, 0, 64, 480}, 0xC8FFFFFF, 1, -1},
        {1, {160, 0, 384, 480}, {0, 0, 384, 480}, 0xC8FFFFFF, 1, -1}}},
      {5,
       {{1, {96, 0, 128, 480}, {384, 0, 128, 480}, 0xC8FFFFFF, 1, -1},
        {2, {224, 0, 320, 480}, {0, 0, 320, 480}, 0xC8FFFFFF, 1, -1}}},
      {7,
       {{2, {96, 0, 192, 480}, {320, 0, 192, 480}, 0xC8FFFFFF, 1, -1},
        {3, {288, 0, 256, 480}, {0, 0, 256, 480}, 0xC8FFFFFF, 1, -1}}},
      {9,
       {{3, {96, 0, 256, 480}, {256, 0, 256, 480}, 0xC8FFFFFF, 1, -1},
        {4, {352, 0, 192, 480}, {0, 0, 192, 480}, 0xC8FFFFFF, 1, -1}}},
      {11,
       {{4, {96, 0, 320, 480}, {192, 0, 320, 480}, 0xC8FFFFFF, 1, -1},
        {5, {416, 0, 128, 480}, {0, 0, 128, 480}, 0xC8FFFFFF, 1, -1}}},
      {13,
       {{5, {96, 0, 384, 480}, {128, 0, 384, 480}, 0xC8FFFFFF, 1, -1},
        {6, {480, 0, 64, 480}, {0, 0, 64, 480}, 0xC8FFFFFF, 1, -1}}},
      {15, {{6, {96, 0, 448, 480}, {64, 0, 448, 480}, 0xC8FFFFFF, 1, -1}}},
      {16, {{6, {96, 0, 448, 480}, {64, 0, 448, 480}, 0xC8FFFFFF, 1, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // Mid-fade, so the frame's own step keeps it at 200.
    slides().state = c.state;
    slides().alpha = c.state % 2 ? 199 : 201;
    slides().x_offset = 96.0f;
    ExpectQuads(Frame().quads, c.want);
  }
  for (u32 s = 0; s < 8; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(slides().left_part[s].x, kLeftOf[s].x);
    EXPECT_EQ(slides().left_part[s].width, kLeftOf[s].width);
    EXPECT_EQ(slides().right_part[s].width, 448.0f - kLeftOf[s].width);
  }

  // The last state is final: the switch is left set and nothing moves on.
  slides().state = 16;
  slides().alpha = 0;
  map().mapflug = MAPFLUG_EFFECT_A;
  Frames(5);
  EXPECT_EQ(slides().state, 16u);
  EXPECT_TRUE(SwitchSet());
}

TEST_F(Slideshow, TheSecondSwitchSlidesThePictureLeftOrRightByStateWithinItsRange) {
  SlideEntry();
  Begin(16);
  map().mapflug = MAPFLUG_EFFECT_B;
  Frames(10);
  EXPECT_EQ(slides().x_offset, 96.0f) << "state 0 does not slide";
  map().mapflug = MAPFLUG_EFFECT_A | MAPFLUG_EFFECT_B;
  EXPECT_EQ(Frame().quads.at(0).dst.x, 96.0f) << "the step puts it at 96";
  EXPECT_EQ(Frames(50).quads.at(0).dst.x, 46.0f) << "states 1 and 2 go left";
  EXPECT_EQ(Frames(60).quads.at(0).dst.x, 0.0f) << "not below 0";

  // From an odd state the step keeps the place; from an even one it starts
  // over at 96.
  map().mapflug = MAPFLUG_EFFECT_A;
  Frames(255);
  EXPECT_EQ(slides().state, 2u);
  EXPECT_EQ(slides().x_offset, 0.0f);
  map().mapflug = MAPFLUG_EFFECT_A;
  Frames(255);
  EXPECT_EQ(slides().state, 3u);
  map().mapflug = MAPFLUG_EFFECT_B;
  auto quads = Frames(50).quads;
  EXPECT_EQ(quads.at(0).dst.x, 146.0f) << "states 3 and 4 go right";
  EXPECT_EQ(quads.at(1).dst.x, 146.0f + 64.0f) << "the right part follows the left one";
  EXPECT_EQ(Frames(100).quads.at(0).dst.x, 192.0f) << "not above 192";
  map().mapflug = 0;
  EXPECT_EQ(Frames(10).quads.at(0).dst.x, 192.0f);
}

TEST_F(Slideshow, EachPartIsDrawnFromTheSlideTheEntrySlotHoldsNowAndAMissingOneIsSkipped) {
  SlideEntry(2);  // slides 0 and 1 only
  Begin(16);
  slides().state = 5;  // picture 2: slides 1 and 2
  slides().alpha = 100;
  ExpectQuads(Frame().quads, {{1, {96, 0, 128, 480}, {384, 0, 128, 480}, 0x65FFFFFF, 1, -1}});

  // Another entry in the slot, its first two slides swapped: the same
  // picture from its textures.
  slides().state = 3;
  UnloadCharaEntry(setpieces::kSlot);
  FrameFileDesc f;
  f.frames.push_back(charatest::Frame());
  f.textures[0] = "Slide1.bmp";
  f.textures[1] = "Slide0.bmp";
  Entry(OVERLAY_ENTRY_CODE + 1, setpieces::kSlot, f);
  ExpectQuads(Frame().quads, {{0, {96, 0, 64, 480}, {448, 0, 64, 480}, 0x66FFFFFF, 1, -1},
                              {1, {160, 0, 384, 480}, {0, 0, 384, 480}, 0x66FFFFFF, 1, -1}});

  // An empty slot: nothing, and the show goes on.
  UnloadCharaEntry(setpieces::kSlot);
  const size_t before = KitTesting::CurrentQuads().size();
  RunFieldFrame();
  const auto& all = KitTesting::CurrentQuads();
  for (size_t i = before; i < all.size(); ++i) EXPECT_NE(all[i].texture, nullptr);
  EXPECT_EQ(slides().alpha, 103);
}

}  // namespace
