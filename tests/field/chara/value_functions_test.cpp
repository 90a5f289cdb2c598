// The value functions: scaling, wrapping and widths, read-only values, and
// the rules of hp, mp, money, exp, medals and the auction's offering.

#include "field/chara/value_functions.h"

#include <climits>
#include <cmath>
#include <string>

#include "tests/field/chara/chara_fixture.h"
#include "tests/support/fixed_wall_clock.h"

namespace {

using namespace charatest;

// The error message for reading rand_num with rand_max at 0 names the character by this code
// written in hex, so it reads 40.
constexpr u8 kCode = 0x40;
constexpr u16 kDieFrame = 1;
constexpr u16 kTurningFrame = 2;  // the first of four directional frames

class ValueFuncs : public CharaTest {
 protected:
  // Each test starts from this one record: its frame 0 is a STOPA frame that allows a switch to
  // DIE, frame 1 is the DIE frame named as DIE's motion frame, and frames 2 to 5 are four
  // directional MOVEA frames. The player's entry uses the same frames.
  void SetUp() override {
    CharaTest::SetUp();
    FrameFileDesc f;
    f.frames.push_back(Frame(STOPA, 0, 10, 1u << DIE));
    f.frames.push_back(Frame(DIE, kDieFrame));
    f.header.motionFrame[DIE] = kDieFrame;
    AddRun(&f, MOVEA, 4, 1, FrameDesc::MASK_DIRECTIONAL);
    Entry(kCode, 5, f);
    Entry(CODE_PLAYER, PLAYER_ENTRY_SLOT, f);
    c = Make(kCode);
  }
  // Returns whatever the value function hands back after the write, which is the value as it now
  // reads, not the number passed in.
  i32 Write(i32 id, i32 v) { return CallValueFunc(c, id, v); }
  i32 Read(i32 id) { return ReadValue(c, id); }
  // Making the player's entry must fill the global PlayerChara; the player-only rules of hp, mp,
  // money and exp depend on that pointer.
  CChara* Player() {
    CChara* p = Make(CODE_PLAYER);
    EXPECT_EQ(p, PlayerChara);
    return p;
  }

  CChara* c = nullptr;
};

TEST_F(ValueFuncs, ValuesReadBackAsWrittenInTheirUnitsAndWidths) {
  struct Case {
    i32 id;
    i32 written;
    i32 read;
  };
  // Each value keeps only its own width or range: angle wraps mod 2048 (4101 becomes 5, -4097
  // becomes 2047), rand_max wraps at 16 bits (70000 - 65536 = 4464), flug_reset at 8 bits (300 -
  // 256 = 44), and the frame times read back as signed 16-bit numbers (40000 becomes -25536, 65535
  // becomes -1).
  const Case cases[] = {
      {VAL_pos_x, 12, 12},
      {VAL_repos_y, -7, -7},
      {VAL_hitrect_ex, 9, 9},
      {VAL_move_x, 384, 384},
      {VAL_nock_y, -300, -300},
      {VAL_wide_x, 512, 512},
      {VAL_weight, 128, 128},
      {VAL_speed, 640, 640},
      {VAL_angle, -1, 2047},
      {VAL_angle, 4101, 5},
      {VAL_angle, -4097, 2047},
      {VAL_statC, -7, -7},
      {VAL_flug_ev, 0x12345, 0x12345},
      {VAL_trans, 128, 128},
      {VAL_rand_max, 70000, 4464},
      {VAL_flug_reset, 300, 44},
      {VAL_flug_invi, 3, 3},
      {VAL_frame_time, 40000, -25536},
      {VAL_frame_stopA + 1, 65535, -1},
      {VAL_frame_die, 40000, -25536},
      {VAL_attack, -2, -2},
      {VAL_flug_hit, 0x10030, 0x30},
  };
  // Both the write's return and a fresh read are checked, so a value that wraps on write and
  // another on read would both be caught.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(Write(k.id, k.written), k.read);
    EXPECT_EQ(Read(k.id), k.read);
  }
}

TEST_F(ValueFuncs, ScaledValuesAndAnglesSetTheFieldsAndTheVelocity) {
  Write(VAL_move_x, 384);
  EXPECT_EQ(c->move_x, 1.5f);
  // Speed is in 256ths, like move_x, and setting it rebuilds move_x and move_y from the current
  // angle.
  Write(VAL_speed, 512);  // 2.0 at angle 0: straight up
  EXPECT_EQ(c->speed, 2.0f);
  EXPECT_EQ(c->move_x, 0.0f);
  EXPECT_EQ(c->move_y, -2.0f);
  Write(VAL_angle, -1);
  EXPECT_EQ(c->angle, 2047u);
  // One step left of up: 2 x sin(-2 pi / 2048) across, 2 x -cos(2 pi / 2048) up.
  EXPECT_FLOAT_EQ(c->move_x, -0.0061359135f);
  EXPECT_FLOAT_EQ(c->move_y, -1.9999906f);
  Write(VAL_angle, 512);
  EXPECT_EQ(c->move_x, 2.0f);
}

TEST_F(ValueFuncs, ReadsTruncateTowardZero) {
  struct Case {
    f32 x;
    i32 read;
  };
  // Truncation goes toward zero, and any value an i32 can't hold, NaN included, reads as INT_MIN.
  for (Case k : {Case{12.9f, 12}, Case{-0.5f, 0}, Case{-1.5f, -1}, Case{NAN, INT_MIN},
                 Case{3e9f, INT_MIN}, Case{-3e9f, INT_MIN}}) {
    c->pos_x = k.x;
    EXPECT_EQ(Read(VAL_pos_x), k.read) << k.x;
  }
  // -0.004 x 256 = -1.024, which truncates to -1 rather than rounding down to -2.
  c->move_x = -0.004f;
  EXPECT_EQ(Read(VAL_move_x), -1);
  c->pos_y = 50.0f;
  c->hitarea_cent = 10.5f;
  c->pos_z = 4.0f;
  // 50 - 10.5 - 4 = 35.5, so the hit height is pos_y less the hit area's centre and pos_z,
  // truncated.
  EXPECT_EQ(Read(VAL_pos_hity), 35);
}

TEST_F(ValueFuncs, ReadOnlyValuesIgnoreWrites) {
  c->count = 4;
  c->flug_stop = 0x45;
  GameFlags->SetNum(NUM_difficult, 2);
  GameFlags->SetNum(F_scenario, 9);
  GameFlags->SetNum(NUM_f_time, 300);
  GameFlags->SetBit(GENMA_FIRE_0 + 1, true);
  GameFlags->SetBit(GOD_CLR_0 + 3, true);
  GameFlags->SetBit(GOD_CLR_0 + 6, true);
  world().map.area = 0x21;
  world().map.b1 = 3;
  world().map.b2 = 5;
  world().map.mapflug = MAPFLUG_FAIL;
  struct Case {
    i32 id;
    i32 read;
  };
  // The field value packs the map as area x 256 + b2 x 16 + b1: 0x21, 5 and 3 give 0x2153.
  const Case cases[] = {
      {VAL_pos_hity, 200}, {VAL_count, 4},    {VAL_motion, STOPA}, {VAL_flug_stop, 1},
      {VAL_difficult, 2},  {VAL_scenario, 9}, {VAL_enemy_num, 0},  {VAL_clear, 2},
      {VAL_ev_mode, 0},    {VAL_f_time, 300}, {VAL_field, 0x2153}, {VAL_genma_fire, 5},
      {VAL_god, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(Read(k.id), k.read);
    // A write to a read-only value hands back its current reading and leaves every source
    // untouched.
    EXPECT_EQ(Write(k.id, 12345), k.read);
    EXPECT_EQ(Read(k.id), k.read);
  }
  EXPECT_EQ(c->count, 4);
}

TEST_F(ValueFuncs, FlagsReadAsTheirSummaries) {
  // Bit 0x80 gives 2 whatever else is set, bit 0x40 alone gives 1, and the low bits count for
  // nothing.
  for (auto [stop, read] : {std::pair{0x80, 2}, {0xC3, 2}, {0x40, 1}, {0x0F, 0}}) {
    c->flug_stop = static_cast<u8>(stop);
    EXPECT_EQ(Read(VAL_flug_stop), read) << stop;
  }
  for (auto [flags, read] :
       {std::pair{MAPFLUG_CLEAR | MAPFLUG_FAIL, 1}, {MAPFLUG_CLEAR, 1}, {MAPFLUG_ITEM_GET, 0}}) {
    world().map.mapflug = flags;
    EXPECT_EQ(Read(VAL_clear), read) << flags;
  }
  RequestMode(EV, 0, 0, "x.dat");
  EXPECT_EQ(Read(VAL_ev_mode), 1);
}

TEST_F(ValueFuncs, FacingTurnsOnlyInDirectionalFrames) {
  c->direc = 100;
  // Outside a directional frame the write is dropped and the old facing comes back.
  EXPECT_EQ(Write(VAL_direc, 700), 100);  // a plain frame keeps the facing
  c->SetFrame(kTurningFrame, 1);
  EXPECT_EQ(Write(VAL_direc, -1), 2047);
  EXPECT_EQ(Write(VAL_direc, 2048 + 30), 30);
}

TEST_F(ValueFuncs, StayDeletesOnlyOnZero) {
  // Any nonzero write leaves stay at the character's own code; only zero frees the record.
  EXPECT_EQ(Write(VAL_stay, 5), kCode);
  EXPECT_TRUE(c->IsLive());
  EXPECT_EQ(Write(VAL_stay, 0), 0);
  EXPECT_FALSE(c->IsLive());
}

TEST_F(ValueFuncs, EnemyBitKeepsTheMapsCount) {
  EXPECT_EQ(world().map.enemy_count, 0);
  // The count follows the enemy bit changing, not each write, so setting it twice adds one and
  // clearing it takes that one away.
  Write(VAL_flug_hit, FLUG_HIT_ENEMY | 0x30);
  Write(VAL_flug_hit, FLUG_HIT_ENEMY | 0x8);  // still an enemy: counted once
  EXPECT_EQ(Read(VAL_enemy_num), 1);
  Write(VAL_flug_hit, 0x30);
  EXPECT_EQ(world().map.enemy_count, 0);

  // A record made by CreateShot is kept out of the enemy count even when it carries the enemy bit.
  SpawnTemplate = CChara{};
  SpawnTemplate.stay = kCode;
  CChara* shot = world().CreateShot(&SpawnTemplate);
  ASSERT_NE(shot, nullptr);
  CallValueFunc(shot, VAL_flug_hit, FLUG_HIT_ENEMY);  // shots are not counted
  EXPECT_EQ(world().map.enemy_count, 0);
}

TEST_F(ValueFuncs, FrameNumberSetsTheFrameAndIsChecked) {
  c->frame_time = 6;
  EXPECT_EQ(Write(VAL_frame_num, kDieFrame), kDieFrame);
  EXPECT_EQ(c->cur_frame, kDieFrame);
  EXPECT_EQ(c->motion, DIE);
  EXPECT_EQ(c->frame_time, 0);
  // The bad frame number is printed in hex, so 99 shows as 63 and -1 as its 32-bit pattern.
  EXPECT_EQ(FatalText([&] { Write(VAL_frame_num, 99); }),
            "エントリ5のフレーム番号 63 は、フレーム情報datにありません。");
  EXPECT_EQ(FatalText([&] { Write(VAL_frame_num, -1); }),
            "エントリ5のフレーム番号 ffffffff は、フレーム情報datにありません。");

  EXPECT_EQ(Write(VAL_frame_stopA, kTurningFrame), kTurningFrame);
  c->frame_stopA = kTurningFrame;
  c->direc = 1024;  // facing down: direction 2 of 4
  // 1024 / 512 = 2, so the facing picks the third of the four frames after frame_stopA.
  EXPECT_EQ(c->GetDirFrame(), kTurningFrame + 2);
}

TEST_F(ValueFuncs, RandomNumbersComeFromTheGamesSequence) {
  // With the default rand_max the first number of the sequence is taken mod 8; once rand_max is
  // 100 the second is taken mod 100.
  EXPECT_EQ(Read(VAL_rand_num), 41 % 8);
  Write(VAL_rand_max, 100);
  EXPECT_EQ(Read(VAL_rand_num), 18467 % 100);
  Write(VAL_rand_max, 0);
  EXPECT_EQ(FatalText([&] { Read(VAL_rand_num); }),
            "キャラ40のrand_numを、rand_maxが0のまま読みました。");
}

TEST_F(ValueFuncs, IdsWithoutAValueAreFatal) {
  // Gaps in the numbering are fatal on read as well, with the id itself printed in the message.
  for (i32 id : {0, 27, 37, 47, 55, 70, 81, 87, 97, 111, 112, -1}) {
    EXPECT_FALSE(HasValueFunc(id)) << id;
    EXPECT_EQ(FatalText([&] { Read(id); }), "値番号 " + std::to_string(id) + " の値はありません。");
  }
}

TEST_F(ValueFuncs, OtherCharactersHitPointsAndMoney) {
  EXPECT_EQ(Write(VAL_hp, 20), 20);
  EXPECT_EQ(c->motion, STOPA);
  // Hit points floor at 0, and reaching 0 switches the frame to DIE because the STOPA frame allows
  // it.
  EXPECT_EQ(Write(VAL_hp, -3), 0);
  EXPECT_EQ(c->cur_frame, kDieFrame);  // defeated: the DIE motion its frame allows
  EXPECT_EQ(Write(VAL_mp, -1), 0);
  EXPECT_EQ(Write(VAL_money, 123), 123);
  EXPECT_EQ(c->money, 123);
  EXPECT_EQ(GameFlags->GetNum(NUM_HP), 0);
  EXPECT_EQ(GameFlags->GetNum(NUM_MP), 0);
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 0);
  EXPECT_EQ(CurrentRequest.mode, NONE);
}

TEST_F(ValueFuncs, PlayersHitPointsCountLossesAndEndInDeath) {
  CChara* p = Player();
  p->hp = 30;
  GameFlags->SetNum(STAT_MAXHP, 48);
  GameFlags->SetNum(NUM_HP_LOST, 5);
  GameFlags->SetBit(BIT_NO_DAMAGE, true);

  EXPECT_EQ(CallValueFunc(p, VAL_hp, 60), 48);  // healing stops at the maximum
  EXPECT_EQ(GameFlags->GetNum(NUM_HP), 48);
  EXPECT_TRUE(GameFlags->GetBit(BIT_NO_DAMAGE));
  p->hp = 30;
  // The loss counted is the 30 points actually lost, not the 35 the write asked for, so 5 + 30 =
  // 35.
  EXPECT_EQ(CallValueFunc(p, VAL_hp, -5), 0);
  EXPECT_EQ(GameFlags->GetNum(NUM_HP_LOST), 35);
  EXPECT_FALSE(GameFlags->GetBit(BIT_NO_DAMAGE));
  EXPECT_EQ(GameFlags->GetNum(NUM_HP), 0);
  EXPECT_EQ(CurrentRequest.mode, DEATH);

  // The loss counter stops at COUNTER_MAX: 1 below it plus a loss of 20 reads COUNTER_MAX.
  GameFlags->SetNum(NUM_HP_LOST, COUNTER_MAX - 1);
  p->hp = 30;
  CallValueFunc(p, VAL_hp, 10);
  EXPECT_EQ(GameFlags->GetNum(NUM_HP_LOST), COUNTER_MAX);
}

TEST_F(ValueFuncs, ItemFourKeepsThePlayersHitPoints) {
  CChara* p = Player();
  p->hp = 30;
  GameFlags->SetNum(STAT_MAXHP, 48);
  GameFlags->SetNum(NUM_eq_item, 4);
  // With item 4 equipped, any write that would lower hit points is refused and returns the old 30;
  // raising them still works.
  EXPECT_EQ(CallValueFunc(p, VAL_hp, 3), 30);
  EXPECT_EQ(CallValueFunc(p, VAL_hp, -5), 30);
  EXPECT_EQ(GameFlags->GetNum(NUM_HP_LOST), 0);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(CallValueFunc(p, VAL_hp, 40), 40);
}

TEST_F(ValueFuncs, PlayersMagicCountsSixteenthsAndStopsBelowTheLimit) {
  CChara* p = Player();
  p->mp = 500;
  GameFlags->SetNum(STAT_MAXMP, 768);
  GameFlags->SetBit(BIT_NO_MAGIC, true);
  // Magic is capped at STAT_MAXMP, and gaining it does not clear BIT_NO_MAGIC; only spending does,
  // as 768 - 700 = 68 shows.
  EXPECT_EQ(CallValueFunc(p, VAL_mp, 2000), 768);
  EXPECT_TRUE(GameFlags->GetBit(BIT_NO_MAGIC));
  EXPECT_EQ(CallValueFunc(p, VAL_mp, 700), 700);
  EXPECT_EQ(GameFlags->GetNum(NUM_MP_USED), 68);
  EXPECT_FALSE(GameFlags->GetBit(BIT_NO_MAGIC));
  EXPECT_EQ(GameFlags->GetNum(NUM_MP), 700);

  // 1599999990 + 10 would reach 1600000000, but the count is held at 1599999984, sixteen below it.
  GameFlags->SetNum(NUM_MP_USED, 1599999990);
  CallValueFunc(p, VAL_mp, 690);
  EXPECT_EQ(GameFlags->GetNum(NUM_MP_USED), 1599999984);

  // Another character's magic is its own.
  Write(VAL_mp, 3);
  EXPECT_EQ(GameFlags->GetNum(NUM_MP), 690);
}

TEST_F(ValueFuncs, PlayersMoneyAndExperienceKeepTheirTotals) {
  CChara* p = Player();
  GameFlags->SetNum(NUM_money, 500);
  EXPECT_EQ(CallValueFunc(p, VAL_money, 200), 200);  // spending is no gain
  EXPECT_EQ(GameFlags->GetNum(NUM_MONEY_GAINED), 0);
  // The gain counts the full asked-for rise, 1200000 - 200 = 1199800, even though the purse stops
  // at MONEY_MAX.
  EXPECT_EQ(CallValueFunc(p, VAL_money, 1200000), MONEY_MAX);
  EXPECT_EQ(GameFlags->GetNum(NUM_MONEY_GAINED), 1199800);
  EXPECT_EQ(CallValueFunc(p, VAL_money, -5), 0);
  EXPECT_EQ(ReadValue(p, VAL_money), 0);

  GameFlags->SetNum(NUM_exp, 100);
  EXPECT_EQ(Write(VAL_exp, 150), 150);  // any record: the heroine's experience
  EXPECT_EQ(CallValueFunc(p, VAL_exp, 120), 120);
  EXPECT_EQ(GameFlags->GetNum(NUM_EXP_CHANGED), 20);
  // As with money, the change counted is the asked-for 2000000 - 120, not the capped rise.
  EXPECT_EQ(CallValueFunc(p, VAL_exp, 2000000), EXP_MAX);
  EXPECT_EQ(GameFlags->GetNum(NUM_EXP_CHANGED), 20 + 2000000 - 120);
}

TEST_F(ValueFuncs, MedalsSetTheirBitAndTheLevelCap) {
  EXPECT_EQ(Read(VAL_medal), 0);
  EXPECT_EQ(GameFlags->GetNum(NUM_LEVEL_CAP), 3);
  // The write returns how many medals are held, one and then two, and each raises the level cap by
  // one, from 3 to 5.
  EXPECT_EQ(Write(VAL_medal, 2), 1);
  EXPECT_TRUE(GameFlags->GetBit(MEDAL2));
  EXPECT_EQ(Write(VAL_medal, 6), 2);
  EXPECT_EQ(GameFlags->GetNum(NUM_LEVEL_CAP), 5);
  for (i32 medal : {7, -1}) {
    EXPECT_EQ(FatalText([&] { Write(VAL_medal, medal); }),
              "入手騎士勲章の値が範囲 0 から 6 を超えています。")
        << medal;
  }
  EXPECT_EQ(GameFlags->GetNum(NUM_LEVEL_CAP), 5);
}

TEST_F(ValueFuncs, AuctionOffersTheNextArticleNotOwned) {
  EXPECT_EQ(Read(VAL_act_item), -1);  // not an auction day
  GameFlags->SetBit(AUCTION_DAY, true);
  GameFlags->SetNum(F_scenario, 20);
  EXPECT_EQ(Read(VAL_act_item), 0);      // position 0: knight medal 5
  EXPECT_EQ(Write(VAL_act_item, 0), 3);  // the cursor moves on to position 1: item 6
  EXPECT_EQ(GameFlags->GetNum(NUM_AUCTION_CURSOR), 1);

  GameFlags->SetBit(BIT_ITEM + 6, true);
  GameFlags->SetBit(BIT_SWORD + 2, true);
  EXPECT_EQ(Read(VAL_act_item), 4);  // positions 1 and 2 owned: item 7
  EXPECT_EQ(GameFlags->GetNum(NUM_AUCTION_CURSOR), 3);

  // The cursor is taken mod 8 into 0 to 7, so -9 lands on 7; that position is free, so it stays.
  GameFlags->SetNum(NUM_AUCTION_CURSOR, -9);  // a damaged cursor still lands on a position
  EXPECT_EQ(Read(VAL_act_item), 7);
  EXPECT_EQ(GameFlags->GetNum(NUM_AUCTION_CURSOR), 7);

  // A cursor at the top of the i32 range (a damaged save) moves on to 0:
  // (2147483647 + 1) mod 8.
  GameFlags->SetNum(NUM_AUCTION_CURSOR, INT_MAX);
  // The step past INT_MAX is worked without overflowing i32.
  EXPECT_EQ(Write(VAL_act_item, 0), 0);  // position 0: knight medal 5
  EXPECT_EQ(GameFlags->GetNum(NUM_AUCTION_CURSOR), 0);

  GameFlags->SetNum(F_AUCTION_STEP, 1);  // the day's auction has begun
  EXPECT_EQ(Read(VAL_act_item), -1);
  GameFlags->SetNum(F_AUCTION_STEP, 0);
  GameFlags->SetNum(F_scenario, -20);  // nothing on sale yet
  EXPECT_EQ(Read(VAL_act_item), -1);
}

TEST_F(ValueFuncs, WorldAndRecordCountersFollowTheirRules) {
  world().map.mapflug = 0;
  EXPECT_EQ(Write(VAL_item_get, 9), 4);
  EXPECT_EQ(Write(VAL_item_get, 0), 0);
  EXPECT_EQ(Write(VAL_quake, 12), 12);
  EXPECT_EQ(world().shake, 12);
  EXPECT_EQ(Write(VAL_fps, 30), 30);
  EXPECT_EQ(world().game_speed, 30u);
  // The walk counter is capped at COUNTER_MAX rather than wrapping.
  EXPECT_EQ(Write(VAL_cnt_walk, 200000000), COUNTER_MAX);
  EXPECT_EQ(Write(VAL_auction_step, 3), 3);
  EXPECT_EQ(GameFlags->GetNum(F_AUCTION_STEP), 3);
  EXPECT_EQ(Write(VAL_eq_item, 4), 4);
  EXPECT_EQ(Write(VAL_eq_armor, 2), 2);
  {
    // The clock's seconds don't fit in an i32, so the stored time wraps: 4102444800 - 4294967296 =
    // -192522496.
    FixedWallClock clock(4102444800);  // 2100: kept in 32 bits
    EXPECT_EQ(Write(VAL_time_load, 0), -192522496);
    EXPECT_EQ(GameFlags->GetNum(NUM_time_load), -192522496);
  }
  // Game speed lives in the shared world, so it is put back to normal for the tests that follow.
  Write(VAL_fps, NORMAL_GAME_SPEED);
}

}  // namespace
