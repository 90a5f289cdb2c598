// The particle overlays (types 15, 18, 19, 20 and 26) in a small world: the
// overlay entry draws from the particle overlays' test picture, the effect is
// started in a chosen area, block and block flags, and field frames run; the
// tests read the records, the quads each frame drew and the area sound 2.

#include "field/overlays/overlay_particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/game_rand.h"
#include "app/sound.h"
#include "field/map/map_flags.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "tests/field/play_fixture.h"
#include "tools/lib/testdata_overlay_particles.h"
#include "tools/lib/wav_writer.h"

namespace {

using KitTesting::QuadRecord;
using playtest::BodyDesc;

constexpr i8 kOverlaySlot = 9;
constexpr i8 kBareSlot = 8;  // an entry without pictures
constexpr u8 kOverlayCode = 0x50;
constexpr u8 kBareCode = 0x51;

struct Frame {
  std::vector<QuadRecord> quads;  // the overlay's, in drawing order
  bool sound = false;             // the area's sound 2 started
};

class OverlayParticles : public playtest::PlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlayTest::SetUp());
    SetFileLoader(&CFileSystem::LoadFile);
    Write(std::string("chara/") + OVERLAY_PARTICLES_PICTURE, MakeBmp(OverlayParticlesPicture()));
    FrameFileDesc f;
    f.frames.push_back(charatest::Frame());
    f.textures[0] = OVERLAY_PARTICLES_PICTURE;
    Entry(kOverlayCode, kOverlaySlot, f);
    picture_ = CharaEntries[kOverlaySlot].textures[0];
    ASSERT_NE(picture_, nullptr);
    FrameFileDesc bare;
    bare.frames.push_back(charatest::Frame());
    Entry(kBareCode, kBareSlot, bare);

    // The area's own sound 2, which every type of the family plays.
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    Write("se/area2.wav", wav);
    KitTesting::UseHeadlessDrivers();
    KitSound::SetMaxSounds(16);
    ASSERT_TRUE(KitSound::Initialize());
    LoadExtraSE(2, "area2.wav", 1);
    KitTesting::TakeSoundEvents();

    // The heroine stands at (320, 240) with her hit circle 16 high.
    BodyDesc heroine;
    heroine.cent = 16.0f;
    Body(CODE_PLAYER, PLAYER_ENTRY_SLOT, heroine);
    ASSERT_EQ(Place(CODE_PLAYER, 320.0f, 240.0f), PlayerChara);

    // The tests read the quads handed over; the pixels are not needed.
    KitTesting::SetRasterSkipped(true);
  }
  void TearDown() override {
    KitTesting::SetRasterSkipped(false);
    KitTesting::SetRecording(false, false);
    LoadExtraSE(2, "", 0);
    KitSound::Finalize();
    SetFileLoader(nullptr);
    PlayTest::TearDown();
  }

  CAreaEffect& fx() { return world().area_effect; }
  CMap& map() { return world().map; }

  // The area code, block and flags the effect starts in; the random sequence
  // from its start.
  void StartIn(u8 type, u8 area, u8 b1, u8 b2, u32 mapflug, i32 enemies = 0,
               i8 slot = kOverlaySlot) {
    map().area = area;
    map().b1 = b1;
    map().b2 = b2;
    map().mapflug = mapflug;
    map().enemy_count = enemies;
    ResetGameRand();
    fx().Start(type, static_cast<u8>(slot));
  }

  // One field frame and what the overlay drew in it.
  Frame Run() {
    KitTesting::SetRecording(true, false);
    const size_t before = KitTesting::CurrentQuads().size();
    RunFieldFrame();
    Frame out;
    const auto& all = KitTesting::CurrentQuads();
    for (size_t i = before; i < all.size(); ++i) {
      if (all[i].texture == picture_) out.quads.push_back(all[i]);
    }
    KitTesting::SetRecording(false, false);
    out.sound = SoundStarted();
    return out;
  }
  // n field frames; the numbers (from 1) of those in which the sound started.
  std::vector<int> RunFrames(int n) {
    std::vector<int> sounds;
    for (int i = 1; i <= n; ++i) {
      RunFieldFrame();
      if (SoundStarted()) sounds.push_back(i);
    }
    return sounds;
  }
  // The quads of one world draw at the offset given.
  std::vector<QuadRecord> DrawWorld(i32 ox, i32 oy) {
    KitTesting::SetRecording(true, false);
    const size_t before = KitTesting::CurrentQuads().size();
    world().Draw(ox, oy);
    std::vector<QuadRecord> out;
    const auto& all = KitTesting::CurrentQuads();
    for (size_t i = before; i < all.size(); ++i) {
      if (all[i].texture == picture_) out.push_back(all[i]);
    }
    KitTesting::SetRecording(false, false);
    return out;
  }

  static bool SoundStarted() {
    UpdateSE();
    bool started = false;
    for (const auto& e : KitTesting::TakeSoundEvents()) {
      started = started || (e.kind == KitTesting::SoundEvent::PLAY &&
                            e.path.find("area2.wav") != std::string::npos);
    }
    return started;
  }

  CTexture* picture_ = nullptr;
};

void ExpectRect(const RectF& r, f32 x, f32 y, f32 w, f32 h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

int ActiveSparks(const CAreaEffect& e) {
  int n = 0;
  for (const Spark& s : e.sparks->s) n += s.active;
  return n;
}

// --- Type 15 ---------------------------------------------------------------------

TEST_F(OverlayParticles, FallingParticlesStartUnderTheVeilOrAllAboveTheScreen) {
  // The first numbers of the random sequence are 41, 18467, 6334, 26500 and
  // 19169: particle 0 takes them.
  const struct {
    const char* what;
    u32 mapflug;
    i32 alpha;
    FallingParticle first;  // alpha, A, B, q, speed, y
  } cases[] = {
      {"switch off: spread down the screen under the veil", 0, 255,
       {0, 737, 35, 254.0f, 4.0625f, 41.0f}},
      {"switch on: all above the screen, no veil", MAPFLUG_EFFECT_A, 0,
       {0, 1924, 41, 307.0f, 4.96875f, -240.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartIn(OVERLAY_FALLING, 0x30, 0, 0, c.mapflug);
    ASSERT_NE(fx().drops, nullptr);
    EXPECT_EQ(fx().alpha, c.alpha);
    const FallingParticle& p = fx().drops->p[0];
    EXPECT_EQ(p.phaseA, c.first.phaseA);
    EXPECT_EQ(p.phaseB, c.first.phaseB);
    EXPECT_EQ(p.q, c.first.q);
    EXPECT_EQ(p.speed, c.first.speed);
    EXPECT_EQ(p.y, c.first.y);
    if (c.mapflug) {
      for (const FallingParticle& q : fx().drops->p) EXPECT_EQ(q.y, -240.0f);
    }

    // The veil from the first frame on, then the particles.
    const Frame f = Run();
    const size_t veil = c.alpha > 0 ? 1 : 0;
    ASSERT_EQ(f.quads.size(), veil + FALLING_PARTICLE_COUNT);
    if (veil) {
      const QuadRecord& q = f.quads[0];
      ExpectRect(q.dst, 0, 0, 640, 480);
      ExpectRect(q.src, 29, 1, 2, 2);
      EXPECT_EQ(q.color, 0xFFFFFFFFu);
      EXPECT_EQ(q.blend, 1);
      EXPECT_EQ(q.filter, 0);
    }
    for (size_t i = veil; i < f.quads.size(); ++i) {
      const QuadRecord& q = f.quads[i];
      ExpectRect(q.src, 20, 4, 12, 12);
      EXPECT_EQ(q.dst.width, 8.0f);
      EXPECT_EQ(q.blend, 2);
      EXPECT_EQ(q.filter, 1);
    }
  }
}

TEST_F(OverlayParticles, FallingParticlesSwayFadeInAndStartAgainBelowTheScreen) {
  StartIn(OVERLAY_FALLING, 0x30, 0, 0, 0);
  FallingParticle* p = fx().drops->p;
  // After the frame's step: B 2048 (sin -1, cos 0), q 100, y 178, so the
  // particle shows at y 178 - 50 = 128 with alpha 128 / 256 x 255 = 127; A
  // 512 (sin 0) adds nothing to it.
  p[0] = {0, 480, 2047, 98.0f, 4.0f, 174.0f};
  // B 512 (sin 0): shown at its own height, 497 is past 496, 496 is not.
  p[1] = {0, 0, 511, 300.0f, 4.0f, 493.0f};
  p[2] = {0, 0, 511, 300.0f, 4.0f, 492.0f};
  // Far above the screen: alpha 0, not below.
  p[3] = {0, 480, 511, 300.0f, 4.0f, -1.0e9f};
  const Frame f = Run();
  EXPECT_EQ(p[0].alpha, 127);
  EXPECT_EQ(p[3].alpha, 0);
  ASSERT_EQ(f.quads.size(), 1u + FALLING_PARTICLE_COUNT);
  const QuadRecord& q = f.quads[1];
  ExpectRect(q.dst, 316, 128, 8, 8);
  EXPECT_EQ(q.color, 0x7FFFFFFFu);
  EXPECT_EQ(f.quads[4].color, 0x00FFFFFFu);

  EXPECT_EQ(p[1].y, -240.0f) << "started again above the screen";
  EXPECT_GE(p[1].q, 240.0f);
  EXPECT_LT(p[1].q, 320.0f);
  EXPECT_EQ(p[2].y, 496.0f) << "still falling";
}

TEST_F(OverlayParticles, TheFallingParticlesVeilFadesOutWhileTheSwitchIsOn) {
  StartIn(OVERLAY_FALLING, 0x30, 0, 0, 0);
  RunFrames(3);
  EXPECT_EQ(fx().alpha, 255) << "no fade while the switch is off";
  map().mapflug |= MAPFLUG_EFFECT_A;
  Frame f = Run();
  ASSERT_FALSE(f.quads.empty());
  EXPECT_EQ(f.quads[0].color, 0xFDFFFFFFu);
  RunFrames(126);
  EXPECT_EQ(fx().alpha, 1);
  f = Run();
  EXPECT_EQ(fx().alpha, 0);
  EXPECT_EQ(f.quads.size(), static_cast<size_t>(FALLING_PARTICLE_COUNT)) << "no veil";
  map().mapflug = 0;
  RunFrames(2);
  EXPECT_EQ(fx().alpha, 0) << "once gone the veil does not come back";
}

// --- Types 18 and 20 ----------------------------------------------------------------

TEST_F(OverlayParticles, TheHeroinesLayerAndTheAreaPicturesOfTypeTwenty) {
  const QuadRecord layer = [] {
    QuadRecord q;
    // The heroine's anchor (320, 240 - 16) moves the picture by a tenth.
    q.dst.Set(-16, -16, 672, 512);
    q.src.Set(32, 41.6f, 64, 48);
    return q;
  }();
  const struct {
    const char* what;
    u8 type;
    u8 area;
    bool picture;
    RectF src;
    RectF dst;
    int glows;
  } cases[] = {
      {"type 18 anywhere", OVERLAY_FOLLOW_LAYER, 0x30, true, layer.src, layer.dst, 0},
      {"type 18 in the glows' area: no glows of its own", OVERLAY_FOLLOW_LAYER, 0x4A, true,
       layer.src, layer.dst, 0},
      {"type 20 in area 0x48: the heroine's layer", OVERLAY_GLOWS, 0x48, true, layer.src,
       layer.dst, 0},
      {"type 20 in area 0x49", OVERLAY_GLOWS, 0x49, true, RectF{8, 232, 16, 16},
       RectF{0, 0, 640, 480}, 0},
      {"type 20 in area 0x4A, with its glows", OVERLAY_GLOWS, 0x4A, true,
       RectF{40, 232, 16, 16}, RectF{0, 0, 640, 480}, GLOW_COUNT},
      {"type 20 below its areas: nothing", OVERLAY_GLOWS, 0x47, false, {}, {}, 0},
      {"type 20 above its areas: nothing", OVERLAY_GLOWS, 0x4B, false, {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartIn(c.type, c.area, 0, 0, 0);
    EXPECT_EQ(fx().x, 320.0f);
    EXPECT_EQ(fx().y, 224.0f);
    EXPECT_EQ(fx().alpha, 255);
    EXPECT_EQ(fx().timer, 120);
    EXPECT_EQ(fx().glows != nullptr, c.area == GLOW_AREA_GLOWS);
    const Frame f = Run();
    ASSERT_EQ(f.quads.size(), (c.picture ? 1u : 0u) + static_cast<size_t>(c.glows));
    if (c.picture) {
      const QuadRecord& q = f.quads[0];
      ExpectRect(q.src, c.src.x, c.src.y, c.src.width, c.src.height);
      ExpectRect(q.dst, c.dst.x, c.dst.y, c.dst.width, c.dst.height);
      EXPECT_EQ(q.color, 0xFFFFFFFFu);
      EXPECT_EQ(q.blend, 4);
    }
    for (size_t i = 1; i < f.quads.size(); ++i) {
      ExpectRect(f.quads[i].src, 72, 232, 16, 16);
      EXPECT_EQ(f.quads[i].blend, 2);
    }
  }
}

TEST_F(OverlayParticles, TheLayerFollowsTheHeroineAndStaysWhereSheWasWithoutHer) {
  for (const u8 type : {OVERLAY_FOLLOW_LAYER, OVERLAY_GLOWS}) {
    SCOPED_TRACE(static_cast<int>(type));
    PlayerChara->pos_x = 320.0f;
    PlayerChara->pos_y = 240.0f;
    StartIn(type, 0x48, 0, 0, 0);
    PlayerChara->pos_x = 100.0f;
    PlayerChara->pos_y = 200.0f;
    Frame f = Run();
    EXPECT_EQ(fx().x, 100.0f);
    EXPECT_EQ(fx().y, 184.0f);
    ASSERT_EQ(f.quads.size(), 1u);
    ExpectRect(f.quads[0].src, 54, 45.6f, 64, 48);

    // Without a heroine the layer keeps her last place (the field frame
    // itself needs her pointer: the effect is stepped alone).
    CChara* heroine = PlayerChara;
    PlayerChara = nullptr;
    fx().Update(0);
    const std::vector<QuadRecord> quads = DrawWorld(0, 0);
    PlayerChara = heroine;
    EXPECT_EQ(fx().x, 100.0f);
    EXPECT_EQ(fx().y, 184.0f);
    ASSERT_EQ(quads.size(), 1u);
    ExpectRect(quads[0].src, 54, 45.6f, 64, 48);
  }
  // Her record gone from the pool counts as no heroine too, at the start as
  // well: the anchor stays as it was.
  PlayerChara->Delete();
  fx().x = 7.0f;
  fx().y = 9.0f;
  StartIn(OVERLAY_GLOWS, 0x48, 0, 0, 0);
  EXPECT_EQ(fx().x, 0.0f) << "every start puts the anchor at 0";
  Run();
  EXPECT_EQ(fx().x, 0.0f);
  EXPECT_EQ(fx().y, 0.0f);
}

TEST_F(OverlayParticles, TheGlowsDriftBobAndFadeWithTheSwitch) {
  StartIn(OVERLAY_GLOWS, GLOW_AREA_GLOWS, 0, 0, 0);
  // Glow 0 from the first five numbers 41, 18467, 6334, 26500, 19169.
  const Glow& g0 = fx().glows->g[0];
  EXPECT_EQ(g0.phaseA, 41u);
  EXPECT_EQ(g0.phaseB, 35u);
  EXPECT_EQ(g0.stepB, 110u);
  EXPECT_EQ(g0.x, 260.0f);
  EXPECT_EQ(g0.y, 161.0f);
  EXPECT_FLOAT_EQ(g0.size, 0.654513889f);  // 161 / 288 / 2 + 0.375
  for (const Glow& g : fx().glows->g) {
    const f32 pace = std::abs(g.drift) / g.size;  // (r(16) / 16 + 0.125)
    EXPECT_GE(pace, 0.124f);
    EXPECT_LE(pace, 1.0626f);
  }

  Glow* g = fx().glows->g;
  // After the frame's step A, B and C are 512 (sin 0): level 128, so alpha
  // 128 x 255 / 256 = 127, at full size 16 and no bob.
  g[0] = {504, 504, 8, 100.0f, 50.0f, 508, 0.0f, 1.0f};
  // Past the left edge it comes in from the right; at the right edge it stays.
  g[1] = {0, 0, 0, -31.75f, 0.0f, 0, -0.5f, 1.0f};
  g[2] = {0, 0, 0, 672.0f, 0.0f, 0, 0.0f, 1.0f};
  g[3] = {0, 0, 0, 671.75f, 0.0f, 0, 0.5f, 1.0f};
  Frame f = Run();
  ASSERT_EQ(f.quads.size(), 1u + GLOW_COUNT);
  ExpectRect(f.quads[1].dst, 92, 42, 16, 16);
  EXPECT_EQ(f.quads[1].color, 0x7FFFFFFFu);
  EXPECT_EQ(g[1].x, 672.0f);
  EXPECT_EQ(g[2].x, 672.0f);
  EXPECT_EQ(g[3].x, -32.0f);

  // The switch fades the glows out in steps of 16 and back in.
  map().mapflug = MAPFLUG_EFFECT_A;
  RunFrames(1);
  EXPECT_EQ(fx().alpha, 239);
  RunFrames(15);
  f = Run();
  EXPECT_EQ(fx().alpha, 0);
  for (size_t i = 1; i < f.quads.size(); ++i) EXPECT_EQ(f.quads[i].color >> 24, 0u);
  EXPECT_EQ(f.quads[0].color, 0xFFFFFFFFu) << "the area's picture stays";
  map().mapflug = 0;
  RunFrames(1);
  EXPECT_EQ(fx().alpha, 16);
}

TEST_F(OverlayParticles, OnlyAreaFortyNineSoundsNowAndThen) {
  for (const u8 area : {u8{0x48}, u8{0x49}, u8{0x4A}}) {
    SCOPED_TRACE(static_cast<int>(area));
    StartIn(OVERLAY_GLOWS, area, 0, 0, 0);
    const std::vector<int> heard = RunFrames(120);
    if (area == GLOW_AREA_SOUNDS) {
      EXPECT_EQ(heard, std::vector<int>{120});
      EXPECT_GE(fx().timer, 180);
      EXPECT_LT(fx().timer, 420);
    } else {
      EXPECT_EQ(heard, std::vector<int>{});
      EXPECT_EQ(fx().timer, 120);
    }
  }
}

// --- Type 19 -----------------------------------------------------------------------

TEST_F(OverlayParticles, TheFlockComesOnlyToBlockSevenSevenWithEnemies) {
  const struct {
    const char* what;
    u8 b1, b2;
    i32 enemies;
    bool flock;
  } cases[] = {
      {"(7, 7) without enemies", 7, 7, 0, false},
      {"(6, 7) with enemies", 6, 7, 3, false},
      {"(7, 6) with enemies", 7, 6, 3, false},
      {"(7, 7) with enemies", 7, 7, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartIn(OVERLAY_FLASHES, 0x30, 0, 0, 0);  // a buffer of another type to free
    StartIn(OVERLAY_FLOCK, 0x30, c.b1, c.b2, 0, c.enemies);
    EXPECT_EQ(fx().sparks, nullptr);
    EXPECT_EQ(fx().motes != nullptr, c.flock);
    const Frame f = Run();
    EXPECT_EQ(f.quads.size(), c.flock ? 2u * FLYER_COUNT : 0u);
    if (!c.flock) {
      // Nothing to draw and nothing to hear, however long it runs.
      EXPECT_EQ(RunFrames(120), std::vector<int>{});
      EXPECT_TRUE(Run().quads.empty());
    }
  }
}

TEST_F(OverlayParticles, TheFlockIsHeardAtThirtyFliesFromNinetyAndLeavesForGood) {
  StartIn(OVERLAY_FLOCK, 0x30, 7, 7, 0, 2);
  Flyer* fl = fx().motes->f;
  // Flyer 0 from 41, 18467, 6334, 26500, 19169: x 41 - 1144, y 107 - 844,
  // speed 8.5 at angle 708, scale 129 / 256 + 1.
  EXPECT_EQ(fl[0].x, -1103.0f);
  EXPECT_EQ(fl[0].y, -737.0f);
  EXPECT_EQ(fl[0].scale_x, 1.50390625f);
  EXPECT_EQ(fl[0].scale_y, 1.50390625f);
  EXPECT_EQ(fl[0].count, 0);
  for (int i = 0; i < FLYER_COUNT; ++i) {
    EXPECT_EQ(fl[i].active, 1);
    EXPECT_GT(fl[i].vx, 0.0f) << "down and to the right";
    EXPECT_GT(fl[i].vy, 0.0f);
  }

  // The first frame: the shadows, then the flyers, in one draw.
  Frame f = Run();
  ASSERT_EQ(f.quads.size(), 2u * FLYER_COUNT);
  const QuadRecord& shadow = f.quads[0];
  ExpectRect(shadow.src, 129, 1, 26, 30);
  ExpectRect(shadow.dst, -1103.0f - 16.0f - 1.50390625f * 13.0f,
             -737.0f - 80.0f - 1.50390625f * 15.0f, 1.50390625f * 26.0f * 1.5f,
             1.50390625f * 30.0f * 1.5f);
  EXPECT_EQ(shadow.color, 0x40000000u);
  const QuadRecord& flyer = f.quads[FLYER_COUNT];
  ExpectRect(flyer.dst, -1103.0f - 1.50390625f * 13.0f, -737.0f - 1.50390625f * 15.0f,
             1.50390625f * 26.0f, 1.50390625f * 30.0f);
  EXPECT_EQ(flyer.color, 0xFFFFFFFFu);
  for (const QuadRecord& q : f.quads) EXPECT_EQ(q.blend, 1);

  const Flyer second = fl[1];
  EXPECT_EQ(RunFrames(88), std::vector<int>{29}) << "heard at clock 30";
  EXPECT_EQ(fl[0].count, 89);
  EXPECT_EQ(fl[0].x, -1103.0f) << "still waiting";
  EXPECT_EQ(fl[1].count, second.count);
  RunFrames(1);
  EXPECT_EQ(fl[0].count, 90);
  EXPECT_EQ(fl[0].x, -1103.0f + fl[0].vx) << "on its way at clock 90";
  EXPECT_EQ(fl[1].count, second.count + 1);
  EXPECT_EQ(fl[1].y, second.y + second.vy);

  // Flyers past the right or the bottom edge are gone and none come back.
  RunFrames(600);
  for (int i = 0; i < FLYER_COUNT; ++i) EXPECT_EQ(fl[i].active, 0) << i;
  EXPECT_TRUE(Run().quads.empty());
}

TEST_F(OverlayParticles, TheFlyersWingsBeatThroughFourCells) {
  const struct {
    i32 count;  // before the frame's step (flyer 1's count is not stepped before 90)
    RectF src;
    f32 half;
  } cases[] = {
      {0, {129, 1, 26, 30}, 13}, {3, {129, 1, 26, 30}, 13},  {4, {155, 1, 44, 30}, 22},
      {7, {155, 1, 44, 30}, 22}, {8, {201, 1, 26, 30}, 13},  {11, {201, 1, 26, 30}, 13},
      {12, {229, 1, 26, 30}, 13}, {15, {229, 1, 26, 30}, 13}, {16, {129, 1, 26, 30}, 13},
  };
  StartIn(OVERLAY_FLOCK, 0x30, 7, 7, 0, 2);
  Flyer& fl = fx().motes->f[1];
  fl.x = 100.0f;
  fl.y = 200.0f;
  fl.scale_x = 2.0f;
  fl.scale_y = 1.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    fl.count = c.count;
    const Frame f = Run();
    ASSERT_EQ(f.quads.size(), 2u * FLYER_COUNT);
    const QuadRecord& q = f.quads[FLYER_COUNT + 1];
    ExpectRect(q.src, c.src.x, c.src.y, c.src.width, c.src.height);
    ExpectRect(q.dst, 100.0f - 2.0f * c.half, 200.0f - 15.0f, 2.0f * c.src.width, 30.0f);
  }
}

// --- Type 26 -----------------------------------------------------------------------

TEST_F(OverlayParticles, AFlashComesWithItsSoundAndEightBurstsOfSparks) {
  StartIn(OVERLAY_FLASHES, 0x30, 0, 0, 0);
  EXPECT_EQ(fx().timer, 41);
  EXPECT_EQ(fx().alpha, -32);
  EXPECT_EQ(ActiveSparks(fx()), 0);

  // Before the flash: the full darkening, from the level cells' first.
  Frame f = Run();
  ASSERT_EQ(f.quads.size(), 1u);
  ExpectRect(f.quads[0].dst, 0, 0, 640, 480);
  ExpectRect(f.quads[0].src, 32, 224, 4, 4);
  EXPECT_EQ(f.quads[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(f.quads[0].blend, 4);
  EXPECT_EQ(f.quads[0].filter, 0);
  EXPECT_EQ(RunFrames(39), std::vector<int>{});

  f = Run();  // frame 41: the timer runs out
  EXPECT_TRUE(f.sound);
  EXPECT_EQ(fx().alpha, 31);
  EXPECT_GE(fx().timer, 120);
  EXPECT_LT(fx().timer, 240);
  // 64 + 64 + 56 + 48 + 40 + 32 + 24 + 16 sparks.
  EXPECT_EQ(ActiveSparks(fx()), 344);
  ASSERT_EQ(f.quads.size(), 1u + 344u);
  ExpectRect(f.quads[0].src, 31 * 4 + 28, 228, 4, 4);
  EXPECT_EQ(f.quads[0].blend, 2);
  EXPECT_EQ(f.quads[0].filter, 0);
  for (size_t i = 1; i < f.quads.size(); ++i) {
    const QuadRecord& q = f.quads[i];
    EXPECT_TRUE(q.rotated);
    ExpectRect(q.src, 4, 224, 4, 8);
    EXPECT_EQ(q.color >> 24, 0xFFu);
    EXPECT_EQ(q.blend, 2);
    EXPECT_EQ(q.filter, 1);
  }
  // The third burst's 56 sparks are 2048 / 56 = 36 apart.
  const Spark* s = fx().sparks->s;
  EXPECT_EQ(s[128].angle, 0u);
  EXPECT_EQ(s[129].angle, 36u);
  EXPECT_EQ(s[183].angle, 55u * 36u);
  EXPECT_EQ(f.quads[1 + 129].angle, 36 * 32);

  // The flash fades to the darkening, which recovers to -32 and stays.
  RunFrames(31);
  EXPECT_EQ(fx().alpha, 0);
  EXPECT_EQ(DrawWorld(0, 0).size(), static_cast<size_t>(ActiveSparks(fx()))) << "none at 0";
  RunFrames(40);
  EXPECT_EQ(fx().alpha, -32);
}

TEST_F(OverlayParticles, TheMarkerHoldsFlashesBackWhileSparksFlyingFinish) {
  StartIn(OVERLAY_FLASHES, 0x30, 0, 0, MAPFLUG_MARKER);
  EXPECT_EQ(RunFrames(300), std::vector<int>{}) << "no flash, no sound";
  EXPECT_EQ(fx().alpha, -32);
  EXPECT_EQ(ActiveSparks(fx()), 0);

  map().mapflug = 0;
  Frame f = Run();
  EXPECT_TRUE(f.sound) << "the first frame after the bit is cleared";
  EXPECT_EQ(ActiveSparks(fx()), 344);

  // Sparks live 64 to 127 frames, the flash's frame included.
  map().mapflug = MAPFLUG_MARKER;
  EXPECT_EQ(RunFrames(62), std::vector<int>{});
  EXPECT_EQ(ActiveSparks(fx()), 344);
  EXPECT_EQ(RunFrames(64), std::vector<int>{});
  EXPECT_EQ(ActiveSparks(fx()), 0);
  map().mapflug = 0;
  EXPECT_TRUE(Run().sound);
}

TEST_F(OverlayParticles, AFlashMakesOnlyAsManySparksAsThereAreFreeRecords) {
  StartIn(OVERLAY_FLASHES, 0x30, 0, 0, 0);
  Spark* s = fx().sparks->s;
  // 400 sparks still flying, in every other record first.
  for (int i = 0; i < 400; ++i) {
    const int k = i < 256 ? i * 2 : (i - 256) * 2 + 1;
    s[k] = {1, 100.0f, 100.0f, 0, 0.0f, 1000, 0};
  }
  fx().timer = 1;
  EXPECT_TRUE(Run().sound);
  EXPECT_EQ(ActiveSparks(fx()), SPARK_COUNT);
  EXPECT_EQ(DrawWorld(0, 0).size(), 1u + SPARK_COUNT) << "the largest draw fits the sprite";

  // EmitSparkBurst alone: the free records in order, angles 2048 / count
  // apart, the rest dropped.
  const struct {
    const char* what;
    int free;
    i32 count;
    int made;
  } cases[] = {
      {"all free", SPARK_COUNT, 64, 64},
      {"ten free", 10, 64, 10},
      {"none free", 0, 16, 0},
      {"a burst of none", SPARK_COUNT, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OverlaySparks sparks{};
    for (int i = 0; i < SPARK_COUNT - c.free; ++i) sparks.s[i].active = 1;
    EmitSparkBurst(&sparks, 10.0f, 20.0f, 3.0f, c.count);
    int made = 0;
    for (int i = SPARK_COUNT - c.free; i < SPARK_COUNT; ++i) {
      const Spark& k = sparks.s[i];
      if (!k.active) continue;
      EXPECT_EQ(k.angle, static_cast<u32>(2048 / c.count * made));
      EXPECT_EQ(k.x, 10.0f);
      EXPECT_EQ(k.y, 20.0f);
      EXPECT_GE(k.speed, 3.0f);
      EXPECT_LT(k.speed, 3.25f);
      EXPECT_GE(k.life, 64);
      EXPECT_LT(k.life, 128);
      ++made;
    }
    EXPECT_EQ(made, c.made);
  }
}

TEST_F(OverlayParticles, ASparkShrinksWithItsLifeAndCyclesItsColour) {
  StartIn(OVERLAY_FLASHES, 0x30, 0, 0, 0);
  fx().timer = 1000;
  Spark* s = fx().sparks->s;
  // After the frame's step each is at (100, 50.25) with life 64: size
  // (sin(64 x 128) + 1) / 8 + 64 / 114 = 0.5614035, turned 512 x 32.
  const struct {
    i32 age;  // after the step
    int shift;
    u32 channel;
  } cases[] = {
      {48, 16, 255},   // red: sin(48 x 8 + 640) = 1
      {176, 16, 127},  // red: sin(176 x 8 + 640) = -1
      {88, 8, 255},    // green: sin(88 x 8 + 320) = 1
      {128, 0, 255},   // blue: sin(128 x 8) = 1
      {64, 0, 191},    // blue: sin(512) = 0
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    s[i] = {1, 100.0f, 50.0f, 512, 0.0f, 65, cases[i].age - 1};
  }
  const Frame f = Run();
  ASSERT_EQ(f.quads.size(), 1u + std::size(cases));
  const f32 size = 64.0f / 114.0f;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].age);
    const QuadRecord& q = f.quads[1 + i];
    ExpectRect(q.dst, 100.0f - 2.0f * size, 50.25f - 4.0f * size, 4.0f * size, 8.0f * size);
    EXPECT_EQ(q.angle, 512 * 32);
    EXPECT_EQ(q.color >> cases[i].shift & 0xFF, cases[i].channel);
  }
}

// --- All of them ---------------------------------------------------------------------

TEST_F(OverlayParticles, APausedUpdateMovesOnlyWhatIgnoresThePause) {
  // Type 15 and types 18 and 20 read no pause; the flock and the flashes
  // stand still during a transition, sounds included.
  StartIn(OVERLAY_FALLING, 0x30, 0, 0, 0);
  const f32 y0 = fx().drops->p[0].y;
  fx().Update(1);
  EXPECT_NE(fx().drops->p[0].y, y0);

  StartIn(OVERLAY_GLOWS, GLOW_AREA_GLOWS, 0, 0, MAPFLUG_EFFECT_A);
  PlayerChara->pos_x = 10.0f;
  fx().Update(1);
  EXPECT_EQ(fx().x, 10.0f);
  EXPECT_EQ(fx().alpha, 239);

  StartIn(OVERLAY_FLOCK, 0x30, 7, 7, 0, 2);
  for (int i = 0; i < 100; ++i) fx().Update(1);
  EXPECT_EQ(fx().motes->f[0].count, 0);
  EXPECT_FALSE(SoundStarted());

  StartIn(OVERLAY_FLASHES, 0x30, 0, 0, 0);
  fx().sparks->s[0] = {1, 100.0f, 100.0f, 512, 2.0f, 50, 0};
  for (int i = 0; i < 100; ++i) fx().Update(1);
  EXPECT_EQ(fx().timer, 41);
  EXPECT_EQ(fx().alpha, -32);
  EXPECT_EQ(fx().sparks->s[0].x, 100.0f);
  EXPECT_EQ(fx().sparks->s[0].life, 50);
  EXPECT_FALSE(SoundStarted());
}

TEST_F(OverlayParticles, TheDrawOffsetAndTheShakeMoveWhatLiesOnTheMap) {
  // For each type, which of its quads (in drawing order) move with the
  // field's offset: the screen-wide veils, flashes and tints and the glows
  // stay, the layers, flyers and sparks move.
  const struct {
    const char* what;
    u8 type;
    u8 area;
    u8 b1, b2;
    i32 enemies;
    bool (*moves)(size_t i);
  } cases[] = {
      {"falling particles", OVERLAY_FALLING, 0x30, 0, 0, 0, [](size_t) { return false; }},
      {"type 18's layer", OVERLAY_FOLLOW_LAYER, 0x30, 0, 0, 0, [](size_t) { return true; }},
      {"type 20's tint and glows", OVERLAY_GLOWS, 0x4A, 0, 0, 0,
       [](size_t i) { return i == 0; }},
      {"the flock", OVERLAY_FLOCK, 0x30, 7, 7, 1, [](size_t) { return true; }},
      {"the flash and its sparks", OVERLAY_FLASHES, 0x30, 0, 0, 0,
       [](size_t i) { return i > 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartIn(c.type, c.area, c.b1, c.b2, 0, c.enemies);
    if (c.type == OVERLAY_FLASHES) fx().timer = 1;
    RunFrames(1);
    world().shake = 0;
    const std::vector<QuadRecord> still = DrawWorld(0, 0);
    // A shake of 3 adds the first two random numbers, 41 and 18467:
    // 41 % 7 - 3 = 3 and 18467 % 7 - 3 = -2.
    world().shake = 3;
    ResetGameRand();
    const std::vector<QuadRecord> moved = DrawWorld(5, -5);
    world().shake = 0;
    ASSERT_FALSE(still.empty());
    ASSERT_EQ(moved.size(), still.size());
    for (size_t i = 0; i < still.size(); ++i) {
      SCOPED_TRACE(i);
      const bool m = c.moves(i);
      // Sparks far from 0 lose a little to the float sums.
      EXPECT_NEAR(moved[i].dst.x - still[i].dst.x, m ? 8.0f : 0.0f, 1e-3f);
      EXPECT_NEAR(moved[i].dst.y - still[i].dst.y, m ? -7.0f : 0.0f, 1e-3f);
    }
  }
}

TEST_F(OverlayParticles, WithoutAPictureNothingIsQueuedAndFilteringEndsOn) {
  const struct {
    u8 type;
    u8 area;
    u8 b1, b2;
    i32 enemies;
  } cases[] = {
      {OVERLAY_FALLING, 0x30, 0, 0, 0}, {OVERLAY_FOLLOW_LAYER, 0x30, 0, 0, 0},
      {OVERLAY_GLOWS, 0x4A, 0, 0, 0},   {OVERLAY_FLOCK, 0x30, 7, 7, 1},
      {OVERLAY_FLASHES, 0x30, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    for (const i8 slot : {kBareSlot, static_cast<i8>(AREA_EFFECT_NO_ENTRY)}) {
      StartIn(c.type, c.area, c.b1, c.b2, 0, c.enemies, slot);
      KitTesting::SetRecording(true, false);
      const size_t before = KitTesting::CurrentQuads().size();
      for (int i = 0; i < 60; ++i) {
        fx().Update(0);
        fx().DrawBack(0, 0);
        fx().DrawFront(0, 0);
      }
      EXPECT_EQ(KitTesting::CurrentQuads().size(), before);
      KitTesting::SetRecording(false, false);
      EXPECT_EQ(Kit3D::GetTextureFilter(), 1);
    }
  }
}

}  // namespace
