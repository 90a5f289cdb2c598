// The field's picture: the order of map layers and pools, characters sorted
// by their height on the screen, and the screen shake.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_rand.h"
#include "field/map/map_flags.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "tests/field/play_fixture.h"

namespace {

using KitTesting::QuadRecord;
using playtest::BodyDesc;
using playtest::kBodyA;
using playtest::kBodyASlot;

class FieldDraw : public playtest::PlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlayTest::SetUp());
    KitTesting::SetRecording(true, false);
    BodyDesc body;
    body.texture = "body.bmp";
    body.frames[0].Cell(0, 0, 16, 16);
    body.frames[0].hotX = 8;
    body.frames[0].hotY = 8;
    Body(kBodyA, kBodyASlot, body);
    FrameDesc f = charatest::Frame();
    f.Cell(0, 0, 8, 8);
    ShotEntry({f});
    EffectEntry({f});
  }
  void TearDown() override {
    KitTesting::SetRecording(false, false);
    PlayTest::TearDown();
  }

  // The quads of one CField::Draw.
  std::vector<QuadRecord> DrawField(i32 ox = 0, i32 oy = 0) {
    const size_t before = KitTesting::CurrentQuads().size();
    world().Draw(ox, oy);
    const auto& all = KitTesting::CurrentQuads();
    return std::vector<QuadRecord>(all.begin() + static_cast<long>(before), all.end());
  }

  // The x of every character quad, in drawing order.
  std::vector<f32> CharaXs(const std::vector<QuadRecord>& quads) const {
    std::vector<f32> xs;
    for (const QuadRecord& q : quads) {
      if (q.texture == CharaEntries[kBodyASlot].textures[0]) xs.push_back(q.dst.x);
    }
    return xs;
  }
};

TEST_F(FieldDraw, LayersAndPoolsInTheirOrderAndLayerZeroUnderCharasUpsideDown) {
  // One tile per layer, each from its own tileset cell: layer n shows cell n + 1.
  CMap& map = world().map;
  map.area = 1;
  map.sprite = CSprite2D::Create(4800, 1, false);
  for (int layer = 0; layer < 3; ++layer) map.blocks[0][0].tiles[layer][2][2] = layer + 1;
  Place(kBodyA, 100, 100);
  Shot(50, 50);
  Effect(60, 60);

  const auto describe = [&](const std::vector<QuadRecord>& quads) {
    std::string order;
    for (const QuadRecord& q : quads) {
      if (q.texture == CharaEntries[kBodyASlot].textures[0]) {
        order += "chara ";
      } else if (q.rotated) {
        order += q.src.y >= 256 ? "effect " : "shot ";
      } else {
        // A turned tile's cell starts at its far corner.
        const int cell = static_cast<int>(q.src.x + std::min(q.src.width, 0.0f)) / 32;
        order += "layer" + std::to_string(cell - 1) + " ";
      }
    }
    return order;
  };
  EXPECT_EQ(describe(DrawField()), "layer2 layer1 chara layer0 effect shot ");
  map.mapflug = MAPFLUG_UPSIDE_DOWN;
  EXPECT_EQ(describe(DrawField()), "layer2 layer1 layer0 chara effect shot ");

  // Characters draw with point filtering, shots and effects with linear.
  for (const QuadRecord& q : DrawField()) {
    EXPECT_EQ(q.filter, q.rotated ? 1 : 0);
  }
}

TEST_F(FieldDraw, CharactersAreDrawnFromTheTopOfTheScreenDown) {
  // x tells them apart; slots 1.. in the order placed.
  const f32 ys[] = {300, 100, -50, 200, 100.9f};
  for (int i = 0; i < 5; ++i) Place(kBodyA, 40.0f * (i + 1), ys[i]);
  world().charas[4].Delete();  // a freed slot keeps its old key but draws nothing
  const auto xs = CharaXs(DrawField());
  // y -50 first, the two at 100 (whole pixels alike) in slot order, then
  // 300.
  EXPECT_EQ(xs, (std::vector<f32>{120 - 8, 80 - 8, 200 - 8, 40 - 8}));
  EXPECT_GT(CompareDrawKey(5 << 16 | 2, 60 << 16 | 1), 0) << "only the height counts";
}

TEST_F(FieldDraw, TheShakeJittersTheWholeFieldWithinItsReach) {
  Place(kBodyA, 100, 100);  // drawn at (92, 92) when still
  const struct {
    i32 shake;
    i32 reach;
    i32 firstX, firstY;  // from the first two random numbers, 41 and 18467
  } cases[] = {
      {15, 9, 41 % 19 - 9, 18467 % 19 - 9},
      {11, 9, 41 % 19 - 9, 18467 % 19 - 9},
      {10, 10, 41 % 21 - 10, 18467 % 21 - 10},
      {3, 3, 41 % 7 - 3, 18467 % 7 - 3},
      {0, 0, 0, 0},
      {-4, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shake);
    ResetGameRand();
    world().shake = c.shake;
    const auto first = DrawField(5, -5);
    const auto xs = CharaXs(first);
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_EQ(xs[0], 92 + 5 + c.firstX);
    for (const QuadRecord& q : first) {
      if (q.texture == CharaEntries[kBodyASlot].textures[0]) {
        EXPECT_EQ(q.dst.y, 92 - 5 + c.firstY);
      }
    }
    int lowX = 0, highX = 0;
    for (int frame = 0; frame < 400; ++frame) {
      const auto quads = DrawField();
      for (const QuadRecord& q : quads) {
        if (q.texture != CharaEntries[kBodyASlot].textures[0]) continue;
        const int dx = static_cast<int>(q.dst.x) - 92, dy = static_cast<int>(q.dst.y) - 92;
        ASSERT_LE(std::abs(dx), c.reach);
        ASSERT_LE(std::abs(dy), c.reach);
        lowX = std::min(lowX, dx);
        highX = std::max(highX, dx);
      }
    }
    EXPECT_EQ(lowX, -c.reach);
    EXPECT_EQ(highX, c.reach);
    if (c.shake <= 0) {
      EXPECT_EQ(GameRand(), 41) << "no shake draws no random number";
    }
  }
}

}  // namespace
