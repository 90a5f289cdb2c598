// The status menu's picture in the test data set: every rectangle the menu
// reads from menu.bmp has a colour of its own, and nothing is black (the
// picture is loaded with black as its colour key).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/lib/testdata_status.h"

namespace {

TEST(MenuPicture, RegionsAreApartInsideThePictureAndNothingIsBlack) {
  const std::vector<SkinRegion>& regions = MenuRegions();
  const Picture pic = MenuPicture();
  ASSERT_EQ(pic.Width(), 512);
  ASSERT_EQ(pic.Height(), 512);
  std::set<u32> colors;
  std::set<std::string> names;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const SkinRegion& r = regions[i];
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(names.insert(r.name).second);
    EXPECT_TRUE(colors.insert(r.rgb).second);
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= 512 && r.y + r.h <= 512);
    EXPECT_EQ(pic.At(r.x, r.y), r.rgb);
    EXPECT_EQ(pic.At(r.x + r.w - 1, r.y + r.h - 1), r.rgb);
    for (std::size_t j = 0; j < i; ++j) {
      const SkinRegion& o = regions[j];
      EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
          << "overlaps " << o.name;
    }
  }
  for (i32 y = 0; y < 512; ++y) {
    for (i32 x = 0; x < 512; ++x) ASSERT_NE(pic.At(x, y), 0u) << x << "," << y;
  }
}

}  // namespace
