// The drops on the field: orbs flying to the heroine, coins bouncing,
// sliding, stopping at walls, hopping and bursting when called, the pick-up
// with its money, experience and floating amount, the slide of the screen,
// the full pool, and the quads the drops are drawn with.

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "field/drops/drop.h"
#include "field/map/map_flags.h"
#include "field/spawn/spawn.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tests/field/play_fixture.h"
#include "tools/lib/testdata_items.h"

namespace {

using KitTesting::QuadRecord;
using playtest::BodyDesc;

// The heroine stands at (320, 240) with her hit centre 16 pixels up.
constexpr f32 kHerX = 320.0f, kHerY = 240.0f, kHerCent = 16.0f;

// The floating amounts the pick-up asks for, in place of the real spawner.
struct AmountCall {
  CChara* parent;
  i32 x, y;
  i32 statA;
};
std::vector<AmountCall> g_amounts;
void SpyAmount(CChara* parent, i32 /*param*/) {
  g_amounts.push_back({parent, static_cast<i32>(SpawnTemplate.pos_x),
                       static_cast<i32>(SpawnTemplate.pos_y), SpawnTemplate.statA});
}

class DropsOnField : public playtest::PlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlayTest::SetUp());
    saved_ = EffectTable[7];
    EffectTable[7] = SpyAmount;
    g_amounts.clear();
    BodyDesc body;
    body.cent = kHerCent;
    Body(CODE_PLAYER, PLAYER_ENTRY_SLOT, body);
    her_ = Place(CODE_PLAYER, kHerX, kHerY);
    ASSERT_EQ(her_, PlayerChara);
  }
  void TearDown() override {
    EffectTable[7] = saved_;
    PlayTest::TearDown();
  }

  // A drop in record i, with only what the test names set.
  CDrop& Drop(i32 i, u8 type, i32 value, f32 x, f32 y, u32 heading = 0, f32 speed = 0.0f,
              u8 flags = 0) {
    CDrop& d = world().drops[i];
    d = CDrop{};
    d.type = type;
    d.value = value;
    d.x = x;
    d.y = y;
    d.heading = heading;
    d.speed = speed;
    d.flags = flags;
    d.anim = 1;  // glinting already: no random draw for the glint's start
    return d;
  }
  // A coin lying still.
  CDrop& Coin(i32 i, i32 value, f32 x, f32 y) { return Drop(i, DROP_COIN, value, x, y); }

  void Solid(i32 column, i32 row) { world().map.CurrentBlock().attr[row][column] = 0x1; }

  CChara* her_ = nullptr;
  EffectSpawner saved_ = nullptr;
};

TEST_F(DropsOnField, OrbsFlyBackSlowingThenSpeedUpTowardASpotBesideHer) {
  // The orbs start at (100, 100); her hit centre is down and to the right at
  // (200, 200), an eighth of a turn round from straight down (768).
  her_->pos_x = 200.0f;
  her_->pos_y = 216.0f;
  struct Case {
    u8 type;
    f32 speed;
    f32 speedAfter;
    u32 headingAfter;
  } const cases[] = {
      {DROP_ORB_A, -12.0f, -11.625f, 77},  // still backwards: the heading stays
      {DROP_ORB_A, -0.375f, 0.0f, 77},     // stopped: still no turn
      {DROP_ORB_A, 0.0f, 0.5f, 1024},      // 768 + 256
      {DROP_ORB_B, 0.0f, 0.5f, 512},       // 768 - 256
      {DROP_ORB_A, 11.75f, 12.25f, 1024},  // below 12: one more step
      {DROP_ORB_B, 12.0f, 12.0f, 512},     // at full speed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " speed " << c.speed);
    CDrop& d = Drop(0, c.type, 1, 100.0f, 100.0f, 77, c.speed);
    d.Update();
    EXPECT_EQ(d.speed, c.speedAfter);
    EXPECT_EQ(d.heading, c.headingAfter);
  }

  // Heading straight down at 0.5 a frame.
  CDrop& d = Drop(0, DROP_ORB_A, 1, 100.0f, 100.0f, 0, 0.0f);
  d.Update();
  EXPECT_EQ(d.x, 100.0f);
  EXPECT_EQ(d.y, 100.5f);

  // With no heroine on the field an orb flies on as it heads.
  her_->Delete();
  CDrop& alone = Drop(0, DROP_ORB_A, 1, 100.0f, 100.0f, 512, 2.0f);
  alone.Update();
  EXPECT_EQ(alone.heading, 512u);
  EXPECT_EQ(alone.x, 102.5f);
  EXPECT_EQ(alone.y, 100.0f);
}

TEST_F(DropsOnField, ABounceSlowerThanSixIsTheLastAndEndsTheSpin) {
  struct Case {
    const char* what;
    f32 height, vz;
    f32 heightAfter, vzAfter;
    u8 flagsAfter;
    u32 spinAfter;
  } const cases[] = {
      {"in the air", 20.0f, 0.0f, 19.0f, -1.0f, DROP_BOUNCING | DROP_SPINNING, 0x4000},
      {"lands, bounces back at 6", 2.0f, -6.0f, 0.03125f, 6.0f, DROP_BOUNCING | DROP_SPINNING,
       0x4000},
      {"lands, bounces back at 5: stops", 2.0f, -5.0f, 0.03125f, 5.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrop& d = Drop(0, DROP_COIN, 1, 100.0f, 100.0f, 512, 0.0f, DROP_BOUNCING | DROP_SPINNING);
    d.height = c.height;
    d.vz = c.vz;
    d.Update();
    EXPECT_EQ(d.height, c.heightAfter);
    EXPECT_EQ(d.vz, c.vzAfter);
    EXPECT_EQ(d.flags, c.flagsAfter);
    EXPECT_EQ(d.spin, c.spinAfter);
  }

  // The spin turns the other way for a coin moving left, and wraps.
  CDrop& d = Drop(0, DROP_COIN, 1, 100.0f, 100.0f, 1536, 0.0f, DROP_SPINNING);
  d.spin = 0x8000;
  d.Update();
  EXPECT_EQ(d.spin, 0x4000u);
  d.Update();
  EXPECT_EQ(d.spin, 0x0u);
}

TEST_F(DropsOnField, ASlidingCoinSlowsAndStopsOnePixelBeforeAWall) {
  // Walls: column 3 of row 3 (x 96..127, y 96..127) and column 19 of row 5.
  Solid(3, 3);
  Solid(19, 5);
  struct Case {
    const char* what;
    f32 x, y;
    u32 heading;
    f32 speed;
    f32 xAfter, yAfter;
  } const cases[] = {
      {"open ground", 40.0f, 40.0f, 512, 8.0f, 47.875f, 40.0f},
      {"from the left", 90.0f, 110.0f, 512, 8.0f, 95.0f, 110.0f},
      {"from the right", 140.0f, 110.0f, 1536, 16.0f, 129.0f, 110.0f},
      {"from above", 110.0f, 90.0f, 1024, 8.0f, 110.0f, 95.0f},
      {"from below", 110.0f, 140.0f, 0, 16.0f, 110.0f, 129.0f},
      {"off the right edge", 650.0f, 40.0f, 512, 20.0f, 656.0f, 40.0f},
      {"off the top", 40.0f, -20.0f, 0, 20.0f, 40.0f, -32.0f},
      // Far past the edge over the wall column: the cell it snaps to lies
      // beyond every integer; it ends at the edge all the same. The cell
      // under it is still the wall, so y snaps too: below row 5.
      {"far off over a wall", 1.0e12f, 170.0f, 512, 0.0f, 656.0f, 193.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrop& d = Drop(0, DROP_COIN, 1, c.x, c.y, c.heading, c.speed);
    d.Update();
    EXPECT_EQ(d.x, c.xAfter);
    EXPECT_EQ(d.y, c.yAfter);
    EXPECT_EQ(d.speed, c.speed == 0.0f ? 0.0f : c.speed - 0.125f);
  }

  // Sliding on against the wall: every step that carries it in puts it back
  // at 95; the last small steps (0.375, 0.25, 0.125) leave it at 95.75.
  CDrop& d = Drop(0, DROP_COIN, 1, 60.0f, 110.0f, 512, 4.0f);
  for (int i = 0; i < 40; ++i) d.Update();
  EXPECT_EQ(d.speed, 0.0f);
  EXPECT_EQ(d.x, 95.75f);
}

TEST_F(DropsOnField, AHomingCoinSteersToHerOnlyLowDownAndIgnoresWalls) {
  Solid(10, 4);  // x 320..351, y 128..159: on its way
  struct Case {
    const char* what;
    f32 height;
    bool heroine;
    u32 headingAfter;
  } const cases[] = {
      {"low", 0.0f, true, 1024},
      {"high", 40.0f, true, 77},
      {"no heroine", 0.0f, false, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.heroine) her_->Delete();
    CDrop& d = Drop(0, DROP_COIN, 1, kHerX, 140.0f, 77, 15.875f, DROP_HOMING);
    d.height = c.height;
    d.Update();
    EXPECT_EQ(d.speed, 16.125f);
    EXPECT_EQ(d.heading, c.headingAfter);
  }
  // Straight down through the wall cell.
  her_ = Place(CODE_PLAYER, kHerX, kHerY);
  CDrop& d = Drop(0, DROP_COIN, 1, kHerX, 140.0f, 0, 16.0f, DROP_HOMING);
  d.Update();
  EXPECT_EQ(d.speed, 16.0f);
  EXPECT_EQ(d.x, kHerX);
  EXPECT_EQ(d.y, 156.0f);
}

TEST_F(DropsOnField, CalledCoinsHopInAWaveOrBurstTowardHer) {
  // Mode 1: 0, 130 and 200 pixels from her feet hop after 1, 3 and 4 frames.
  Coin(0, 1, kHerX, kHerY).flags = DROP_BURST | DROP_HOMING;
  Coin(1, 1, kHerX + 130.0f, kHerY);
  Coin(2, 1, kHerX, kHerY - 200.0f);
  CDrop& orb = Drop(3, DROP_ORB_A, 1, 0.0f, 0.0f);
  world().map.mapflug = 0;
  world().AttractDrops(1);
  EXPECT_EQ(world().drops[0].flags, DROP_HOP);
  EXPECT_EQ(world().drops[0].timer, 1);
  EXPECT_EQ(world().drops[1].timer, 3);
  EXPECT_EQ(world().drops[2].timer, 4);
  EXPECT_EQ(orb.flags, 0);
  EXPECT_EQ(orb.timer, 0);
  EXPECT_EQ(world().map.mapflug, 0u);

  CDrop& far = world().drops[1];
  far.Update();
  far.Update();
  EXPECT_EQ(far.flags, DROP_HOP);
  far.Update();
  EXPECT_EQ(far.flags, DROP_HOP | DROP_BOUNCING | DROP_SPINNING);
  EXPECT_EQ(far.vz, 6.5f);

  // Any other mode: a burst 24 frames after the drop, at once when older.
  Coin(0, 1, 100.0f, 100.0f).timer = -22;
  Coin(1, 1, 100.0f, 100.0f).timer = -500;
  world().AttractDrops(2);
  EXPECT_EQ(world().drops[0].flags, DROP_BURST);
  EXPECT_EQ(world().map.mapflug, MAPFLUG_ITEM_GET);
  world().drops[0].Update();
  EXPECT_EQ(world().drops[0].flags, DROP_BURST) << "timer -23";

  // The burst's two draws: 41 % 10 + 2 = 3 up, 18467 % 6 + 4 = 9 along.
  ResetGameRand();
  CDrop& old = world().drops[1];
  old.Update();
  EXPECT_EQ(old.flags, DROP_BOUNCING | DROP_HOMING);
  EXPECT_EQ(old.vz, 3.0f);
  EXPECT_EQ(old.speed, 9.0f);
  EXPECT_EQ(GameRand(), 6334) << "the third number of the sequence is next";
}

TEST_F(DropsOnField, ALyingCoinStartsToGlintByChanceAndRunsThroughFourteenFrames) {
  CDrop& d = Coin(0, 1, 100.0f, 100.0f);
  d.anim = 12;
  d.Update();
  EXPECT_EQ(d.anim, 13);
  d.Update();
  EXPECT_EQ(d.anim, 0);
  // At 0 each frame draws once; the glint starts on the first draw divisible
  // by 64, the sequence's 69th (19264).
  ResetGameRand();
  int frames = 0;
  while (d.anim == 0 && frames < 1000) {
    d.Update();
    ++frames;
  }
  EXPECT_EQ(frames, 69);
  EXPECT_EQ(d.anim, 1);
}

TEST_F(DropsOnField, SheTakesWhatTouchesHerWithItsWorthAndFloatingAmount) {
  GameFlags->SetNum(NUM_money, 1000);
  GameFlags->SetNum(NUM_exp, 50);
  Coin(0, 150, kHerX, kHerY - kHerCent);         // at her hit centre
  Coin(1, 5, kHerX + 10.0f, kHerY + 5.0f);       // by her feet
  Coin(2, 50, kHerX, kHerY - kHerCent - 15.0f);  // just inside her centre's reach
  Drop(3, DROP_ORB_B, 3, kHerX - 7.5f, kHerY - 20.0f);
  Coin(4, 7, kHerX + 20.0f, kHerY);                    // 20 from her feet, 25 from her centre
  Coin(5, 7, kHerX, kHerY - kHerCent).height = 48.0f;  // passing over her
  world().PickUpDrops();

  EXPECT_EQ(GameFlags->GetNum(NUM_money), 1205);
  EXPECT_EQ(GameFlags->GetNum(NUM_exp), 53);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(world().drops[i].IsFree()) << i;
  EXPECT_FALSE(world().drops[4].IsFree());
  EXPECT_FALSE(world().drops[5].IsFree());
  ASSERT_EQ(g_amounts.size(), 4u);
  const i32 styles[] = {83, 81, 82, 80};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g_amounts[i].statA, styles[i]) << i;
    EXPECT_EQ(g_amounts[i].parent, her_);
  }
  EXPECT_EQ(g_amounts[0].x, 320);
  EXPECT_EQ(g_amounts[0].y, 224);
  EXPECT_EQ(g_amounts[3].x, 312) << "the drop's place, truncated";
}

TEST_F(DropsOnField, ACoinFallingOntoHerIsTakenOnceBelow48) {
  CDrop& d = Coin(0, 10, kHerX, kHerY - kHerCent);
  d.flags = DROP_BOUNCING;
  d.height = 50.0f;
  GameFlags->SetNum(NUM_money, 0);
  world().UpdateDrops();  // 49
  world().PickUpDrops();
  EXPECT_FALSE(d.IsFree());
  world().UpdateDrops();  // 47
  world().PickUpDrops();
  EXPECT_TRUE(d.IsFree());
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 10);
}

TEST_F(DropsOnField, MoneyAndExperienceStopAtTheirLimits) {
  GameFlags->SetNum(NUM_money, 999990);
  GameFlags->SetNum(NUM_exp, 999000);
  Coin(0, 150, kHerX, kHerY);
  Drop(1, DROP_ORB_A, INT_MAX, kHerX, kHerY);
  world().PickUpDrops();
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 999999);
  EXPECT_EQ(GameFlags->GetNum(NUM_exp), 999999);
  Coin(0, INT_MAX, kHerX, kHerY);
  world().PickUpDrops();
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 999999);
}

TEST_F(DropsOnField, WithoutHerOnTheFieldNothingIsTakenOrCalled) {
  her_->Delete();
  Coin(0, 10, kHerX, kHerY);
  Drop(1, DROP_ORB_A, 1, kHerX, kHerY);
  GameFlags->SetNum(NUM_money, 0);
  world().PickUpDrops();
  EXPECT_FALSE(world().drops[0].IsFree());
  EXPECT_FALSE(world().drops[1].IsFree());
  EXPECT_EQ(GameFlags->GetNum(NUM_money), 0);
  EXPECT_TRUE(g_amounts.empty());
  world().AttractDrops(1);
  EXPECT_EQ(world().drops[0].flags, 0);
  EXPECT_EQ(world().drops[0].timer, 0);
}

TEST_F(DropsOnField, TheScreensSlideLeavesLyingCoinsBehindAndCarriesTheRest) {
  Coin(0, 1, 100.0f, 100.0f);
  Drop(1, DROP_COIN, 1, 100.0f, 100.0f, 0, 0.0f, DROP_HOMING | DROP_BOUNCING);
  Drop(2, DROP_ORB_A, 1, 100.0f, 100.0f);
  Drop(3, DROP_ORB_B, 1, 10.0f, 20.0f);
  Drop(4, DROP_COIN, 1, 100.0f, 100.0f, 0, 3.0f, DROP_BOUNCING | DROP_SPINNING);  // still flying
  world().ScrollDrops(640, -480);
  EXPECT_TRUE(world().drops[0].IsFree());
  EXPECT_TRUE(world().drops[4].IsFree());
  for (int i : {1, 2}) {
    EXPECT_FALSE(world().drops[i].IsFree()) << i;
    EXPECT_EQ(world().drops[i].x, -540.0f);
    EXPECT_EQ(world().drops[i].y, 580.0f);
  }
  EXPECT_EQ(world().drops[3].x, -630.0f);
  EXPECT_EQ(world().drops[3].y, 500.0f);
  EXPECT_EQ(world().drops[3].type, DROP_ORB_B);
}

TEST_F(DropsOnField, AFullPoolEndsAScatterWithoutLosingARandomNumber) {
  // Two records free: the batch's four draws, then one jump for each orb.
  for (int i = 0; i < DROP_POOL_SIZE - 2; ++i) Coin(i, 1, 0.0f, 0.0f);
  ResetGameRand();
  world().ScatterDrops(0, 0, 100, -1, 0);
  EXPECT_EQ(world().drops[DROP_POOL_SIZE - 2].value, 20);
  EXPECT_EQ(world().drops[DROP_POOL_SIZE - 1].value, 20);
  EXPECT_EQ(GameRand(), 11478) << "the seventh number of the sequence";

  // A sum far beyond the pool fills it with big orbs and ends there.
  world().ClearDrops();
  ResetGameRand();
  world().ScatterDrops(0, 0, INT_MAX, 0, 0);
  for (const CDrop& d : world().drops) ASSERT_EQ(d.value, 20);
  const u32 next = GameRand();
  ResetGameRand();
  for (int i = 0; i < 3 + DROP_POOL_SIZE; ++i) GameRand();
  EXPECT_EQ(next, GameRand()) << "three draws for the batch and one per orb";
}

// The drops' quads, from the picture the test data set draws.
class DropsDraw : public DropsOnField {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DropsOnField::SetUp());
    Write("item.bmp", MakeBmp(ItemPicture()));
    SetFileLoader(&CFileSystem::LoadFile);
    LoadDropSprites();
    KitTesting::SetRecording(true, false);
  }
  void TearDown() override {
    KitTesting::SetRecording(false, false);
    ReleaseDropSprites();
    SetFileLoader(nullptr);
    DropsOnField::TearDown();
  }
};

void ExpectRect(const RectF& r, f32 x, f32 y, f32 w, f32 h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, w);
  EXPECT_EQ(r.height, h);
}

TEST_F(DropsDraw, EachDropShowsItsCellLiftedAndTurnedInOneHalfTransparentBatch) {
  ASSERT_NE(DropTexture, nullptr);
  EXPECT_EQ(CTexture::GetWidth(DropTexture), ITEM_PICTURE_WIDTH);
  struct Case {
    u8 type;
    i32 value;
    i32 anim;
    f32 height;
    u32 spin;
    f32 srcX, srcY, w, h;
  } const cases[] = {
      {DROP_ORB_A, 4, 0, 0.0f, 0, 0, 72, 24, 24},
      {DROP_ORB_B, 5, 0, 0.0f, 0, 24, 72, 24, 24},
      {DROP_ORB_A, 19, 0, 0.0f, 0, 24, 72, 24, 24},
      {DROP_ORB_B, 20, 0, 0.0f, 0, 48, 72, 24, 24},
      {DROP_COIN, 9, 0, 0.0f, 0, 0, 0, 18, 24},
      {DROP_COIN, 10, 13, 0.0f, 0, 108, 24, 18, 24},
      {DROP_COIN, 99, 2, 0.0f, 0, 18, 24, 18, 24},
      {DROP_COIN, 150, 5, 0.0f, 0, 36, 48, 18, 24},
      {DROP_COIN, 1, 7, 10.5f, 0xC000, 54, 0, 18, 24},
  };
  // Every other record in use, each 30 pixels further right.
  int n = 0;
  for (const Case& c : cases) {
    CDrop& d = Drop(2 * n + 1, c.type, c.value, 100.0f + 30.0f * n, 200.0f);
    d.anim = c.anim;
    d.height = c.height;
    d.spin = c.spin;
    ++n;
  }
  Kit3D::SetTextureFilter(0);
  Kit3D::SetBlendType(2);
  const size_t before = KitTesting::CurrentQuads().size();
  world().DrawDrops(3, -2);
  const std::vector<QuadRecord> quads(
      KitTesting::CurrentQuads().begin() + static_cast<long>(before),
      KitTesting::CurrentQuads().end());
  ASSERT_EQ(quads.size(), std::size(cases));
  for (size_t i = 0; i < quads.size(); ++i) {
    const Case& c = cases[i];
    const QuadRecord& q = quads[i];
    SCOPED_TRACE(testing::Message() << "drop " << i);
    const f32 x = 100.0f + 30.0f * static_cast<f32>(i);
    if (c.type == DROP_COIN) {
      ExpectRect(q.dst, x - 9 + 3, 200.0f - 12 - c.height - 2, 18, 24);
    } else {
      ExpectRect(q.dst, x - 12 + 3, 200.0f - 12 - 2, 24, 24);
    }
    ExpectRect(q.src, c.srcX, c.srcY, c.w, c.h);
    EXPECT_EQ(q.texture, DropTexture);
    EXPECT_EQ(q.z, 32767.0f);
    EXPECT_EQ(q.color, 0x80FFFFFFu);
    EXPECT_TRUE(q.rotated);
    EXPECT_EQ(q.angle, static_cast<i32>(c.spin));
    EXPECT_EQ(q.blend, 1);
    EXPECT_EQ(q.filter, 1);
  }
}

}  // namespace
