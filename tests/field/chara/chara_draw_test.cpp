// The quads of one character, shot and effect: where they land, which cell
// they show, their colour and alpha, their turn and the sprite or batch they
// go through.

#include <gtest/gtest.h>

#include <vector>

#include "app/mode_request.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "tests/field/play_fixture.h"

namespace {

using KitTesting::QuadRecord;
using playtest::BodyDesc;
using playtest::kBodyA;
using playtest::kBodyASlot;

void ExpectRect(const RectF& r, f32 x, f32 y, f32 w, f32 h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, w);
  EXPECT_EQ(r.height, h);
}

class CharaDraw : public playtest::PlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlayTest::SetUp());
    KitTesting::SetRecording(true, false);
  }
  void TearDown() override {
    KitTesting::SetRecording(false, false);
    PlayTest::TearDown();
  }

  // The quads drawn by body.
  static std::vector<QuadRecord> DrawOne(CChara* c, i32 ox = 0, i32 oy = 0) {
    const size_t before = KitTesting::CurrentQuads().size();
    c->Draw(ox, oy);
    c->Flush();
    const auto& all = KitTesting::CurrentQuads();
    return std::vector<QuadRecord>(all.begin() + static_cast<long>(before), all.end());
  }
};

// A body of two pictures: frame 0 a cell of picture 0 with its hot spot near
// the feet, frame 1 the additive cell of picture 1, frame 2 a texture the
// entry does not have, frame 3 one without a picture name, frame 4 a blend
// outside 1, 2 and 4.
BodyDesc TwoPictureBody() {
  FrameDesc cell = charatest::Frame();
  cell.Cell(8, 4, 32, 48);
  cell.hotX = 16;
  cell.hotY = 40;
  FrameDesc additive = cell;
  additive.texture = 1;
  additive.blend = 2;
  FrameDesc noTexture = additive;
  noTexture.texture = 12;
  FrameDesc noPicture = additive;
  noPicture.texture = 2;
  FrameDesc badBlend = additive;
  badBlend.texture = 0;
  badBlend.blend = 3;
  BodyDesc d;
  d.frames = {cell, additive, noTexture, noPicture, badBlend};
  return d;
}

TEST_F(CharaDraw, ACharacterIsPlacedByItsHotSpotScaleHeightAndTheOffsets) {
  FrameFileDesc file = playtest::BodyFrames(TwoPictureBody());
  file.textures[0] = "body0.bmp";
  file.textures[1] = "body1.bmp";
  Entry(kBodyA, kBodyASlot, file);
  CChara* c = Place(kBodyA, 100.5f, 200.25f);
  c->wide_x = 1.5f;
  c->wide_y = 0.5f;
  c->trans = 200;

  auto quads = DrawOne(c, 3, -2);
  ASSERT_EQ(quads.size(), 1u);
  const QuadRecord& q = quads[0];
  EXPECT_EQ(q.texture, CharaEntries[kBodyASlot].textures[0]);
  // x: floor(100.5 - 16 x 1.5 + 3) = 79; y: floor(200.25 - 40 x 0.5 - 2) = 178.
  ExpectRect(q.dst, 79, 178, 48, 24);
  ExpectRect(q.src, 8, 4, 32, 48);
  EXPECT_EQ(q.z, 32767.0f);
  EXPECT_EQ(q.color, 0xC8FFFFFFu);
  EXPECT_FALSE(q.rotated);
  EXPECT_EQ(q.blend, 1);

  // Raised 16 pixels off the ground, it is drawn 16 pixels higher.
  c->pos_z = 16;
  quads = DrawOne(c, 3, -2);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].dst.y, 162.0f);

  // The frame picks the picture and the blend.
  c->SetFrame(1, 1);
  quads = DrawOne(c);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture, CharaEntries[kBodyASlot].textures[1]);
  EXPECT_EQ(quads[0].blend, 2);

  // A blend outside the three keeps the one last set.
  Kit3D::SetBlendType(4);
  c->SetFrame(4, 1);
  quads = DrawOne(c);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].blend, 4);

  // A texture the entry does not have, or has no picture for, draws nothing.
  for (u32 frame : {2u, 3u}) {
    c->SetFrame(frame, 1);
    EXPECT_TRUE(DrawOne(c).empty()) << "frame " << frame;
  }
}

TEST_F(CharaDraw, ColourShowsTransparencyInvulnerabilityAndTheHitFlash) {
  FrameFileDesc file = playtest::BodyFrames(TwoPictureBody());
  file.textures[0] = "body0.bmp";
  Entry(kBodyA, kBodyASlot, file);
  CChara* c = Place(kBodyA, 100, 100);
  const struct {
    const char* what;
    i32 trans;
    u8 invi;
    u16 flug_hit;
    u8 stop;
    i32 mode;
    bool drawn;
    u32 color;
  } cases[] = {
      {"plain", 200, 0, 0, 0, NONE, true, 0xC8FFFFFF},
      {"transparent", 0, 0, 0, 0, NONE, false, 0},
      {"transparent while invulnerable", 0, 5, 0, 0, NONE, false, 0},
      {"invulnerable, opaque", 255, 5, 0x80, 0, NONE, true, 0x80FFFFFF},
      {"invulnerable, faint", 50, 5, 0x80, 0, NONE, true, 0x80FFFFFF},
      {"invulnerable, hurts by touch", 255, 5, 0x08, 0, NONE, true, 0xC0FFFFFF},
      {"hit flash in field play", 255, 0, 0, 0x82, NONE, true, 0xFFFF40FF},
      {"hit flash during an event", 255, 0, 0, 0x82, EV, true, 0xFFFFFFFF},
      {"hit mark without flash", 255, 0, 0, 0x80, NONE, true, 0xFFFFFFFF},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    c->trans = k.trans;
    c->flug_invi = k.invi;
    c->flug_hit = k.flug_hit;
    c->flug_stop = k.stop;
    CurrentRequest.mode = k.mode;
    const auto quads = DrawOne(c);
    ASSERT_EQ(quads.size(), k.drawn ? 1u : 0u);
    if (k.drawn) {
      EXPECT_EQ(quads[0].color, k.color);
    }
  }
  CurrentRequest.mode = NONE;
}

class ObjectDraw : public CharaDraw {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaDraw::SetUp());
    // The same cell in every frame; the frames differ in picture half and
    // blend: 0 alpha, 1 alpha from the right half, 2 multiply, 3 additive, 4
    // a blend outside the three.
    std::vector<FrameDesc> frames;
    for (const auto& [texture, blend] :
         std::vector<std::pair<u8, u8>>{{0, 1}, {1, 1}, {0, 4}, {0, 2}, {0, 3}}) {
      FrameDesc f = charatest::Frame();
      f.Cell(16, 8, 32, 16);
      f.hotX = 16;
      f.hotY = 8;
      f.texture = texture;
      f.blend = blend;
      frames.push_back(f);
    }
    ShotEntry(frames);
    EffectEntry(frames);
  }

  static std::vector<QuadRecord> Queued(CChara* c, bool shot, i32 ox = 0, i32 oy = 0) {
    CSprite2D* const* batches = shot ? ShotBatches : EffectBatches;
    for (int i = 0; i < 3; ++i) CSprite2D::ClearQueue(batches[i]);
    if (shot) {
      c->DrawShot(ox, oy);
    } else {
      c->DrawEffect(ox, oy);
    }
    for (int i = 0; i < 3; ++i) CSprite2D::FlushQueue(batches[i]);
    const size_t before = KitTesting::CurrentQuads().size();
    EXPECT_TRUE(Kit3D::BeginScene());
    shot ? FlushShotBatches() : FlushEffectBatches();
    Kit3D::EndScene();
    const auto& all = KitTesting::CurrentQuads();
    return std::vector<QuadRecord>(all.begin() + static_cast<long>(before), all.end());
  }
};

TEST_F(ObjectDraw, ShotsAndEffectsTurnWithTheirFacingAndTakeTheirHalfOfThePicture) {
  for (bool shot : {true, false}) {
    SCOPED_TRACE(shot ? "shot" : "effect");
    CChara* c = shot ? Shot(100.5f, 50) : Effect(100.5f, 50);
    ASSERT_NE(c, nullptr);
    c->direc = 512;  // a quarter turn
    c->wide_x = 2.0f;
    c->pos_z = 4;

    auto quads = Queued(c, shot, 1, 2);
    ASSERT_EQ(quads.size(), 1u);
    // x: floor(100.5 - 16 x 2 + 1) = 69; y: 50 - 8 + 2 - 4 = 40.
    ExpectRect(quads[0].dst, 69, 40, 64, 16);
    ExpectRect(quads[0].src, 16, shot ? 8 : 264, 32, 16);
    EXPECT_TRUE(quads[0].rotated);
    EXPECT_EQ(quads[0].angle, 16384) << "a quarter of the kit's turn";
    EXPECT_EQ(quads[0].color, 0xFFFFFFFFu);

    // An odd texture takes the right half; transparency is queued all the same.
    c->SetFrame(1, 1);
    c->trans = 0;
    quads = Queued(c, shot);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].src.x, 272.0f);
    EXPECT_EQ(quads[0].color, 0x00FFFFFFu);

    // A blend outside the three queues nothing.
    c->SetFrame(4, 1);
    EXPECT_TRUE(Queued(c, shot).empty());
    c->Delete();
  }
}

TEST_F(ObjectDraw, BatchesDrawAlphaThenMultiplyThenAdditive) {
  for (bool shot : {true, false}) {
    SCOPED_TRACE(shot ? "shots" : "effects");
    // Queued additive, alpha, multiply: drawn alpha, multiply, additive.
    std::vector<CChara*> made;
    for (u16 frame : {3, 0, 2}) {
      made.push_back(shot ? Shot(10.0f * frame, 0, frame) : Effect(10.0f * frame, 0, frame));
    }
    CSprite2D* const* batches = shot ? ShotBatches : EffectBatches;
    for (int i = 0; i < 3; ++i) CSprite2D::ClearQueue(batches[i]);
    for (CChara* c : made) shot ? c->DrawShot(0, 0) : c->DrawEffect(0, 0);
    for (int i = 0; i < 3; ++i) CSprite2D::FlushQueue(batches[i]);
    const size_t before = KitTesting::CurrentQuads().size();
    ASSERT_TRUE(Kit3D::BeginScene());
    shot ? FlushShotBatches() : FlushEffectBatches();
    Kit3D::EndScene();
    const auto& all = KitTesting::CurrentQuads();
    ASSERT_EQ(all.size() - before, 3u);
    const int blends[] = {1, 4, 2};
    const f32 xs[] = {0 - 16, 20 - 16, 30 - 16};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(all[before + i].blend, blends[i]);
      EXPECT_EQ(all[before + i].dst.x, xs[i]);
    }
    for (CChara* c : made) c->Delete();
  }
}

}  // namespace
