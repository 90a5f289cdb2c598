// The fade element and the digit row the windows share.

#include <gtest/gtest.h>

#include <climits>

#include "screens/window_digits.h"
#include "screens/window_fade.h"
#include "tests/screens/hud/status_hud_fixture.h"

namespace hudtest {
namespace {

// FadeAlpha clamps only on output, to 0..255. StepFade adds the step and saturates at the int
// limits instead of wrapping.
TEST(WindowFade, AlphaIsClampedOnlyWhenDrawnAndStepsSaturate) {
  EXPECT_EQ(FadeAlpha(-512), 0);
  EXPECT_EQ(FadeAlpha(0), 0);
  EXPECT_EQ(FadeAlpha(96), 96);
  EXPECT_EQ(FadeAlpha(448), 255);
  // A delay below 0 and a hold above 255 are kept as they are.
  EXPECT_EQ(StepFade(-512, 32), -480);
  EXPECT_EQ(StepFade(448, -32), 416);
  // The fourth argument caps the rise: 240 + 32 = 272 is cut to 255.
  EXPECT_EQ(StepFade(240, 32, INT_MIN, 255), 255);
  // The third argument floors the fall: 16 - 32 = -16 is raised to 0.
  EXPECT_EQ(StepFade(16, -32, 0), 0);
  EXPECT_EQ(StepFade(INT_MAX - 3, 32), INT_MAX);
  EXPECT_EQ(StepFade(INT_MIN + 3, -32), INT_MIN);
  // SlideTowardZero moves one unit toward zero and stops at zero rather than crossing it: 0.5
  // gives 0.
  EXPECT_EQ(SlideTowardZero(8.0f), 7.0f);
  EXPECT_EQ(SlideTowardZero(-8.0f), -7.0f);
  EXPECT_EQ(SlideTowardZero(0.5f), 0.0f);
  EXPECT_EQ(SlideTowardZero(0.0f), 0.0f);
}

using WindowDigits = HudTest;

TEST_F(WindowDigits, RightAlignedWithoutLeadingZerosAndAtMostTheirPlaces) {
  // The status menu's money row: ones at 188, places 22 apart, glyphs 24 wide
  // from (256, 96).
  const DigitRow row{188, 22, 82, 24, 24, 256, 24, 96, 6};
  struct Case {
    i32 value;
    std::vector<Quad> quads;
  };
  // Glyph source x is 256 + digit * 24, so 5 maps to 376. Negative values draw a single 0. 1234567
  // shows only its low six digits, because the row holds six places.
  const Case cases[] = {
      {0, {{188, 82, 24, 24, 256, 96, 24, 24, 200}}},
      {-7, {{188, 82, 24, 24, 256, 96, 24, 24, 200}}},
      {305,
       {{188, 82, 24, 24, 376, 96, 24, 24, 200},
        {166, 82, 24, 24, 256, 96, 24, 24, 200},
        {144, 82, 24, 24, 328, 96, 24, 24, 200}}},
      {1234567,
       {{188, 82, 24, 24, 424, 96, 24, 24, 200},
        {166, 82, 24, 24, 400, 96, 24, 24, 200},
        {144, 82, 24, 24, 376, 96, 24, 24, 200},
        {122, 82, 24, 24, 352, 96, 24, 24, 200},
        {100, 82, 24, 24, 328, 96, 24, 24, 200},
        {78, 82, 24, 24, 304, 96, 24, 24, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Clearing the queue and counting the recorded quads first means only this case's quads are
    // compared.
    CSprite2D::ClearQueue(hud().skin);
    const std::size_t before = KitTesting::CurrentQuads().size();
    EXPECT_EQ(QueueDigits(hud().skin, c.value, row, 200), static_cast<i32>(c.quads.size()));
    CSprite2D::FlushQueue(hud().skin);
    ASSERT_TRUE(Kit3D::BeginScene());
    CSprite2D::Draw(hud().skin);
    Kit3D::EndScene();
    std::vector<Quad> got;
    const auto& all = KitTesting::CurrentQuads();
    for (std::size_t i = before; i < all.size(); ++i) got.push_back(ToQuad(all[i]));
    EXPECT_EQ(got, c.quads);
  }
  // An alpha of 0 or below queues nothing and returns a count of 0.
  EXPECT_EQ(QueueDigits(hud().skin, 5, row, 0), 0);
  EXPECT_EQ(QueueDigits(hud().skin, 5, row, -3), 0);
}

}  // namespace
}  // namespace hudtest
