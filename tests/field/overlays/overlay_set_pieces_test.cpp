// The set-piece overlays in real field frames: what each type draws under
// its switches, flag bits, block and difficulty; the closing tiles, the bands
// that follow the map, the scenery's pieces, the rising object's sounds and
// the veil's climb; the buffers the types own.

#include "field/overlays/overlay_set_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "field/transitions/split_rect_set.h"
#include "tests/field/overlays/overlay_set_pieces_fixture.h"

namespace {

using setpieces::Quad;
using setpieces::SetPieceTest;
using setpieces::Spawned;

// Opaque white: the colour's top byte is the level the cases check, as 0x16FFFFFF and 0x80FFFFFF
// show.
constexpr u32 kWhite = 0xFFFFFFFF;
// The screen with two pixels to spare on every side: x from -2 to 642, y from -2 to 482.
constexpr RectF kEdgeToEdge{-2, -2, 644, 484};
constexpr RectF kScreen{0, 0, 640, 480};

// One row of the table: the state set before Begin, the number of frames to run, and the quads the
// last of those frames must draw.
struct DrawCase {
  const char* what;
  u8 type;
  u8 b1, b2;
  u32 mapflug;
  bool night, evening;
  i32 difficulty;
  bool ally;
  int frames;
  std::vector<Quad> want;
};

// The backdrop of type 29 in block (1, 0): three cuts, point sampled.
const std::vector<Quad> kBackdrop = {
    {0, {0, 0, 288, 480}, {0, 0, 288, 480}, kWhite, 1, 0},
    {0, {288, 0, 288, 480}, {0, 0, 288, 480}, kWhite, 1, 0},
    {0, {576, 0, 64, 480}, {0, 0, 64, 480}, kWhite, 1, 0},
};
// The extra quad goes after the three cuts, so the table expects type 29's night or evening quad
// to be drawn after the backdrop.
std::vector<Quad> BackdropAnd(Quad q) {
  std::vector<Quad> out = kBackdrop;
  out.push_back(q);
  return out;
}

// Each case sets every piece of state it reads, so nothing one case sets carries over into the
// next.
TEST_F(SetPieceTest, EachTypeDrawsWhatItsStateSays) {
  const DrawCase cases[] = {
      {"21 in block (4, 4): the pulse at its middle plus level 10.4",
       21,
       4,
       4,
       0,
       false,
       false,
       1,
       false,
       32,
       {{0, kEdgeToEdge, {130, 34, 12, 12}, 0x16FFFFFF, 1, 1}}},
      {"21 in block (4, 5) alike",
       21,
       4,
       5,
       0,
       false,
       false,
       1,
       false,
       32,
       {{0, kEdgeToEdge, {130, 34, 12, 12}, 0x16FFFFFF, 1, 1}}},
      {"21 in any other block: nothing", 21, 5, 4, 0, false, false, 1, false, 32, {}},
      {"24 at timer 1024",
       24,
       0,
       0,
       0,
       false,
       false,
       1,
       false,
       32,
       {{0, {288, 208, 64, 64}, {96, 192, 64, 64}, kWhite, 1, 1},
        {0, kEdgeToEdge, {132, 4, 120, 88}, kWhite, 4, 1},
        {0, {302, 192, 36, 48}, {160, 128, 40, 64}, kWhite, 2, 1}}},
      {"24 at timer 512",
       24,
       0,
       0,
       0,
       false,
       false,
       1,
       false,
       48,
       {{0, {288, 208, 64, 64}, {96, 192, 64, 64}, kWhite, 1, 1},
        {0, kEdgeToEdge, {130, 2, 124, 92}, kWhite, 4, 1},
        {0, {302, 192, 36, 48}, {80, 128, 40, 64}, kWhite, 2, 1}}},
      {"24 at timer 1536: the animation's second row",
       24,
       0,
       0,
       0,
       false,
       false,
       1,
       false,
       16,
       {{0, {288, 208, 64, 64}, {96, 192, 64, 64}, kWhite, 1, 1},
        {0, kEdgeToEdge, {130, 2, 124, 92}, kWhite, 4, 1},
        {0, {302, 192, 36, 48}, {0, 192, 40, 64}, kWhite, 2, 1}}},
      {"29 outside (0, 0): the backdrop alone", 29, 1, 0, 0, false, false, 1, false, 1, kBackdrop},
      {"29 at night", 29, 1, 0, 0, true, false, 1, false, 1,
       BackdropAnd({0, kScreen, {496, 496, 16, 16}, kWhite, 4, 0})},
      {"29 in the evening", 29, 1, 0, 0, false, true, 1, false, 1,
       BackdropAnd({0, kScreen, {496, 480, 16, 16}, kWhite, 4, 0})},
      {"29 when both bits are set: night", 29, 1, 0, 0, true, true, 1, false, 1,
       BackdropAnd({0, kScreen, {496, 496, 16, 16}, kWhite, 4, 0})},
      {"30 after 70 frames of 0x20: the object 6 frames on its way, the glow full",
       30,
       0,
       0,
       MAPFLUG_EFFECT_A,
       false,
       false,
       1,
       true,
       70,
       {{0, {290, 267.1171875f, 20, 48}, {0, 0, 20, 48}, 0x30FFFFFF, 1, 0, true, 0},
        {0, kScreen, {21, 1, 2, 2}, 0x40FFFFFF, 2, 0}}},
      {"30 without ally 4: no object, the glow all the same",
       30,
       0,
       0,
       MAPFLUG_EFFECT_A,
       false,
       false,
       1,
       false,
       70,
       {{0, kScreen, {21, 1, 2, 2}, 0x40FFFFFF, 2, 0}}},
      {"30 with 0x20 clear: nothing", 30, 0, 0, 0, false, false, 1, true, 70, {}},
      {"31 at difficulty 3 after 896 frames: level 128 on the pulse's zero",
       31,
       0,
       0,
       MAPFLUG_EFFECT_A,
       false,
       false,
       3,
       false,
       896,
       {{0, kScreen, {25, 1, 2, 2}, 0x80FFFFFF, 1, 0}}},
      {"31 after 256 frames: held at 255 on the pulse's top",
       31,
       0,
       0,
       MAPFLUG_EFFECT_A,
       false,
       false,
       3,
       false,
       256,
       {{0, kScreen, {25, 1, 2, 2}, kWhite, 1, 0}}},
      {"31 after 128 frames: below 0 on the pulse's zero",
       31,
       0,
       0,
       MAPFLUG_EFFECT_A,
       false,
       false,
       3,
       false,
       128,
       {}},
  };
  PictureEntry();
  // The body of code 4 is loaded once; only cases with ally set place one, since type 30 draws its
  // object only while such a character exists.
  playtest::BodyDesc ally;
  Body(4, 5, ally);
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Placed again for each case and deleted at its end, so a case without the ally finds none
    // left over.
    CChara* a = c.ally ? Place(4, 300, 300) : nullptr;
    GameFlags->SetBit(MAP_NIGHT, c.night);
    GameFlags->SetBit(MAP_EVENING, c.evening);
    GameFlags->SetNum(NUM_difficult, c.difficulty);
    map().mapflug = c.mapflug;
    // Begin comes after the state, so the type starts from the switches, flags and difficulty of
    // its own case.
    Begin(c.type, c.b1, c.b2);
    ExpectQuads(Frames(c.frames).quads, c.want);
    if (a) a->Delete();
  }
}

// Frames(n) hands back what the last of its n frames drew: ten frames give 157 quads, one frame's
// grid.
TEST_F(SetPieceTest, TheTilesWidenHalfAPixelAFrameWhileTheSwitchIsSetUntilTheyCloseTheScreen) {
  PictureEntry();
  Begin(17);
  // Without the switch the tiles have no width yet, so nothing is drawn.
  EXPECT_TRUE(Frames(5).quads.empty()) << "nothing before the switch";
  map().mapflug = MAPFLUG_EFFECT_A;
  // Ten frames at half a pixel each give the width of 5 checked below.
  auto quads = Frames(10).quads;
  // Two grids: 10 columns by 8 rows, then 11 by 7 shifted by half a tile, 80 + 77 = 157.
  ASSERT_EQ(quads.size(), 157u) << "10 x 8 and 11 x 7";
  // quads[0] and quads[1] are one column, 64 apart; quads[80] opens the shifted grid at (-32, 32);
  // quads[156] is its last tile at (608, 416).
  ExpectQuads({quads[0], quads[1], quads[80], quads[156]},
              {{0, {0, 0, 5, 32}, {96, 192, 32, 32}, kWhite, 1, 0},
               {0, {0, 64, 5, 32}, {96, 192, 32, 32}, kWhite, 1, 0},
               {0, {-32, 32, 5, 32}, {96, 192, 32, 32}, kWhite, 1, 0},
               {0, {608, 416, 5, 32}, {96, 192, 32, 32}, kWhite, 1, 0}});

  // Clearing the switch stops the widening without undoing it.
  map().mapflug = 0;
  EXPECT_EQ(Frames(20).quads[0].dst.width, 5.0f) << "they hold while the switch is clear";
  map().mapflug = MAPFLUG_EFFECT_A;
  // 10 + 117 = 127 frames of the switch: 127 x 0.5 = 63.5.
  EXPECT_EQ(Frames(117).quads[0].dst.width, 63.5f);
  quads = Frames(1).quads;
  // The 128th frame reaches 64, and the next 50 frames show it held there.
  EXPECT_EQ(quads[0].dst.width, 64.0f) << "128 frames of the switch";
  EXPECT_EQ(Frames(50).quads[0].dst.width, 64.0f);

  // At 64 pixels every pixel row and column of the screen lies under a tile.
  std::vector<bool> covered(640 * 480, false);
  // Each tile is clipped to the screen before its pixels are marked, so tiles hanging off an edge
  // mark only what they cover.
  for (const auto& q : quads) {
    for (int y = std::max(0, int(q.dst.y)); y < std::min(480, int(q.dst.y + q.dst.height)); ++y) {
      for (int x = std::max(0, int(q.dst.x)); x < std::min(640, int(q.dst.x + q.dst.width)); ++x) {
        covered[y * 640 + x] = true;
      }
    }
  }
  EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0);
}

// Block (4, 4) starts the glow; moving to block 5 makes it fall back.
TEST_F(SetPieceTest, TheGlowFallsBackToTheTurnItStartedInAndPausedFramesLeaveItAlone) {
  PictureEntry();
  Begin(21, 4, 4);
  Frames(330);  // timer 5120 and level 104, both held at their tops
  // Leaving blocks (4, 4) and (4, 5) turns the glow back while the 330 frames have it at its tops.
  map().b1 = 5;
  // 16 frames take the timer down to 4096, where it stays; the level has
  // lost 16 x 1.3.
  ExpectQuads(Frames(16).quads, {{0, kEdgeToEdge, {130, 34, 12, 12}, 0x53FFFFFF, 1, 1}});
  for (int i = 0; i < 100; ++i) effect().Update(1);  // a transition: nothing moves
  EXPECT_EQ(effect().timer, 4096);
  EXPECT_NEAR(effect().vy, 104.0f - 16 * 1.3f, 1e-3);
  // 64 more frames take 83.2 - 64 x 1.3 down to 0, so nothing is drawn.
  EXPECT_TRUE(Frames(64).quads.empty()) << "the level is gone and the pulse rests at its low";
  // The timer stays at 4096 while the level runs out.
  EXPECT_EQ(effect().timer, 4096);
}

// The bands' y is kept between -176 and 80 by whole bands of 256.
TEST_F(SetPieceTest, TheBandsFollowTheMapOnlyByScrollAndWrapWithoutLooping) {
  PictureEntry();
  Begin(25, 2, 1);  // row 1: y starts at -480
  auto quads = Frame().quads;
  // 15 bands plus 15 mirrored ones, whose source width is -128.
  ASSERT_EQ(quads.size(), 30u);
  // -480 is brought up by two bands of 256 to 32.
  ExpectQuads({quads[0], quads[1], quads[3], quads[14], quads[15], quads[29]},
              {{0, {0, 160, 128, 48}, {0, 160, 128, 48}, kWhite, 1, 1},
               {0, {0, 416, 128, 48}, {0, 160, 128, 48}, kWhite, 1, 1},
               {0, {128, 128, 128, 48}, {0, 160, 128, 48}, kWhite, 1, 1},
               {0, {512, 544, 128, 48}, {0, 160, 128, 48}, kWhite, 1, 1},
               {0, {0, 96, 128, 48}, {128, 160, -128, 48}, kWhite, 1, 1},
               {0, {512, 736, 128, 48}, {128, 160, -128, 48}, kWhite, 1, 1}});
  // Thirty more frames without scrolling leave the first band at 160.
  EXPECT_EQ(Frames(30).quads[0].dst.y, 160.0f) << "no movement of their own";

  // Each scroll starts from the y the row before left, so the rows only hold in this order; y
  // takes away the scroll, then whole bands of 256 bring it into range. Example: 48 + 32 = 80
  // stays, 80 + 1 = 81 becomes 81 - 256 = -175.
  const struct {
    i32 scroll;
    f32 y;
  } scrolls[] = {
      {-480, 0.0f},         // 512 is two bands above 80: 0
      {-48, 48.0f},         // inside the range: kept
      {-32, 80.0f},         // the top itself is inside
      {-1, -175.0f},        // 81: one band down
      {480000, -175.0f},    // -480175: 1875 bands up
      {-1920010, -165.0f},  // 1919835: 7500 bands down
      {-1013, 80.0f},       // 848: three bands down land on the top
      {768, -176.0f},       // -688: two bands up land on the bottom
  };
  // A frame is drawn after each scroll, and the test reads the band position that frame leaves.
  for (const auto& s : scrolls) {
    SCOPED_TRACE(s.scroll);
    effect().Scroll(0, s.scroll);
    Frame();
    EXPECT_EQ(effect().y, s.y);
  }
  // Positions a loop would never bring back end inside the range.
  for (const f32 y : {3.0e38f, -3.0e38f, std::numeric_limits<f32>::infinity(),
                      std::numeric_limits<f32>::quiet_NaN()}) {
    SCOPED_TRACE(y);
    effect().y = y;
    Frame();
    EXPECT_GE(effect().y, -176.0f);
    EXPECT_LE(effect().y, 80.0f);
  }
}

// The scenery of block (1, 0) has no pieces, yet the rumble still needs its second switch.
TEST_F(SetPieceTest, TheScenerySoundsItsRumbleOnceASecondWithItsSecondSwitchEvenWithoutPieces) {
  PictureEntry();
  Begin(29, 1, 0);
  EXPECT_EQ(effect().pieces, nullptr);
  // The marker and the first switch are set too, yet neither adds a draw: every frame shows the
  // backdrop alone.
  map().mapflug = MAPFLUG_EFFECT_B | MAPFLUG_EFFECT_A | MAPFLUG_MARKER;
  std::vector<int> rumbles;
  // Rumbles on frames 1, 61 and 121 mean one on the first frame with the switch and one every 60
  // frames after it.
  for (int frame = 1; frame <= 130; ++frame) {
    const auto out = Frame();
    ExpectQuads(out.quads, kBackdrop);
    for (int s : out.sounds) {
      EXPECT_EQ(s, 0xA8);
      rumbles.push_back(frame);
    }
  }
  EXPECT_EQ(rumbles, (std::vector<int>{1, 61, 121}));
  // No sparkles come from the scenery while it has no pieces.
  EXPECT_TRUE(setpieces::g_sparkles.empty());
  map().mapflug = 0;
  // With the switch cleared, no rumble follows, even after 120 frames.
  EXPECT_TRUE(Frames(120).sounds.empty());
}

// The first random numbers are 41, 18467, 6334, 26500, 19169, 15724, 11478,
// 29358, 26962, 24464.
TEST_F(SetPieceTest, ThePiecesTrembleWithTheMarkerAndKeepTheirLastJitter) {
  PictureEntry();
  // Begin with no block given makes pieces, which Begin(29, 1, 0) did not.
  Begin(29);
  ASSERT_NE(effect().pieces, nullptr);
  auto quads = Frame().quads;
  // Three backdrop cuts first, then fifteen pieces, all drawn with their angle.
  ASSERT_EQ(quads.size(), 3u + 15u);
  ExpectQuads({quads[3], quads[4], quads[15], quads[16], quads[17]},
              {{0, {376, 32, 112, 224}, {288, 288, 112, 224}, kWhite, 1, 0, true, 0},
               {0, {376, 96, 112, 224}, {288, 288, 112, 224}, kWhite, 1, 0, true, 0},
               {0, {88, 160, 112, 256}, {400, 0, 112, 256}, kWhite, 1, 0, true, 0},
               {0, {40, 144, 64, 224}, {400, 256, 64, 224}, kWhite, 1, 0, true, 0},
               {0, {472, 248, 112, 288}, {288, 0, 112, 288}, kWhite, 1, 0, true, 0}});

  // The random sequence is reset so each jitter below can be worked from the listed numbers.
  ResetGameRand();
  map().mapflug = MAPFLUG_MARKER;
  quads = Frame().quads;
  // x by r(3) - 1, y by r(5) - 2, piece by piece.
  EXPECT_EQ(quads[3].dst.x, 377.0f);  // 41 % 3 - 1
  EXPECT_EQ(quads[3].dst.y, 32.0f);   // 18467 % 5 - 2
  EXPECT_EQ(quads[4].dst.x, 376.0f);  // 6334 % 3 - 1
  EXPECT_EQ(quads[4].dst.y, 94.0f);   // 26500 % 5 - 2
  EXPECT_EQ(quads[5].dst.x, 281.0f);  // 19169 % 3 - 1
  EXPECT_EQ(quads[5].dst.y, 58.0f);   // 15724 % 5 - 2
  // The marker cleared, the pieces stay where their last jitter put them: piece 1 at x 377, piece
  // 2 at y 94.
  map().mapflug = 0;
  const auto later = Frames(3).quads;
  EXPECT_EQ(later[3].dst.x, 377.0f);
  EXPECT_EQ(later[4].dst.y, 94.0f);
  EXPECT_TRUE(setpieces::g_sparkles.empty()) << "no sparkles without 0x20";
}

TEST_F(SetPieceTest, ThePiecesLiftSpinAndSparkleWhileTheSwitchIsSet) {
  PictureEntry();
  Begin(29);
  map().mapflug = MAPFLUG_EFFECT_A;
  // The random sequence is reset just before the frame so the lift, spin and sparkle numbers below
  // match.
  ResetGameRand();
  auto out = Frame();
  // Piece 1 leaves at -1.0 and spins by (41 % 4 + 16) x (2 (18467 % 2) - 1) =
  // 17; its countdown ran out, so it sparkles at (r(112) + x, r(224) + y)
  // with the y drawn first: 6334 % 224 = 62, 26500 % 112 = 68.
  // Piece 2: -(19169 % 8) / 6, spin (15724 % 4 + 16) x -1.
  // Piece 3: -(29358 % 8) / 6 = -1, spin (26962 % 4 + 16) x -1.
  ExpectQuads({out.quads[3], out.quads[5]},
              {{0, {376, 31, 112, 224}, {288, 288, 112, 224}, kWhite, 1, 0, true, 17},
               {0, {280, 55, 112, 256}, {400, 0, 112, 256}, kWhite, 1, 0, true, -18}});
  // Piece 2 lifts by -(19169 % 8) / 6 = -1/6 from its y of 96.
  EXPECT_FLOAT_EQ(out.quads[4].dst.y, 96.0f - 1.0f / 6.0f);
  // Spin (15724 % 4 + 16) = 16, with the sign from 11478 % 2 = 0, which gives -1.
  EXPECT_EQ(out.quads[4].angle, -16);
  // The sparkle sits at (376 + 68, 31 + 62) = (444, 93), after piece 1 has lifted to y 31.
  EXPECT_EQ(setpieces::g_sparkles, (std::vector<Spawned>{{444, 93}}));
  // The first sparkle comes with one sound.
  EXPECT_EQ(out.sounds, std::vector<int>{0x79});

  // Each falls back by 1/64 a frame; the sparkles come every 15 frames a
  // piece, one after another, and only the first piece sounds.
  setpieces::g_sparkles.clear();
  // Frames 2 to 16 are fifteen more frames, each bringing one sparkle and none of them a sound.
  std::vector<int> sounds;
  for (int f = 2; f <= 16; ++f) {
    for (int s : Frame().sounds) sounds.push_back(s);
  }
  EXPECT_EQ(setpieces::g_sparkles.size(), 15u);
  EXPECT_EQ(sounds, std::vector<int>{0x79});
  const SceneryPiece& first = effect().pieces->piece[0];
  EXPECT_FLOAT_EQ(first.lift, -1.0f + 16.0f / 64.0f);
  // The angle grows by the spin of 17 every frame: 16 frames give 272.
  EXPECT_EQ(first.angle, 16 * 17);
  EXPECT_EQ(first.spin, 17) << "the spin is chosen once";

  // The pieces' y and angle are kept, so stopping the switch freezes them instead of sending them
  // back.
  map().mapflug = 0;
  const f32 y = first.y;
  const i32 angle = first.angle;
  setpieces::g_sparkles.clear();
  Frames(30);
  EXPECT_EQ(first.y, y) << "they stop where they are";
  EXPECT_EQ(first.angle, angle);
  EXPECT_TRUE(setpieces::g_sparkles.empty());
}

// The object needs a character of code 4, so the body is loaded and placed before Begin.
TEST_F(SetPieceTest, TheRisingObjectChimesFromTimer192AndSoundsItsArrivalOnce) {
  PictureEntry();
  playtest::BodyDesc ally;
  Body(4, 5, ally);
  Place(4, 300, 300);
  Begin(30);
  map().mapflug = MAPFLUG_EFFECT_A;
  std::vector<std::pair<int, int>> sounds;  // (frame, number)
  int firstChimeTimer = -1;
  for (int frame = 1; frame <= 600; ++frame) {
    for (int s : Frame().sounds) {
      sounds.emplace_back(frame, s);
      // The timer is read on the frame of the first sound, so it records when the chimes begin.
      if (firstChimeTimer < 0) firstChimeTimer = effect().timer;
    }
  }
  EXPECT_EQ(firstChimeTimer, 192);
  // Visible from frame 65, it rises until its speed is above -0.5 (128
  // frames later), then turns 192 a frame: a chime every 12 frames below
  // 0x6600, the arrival at 0x6600 (136 steps).
  std::vector<std::pair<int, int>> expected;
  // Twelve chimes every 12 frames from frame 193: 193, 205, up to 325.
  for (int k = 0; k < 12; ++k) expected.emplace_back(193 + 12 * k, 0x10);
  // The arrival brings two sounds, 0xA6 and 0xB5, on the same frame, and nothing sounds after
  // them.
  expected.emplace_back(328, 0xA6);
  expected.emplace_back(328, 0xB5);
  EXPECT_EQ(sounds, expected);

  // Cleared, the glow fades by 2 a frame; set again, no sound repeats.
  map().mapflug = 0;
  // The glow starts at 64 and loses 2 a frame, so 32 frames leave nothing to draw.
  EXPECT_EQ(Frames(32).quads.size(), 0u) << "64 - 2 x 32";
  map().mapflug = MAPFLUG_EFFECT_A;
  // Once sounded, neither the chimes nor the arrival comes again when the switch is set anew.
  for (int frame = 0; frame < 300; ++frame) EXPECT_TRUE(Frame().sounds.empty());
}

TEST_F(SetPieceTest, TheVeilClimbsByTheDifficultyAndFadesBackWhenCleared) {
  PictureEntry();
  const struct {
    i32 difficulty;
    int frames;  // to the top
    i32 top;     // the level there
  } climbs[] = {{0, 1920, 192}, {1, 1920, 192}, {2, 1664, 480}, {3, 1344, 576}};
  for (const auto& c : climbs) {
    SCOPED_TRACE(c.difficulty);
    GameFlags->SetNum(NUM_difficult, c.difficulty);
    // Each row begins the veil again, so every climb starts at -768.
    Begin(31);
    EXPECT_EQ(effect().alpha / 256, -768);
    map().mapflug = MAPFLUG_EFFECT_A;
    // One frame short of the top is one level short, so the climb reaches its top exactly on the
    // listed frame and then holds there.
    Frames(c.frames - 1);
    EXPECT_EQ(effect().alpha / 256, c.top - 1);
    Frames(1);
    EXPECT_EQ(effect().alpha / 256, c.top);
    Frames(100);
    EXPECT_EQ(effect().alpha / 256, c.top);
    map().mapflug = 0;
  }
  // From 576 down to -768 at 8 a frame.
  Frames(167);
  EXPECT_EQ(effect().alpha / 256, -760);
  Frames(1);
  // -768 x 256 = -0x30000: the veil rests where it began.
  EXPECT_EQ(effect().alpha, -0x30000);
}

TEST_F(SetPieceTest, TheVeilSoundsWhenItShowsAndIsArmedAgainWhenItIsGone) {
  PictureEntry();
  GameFlags->SetNum(NUM_difficult, 3);
  Begin(31);
  map().mapflug = MAPFLUG_EFFECT_A;
  int shown = 0, sounded = 0, gone = 0;
  // 1344 frames are the full climb at difficulty 3.
  for (int frame = 1; frame <= 1344; ++frame) {
    const auto out = Frame();
    const bool drawn = !out.quads.empty();
    // shown and gone count the edges of the drawing: a frame drawn after a gap opens a showing, a
    // frame without quads after it closes one.
    if (drawn && shown == gone) ++shown;
    if (!drawn && shown > gone) ++gone;
    for (int s : out.sounds) {
      EXPECT_EQ(s, 0xB9);
      // The sound only ever comes on a frame that draws the veil.
      EXPECT_TRUE(drawn) << frame;
      ++sounded;
    }
  }
  EXPECT_GE(shown, 2) << "the pulse takes it under 0 again";
  EXPECT_EQ(sounded, shown) << "once each time it shows";
}

// Each Begin owns only its own type's buffer: slides for 16, pieces for 29 in block (0, 0), none
// for 17.
TEST_F(SetPieceTest, BuffersAreMadeAtTheStartAndKeptAcrossFrames) {
  PictureEntry();
  Begin(16);
  ASSERT_NE(effect().slides, nullptr);
  const CSplitRectSet* slides = effect().slides.get();
  Frames(3);
  EXPECT_EQ(effect().slides.get(), slides);
  Begin(29);
  EXPECT_EQ(effect().slides, nullptr);
  ASSERT_NE(effect().pieces, nullptr);
  const OverlayPieces* pieces = effect().pieces.get();
  // The pieces stay the same buffer even while the marker and the switch move them.
  map().mapflug = MAPFLUG_EFFECT_A | MAPFLUG_MARKER;
  Frames(3);
  EXPECT_EQ(effect().pieces.get(), pieces);
  Begin(29, 0, 1);
  EXPECT_EQ(effect().pieces, nullptr) << "only an area entered in block (0, 0) has pieces";
  Begin(17);
  EXPECT_EQ(effect().pieces, nullptr);
  EXPECT_EQ(effect().slides, nullptr);
}

TEST_F(SetPieceTest, AMissingTextureSkipsTheDrawsThatNeedIt) {
  FrameFileDesc f;
  f.frames.push_back(charatest::Frame());
  // The entry's frame file lists no textures, so each type must skip every draw that needs one.
  Entry(OVERLAY_ENTRY_CODE, setpieces::kSlot, f);  // no textures at all
  playtest::BodyDesc ally;
  Body(4, 5, ally);
  Place(4, 300, 300);
  GameFlags->SetBit(MAP_NIGHT, true);
  GameFlags->SetNum(NUM_difficult, 3);
  for (const u8 type : {17, 21, 24, 25, 29, 30, 31}) {
    SCOPED_TRACE(int(type));
    map().mapflug = MAPFLUG_EFFECT_A;
    Begin(type, 4, 4);
    int untextured = 0;
    for (int frame = 0; frame < 300; ++frame) {
      // Only quads added during this frame are counted, since CurrentQuads keeps what earlier
      // frames drew.
      const size_t before = KitTesting::CurrentQuads().size();
      RunFieldFrame();
      const auto& all = KitTesting::CurrentQuads();
      for (size_t i = before; i < all.size(); ++i) untextured += all[i].texture == nullptr;
    }
    EXPECT_EQ(untextured, 0);
  }
}

// The back types are drawn amid the map's layers, not over them.
TEST_F(SetPieceTest, TheBackTypesDrawBetweenMapLayersTwoAndOneWithTheOffsetAndShake) {
  PictureEntry();
  // One tile per layer, each from its own tileset cell: layer n shows cell n + 1.
  map().area = OVERLAY_AREA;
  // A tileset picture separate from the overlay's, so the texture index tells tiles from overlay
  // quads.
  map().sprite = CSprite2D::Create(4800, 1, false);
  // Layer n gets tile n + 1, so a tile's source x divided by 32, minus 1, names its layer.
  for (int layer = 0; layer < 3; ++layer) map().blocks[1][0].tiles[layer][2][2] = layer + 1;
  GameFlags->SetBit(MAP_NIGHT, true);
  Begin(29, 1, 0);
  world().shake = 3;
  // The shake's two draws are made right after the reset, so they come from the listed numbers.
  ResetGameRand();  // a shake of 3 moves the field by 41 % 7 - 3 = 3 and 18467 % 7 - 3 = -2
  const size_t before = KitTesting::CurrentQuads().size();
  world().Draw(5, -5);
  const auto& all = KitTesting::CurrentQuads();
  std::string order;
  for (size_t i = before; i < all.size(); ++i) {
    const auto& q = all[i];
    // Texture 0 is the overlay's picture; its night quad uses blend 4 and the backdrop cuts blend
    // 1.
    if (TextureIndex(q.texture) == 0) {
      order += q.blend == 4 ? "front " : "back ";
      if (q.blend == 1) {
        // The backdrop's y of 0 moves by the offset of -5 and the shake's -2.
        EXPECT_EQ(q.dst.y, -7.0f);
      }
    } else {
      // Map tiles have source x of (layer + 2) x 32, which names their layer.
      order += "layer" + std::to_string(static_cast<int>(q.src.x) / 32 - 1) + " ";
    }
  }
  EXPECT_EQ(order, "layer2 back back back layer1 layer0 front ");
  const auto backs = std::vector<KitTesting::QuadRecord>(all.begin() + before, all.end());
  bool found = false;
  for (const auto& q : backs) {
    if (TextureIndex(q.texture) == 0 && q.dst.width == 64.0f) {
      // The 64-wide cut starts at 576 and moves by the offset of 5 plus the shake's 3.
      EXPECT_EQ(q.dst.x, 8.0f + 576.0f) << "the third cut at the offset plus the shake";
      found = true;
    }
  }
  EXPECT_TRUE(found);
  // The front's night quad ignores the offset.
  EXPECT_EQ(all.back().dst.x, 0.0f);
}

}  // namespace
