// Textures: picture formats, the name cache and its references, pictures that
// cannot be read, blank textures, and textures outliving a device.

#include <gtest/gtest.h>

#include "tests/support/draw_fixture.h"

namespace {

using drawtest::DrawTest;
using drawtest::Files;
using drawtest::Format;
using drawtest::Picture;

Picture Pattern() {
  Picture p(5, 3, 0xFF000000);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) p.at(x, y) = 0xFF000000 | (x * 50) << 16 | (y * 100) << 8 | 0x33;
  }
  return p;
}

using Textures = DrawTest;

TEST_F(Textures, ReadsEachPictureFormat) {
  Picture pattern = Pattern();
  pattern.at(0, 0) = 0x80FFFFFF;  // half transparent where the format keeps alpha
  // JPEG is lossy: a flat colour comes back nearly as it was.
  const Picture flat(5, 3, 0xFF408060);
  struct Case {
    const char* name;
    Format format;
    bool alpha;
    int tolerance;
  };
  const Case cases[] = {
      {"a.bmp", Format::kBmp, false, 0},
      {"a.png", Format::kPng, true, 0},
      {"a.jpg", Format::kJpeg, false, 3},
      {"a.TGA", Format::kTga, true, 0},  // found by its name's ending: TGA has no magic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture& p = c.format == Format::kJpeg ? flat : pattern;
    CTexture* t = Load(c.name, p, 0, c.format);
    EXPECT_EQ(CTexture::GetWidth(t), 5);
    EXPECT_EQ(CTexture::GetHeight(t), 3);
    std::vector<u32> texels;
    ASSERT_TRUE(KitTesting::ReadTexture(t, texels));
    ASSERT_EQ(texels.size(), p.argb.size());
    for (size_t i = 0; i < texels.size(); ++i) {
      u32 want = p.argb[i];
      if (!c.alpha) want |= 0xFF000000;
      EXPECT_EQ(texels[i] >> 24, want >> 24) << i;
      for (int shift : {0, 8, 16}) {
        EXPECT_NEAR(static_cast<int>((texels[i] >> shift) & 0xFF),
                    static_cast<int>((want >> shift) & 0xFF), c.tolerance)
            << i;
      }
    }
    ReleaseHandle(t);
  }
}

TEST_F(Textures, SameNameGivesTheSameTextureUntilTheLastRelease) {
  AddFile("chara\\Hero.png", Pattern());
  CTexture* a = CTexture::CreateFromFile("chara\\Hero.png", 14, 0, 0);
  CTexture* b = CTexture::CreateFromFile("CHARA/hero.PNG", 14, 0, 0);
  EXPECT_EQ(a, b);
  ReleaseHandle(b);
  EXPECT_EQ(b, nullptr);
  // One reference left: still a whole texture that draws.
  EXPECT_EQ(CTexture::GetWidth(a), 5);
  DrawQuad(a, {0, 0, 5, 3}, {0, 0, 5, 3});
  Read();
  EXPECT_EQ(At(4, 2), Pattern().at(4, 2));
  ReleaseHandle(a);

  // The cache forgot it: the name is read afresh.
  AddFile("chara\\Hero.png", Picture(7, 7, 0xFFFFFFFF));
  CTexture* c = CTexture::CreateFromFile("chara\\Hero.png", 14, 0, 0);
  EXPECT_EQ(CTexture::GetWidth(c), 7);
  ReleaseHandle(c);
}

// The second byte of a double-byte character is not a letter or a slash.
TEST_F(Textures, DoubleByteNamesAreComparedAsTheyAre) {
  // "ソ" is 0x83 0x5C: its second byte is a backslash.
  AddFile("\x83\x5C.png", Picture(1, 1, 0xFFFFFFFF));
  AddFile("\x83/.png", Picture(2, 2, 0xFFFFFFFF));
  AddFile("\x83\x41.png", Picture(3, 3, 0xFFFFFFFF));
  AddFile("\x83\x61.png", Picture(4, 4, 0xFFFFFFFF));
  const char* names[] = {"\x83\x5C.png", "\x83/.png", "\x83\x41.png", "\x83\x61.png"};
  CTexture* t[4];
  for (int i = 0; i < 4; ++i) {
    t[i] = CTexture::CreateFromFile(names[i], 14, 0, 0);
    EXPECT_EQ(CTexture::GetWidth(t[i]), i + 1) << names[i];
  }
  for (CTexture*& h : t) ReleaseHandle(h);
}

TEST_F(Textures, UnreadablePictureGivesAHandleThatDrawsNothing) {
  Files()["junk.bmp"] = {'B', 'M', 1, 2, 3};
  std::vector<u8> png = drawtest::Encode(Pattern(), Format::kPng);
  png.resize(png.size() / 2);
  Files()["cut.png"] = png;
  for (const char* name : {"missing.bmp", "junk.bmp", "cut.png", "junk.tga"}) {
    SCOPED_TRACE(name);
    if (std::string(name) == "junk.tga") Files()[name] = {0, 0, 2, 0, 0};
    CTexture* t = CTexture::CreateFromFile(name, 14, 0xFF000000, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(CTexture::GetWidth(t), 0);
    std::vector<u32> texels;
    EXPECT_FALSE(KitTesting::ReadTexture(t, texels));
    ClearTo(0xFF123456);
    size_t before = KitTesting::CurrentQuads().size();
    DrawQuad(t, {0, 0, 8, 8}, {0, 0, 8, 8});
    EXPECT_EQ(KitTesting::CurrentQuads().size(), before + 1);  // recorded all the same
    Read();
    EXPECT_EQ(Rgb(4, 4), 0x123456u);
    ReleaseHandle(t);
  }
}

TEST_F(Textures, BlankTextureFillsAndRedrawsWithItsNewPixels) {
  CTexture* t = CTexture::Create(4, 4, 14, 0);
  std::vector<u32> texels;
  ASSERT_TRUE(KitTesting::ReadTexture(t, texels));
  EXPECT_EQ(texels, std::vector<u32>(16, 0));
  CTexture::Fill(t, 0xFF00FF00);
  DrawQuad(t, {0, 0, 4, 4}, {0, 0, 4, 4});
  Read();
  EXPECT_EQ(Rgb(1, 1), 0x00FF00u);
  // Changed after it was drawn: the next draw shows the change.
  CTexture::Fill(t, 0xFF0000FF);
  DrawQuad(t, {0, 0, 4, 4}, {0, 0, 4, 4});
  Read();
  EXPECT_EQ(Rgb(1, 1), 0x0000FFu);
  ReleaseHandle(t);
}

TEST_F(Textures, TexturesAndSpritesOutliveTheDeviceAndTheirOwners) {
  CTexture* t = Load("keep.png", Picture(2, 2, 0xFFFF00FF));
  CSprite2D* sprite = CSprite2D::Create(6, 1, false);
  CSprite2D::SetTexture(sprite, 0, t);
  DrawQuad(t, {0, 0, 2, 2}, {0, 0, 2, 2});

  // A new device: the texture makes its renderer copy again.
  KitTesting::CloseHeadlessDevice();
  EXPECT_FALSE(Kit3D::BeginScene());
  CSprite2D::QueueQuad(sprite, {0, 0, 2, 2}, 0.0f, {0, 0, 2, 2}, 0xFFFFFFFF);
  CSprite2D::FlushQueue(sprite);
  CSprite2D::Draw(sprite);  // no device: nothing happens
  ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
  // The owner lets go first; the sprite still holds the texture.
  ReleaseHandle(t);
  CSprite2D::Draw(sprite);
  Read();
  EXPECT_EQ(Rgb(1, 1), 0xFF00FFu);
  ReleaseHandle(sprite);
}

}  // namespace
