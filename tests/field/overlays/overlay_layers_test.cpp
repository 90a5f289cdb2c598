// The overlay's picture layers and tints: what each type draws in the field's
// frame under the block, map flags, evening, night and mist it finds, how the
// layers move from frame to frame, and their sounds.

#include "field/overlays/overlay_layers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/file_system.h"
#include "app/game_rand.h"
#include "app/sound.h"
#include "field/map/map_flags.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "tests/field/play_fixture.h"
#include "tools/lib/testdata_overlay_layers.h"
#include "tools/lib/wav_writer.h"

// Rectangles compared and printed in this file's checks (RectF lives in the
// global namespace, where lookup finds these).
static bool operator==(const RectF& a, const RectF& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
static std::ostream& operator<<(std::ostream& os, const RectF& r) {
  return os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

using KitTesting::QuadRecord;

constexpr u8 kOverlaySlot = 9;
constexpr u8 kOverlayCode = 0x50;
constexpr i32 kLayerSound = 0x102;

// Where the effect runs: the current block, its map flags and the flag-store
// bits and numbers the types read.
struct Scene {
  u8 b1 = 0, b2 = 0;
  u32 mapflug = 0;
  bool evening = false, night = false, myst = false;
  i32 dest_map = 0;  // number 49
};

// One quad as a test expects it.
struct Quad {
  RectF dst, src;
  u32 color = 0xFFFFFFFF;
  i32 blend = 4;
  i32 filter = 1;  // -1: whatever the draws before left
};
void ExpectQuads(const std::vector<QuadRecord>& got, const std::vector<Quad>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("quad " + std::to_string(i));
    EXPECT_EQ(got[i].dst, want[i].dst);
    EXPECT_EQ(got[i].src, want[i].src);
    EXPECT_EQ(got[i].color, want[i].color) << std::hex << got[i].color;
    EXPECT_EQ(got[i].blend, want[i].blend);
    if (want[i].filter >= 0) {
      EXPECT_EQ(got[i].filter, want[i].filter);
    }
    EXPECT_FALSE(got[i].rotated);
  }
}

RectF R(f32 x, f32 y, f32 w, f32 h) { return RectF{}.Set(x, y, w, h); }

const RectF kEdge = R(-2, -2, 644, 484);
const RectF kScreen = R(0, 0, 640, 480);

class OverlayLayers : public playtest::PlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlayTest::SetUp());
    Write("chara/OvLayers.bmp", MakeBmp(OverlayLayersPicture()));
    FrameFileDesc f;
    f.frames.push_back(charatest::Frame());
    f.textures[0] = "OvLayers.bmp";
    Entry(kOverlayCode, kOverlaySlot, f);
    KitTesting::SetRecording(true, false);
  }
  void TearDown() override {
    KitTesting::SetRecording(false, false);
    if (sound_) {
      KitSound::Finalize();
      SetFileLoader(nullptr);
    }
    PlayTest::TearDown();
  }

  CAreaEffect& effect() { return world().area_effect; }
  CTexture* picture() { return CharaEntries[kOverlaySlot].textures[0]; }

  void Apply(const Scene& s) {
    world().map.b1 = s.b1;
    world().map.b2 = s.b2;
    world().map.mapflug = s.mapflug;
    GameFlags->SetBit(MAP_EVENING, s.evening);
    GameFlags->SetBit(MAP_NIGHT, s.night);
    GameFlags->SetBit(MAP_MYST, s.myst);
    GameFlags->SetNum(NUM_HERO_DEST_MAP, s.dest_map);
  }
  void StartIn(u8 type, const Scene& s) {
    Apply(s);
    effect().Start(type, kOverlaySlot);
  }

  // The overlay's quads among those `run` draws.
  template <class F>
  std::vector<QuadRecord> OverlayQuads(F run) {
    const size_t before = KitTesting::CurrentQuads().size();
    run();
    const auto& all = KitTesting::CurrentQuads();
    std::vector<QuadRecord> out;
    for (size_t i = before; i < all.size(); ++i) {
      if (all[i].texture == picture()) out.push_back(all[i]);
    }
    return out;
  }
  // One field frame (update and draw); the overlay's quads of it.
  std::vector<QuadRecord> Frame() {
    return OverlayQuads([] { RunFieldFrame(); });
  }
  // The field's picture with the draw offset (5, -5) and a shake of 3, which
  // moves it by (3, -2) (the first two random numbers, 41 and 18467:
  // 41 % 7 - 3 and 18467 % 7 - 3): the overlay sees the offset (8, -7).
  std::vector<QuadRecord> ShakenDraw() {
    world().shake = 3;
    ResetGameRand();
    auto quads = OverlayQuads([&] { world().Draw(5, -5); });
    world().shake = 0;
    return quads;
  }

  // The area's own sound 2 (0x102), restarted by every request, so each
  // frame that requests it plays it.
  void LoadLayerSound() {
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(64, 1000), 22050, 1, &wav));
    Write("se/wind.wav", wav);
    KitTesting::UseHeadlessDrivers();
    SetFileLoader(&CFileSystem::LoadFile);
    KitSound::SetMaxSounds(256);
    ASSERT_TRUE(KitSound::Initialize());
    sound_ = true;
    InitSound();
    LoadExtraSE(kLayerSound - EXTRA_SE_BASE, "wind.wav", 1);
    KitTesting::TakeSoundEvents();
  }
  // Whether the frame's requests played the layer's sound.
  static bool SoundPlayed() {
    UpdateSE();
    bool played = false;
    for (const KitTesting::SoundEvent& e : KitTesting::TakeSoundEvents()) {
      played |= e.kind == KitTesting::SoundEvent::PLAY && e.path == "se\\wind.wav";
    }
    return played;
  }

  bool sound_ = false;
};

// --- What each type draws --------------------------------------------------------------

struct DrawCase {
  const char* what;
  u8 type;
  Scene scene;
  f32 x, y;   // the effect's position before the draw
  i32 alpha;  // and its level
  std::vector<Quad> quads;
};

// Drawn with the offset (8, -7): the layers follow it, the tints cover the
// screen wherever it is.
TEST_F(OverlayLayers, EachTypeDrawsItsQuadsUnderItsConditions) {
  Scene night, evening, dusk, myst, marker, day;
  night.night = true;
  evening.evening = true;
  dusk.night = dusk.evening = true;
  myst.myst = true;
  marker.b1 = 4;
  marker.b2 = 7;
  marker.mapflug = MAPFLUG_MARKER;
  const Quad look_a{R(8, -7, 640, 480), R(5, 1, 80, 60)};   // x = -40, y = -8
  const Quad look_b{R(8, -7, 640, 480), R(4, 63, 64, 48)};  // x = -40, y = 10
  const Quad dusk_night{kScreen, R(496, 496, 16, 16), 0xFFFFFFFF, 4, 0};
  const Quad dusk_evening{kScreen, R(496, 480, 16, 16), 0xFFFFFFFF, 4, 0};
  const std::vector<DrawCase> cases = {
      {"1: between the map layers", 1, day, 0, 0, 0, {{kEdge, R(1, 1, 78, 58), 0xFFFFFFFF, 4, -1}}},
      {"2: added at its level", 2, day, -40, 20, 144,
       {{R(8, -7, 640, 480), R(4, 46, 64, 48), 0x90FFFFFF, 2}}},
      {"3: look A", 3, day, -40, -8, 0, {look_a}},
      {"4: look A", 4, day, -40, -8, 0, {look_a}},
      {"5: look B", 5, day, -40, 10, 0, {look_b}},
      {"6: look B", 6, day, -40, 10, 0, {look_b}},
      {"7: nothing", 7, night, 0, 0, 0, {}},
      {"8 in (4, 7) after the marker: a glow", 8, marker, 0, 0, 0,
       {{kEdge, R(4, 196, 8, 8), 0xFFFFFFFF, 2}}},
      {"9: nothing", 9, night, 0, 0, 0, {}},
      {"10: always", 10, day, 0, 0, 0, {{kEdge, R(228, 76, 4, 4)}}},
      {"11 by day: nothing", 11, day, 0, 0, 0, {}},
      {"11 in the evening", 11, evening, 0, 0, 0, {{kEdge, R(4, 248, 4, 4)}}},
      {"12 at night", 12, night, 0, 0, 255, {{kEdge, R(65, 49, 14, 14)}}},
      {"13 by day: look A", 13, day, -40, -8, 0, {look_a}},
      {"13 at night", 13, night, -40, -8, 0, {{kScreen, R(64, 192, 32, 32), 0xFFFFFFFF, 4, 0}}},
      {"14 by day: nothing", 14, day, 0, 0, 0, {}},
      {"14 at night", 14, night, 0, 0, 0, {{kScreen, R(96, 64, 32, 32), 0xFFFFFFFF, 4, 0}}},
      {"22: look B", 22, day, -40, 10, 0, {look_b}},
      {"23: look B", 23, day, -40, 10, 0, {look_b}},
      {"27 by day: look B", 27, day, -40, 10, 255, {look_b}},
      {"27 in the evening", 27, evening, -40, 10, 255, {dusk_evening}},
      {"27 at night", 27, night, -40, 10, 255, {dusk_night}},
      {"27: night wins over evening", 27, dusk, -40, 10, 255, {dusk_night}},
      {"28 by day: look A", 28, day, -40, -8, 255, {look_a}},
      {"28 in mist", 28, myst, -40, -8, 255, {{kEdge, R(0, 208, 64, 48), 0xFFFFFFFF, 2}}},
      {"28 in the evening at 255: column 255", 28, evening, 0, 0, 255,
       {{kScreen, R(255, 192, 1, 1), 0xFFFFFFFF, 4, 0}}},
      {"28 in the evening at 0: column 128", 28, evening, 0, 0, 0,
       {{kScreen, R(128, 192, 1, 1), 0xFFFFFFFF, 4, 0}}},
      {"28 in the evening at 239: column 247", 28, evening, 0, 0, 239,
       {{kScreen, R(247, 192, 1, 1), 0xFFFFFFFF, 4, 0}}},
      {"28 at night", 28, night, 0, 0, 255, {dusk_night}},
      {"28: night wins over evening", 28, dusk, 0, 0, 255, {dusk_night}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartIn(c.type, c.scene);
    effect().x = c.x;
    effect().y = c.y;
    effect().alpha = c.alpha;
    ExpectQuads(ShakenDraw(), c.quads);
    // Type 1 lies between the map layers; the others over the effects.
    const auto back = OverlayQuads([&] { effect().DrawBack(0, 0); });
    EXPECT_EQ(back.size(), c.type == 1 ? 1u : 0u);
  }
}

TEST_F(OverlayLayers, TheStripsSwayInEightQuadsOverTheLowerScreen) {
  struct Case {
    const char* what;
    i32 dest_map;
    f32 x;
    f32 first_left;  // the first strip's left edge before the offset
  };
  const std::vector<Case> cases = {
      {"even column: from -256", 0x0102, 0, -256},
      {"odd column: half a strip on", 0x0203, 128, -128},
      {"at the range's top: stays", 0, -8, -8},
      {"at its bottom: stays", 0, -264, -264},
      {"below it", 0, -300, -44},
      {"far out after many scrolls", 0, 1.0e9f, -256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.dest_map = c.dest_map;
    StartIn(8, s);
    if (c.dest_map == 0) effect().x = c.x;
    EXPECT_EQ(effect().x, c.x);
    // Timer 0: GetSin is -1 and GetCos 0, so the pairs stand at y 296 and 320.
    std::vector<Quad> want;
    for (int i = 0; i < 4; ++i) {
      const f32 left = c.first_left + 256.0f * static_cast<f32>(i);
      want.push_back({R(left - 8 + 8, 296 - 7, 256, 192), R(0, 0, 256, 192), 0x9FFFFFFF, 2});
      want.push_back({R(left + 8 + 8, 320 - 7, 256, 192), R(0, 0, 256, 192), 0x9FFFFFFF, 2});
    }
    ExpectQuads(ShakenDraw(), want);
  }

  // A quarter turn on (timer 512, 128 frames) the pairs are at 320 and 344.
  StartIn(8, Scene{});
  for (int f = 0; f < 128; ++f) RunFieldFrame();
  EXPECT_EQ(effect().timer, 512);
  const auto quads = OverlayQuads([&] { world().Draw(0, 0); });
  ASSERT_EQ(quads.size(), 8u);
  EXPECT_EQ(quads[0].dst.y, 320.0f);
  EXPECT_EQ(quads[1].dst.y, 344.0f);

  // The marker glow belongs to block (4, 7) alone.
  Scene other;
  other.b1 = 4;
  other.b2 = 6;
  other.mapflug = MAPFLUG_MARKER;
  StartIn(8, other);
  EXPECT_EQ(ShakenDraw().size(), 8u);
}

// --- How the layers move ------------------------------------------------------------------

TEST_F(OverlayLayers, Type3DriftsAcrossZeroAndBackIntoItsSquare) {
  StartIn(3, Scene{});
  effect().x = 1000.0f;
  f32 low = effect().x, high = effect().x;
  for (int f = 0; f < 2700; ++f) {
    RunFieldFrame();
    low = std::min(low, effect().x);
    high = std::max(high, effect().x);
  }
  // 1000 - 2700 x 0.375 = -12.5, once brought up by 1024.
  EXPECT_EQ(effect().x, 1011.5f);
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1024.0f);
  EXPECT_EQ(effect().vx, -0.375f);
  EXPECT_EQ(effect().vy, -0.0625f);
}

TEST_F(OverlayLayers, StartsTakeTheirPlaceFromTheBlockAndTheRandomSequence) {
  // Types 3, 4, 13 and 28: the first two random numbers 41 and 18467, below
  // 1024.
  for (const u8 type : {3, 4, 13, 28}) {
    SCOPED_TRACE(static_cast<int>(type));
    ResetGameRand();
    StartIn(type, Scene{});
    EXPECT_EQ(effect().x, 41.0f);
    EXPECT_EQ(effect().y, 35.0f);
  }
  EXPECT_EQ(effect().alpha, 255);

  // Types 5, 6, 22 and 27 anchor to the block; three frames bring the
  // position of block (3, 2) back one wrap step at a time.
  Scene block;
  block.b1 = 3;
  block.b2 = 2;
  for (const u8 type : {5, 6, 22, 27}) {
    SCOPED_TRACE(static_cast<int>(type));
    StartIn(type, block);
    EXPECT_EQ(effect().x, -1920.0f);
    EXPECT_EQ(effect().y, -960.0f);
    const f32 xs[] = {-1280, -640, 0}, ys[] = {-320, 320, 320};
    for (int f = 0; f < 3; ++f) {
      RunFieldFrame();
      EXPECT_EQ(effect().x, xs[f]);
      EXPECT_EQ(effect().y, ys[f]);
    }
    // Then it stays; a transition's slide moves it with the world.
    RunFieldFrame();
    EXPECT_EQ(effect().x, 0.0f);
    effect().Scroll(640, 0);
    RunFieldFrame();
    EXPECT_EQ(effect().x, 0.0f);
    effect().Scroll(-320, 480);
    RunFieldFrame();
    EXPECT_EQ(effect().x, 320.0f);
    EXPECT_EQ(effect().y, 480.0f);
  }

  // Type 23 flows up and left from the corner and wraps at once.
  StartIn(23, block);
  RunFieldFrame();
  EXPECT_EQ(effect().x, 639.5f);
  EXPECT_EQ(effect().y, 639.75f);
}

TEST_F(OverlayLayers, Type28FadesInStepsOf16WhileTheMarkerIsSet) {
  Scene s;
  StartIn(28, s);
  world().map.mapflug = MAPFLUG_MARKER;
  const i32 down[] = {239, 223, 207};
  for (const i32 a : down) {
    RunFieldFrame();
    EXPECT_EQ(effect().alpha, a);
  }
  for (int f = 0; f < 13; ++f) RunFieldFrame();
  EXPECT_EQ(effect().alpha, 0);
  RunFieldFrame();
  EXPECT_EQ(effect().alpha, 0);
  world().map.mapflug = 0;
  RunFieldFrame();
  EXPECT_EQ(effect().alpha, 16);
  for (int f = 0; f < 15; ++f) RunFieldFrame();
  EXPECT_EQ(effect().alpha, 255);
}

TEST_F(OverlayLayers, Type12DecidesOnNightOnceAtTheStart) {
  Scene day, night;
  night.night = true;
  StartIn(12, day);
  Apply(night);  // night falls in the area
  EXPECT_TRUE(Frame().empty());
  StartIn(12, night);
  Apply(day);  // and the morning comes
  EXPECT_EQ(Frame().size(), 1u);

  // Type 11 and 14 follow their bits every frame.
  StartIn(11, day);
  EXPECT_TRUE(Frame().empty());
  GameFlags->SetBit(MAP_EVENING, true);
  EXPECT_EQ(Frame().size(), 1u);
  StartIn(14, day);
  EXPECT_TRUE(Frame().empty());
  GameFlags->SetBit(MAP_NIGHT, true);
  EXPECT_EQ(Frame().size(), 1u);
}

// --- The gusting drift ----------------------------------------------------------------------

TEST_F(OverlayLayers, Type2sLevelFollowsItsSpeed) {
  struct Case {
    f32 vx;
    i32 alpha;
  };
  // 0 while |vx| < 32 / 22, 144 at -8.
  const Case cases[] = {{-1.0f, 0}, {-1.45f, 0}, {-1.5f, 1}, {-2.0f, 12},
                        {-8.0f, 144}, {-13.0f, 254}, {-14.0f, 255}, {0.5f, 0}};
  StartIn(2, Scene{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx);
    // A gust that holds the speed.
    GustCount = 100;
    GustStep = 0.0f;
    effect().vx = c.vx;
    effect().Update(0);
    EXPECT_EQ(effect().vx, c.vx);
    EXPECT_EQ(effect().alpha, c.alpha);
  }
}

TEST_F(OverlayLayers, Type2GustsTowardRandomSpeedsAndMovesTenTimesItsSpeed) {
  ResetGameRand();
  StartIn(2, Scene{});
  EXPECT_EQ(effect().vx, -2.0f);
  EXPECT_EQ(effect().alpha, 0);
  // First gust: target -1 - 41 % 8 = -2 over 18467 % 128 + 32 = 67 frames,
  // which is the speed it has.
  effect().Update(0);
  EXPECT_EQ(GustTarget, -2.0f);
  EXPECT_EQ(GustCount, 66);
  EXPECT_EQ(effect().vx, -2.0f);
  EXPECT_EQ(effect().x, -20.0f);
  for (int f = 1; f < 67; ++f) effect().Update(0);
  EXPECT_EQ(effect().x, -(67.0f * 20.0f - 640.0f * 2.0f));  // 1340 pixels, two widths off
  // Next: -1 - 6334 % 8 = -7 over 26500 % 128 + 32 = 36 frames.
  effect().Update(0);
  EXPECT_EQ(GustTarget, -7.0f);
  EXPECT_EQ(GustCount, 35);
  for (int f = 1; f < 36; ++f) {
    effect().Update(0);
    EXPECT_GT(effect().x, -640.0f);
    EXPECT_LE(effect().x, 0.0f);
  }
  EXPECT_NEAR(effect().vx, -7.0f, 1e-4);
  // The 36 float steps stop a hair short of -7, so 7 x 22 - 32 truncates to 121.
  EXPECT_EQ(effect().alpha, 121);
  EXPECT_EQ(GustCount, 0);

  // The gust is the program's: a reset starts it over.
  ResetGustingDrift();
  EXPECT_EQ(GustCount, 0);
  EXPECT_EQ(GustTarget, 0.0f);
  EXPECT_EQ(GustStep, 0.0f);
}

TEST_F(OverlayLayers, Type2PausedKeepsMovingWithoutItsSound) {
  ASSERT_NO_FATAL_FAILURE(LoadLayerSound());
  StartIn(2, Scene{});
  effect().Update(0);
  EXPECT_TRUE(SoundPlayed());
  const f32 x = effect().x;
  effect().Update(1);
  EXPECT_FALSE(SoundPlayed());
  EXPECT_NE(effect().x, x);
  RunFieldFrame();
  EXPECT_TRUE(SoundPlayed());
}

TEST_F(OverlayLayers, Type8PlaysItsSoundFirstAtFrame192AndEvenWhilePaused) {
  ASSERT_NO_FATAL_FAILURE(LoadLayerSound());
  StartIn(8, Scene{});
  EXPECT_EQ(effect().timer, 0);
  std::vector<int> frames;
  for (int f = 1; f <= 704; ++f) {
    RunFieldFrame();
    if (SoundPlayed()) frames.push_back(f);
  }
  EXPECT_EQ(frames, (std::vector<int>{192, 704}));
  // A transition's paused frames still play it: timer 2812 -> 2816 = 768 + 2048.
  effect().timer = 2812;
  effect().Update(1);
  EXPECT_TRUE(SoundPlayed());
}

// --- Shared pieces -----------------------------------------------------------------------------

TEST(OverlayWrap, GivesWhatTheStepLoopWouldWithoutLooping) {
  const f32 inf = std::numeric_limits<f32>::infinity();
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 v, lo, hi, want;
  };
  const Case cases[] = {
      {64.5f, 0, 128, 64.5f}, {0, 0, 128, 0},        {128, 0, 128, 128},
      {129, 0, 128, 1},       {256, 0, 128, 128},    {384.25f, 0, 128, 0.25f},
      {-0.5f, 0, 128, 127.5f}, {-128, 0, 128, 0},    {-300, 0, 64, 20},
      {65, 0, 64, 1},         {-8, -264, -8, -8},    {-7, -264, -8, -263},
      {-265, -264, -8, -9},   {80, -176, 80, 80},    {336, -176, 80, 80},
      {-177, -176, 80, 79},   {1.0e9f, -264, -8, -256}, {-1.0e9f, 0, 128, 0},
      {nan, 0, 128, 0},       {inf, -264, -8, -264}, {-inf, -176, 80, -176},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " in [" + std::to_string(c.lo) + ", " +
                 std::to_string(c.hi) + "]");
    EXPECT_EQ(WrapIntoRange(c.v, c.lo, c.hi), c.want);
  }
  // Values far beyond any the loop could finish on still land in the range.
  for (const f32 v : {3.0e38f, -3.0e38f, 1.7e10f}) {
    const f32 w = WrapIntoRange(v, 0, 64);
    EXPECT_GE(w, 0.0f);
    EXPECT_LE(w, 64.0f);
  }
}

TEST_F(OverlayLayers, LooksKeepTheirCutInsideTheRepeatAfterHugeScrolls) {
  for (const u8 type : {3, 5}) {
    SCOPED_TRACE(static_cast<int>(type));
    StartIn(type, Scene{});
    for (int i = 0; i < 4; ++i) effect().Scroll(2147483647, -2147483647 - 1);
    const auto quads = Frame();
    ASSERT_EQ(quads.size(), 1u);
    const f32 span = type == 3 ? 128.0f : 64.0f;
    EXPECT_GE(quads[0].src.x, 0.0f);
    EXPECT_LE(quads[0].src.x, span);
    EXPECT_GE(quads[0].src.y, 0.0f);
    EXPECT_LE(quads[0].src.y, span);
  }
}

TEST_F(OverlayLayers, AnEntryWithoutAPictureDrawsNothing) {
  UnloadCharaEntry(kOverlaySlot);
  FrameFileDesc f;
  f.frames.push_back(charatest::Frame());
  Entry(kOverlayCode, kOverlaySlot, f);  // no texture 0
  Scene s;
  s.night = true;
  for (const u8 type : {1, 2, 3, 5, 8, 10, 12, 13, 27, 28}) {
    SCOPED_TRACE(static_cast<int>(type));
    StartIn(type, s);
    effect().Update(0);
    const size_t before = KitTesting::CurrentQuads().size();
    effect().DrawBack(0, 0);
    effect().DrawFront(0, 0);
    EXPECT_EQ(KitTesting::CurrentQuads().size(), before);
  }
}

}  // namespace
