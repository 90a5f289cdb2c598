// Text drawn into a texture: fixed cells, coverage as alpha, the colour's
// RGB, clipping at the texture's edges.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/draw_fixture.h"

namespace {

using drawtest::DrawTest;

class Fonts : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    target_ = CTexture::Create(256, 256, 14, 0);
    CTexture::Fill(target_, 0);
  }
  void TearDown() override {
    ReleaseHandle(target_);
    DrawTest::TearDown();
  }

  // Draws text with a new font of size pixels, and reads the texture back.
  void Draw(i32 size, i32 x, i32 y, u32 color, const char* text) {
    CFont* font = CFont::Create("ＭＳ ゴシック", size, 0, 0);
    EXPECT_EQ(CFont::GetSize(font), size);
    CFont::SetTarget(font, target_);
    ASSERT_TRUE(CFont::Begin(font, 1));
    CFont::DrawText(x, y, color, "%s", text);
    CFont::End();
    ReleaseHandle(font);
    ASSERT_TRUE(KitTesting::ReadTexture(target_, texels_));
  }
  u32 Texel(int x, int y) const { return texels_[static_cast<size_t>(y) * 256 + x]; }
  // Texels with some coverage in columns [x0, x1) and rows [y0, y1).
  int Inked(int x0, int x1, int y0 = 0, int y1 = 256) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, 256); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, 256); ++x) n += (Texel(x, y) >> 24) != 0;
    }
    return n;
  }

  CTexture* target_ = nullptr;
  std::vector<u32> texels_;
};

TEST_F(Fonts, FullWidthCharactersTakeCellsOfTheFontSize) {
  Draw(24, 0, 0, 0xFFFFFFFF, "ゲームを終了");
  for (int cell = 0; cell < 6; ++cell)
    EXPECT_GT(Inked(24 * cell, 24 * cell + 24, 0, 24), 10) << cell;
  EXPECT_EQ(Inked(144, 256), 0);
  EXPECT_EQ(Inked(0, 256, 26, 256), 0);
}

TEST_F(Fonts, HalfWidthCharactersTakeHalfACell) {
  // 'A', half-width katakana 'ｱ' (one byte), a space, then full-width 'ア'.
  Draw(24, 0, 0, 0xFFFFFFFF, "A\xB1 ア1");
  EXPECT_GT(Inked(0, 12), 10);
  EXPECT_GT(Inked(12, 24), 10);
  EXPECT_EQ(Inked(24, 36), 0);
  EXPECT_GT(Inked(36, 60), 10);
  EXPECT_GT(Inked(60, 72), 5);
  EXPECT_EQ(Inked(72, 256), 0);
  // Cells of 9 pixels at 18.
  CTexture::Fill(target_, 0);
  Draw(18, 0, 100, 0xFFFFFFFF, "12");
  EXPECT_GT(Inked(0, 9, 100, 118), 5);
  EXPECT_GT(Inked(9, 18, 100, 118), 5);
  EXPECT_EQ(Inked(18, 256), 0);
}

TEST_F(Fonts, CoverageIsTheAlphaAndTheColourAlphaIsNotUsed) {
  Draw(24, 0, 0, 0x00FF8040, "■");        // colour alpha 0, still drawn
  EXPECT_EQ(Texel(12, 12), 0xFFFF8040u);  // the middle of a filled square
  for (u32 t : texels_) {
    if ((t >> 24) != 0) {
      EXPECT_EQ(t & 0xFFFFFF, 0xFF8040u);
    }
  }
  CTexture::Fill(target_, 0);
  Draw(24, 0, 40, 0xFFFFFFFF, "あ");
  int partial = 0;
  for (u32 t : texels_) partial += (t >> 24) != 0 && (t >> 24) != 255;
  EXPECT_GT(partial, 0);  // anti-aliased edges: grey levels, not just on and off
}

TEST_F(Fonts, TextIsClippedAtTheTexturesEdges) {
  Draw(24, 240, 244, 0xFFFFFFFF, "終了終了");
  EXPECT_GT(Inked(240, 256, 244, 256), 10);
  Draw(24, -12, -12, 0xFFFFFFFF, "■");
  EXPECT_GT(Inked(0, 12, 0, 12), 50);
}

TEST_F(Fonts, NothingIsDrawnOutsideBeginAndEnd) {
  CFont* font = CFont::Create("", 24, 0, 0);
  CFont::SetTarget(font, target_);
  CFont::DrawText(0, 0, 0xFFFFFFFF, "%d", 12);
  EXPECT_FALSE(CFont::Begin(nullptr, 1));
  CFont::DrawText(0, 0, 0xFFFFFFFF, "%d", 12);
  ASSERT_TRUE(CFont::Begin(font, 1));
  CFont::DrawText(0, 0, 0xFFFFFFFF, "%d%s", 12, "3");
  CFont::End();
  CFont::DrawText(100, 100, 0xFFFFFFFF, "%d", 12);
  ReleaseHandle(font);
  ASSERT_TRUE(KitTesting::ReadTexture(target_, texels_));
  EXPECT_GT(Inked(24, 36), 5);  // "123": three half cells from the printf
  EXPECT_EQ(Inked(36, 256), 0);
  EXPECT_EQ(Inked(0, 256, 50, 256), 0);
}

// The text reaches the screen when the texture is drawn.
TEST_F(Fonts, TextDrawnAfterTheTextureWasShownAppears) {
  DrawQuad(target_, {0, 0, 256, 256}, {0, 0, 256, 256});
  Draw(24, 0, 0, 0xFFFFFFFF, "■");
  ClearTo(0xFF000000);
  DrawQuad(target_, {0, 0, 256, 256}, {0, 0, 256, 256});
  Read();
  EXPECT_EQ(Rgb(12, 12), 0xFFFFFFu);
}

}  // namespace
