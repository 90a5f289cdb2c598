// The chara commands other than flow and conditions: arithmetic, status,
// directions and distances, placing and targeting, motions, shots, the sword,
// effects, characters, drops, the boss gauge, events and the map's flags,
// with the fatal errors of values a command cannot take.

#include <climits>
#include <numeric>
#include <utility>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "platform/dik.h"
#include "tests/field/chara/chara_commands_fixture.h"

namespace {

using namespace chasm;
using namespace cmdtest;

// Arithmetic into statA: the value it held, the command and its operands.
TEST_F(CommandTest, ArithmeticWritesTheDestination) {
  struct Case {
    const char* what;
    i32 before;
    Cmd cmd;
    i32 a;
    i32 b;  // ADD_MAX's ceiling, SUB_MIN's floor
    i32 after;
  };
  const Case cases[] = {
      {"SET", 7, SET, -3, 0, -3},
      {"ADD", 7, ADD, -3, 0, 4},
      {"ADD wraps around", INT_MAX, ADD, 1, 0, INT_MIN},
      {"SUB", 7, SUB, 10, 0, -3},
      {"ADD_MAX stops at its ceiling", 250, ADD_MAX, 10, 255, 255},
      {"ADD_MAX below the ceiling", 240, ADD_MAX, 10, 255, 250},
      {"SUB_MIN stops at its floor", 3, SUB_MIN, 5, 0, 0},
      {"SUB_MIN above the floor", 9, SUB_MIN, 5, 0, 4},
      {"MUL in 8.8 fixed point", 128, MUL, 384, 0, 192},
      {"MUL truncates toward zero", -300, MUL, 1, 0, -1},
      {"MUL beyond the i32 range", INT_MAX, MUL, INT_MAX, 0, INT_MIN},
      {"SIN of down", 0, SIN, 1024, 0, 256},
      {"SIN of up", 0, SIN, 0, 0, -256},
      {"COS of right", 0, COS, 512, 0, 256},
      {"COS of left", 0, COS, 1536, 0, -256},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ChAsm a;
    if (k.cmd == ADD_MAX || k.cmd == SUB_MIN) {
      a.Op(k.cmd, V::statA, k.a, k.b);
    } else {
      a.Op(k.cmd, V::statA, k.a);
    }
    a.Op(STOP);
    CChara* c = Runner(a);
    c->statA = k.before;
    c->RunCode();
    EXPECT_EQ(c->statA, k.after);
  }
}

// A destination of the target's value writes the target, and nothing
// without one.
TEST_F(CommandTest, ArithmeticOnTheTargetsValue) {
  ChAsm a;
  a.Op(ADD, Tgt(V::statA), 5).Op(STOP);
  CChara* c = Runner(a);
  c->RunCode();
  EXPECT_EQ(c->statA, 0);

  CChara* o = Other(0, 0);
  o->statA = 10;
  c->target = o;
  c->pc = 0;
  c->RunCode();
  EXPECT_EQ(o->statA, 15);
  EXPECT_EQ(c->statA, 0);
}

// SET_STATUS goes through the values: the enemy bit of flug_hit is counted.
TEST_F(CommandTest, SetStatusWritesFourValuesOfTheRecord) {
  ChAsm a;
  a.Op(SET_STATUS, 0x1030, 12, Self(V::statB, 3), 128).Op(STOP);
  CChara* c = Runner(a);
  c->statB = 4;
  const i32 enemies = world().map.enemy_count;
  c->RunCode();
  EXPECT_EQ(c->flug_hit, 0x1030);
  EXPECT_EQ(c->hitarea_size, 12.0f);
  EXPECT_EQ(c->attack, 7);
  EXPECT_EQ(c->trans, 128);
  EXPECT_EQ(world().map.enemy_count, enemies + 1);
  c->Delete();
  EXPECT_EQ(world().map.enemy_count, enemies);
}

// Each operand is evaluated just before its write: the second reads the
// flug_hit the first wrote, the third the new hitarea_size, the fourth the
// new attack.
TEST_F(CommandTest, SetStatusWritesInOrderSoLaterOperandsSeeEarlierWrites) {
  ChAsm a;
  a.Op(SET_STATUS, 0x1030, Self(V::flug_hit, 2), Self(V::hitarea_size, 1), Self(V::attack, -4000))
      .Op(STOP);
  CChara* c = Runner(a);
  c->flug_hit = 0x30;
  c->hitarea_size = 5.0f;
  c->attack = 9;
  c->RunCode();
  EXPECT_EQ(c->flug_hit, 0x1030);
  EXPECT_EQ(c->hitarea_size, 4146.0f);  // 0x1030 + 2
  EXPECT_EQ(c->attack, 4147);
  EXPECT_EQ(c->trans, 147);
}

// SET, SIN and COS only write their destination; the others read it first.
// Reading rand_num draws a number and so does the value a write returns, so
// the draws tell the reads apart: the game's sequence starts 41, 18467, 6334.
TEST_F(CommandTest, OnlyTheCommandsThatUseTheDestinationReadIt) {
  struct Case {
    Cmd cmd;
    i32 next;  // the number drawn after the command
  };
  const Case cases[] = {
      {SET, 18467}, {SIN, 18467}, {COS, 18467},    {ADD, 6334},
      {SUB, 6334},  {MUL, 6334},  {ADD_MAX, 6334}, {SUB_MIN, 6334},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.cmd));
    ChAsm a;
    if (k.cmd == ADD_MAX || k.cmd == SUB_MIN) {
      a.Op(k.cmd, V::rand_num, 1, 5);
    } else {
      a.Op(k.cmd, V::rand_num, 1);
    }
    a.Op(STOP);
    CChara* c = Runner(a);
    ResetGameRand();
    c->RunCode();
    EXPECT_EQ(GameRand(), k.next);
  }

  // Writing the auction's offering moves its cursor by one: with knight
  // medal 5 (position 0) owned, from 0 to 1, where item 6 is on offer.
  GameFlags->SetBit(AUCTION_DAY, true);
  GameFlags->SetNum(F_scenario, 20);
  GameFlags->SetBit(BIT_MEDAL + 5, true);
  GameFlags->SetNum(NUM_AUCTION_CURSOR, 0);
  ChAsm a;
  a.Op(SET, V::act_item, 0).Op(STOP);
  Runner(a)->RunCode();
  EXPECT_EQ(GameFlags->GetNum(NUM_AUCTION_CURSOR), 1);
}

TEST_F(CommandTest, DirectionsAndDistancesBetweenPoints) {
  ChAsm a;
  a.Op(GET_DIR, V::statA, 10, 10, 15, 10);
  a.Op(GET_DIR, V::statB, 10, 10, 10, 5);
  a.Op(GET_DIR, V::statC, 10, 10, 5, 10);
  a.Op(GET_DIST, V::statD, 1, 2, 4, 6);
  a.Op(STOP);
  CChara* c = Runner(a);
  c->RunCode();
  EXPECT_EQ(c->statA, 512);
  EXPECT_EQ(c->statB, 0);
  EXPECT_EQ(c->statC, 1536);
  EXPECT_EQ(c->statD, 5);
}

// Toward the target's hit centre, rounded to N directions; without a target
// the record's own angle is rounded.
TEST_F(CommandTest, DirToTargetRoundsTheDirection) {
  ChAsm a;
  a.Op(DIR_TO_TARGET, V::statA, 4).Op(DIR_TO_TARGET, V::statB, 8).Op(STOP);
  CChara* c = Runner(a);
  // Down and a little right of the record: about 1024 - 45.
  CChara* o = Other(200, 270);  // its hit centre 60 below and 100 right: 688
  o->hitarea_cent = 10;
  c->target = o;
  c->RunCode();
  EXPECT_EQ(c->statA, 512);  // the nearest quarter
  EXPECT_EQ(c->statB, 768);  // the nearest eighth

  c->target = nullptr;
  CallValueFunc(c, VAL_angle, 2040);
  c->pc = 0;
  c->RunCode();
  EXPECT_EQ(c->statA, 0);  // 2040 rounds over the top to 0
  EXPECT_EQ(c->statB, 0);
}

// ROUND_DIR writes the angle value, so the velocity turns with it.
TEST_F(CommandTest, RoundDirTurnsTheVelocity) {
  ChAsm a;
  a.Op(ROUND_DIR, 4).Op(STOP);
  CChara* c = Runner(a);
  CallValueFunc(c, VAL_speed, 512);  // 2 pixels a frame
  CallValueFunc(c, VAL_angle, 300);
  c->RunCode();
  EXPECT_EQ(c->angle, 512u);
  EXPECT_FLOAT_EQ(c->move_x, 2.0f);
  EXPECT_NEAR(c->move_y, 0.0f, 1e-6);
}

TEST_F(CommandTest, DistToTargetIsIn256thsOrMinusOne) {
  ChAsm a;
  a.Op(DIST_TO_TARGET, V::statA).Op(STOP);
  CChara* c = Runner(a);
  c->RunCode();
  EXPECT_EQ(c->statA, -1);
  c->target = Other(130, 240);
  c->pc = 0;
  c->RunCode();
  EXPECT_EQ(c->statA, 50 * 256);
}

// Angle and speed from the velocity, written straight: the velocity stays.
TEST_F(CommandTest, VelToPolarOfTheRecordOrItsTarget) {
  ChAsm a;
  a.Op(VEL_TO_POLAR, 0).Op(VEL_TO_POLAR, 1).Op(STOP);
  CChara* c = Runner(a);
  CChara* o = Other(0, 0);
  c->target = o;
  c->move_x = 3.0f;
  c->move_y = 4.0f;
  o->move_x = -2.0f;
  o->move_y = 0.0f;
  c->RunCode();
  // (3, 4) doubles to (192, 256), then halves to the table's (96, 128):
  // 512 + atan2(128, 96) x 2048 / 2 pi = 814.25.
  EXPECT_EQ(c->angle, 814u);
  EXPECT_FLOAT_EQ(c->speed, 5.0f);
  EXPECT_EQ(c->move_x, 3.0f);
  EXPECT_EQ(o->angle, 1536u);
  EXPECT_FLOAT_EQ(o->speed, 2.0f);
}

TEST_F(CommandTest, GetStuckTellsTheAxesThatDidNotMove) {
  ChAsm a;
  a.Op(GET_STUCK, V::statA).Op(STOP);
  CChara* c = Runner(a);
  struct Case {
    f32 dx, dy;
    i32 stuck;
  };
  for (Case k : {Case{0, 0, 3}, Case{1, 0, 2}, Case{0, -0.5f, 1}, Case{0.05f, 2, 1}}) {
    c->repos_x = c->pos_x - k.dx;
    c->repos_y = c->pos_y - k.dy;
    c->pc = 0;
    c->RunCode();
    EXPECT_EQ(c->statA, k.stuck) << k.dx << ", " << k.dy;
  }
}

// The eight directions of the pad; with none held nothing is written.
TEST_F(CommandTest, GetInputDirReadsTheHeldDirection) {
  ChAsm a;
  a.Op(GET_INPUT_DIR, V::statA).Op(GET_INPUT_DIR, Tgt(V::statA)).Op(STOP);
  CChara* c = Runner(a);
  struct Case {
    std::initializer_list<int> keys;
    i32 dir;
  };
  const Case cases[] = {
      {{DIK_UP}, 0x000},    {{DIK_UP, DIK_RIGHT}, 0x100},
      {{DIK_RIGHT}, 0x200}, {{DIK_DOWN, DIK_RIGHT}, 0x300},
      {{DIK_DOWN}, 0x400},  {{DIK_DOWN, DIK_LEFT}, 0x500},
      {{DIK_LEFT}, 0x600},  {{DIK_UP, DIK_LEFT}, 0x700},
      {{}, 0x123},
  };
  for (const Case& k : cases) {
    Keys(k.keys);
    c->statA = 0x123;
    c->pc = 0;
    c->RunCode();  // the target's write is skipped: there is none
    EXPECT_EQ(c->statA, k.dir);
  }
}

// Around the heroine or the target, both measured from their hit centre,
// only while the record has a target; around a point always.
TEST_F(CommandTest, PositionsAroundTheHeroineTheTargetOrAPoint) {
  CChara* hero = Heroine(300, 200);
  hero->hitarea_cent = 16;
  ChAsm a;
  a.Op(POS_PLAYER, 512, 10 * 256).Op(SET, V::statA, V::pos_x).Op(SET, V::statB, V::pos_y);
  a.Op(POS_TARGET, 1024, 5 * 256).Op(SET, V::statC, V::pos_x).Op(SET, V::statD, V::pos_y);
  a.Op(POS_POINT, 50, 60, 1536, 256 * 3 + 128).Op(STOP);
  CChara* c = Runner(a);

  c->RunCode();  // no target: the first two stay where they are
  EXPECT_EQ(c->statA, 100);
  EXPECT_EQ(c->statB, 200);
  EXPECT_EQ(c->statC, 100);
  EXPECT_EQ(c->statD, 200);
  EXPECT_EQ(c->pos_x, 46.0f);  // 3.5 to the left, truncated
  EXPECT_EQ(c->pos_y, 60.0f);

  CChara* o = Other(400, 100);
  o->hitarea_cent = 20;
  c->target = o;
  c->pc = 0;
  c->RunCode();
  EXPECT_EQ(c->statA, 310);
  EXPECT_EQ(c->statB, 184);
  EXPECT_EQ(c->statC, 400);
  EXPECT_EQ(c->statD, 85);
}

// Without a target POS_PLAYER and POS_TARGET do nothing, their operands not
// even evaluated: no number is drawn. With one, each operand once.
TEST_F(CommandTest, PositionsAroundACharaDrawNothingWithoutATarget) {
  Heroine(300, 200);
  ChAsm a;
  a.Op(POS_PLAYER, Self(V::rand_num), Self(V::rand_num));
  a.Op(POS_TARGET, Self(V::rand_num), Self(V::rand_num)).Op(STOP);
  CChara* c = Runner(a);
  ResetGameRand();
  c->RunCode();
  EXPECT_EQ(GameRand(), 41);
  EXPECT_EQ(c->pos_x, 100.0f);
  EXPECT_EQ(c->pos_y, 200.0f);

  c->target = Other(400, 100);
  c->pc = 0;
  ResetGameRand();
  c->RunCode();
  EXPECT_EQ(GameRand(), 19169);  // after 41, 18467, 6334 and 26500
}

// The nearest by hit centre among the live characters that qualify; ties
// keep the lower slot; none leaves no target, so target operands read 0.
TEST_F(CommandTest, TargetingFindsTheNearestThatQualifies) {
  ChAsm a;
  a.Op(TARGET_NEAR_ENEMY).Op(SET, V::statA, Tgt(V::statB)).Op(STOP);
  CChara* c = Runner(a);
  c->RunCode();
  EXPECT_EQ(c->target, nullptr);
  EXPECT_EQ(c->statA, 0);

  CChara* plainEnemy = Other(101, 200, 0x1000);  // no 0x40: not aimed at
  CChara* far = Other(200, 200, 0x1040);
  CChara* tieA = Other(130, 200, 0x1040);
  CChara* tieB = Other(70, 200, 0x1040);
  CChara* gone = Other(100, 201, 0x1040);
  gone->Delete();
  far->statB = 1, tieA->statB = 2, tieB->statB = 3, plainEnemy->statB = 4;
  c->pc = 0;
  c->RunCode();
  EXPECT_EQ(c->target, tieA);
  EXPECT_EQ(c->statA, 2);
}

TEST_F(CommandTest, TargetingTheHeroineAlliesAndCodes) {
  CChara* hero = Heroine(500, 400);
  ChAsm a;
  a.Op(TARGET_NEAR_ALLY).Op(SET, V::statA, Tgt(V::statB));
  a.Op(TARGET_NEAR_CODE, kOther).Op(SET, V::statC, Tgt(V::statB));
  a.Op(TARGET_NEAR_CODE, kCode).Op(SET, V::statD, Tgt(V::statB));
  a.Op(TARGET_PLAYER).Op(STOP);
  CChara* c = Runner(a);
  c->statB = 9;
  hero->statB = 1;
  CChara* ally = Other(110, 200, 0x80);
  ally->statB = 2;
  Other(300, 300)->statB = 3;
  c->RunCode();
  EXPECT_EQ(c->statA, 2);  // the ally is nearer than the heroine
  EXPECT_EQ(c->statC, 2);  // the nearest of code kOther
  EXPECT_EQ(c->statD, 9);  // a character of its own code finds itself
  EXPECT_EQ(c->target, hero);

  ally->Delete();
  c->pc = 0;
  c->RunCode();
  EXPECT_EQ(c->statA, 1);
}

// CHANGE_MOTION starts the motion facing the same way; CHANGE_MOTION_SYNC
// also keeps the phase and the frame timer, and both need the frame's leave.
TEST_F(CommandTest, MotionChangesKeepTheFacing) {
  FrameFileDesc frames;
  const u16 allowMove = 1u << ::MOVEA;
  charatest::AddRun(&frames, ::STOPA, 4, 2, allowMove | 0x8000);  // frames 0..7
  charatest::AddRun(&frames, ::MOVEA, 8, 4, 0x8000);              // frames 8..39
  ChAsm a;
  a.Op(CHANGE_MOTION_SYNC, MOVEA).Op(STOP);
  ChAsm b;
  b.Op(CHANGE_MOTION, MOVEA).Op(STOP);

  CChara* c = Runner(a, frames);
  c->SetFrame(3 * 2 + 1, 1);  // direction 3 of 4, phase 1
  c->frame_time = 5;
  c->RunCode();
  EXPECT_EQ(c->frame_num, 8 + 6 * 4 + 1);  // direction 6 of 8, phase 1
  EXPECT_EQ(c->frame_time, 5);
  EXPECT_EQ(c->motion, ::MOVEA);

  c->pc = 0;  // a MOVEA frame does not allow MOVEA: nothing changes
  c->RunCode();
  EXPECT_EQ(c->frame_num, 8 + 6 * 4 + 1);

  c = Runner(b, frames);
  c->SetFrame(3 * 2 + 1, 1);
  c->frame_time = 5;
  c->RunCode();
  EXPECT_EQ(c->frame_num, 8 + 6 * 4);
  EXPECT_EQ(c->frame_time, 0);
}

// Shots and effects of the record: the shot at an offset, flying at an
// angle and speed from a code start; the effect at the record or a point.
TEST_F(CommandTest, ShotAndEffect) {
  FrameFileDesc shotFrames;
  for (int i = 0; i < 4; ++i) shotFrames.frames.push_back(charatest::Frame());
  ChAsm shotCode;
  shotCode.Op(NOP).Op(STOP);
  Entry(CODE_SHOT, SHOT_ENTRY_SLOT, shotFrames, shotCode);

  static CChara* seenParent;
  static f32 seenX, seenY;
  static int seen;
  seen = 0;
  const EffectSpawner saved = EffectTable[5];
  EffectTable[5] = [](CChara* parent, i32) {
    seenParent = parent;
    seenX = SpawnTemplate.pos_x;
    seenY = SpawnTemplate.pos_y;
    ++seen;
  };
  ChAsm a;
  a.Op(SHOT, 3, 512, 20 * 256, 1024, 384, Self(V::rand_num), CommandLength(NOP));
  a.Op(EFFECT, 5, -1, -1).Op(EFFECT, 5, 40, -1).Op(EFFECT, 16, -1, -1).Op(STOP);
  CChara* c = Runner(a);
  c->hitarea_cent = 8;
  c->RunCode();
  EffectTable[5] = saved;

  const CChara& shot = world().shots[0];
  ASSERT_TRUE(shot.IsLive());
  EXPECT_EQ(shot.frame_num, 3);
  EXPECT_EQ(shot.pc, CommandLength(NOP));
  EXPECT_EQ(shot.target, c);
  EXPECT_FLOAT_EQ(shot.pos_x, 120.0f);
  EXPECT_FLOAT_EQ(shot.pos_y, 192.0f);
  EXPECT_FLOAT_EQ(shot.speed, 1.5f);
  EXPECT_FLOAT_EQ(shot.move_y, 1.5f);
  EXPECT_FALSE(world().shots[1].IsLive());

  EXPECT_EQ(seen, 2);  // type 16 has no spawner
  EXPECT_EQ(seenParent, c);
  EXPECT_EQ(seenX, 40.0f);  // only -1, -1 means "at the record"
  EXPECT_EQ(seenY, -1.0f);
}

// On the first tick of a swinging frame of a record that is not fresh: the
// sword's magic shot with its magic attack, then the swing as wide as the
// heroine's hit circle; each starts at its frame's shot code start.
TEST_F(CommandTest, SwordSwingsOnTheFirstTickOfItsFrame) {
  FrameFileDesc shotFrames;
  for (int i = 0; i <= 160; ++i) shotFrames.frames.push_back(charatest::Frame());
  shotFrames.frames[24].shotCodeStart = 3;
  shotFrames.frames[160].shotCodeStart = 6;
  ChAsm shotCode;
  shotCode.Op(NOP).Op(NOP).Op(STOP);
  Entry(CODE_SHOT, SHOT_ENTRY_SLOT, shotFrames, shotCode);

  FrameFileDesc heroFrames;
  heroFrames.header.hitareaSize = 14;
  heroFrames.frames.push_back(charatest::Frame());
  heroFrames.frames[0].actionFlags = 0x4;
  ChAsm a;
  a.Op(SWORD).Op(STOP);
  Entry(CODE_PLAYER, PLAYER_ENTRY_SLOT, heroFrames, a);
  CChara* hero = Make(CODE_PLAYER);
  GameFlags->SetNum(NUM_eq_sword, 3);

  hero->RunCode();  // fresh: no swing yet
  EXPECT_FALSE(world().shots[0].IsLive());
  hero->fresh = 0;
  hero->frame_time = 1;
  hero->pc = 0;
  hero->RunCode();  // not the first tick
  EXPECT_FALSE(world().shots[0].IsLive());

  hero->frame_time = 0;
  hero->pc = 0;
  hero->RunCode();
  const CChara& magic = world().shots[0];
  const CChara& swing = world().shots[1];
  ASSERT_TRUE(magic.IsLive());
  ASSERT_TRUE(swing.IsLive());
  EXPECT_EQ(magic.frame_num, 24);
  EXPECT_EQ(magic.pc, 3u);
  EXPECT_EQ(magic.attack, 10);  // the sword's magic attack
  EXPECT_EQ(swing.frame_num, 160);
  EXPECT_EQ(swing.pc, 6u);
  EXPECT_EQ(swing.wide_x, 14.0f);
  EXPECT_EQ(swing.wide_y, 14.0f);

  // The short sword has no magic shot.
  world().ClearShots();
  GameFlags->SetNum(NUM_eq_sword, 0);
  hero->pc = 0;
  hero->RunCode();
  EXPECT_EQ(world().shots[0].frame_num, 160);
  EXPECT_FALSE(world().shots[1].IsLive());
}

TEST_F(CommandTest, SpawnCharaAtAnOffsetTargetingTheSpawner) {
  Entry(kOther, -1);
  ChAsm a;
  a.Op(SPAWN_CHARA, kOther, 0, 1024, 8 * 256).Op(SPAWN_CHARA, 0, 0, 0, 0).Op(STOP);
  CChara* c = Runner(a);
  c->RunCode();
  CChara* made = nullptr;
  int live = 0;
  for (CChara& o : world().charas) {
    if (!o.IsLive()) continue;
    ++live;
    if (o.stay == kOther) made = &o;
  }
  EXPECT_EQ(live, 2);  // code 0 makes nothing
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->pos_x, 100.0f);
  EXPECT_EQ(made->pos_y, 208.0f);
  EXPECT_EQ(made->target, c);
}

// Coins worth the record's own money: as many 100s as fit, then 10s, then
// 1s; the player's money is not what counts.
TEST_F(CommandTest, DropCoinPaysTheRecordsMoney) {
  ChAsm a;
  a.Op(chasm::DROP_COIN, 0).Op(chasm::DROP_COIN, 3).Op(STOP);
  CChara* c = Runner(a);
  c->money = 123;
  GameFlags->SetNum(NUM_money, 5000);
  world().map.mapflug |= MAPFLUG_ITEM_GET;
  c->RunCode();
  std::vector<i32> values;
  for (const CDrop& d : world().drops) {
    if (d.IsFree()) continue;
    EXPECT_EQ(d.type, ::DROP_COIN);
    EXPECT_EQ(d.x, 100.0f);
    EXPECT_GE(d.speed, 4.0f);
    EXPECT_LE(d.speed, 9.0f);
    values.push_back(d.value);
  }
  EXPECT_EQ(values, (std::vector<i32>{100, 10, 10, 1, 1, 1}));
  EXPECT_FALSE(world().map.mapflug & MAPFLUG_ITEM_GET);
}

// After a hit the coins fly off around the knock-back: within a quarter turn
// of its direction.
TEST_F(CommandTest, DropCoinAfterAHitFliesAwayFromIt) {
  ChAsm a;
  a.Op(chasm::DROP_COIN, 0).Op(STOP);
  CChara* c = Runner(a);
  c->money = 5;
  c->nock_x = 3.0f;  // right: 512
  c->RunCode();
  for (const CDrop& d : world().drops) {
    if (d.IsFree()) continue;
    EXPECT_GE(d.heading, 512u - 256u);
    EXPECT_LT(d.heading, 512u + 256u);
  }
}

// A sum beyond what the drop pool holds fills the pool and ends.
TEST_F(CommandTest, DropCoinOfAHugeSumFillsThePool) {
  ChAsm a;
  a.Op(chasm::DROP_COIN, 0).Op(STOP);
  CChara* c = Runner(a);
  c->money = INT_MAX;
  c->RunCode();
  for (const CDrop& d : world().drops) EXPECT_EQ(d.value, 100);
}

// The experience of the record's hp (half of it) as orbs from the record.
TEST_F(CommandTest, DropExpScattersHalfTheHp) {
  ChAsm a;
  a.Op(DROP_EXP).Op(STOP);
  CChara* c = Runner(a);
  c->hp = 41;
  c->RunCode();
  i32 total = 0;
  for (const CDrop& d : world().drops) {
    if (d.IsFree()) continue;
    EXPECT_TRUE(d.type == DROP_ORB_A || d.type == DROP_ORB_B);
    EXPECT_EQ(d.x, 100.0f);
    EXPECT_EQ(d.y, 200.0f);
    total += d.value;
  }
  EXPECT_EQ(total, 20);
}

TEST_F(CommandTest, KillEnemiesDefeatsThemAndClearsTheirShots) {
  Entry(CODE_SHOT, SHOT_ENTRY_SLOT);
  FrameFileDesc frames;
  frames.header.motionFrame[::DIE] = 1;
  frames.frames.push_back(charatest::Frame(::STOPA, 0, 10, 1u << ::DIE));
  frames.frames.push_back(charatest::Frame(::DIE));
  Entry(kOther, -1, frames);
  CChara* enemy = Other(0, 0, 0x1000);
  CChara* friendly = Other(0, 0, 0);
  CChara* hurts = SpawnShot(0, 0, enemy, 0, 0, 0, 0);
  CChara* helps = SpawnShot(0, 0, friendly, 0, 0, 0, 0);
  ASSERT_TRUE(hurts && helps);
  hurts->flug_hit = 0x8;
  helps->flug_hit = 0x4;

  ChAsm a;
  a.Op(KILL_ENEMIES).Op(STOP);
  Runner(a)->RunCode();
  EXPECT_EQ(enemy->motion, ::DIE);
  EXPECT_EQ(friendly->motion, ::STOPA);
  EXPECT_FALSE(hurts->IsLive());
  EXPECT_TRUE(helps->IsLive());
}

TEST_F(CommandTest, BossGaugeEventAndMusic) {
  ChAsm a;
  a.Op(BOSS, 500).Op(BGM, 5, 30).Op(EVENT, "ev_boss.dat").Op(STOP);
  a.Label("off").Op(BOSS, 0).Op(EVENT, "0123456789abcdef").Op(STOP);
  CChara* c = Runner(a);
  c->RunCode();
  EXPECT_EQ(BossChara, c);
  EXPECT_TRUE(GameFlags->GetBit(BIT_BOSS_GAUGE));
  EXPECT_EQ(GameFlags->GetNum(NUM_BOSS_MAXHP), 500);
  EXPECT_EQ(GetBGM(), 5);
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_EQ(CurrentRequest.param, 0xFFFFFFFFu);
  EXPECT_STREQ(CurrentRequest.name, "ev_boss.dat");

  ClearModeRequests();
  ASSERT_TRUE(a.Offset("off", &c->pc));
  c->RunCode();
  EXPECT_EQ(BossChara, nullptr);
  EXPECT_FALSE(GameFlags->GetBit(BIT_BOSS_GAUGE));
  EXPECT_EQ(GameFlags->GetNum(NUM_BOSS_MAXHP), 500);
  EXPECT_STREQ(CurrentRequest.name, "0123456789abcdef");  // 16 bytes without a NUL
}

TEST_F(CommandTest, SetMapflugSetsAndClearsABit) {
  ChAsm a;
  a.Op(SET_MAPFLUG, 3, 7).Op(SET_MAPFLUG, 0, 0).Op(SET_MAPFLUG, 15, 1).Op(STOP);
  CChara* c = Runner(a);
  world().map.mapflug = 0x1;
  c->RunCode();
  EXPECT_EQ(world().map.mapflug, 0x8008u);
}

// The stay bit of the block, and the item box kept or removed by what the
// heroine owns.
TEST_F(CommandTest, MapStayCharaAndItemBoxByTheMapCode) {
  auto at = [&](u8 area, u8 b1, u8 b2) {
    world().map.area = area;
    world().map.b1 = b1;
    world().map.b2 = b2;
  };
  ChAsm stay;
  stay.Op(MAPSTAYCHARA).Op(STOP);
  at(0x50, 4, 1);  // 0x5014
  Runner(stay)->RunCode();
  EXPECT_TRUE(GameFlags->GetBit(529));
  EXPECT_FALSE(GameFlags->GetBit(528));

  ChAsm box;
  box.Op(ITEMBOX_CHARA).Op(SET, V::statA, 1).Op(STOP);
  at(0x20, 0, 2);  // 0x2020: kept while armour 5 is not owned
  CChara* c = Runner(box);
  c->RunCode();
  EXPECT_TRUE(c->IsLive());
  EXPECT_EQ(c->statA, 1);

  GameFlags->SetBit(BIT_ARMOR + 5, true);
  c = Runner(box);
  c->RunCode();
  EXPECT_FALSE(c->IsLive());
  EXPECT_EQ(c->statA, 0);  // the turn ended with the box
  EXPECT_EQ(c->pc, 0u);

  at(0x48, 2, 4);  // 0x4842: always kept
  c = Runner(box);
  c->RunCode();
  EXPECT_TRUE(c->IsLive());
}

// Values a command cannot take end in the game's fatal error.
TEST_F(CommandTest, BadCommandValuesAreFatal) {
  struct Case {
    const char* what;
    ChAsm code;
    const char* text;
  };
  auto code = [](auto build) {
    ChAsm a;
    build(a);
    a.Op(STOP);
    return a;
  };
  world().map.area = 0x12;
  world().map.b1 = 3;
  world().map.b2 = 4;
  const Case cases[] = {
      {"a map-flag bit above 15", code([](ChAsm& a) { a.Op(SET_MAPFLUG, 16, 1); }),
       "モーション定義 SET_MAPFLUG で指定した値がおかしいです。"},
      {"a negative map-flag bit", code([](ChAsm& a) { a.Op(SET_MAPFLUG, -1, 0); }),
       "モーション定義 SET_MAPFLUG で指定した値がおかしいです。"},
      {"MAPSTAYCHARA in a block without a stay bit", code([](ChAsm& a) { a.Op(MAPSTAYCHARA); }),
       "MAPSTAYCHARA命令でエラー発生。キャラコード40, マップコード1243"},
      {"ITEMBOX_CHARA in a block without a box", code([](ChAsm& a) { a.Op(ITEMBOX_CHARA); }),
       "ITEMBOX_CHARA命令でエラー発生。キャラコード40, マップコード1243"},
      {"DIR_TO_TARGET writing the target",
       code([](ChAsm& a) { a.Op(DIR_TO_TARGET, Tgt(V::statA), 4); }),
       "DIR_TO_TARGET命令で、対象の値 93 には書き込めません。キャラ40, アドレス0"},
      {"DIST_TO_TARGET writing the target",
       code([](ChAsm& a) { a.Op(DIST_TO_TARGET, Tgt(V::statA)); }),
       "DIST_TO_TARGET命令で、対象の値 93 には書き込めません。キャラ40, アドレス0"},
      {"GET_STUCK writing the target", code([](ChAsm& a) { a.Op(GET_STUCK, Tgt(V::statA)); }),
       "GET_STUCK命令で、対象の値 93 には書き込めません。キャラ40, アドレス0"},
      {"DIR_TO_TARGET into 0 directions", code([](ChAsm& a) { a.Op(DIR_TO_TARGET, V::statA, 0); }),
       "DIR_TO_TARGET命令で、分割数 0 は指定できません。キャラ40, アドレス0"},
      {"ROUND_DIR into more directions than angles", code([](ChAsm& a) { a.Op(ROUND_DIR, 4096); }),
       "ROUND_DIR命令で、分割数 4096 は指定できません。キャラ40, アドレス0"},
      {"TARGET_NEAR_CODE of the free code",
       code([](ChAsm& a) { a.Op(NOP).Op(TARGET_NEAR_CODE, 0); }),
       "TARGET_NEAR_CODE命令で、キャラコード 0 は指定できません。キャラ40, アドレス3"},
      {"a negative DROP_COIN", code([](ChAsm& a) { a.Op(chasm::DROP_COIN, -1); }),
       "DROP_COINに、0未満の値 -1 が指定されました。キャラ40, アドレス0"},
      {"CHANGE_MOTION_SYNC beyond the motions",
       code([](ChAsm& a) { a.Op(CHANGE_MOTION_SYNC, 12); }),
       "CHANGE_MOTION_SYNC命令で、範囲外のモーション 12 が指定されました。キャラ40, アドレス0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CChara* c = Runner(k.code);
    EXPECT_EQ(FatalText([&] { c->RunCode(); }), k.text);
  }
}

// A sword number without a row of sword shots is the game's fatal error.
TEST_F(CommandTest, SwordWithAnUnknownSwordIsFatal) {
  FrameFileDesc frames;
  frames.frames.push_back(charatest::Frame());
  frames.frames[0].actionFlags = 0x4;
  ChAsm a;
  a.Op(SWORD).Op(STOP);
  CChara* c = Runner(a, frames);
  c->fresh = 0;
  const std::pair<i32, const char*> cases[] = {
      {11, "SWORD命令で、装備している剣の番号 11 が範囲外です。キャラ40, アドレス0"},
      {-1, "SWORD命令で、装備している剣の番号 -1 が範囲外です。キャラ40, アドレス0"},
  };
  for (const auto& [sword, text] : cases) {
    GameFlags->SetNum(NUM_eq_sword, sword);
    c->pc = 0;
    EXPECT_EQ(FatalText([&] { c->RunCode(); }), text) << sword;
  }
}

// Every command of the length table has its handler, and the assembler
// agrees with the table on every length.
TEST(CharaCommandTable, EveryCommandHasAHandler) {
  FillCharaCommandTable();
  for (u32 op = 0; op < CHARA_OPCODE_COUNT; ++op) {
    EXPECT_EQ(CharaCommandTable[op] != nullptr, CharaCommandLength[op] > 0) << op;
    EXPECT_EQ(static_cast<u32>(CharaCommandLength[op]), CommandLength(static_cast<u8>(op))) << op;
  }
}

}  // namespace
