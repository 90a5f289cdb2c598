// Tile drawing on the recorded quad list: the layer order, masks, the turned
// block, the empty map and the glow of switch cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "app/math_tables.h"
#include "tests/field/map/map_fixture.h"

namespace maptest {
namespace {

// Holds the position and source rectangle of one tile quad; the defaulted == lets whole vectors of
// quads be compared with EXPECT_EQ.
struct Quad {
  f32 dx, dy, sx, sy, sw, sh;
  bool operator==(const Quad&) const = default;
};

void PrintTo(const Quad& q, std::ostream* os) {
  *os << "dst(" << q.dx << "," << q.dy << ") src(" << q.sx << "," << q.sy << "," << q.sw << ","
      << q.sh << ")";
}

class MapDraw : public MapWorldTest {
 protected:
  void SetUp() override {
    MapWorldTest::SetUp();
    KitTesting::SetRecording(true, false);
  }
  void TearDown() override {
    KitTesting::SetRecording(false, false);
    MapWorldTest::TearDown();
  }

  // Loads one block at (0, 0) and enters it.
  void Enter(const BlockDesc& block, u32 flags = 0, u8 clearType = 0) {
    AreaBlockDesc entry = Entry("a.mpf", 0, 0, flags);
    entry.clearType = clearType;
    LoadArea({{entry, block}});
    map().EnterBlock(0, 0);
  }

  // Draws and gives the quads that call queued.
  std::vector<KitTesting::QuadRecord> Draw(i32 layer, i32 x, i32 y, const u8* mask = nullptr) {
    // The count taken before the call leaves out quads recorded earlier in the test, so only
    // DrawLayer's own quads come back.
    const std::size_t before = KitTesting::CurrentQuads().size();
    map().DrawLayer(layer, x, y, mask);
    const auto& all = KitTesting::CurrentQuads();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  // The tile quads as positions, checking what every tile quad shares.
  std::vector<Quad> Tiles(const std::vector<KitTesting::QuadRecord>& quads) {
    // Every tile quad must be 32 by 32 from the tileset at z 32767, white, blend 1, filter 0 and
    // unrotated; only the fields that differ are kept.
    std::vector<Quad> out;
    for (const auto& q : quads) {
      EXPECT_EQ(q.texture, map().tileset);
      EXPECT_EQ(q.dst.width, 32.0f);
      EXPECT_EQ(q.dst.height, 32.0f);
      EXPECT_EQ(q.z, 32767.0f);
      EXPECT_EQ(q.color, 0xFFFFFFFFu);
      EXPECT_EQ(q.blend, 1);
      EXPECT_EQ(q.filter, 0);
      EXPECT_FALSE(q.rotated);
      out.push_back({q.dst.x, q.dst.y, q.src.x, q.src.y, q.src.width, q.src.height});
    }
    return out;
  }
};

// The source is the tile cell times 32, so TileCell(5, 1) gives (160, 32). The destination is the
// offset plus 32 per column and row, so column 19, row 3 at offset (8, -16) lands at (616, 80).
// Quads come column by column.
TEST_F(MapDraw, LayerDrawsItsTilesColumnByColumnWithTheOffset) {
  BlockDesc block;
  block.tiles[1][0][1] = TileCell(2, 0);
  block.tiles[1][14][0] = TileCell(0, 3);
  block.tiles[1][0][0] = TileCell(5, 1);
  block.tiles[1][3][19] = TileCell(255, 255);
  block.tiles[0][5][5] = TileCell(1, 1);  // another layer
  Enter(block);
  Kit3D::SetTextureFilter(1);
  Kit3D::SetBlendType(2);

  EXPECT_EQ(Tiles(Draw(1, 8, -16)), (std::vector<Quad>{
                                        {8, -16, 160, 32, 32, 32},      // column 0, row 0
                                        {8, 432, 0, 96, 32, 32},        // column 0, row 14
                                        {40, -16, 64, 0, 32, 32},       // column 1
                                        {616, 80, 8160, 8160, 32, 32},  // column 19, row 3
                                    }));
  EXPECT_EQ(Tiles(Draw(0, 0, 0)), (std::vector<Quad>{{160, 160, 32, 32, 32, 32}}));
  EXPECT_TRUE(Draw(2, 0, 0).empty());
}

TEST_F(MapDraw, MaskSkipsCellsByColumnAndRow) {
  BlockDesc block;
  block.FillTiles(0, 0, 0, 2, 2, TileCell(1, 0));
  Enter(block);
  u8 mask[BLOCK_COLUMNS][BLOCK_ROWS] = {};
  mask[0][1] = 1;  // column 0, row 1
  mask[1][0] = 1;  // column 1, row 0
  // Only cells whose mask byte is not 0 are drawn: of the four filled cells, (0, 0) and (1, 1)
  // give no quad.
  EXPECT_EQ(Tiles(Draw(0, 0, 0, &mask[0][0])),
            (std::vector<Quad>{{0, 32, 32, 0, 32, 32}, {32, 0, 32, 0, 32, 32}}));
}

TEST_F(MapDraw, UpsideDownBlockDrawsEveryTileTurnedHalfWay) {
  BlockDesc block;
  block.tiles[2][0][0] = TileCell(2, 1);
  block.tiles[2][14][19] = TileCell(1, 0);
  Enter(block, MAPFLUG_UPSIDE_DOWN);
  // The row 0, column 0 tile lands at the far corner (10 + 608, 20 + 448) and the last tile lands
  // at the offset. Each source rectangle starts 32 past its usual corner and has a width and
  // height of -32.
  EXPECT_EQ(Tiles(Draw(2, 10, 20)),
            (std::vector<Quad>{{618, 468, 96, 64, -32, -32}, {10, 20, 64, 32, -32, -32}}));
}

// With area 0 no layer draws a tile; layer 0 leaves the back buffer as cleared, while layer 2
// fills the screen, first to last pixel, with 0xFF040000.
TEST_F(MapDraw, EmptyMapDrawsNothingAndLayerTwoClearsTheScreen) {
  BlockDesc block;
  block.FillTiles(0, 0, 0, 20, 15, TileCell(1, 0));
  block.FillTiles(2, 0, 0, 20, 15, TileCell(1, 0));
  Enter(block);
  map().area = 0;
  std::vector<u32> pixels;
  Kit3D::Clear(1, 0xFF0000FF, 1.0f, 0);
  EXPECT_TRUE(Draw(0, 0, 0).empty());
  ASSERT_TRUE(KitTesting::ReadBackBuffer(pixels));
  EXPECT_EQ(pixels[0], 0xFF0000FFu);
  EXPECT_TRUE(Draw(2, 0, 0).empty());
  ASSERT_TRUE(KitTesting::ReadBackBuffer(pixels));
  EXPECT_EQ(pixels[0], 0xFF040000u);
  EXPECT_EQ(pixels[640 * 480 - 1], 0xFF040000u);
}

TEST_F(MapDraw, FullLayersFitTheSprite) {
  BlockDesc block;
  block.FillTiles(0, 0, 0, 20, 15, TileCell(1, 0));
  Enter(block);
  EXPECT_EQ(Draw(0, 0, 0).size(), 300u);
}

// The sine table as the glow reads it: only the phases of cell (0, 0) and
// (1, 0) at counter 0 are set, everything else reads 0.
class SwitchGlow : public MapDraw {
 protected:
  // SinTable is shared with every other test, so it is saved here and restored in TearDown. The
  // block gives switch attributes to row 0, columns 0 and 1, plus a marker at (5, 5) that gets no
  // glow.
  void SetUp() override {
    MapDraw::SetUp();
    std::copy(std::begin(SinTable), std::end(SinTable), saved_);
    std::fill(std::begin(SinTable), std::end(SinTable), 0.0f);
    SinTable[(85 * 16) % 2048] = 1.0f;   // red of cell (0, 0)
    SinTable[(42 * 16) % 2048] = -1.0f;  // green of cell (0, 0)
    SinTable[(4 * 16) % 2048] = 0.5f;    // blue of cell (1, 0)
    block_.tiles[1][0][0] = TileCell(1, 0);
    block_.attr[0][0] = ATTR_SWITCH;
    block_.attr[0][1] = ATTR_SWITCH | ATTR_SOLID_A;
    block_.attr[5][5] = ATTR_MARKER;
  }
  void TearDown() override {
    std::copy(std::begin(saved_), std::end(saved_), SinTable);
    MapDraw::TearDown();
  }
  f32 saved_[2048];
  BlockDesc block_;
};

// Reading each channel as 128 plus 127 times its sine value, truncated, gives the expected
// colours: 1 makes red 0xFF, -1 makes green 0x01, 0 makes 0x80 and 0.5 makes blue 0xBF. One glow
// per switch cell follows the tile quad, taken from the skin texture.
TEST_F(SwitchGlow, SwitchCellsGlowAdditivelyOverLayerOne) {
  Enter(block_, 0, 2);
  const auto quads = Draw(1, 4, 8);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].texture, map().tileset);
  const CTexture* skin = CSprite2D::GetTexture(world().hud.skin, 0);
  const u32 colors[] = {0xFFFF0180, 0xFF8080BF};
  for (int i = 0; i < 2; ++i) {
    const auto& q = quads[1 + i];
    EXPECT_EQ(q.texture, skin);
    EXPECT_EQ(q.blend, 2);
    EXPECT_EQ(q.filter, 0);
    EXPECT_EQ(q.dst.x, 4.0f + 32 * i);
    EXPECT_EQ(q.dst.y, 8.0f);
    EXPECT_EQ(q.src.x, 384.0f);
    EXPECT_EQ(q.src.y, 64.0f);
    EXPECT_EQ(q.src.width, 32.0f);
    EXPECT_EQ(q.color, colors[i]) << std::hex << q.color;
  }
}

TEST_F(SwitchGlow, NoGlowOnOtherLayersTypesOrOnceDecided) {
  // Glow needs clear type 2 and layer 1: layers 0 and 2 queue nothing, the fail flag leaves only
  // the tile quad, and clear type 1 draws no glow.
  Enter(block_, 0, 2);
  EXPECT_TRUE(Draw(0, 0, 0).empty());
  EXPECT_TRUE(Draw(2, 0, 0).empty());
  map().mapflug |= MAPFLUG_FAIL;
  EXPECT_EQ(Draw(1, 0, 0).size(), 1u);
  map().LeaveBlock();
  Enter(block_, 0, 1);
  EXPECT_EQ(Draw(1, 0, 0).size(), 1u);
}

TEST_F(SwitchGlow, GlowFollowsTheFrameCounterAcrossItsWrap) {
  Enter(block_, 0, 2);
  // Each Tick moves the counter by one; at 2 every phase reads a zeroed entry, so each channel is
  // 0x80.
  map().Tick();
  map().Tick();
  EXPECT_EQ(map().counter, 2u);
  // Counter 2 moves the phases off the set entries: every channel at 128.
  EXPECT_EQ(Draw(1, 0, 0)[1].color, 0xFF808080u);
  // 128 frames before the counter wraps to 0 the angles are 0's again.
  map().counter = 0u - 128u;
  // 0u - 128u wraps to 4294967168, and the glow there matches counter 0, so the phases carry on
  // across the unsigned wrap.
  EXPECT_EQ(Draw(1, 0, 0)[1].color, 0xFFFF0180u);
}

TEST_F(SwitchGlow, DamagedSineValuesStayInsideTheirChannel) {
  SinTable[(85 * 16) % 2048] = 1e30f;
  SinTable[(42 * 16) % 2048] = std::numeric_limits<f32>::quiet_NaN();
  SinTable[0] = -3.0f;
  Enter(block_, 0, 2);
  // 1e30 clamps to 0xFF, while NaN and -3 end as 0x00. Each value is kept to its own byte, so
  // alpha and the other channels are not disturbed.
  EXPECT_EQ(Draw(1, 0, 0)[1].color, 0xFFFF0000u);
}

}  // namespace
}  // namespace maptest
