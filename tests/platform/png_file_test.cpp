// PNG files of golden frames keep every channel, alpha included.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/kit_testing.h"

namespace {

// A 3×2 ARGB frame with alphas of 0xFF, 0x80, 0x00 and 0x12 must come back pixel for pixel. A size
// that does not match the pixel count (4×2 for 6 pixels) is refused, and loading an absent file
// fails.
TEST(PngFile, PixelsComeBackAsTheyWereWritten) {
  // mkdtemp rewrites the XXXXXX suffix in place, so the template must be a writable char array and
  // not a string literal pointer.
  char dir[] = "/tmp/png_test_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/frame.png";
  const std::vector<u32> argb = {0xFF000000, 0xFFFFFFFF, 0x80FF0000,
                                 0x0000FF00, 0xFF0000FF, 0x12345678};
  ASSERT_TRUE(KitTesting::SavePng(path.c_str(), argb, 3, 2));
  std::vector<u32> back;
  i32 w = 0, h = 0;
  ASSERT_TRUE(KitTesting::LoadPng(path.c_str(), back, &w, &h));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, argb);

  EXPECT_FALSE(KitTesting::SavePng(path.c_str(), argb, 4, 2)) << "size does not match";
  EXPECT_FALSE(KitTesting::LoadPng((std::string(dir) + "/missing.png").c_str(), back, &w, &h));
  std::filesystem::remove_all(dir);
}

}  // namespace
