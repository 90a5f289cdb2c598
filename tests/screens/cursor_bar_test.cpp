// The highlight bar: drawn at once as an additive batch of the skin, only
// inside its band and with a positive alpha.

#include "screens/cursor_bar.h"

#include <gtest/gtest.h>

#include "tests/screens/hud/status_hud_fixture.h"

namespace hudtest {
namespace {

using CursorBar = HudTest;

TEST_F(CursorBar, DrawsOneStretchedQuadAtOnceInsideItsBand) {
  // A quad the caller left queued in the skin does not come along.
  CSprite2D::QueueQuad(hud().skin, RectF{}.Set(0, 0, 8, 8), 32767.0f, RectF{}.Set(0, 0, 8, 8),
                       0xFFFFFFFF);
  Kit3D::SetTextureFilter(0);
  Kit3D::SetBlendType(1);
  const struct {
    const char* what;
    i32 alpha;
    f32 y;
    bool drawn;
    u32 color;
  } cases[] = {
      {"inside the band", 200, 150, true, 0xC8FFFFFF},
      {"on its top edge", 200, 100, true, 0xC8FFFFFF},
      {"on its bottom edge", 200, 300, true, 0xC8FFFFFF},
      {"above it", 200, 99.5f, false, 0},
      {"below it", 200, 300.5f, false, 0},
      {"alpha 0", 0, 150, false, 0},
      {"alpha below 0", -40, 150, false, 0},
      {"only the low 8 bits of the alpha", 0x1FF, 150, true, 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = KitTesting::CurrentQuads().size();
    DrawCursorBar(c.alpha, 40, c.y, 300, 100, 300);
    const auto& all = KitTesting::CurrentQuads();
    ASSERT_EQ(all.size() - before, c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    const auto& q = all.back();
    EXPECT_EQ(ToQuad(q), (Quad{40, c.y, 300, 32, 256, 64, 128, 32, c.color >> 24}));
    EXPECT_EQ(q.color, c.color);
    EXPECT_EQ(q.texture, CSprite2D::GetTexture(hud().skin, 0));
    EXPECT_EQ(q.z, 32767.0f);
    EXPECT_EQ(q.blend, 2);
    EXPECT_EQ(q.filter, 1);
  }
}

TEST_F(CursorBar, NothingWithoutAWorld) {
  world_.reset();
  ASSERT_EQ(World, nullptr);
  DrawCursorBar(255, 0, 0, 100, 0, 480);
  EXPECT_TRUE(KitTesting::CurrentQuads().empty());
}

}  // namespace
}  // namespace hudtest
