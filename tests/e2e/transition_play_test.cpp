// Screen transitions in the real game loop, headless, on the test data set's
// field: after the start (a cut into the block) the real SCROLL runner carries
// her across the start block's right edge, through a fade and a cut, down
// into the block below and, with a follower, into the next block.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "field/chara/chara.h"
#include "field/drops/drop.h"
#include "field/field.h"
#include "field/transitions/scroll_manager.h"
#include "platform/dik.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/testdata_field.h"

namespace {

using fieldplay::FieldPlay;

constexpr u8 kFollower = 2;

// What the runner saw, frame by frame.
struct RunnerLog {
  int frames = 0;
  std::vector<i32> music;  // GetBGM() after each frame
  bool done = false;
};
RunnerLog g_log;

bool CountedRunner(u32 param) {
  const bool done = World->hud.RunScrollMode(param);
  ++g_log.frames;
  g_log.music.push_back(GetBGM());
  g_log.done = done;
  return done;
}

class TransitionPlay : public FieldPlay {
 protected:
  // After the start's cut into the block (which starts the area's music),
  // the music is silenced so that a transition's own music can be heard;
  // every later request runs the real transition, counted.
  void PlayWithTransitions(u8 b1, f32 x, f32 y) {
    g_log = RunnerLog{};
    ASSERT_NO_FATAL_FAILURE(Play(b1, x, y));
    ASSERT_EQ(GetBGM(), static_cast<i32>(FIELD_AREA_MUSIC));
    RequestBGM(0, 0);
    h().Step();
    ASSERT_EQ(GetBGM(), 0);
    Hooks.runners[SCROLL] = CountedRunner;
  }
  // Ally 2, on the villager's files, joins her 40 pixels to her left.
  void JoinFollower() {
    GameFlags->SetNum(NUM_PARTY, kFollower);
    GameFlags->SetStr(STR_ALLY_FRAME + kFollower, FIELD_TALKER_FRAME_FILE);
    GameFlags->SetStr(STR_ALLY_MOTION + kFollower, FIELD_TALKER_MOTION_FILE);
    GameFlags->SetNum(NUM_ALLY_MAP + kFollower, MapCode(FIELD_AREA, World->map.b1, World->map.b2));
    LoadCharaEntry(kFollower, FIELD_TALKER_FRAME_FILE, FIELD_TALKER_MOTION_FILE, -1);
    World->CreateChara(kFollower, 0, Heroine().pos_x - 40.0f, Heroine().pos_y, 0.0f, nullptr, 0);
  }

  // Requests the transition and steps until it is over (at most limit
  // frames); the number of runner frames.
  int RunTransition(u32 param, int limit = 700) {
    g_log = RunnerLog{};
    RequestMode(SCROLL, param, 0, nullptr);
    for (int i = 0; i < limit && !g_log.done; ++i) h().Step();
    return g_log.frames;
  }
  static CChara* Follower() {
    CChara* c = AllyCharas[kFollower];
    return c && c->IsLive() ? c : nullptr;
  }
};

TEST_F(TransitionPlay, CrossingTheRightEdgeSlidesIntoTheEastBlockIn39Frames) {
  ASSERT_NO_FATAL_FAILURE(PlayWithTransitions(0, 600, FIELD_HEROINE_Y));
  GameFlags->SetBit(BIT_VISITED + 8, false);
  h().KeyDown(DIK_RIGHT);
  for (int i = 0; i < 60 && CurrentRequest.mode != SCROLL; ++i) h().Step();
  ASSERT_EQ(CurrentRequest.mode, SCROLL);
  h().KeyUp(DIK_RIGHT);
  // A coin lying in the block she leaves and an orb on its way to her.
  World->CreateDrop(DROP_COIN, 5, 300.0f, 100.0f, 0, 0.0f);
  World->CreateDrop(DROP_ORB_A, 5, 300.0f, 120.0f, 0, 0.0f);
  h().Step();
  ASSERT_EQ(g_log.frames, 1);
  int coins = 0, orbs = 0;
  for (const CDrop& d : World->drops) {
    if (d.IsCoin()) ++coins;
    if (d.type == DROP_ORB_A) {
      ++orbs;
      EXPECT_EQ(d.x, -340.0f);
      EXPECT_EQ(d.y, 120.0f);
    }
  }
  EXPECT_EQ(coins, 0);
  EXPECT_EQ(orbs, 1);
  // Idle frames show the old screen whole; the first sliding frame its
  // right 616 columns on the left, beside the new block at 616.
  ASSERT_EQ(h().Blits().size(), 1u);
  EXPECT_EQ(h().Blits()[0].src.left, 0);
  EXPECT_EQ(h().Blits()[0].dst.right, 640);
  h().Step(3);
  ASSERT_EQ(g_log.frames, 4);
  ASSERT_EQ(h().Blits().size(), 1u);
  EXPECT_EQ(h().Blits()[0].surface, CaptureSurface);
  EXPECT_EQ(h().Blits()[0].src.left, 24);
  EXPECT_EQ(h().Blits()[0].dst.left, 0);
  EXPECT_EQ(h().Blits()[0].dst.right, 616);

  for (int i = 0; i < 60 && !g_log.done; ++i) h().Step();
  EXPECT_EQ(g_log.frames, 39) << "3 idle, 27 sliding, the walk-in";
  EXPECT_EQ(World->map.b1, 1);
  EXPECT_EQ(World->map.b2, 0);
  EXPECT_EQ(Heroine().pos_x, 20.0f);
  EXPECT_EQ(Heroine().pos_y, static_cast<f32>(FIELD_HEROINE_Y));
  EXPECT_EQ(Heroine().flug_hit, 0x30);
  EXPECT_EQ(Heroine().statE, 15);
  EXPECT_TRUE(GameFlags->GetBit(568));
  EXPECT_TRUE(GameFlags->GetBit(80));
  // A slide starts no music.
  for (i32 m : g_log.music) EXPECT_EQ(m, 0);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(LiveScrollManager, nullptr);
}

TEST_F(TransitionPlay, AFadeTakes52FramesOr14WithButtonThreeAndStartsTheMusicAtTheSwitch) {
  ASSERT_NO_FATAL_FAILURE(PlayWithTransitions(0, FIELD_HEROINE_X, FIELD_HEROINE_Y));
  EXPECT_EQ(RunTransition(0x400034), 52);
  ASSERT_EQ(g_log.music.size(), 52u);
  EXPECT_EQ(g_log.music[24], 0);
  EXPECT_EQ(g_log.music[25], static_cast<i32>(FIELD_AREA_MUSIC)) << "the switch";
  EXPECT_EQ(Heroine().pos_x, static_cast<f32>(FIELD_HEROINE_X));

  h().KeyDown(GetKeyAssign(3));
  EXPECT_EQ(RunTransition(0x400034), 14);
  h().KeyUp(GetKeyAssign(3));
}

TEST_F(TransitionPlay, TheProgramEndingMidTransitionFreesIt) {
  ASSERT_NO_FATAL_FAILURE(PlayWithTransitions(0, FIELD_HEROINE_X, FIELD_HEROINE_Y));
  RunTransition(0x400034, 5);
  ASSERT_EQ(g_log.frames, 5);
  ASSERT_NE(LiveScrollManager, nullptr);
  harness_.reset();
  EXPECT_EQ(LiveScrollManager, nullptr);
}

TEST_F(TransitionPlay, ACutTakesFourFramesAndThreeIntoArea01) {
  ASSERT_NO_FATAL_FAILURE(PlayWithTransitions(0, FIELD_HEROINE_X, FIELD_HEROINE_Y));
  EXPECT_EQ(RunTransition(0x400024), 4);
  EXPECT_EQ(RunTransition(0x010024), 3);
  EXPECT_EQ(World->map.area, 0x01);
  // Area 0x01's block starts its event next; the case ends here, since the
  // save that event loads is not part of it.
  EXPECT_EQ(CurrentRequest.mode, EV);
  ClearModeRequests();
}

TEST_F(TransitionPlay, TheFallIntoTheBlockBelowPlaysTheAreasSoundOnce) {
  ASSERT_NO_FATAL_FAILURE(PlayWithTransitions(0, FIELD_HEROINE_X, FIELD_HEROINE_Y));
  GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(FIELD_AREA, 0, 1));
  GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, 320);
  GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, 240);
  PlayedSounds();
  const int frames = RunTransition(0x401052, 1000);
  EXPECT_TRUE(g_log.done);
  EXPECT_GT(frames, 300);
  int landings = 0;
  for (const std::string& path : PlayedSounds()) {
    if (path.find(FIELD_LANDING_SOUND_FILE) != std::string::npos) ++landings;
  }
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(World->map.b1, 0);
  EXPECT_EQ(World->map.b2, 1);
  EXPECT_EQ(Heroine().pos_x, 320.0f);
  EXPECT_EQ(Heroine().pos_y, 240.0f);
  // Its music from the first frame on.
  EXPECT_EQ(g_log.music.front(), static_cast<i32>(FIELD_AREA_MUSIC));
}

TEST_F(TransitionPlay, HerFollowerWalksInWithHer) {
  ASSERT_NO_FATAL_FAILURE(PlayWithTransitions(0, 560, FIELD_HEROINE_Y));
  JoinFollower();
  ASSERT_NE(Follower(), nullptr);
  h().KeyDown(DIK_RIGHT);
  for (int i = 0; i < 60 && CurrentRequest.mode != SCROLL; ++i) h().Step();
  ASSERT_EQ(CurrentRequest.mode, SCROLL);
  h().KeyUp(DIK_RIGHT);
  // She arrives at x 20; her follower 2 pixels behind and 1 higher, starting
  // 36 further back. Both walk in while the block is in place.
  std::vector<f32> xs;
  for (int i = 0; i < 80 && !g_log.done; ++i) {
    h().Step();
    if (g_log.frames > 3 && !g_log.done) {
      ASSERT_NE(Follower(), nullptr);
      xs.push_back(Follower()->pos_x);
    }
  }
  ASSERT_TRUE(g_log.done);
  EXPECT_EQ(g_log.frames, 42) << "the follower walks 36 at 3 a frame";
  ASSERT_NE(Follower(), nullptr);
  EXPECT_EQ(Follower()->pos_x, 18.0f);
  EXPECT_EQ(Follower()->pos_y, static_cast<f32>(FIELD_HEROINE_Y - 1));
  EXPECT_EQ(Follower()->direc, Heroine().direc);
  EXPECT_EQ(Heroine().pos_x, 20.0f);
  ASSERT_FALSE(xs.empty());
  EXPECT_EQ(xs.front(), 18.0f - 36.0f);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
}

}  // namespace
