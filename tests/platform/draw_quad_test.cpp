// Sprite quads on the headless back buffer: placement, mirroring, rotation,
// repeated sources, colour, filtering, capacity and the recorded quad list.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tests/support/draw_fixture.h"

namespace {

using drawtest::DrawTest;
using drawtest::Picture;
using KitTesting::QuadRecord;

// This is a colour that no test picture uses, so ExpectBlock can tell untouched pixels from drawn
// ones.
constexpr u32 kBackground = 0xFF102030;

// Every texel a colour of its own, so any misplaced texel shows.
Picture Numbered(int w, int h) {
  // Red is x*6 and green is y*9, so each texel in the pictures used here has a colour of its own.
  // The largest is 37x23, where red reaches 216 and green 198, both within a byte. For example,
  // texel (2,3) is 0xFF0C1B80.
  Picture p(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p.at(x, y) = 0xFF000000 | (x * 6) << 16 | (y * 9) << 8 | 0x80;
  }
  return p;
}

class Quads : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    ClearTo(kBackground);
  }
  // Checks the w x h block at (x0, y0) against expected(i, j) and that the
  // ring of pixels around it is untouched.
  void ExpectBlock(int x0, int y0, int w, int h, const std::function<u32(int, int)>& expected) {
    // ExpectBlock reads the buffer back once, then walks from -1 to w and from -1 to h. The
    // one-pixel ring around the block must therefore still be background. The ASSERT stops at the
    // first wrong pixel, and only RGB is compared.
    Read();
    for (int j = -1; j <= h; ++j) {
      for (int i = -1; i <= w; ++i) {
        bool inside = i >= 0 && j >= 0 && i < w && j < h;
        u32 want = inside ? expected(i, j) : kBackground;
        ASSERT_EQ(Rgb(x0 + i, y0 + j), want & 0xFFFFFF) << "at " << i << "," << j;
      }
    }
  }
};

TEST_F(Quads, PointFilterCopiesEveryTexelAtOneToOne) {
  // Odd sizes, where texture coordinates are not exact binary fractions.
  Picture p = Numbered(37, 23);
  CTexture* t = Load("n.png", p);
  // Parts of the picture, plain and mirrored, down to single texels.
  struct Case {
    int x, y, w, h;
  };
  const Case cases[] = {{0, 0, 37, 23}, {5, 3, 20, 10}, {19, 16, 1, 5}, {14, 5, 7, 1},
                        {36, 22, 1, 1}, {0, 15, 19, 5}, {26, 2, 11, 19}};
  for (const Case& c : cases) {
    for (int mirror = 0; mirror < 4; ++mirror) {
      const bool mx = mirror & 1;
      const bool my = mirror & 2;
      SCOPED_TRACE(testing::Message()
                   << c.x << "," << c.y << " " << c.w << "x" << c.h << " mirrored " << mx << my);
      // A mirrored source starts at its far edge and has a negative size. For example, {5,3,20,10}
      // mirrored in x becomes x 25 with width -20, and output column i then shows texel 24 - i.
      const RectF src{static_cast<f32>(mx ? c.x + c.w : c.x),
                      static_cast<f32>(my ? c.y + c.h : c.y), static_cast<f32>(mx ? -c.w : c.w),
                      static_cast<f32>(my ? -c.h : c.h)};
      ClearTo(kBackground);
      // The destination has the same size as the source, so each texel maps to exactly one pixel
      // at (100,50).
      DrawQuad(t, {100, 50, static_cast<f32>(c.w), static_cast<f32>(c.h)}, src);
      ExpectBlock(100, 50, c.w, c.h, [&](int i, int j) {
        return p.at(mx ? c.x + c.w - 1 - i : c.x + i, my ? c.y + c.h - 1 - j : c.y + j);
      });
    }
  }
  ReleaseHandle(t);
}

TEST_F(Quads, NegativeSizesMirror) {
  Picture p = Numbered(6, 4);
  CTexture* t = Load("m.png", p);
  struct Case {
    const char* name;
    RectF dst;
    RectF src;
    std::function<u32(int, int)> expected;
  };
  // A negative size on either the source or the destination mirrors the picture. Negating both in
  // x cancels out, so "both x" expects the picture unmirrored. A destination of {46,40,-6,4} still
  // covers x 40 to 45.
  const Case cases[] = {
      {"source x", {40, 40, 6, 4}, {6, 0, -6, 4}, [&](int i, int j) { return p.at(5 - i, j); }},
      {"source y", {40, 40, 6, 4}, {0, 4, 6, -4}, [&](int i, int j) { return p.at(i, 3 - j); }},
      {"destination x",
       {46, 40, -6, 4},
       {0, 0, 6, 4},
       [&](int i, int j) { return p.at(5 - i, j); }},
      {"destination y",
       {40, 44, 6, -4},
       {0, 0, 6, 4},
       [&](int i, int j) { return p.at(i, 3 - j); }},
      {"both x", {46, 40, -6, 4}, {6, 0, -6, 4}, [&](int i, int j) { return p.at(i, j); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTo(kBackground);
    DrawQuad(t, c.dst, c.src);
    ExpectBlock(40, 40, 6, 4, c.expected);
  }
  ReleaseHandle(t);
}

// The software renderer fills turned quads approximately (a texel off here
// and there), so these look at the middle of marked regions. Half turns stay
// exact copies and are checked texel by texel.
TEST_F(Quads, RotationTurnsClockwiseAboutTheCentre) {
  constexpr u32 kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
  Picture p(8, 8, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x)
      p.at(x, y) = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kWhite : kBlue);
  }
  CTexture* t = Load("r.png", p);
  // Colours of the top-left, top-right, bottom-right and bottom-left quarters.
  struct Case {
    i32 angle;
    u32 tl, tr, br, bl;
  };
  // In these angles 16384 is a quarter turn and 32768 a half turn. -16384 turns a quarter the
  // other way, and 65536 + 16384 lands where 16384 does.
  const Case cases[] = {
      {0, kRed, kGreen, kBlue, kWhite},
      {16384, kWhite, kRed, kGreen, kBlue},  // the top-left corner goes to the top right
      {32768, kBlue, kWhite, kRed, kGreen},
      {-16384, kGreen, kBlue, kWhite, kRed},
      {65536 + 16384, kWhite, kRed, kGreen, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ClearTo(kBackground);
    DrawQuad(t, {60, 60, 8, 8}, {0, 0, 8, 8}, drawtest::kWhite, true, c.angle);
    Read();
    // Points 61 and 66 lie in the middle of each 4x4 quarter of the 8x8 quad at (60,60), away from
    // the edges that may be a texel off.
    EXPECT_EQ(At(61, 61), c.tl);
    EXPECT_EQ(At(66, 61), c.tr);
    EXPECT_EQ(At(66, 66), c.br);
    EXPECT_EQ(At(61, 66), c.bl);
  }
  ClearTo(kBackground);
  DrawQuad(t, {60, 60, 8, 8}, {0, 0, 8, 8}, drawtest::kWhite, true, 32768);
  ExpectBlock(60, 60, 8, 8, [&](int i, int j) { return p.at(7 - i, 7 - j); });

  // A long quad turns about its own centre: 16x4 at (100,100), centre
  // (108,102), stands 4x16 at (106,94) after a quarter turn, its left end up.
  ClearTo(kBackground);
  // The source is the top two rows of the left and right quarters, red and green, stretched to
  // 16x4. After a quarter turn it spans x 106 to 109 and y 94 to 109. (108,92) lies above it,
  // (104,100) to its left, and (113,102) where the unturned quad would have reached.
  DrawQuad(t, {100, 100, 16, 4}, {0, 0, 8, 2}, drawtest::kWhite, true, 16384);
  Read();
  EXPECT_EQ(At(108, 96), kRed);
  EXPECT_EQ(At(107, 107), kGreen);
  EXPECT_EQ(At(108, 92), kBackground);
  EXPECT_EQ(At(104, 100), kBackground);
  EXPECT_EQ(At(113, 102), kBackground);
  ReleaseHandle(t);
}

TEST_F(Quads, SourcePastThePictureRepeatsIt) {
  Picture p = Numbered(4, 3);
  CTexture* t = Load("w.png", p);
  struct Case {
    const char* name;
    RectF dst;
    RectF src;
    bool rotated;
    std::function<u32(int, int)> expected;
  };
  // Source coordinates past the picture wrap modulo its size. A source x of -2 starts at column 2,
  // so output column i shows texel (i+2)%4, and a source y of 2 in a 3-row picture shows row
  // (j+2)%3. The mirrored case shows 3 - i%4, and the half turn reads both axes backwards.
  const Case cases[] = {
      {"twice across",
       {20, 20, 8, 3},
       {0, 0, 8, 3},
       false,
       [&](int i, int j) { return p.at(i % 4, j); }},
      {"starting left of it",
       {20, 20, 4, 3},
       {-2, 0, 4, 3},
       false,
       [&](int i, int j) { return p.at((i + 2) % 4, j); }},
      {"down and across",
       {20, 20, 6, 7},
       {1, 2, 6, 7},
       false,
       [&](int i, int j) { return p.at((i + 1) % 4, (j + 2) % 3); }},
      {"mirrored",
       {20, 20, 8, 3},
       {8, 0, -8, 3},
       false,
       [&](int i, int j) { return p.at(3 - i % 4, j); }},
      {"rotated half a turn",
       {20, 20, 8, 3},
       {0, 0, 8, 3},
       true,
       [&](int i, int j) { return p.at((7 - i) % 4, 2 - j); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTo(kBackground);
    DrawQuad(t, c.dst, c.src, drawtest::kWhite, c.rotated, c.rotated ? 32768 : 0);
    // The checked block takes the destination's size, which differs from case to case.
    ExpectBlock(20, 20, static_cast<int>(c.dst.width), static_cast<int>(c.dst.height), c.expected);
  }
  ReleaseHandle(t);
}

TEST_F(Quads, DegenerateQuadsDrawNothingAndANarrowSourceStretches) {
  Picture p = Numbered(4, 4);
  CTexture* t = Load("d.png", p);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    const char* name;
    RectF dst;
    RectF src;
  };
  // A zero width, a NaN position, an infinite source and a source 4.0e6 texels wide, which repeats
  // the 4-texel picture a million times, must each draw nothing. The 30x30 scan covers the whole
  // 8x8 destination at (10,10) and its surroundings.
  const Case nothing[] = {
      {"no width", {10, 10, 0, 8}, {0, 0, 4, 4}},
      {"not a number", {nan, 10, 8, 8}, {0, 0, 4, 4}},
      {"infinite source", {10, 10, 8, 8}, {0, 0, inf, 4}},
      {"a source repeating the picture a million times", {10, 10, 8, 8}, {0, 0, 4.0e6f, 4}},
  };
  for (const Case& c : nothing) {
    SCOPED_TRACE(c.name);
    ClearTo(kBackground);
    DrawQuad(t, c.dst, c.src);
    Read();
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 30; ++x) ASSERT_EQ(Rgb(x, y), kBackground & 0xFFFFFF);
    }
  }
  // A source of no width spreads one column of texels over the quad.
  ClearTo(kBackground);
  // A source of zero width at x 2 maps every one of the 3 pixel columns to texel column 2.
  DrawQuad(t, {10, 10, 3, 4}, {2, 0, 0, 4});
  ExpectBlock(10, 10, 3, 4, [&](int, int j) { return p.at(2, j); });
  ReleaseHandle(t);
}

TEST_F(Quads, VertexColourModulatesTheTexel) {
  Picture p(2, 2, 0xFFC08040);
  CTexture* t = Load("c.png", p);
  // The vertex colour scales each channel. Red becomes 0xC0*0x80/255, about 0x60; green stays at
  // 0x80 because it is scaled by 0xFF/255; and blue becomes 0 because the vertex blue is 0.
  DrawQuad(t, {10, 10, 2, 2}, {0, 0, 2, 2}, 0xFF80FF00);
  Read();
  u32 c = At(10, 10);
  EXPECT_NEAR((c >> 16) & 0xFF, 0xC0 * 0x80 / 255, 1);
  EXPECT_NEAR((c >> 8) & 0xFF, 0x80, 1);
  EXPECT_EQ(c & 0xFF, 0u);
  ReleaseHandle(t);
}

TEST_F(Quads, LinearFilterBlendsNeighboursAndPointDoesNot) {
  Picture p(2, 1, 0xFF000000);
  p.at(1, 0) = 0xFFFFFFFF;
  CTexture* t = Load("f.png", p);
  // The same texture point-sampled and then filtered in one frame: each draw
  // keeps its own filter.
  Kit3D::SetTextureFilter(0);
  // Point sampling on row 0 and linear filtering on row 1 each stretch the 2-texel black and white
  // picture over 16 pixels. Only the linear row may hold blue values between 0 and 0xFF.
  DrawQuad(t, {0, 0, 16, 1}, {0, 0, 2, 1});
  Kit3D::SetTextureFilter(1);
  DrawQuad(t, {0, 1, 16, 1}, {0, 0, 2, 1});
  Read();
  int pointGreys = 0;
  int linearGreys = 0;
  for (int x = 0; x < 16; ++x) {
    u32 point = At(x, 0) & 0xFF;
    u32 linear = At(x, 1) & 0xFF;
    pointGreys += point != 0 && point != 0xFF;
    linearGreys += linear != 0 && linear != 0xFF;
  }
  EXPECT_EQ(pointGreys, 0);
  EXPECT_GT(linearGreys, 4);
  ReleaseHandle(t);
}

TEST_F(Quads, QuadsPastTheCapacityAreDropped) {
  Picture p(1, 1, 0xFFFFFFFF);
  CTexture* t = Load("cap.png", p);
  // The comment gives room for two quads. The third quad queued, at x 20, is therefore dropped,
  // and only the first two reach the recorded list.
  CSprite2D* sprite = CSprite2D::Create(12, 1, false);  // room for two quads
  CSprite2D::SetTexture(sprite, 0, t);
  for (int i = 0; i < 3; ++i) {
    CSprite2D::QueueQuad(sprite, {10.0f * i, 0, 4, 4}, 32767.0f, {0, 0, 1, 1}, 0xFFFFFFFF);
  }
  EXPECT_EQ(CSprite2D::QueuedQuads(sprite), 2u);
  CSprite2D::FlushQueue(sprite);
  CSprite2D::Draw(sprite);
  ASSERT_EQ(KitTesting::CurrentQuads().size(), 2u);
  Read();
  // (11,1) falls in the second quad, drawn at x 10 to 13, and (21,1) falls where the dropped third
  // quad would have been.
  EXPECT_EQ(Rgb(11, 1), 0xFFFFFFu);
  EXPECT_EQ(Rgb(21, 1), kBackground & 0xFFFFFF);
  // Clearing the queue makes room again.
  CSprite2D::ClearQueue(sprite);
  CSprite2D::QueueQuad(sprite, {0, 0, 1, 1}, 0.0f, {0, 0, 1, 1}, 0xFFFFFFFF);
  EXPECT_EQ(CSprite2D::QueuedQuads(sprite), 1u);
  ReleaseHandle(sprite);
  ReleaseHandle(t);
}

TEST_F(Quads, DrawRecordsEachQuadWithTheStatesInForceAndPresentEndsTheFrame) {
  Picture p(1, 1, 0xFFFFFFFF);
  CTexture* t = Load("rec.png", p);
  CSprite2D* sprite = CSprite2D::Create(60, 1, false);
  CSprite2D::SetTexture(sprite, 0, t);
  CSprite2D::QueueQuad(sprite, {1, 2, 3, 4}, 32767.0f, {0, 0, 1, 1}, 0x80FFFFFF);
  CSprite2D::QueueQuadRotated(sprite, {5, 6, 7, 8}, 100.0f, {0, 1, -1, 1}, 0xFF00FF00, 4096);
  CSprite2D::FlushQueue(sprite);
  // Queued after the flush: not drawn until the next flush.
  CSprite2D::QueueQuad(sprite, {9, 9, 9, 9}, 0.0f, {0, 0, 1, 1}, 0xFFFFFFFF);
  // These states are set after FlushQueue but before Draw. The records hold blend 2 and filter 1,
  // so each quad carries the states in force when Draw runs.
  Kit3D::SetBlendType(2);
  Kit3D::SetTextureFilter(1);
  CSprite2D::Draw(sprite);
  // The defaults are restored at once, so that later draws in the test do not pick up the additive
  // blend.
  Kit3D::SetDefaultRenderStates();

  const auto& quads = KitTesting::CurrentQuads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].texture, t);
  EXPECT_EQ(quads[0].target, nullptr);
  EXPECT_EQ(quads[0].dst.x, 1.0f);
  EXPECT_EQ(quads[0].dst.height, 4.0f);
  EXPECT_EQ(quads[0].color, 0x80FFFFFFu);
  EXPECT_FALSE(quads[0].rotated);
  EXPECT_EQ(quads[0].blend, 2);
  EXPECT_EQ(quads[0].filter, 1);
  EXPECT_TRUE(quads[1].rotated);
  EXPECT_EQ(quads[1].angle, 4096);
  EXPECT_EQ(quads[1].z, 100.0f);
  EXPECT_EQ(quads[1].src.width, -1.0f);

  // Present raises the present count by one, moves the current quads to LastFrameQuads and leaves
  // the current list empty. A second Present with nothing drawn leaves the last frame empty.
  int before = KitTesting::PresentCount();
  Kit3D::Present();
  EXPECT_EQ(KitTesting::PresentCount(), before + 1);
  EXPECT_EQ(KitTesting::LastFrameQuads().size(), 2u);
  EXPECT_TRUE(KitTesting::CurrentQuads().empty());
  Kit3D::Present();
  EXPECT_TRUE(KitTesting::LastFrameQuads().empty());
  ReleaseHandle(sprite);
  ReleaseHandle(t);
}

TEST_F(Quads, PresentCopiesTheFrameWhenPixelsAreRecorded) {
  // With pixel recording turned on, Present copies the whole 640x480 buffer. The first and last
  // pixels are checked against the clear colour.
  KitTesting::SetRecording(true, true);
  ClearTo(0xFF445566);
  Kit3D::Present();
  const auto& pixels = KitTesting::LastFramePixels();
  ASSERT_EQ(pixels.size(), 640u * 480u);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x445566u);
  EXPECT_EQ(pixels[640 * 480 - 1] & 0xFFFFFF, 0x445566u);
}

}  // namespace
