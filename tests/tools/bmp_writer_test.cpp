// Pictures drawn by code: the BMP file's headers, bottom-up rows with their
// padding, and the drawing calls' clipping.

#include "tools/lib/bmp_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// at() checks bounds, so a file that is too short fails the test instead of reading past it.
u32 U32At(const std::vector<u8>& b, std::size_t at) {
  return static_cast<u32>(b.at(at)) | static_cast<u32>(b.at(at + 1)) << 8 |
         static_cast<u32>(b.at(at + 2)) << 16 | static_cast<u32>(b.at(at + 3)) << 24;
}

TEST(BmpWriter, WritesHeadersAndBottomUpPaddedRows) {
  Picture pic(3, 2, 0x102030);
  pic.Put(0, 0, 0xAABBCC);  // top left
  pic.Put(2, 1, 0x010203);  // bottom right
  const std::vector<u8> f = MakeBmp(pic);
  const u32 stride = 12;  // 9 bytes of pixels padded to 4
  // 54 is a 14-byte file header plus a 40-byte info header. Each row is 3 pixels times 3 bytes, or
  // 9 bytes, padded to 12.
  ASSERT_EQ(f.size(), 54u + 2 * stride);
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  EXPECT_EQ(U32At(f, 2), f.size());
  EXPECT_EQ(U32At(f, 10), 54u);
  EXPECT_EQ(U32At(f, 14), 40u);
  EXPECT_EQ(U32At(f, 18), 3u);
  EXPECT_EQ(U32At(f, 22), 2u);
  // One plane and 24 bits per pixel, then compression 0 and the size of the pixel data.
  EXPECT_EQ(f[26] | f[27] << 8, 1);
  EXPECT_EQ(f[28] | f[29] << 8, 24);
  EXPECT_EQ(U32At(f, 30), 0u);
  EXPECT_EQ(U32At(f, 34), 2 * stride);
  // Rows are stored bottom-up, so the first row in the file is y = 1. Each pixel is stored blue
  // first: 0x010203 becomes 03 02 01.
  const std::vector<u8> bottom(f.begin() + 54, f.begin() + 54 + stride);
  const std::vector<u8> top(f.begin() + 54 + stride, f.end());
  EXPECT_EQ(bottom,
            (std::vector<u8>{0x30, 0x20, 0x10, 0x30, 0x20, 0x10, 0x03, 0x02, 0x01, 0, 0, 0}));
  EXPECT_EQ(top, (std::vector<u8>{0xCC, 0xBB, 0xAA, 0x30, 0x20, 0x10, 0x30, 0x20, 0x10, 0, 0, 0}));
}

TEST(BmpWriter, DrawingClipsToThePicture) {
  Picture pic(4, 4);
  pic.Fill(-2, 2, 4, 10, 0x111111);
  pic.Outline(1, 0, 3, 2, 0x222222);
  pic.Put(4, 0, 0xFFFFFF);
  pic.Ellipse(0, 0, 1, 1, 0x333333);
  // Fill takes x, y, width and height: from x -2 with width 4 it covers columns 0 and 1, and from
  // y 2 with height 10 it is cut to rows 2 and 3. Put at x 4 falls outside and changes nothing.
  const u32 expect[4][4] = {{0x333333, 0x222222, 0x222222, 0x222222},
                            {0, 0x222222, 0x222222, 0x222222},
                            {0x111111, 0x111111, 0, 0},
                            {0x111111, 0x111111, 0, 0}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pic.At(x, y), expect[y][x]) << x << ", " << y;
  }
  // Reading outside the picture gives 0.
  EXPECT_EQ(pic.At(-1, 0), 0u);
  Picture disc(5, 5);
  disc.Ellipse(0, 0, 5, 5, 1);
  EXPECT_EQ(disc.At(2, 2), 1u);
  EXPECT_EQ(disc.At(2, 0), 1u);
  EXPECT_EQ(disc.At(0, 0), 0u) << "corners stay outside";
}

}  // namespace
