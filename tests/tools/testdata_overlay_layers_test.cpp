// The overlay layers' picture in the test data set: every cell a tint cuts
// shows a colour of its own wherever no later cell covers it, and the
// evening row a colour of its own in every column.

#include "tools/lib/testdata_overlay_layers.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace {

bool Inside(const OverlayLayersCell& c, i32 x, i32 y) {
  return x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
}

TEST(OverlayLayersPicture, EachTintCellAndEveningColumnHasAColourOfItsOwn) {
  const Picture pic = OverlayLayersPicture();
  ASSERT_EQ(pic.Width(), 512);
  ASSERT_EQ(pic.Height(), 512);
  std::set<u32> colors = {0u, OVERLAY_LAYERS_CHECKER_A, OVERLAY_LAYERS_CHECKER_B};
  const size_t count = std::size(OVERLAY_LAYERS_CELLS);
  for (size_t k = 0; k < count; ++k) {
    const OverlayLayersCell& c = OVERLAY_LAYERS_CELLS[k];
    SCOPED_TRACE(testing::Message() << "cell at " << c.x << ", " << c.y);
    EXPECT_TRUE(colors.insert(c.rgb).second);
    for (i32 y = c.y; y < c.y + c.h; ++y) {
      for (i32 x = c.x; x < c.x + c.w; ++x) {
        bool covered = false;
        for (size_t later = k + 1; later < count; ++later) {
          covered |= Inside(OVERLAY_LAYERS_CELLS[later], x, y);
        }
        if (!covered) {
          ASSERT_EQ(pic.At(x, y), c.rgb) << "at " << x << ", " << y;
        }
      }
    }
  }
  for (i32 x = 128; x < 256; ++x) {
    EXPECT_TRUE(colors.insert(pic.At(x, OVERLAY_LAYERS_EVENING_ROW)).second) << "column " << x;
  }
  // The scrolling corner is the checker, so a moving layer shows its steps.
  EXPECT_EQ(pic.At(100, 8), OVERLAY_LAYERS_CHECKER_A);
  EXPECT_EQ(pic.At(100, 24), OVERLAY_LAYERS_CHECKER_B);
}

}  // namespace
