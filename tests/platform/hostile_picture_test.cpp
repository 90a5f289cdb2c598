// Pictures whose headers ask for more than the file holds or than any picture
// the game draws: the texture is a missing picture (a handle that draws
// nothing), found from the header without the decoder making the declared
// picture. The limit's edges still load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/allocation_watch.h"
#include "tests/support/draw_fixture.h"

namespace {

using drawtest::DrawTest;
using drawtest::Files;
using drawtest::Format;
using drawtest::Picture;

using memfiles::Put16;
using memfiles::Put32;
void PutBe16(std::vector<u8>& b, size_t at, u32 v) {
  b[at] = static_cast<u8>(v >> 8);
  b[at + 1] = static_cast<u8>(v);
}
void PutBe32(std::vector<u8>& b, size_t at, u32 v) {
  PutBe16(b, at, v >> 16);
  PutBe16(b, at + 2, v & 0xFFFF);
}

// An uncompressed BMP header declaring width x height (negative: top row
// first) followed by pixelBytes zero bytes.
std::vector<u8> Bmp(i32 width, i32 height, u32 bits, size_t pixelBytes) {
  std::vector<u8> b(54 + pixelBytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<u32>(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<u32>(width));
  Put32(b, 22, static_cast<u32>(height));
  Put16(b, 26, 1);
  Put16(b, 28, bits);
  return b;
}

// An uncompressed (type 2) or run-length (type 10) TGA header declaring
// width x height at 32 bits, followed by pixelBytes zero bytes.
std::vector<u8> Tga(u8 type, u32 width, u32 height, size_t pixelBytes) {
  std::vector<u8> b(18 + pixelBytes, 0);
  b[2] = type;
  Put16(b, 12, width);
  Put16(b, 14, height);
  b[16] = 32;
  b[17] = 0x28;
  return b;
}

u32 Crc32(const u8* p, size_t n) {
  u32 crc = 0xFFFFFFFF;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// A whole 1x1 PNG whose image header (with its checksum) declares
// width x height: the decoder trusts it until the pixel data runs out.
std::vector<u8> PngDeclaring(u32 width, u32 height) {
  std::vector<u8> b = drawtest::Encode(Picture(1, 1, drawtest::kWhite), Format::kPng);
  PutBe32(b, 16, width);
  PutBe32(b, 20, height);
  PutBe32(b, 29, Crc32(b.data() + 12, 17));
  return b;
}

// A whole 8x8 JPEG whose frame header declares width x height.
std::vector<u8> JpegDeclaring(u32 width, u32 height) {
  std::vector<u8> b = drawtest::Encode(Picture(8, 8, drawtest::kWhite), Format::kJpeg);
  for (size_t i = 2; i + 9 <= b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      PutBe16(b, i + 5, height);
      PutBe16(b, i + 7, width);
      break;
    }
  }
  return b;
}

std::vector<u8> GifDeclaring(u32 width, u32 height) {
  std::vector<u8> b = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0};
  Put16(b, 6, width);
  Put16(b, 8, height);
  return b;
}

using HostilePictures = DrawTest;

TEST_F(HostilePictures, AreMissingPicturesFoundFromTheHeader) {
  const struct {
    const char* name;
    std::vector<u8> bytes;
  } cases[] = {
      {"STATUS.BMP", Bmp(50000, 50000, 32, 64)},  // 118 bytes asking for 10 GB
      {"top_down.bmp", Bmp(50000, -50000, 32, 64)},
      {"wide.bmp", Bmp(4097, 1, 24, 4097 * 3)},  // every pixel there, one too wide
      {"tall.bmp", Bmp(1, 4097, 8, 4097 * 4)},
      {"no_pixels.bmp", Bmp(4096, 4096, 32, 64)},
      {"a_byte_short.bmp", Bmp(3, 2, 24, 2 * 12 - 1)},  // rows padded to 12 bytes
      {"huge.png", PngDeclaring(50000, 50000)},
      {"wide.png", PngDeclaring(4097, 1)},
      {"huge.jpg", JpegDeclaring(50000, 50000)},
      {"huge.tga", Tga(2, 50000, 50000, 64)},
      {"no_pixels.tga", Tga(2, 4096, 4096, 64)},
      {"huge_runs.tga", Tga(10, 65535, 65535, 64)},
      {"huge.gif", GifDeclaring(50000, 50000)},  // a format the loader does not read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Files()[c.name] = c.bytes;
    AllocationWatch watch;
    CTexture* t = CTexture::CreateFromFile(c.name, 14, 0xFF000000, 0);
    EXPECT_LT(watch.Largest(), size_t{1} << 20);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(CTexture::GetWidth(t), 0);
    std::vector<u32> texels;
    EXPECT_FALSE(KitTesting::ReadTexture(t, texels));
    ReleaseHandle(t);
  }
}

TEST_F(HostilePictures, TheLimitsEdgesStillLoad) {
  const struct {
    const char* name;
    std::vector<u8> bytes;
    i32 width, height;
  } cases[] = {
      {"wide.bmp", Bmp(4096, 1, 24, 4096 * 3), 4096, 1},
      {"top_down.bmp", Bmp(2, -4096, 32, 2 * 4 * 4096), 2, 4096},
      {"padded_rows.bmp", Bmp(3, 2, 24, 2 * 12), 3, 2},
      {"wide.png", drawtest::Encode(Picture(4096, 1, drawtest::kWhite), Format::kPng), 4096, 1},
      {"wide.tga", Tga(2, 4096, 2, 4096 * 2 * 4), 4096, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Files()[c.name] = c.bytes;
    CTexture* t = CTexture::CreateFromFile(c.name, 14, 0, 0);
    EXPECT_EQ(CTexture::GetWidth(t), c.width);
    EXPECT_EQ(CTexture::GetHeight(t), c.height);
    ReleaseHandle(t);
  }
}

}  // namespace
