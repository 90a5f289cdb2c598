// The shop frame on its own: its start values, the opening and closing
// steps, the money panel's count down and the border pieces drawn at points
// of the opening and the closing.

#include "screens/windows/shop_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "platform/kit3d.h"
#include "screens/text_atlas.h"
#include "tests/screens/hud/status_hud_fixture.h"

namespace {

using hudtest::Quad;
using hudtest::ToQuad;

class ShopFrameTest : public hudtest::HudTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HudTest::SetUp());
    GameFlags->SetNum(NUM_money, 5000);
    InitShopFrame(&frame_);
  }
  void TearDown() override {
    ReleaseHandle(text_);
    ReleaseHandle(atlas_);
    HudTest::TearDown();
  }
  void Step(u8 state, int n) {
    for (int i = 0; i < n; ++i) UpdateShopFrame(state, &frame_);
  }
  // One drawing of the frame: the skin's quads (tiles rotated, the rest
  // not) and the text sprite's.
  void Draw(std::vector<KitTesting::QuadRecord>* skin, std::vector<Quad>* text) {
    if (!text_) {
      atlas_ = CreateTextAtlas();
      text_ = CSprite2D::Create(128, 1, false);
      CSprite2D::SetTexture(text_, 0, atlas_);
    }
    const std::size_t before = KitTesting::CurrentQuads().size();
    DrawShopFrame(frame_, hud().skin, text_);
    const auto& all = KitTesting::CurrentQuads();
    for (std::size_t i = before; i < all.size(); ++i) {
      if (all[i].texture == atlas_) {
        text->push_back(ToQuad(all[i]));
      } else {
        skin->push_back(all[i]);
      }
    }
  }
  // The border pieces drawn: the skin's quads that are neither tiles nor the
  // currency mark.
  std::vector<Quad> BorderQuads() {
    std::vector<KitTesting::QuadRecord> skin;
    std::vector<Quad> text;
    Draw(&skin, &text);
    std::vector<Quad> out;
    for (const auto& q : skin) {
      if (!q.rotated && q.src.x != 480.0f) out.push_back(ToQuad(q));
    }
    return out;
  }

  ShopFrame frame_{};
  CTexture* atlas_ = nullptr;
  CSprite2D* text_ = nullptr;
};

TEST_F(ShopFrameTest, StartValues) {
  struct Case {
    int c, r;
    f32 x, y, sx, sy, sw, sh;
    i32 angle, alpha;
  };
  const Case cases[] = {
      {0, 0, 248, 84, 216, 72, 40, 40, -9216, 0},
      {1, 0, 288, 84, 176, 72, 40, 40, 9216, -24},
      {2, 0, 328, 84, 136, 72, 40, 40, -9216, -48},
      {8, 0, 568, 84, 256, 72, -40, 40, -9216, -96},
      {0, 4, 248, 244, 216, 112, 40, -40, -9216, -96},
      {8, 4, 568, 244, 256, 112, -40, -40, -9216, 0},
      {3, 3, 368, 204, 136, 72, 40, 40, -9216, -144},
      {4, 3, 408, 204, 176, 72, 40, 40, 9216, -120},
  };
  for (const Case& k : cases) {
    const int t = 5 * k.c + k.r;
    SCOPED_TRACE(testing::Message() << "tile " << k.c << "," << k.r);
    EXPECT_EQ(frame_.tileX[t], k.x);
    EXPECT_EQ(frame_.tileY[t], k.y);
    EXPECT_EQ(frame_.tileSrcX[t], k.sx);
    EXPECT_EQ(frame_.tileSrcY[t], k.sy);
    EXPECT_EQ(frame_.tileSrcW[t], k.sw);
    EXPECT_EQ(frame_.tileSrcH[t], k.sh);
    EXPECT_EQ(frame_.tileAngle[t], k.angle);
    EXPECT_EQ(frame_.tileAlpha[t], k.alpha);
  }
  EXPECT_EQ(frame_.panelX[3], 448.0f);
  EXPECT_EQ(frame_.panelY[3], 292.0f);
  EXPECT_EQ(frame_.panelSrcX[3], 176.0f);
  EXPECT_EQ(frame_.panelSrcX[4], 136.0f);
  EXPECT_EQ(frame_.panelSrcY[3], 72.0f);
  EXPECT_EQ(frame_.panelAngle[0], 9216);
  EXPECT_EQ(frame_.panelAngle[3], -9216);
  EXPECT_EQ(frame_.panelAlpha[3], -72);
  EXPECT_EQ(frame_.shownMoney, 5000);
  EXPECT_EQ(frame_.moneySlide, 8.0f);
  EXPECT_EQ(frame_.openStep, 0);
  EXPECT_EQ(frame_.borderAlpha, 0);
}

// Fully open the tiles stand still at their caps (255 + 24|c - r - 2|), and
// the frame closes on the 17th closing update, not before.
TEST_F(ShopFrameTest, OpensToItsCapsAndClosesOnTheSeventeenthUpdate) {
  Step(0, 40);
  EXPECT_EQ(frame_.tileAlpha[0], 303);          // (0, 0)
  EXPECT_EQ(frame_.tileAlpha[5 * 2], 255);      // (2, 0)
  EXPECT_EQ(frame_.tileAlpha[5 * 8], 399);      // (8, 0)
  EXPECT_EQ(frame_.tileAlpha[5 * 8 + 4], 303);  // (8, 4)
  EXPECT_EQ(frame_.panelAlpha[6], 255 + 144);
  for (int t = 0; t < SHOP_FRAME_TILES; ++t) EXPECT_EQ(frame_.tileAngle[t], 0) << t;
  EXPECT_EQ(frame_.openStep, 16);
  EXPECT_EQ(frame_.borderAlpha, 255);
  EXPECT_EQ(frame_.moneyAlpha, 255);
  EXPECT_EQ(frame_.moneySlide, 0.0f);
  for (int i = 1; i <= 16; ++i) ASSERT_FALSE(UpdateShopFrame(2, &frame_)) << i;
  EXPECT_TRUE(UpdateShopFrame(2, &frame_));
  EXPECT_EQ(frame_.closeStep, 16);
  // A closing tile turns: even c + r one way, odd the other.
  EXPECT_EQ(frame_.tileAngle[5 * 2], 768 * 17);
  // (3, 0) stands above 255 (its cap is 279) for one more update.
  EXPECT_EQ(frame_.tileAngle[5 * 3], -768 * 16);
}

// The shown money closes the gap in steps of 9999, 999, 99 and 9, then 1,
// with sound 23 on every update that lowers it; it never counts up.
TEST_F(ShopFrameTest, MoneyCountsDownToTheMoney) {
  std::vector<u8> wav;
  ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
  Write("se/17_coinget.wav", wav);
  ASSERT_NO_FATAL_FAILURE(StartSounds());
  struct Case {
    i32 shown, money, next;
    bool sound;
  };
  const Case cases[] = {
      {5000, 3000, 4001, true},  {4001, 3000, 3902, true},  {3110, 3000, 3101, true},
      {3029, 3000, 3020, true},  {3010, 3000, 3009, true},  {3001, 3000, 3000, true},
      {3000, 3000, 3000, false}, {2000, 5000, 2000, false}, {40000, 0, 30001, true},
      {20000, 0, 10001, true},   {19999, 0, 19000, true},   {3019, 3000, 3018, true},
  };
  for (const Case& k : cases) {
    GameFlags->SetNum(NUM_money, k.money);
    frame_.shownMoney = k.shown;
    UpdateShopFrame(0, &frame_);
    EXPECT_EQ(frame_.shownMoney, k.next) << k.shown << " toward " << k.money;
    EXPECT_EQ(Played().size(), k.sound ? 1u : 0u) << k.shown << " toward " << k.money;
  }
}

// The frame's and the panel's border pieces at three moments: 3 steps into
// the opening, fully open, and 8 steps into the closing.
TEST_F(ShopFrameTest, BorderGrowsAndWithdraws) {
  Step(0, 3);
  const std::vector<Quad> early = {
      {244, 80, 16, 16, 208, 112, 16, 16, 48}, {260, 80, 120, 8, 232, 128, 8, 8, 48},
      {244, 96, 8, 120, 232, 136, 8, 8, 48},   {324, 288, 16, 16, 208, 112, 16, 16, 48},
      {324, 304, 8, 16, 232, 136, 8, 8, 48},   {324, 320, 16, 16, 208, 128, 16, -16, 48},
      {340, 288, 60, 8, 232, 128, 8, 8, 48},   {340, 328, 60, 8, 232, 136, 8, -8, 48},
  };
  EXPECT_EQ(BorderQuads(), early);

  Step(0, 37);
  const std::vector<Quad> open = {
      {244, 80, 16, 16, 208, 112, 16, 16, 255},    {260, 80, 336, 8, 232, 128, 8, 8, 255},
      {596, 80, 16, 16, 224, 112, -16, 16, 255},   {604, 96, 8, 176, 240, 136, -8, 8, 255},
      {596, 272, 16, 16, 224, 128, -16, -16, 255}, {244, 96, 8, 176, 232, 136, 8, 8, 255},
      {244, 272, 16, 16, 208, 128, 16, -16, 255},  {260, 280, 336, 8, 232, 136, 8, -8, 255},
      {324, 288, 16, 16, 208, 112, 16, 16, 255},   {324, 304, 8, 16, 232, 136, 8, 8, 255},
      {324, 320, 16, 16, 208, 128, 16, -16, 255},  {340, 288, 256, 8, 232, 128, 8, 8, 255},
      {340, 328, 256, 8, 232, 136, 8, -8, 255},    {596, 288, 16, 16, 224, 112, -16, 16, 255},
      {604, 304, 8, 16, 240, 136, -8, 8, 255},     {596, 320, 16, 16, 224, 128, -16, -16, 255},
  };
  EXPECT_EQ(BorderQuads(), open);

  Step(2, 8);
  const std::vector<Quad> closing = {
      {540, 80, 56, 8, 232, 128, 8, 8, 127},    {596, 80, 16, 16, 224, 112, -16, 16, 127},
      {604, 96, 8, 176, 240, 136, -8, 8, 127},  {596, 272, 16, 16, 224, 128, -16, -16, 127},
      {300, 280, 296, 8, 232, 136, 8, -8, 127}, {500, 288, 96, 8, 232, 128, 8, 8, 127},
      {500, 328, 96, 8, 232, 136, 8, -8, 127},  {596, 288, 16, 16, 224, 112, -16, 16, 127},
      {604, 304, 8, 16, 240, 136, -8, 8, 127},  {596, 320, 16, 16, 224, 128, -16, -16, 127},
  };
  EXPECT_EQ(BorderQuads(), closing);
}

// Tiles turn about their centres with their alpha; the money shows its
// label and its digits units first, 12 pixels apart, from the text sprite.
TEST_F(ShopFrameTest, TilesAndMoneyPanel) {
  GameFlags->SetNum(NUM_money, 3000);
  InitShopFrame(&frame_);
  Step(0, 40);
  std::vector<KitTesting::QuadRecord> skin;
  std::vector<Quad> text;
  Draw(&skin, &text);
  std::vector<KitTesting::QuadRecord> tiles;
  for (const auto& q : skin) {
    if (q.rotated) tiles.push_back(q);
  }
  ASSERT_EQ(tiles.size(), 45u + 7u);
  EXPECT_EQ(ToQuad(tiles[0]), (Quad{248, 84, 40, 40, 216, 72, 40, 40, 255}));
  EXPECT_EQ(ToQuad(tiles[44]), (Quad{568, 244, 40, 40, 256, 112, -40, -40, 255}));
  EXPECT_EQ(ToQuad(tiles[45]), (Quad{328, 292, 40, 40, 136, 72, 40, 40, 255}));
  EXPECT_EQ(tiles[1].angle, 0);
  EXPECT_EQ(ToQuad(skin.back()), (Quad{576, 306, 24, 16, 480, 496, 24, 16, 255}));
  const std::vector<Quad> money = {
      {340, 304, 140, 20, 0, 230, 140, 20, 255}, {560, 304, 10, 20, 140, 230, 10, 20, 255},
      {548, 304, 10, 20, 140, 230, 10, 20, 255}, {536, 304, 10, 20, 140, 230, 10, 20, 255},
      {524, 304, 10, 20, 170, 230, 10, 20, 255},
  };
  EXPECT_EQ(text, money);

  // Two updates into the opening only the tiles at the ends of the grid
  // (c + r of 0, 1, 11 and 12) and the first two panel tiles show, still
  // turned; the money slides in.
  InitShopFrame(&frame_);
  Step(0, 2);
  skin.clear();
  text.clear();
  Draw(&skin, &text);
  tiles.clear();
  for (const auto& q : skin) {
    if (q.rotated) tiles.push_back(q);
  }
  ASSERT_EQ(tiles.size(), 8u);
  EXPECT_EQ(ToQuad(tiles[0]), (Quad{248, 84, 40, 40, 216, 72, 40, 40, 48}));
  EXPECT_EQ(tiles[0].angle, -9216 + 2 * 768);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0], (Quad{346, 304, 140, 20, 0, 230, 140, 20, 48}));
}

}  // namespace
