// The area card transition over the test data set: its tiles' cells, alphas
// and turns as they spin in and out, the line, title and flash, the wait for
// a key with the area's music only then, and the walk-in at its end.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/key_assign.h"
#include "app/sound.h"
#include "field/transitions/scroll_manager.h"
#include "platform/dik.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_input.h"
#include "tests/support/built_field_fixture.h"

namespace {

using KitTesting::QuadRecord;

struct TileCase {
  int i, j;
  bool drawn;
  u32 alpha;
  i32 angle;
  f32 srcX, srcY;
};

class ScrollCard : public fieldtest::BuiltFieldTest {
 protected:
  void SetUp() override {
    BuiltFieldTest::SetUp();
    // Pictures load through the game's file system, from the pack.
    SetFileLoader(&CFileSystem::LoadFile);
    KitTesting::SetInjectedInput(true);
    KitTesting::ClearKeys();
    KitInput::Refresh();
    ResetInput();
    ResetKeyAssign();
    ResetMusic();
    world_->LoadArea(FIELD_AREA, 255, 255, 60);
    KitTesting::SetRecording(true, false);
    // The destination, as an exit or a script's AREA writes it.
    GameFlags->SetNum(NUM_HERO_DEST_MAP, CardTarget());
    card_ = std::make_unique<CScrollManager>(world_->hud.skin, CardTarget(), SCROLL_CARD, 4);
    // The road area's own picture and the card's background were found.
    ASSERT_EQ(CTexture::GetWidth(card_->card_picture), 256);
    ASSERT_EQ(CTexture::GetWidth(card_->card_bg), 256);
  }
  void TearDown() override {
    card_.reset();
    KitTesting::SetRecording(false, false);
    KitTesting::ClearKeys();
    KitInput::Refresh();
    KitTesting::SetInjectedInput(false);
    ResetInput();
    SetFileLoader(nullptr);
    BuiltFieldTest::TearDown();
  }

  // The road area's block, whose card picture is EvScrollArea\30.bmp.
  static u16 CardTarget() { return static_cast<u16>(MapCode(ROAD_AREA, 0, 0)); }

  // One frame as the runner plays it: input, update, draw, shown.
  bool Frame() {
    KitInput::Refresh();
    UpdateInput();
    const bool done = card_->Update();
    card_->Draw();
    Kit3D::Present(nullptr);
    return done;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_FALSE(Frame()) << "ended at frame " << i;
  }
  // Runs to the wait and past it with a press of game button 0.
  void PassTheWait() {
    Frames(42);
    ASSERT_EQ(card_->counter, 41);
    KitTesting::SetKey(GetKeyAssign(0), true);
    Frames(1);
    KitTesting::SetKey(GetKeyAssign(0), false);
    ASSERT_EQ(card_->counter, 60);
  }

  // The quad the last frame drew for tile (i, j), if any.
  std::optional<QuadRecord> Tile(int i, int j) const {
    for (const QuadRecord& q : KitTesting::LastFrameQuads()) {
      if (q.texture == card_->card_bg && q.dst.width == 40.0f && q.dst.x == 40.0f * i &&
          q.dst.y == 40.0f * j) {
        return q;
      }
    }
    return std::nullopt;
  }
  // Each tile's quad: drawn or not, its alpha, turn and source.
  void ExpectTiles(const std::vector<TileCase>& cases) const {
    for (const TileCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "tile (" << c.i << ", " << c.j << ")");
      const std::optional<QuadRecord> q = Tile(c.i, c.j);
      ASSERT_EQ(q.has_value(), c.drawn);
      if (!q) continue;
      EXPECT_EQ(q->color, c.alpha << 24 | 0xFFFFFF);
      EXPECT_TRUE(q->rotated);
      EXPECT_EQ(q->angle, c.angle);
      EXPECT_EQ(q->src.x, c.srcX);
      EXPECT_EQ(q->src.y, c.srcY);
      EXPECT_EQ(q->src.width, 40.0f);
      EXPECT_EQ(q->blend, 1);
      EXPECT_EQ(q->filter, 0);
    }
  }
  std::vector<QuadRecord> FromPicture() const {
    std::vector<QuadRecord> out;
    for (const QuadRecord& q : KitTesting::LastFrameQuads()) {
      if (q.texture == card_->card_picture) out.push_back(q);
    }
    return out;
  }
  std::vector<QuadRecord> Line() const {
    std::vector<QuadRecord> out;
    for (const QuadRecord& q : KitTesting::LastFrameQuads()) {
      if (q.texture == card_->card_bg && q.src.y == 248.0f) out.push_back(q);
    }
    return out;
  }

  std::unique_ptr<CScrollManager> card_;
};

TEST_F(ScrollCard, SpinInByColumnAndRowWithTheirCellsOfTheBackground) {
  Frames(10);
  ASSERT_EQ(card_->counter, 10);
  // Even columns come in from the top left, odd ones from the bottom right,
  // each at 16 alpha and 32 x 16 turn per step still to go.
  ExpectTiles({
      {0, 0, true, 255, 0, 0, 80},        // border, left end
      {2, 2, true, 191, 2048, 0, 0},      // the pattern
      {1, 11, true, 47, -6656, 40, 200},  // bottom border, left end
      {15, 11, true, 255, 0, 200, 200},   // bottom border, right end
      {1, 0, false, 0, 0, 0, 0},          // still 29 steps away
      {3, 5, false, 0, 0, 0, 0},
  });
  // The middle of the top border, and every tile is in place by counter 39.
  Frames(29);
  ExpectTiles(
      {{6, 1, true, 255, 0, 80, 120}, {1, 0, true, 255, 0, 40, 80}, {3, 5, true, 255, 0, 40, 40}});
}

TEST_F(ScrollCard, SpinOutFromTheCentreLeftHalfTurningOneWayRightTheOther) {
  PassTheWait();
  Frames(10);
  ASSERT_EQ(card_->counter, 70);
  ExpectTiles({
      {7, 5, true, 95, 5120, 40, 40},
      {8, 6, true, 95, -5120, 0, 0},
      {6, 5, true, 127, 4096, 0, 40},
      {0, 0, true, 255, 0, 0, 80},
      {12, 2, true, 255, 0, 0, 0},
  });
  // The centre is gone 16 steps after it started; the corners last.
  Frames(6);
  EXPECT_FALSE(Tile(7, 5).has_value());
  EXPECT_TRUE(Tile(0, 0).has_value());
}

TEST_F(ScrollCard, LineTitleAndFlashComeInAndGoOut) {
  Frames(10);
  // The line's halves grow from the centre (12 a frame), the source at 256
  // for 320 pixels; the title rises from 180 by 1, the flash narrows by 7/8
  // and thickens by 8/7.
  std::vector<QuadRecord> line = Line();
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[0].dst.x, 200.0f);
  EXPECT_EQ(line[0].dst.width, 120.0f);
  EXPECT_EQ(line[0].src.x, 96.0f);
  EXPECT_EQ(line[0].src.width, -96.0f);
  EXPECT_EQ(line[1].dst.x, 320.0f);
  EXPECT_EQ(line[1].src.x, 0.0f);
  EXPECT_EQ(line[1].src.width, 96.0f);
  EXPECT_EQ(line[0].dst.y, 262.0f);
  EXPECT_EQ(line[0].dst.height, 4.0f);
  EXPECT_EQ(line[0].color, 120u << 24 | 0xFFFFFF);
  std::vector<QuadRecord> picture = FromPicture();
  ASSERT_EQ(picture.size(), 4u);
  EXPECT_EQ(picture[0].dst.x, 150.0f);
  EXPECT_EQ(picture[0].dst.y, 170.0f);
  EXPECT_EQ(picture[0].src.width, 256.0f);
  EXPECT_EQ(picture[0].color, 70u << 24 | 0xFFFFFF);
  // The first 80 columns mirrored at the right end.
  EXPECT_EQ(picture[1].dst.x, 406.0f);
  EXPECT_EQ(picture[1].dst.width, 80.0f);
  EXPECT_EQ(picture[1].src.x, 80.0f);
  EXPECT_EQ(picture[1].src.width, -80.0f);
  // 4096 x (7/8)^10 wide, 8 x (8/7)^10 high, centred on (320, 240).
  EXPECT_NEAR(picture[2].dst.width, 1077.6f, 0.1f);
  EXPECT_NEAR(picture[2].dst.height, 30.41f, 0.01f);
  EXPECT_NEAR(picture[2].dst.x + picture[2].dst.width / 2, 320.0f, 0.01f);
  EXPECT_NEAR(picture[2].dst.y + picture[2].dst.height / 2, 240.0f, 0.01f);
  EXPECT_EQ(picture[2].src.y, 128.0f);
  EXPECT_EQ(picture[3].src.y, 192.0f);
  EXPECT_EQ(picture[3].color, 100u << 24 | 0xFFFFFF);

  Frames(29);
  line = Line();
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[0].dst.width, 320.0f);
  EXPECT_EQ(line[0].color, 0xFFFFFFFFu);
  picture = FromPicture();
  EXPECT_EQ(picture[0].dst.y, 160.0f);
  EXPECT_EQ(picture[2].dst.width, 512.0f);
  EXPECT_EQ(picture[2].dst.height, 64.0f);

  PassTheWait();
  Frames(10);
  // Leaving: the line's halves shrink toward the screen's edges by 15.
  line = Line();
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[0].dst.x, 0.0f);
  EXPECT_EQ(line[0].dst.width, 170.0f);
  EXPECT_EQ(line[0].src.x, 256.0f);
  EXPECT_EQ(line[0].src.width, -136.0f);
  EXPECT_EQ(line[1].dst.x, 470.0f);
  EXPECT_EQ(line[1].src.x, 120.0f);
  picture = FromPicture();
  ASSERT_EQ(picture.size(), 4u);
  EXPECT_EQ(picture[0].dst.y, 150.0f);
  EXPECT_EQ(picture[0].color, 95u << 24 | 0xFFFFFF);
  EXPECT_EQ(picture[2].color, 95u << 24 | 0xFFFFFF);
  EXPECT_NEAR(picture[2].dst.height, 16.84f, 0.01f);  // 64 x (7/8)^10
}

TEST_F(ScrollCard, WaitsAt41And42UntilAKeyAndOnlyThenStartsTheMusic) {
  const i32 bgm = static_cast<i32>(ROAD_AREA_MUSIC);
  Frames(400);
  EXPECT_EQ(card_->counter, 41);
  EXPECT_EQ(card_->show_capture, 1);
  EXPECT_NE(GetBGM(), bgm);

  // Each case starts a new card and puts its key down in frame 41: at 42 it
  // is held. Game button 0 counts only in the frame it is pressed.
  struct KeyCase {
    const char* name;
    int key;
    int downAt;  // the frame the key goes down
    bool ends;
  };
  const KeyCase cases[] = {
      {"button 0 held", GetKeyAssign(0), 41, false},
      {"button 0 pressed", GetKeyAssign(0), 42, true},
      {"button 1 held", GetKeyAssign(1), 41, true},
      {"button 2 held", GetKeyAssign(2), 41, false},
      {"button 3 held", GetKeyAssign(3), 41, true},
      {"skip key held", DIK_LCONTROL, 41, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    card_.reset();
    ResetMusic();
    card_ = std::make_unique<CScrollManager>(world_->hud.skin, CardTarget(), SCROLL_CARD, 4);
    Frames(c.downAt - 1);
    KitTesting::SetKey(c.key, true);
    Frames(42 - c.downAt + 1);
    KitTesting::SetKey(c.key, false);
    EXPECT_EQ(card_->counter, c.ends ? 60 : 41);
    EXPECT_EQ(GetBGM() == bgm, c.ends);
  }
}

TEST_F(ScrollCard, ShowsTheLiveFieldFrom94AndEndsWithTheWalkIn) {
  PassTheWait();
  Frames(33);
  EXPECT_EQ(card_->show_capture, 1);
  // Without an entry direction there is no walk: done at once.
  EXPECT_TRUE(Frame());
  EXPECT_EQ(card_->counter, 94);
  EXPECT_EQ(card_->show_capture, 0);
  EXPECT_TRUE(FromPicture().empty());
}

}  // namespace
