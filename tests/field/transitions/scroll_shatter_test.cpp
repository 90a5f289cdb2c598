// The shatter transition over the test data set: its tiles' targets, delays
// and flight, the new block's layers only where tiles have landed, the
// landing flash, and the magic scroll's event sent to its closing label
// before the transition ends with the area's music.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/flag_store.h"
#include "app/sound.h"
#include "event/event_manager.h"
#include "field/transitions/scroll_manager.h"
#include "platform/kit3d.h"
#include "tests/support/built_field_fixture.h"
#include "tools/lib/testdata_scroll_kinds.h"

namespace {

using KitTesting::QuadRecord;
using Cell = std::pair<int, int>;

class ScrollShatter : public fieldtest::BuiltFieldTest {
 protected:
  void SetUp() override {
    BuiltFieldTest::SetUp();
    ResetMusic();
    world_->LoadArea(FIELD_AREA, 255, 255, 60);
    KitTesting::SetRecording(true, false);
    // The destination, as an exit or a script's AREA writes it.
    GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(FIELD_AREA, 0, 0));
    shatter_ = std::make_unique<CScrollManager>(
        world_->hud.skin, static_cast<u16>(MapCode(FIELD_AREA, 0, 0)), SCROLL_SHATTER, 4);
  }
  void TearDown() override {
    shatter_.reset();
    KitTesting::SetRecording(false, false);
    BuiltFieldTest::TearDown();
  }

  bool Frame() {
    const bool done = shatter_->Update();
    shatter_->Draw();
    Kit3D::Present(nullptr);
    return done;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_FALSE(Frame()) << "ended at frame " << i;
  }

  ScrollTile& TileOf(int i, int j) { return shatter_->tiles[i][j]; }
  std::set<Cell> Landed() const {
    std::set<Cell> out;
    for (int c = 0; c < SCROLL_TILE_COLUMNS; ++c) {
      for (int r = 0; r < SCROLL_TILE_ROWS; ++r) {
        if (shatter_->arrived[c][r]) out.insert({c, r});
      }
    }
    return out;
  }
  // The cells the last frame drew map tiles on.
  std::set<Cell> MapCells() const {
    std::set<Cell> out;
    for (const QuadRecord& q : KitTesting::LastFrameQuads()) {
      if (q.texture != world_->map.tileset) continue;
      out.insert({static_cast<int>(q.dst.x) / 32, static_cast<int>(q.dst.y) / 32});
    }
    return out;
  }
  std::vector<QuadRecord> Flashes() const {
    std::vector<QuadRecord> out;
    for (const QuadRecord& q : KitTesting::LastFrameQuads()) {
      if (q.texture == CSprite2D::GetTexture(world_->hud.skin, 0) && q.src.x == 384.0f &&
          q.src.y == 64.0f) {
        out.push_back(q);
      }
    }
    return out;
  }

  std::unique_ptr<CScrollManager> shatter_;
};

TEST_F(ScrollShatter, TilesStartOnTheirCellsAimingAcrossTheScreen) {
  struct Case {
    int i, j;
    int targetColumn, targetRow;
    i32 timer;
  };
  // Delay: the distance from the screen's centre to the tile's centre / 16,
  // and 45 frames more.
  const Case cases[] = {
      {0, 0, 10, 7, -68},  {19, 14, 9, 6, -68}, {9, 7, 19, 14, -46},
      {10, 7, 0, 14, -46}, {5, 8, 15, 0, -54},  {12, 3, 2, 10, -54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tile (" << c.i << ", " << c.j << ")");
    const ScrollTile& t = TileOf(c.i, c.j);
    EXPECT_EQ(t.x, 32.0f * c.i);
    EXPECT_EQ(t.y, 32.0f * c.j);
    EXPECT_EQ(t.src_x, 32.0f * c.i);
    EXPECT_EQ(t.src_y, 32.0f * c.j);
    EXPECT_EQ(t.target_column, c.targetColumn);
    EXPECT_EQ(t.target_row, c.targetRow);
    EXPECT_EQ(t.timer, c.timer);
  }
  // A quarter turn and a half past the way out from the centre.
  EXPECT_EQ(TileOf(9, 7).heading, 1920u);  // out to the left
  EXPECT_EQ(TileOf(10, 7).heading, 896u);  // out to the right
  EXPECT_TRUE(Landed().empty());
  ASSERT_NE(shatter_->event, nullptr);
}

TEST_F(ScrollShatter, ATileBurstsSlowsTurnsBackAndLandsPastItsCell) {
  ScrollTile& t = TileOf(10, 7);  // 16 pixels right of the centre
  Frames(47);
  ASSERT_EQ(t.timer, 1);
  // 16 / 64 + 1, slowed by 15/16 at once.
  EXPECT_EQ(t.speed, 1.171875f);
  Frames(1);
  EXPECT_EQ(t.speed, 1.0986328125f);
  Frames(98);
  ASSERT_EQ(t.timer, 100);
  // It turns to its cell (0, 14), steps back, then speeds up by 1.25.
  EXPECT_EQ(t.speed, -16.0f);
  const f32 towardX = 0.0f - t.x;
  const f32 towardY = 448.0f - t.y;
  EXPECT_GT(
      GetCos(static_cast<i32>(t.heading)) * towardX + GetSin(static_cast<i32>(t.heading)) * towardY,
      0.0f);
  Frames(1);
  EXPECT_EQ(t.speed, -14.75f);
  int frames = 0;
  while (!shatter_->arrived[0][14] && frames < 100) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(shatter_->arrived[0][14]);
  EXPECT_EQ(t.alpha, 255);
  // The flash of its landing: the skin's cell at full alpha, added.
  std::vector<QuadRecord> flashes = Flashes();
  ASSERT_FALSE(flashes.empty());
  bool found = false;
  for (const QuadRecord& q : flashes) {
    if (q.dst.x != 0.0f || q.dst.y != 448.0f) continue;
    found = true;
    EXPECT_EQ(q.color, 0xFFD2AAD2u);
    EXPECT_EQ(q.blend, 2);
    EXPECT_EQ(q.dst.width, 32.0f);
  }
  EXPECT_TRUE(found);
  // It fades by 32 a frame and is gone after eight.
  Frames(1);
  EXPECT_EQ(t.alpha, 223);
  Frames(7);
  EXPECT_EQ(t.alpha, 0);
  for (const QuadRecord& q : Flashes()) {
    EXPECT_FALSE(q.dst.x == 0.0f && q.dst.y == 448.0f);
  }
}

TEST_F(ScrollShatter, FlyingTilesAreCopiedFromTheirCellsCutAtTheScreensEdge) {
  Frames(150);
  ASSERT_TRUE(Landed().empty());
  const std::vector<KitTesting::BlitRecord>& blits = KitTesting::LastFrameBlits();
  size_t next = 0;
  int cut = 0;
  for (int i = 0; i < SCROLL_TILE_COLUMNS; ++i) {
    for (int j = 0; j < SCROLL_TILE_ROWS; ++j) {
      SCOPED_TRACE(testing::Message() << "tile (" << i << ", " << j << ")");
      const ScrollTile& t = TileOf(i, j);
      const int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
      if (x <= -32 || y <= -32 || x >= 640 || y >= 480) continue;  // off the screen
      ASSERT_LT(next, blits.size());
      const KitTesting::BlitRecord& b = blits[next++];
      EXPECT_EQ(b.surface, CaptureSurface);
      // Whatever the screen cuts off the destination is cut off the source.
      EXPECT_EQ(b.dst.left - x, b.src.left - 32 * i);
      EXPECT_EQ(b.dst.top - y, b.src.top - 32 * j);
      EXPECT_EQ(b.dst.right - b.dst.left, b.src.right - b.src.left);
      EXPECT_EQ(b.dst.bottom - b.dst.top, b.src.bottom - b.src.top);
      EXPECT_GE(b.dst.left, 0);
      EXPECT_GE(b.dst.top, 0);
      EXPECT_LE(b.dst.right, 640);
      EXPECT_LE(b.dst.bottom, 480);
      EXPECT_EQ(b.src.left, std::max(32 * i, 32 * i - x));
      EXPECT_EQ(b.src.right, std::min(32 * i + 32, 32 * i + 640 - x));
      cut += b.dst.right - b.dst.left < 32 || b.dst.bottom - b.dst.top < 32;
    }
  }
  EXPECT_EQ(next, blits.size());
  EXPECT_GT(cut, 0);
}

TEST_F(ScrollShatter, TheNewBlockShowsOnlyWhereTilesHaveLanded) {
  Frames(180);
  EXPECT_TRUE(Landed().empty());
  EXPECT_TRUE(MapCells().empty());
  bool some = false;
  for (int f = 0; f < 8; ++f) {
    Frames(5);
    SCOPED_TRACE(testing::Message() << "counter " << shatter_->counter);
    const std::set<Cell> landed = Landed();
    some = some || (!landed.empty() && landed.size() < 300u);
    // The ground layer covers the whole block: every landed cell and no
    // other draws.
    EXPECT_EQ(MapCells(), landed);
  }
  EXPECT_TRUE(some);
}

TEST_F(ScrollShatter, TheEventGoesToItsClosingLabelAt225AndTheEndBringsTheMusic) {
  Frames(60);
  EXPECT_EQ(shatter_->event->GetWindowKind(), WINDOW_ITEMNAME);
  Frames(164);
  ASSERT_EQ(shatter_->counter, 224);
  // The script has closed its window and stands on its STOP.
  EXPECT_EQ(shatter_->event->GetWindowKind(), WINDOW_NONE);
  EXPECT_FALSE(GameFlags->GetBit(MAGIC_SCROLL_TAIL_BIT));
  Frames(1);
  EXPECT_FALSE(GameFlags->GetBit(MAGIC_SCROLL_TAIL_BIT));
  // The label's part runs in the next step.
  Frames(1);
  EXPECT_TRUE(GameFlags->GetBit(MAGIC_SCROLL_TAIL_BIT));
  Frames(13);
  EXPECT_NE(GetBGM(), static_cast<i32>(FIELD_AREA_MUSIC));
  EXPECT_TRUE(Frame());
  EXPECT_EQ(shatter_->counter, 240);
  EXPECT_EQ(GetBGM(), static_cast<i32>(FIELD_AREA_MUSIC));
  // Every tile has come down by then.
  EXPECT_EQ(Landed().size(), 300u);
}

}  // namespace
