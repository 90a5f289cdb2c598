// Field play in the real game loop, headless, on the test data set's area:
// the heroine walks by the direction keys, slides around a rock's corner, is
// stopped by a crate, pushes the lighter enemy, strikes it with her sword,
// and her steps, talks, the block exit and the menu button request their
// game modes.

#include <gtest/gtest.h>

#include <cmath>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/game_rand.h"
#include "app/key_assign.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "field/chara/value_functions.h"
#include "platform/dik.h"
#include "tests/e2e/field_play_fixture.h"
#include "tests/support/game_harness.h"
#include "tools/lib/testdata_field.h"

namespace {

using fieldplay::ExpectGoldenFrame;
using fieldplay::FieldPlay;

TEST_F(FieldPlay, SheWalksByTheKeysAndSlidesAroundARockCorner) {
  // East block: the rock at column 15, row 3 covers x 480..511, y 96..127.
  // She stands below it with the left end of her box (8 pixels) under the
  // rock and the right end clear.
  ASSERT_NO_FATAL_FAILURE(Play(1, 516, 200));
  CChara& her = Heroine();
  const f32 x0 = her.pos_x, y0 = her.pos_y;

  h().KeyDown(DIK_UP);
  h().Step(10);
  EXPECT_NEAR(her.pos_x, x0, 1e-3);
  EXPECT_NEAR(her.pos_y, y0 - 20.0f, 1e-3) << "two pixels a frame";
  EXPECT_EQ(her.motion, MOVEA);

  // Her top edge meets the rock: she slides right at 0.75 of her speed while
  // her left end is under it, then walks on up past it.
  bool slid = false;
  for (int i = 0; i < 60 && her.pos_y > 90.0f; ++i) {
    const f32 px = her.pos_x, py = her.pos_y;
    h().Step();
    if (her.pos_y == py) {
      EXPECT_NEAR(her.pos_x - px, 1.5f, 1e-4);
      slid = true;
    }
  }
  h().KeyUp(DIK_UP);
  EXPECT_TRUE(slid);
  EXPECT_LE(her.pos_y, 90.0f) << "past the rock";
  EXPECT_GE(her.pos_x - her.hitrect_sx, 512.0f) << "clear of its right side";
  EXPECT_LT(her.pos_x, 524.0f) << "no further than the corner asked";

  // Released: she stands.
  h().Step(2);
  const f32 stood = her.pos_y;
  h().Step(5);
  EXPECT_EQ(her.pos_y, stood);
  EXPECT_EQ(her.motion, STOPA);
}

TEST_F(FieldPlay, ACrateStopsHer) {
  // East block: the crate stands at (320, 208), too heavy to move.
  ASSERT_NO_FATAL_FAILURE(Play(1, 250, FIELD_CRATE_Y));
  CChara& her = Heroine();
  CChara* crate = Find(FIELD_CRATE_CODE);
  ASSERT_NE(crate, nullptr);
  h().KeyDown(DIK_RIGHT);
  h().Step(40);
  const f32 stopped = her.pos_x;
  h().Step(10);
  h().KeyUp(DIK_RIGHT);
  EXPECT_EQ(her.pos_x, stopped) << "blocked by the crate";
  EXPECT_LE(her.pos_x + her.hitrect_ex, crate->pos_x - crate->hitrect_sx + 2.0f);
  EXPECT_GT(her.pos_x, 280.0f);
  EXPECT_EQ(crate->pos_x, FIELD_CRATE_X);
  EXPECT_EQ(crate->pos_y, FIELD_CRATE_Y);
}

TEST_F(FieldPlay, SheOutweighsTheEnemyAndPushesIt) {
  // Start block: the enemy walks toward her from (480, 160) at one pixel a
  // frame; she walks toward it at two. Its touch hurts and throws her back
  // before their boxes meet; while she cannot be hurt again she walks on
  // into it.
  ASSERT_NO_FATAL_FAILURE(Play(0, 330, FIELD_ENEMY_Y));
  CChara& her = Heroine();
  CChara* enemy = Find(FIELD_ENEMY_CODE);
  ASSERT_NE(enemy, nullptr);
  h().KeyDown(DIK_RIGHT);
  // The frame she first runs into it, its knock-back becomes her velocity
  // plus one weight step, which its own move takes off again: it is carried
  // along at her speed against its own walk.
  bool pushed = false;
  for (int i = 0; i < 150 && !pushed; ++i) {
    const f32 ex = enemy->pos_x;
    h().Step();
    if (enemy->nock_x > 0.0f) {
      pushed = true;
      EXPECT_FLOAT_EQ(enemy->nock_x, 2.0f);
      EXPECT_GT(enemy->pos_x, ex) << "moved away from her though it walks toward her";
    }
  }
  h().KeyUp(DIK_RIGHT);
  EXPECT_TRUE(pushed);
  EXPECT_GT(her.weight, enemy->weight);
  EXPECT_LT(GameFlags->GetNum(NUM_HP), 240) << "its touch hurt her";
}

TEST_F(FieldPlay, HerSwordSwingHitsTheEnemyWithItsDamageAndKnockBack) {
  // Start block, facing right with the enemy just out of touching reach.
  ASSERT_NO_FATAL_FAILURE(Play(0, 400, FIELD_ENEMY_Y));
  CChara& her = Heroine();
  CChara* enemy = Find(FIELD_ENEMY_CODE);
  ASSERT_NE(enemy, nullptr);
  // Facing right, and the enemy placed where it stands one step from her.
  CallValueFunc(&her, VAL_direc, 512);
  her.UpdateDirFrame();
  enemy->pos_x = 431.0f;
  enemy->pos_y = her.pos_y;
  // Her attack is the short sword's power, 5 (no sword bought: sword 0),
  // plus twice her attack stat of 5: 15. The swing carries it; the slime has
  // 30 hp and no defence, so the hit takes 15 - 0 = 15.
  EXPECT_EQ(her.attack, 15);
  ASSERT_EQ(enemy->hp, 30);
  EXPECT_EQ(enemy->defence, 0);

  PressButton(0);
  // The swing stands 20 pixels before her and pierces: it stays.
  const CChara* swing = nullptr;
  for (const CChara& s : World->shots) {
    if (s.IsLive()) swing = &s;
  }
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(her.motion, ACTIONA);
  EXPECT_EQ(enemy->hp, 15);
  // A light shot: the hit mark and one frame of invulnerability, the knock
  // of strength 1 away from the swing's point.
  EXPECT_EQ(enemy->flug_stop, 0x40 | 2);
  EXPECT_EQ(enemy->flug_invi, 1);
  const u32 a =
      GetDirectionF(enemy->pos_x - swing->pos_x, enemy->pos_y - enemy->hitarea_cent - swing->pos_y);
  EXPECT_FLOAT_EQ(enemy->nock_x, GetCos(static_cast<i32>(a)) * 1.0f);
  EXPECT_FLOAT_EQ(enemy->nock_y, GetSin(static_cast<i32>(a)) * 1.0f);
}

TEST_F(FieldPlay, TalkingToTheVillagerRequestsHisEvent) {
  // East block, left of the villager at (480, 240).
  ASSERT_NO_FATAL_FAILURE(Play(1, 440, FIELD_TALKER_Y));
  CChara* villager = Find(FIELD_TALKER_CODE);
  ASSERT_NE(villager, nullptr);
  EXPECT_EQ(villager->flug_ev, FIELD_TALKER_EV);
  h().KeyDown(DIK_RIGHT);
  for (int i = 0; i < 30 && CurrentRequest.mode == NONE; ++i) h().Step();
  h().KeyUp(DIK_RIGHT);
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_EQ(CurrentRequest.param, 0xFFFFFFFFu);
  EXPECT_STREQ(CurrentRequest.name, "ch10Etc_01.dat");
  EXPECT_EQ(EvPntChara, villager);
  EXPECT_EQ(Heroine().frame_num, 2) << "she faces him";
  EXPECT_EQ(villager->frame_num, 6) << "he faces her";
}

TEST_F(FieldPlay, TheStepEventCellRequestsItsEvent) {
  // East block, on the path left of the marked cell (x 192..223).
  ASSERT_NO_FATAL_FAILURE(Play(1, 150, FIELD_HEROINE_Y));
  h().KeyDown(DIK_RIGHT);
  int frames = 0;
  for (; frames < 40 && CurrentRequest.mode == NONE; ++frames) h().Step();
  h().KeyUp(DIK_RIGHT);
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_STREQ(CurrentRequest.name, "fld_4001_01.dat");
  EXPECT_EQ(LastStepEvent, FIELD_STEP_EVENT_NUMBER);
  EXPECT_GE(Heroine().pos_x, FIELD_STEP_EVENT_COLUMN * 32.0f);
}

TEST_F(FieldPlay, TheRightEdgeLeadsIntoTheEastBlock) {
  // Start block, on the path before the opening of the east wall.
  ASSERT_NO_FATAL_FAILURE(Play(0, 600, FIELD_HEROINE_Y));
  h().KeyDown(DIK_RIGHT);
  for (int i = 0; i < 30 && CurrentRequest.mode == NONE; ++i) h().Step();
  EXPECT_EQ(CurrentRequest.mode, SCROLL);
  EXPECT_EQ(CurrentRequest.param, static_cast<u32>(MapCode(FIELD_AREA, 1, 0)) << 8 | 1);
  EXPECT_EQ(GameFlags->GetNum(NUM_HERO_DEST_MAP), MapCode(FIELD_AREA, 1, 0));
  EXPECT_EQ(GameFlags->GetNum(NUM_HERO_ENTRY_DIR), 2);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_X + CODE_PLAYER), 20);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_Y + CODE_PLAYER), FIELD_HEROINE_Y);
  EXPECT_LE(Heroine().pos_x, 624.0f) << "held at the edge";
  // The transition enters the east block: she arrives at its left edge.
  h().KeyUp(DIK_RIGHT);
  for (int i = 0; i < 60 && CurrentRequest.mode == SCROLL; ++i) h().Step();
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(World->map.b1, 1);
  EXPECT_EQ(Heroine().pos_x, 20.0f);
  EXPECT_EQ(Heroine().pos_y, FIELD_HEROINE_Y);
}

TEST_F(FieldPlay, TheMenuButtonRequestsTheStatusMenu) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 300, 300));
  h().Step(2);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  PressButton(3);
  EXPECT_EQ(CurrentRequest.mode, STATUS);
  EXPECT_EQ(CurrentRequest.param, 0u);
}

// The start block after a second of play, with the status display slid in:
// compared with the golden picture kept beside this file. Set UPDATE_GOLDEN=1
// to write a new one after a change to the picture that is meant.
TEST_F(FieldPlay, StartBlockWithTheStatusDisplayMatchesItsGoldenFrame) {
  ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, true));
  h().Step(60);
  ExpectGoldenFrame(h().Pixels(), "field_start.png");
}

}  // namespace
