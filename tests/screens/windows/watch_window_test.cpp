// The adventure record in its slot of a real event manager, frame by frame
// as the event mode runs it: a script that opens the window, stands on STOP
// and answers the window's label by closing it. Keys are pressed for one
// frame each; the calendar clock stands still where the test puts it.

#include "screens/windows/watch_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "event/sub_screen.h"
#include "screens/window_border.h"
#include "tests/event/event_window_fixture.h"
#include "tests/support/fixed_wall_clock.h"
#include "tools/lib/wav_writer.h"

namespace {

using namespace evasm;
using eventtest::EventWindowTest;
using hudtest::Quad;
using hudtest::ToQuad;

constexpr u8 kDecide = 0;
constexpr u8 kCancel = 1;
constexpr i64 kNow = 1700000000;
// Every tile, line and value of the panel is in and still from this frame on.
constexpr int kOpen = 60;
// A fully open panel's outer top tiles (alpha 703) go in 30 closing updates.
constexpr int kClosingUpdates = 30;

class WatchWindowTest : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    Write("se/03_cancel.wav", wav);
    ASSERT_NO_FATAL_FAILURE(StartSounds());
    RegisterWatchWindow();
    GameFlags->SetNum(NUM_difficult, 1);
    GameFlags->SetNum(NUM_time_load, static_cast<i32>(kNow));
  }
  void TearDown() override {
    EventWindowTest::TearDown();
    SubScreenMakers[SLOT_WATCH] = nullptr;
  }

  // WATCH 0 and STOP; the label closes the window with WATCH `closeWith`
  // and stands on STOP once it has gone.
  void StartWatch(i32 closeWith = 1) {
    EvAsm a;
    a.Op(WATCH, 0).Op(STOP);
    a.Label(WATCH_LABEL_CLOSED).Mark("closing").Op(WATCH, closeWith).Mark("closed").Op(STOP);
    ASSERT_TRUE(a.Offset("closing", &closingAt_));
    ASSERT_TRUE(a.Offset("closed", &closedAt_));
    Start(a);
  }
  // The window opened by WATCH 0 and left fully in.
  void OpenFully() {
    ASSERT_NO_FATAL_FAILURE(StartWatch());
    Frames(kOpen);
    ASSERT_NE(window(), nullptr);
  }

  CWatchWindow* window() { return static_cast<CWatchWindow*>(m().subScreens[SLOT_WATCH]); }

  // One frame with a button down (pressed on this frame if it was up).
  void PressFrame(u8 button) {
    Hold(button);
    Frame();
    Hold(button, false);
  }
  // The sound numbers this frame started: a file's name begins with its
  // number in hexadecimal.
  std::vector<int> Sounds() {
    std::vector<int> out;
    for (const std::string& path : Played()) {
      const size_t slash = path.find_last_of("\\/");
      const std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
      out.push_back(std::stoi(file.substr(0, 2), nullptr, 16));
    }
    return out;
  }

  std::vector<Quad> TextQuads() {
    std::vector<Quad> out;
    for (const auto& r : DrawnFrom(window()->textTexture)) out.push_back(ToQuad(r));
    return out;
  }
  // The last frame's text quads on value row k (y 122 + 32(k + 1)).
  std::vector<Quad> ValueRow(int k) {
    std::vector<Quad> out;
    for (const Quad& q : TextQuads()) {
      if (q.dy == static_cast<f32>(122 + 32 * (k + 1)) && q.dx >= 300) out.push_back(q);
    }
    return out;
  }
  std::vector<KitTesting::QuadRecord> SkinRecords() { return DrawnFrom(SkinTexture()); }
  static bool IsTile(const KitTesting::QuadRecord& r) {
    return r.dst.width == 40.0f && r.dst.height == 40.0f;
  }
  // The last frame's border pieces: the skin quads that are not tiles.
  std::vector<Quad> BorderQuads() {
    std::vector<Quad> out;
    for (const auto& r : SkinRecords()) {
      if (!IsTile(r)) out.push_back(ToQuad(r));
    }
    return out;
  }

  FixedWallClock clock_{kNow};
  u32 closingAt_ = 0;
  u32 closedAt_ = 0;
};

// WATCH 0 opens the window over the frozen, dimmed field and goes on at once
// to STOP; a decide posts the label with the cancel sound, WATCH 1 closes
// the window, and once it has gone the field and window kind come back.
TEST_F(WatchWindowTest, OpensGoesOnDecidesAndCloses) {
  ASSERT_NO_FATAL_FAILURE(StartWatch());
  Frame();
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(m().windowKind, 8);
  EXPECT_EQ(m().drawsnap, 1);
  EXPECT_EQ(m().pc, 7u);  // on the STOP
  EXPECT_TRUE(window()->IsFinished());
  Frames(kOpen - 1);
  Sounds();

  PressFrame(kDecide);
  EXPECT_EQ(m().pc, closingAt_);
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  EXPECT_EQ(window()->state, 0);  // the window leaves closing to the script

  // The next step sends WATCH 1: its frame runs the first closing update.
  Frames(kClosingUpdates - 1);
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(window()->state, 1);
  EXPECT_EQ(m().windowKind, 8);
  EXPECT_EQ(m().pc, closingAt_);
  Frame();
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(m().windowKind, 0);
  EXPECT_EQ(m().drawsnap, 0);
  Frame();
  EXPECT_EQ(m().pc, closedAt_);
  EXPECT_TRUE(Sounds().empty());
}

// Every press of decide or cancel posts the label again until the script
// closes the window (here the label only counts the posts); a held button
// posts once.
TEST_F(WatchWindowTest, EveryFreshPressPostsTheLabel) {
  constexpr i32 kPosts = 200;
  EvAsm a;
  a.Op(WATCH, 0).Op(STOP);
  a.Label(WATCH_LABEL_CLOSED).Op(ADD_VALUE, FLUG, kPosts, 1).Op(STOP);
  Start(a);
  Frames(5);
  Sounds();
  PressFrame(kCancel);
  Frame();
  EXPECT_EQ(GameFlags->GetNum(kPosts), 1);
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  Hold(kDecide);
  Frames(4);
  Hold(kDecide, false);
  Frame();
  EXPECT_EQ(GameFlags->GetNum(kPosts), 2);
  EXPECT_EQ(Sounds(), std::vector<int>{3});
  PressFrame(kCancel);
  Frame();
  EXPECT_EQ(GameFlags->GetNum(kPosts), 3);
  EXPECT_NE(window(), nullptr);
}

// Whatever non-zero value the script closes with, the window closes after
// the same closing updates and WATCH goes on: a value whose low byte is 0
// or any other state does not leave it standing for ever.
TEST_F(WatchWindowTest, EveryNonZeroStateClosesAndReportsClosed) {
  for (i32 value : {1, 2, -1, 256, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(value);
    hud().event.Reset();
    ASSERT_NO_FATAL_FAILURE(StartWatch(value));
    Frames(kOpen);
    PressFrame(kDecide);
    Frames(kClosingUpdates - 1);
    ASSERT_NE(window(), nullptr);
    Frame();
    EXPECT_EQ(window(), nullptr);
    Frame();
    EXPECT_EQ(m().pc, closedAt_);
  }
}

// The first frame shows only the spiral's first tiles, from the mirrored
// corners at the bottom left and top right (delay 0, alpha 24) and their
// neighbours along the edges (delay 1, alpha 8), each turned 9216 less one
// step of 768 in the sense of the direction table.
TEST_F(WatchWindowTest, SpiralStartsAtTwoCorners) {
  ASSERT_NO_FATAL_FAILURE(StartWatch());
  Frame();
  std::vector<Quad> tiles;
  std::vector<i32> angles;
  for (const auto& r : SkinRecords()) {
    if (!IsTile(r)) continue;
    tiles.push_back(ToQuad(r));
    angles.push_back(r.angle);
    EXPECT_TRUE(r.rotated);
  }
  const std::vector<Quad> expected = {
      {100, 392, 40, 40, 216, 112, 40, -40, 24},  // (0, 8)
      {140, 392, 40, 40, 176, 72, 40, 40, 8},     // (1, 8)
      {460, 72, 40, 40, 176, 72, 40, 40, 8},      // (9, 0)
      {500, 72, 40, 40, 256, 72, -40, 40, 24},    // (10, 0)
  };
  EXPECT_EQ(tiles, expected);
  EXPECT_EQ(angles, (std::vector<i32>{-8448, -8448, 8448, 8448}));
  // The centre tile (delay 49) starts last.
  EXPECT_EQ(window()->tileAlpha[5][4], -784 + 24);
  EXPECT_EQ(window()->tileTurn[5][4], 9216);
}

// The open window: 99 still tiles in a checkerboard with the corner cell
// mirrored into each corner, the whole border, the header and the labels.
TEST_F(WatchWindowTest, OpenPanelQuads) {
  ASSERT_NO_FATAL_FAILURE(OpenFully());
  std::vector<Quad> tiles;
  std::vector<Quad> border;
  for (const auto& r : SkinRecords()) {
    (IsTile(r) ? tiles : border).push_back(ToQuad(r));
    EXPECT_EQ(r.angle, 0);
    EXPECT_EQ(r.filter, 0);
    EXPECT_EQ(r.blend, 1);
  }
  ASSERT_EQ(tiles.size(), 99u);
  EXPECT_EQ(tiles[0], (Quad{100, 72, 40, 40, 216, 72, 40, 40, 255}));   // (0, 0)
  EXPECT_EQ(tiles[1], (Quad{100, 112, 40, 40, 176, 72, 40, 40, 255}));  // (0, 1): odd
  EXPECT_EQ(tiles[2], (Quad{100, 152, 40, 40, 136, 72, 40, 40, 255}));  // (0, 2): even
  EXPECT_EQ(tiles[8], (Quad{100, 392, 40, 40, 216, 112, 40, -40, 255}));
  EXPECT_EQ(tiles[90], (Quad{500, 72, 40, 40, 256, 72, -40, 40, 255}));
  EXPECT_EQ(tiles[98], (Quad{500, 392, 40, 40, 256, 112, -40, -40, 255}));
  const std::vector<Quad> expectedBorder = {
      {96, 68, 16, 16, 208, 112, 16, 16, 255},     {112, 68, 416, 8, 232, 128, 8, 8, 255},
      {528, 68, 16, 16, 224, 112, -16, 16, 255},   {536, 84, 8, 336, 240, 136, -8, 8, 255},
      {528, 420, 16, 16, 224, 128, -16, -16, 255}, {96, 84, 8, 336, 232, 136, 8, 8, 255},
      {96, 420, 16, 16, 208, 128, 16, -16, 255},   {112, 428, 416, 8, 232, 136, 8, -8, 255},
  };
  EXPECT_EQ(border, expectedBorder);

  std::vector<Quad> lines;
  for (const Quad& q : TextQuads()) {
    if (q.dx < 300) lines.push_back(q);
  }
  const std::vector<Quad> expectedLines = {
      {224, 100, 192, 24, 0, 0, 192, 24, 255},   {120, 154, 168, 24, 0, 24, 168, 24, 255},
      {120, 186, 192, 24, 0, 48, 192, 24, 255},  {120, 218, 192, 24, 0, 72, 192, 24, 255},
      {120, 250, 192, 24, 0, 96, 192, 24, 255},  {120, 282, 192, 24, 0, 120, 192, 24, 255},
      {120, 314, 192, 24, 0, 144, 192, 24, 255}, {120, 346, 192, 24, 0, 168, 192, 24, 255},
      {120, 378, 192, 24, 0, 192, 192, 24, 255},
  };
  EXPECT_EQ(lines, expectedLines);
}

// The border grows from the top-left corner in two strokes and is erased
// from there once the centre tile has begun to fade (its sixth closing
// update): after ten, the first five steps are gone.
TEST_F(WatchWindowTest, BorderGrowsAndIsErasedStepByStep) {
  ASSERT_NO_FATAL_FAILURE(StartWatch());
  struct Case {
    int frames;
    std::vector<Quad> pieces;
  };
  const Case opening[] = {
      {1,
       {{96, 68, 16, 16, 208, 112, 16, 16, 12},
        {112, 68, 40, 8, 232, 128, 8, 8, 12},
        {96, 84, 8, 40, 232, 136, 8, 8, 12}}},
      {11,
       {{96, 68, 16, 16, 208, 112, 16, 16, 132},
        {112, 68, 416, 8, 232, 128, 8, 8, 132},
        {96, 84, 8, 336, 232, 136, 8, 8, 132},
        {96, 420, 16, 16, 208, 128, 16, -16, 132},
        {112, 428, 40, 8, 232, 136, 8, -8, 132}}},
  };
  int done = 0;
  for (const Case& c : opening) {
    Frames(c.frames - done);
    done = c.frames;
    EXPECT_EQ(BorderQuads(), c.pieces) << "after " << c.frames;
  }

  Frames(kOpen - done);
  PressFrame(kDecide);
  Frames(10);
  EXPECT_EQ(window()->borderFrom, 5);
  EXPECT_EQ(window()->borderAlpha, 195);
  EXPECT_EQ(window()->tileTurn[5][4], -768 * 5);  // even row: falls
  EXPECT_EQ(window()->tileTurn[5][3], 768 * 5);   // odd row: grows
  const std::vector<Quad> expected = {
      {272, 68, 256, 8, 232, 128, 8, 8, 195},   {528, 68, 16, 16, 224, 112, -16, 16, 195},
      {536, 84, 8, 336, 240, 136, -8, 8, 195},  {528, 420, 16, 16, 224, 128, -16, -16, 195},
      {96, 244, 8, 176, 232, 136, 8, 8, 195},   {96, 420, 16, 16, 208, 128, 16, -16, 195},
      {112, 428, 416, 8, 232, 136, 8, -8, 195},
  };
  EXPECT_EQ(BorderQuads(), expected);
}

// An edge's shown part: from its step on, 40 pixels a step, never past its
// length; nothing outside its steps, on an empty border or where no length
// is left.
TEST(SteppedEdgePart, StartAndLengthByStep) {
  const struct {
    i32 from, to, first, last;
    f32 length;
    bool shown;
    f32 start, part;
  } cases[] = {
      {0, 1, 1, 11, 416, true, 0, 40},     {0, 11, 1, 11, 416, true, 0, 416},
      {5, 22, 1, 11, 416, true, 160, 256}, {11, 22, 1, 11, 416, true, 400, 16},
      {12, 22, 1, 11, 416, false, 0, 0},   {0, 12, 13, 21, 336, false, 0, 0},
      {0, 0, 1, 11, 416, false, 0, 0},     {7, 7, 1, 11, 416, false, 0, 0},
      {9, 8, 1, 11, 416, false, 0, 0},     {11, 22, 1, 11, 400, false, 0, 0},
      {11, 22, 1, 11, -8, false, 0, 0},
  };
  for (const auto& c : cases) {
    f32 start = -1.0f, part = -1.0f;
    EXPECT_EQ(SteppedEdgePart(c.from, c.to, c.first, c.last, c.length, &start, &part), c.shown)
        << c.from << ".." << c.to << " of " << c.first << ".." << c.last;
    if (c.shown) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(part, c.part);
    }
  }
}

// Records read when the window opens, within 0..99,999,999: 0 is one digit,
// the largest fills the eight places 22 pixels apart, magic is counted in
// sixteenths (truncated), and anything outside shows as its nearest bound.
TEST_F(WatchWindowTest, RecordsAndTheirBounds) {
  const struct {
    i32 number;
    i32 stored;
    int row;
    std::vector<f32> glyphs;  // source x of the digits, units first
  } cases[] = {
      {NUM_cnt_walk, 0, 1, {0}},
      {NUM_cnt_sword, 99999999, 2, {216, 216, 216, 216, 216, 216, 216, 216}},
      {NUM_HP_LOST, 123456789, 3, {216, 216, 216, 216, 216, 216, 216, 216}},
      {NUM_MP_USED, 35, 4, {48}},
      {NUM_MP_USED, -35, 4, {0}},
      {NUM_MONEY_GAINED, -1, 5, {0}},
      {NUM_EXP_CHANGED, 1024, 6, {96, 48, 0, 24}},
      {NUM_SAVE_COUNT, INT_MIN, 7, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    hud().event.Reset();
    GameFlags->SetNum(c.number, c.stored);
    ASSERT_NO_FATAL_FAILURE(StartWatch());
    Frames(kOpen);
    std::vector<Quad> expected;
    for (size_t d = 0; d < c.glyphs.size(); ++d) {
      const f32 y = static_cast<f32>(122 + 32 * (c.row + 1));
      expected.push_back(
          {500 - 22.0f * static_cast<f32>(d), y, 24, 24, c.glyphs[d], 216, 24, 24, 255});
    }
    EXPECT_EQ(ValueRow(c.row), expected);
  }
}

// Play time as hhh:mm:ss from number 774 and the clock since number 775:
// 999:59:59 is the longest shown, 1000 hours show the word instead, in 64
// bits even from the largest stored time; a negative time shows as 0.
TEST_F(WatchWindowTest, PlayTimeAndTheWordForEndlessPlay) {
  // Digits units first: seconds, tens of seconds, minutes, tens, hours x3.
  const std::vector<f32> x = {500, 481, 443, 424, 386, 367, 348};
  const struct {
    i32 played;
    i32 sinceLoad;
    std::vector<int> digits;  // empty: the word
  } cases[] = {
      {3599999, 0, {9, 5, 9, 5, 9, 9, 9}},
      {3599000, 999, {9, 5, 9, 5, 9, 9, 9}},
      {3600000, 0, {}},
      {3599999, 1, {}},
      {INT_MAX, 1000, {}},
      {3723, 0, {3, 0, 2, 0, 1, 0, 0}},
      {0, 0, {0, 0, 0, 0, 0, 0, 0}},
      {-100, 10, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    hud().event.Reset();
    GameFlags->SetNum(NUM_PLAY_TIME, c.played);
    GameFlags->SetNum(NUM_time_load, static_cast<i32>(kNow - c.sinceLoad));
    ASSERT_NO_FATAL_FAILURE(StartWatch());
    Frames(kOpen);
    std::vector<Quad> expected;
    if (c.digits.empty()) {
      expected.push_back({452, 154, 72, 24, 168, 24, 72, 24, 255});
    } else {
      for (size_t d = 0; d < x.size(); ++d) {
        expected.push_back(
            {x[d], 154, 24, 24, 24.0f * static_cast<f32>(c.digits[d]), 216, 24, 24, 255});
      }
      expected.push_back({462, 154, 24, 24, 192, 144, 24, 24, 255});
      expected.push_back({405, 154, 24, 24, 192, 144, 24, 24, 255});
    }
    EXPECT_EQ(ValueRow(0), expected);
  }
}

// The play time runs on while the window is open; the other records stay
// as they were read.
TEST_F(WatchWindowTest, PlayTimeRunsWhileOpen) {
  GameFlags->SetNum(NUM_PLAY_TIME, 59);
  GameFlags->SetNum(NUM_cnt_walk, 7);
  ASSERT_NO_FATAL_FAILURE(OpenFully());
  EXPECT_EQ(window()->seconds, 59);
  clock_.SetNow(kNow + 1);
  GameFlags->SetNum(NUM_cnt_walk, 8);
  Frame();
  EXPECT_EQ(window()->seconds, 0);
  EXPECT_EQ(window()->minutes, 1);
  EXPECT_EQ(window()->record[0], 7);
}

// The header row is drawn in the colour of the difficulty, and left empty
// for any other difficulty; the labels are always in the text colour.
TEST_F(WatchWindowTest, HeaderColourByDifficulty) {
  const struct {
    i32 difficulty;
    u32 rgb;  // 0: nothing drawn
  } cases[] = {{0, 0x195A19}, {1, 0x163A77}, {2, 0x4B1855}, {3, 0x781919}, {4, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    hud().event.Reset();
    GameFlags->SetNum(NUM_difficult, c.difficulty);
    ASSERT_NO_FATAL_FAILURE(StartWatch());
    Frame();
    std::vector<u32> texels;
    ASSERT_TRUE(KitTesting::ReadTexture(window()->textTexture, texels));
    std::set<u32> header, labels;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 256; ++x) {
        const u32 t = texels[static_cast<size_t>(y) * 256 + static_cast<size_t>(x)];
        if (t >> 24) (y < 24 ? header : labels).insert(t & 0xFFFFFF);
      }
    }
    EXPECT_EQ(header, c.rgb ? std::set<u32>{c.rgb} : std::set<u32>{});
    // The header's lowest strokes may reach into the next row.
    EXPECT_TRUE(labels.count(0x482808));
  }
}

}  // namespace
