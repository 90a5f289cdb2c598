// Blend types and the colour key, read back from the headless back buffer.

#include <gtest/gtest.h>

#include "tests/support/draw_fixture.h"

namespace {

using drawtest::DrawTest;
using drawtest::Picture;

// Every test sets a blend type of its own, so TearDown puts the default render states back before
// the shared fixture is torn down. ExpectNear compares only the red, green and blue bytes (shifts
// 0, 8 and 16), each within 2, and ignores alpha.
class Blending : public DrawTest {
 protected:
  void TearDown() override {
    Kit3D::SetDefaultRenderStates();
    DrawTest::TearDown();
  }
  void ExpectNear(u32 got, u32 want) {
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF),
                  2)
          << std::hex << "got " << got << " want " << want;
    }
  }
};

TEST_F(Blending, EachBlendTypeCombinesTexelAndBackground) {
  struct Case {
    const char* name;
    i32 blend;
    u32 background;
    u32 texel;
    u32 vertex;
    u32 expected;
  };
  // The two half-alpha cases give the same result, whether the 0x80 alpha comes from the vertex or
  // from the texel. Worked numbers: alpha gives about 0xFF*0.5 + 0x20*0.5 = 0x8F in red. Additive
  // gives 0x40*0x80/255 = 0x20 added to each channel, so 0x204060 becomes 0x406080. Multiply gives
  // 0x80*0x80/255 = 0x40, 0xC0*0x80/255 = 0x60 and 0xFF*0x80/255 = 0x80.
  const Case cases[] = {
      {"alpha, half from the vertex", 1, 0xFF204060, 0xFFFFFFFF, 0x80FFFFFF, 0x8F9FAF},
      {"alpha, half from the texel", 1, 0xFF204060, 0x80FFFFFF, 0xFFFFFFFF, 0x8F9FAF},
      {"alpha, opaque", 1, 0xFF204060, 0xFF102030, 0xFFFFFFFF, 0x102030},
      {"additive scaled by alpha", 2, 0xFF204060, 0xFF404040, 0x80FFFFFF, 0x406080},
      {"additive saturates", 2, 0xFFF0F0F0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFF},
      {"additive with no alpha adds nothing", 2, 0xFF204060, 0xFFFFFFFF, 0x00FFFFFF, 0x204060},
      {"multiply", 4, 0xFF80C0FF, 0xFF808080, 0xFFFFFFFF, 0x406080},
      {"multiply by black", 4, 0xFF80C0FF, 0xFF000000, 0xFFFFFFFF, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p(2, 2, c.texel);
    CTexture* t = Load("b.png", p);
    ClearTo(c.background);
    Kit3D::SetBlendType(c.blend);
    DrawQuad(t, {10, 10, 2, 2}, {0, 0, 2, 2}, c.vertex);
    Read();
    // (11,11) lies inside the 2x2 quad drawn at (10,10), and (12,12) is the first pixel past it,
    // so it must still hold the background.
    ExpectNear(At(11, 11), c.expected);
    ExpectNear(At(12, 12), c.background);
    ReleaseHandle(t);
  }
}

// Opaque black is see-through with the key and drawn as black without it,
// under every blend type: multiply included, where a keyed texel must leave
// the picture alone.
TEST_F(Blending, ColourKeyMakesOpaqueBlackTransparent) {
  Picture p(2, 1, drawtest::kBlack);
  p.at(1, 0) = 0xFFFF0000;
  // The keyed texture passes 0xFF000000 as its colour key, and the plain one passes 0. The reads
  // that follow show the keyed black becoming all zero, alpha included.
  CTexture* keyed = Load("keyed.bmp", p, 0xFF000000, drawtest::Format::kBmp);
  CTexture* plain = Load("plain.bmp", p, 0, drawtest::Format::kBmp);

  std::vector<u32> texels;
  ASSERT_TRUE(KitTesting::ReadTexture(keyed, texels));
  EXPECT_EQ(texels, (std::vector<u32>{0x00000000, 0xFFFF0000}));
  ASSERT_TRUE(KitTesting::ReadTexture(plain, texels));
  EXPECT_EQ(texels, (std::vector<u32>{0xFF000000, 0xFFFF0000}));

  const u32 background = 0xFF80C0FF;
  for (i32 blend : {1, 2, 4}) {
    SCOPED_TRACE(blend);
    ClearTo(background);
    Kit3D::SetBlendType(blend);
    DrawQuad(keyed, {0, 0, 2, 1}, {0, 0, 2, 1});
    DrawQuad(plain, {0, 1, 2, 1}, {0, 0, 2, 1});
    Read();
    // Row 0 holds the keyed black texel, which must leave the background as it is under all three
    // blends. Row 1 holds the plain black texel, which turns the pixel black under alpha and
    // multiply.
    EXPECT_EQ(Rgb(0, 0), background & 0xFFFFFF);
    if (blend != 2) {
      EXPECT_EQ(Rgb(0, 1), 0u);  // black drawn (added black changes nothing)
    }
  }
  ReleaseHandle(keyed);
  ReleaseHandle(plain);
}

}  // namespace
