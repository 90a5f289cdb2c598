// The drops' picture in the test data set: every cell the drops read from
// item.bmp shows a colour of its own and nothing else, on the black the
// picture's colour key makes transparent.

#include "tools/lib/testdata_items.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every pixel of the cell at (x, y) is either black or the cell's colour,
// and its middle is the colour.
void ExpectCell(const Picture& pic, i32 x, i32 y, i32 w, i32 h, u32 rgb) {
  EXPECT_EQ(pic.At(x + w / 2, y + h / 2), rgb);
  EXPECT_EQ(pic.At(x, y), 0u) << "a transparent corner";
  for (i32 j = 0; j < h; ++j) {
    for (i32 i = 0; i < w; ++i) {
      const u32 p = pic.At(x + i, y + j);
      ASSERT_TRUE(p == 0 || p == rgb) << "at " << x + i << ", " << y + j;
    }
  }
}

TEST(ItemPicture, EachCoinColumnAndOrbCellHasAColourOfItsOwn) {
  const Picture pic = ItemPicture();
  ASSERT_EQ(pic.Width(), 128);
  ASSERT_EQ(pic.Height(), 96);
  std::set<u32> colors;
  for (i32 row = 0; row < 3; ++row) {
    for (i32 column = 0; column < 7; ++column) {
      SCOPED_TRACE(testing::Message() << "coin row " << row << " column " << column);
      const u32 rgb = ItemCoinColor(row, column);
      EXPECT_TRUE(colors.insert(rgb).second);
      ExpectCell(pic, column * 18, row * 24, 18, 24, rgb);
    }
  }
  for (i32 cell = 0; cell < 3; ++cell) {
    SCOPED_TRACE(testing::Message() << "orb " << cell);
    const u32 rgb = ItemOrbColor(cell);
    EXPECT_TRUE(colors.insert(rgb).second);
    ExpectCell(pic, cell * 24, 72, 24, 24, rgb);
  }
  EXPECT_EQ(colors.count(0u), 0u);
}

}  // namespace
