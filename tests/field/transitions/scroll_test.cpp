// Screen transitions on the test data set's field area, run frame by frame
// through the SCROLL runner: the fades' lengths and swatches, the cut, the
// slide's strips of the old screen, the fall, a follower's arrival, direction
// 4, the kinds without a row, the visited map and the refusal of a second
// transition.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/key_assign.h"
#include "app/sound.h"
#include "field/overlays/area_effect.h"
#include "field/transitions/scroll_manager.h"
#include "platform/kit3d.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "tests/support/built_field_fixture.h"
#include "tests/support/fatal_text.h"

namespace {

constexpr u32 kSwatchAX = 233, kSwatchAY = 145;
constexpr u32 kSwatchBX = 249, kSwatchBY = 201;

// The request's parameter: area << 16 | b2 << 12 | b1 << 8 | kind << 4 | dir.
constexpr u32 Param(u8 area, u8 b1, u8 b2, u8 kind, u8 dir) {
  return static_cast<u32>(area) << 16 | static_cast<u32>(b2) << 12 | static_cast<u32>(b1) << 8 |
         static_cast<u32>(kind) << 4 | dir;
}

struct Frame {
  bool done = false;
  std::vector<KitTesting::QuadRecord> quads;
  std::vector<KitTesting::BlitRecord> blits;
};

class Scroll : public fieldtest::BuiltFieldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BuiltFieldTest::SetUp());
    world_->LoadArea(FIELD_AREA, 0, 0, 0);
    ASSERT_TRUE(world_->charas[0].IsLive());
    KitTesting::SetInjectedInput(true);
    KitTesting::ClearKeys();
    ResetKeyAssign();
    ResetInput();
  }
  void TearDown() override {
    world_->hud.scroll.Reset();
    KitTesting::SetRecording(false, false);
    KitTesting::ClearKeys();
    KitInput::Refresh();
    KitTesting::SetInjectedInput(false);
    ResetInput();
    BuiltFieldTest::TearDown();
  }

  // Where the request sends her: the destination map and her arrival point,
  // as an exit or a script leaves them.
  static void Destination(u8 area, u8 b1, u8 b2, i32 x = 320, i32 y = 240) {
    GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(area, b1, b2));
    GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, x);
    GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, y);
  }

  static void HoldButton3(bool down) {
    KitTesting::SetKey(GetKeyAssign(3), down);
  }

  // One runner frame with its input, quads and blits.
  Frame Run(u32 param) {
    KitInput::Refresh();
    UpdateInput();
    KitTesting::SetRecording(true, false);
    Kit3D::Present(nullptr);
    Frame f;
    f.done = world_->hud.RunScrollMode(param);
    f.quads = KitTesting::CurrentQuads();
    f.blits = KitTesting::CurrentBlits();
    return f;
  }
  // Runs the transition to its end (at most limit frames): every frame.
  std::vector<Frame> RunAll(u32 param, int limit = 700) {
    std::vector<Frame> frames;
    for (int i = 0; i < limit; ++i) {
      frames.push_back(Run(param));
      if (frames.back().done) break;
    }
    return frames;
  }

  // The alpha of the frame's one swatch quad (at the cell's corner), -1 for
  // none; -2 when there are several.
  static int SwatchAlpha(const Frame& f, u32 sx, u32 sy) {
    int alpha = -1;
    for (const KitTesting::QuadRecord& q : f.quads) {
      if (q.src.x != static_cast<f32>(sx) || q.src.y != static_cast<f32>(sy)) continue;
      if (alpha != -1) return -2;
      EXPECT_EQ(q.dst.width, 640.0f);
      EXPECT_EQ(q.dst.height, 480.0f);
      EXPECT_EQ(q.src.width, 6.0f);
      EXPECT_EQ(q.blend, 1);
      alpha = static_cast<int>(q.color >> 24);
    }
    return alpha;
  }

  CChara& Heroine() { return world_->charas[0]; }
};

// --- the fades ---------------------------------------------------------------

TEST_F(Scroll, KindThreeFadesInAndOutIn26FramesEachThroughSwatchA) {
  Destination(FIELD_AREA, 0, 0);
  const std::vector<Frame> frames = RunAll(Param(FIELD_AREA, 0, 0, 3, 4));
  ASSERT_EQ(frames.size(), 52u);
  std::vector<int> alphas;
  for (const Frame& f : frames) alphas.push_back(SwatchAlpha(f, kSwatchAX, kSwatchAY));
  std::vector<int> expected;
  for (int v = 10; v <= 250; v += 10) expected.push_back(v);  // 25 frames thickening
  expected.push_back(255);                                    // the switch
  for (int v = 245; v >= 5; v -= 10) expected.push_back(v);   // 25 frames thinning
  expected.push_back(-1);  // the live field, the walk-in over at once
  EXPECT_EQ(alphas, expected);
  // The captured picture is under the swatch, the live field after it.
  EXPECT_EQ(frames[0].blits.size(), 1u);
  EXPECT_TRUE(frames[0].blits[0].whole_dst);
  EXPECT_TRUE(frames.back().blits.empty());
  EXPECT_EQ(LiveScrollManager, nullptr);
  EXPECT_FALSE(world_->hud.scroll);
}

TEST_F(Scroll, ButtonThreeHurriesAFadeToSevenFramesEachWay) {
  Destination(FIELD_AREA, 0, 0);
  HoldButton3(true);
  const std::vector<Frame> frames = RunAll(Param(FIELD_AREA, 0, 0, 3, 4));
  ASSERT_EQ(frames.size(), 14u);
  EXPECT_EQ(SwatchAlpha(frames[0], kSwatchAX, kSwatchAY), 40);
  EXPECT_EQ(SwatchAlpha(frames[6], kSwatchAX, kSwatchAY), 255);
  EXPECT_EQ(SwatchAlpha(frames[7], kSwatchAX, kSwatchAY), 215);
}

TEST_F(Scroll, TheMusicOfTheNewAreaIsRequestedAtTheSwitch) {
  struct Case {
    u8 kind;
    int switch_frame;
  };
  // The cut switches on its second frame; fade A on its 26th, fade B on its
  // 81st.
  for (const Case& c : {Case{2, 2}, Case{3, 26}, Case{7, 81}}) {
    SCOPED_TRACE(c.kind);
    RequestBGM(0, 0);
    Destination(ROAD_AREA, 0, 0);
    const u32 param = Param(ROAD_AREA, 0, 0, c.kind, 4);
    for (int i = 1; i < c.switch_frame; ++i) Run(param);
    EXPECT_NE(GetBGM(), static_cast<i32>(ROAD_AREA_MUSIC));
    Run(param);
    EXPECT_EQ(GetBGM(), static_cast<i32>(ROAD_AREA_MUSIC));
    EXPECT_EQ(world_->map.area, ROAD_AREA);
    world_->hud.scroll.Reset();
  }
}

struct FadeCase {
  const char* name;
  u8 area;
  u8 kind;
  size_t frames;
  u32 swatch_x, swatch_y;  // 0: none drawn
  int first_alpha;
};

class FadeKinds : public Scroll, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeKinds, RunTheirLengthWithTheirSwatch) {
  const FadeCase& c = GetParam();
  Destination(c.area, 0, 0);
  const std::vector<Frame> frames = RunAll(Param(c.area, 0, 0, c.kind, 4));
  EXPECT_EQ(frames.size(), c.frames);
  ASSERT_FALSE(frames.empty());
  if (c.swatch_x == 0) {
    for (const Frame& f : frames) {
      EXPECT_EQ(SwatchAlpha(f, kSwatchAX, kSwatchAY), -1);
      EXPECT_EQ(SwatchAlpha(f, kSwatchBX, kSwatchBY), -1);
    }
  } else {
    EXPECT_EQ(SwatchAlpha(frames[0], c.swatch_x, c.swatch_y), c.first_alpha);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FadeKinds,
    ::testing::Values(
        // The cut switches on its second frame and draws no swatch.
        FadeCase{"cut", FIELD_AREA, 2, 4, 0, 0, 0},
        // Into area 0x01 the fade-out is over at once.
        FadeCase{"cut_into_01", 0x01, 2, 3, 0, 0, 0},
        FadeCase{"fade_a_into_01", 0x01, 3, 27, kSwatchAX, kSwatchAY, 10},
        // 161 frames to pass 320 by 2, 128 back from 255.
        FadeCase{"slow_fade_a", FIELD_AREA, 4, 289, kSwatchAX, kSwatchAY, 2},
        // Swatch B: 81 frames to pass 800 (the swatch stays whole from 255),
        // 26 back.
        FadeCase{"fade_b", FIELD_AREA, 7, 107, kSwatchBX, kSwatchBY, 10},
        FadeCase{"slow_fade_b", FIELD_AREA, 8, 289, kSwatchBX, kSwatchBY, 2},
        // 129 frames to pass 640 by 5, then 128 by 2.
        FadeCase{"long_fade_a", FIELD_AREA, 9, 257, kSwatchAX, kSwatchAY, 5}),
    [](const ::testing::TestParamInfo<FadeCase>& i) { return std::string(i.param.name); });

// --- the slide ---------------------------------------------------------------

TEST_F(Scroll, TheSlideCopiesTheStripOfTheOldScreenBesideTheNewBlock) {
  Destination(FIELD_AREA, 1, 0, 20, FIELD_HEROINE_Y);
  const std::vector<Frame> frames = RunAll(Param(FIELD_AREA, 1, 0, 0, 1));
  ASSERT_EQ(frames.size(), 39u);
  // Three idle frames show the new block whole at 640: the old screen fills
  // the screen.
  ASSERT_EQ(frames[0].blits.size(), 1u);
  const KitTesting::BlitRecord& idle = frames[0].blits[0];
  EXPECT_EQ(idle.surface, CaptureSurface);
  EXPECT_EQ(idle.src.left, 0);
  EXPECT_EQ(idle.src.right, 640);
  EXPECT_EQ(idle.dst.left, 0);
  EXPECT_EQ(idle.dst.right, 640);
  // First sliding frame: the new block at 616, the old screen's right 616
  // columns on the left.
  ASSERT_EQ(frames[3].blits.size(), 1u);
  const KitTesting::BlitRecord& b = frames[3].blits[0];
  EXPECT_EQ(b.src.left, 24);
  EXPECT_EQ(b.src.right, 640);
  EXPECT_EQ(b.src.top, 0);
  EXPECT_EQ(b.src.bottom, 480);
  EXPECT_EQ(b.dst.left, 0);
  EXPECT_EQ(b.dst.right, 616);
  EXPECT_EQ(b.dst.bottom, 480);
  // Drawn over the field's quads.
  EXPECT_GT(b.quads_before, 0u);
  // The 26th sliding frame leaves a strip of 16; the 27th has the block in
  // place.
  ASSERT_EQ(frames[28].blits.size(), 1u);
  EXPECT_EQ(frames[28].blits[0].dst.right, 16);
  EXPECT_TRUE(frames[29].blits.empty());
  EXPECT_EQ(Heroine().pos_x, 20.0f);
  EXPECT_EQ(Heroine().flug_hit, 0x30);
  EXPECT_EQ(Heroine().statE, 15);
}

// The area's overlay keeps running under a transition, but paused: each of
// the slide's frames updates it with 1, and the field frame after it with 0.
std::vector<u8> overlayUpdates;
void RecordOverlayUpdate(CAreaEffect*, u8 paused) { overlayUpdates.push_back(paused); }

TEST_F(Scroll, TheOverlayIsUpdatedPausedWhileTheTransitionRuns) {
  AreaEffectUpdates[3] = RecordOverlayUpdate;
  world_->area_effect.type = 3;  // a slide stays in the area: no new start
  overlayUpdates.clear();
  Destination(FIELD_AREA, 1, 0, 20, FIELD_HEROINE_Y);
  const std::vector<Frame> frames = RunAll(Param(FIELD_AREA, 1, 0, 0, 1));
  ASSERT_EQ(frames.size(), 39u);
  const std::vector<u8> updates = overlayUpdates;
  overlayUpdates.clear();
  RunFieldFrame();
  const std::vector<u8> fieldUpdates = overlayUpdates;
  FillAreaEffectTables();
  // One at construction, then one for each of the 36 frames after the 3
  // idle ones.
  EXPECT_EQ(updates, std::vector<u8>(1 + 36, 1));
  EXPECT_EQ(fieldUpdates, std::vector<u8>{0});
}

TEST_F(Scroll, SlidingUpAndLeftCopiesTheOppositeEdges) {
  struct Case {
    u8 dir;
    KitRect src, dst;  // the first sliding frame's strip
  };
  const Case cases[] = {
      {0, {0, 0, 640, 456}, {0, 24, 640, 480}},    // new block from above at -456
      {2, {0, 24, 640, 480}, {0, 0, 640, 456}},    // from below at 456
      {3, {0, 0, 616, 480}, {24, 0, 640, 480}},    // from the left at -616
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    Destination(FIELD_AREA, 0, 0);
    const u32 param = Param(FIELD_AREA, 0, 0, 0, c.dir);
    for (int i = 0; i < 3; ++i) Run(param);
    const Frame f = Run(param);
    ASSERT_EQ(f.blits.size(), 1u);
    const KitTesting::BlitRecord& b = f.blits[0];
    EXPECT_EQ(b.src.left, c.src.left);
    EXPECT_EQ(b.src.top, c.src.top);
    EXPECT_EQ(b.src.right, c.src.right);
    EXPECT_EQ(b.src.bottom, c.src.bottom);
    EXPECT_EQ(b.dst.left, c.dst.left);
    EXPECT_EQ(b.dst.top, c.dst.top);
    EXPECT_EQ(b.dst.right, c.dst.right);
    EXPECT_EQ(b.dst.bottom, c.dst.bottom);
    world_->hud.scroll.Reset();
  }
}

TEST_F(Scroll, WithoutAHeroineTheWalkEndsAtOnceAndTheFreeRecordStaysUntouched) {
  // No destination for her: the new block does not create her.
  GameFlags->SetNum(NUM_HERO_DEST_MAP, 0);
  const u32 param = Param(FIELD_AREA, 1, 0, 0, 1);
  Run(param);
  ASSERT_FALSE(Heroine().IsLive());
  const u16 flug_hit = Heroine().flug_hit;
  const i32 statE = Heroine().statE;
  const std::vector<Frame> frames = RunAll(param);
  EXPECT_EQ(frames.size(), 29u) << "3 idle, 27 sliding, no walk";
  EXPECT_FALSE(Heroine().IsLive());
  EXPECT_EQ(Heroine().flug_hit, flug_hit);
  EXPECT_EQ(Heroine().statE, statE);
}

// --- direction 4 and the drops ------------------------------------------------

TEST_F(Scroll, DirectionFourRemovesEveryDropAndNeedsNoWalk) {
  world_->CreateDrop(DROP_COIN, 5, 100.0f, 100.0f, 0, 0.0f);
  world_->CreateDrop(DROP_ORB_A, 5, 200.0f, 100.0f, 0, 0.0f);
  int drops = 0;
  for (const CDrop& d : world_->drops) drops += d.IsFree() ? 0 : 1;
  ASSERT_EQ(drops, 2);
  Destination(FIELD_AREA, 1, 0, 300, 200);
  const u32 param = Param(FIELD_AREA, 1, 0, 0, 4);
  Run(param);
  for (const CDrop& d : world_->drops) EXPECT_TRUE(d.IsFree());
  EXPECT_EQ(Heroine().pos_x, 300.0f);
  EXPECT_EQ(Heroine().pos_y, 200.0f);
  std::vector<Frame> rest = RunAll(param);
  EXPECT_EQ(rest.size(), 3u) << "two idle frames left, then nothing to slide or walk";
}

// --- the fall ----------------------------------------------------------------

TEST_F(Scroll, TheFallLandsInTheBlockBelowWhileSheWalksIn) {
  Destination(FIELD_AREA, 0, 1, 320, 240);
  KitTesting::TakeSoundEvents();
  const u32 param = Param(FIELD_AREA, 0, 1, 5, 2);
  const Frame first = Run(param);
  EXPECT_EQ(world_->map.b2, 1);
  EXPECT_EQ(Heroine().pos_x, 128.0f) << "192 to the left of her arrival";
  EXPECT_EQ(Heroine().motion, MOVEA);
  // The block above, 480 rows of it, over the field; the swatch whole.
  ASSERT_EQ(first.blits.size(), 1u);
  EXPECT_EQ(first.blits[0].src.top, 0);
  EXPECT_EQ(first.blits[0].dst.bottom, 480);
  EXPECT_EQ(SwatchAlpha(first, kSwatchAX, kSwatchAY), 255);
  const std::vector<Frame> rest = RunAll(param, 1000);
  ASSERT_TRUE(rest.back().done);
  EXPECT_TRUE(rest.back().blits.empty());
  EXPECT_EQ(Heroine().pos_x, 320.0f);
  EXPECT_EQ(Heroine().motion, STOPA);
}

TEST_F(Scroll, AFollowerEndsAtHerOwnArrivalPointWhateverTheKind) {
  // Ally 2 follows her and is placed at (300, 240) in the new block; her
  // arrival point lies a little behind that, by the walk-in over 18 and one
  // pixel higher, and is where every kind leaves her.
  struct Case {
    const char* what;
    u8 kind, dir;
    f32 start_x, end_x, end_y;
  };
  const Case cases[] = {
      {"fall: she drops in 192 out and walks in beside the heroine", 5, 2,
       300.0f - 192.0f / 18.0f - 192.0f, 300.0f - 192.0f / 18.0f, 239.0f},
      {"fade from the right: 36 out", 3, 1, 298.0f - 36.0f, 298.0f, 239.0f},
      {"cut from the left: 36 out", 2, 3, 302.0f + 36.0f, 302.0f, 239.0f},
  };
  constexpr u8 kFollower = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // She joins in the start block, not on the field yet.
    GameFlags->SetNum(NUM_PARTY, 0);
    GameFlags->SetNum(NUM_ALLY_MAP + kFollower, 0);
    world_->LoadArea(FIELD_AREA, 0, 0, 0);
    ASSERT_EQ(AllyCharas[kFollower], nullptr);
    const u8 b2 = c.kind == 5 ? 1 : 0;
    Destination(FIELD_AREA, 0, b2, 320, 240);
    GameFlags->SetNum(NUM_PARTY, kFollower);
    GameFlags->SetStr(STR_ALLY_FRAME + kFollower, FIELD_TALKER_FRAME_FILE);
    GameFlags->SetStr(STR_ALLY_MOTION + kFollower, FIELD_TALKER_MOTION_FILE);
    GameFlags->SetNum(NUM_ALLY_X + kFollower, 300);
    GameFlags->SetNum(NUM_ALLY_Y + kFollower, 240);
    const u32 param = Param(FIELD_AREA, 0, b2, c.kind, c.dir);
    Run(param);
    CChara* follower = AllyCharas[kFollower];
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->pos_x, c.start_x);
    const std::vector<Frame> rest = RunAll(param, 1000);
    ASSERT_TRUE(rest.back().done);
    follower = AllyCharas[kFollower];
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->pos_x, c.end_x);
    EXPECT_EQ(follower->pos_y, c.end_y);
    EXPECT_EQ(Heroine().pos_x, 320.0f);
    EXPECT_EQ(Heroine().pos_y, 240.0f);
  }
}

// --- copies from the capture ------------------------------------------------------

TEST_F(Scroll, CopiesFromTheCaptureAreClippedInSourceAndDestinationTogether) {
  struct Case {
    i32 sx, sy, dx, dy, w, h;
    bool drawn;
    KitRect src, dst;
  };
  const Case cases[] = {
      {-10, 0, 0, 0, 100, 50, true, {0, 0, 90, 50}, {10, 0, 100, 50}},
      {0, 0, -10, 5, 100, 50, true, {10, 0, 100, 50}, {0, 5, 90, 55}},
      {600, 0, 0, 0, 100, 480, true, {600, 0, 640, 480}, {0, 0, 40, 480}},
      {0, 0, 620, 470, 100, 100, true, {0, 0, 20, 10}, {620, 470, 640, 480}},
      {0, 0, 0, 0, -5, 10, false, {}, {}},
      {0, 0, 700, 0, 10, 10, false, {}, {}},
      {0, -480, 0, 0, 640, 480, false, {}, {}},
  };
  KitTesting::SetRecording(true, false);
  for (const Case& c : cases) {
    Kit3D::Present(nullptr);
    BlitCaptureRect(c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    const auto& blits = KitTesting::CurrentBlits();
    if (!c.drawn) {
      EXPECT_TRUE(blits.empty()) << c.sx << "," << c.dx;
      continue;
    }
    ASSERT_EQ(blits.size(), 1u);
    const KitTesting::BlitRecord& b = blits[0];
    EXPECT_EQ(b.surface, CaptureSurface);
    EXPECT_EQ(b.src.left, c.src.left);
    EXPECT_EQ(b.src.top, c.src.top);
    EXPECT_EQ(b.src.right, c.src.right);
    EXPECT_EQ(b.src.bottom, c.src.bottom);
    EXPECT_EQ(b.dst.left, c.dst.left);
    EXPECT_EQ(b.dst.top, c.dst.top);
    EXPECT_EQ(b.dst.right, c.dst.right);
    EXPECT_EQ(b.dst.bottom, c.dst.bottom);
  }
}

// --- the refusals and the visited map -------------------------------------------

TEST_F(Scroll, KindsWithoutARowAreFatalNamingTheKind) {
  for (u8 kind : {10, 15}) {
    Destination(FIELD_AREA, 0, 0);
    EXPECT_EQ(FatalText([&] { Run(Param(FIELD_AREA, 0, 0, kind, 4)); }),
              "画面切り替えの種類 " + std::to_string(kind) + " は定義されていません。");
    EXPECT_FALSE(world_->hud.scroll);
  }
}

TEST_F(Scroll, ASecondManagerIsRefused) {
  Destination(FIELD_AREA, 0, 0);
  CScrollManager first(world_->hud.skin, MapCode(FIELD_AREA, 0, 0), 3, 4);
  EXPECT_EQ(FatalText([&] { Run(Param(FIELD_AREA, 0, 0, 3, 4)); }),
            "スクロール管理クラスを、2重に作成しようとしました。");
  EXPECT_FALSE(world_->hud.scroll);
  EXPECT_EQ(LiveScrollManager, &first);
}

TEST_F(Scroll, TheFirstFrameMarksTheBlockVisitedWhereTheAreaHasAMinimap) {
  struct Case {
    u8 area, b1, b2;
    bool minimap;
  };
  for (const Case& c : {Case{0x40, 1, 0, true}, Case{0x30, 2, 5, true}, Case{0xD0, 7, 7, true},
                        Case{0x01, 3, 3, false}, Case{0x41, 4, 4, false}}) {
    GameFlags->SetBit(BIT_HAS_MINIMAP, !c.minimap);
    MarkVisitedBlock(c.area, c.b1, c.b2);
    EXPECT_EQ(GameFlags->GetBit(BIT_HAS_MINIMAP), c.minimap) << int(c.area);
    EXPECT_EQ(GameFlags->GetBit(BIT_VISITED + c.b1 * 8 + c.b2), c.minimap) << int(c.area);
  }
  // Through the runner: its first counted frame (after the slide's idle ones).
  GameFlags->SetBit(BIT_VISITED + 8, false);
  Destination(FIELD_AREA, 1, 0);
  const u32 param = Param(FIELD_AREA, 1, 0, 0, 1);
  for (int i = 0; i < 4; ++i) Run(param);
  EXPECT_FALSE(GameFlags->GetBit(BIT_VISITED + 8));
  Run(param);
  EXPECT_TRUE(GameFlags->GetBit(BIT_VISITED + 8));
}

}  // namespace
