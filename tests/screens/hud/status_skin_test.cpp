// The window skin of the test data set: every rectangle the status display
// reads has a colour of its own in status.bmp, and a drawn frame shows it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "field/map/map_flags.h"
#include "tests/screens/hud/status_hud_fixture.h"
#include "tests/support/built_field_fixture.h"

namespace hudtest {
namespace {

// Sources with a negative width or height are first turned around with min and max. For example, x
// 10 with width -4 spans 6 to 10, and both edges must lie within the region.
bool Inside(const RectF& src, const SkinRegion& r) {
  // A mirrored source covers the same pixels as the plain one.
  const f32 x0 = std::min(src.x, src.x + src.width), x1 = std::max(src.x, src.x + src.width);
  const f32 y0 = std::min(src.y, src.y + src.height), y1 = std::max(src.y, src.y + src.height);
  return x0 >= static_cast<f32>(r.x) && y0 >= static_cast<f32>(r.y) &&
         x1 <= static_cast<f32>(r.x + r.w) && y1 <= static_cast<f32>(r.y + r.h);
}

// Each region needs a unique name and a unique colour that is neither the black key nor white. It
// must lie inside the 512 by 512 picture and show its own colour at all four corners.
TEST(StatusSkinPicture, RegionsAreApartInsideThePictureAndEachInItsOwnColour) {
  const std::vector<SkinRegion>& regions = StatusRegions();
  const Picture pic = StatusPicture();
  ASSERT_EQ(pic.Width(), 512);
  ASSERT_EQ(pic.Height(), 512);
  std::set<u32> colors;
  std::set<std::string> names;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const SkinRegion& r = regions[i];
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(names.insert(r.name).second);
    EXPECT_TRUE(colors.insert(r.rgb).second);
    EXPECT_NE(r.rgb, 0u) << "black is the colour key";
    EXPECT_NE(r.rgb, 0xFFFFFFu) << "white is the marks' colour";
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= 512 && r.y + r.h <= 512);
    for (const auto& [x, y] :
         {std::pair{r.x, r.y}, std::pair{r.x + r.w - 1, r.y}, std::pair{r.x, r.y + r.h - 1},
          std::pair{r.x + r.w - 1, r.y + r.h - 1}}) {
      EXPECT_EQ(pic.At(x, y), r.rgb) << x << "," << y;
    }
    for (std::size_t j = 0; j < i; ++j) {
      const SkinRegion& o = regions[j];
      // Rectangles are treated as half-open, so two regions that share an edge do not count as
      // overlapping.
      EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
          << "overlaps " << o.name;
    }
  }
}

class StatusSkinFrame : public HudTest {
 protected:
  // Every element of the display on screen at once.
  void ShowEverything() {
    GameFlags->SetNum(NUM_HP, 100);
    GameFlags->SetNum(STAT_MAXHP, 240);
    GameFlags->SetNum(NUM_MP, 1000);
    GameFlags->SetNum(STAT_MAXMP, 3840);
    GameFlags->SetNum(NUM_money, 1234567890);
    GameFlags->SetNum(NUM_exp, 987654321);
    GameFlags->SetNum(NUM_eq_item, 11);
    GameFlags->SetNum(NUM_eq_sword, 11);
    GameFlags->SetNum(NUM_f_time, 120 * 98);
    GameFlags->SetNum(F_MAPST_DEST, 0x177);
    GameFlags->SetNum(NUM_BOSS_MAXHP, 200);
    // Every third visited bit and every second mark bit among the first 64 are set, so both kinds
    // of cell are shown.
    for (i32 i = 0; i < 64; i += 3) GameFlags->SetBit(BIT_VISITED + i, true);
    for (i32 i = 0; i < 64; i += 2) GameFlags->SetBit(BIT_MAP_MARK + i, true);
    for (i32 bit : {BIT_HAS_MINIMAP, BIT_BOSS_GAUGE, BIT_ROOM_TIMER}) GameFlags->SetBit(bit, true);
    world().charas[3].hp = 120;
    // The boss points into the world's characters, with 120 HP out of NUM_BOSS_MAXHP 200.
    BossChara = &world().charas[3];
    ClearReward = {23, 2, 2, 2, 9, 8280};
  }
  void TearDown() override {
    // The global pointer is cleared before the base TearDown removes the world it points into.
    BossChara = nullptr;
    HudTest::TearDown();
  }
};

TEST_F(StatusSkinFrame, EveryQuadReadsOneRegion) {
  ShowEverything();
  std::vector<KitTesting::QuadRecord> quads;
  auto draw = [&] {
    for (const auto& q : DrawRecords()) quads.push_back(q);
  };
  // Each decision gets 140 updates, with a draw after each one. This records the banner through
  // its animation, and for the clear also the reward rows.
  for (u32 decision : {MAPFLUG_CLEAR, MAPFLUG_FAIL}) {
    world().map.mapflug = decision;
    hud().StartBanner();
    for (i32 i = 0; i < 140; ++i) {
      Run(1);
      draw();
    }
  }
  // The lamp turns over from allowed to refused, and twenty updates see the turn through.
  world().map.enemy_count = 1;  // the lamp turns over
  Run(20);
  draw();
  ASSERT_FALSE(quads.empty());
  for (const auto& q : quads) {
    bool found = false;
    // A quad passes if its source lies inside at least one region.
    for (const SkinRegion& r : StatusRegions()) found = found || Inside(q.src, r);
    EXPECT_TRUE(found) << "src " << q.src.x << "," << q.src.y << " " << q.src.width << "x"
                       << q.src.height;
  }
}

TEST_F(StatusSkinFrame, DrawnFrameShowsTheRegionsColours) {
  ShowEverything();
  Run(200);
  // Clearing to opaque black first means any pixel the display leaves alone reads 0, which differs
  // from every region colour.
  Kit3D::Clear(1, 0xFF000000, 1.0f, 0);
  hud().Draw(0);
  std::vector<u32> frame;
  ASSERT_TRUE(KitTesting::ReadBackBuffer(frame));
  // The back buffer is read as 640 pixels per row, and the alpha byte is masked off before
  // comparing with a region's RGB.
  auto at = [&](i32 x, i32 y) { return frame[static_cast<std::size_t>(y) * 640 + x] & 0xFFFFFF; };
  const struct {
    i32 x, y;
    const char* region;
  } pixels[] = {
      {125, 9, "HP full"},      {221, 9, "HP part"},     {225, 9, "HP empty"},
      {391, 9, "MP full"},      {157, 433, "digit 0"},   {141, 433, "digit 9"},
      {157, 457, "digit 1"},    {63, 61, "lamp on"},     {7, 9, "item icon 11"},
      {59, 9, "sword icon 11"}, {117, 49, "boss empty"}, {609, 35, "timer digit 8"},
  };
  for (const auto& p : pixels) {
    EXPECT_EQ(at(p.x, p.y), StatusRegion(p.region).rgb) << p.region;
  }
}

// The data set's pack, read through the file system as the game reads it.
class BuiltSkin : public fieldtest::BuiltFieldTest {
 protected:
  // The loader is set before the base SetUp builds the world, so status.bmp is read through the
  // file system. TearDown removes the loader only after the world is gone.
  void SetUp() override {
    SetFileLoader(&CFileSystem::LoadFile);
    BuiltFieldTest::SetUp();
  }
  void TearDown() override {
    BuiltFieldTest::TearDown();
    SetFileLoader(nullptr);
  }
};

TEST_F(BuiltSkin, StatusPictureLoadsFromThePackRoot) {
  EXPECT_EQ(CTexture::GetWidth(world_->hud.texture), 512);
  EXPECT_EQ(CTexture::GetHeight(world_->hud.texture), 512);
}

}  // namespace
}  // namespace hudtest
