// The effect spawners: what one effect number creates at the first draws of
// the random sequence, a later record of each burst made in parts, their
// edge cases, full pools, and the two item magics that create shots.

#include "field/spawn/spawn.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "field/spawn/effect_param.h"
#include "tests/field/chara/chara_fixture.h"

namespace {

using charatest::Frame;

// The parent's chara code. Its frame file sits at kParentSlot with hit centre 16, and in the
// marked-enemy test it carries the 0x40 mark without being an enemy.
constexpr u8 kParentCode = 0x30;
constexpr u8 kSplasher = 0x72;  // the code type 68 answers
// Used only by the marked-enemy test, which loads this code's own frame file at kEnemySlot with
// the enemy and mark bits in its header.
constexpr u8 kEnemyCode = 0x33;
constexpr i8 kParentSlot = 5;
constexpr i8 kSplasherSlot = 6;
constexpr i8 kEnemySlot = 7;
constexpr u32 kBoltCode = 0x10;  // code starts of shot frames 128 and 132
// Code start of shot frame 132, which the marked-enemy shots must carry in pc. Frame 128 carries
// kBoltCode for the three magic shots.
constexpr u32 kMarkCode = 0x20;

// The world every case starts from: the heroine at (100, 300), hit centre 24
// up, MP 768; the parent at (200, 300) on the ground, hit centre 16 up,
// angle 256, facing 512, speed 4, statE 256, alpha 200, scales (2, 0.5); a
// chara of code 0x72 at (240, 252), the victim of the hit types.
class Spawners : public charatest::CharaTest {
 protected:
  // Builds the shot and effect frame files, then the three charas' files, and only then creates
  // the heroine, the parent and the victim in that order.
  void SetUp() override {
    charatest::CharaTest::SetUp();
    FrameFileDesc shots;
    // 133 default frames, so that indices 128 and 132 exist and can hold the two shot code starts.
    shots.frames.assign(133, Frame());
    shots.frames[128].shotCodeStart = kBoltCode;
    shots.frames[132].shotCodeStart = kMarkCode;
    Entry(CODE_SHOT, SHOT_ENTRY_SLOT, shots);
    FrameFileDesc effects;
    // A frame past 660 has no entry here, and the frame-lookup test relies on that gap to get its
    // fatal error.
    effects.frames.assign(661, Frame());  // frames 0..660: every frame a spawner names
    Entry(CODE_EFFECT, EFFECT_ENTRY_SLOT, effects);

    FrameFileDesc hero;
    // The heroine's hit centre of 24 shows up in the magic shots' start height: 300 - 24 + (24 -
    // 48) = 252.
    hero.header.hitareaCent = 24;
    hero.frames.push_back(Frame());
    Entry(CODE_PLAYER, PLAYER_ENTRY_SLOT, hero);
    FrameFileDesc parent;
    parent.header.hitareaCent = 16;
    parent.frames.push_back(Frame());
    Entry(kParentCode, kParentSlot, parent);
    // The victim's entry takes the default description. Only its code 0x72 matters to the hit
    // types.
    Entry(kSplasher, kSplasherSlot);

    hero_ = world().CreateChara(CODE_PLAYER, 0, 100, 300, 0, nullptr, 0);
    ASSERT_NE(hero_, nullptr);
    // MP of 768, as the fixture's description gives it.
    hero_->mp = 768;
    parent_ = world().CreateChara(kParentCode, 0, 200, 300, 0, nullptr, 0);
    ASSERT_NE(parent_, nullptr);
    parent_->angle = 256;
    parent_->direc = 512;
    parent_->speed = 4.0f;
    parent_->statE = 256;
    parent_->trans = 200;
    parent_->wide_x = 2.0f;
    parent_->wide_y = 0.5f;
    victim_ = world().CreateChara(kSplasher, 0, 240, 252, 0, nullptr, 0);
    ASSERT_NE(victim_, nullptr);
    // Item row 5 is equipped by default, so type 33 picks frame 329 and type 36 shots get attack
    // 50.
    GameFlags->SetNum(NUM_eq_item, 5);
  }

  // A fresh call: no effects or shots, the random sequence from its start.
  void Fresh() {
    // Clearing both pools and resetting the sequence makes the first draws 41, 18467, 6334, 26500
    // again. Every row's expected position and move is traced from these draws, so a case that
    // skipped Fresh would see later draws and fail.
    world().ClearEffects();
    world().ClearShots();
    ResetGameRand();
  }

  // Counts live records across the whole pool, so the result does not depend on where in the pool
  // the effects were placed.
  int LiveEffects() const {
    int n = 0;
    for (const CChara& e : world_->effects) n += e.IsLive();
    return n;
  }
  // Same count for the shot pool. The effect rows use it to show that no spawner but types 36 and
  // 42 creates a shot.
  int LiveShots() const {
    int n = 0;
    for (const CChara& s : world_->shots) n += s.IsLive();
    return n;
  }
  // Always slot 0, live or not, so callers check IsLive before trusting it. After Fresh, a burst's
  // first record is expected here.
  const CChara& FirstEffect() const { return world_->effects[0]; }

  // Pointers into the world's chara array, set once in SetUp and shared by every case.
  CChara* hero_ = nullptr;
  CChara* parent_ = nullptr;
  CChara* victim_ = nullptr;
};

// One spawner at the parent's position (-1, -1), the victim as the param of
// types 3, 10, 19 and 68: how many effects, and the first one as created.
struct Row {
  int type;
  // The number of live effects after the call, counting the whole burst.
  int count;
  int frame;
  int trans;
  f32 x, y;
  f32 move_x, move_y, move_z;
  f32 z;
  f32 wide_x, wide_y;
  // Unsigned, so a negative expected angle is written as a wrapped value such as 0u - 87.
  u32 angle, direc;
};

// One row for each spawner that creates effects, each traced from the first draws after Fresh.
// Types 16, 26 to 31, 36, 42, 47 and 52 to 63 have no row; 36 and 42 are the shot creators tested
// below.
const Row kRows[] = {
    // type, count, frame, trans, x, y, move_x, move_y, move_z, z, wide_x, wide_y, angle, direc
    {1, 1, 0, 255, 208.0f, 284.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {2, 12, 14, 128, 197.0f, 283.0f, 2.2018f, -3.3395f, 0.0f, 0.0f, 1.0f, 1.0f, 190u, 0u},
    {3, 13, 20, 255, 220.0f, 276.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 937u},
    {4, 1, 40, 128, 211.0f, 306.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {5, 1, 48, 255, 232.0f, 284.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 512u},
    {6, 15, 64, 255, 200.0f, 284.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {7, 1, 80, 128, 205.0f, 299.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {8, 1, 96, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {9, 1, 97, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {10, 7, 20, 255, 220.0f, 276.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.75f, 0.75f, 0u, 937u},
    {11, 1, 100, 255, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {12, 106, 104, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {13, 1, 114, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {14, 1, 115, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {15, 1, 120, 255, 451.0f, 21.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {17, 2, 256, 128, 200.0f, 300.0f, -0.7913f, -2.8938f, 0.0f, 0.0f, 1.0f, 1.0f, 0u - 87, 0u},
    {18, 1, 258, 192, 199.0f, 305.0f, 1.1009f, -1.6697f, 0.0f, 0.0f, 1.0f, 1.0f, 190u, 1924u},
    {19, 1, 264, 255, 220.0f, 276.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 768u},
    {20, 2, 257, 128, 200.0f, 300.0f, -0.7913f, -2.8938f, 0.0f, 0.0f, 1.0f, 1.0f, 0u - 87, 0u},
    {21, 1, 280, 255, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {22, 1, 296, 224, 200.0f, 300.0f, 2.8284f, -2.8284f, 0.0f, 0.0f, 1.0f, 1.0f, 256u, 256u},
    {23, 1, 304, 255, 239.2198f, 350.5747f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u - 215, 0u - 215},
    {24, 1, 312, 192, 200.0f, 300.0f, -11.9052f, -1.5055f, 0.0f, 0.0f, 1.0f, 1.0f, 0u - 471, 0u},
    {25, 2, 256, 128, 200.0f, 300.0f, -0.7913f, -2.8938f, 0.0f, 0.0f, 1.0f, 1.0f, 0u - 87, 0u},
    {32, 24, 321, 255, 200.0f, 300.0f, 0.8257f, -1.2523f, 8.0f, 48.0f, 1.0f, 1.0f, 190u, 0u},
    {33, 1, 329, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {34, 3, 338, 255, 200.0f, 276.0f, 0.0f, -12.0f, 0.0f, 24.0f, 1.0f, 1.0f, 0u, 0u},
    {35, 1, 340, 255, 200.0f, 300.0f, 1.8478f, -0.7654f, 0.0f, 0.0f, 1.0f, 1.0f, 384u, 0u},
    {37, 2, 340, 255, 200.0f, 300.0f, 0.2509f, -1.9842f, 0.0f, 0.0f, 1.0f, 1.0f, 41u, 0u},
    {38, 24, 340, 255, 200.0f, 300.0f, 0.8155f, -6.4486f, 0.0f, 0.0f, 1.0f, 1.0f, 41u, 0u},
    {39, 5, 368, 255, 200.0f, 276.0f, 0.0f, -12.0f, 0.0f, 24.0f, 1.0f, 1.0f, 0u, 0u},
    {40, 1, 381, 255, 204.0f, 315.0f, 0.0f, 0.0f, 0.0f, 24.0f, 1.0f, 1.0f, 0u, 0u},
    {41, 98, 405, 0, -82.0f, -108.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u - 58, 0u},
    {43, 4, 416, 255, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {44, 1, 418, 200, 200.0f, 300.0f, 8.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.5f, 0u, 0u},
    {45, 1, 420, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {46, 4, 421, 255, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 480.0f, 1.0f, 1.0f, 0u, 0u},
    {48, 1, 128, 0, 200.0f, 300.0f, 0.125f, 0.0f, 0.75f, 0.0f, 1.5f, 1.5f, 0u, 0u},
    {49, 65, 432, 255, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {50, 5, 331, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {51, 65, 480, 255, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {64, 2, 512, 255, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 128u},
    {65, 12, 40, 192, 203.0f, 330.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {66, 24, 516, 255, 200.0f, 300.0f, 2.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {67, 1, 520, 255, 205.0f, 296.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {68, 1, 526, 255, 200.0f, 300.0f, -8.5888f, 8.3805f, 0.0f, 0.0f, 1.0f, 1.0f, 1284u, 35u},
    {69, 4, 528, 193, 327.0f, 1167.0f, 0.0f, 20.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {70, 1, 536, 32, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 512u},
    {71, 12, 544, 255, 208.6925f, 270.5182f, 3.1609f, -0.6128f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 41u},
    {72, 11, 552, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 0u},
    {73, 16, 560, 255, 200.0f, 300.0f, 0.4287f, -3.977f, 5.0f, 0.0f, 1.0f, 1.0f, 35u, 0u},
    {74, 16, 564, 255, 200.0f, 300.0f, 0.9409f, -7.4407f, 0.0f, 0.0f, 1.0f, 1.0f, 41u, 0u},
    {75, 24, 566, 0, 193.0553f, 301.7564f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 41u, 0u},
    {76, 48, 566, 0, 236.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1024u, 0u},
    {77, 16, 569, 255, 200.8574f, 300.8574f, 0.2143f, -1.9885f, -0.625f, 0.0f, 1.0f, 1.0f, 35u,
     190u},
    {78, 16, 577, 255, 200.0f, 300.0f, 0.8257f, -1.2523f, 6.0f, 48.0f, 1.0f, 1.0f, 190u, 0u},
    {79, 32, 584, 255, 200.0f, 300.0f, 0.1608f, -1.4914f, 0.0f, 0.0f, 1.0f, 1.0f, 35u, 0u},
    {80, 32, 592, 128, 217.0f, 305.0f, 0.0f, 0.0f, 0.0f, 14.0f, 1.5f, 1.5f, 0u, 1924u},
    {81, 1, 600, 0, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 1.0f, 0u, 0u},
    {82, 1, 604, 255, 196.5682f, 300.2896f, 0.0f, -2.9141f, 0.0f, 0.0f, 0.6602f, 0.6602f, 0u, 0u},
    {83, 1, 608, 255, 200.0f, 300.0f, 4.0f, 0.0f, 12.0f, 0.0f, 1.0f, 1.0f, 2560u, 0u},
    {84, 1, 609, 255, 200.0f, 300.0f, 2.1213f, -2.1213f, 12.0f, 0.0f, 1.0f, 1.0f, 256u, 0u},
    {85, 1, 610, 0, 179.9272f, 458.7359f, 0.8782f, -6.9447f, 0.0f, 0.0f, 6.0f, 0.25f, 41u, 0u},
    {86, 1, 612, 192, 185.0f, 296.0f, 0.3215f, -2.9827f, -0.5f, 0.0f, 1.3359f, 1.3359f, 35u, 0u},
    {87, 2, 613, 255, 480.0f, 280.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0u, 1856u},
    {88, 1, 615, 255, 200.0f, 300.0f, 1.8478f, 0.7654f, -8.0f, 320.0f, 1.0f, 1.0f, 640u, 0u},
    {89, 1, 616, 255, 200.0f, 300.0f, -1.8478f, -0.7654f, 12.0f, 48.0f, 1.0f, 1.0f, 1664u, 0u},
    {90, 1, 617, 255, 195.9854f, 331.7472f, 0.8782f, -6.9447f, 0.0f, 0.0f, 0.25f, 0.25f, 41u, 0u},
    {91, 33, 623, 255, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, -4.0f, 0.25f, 8.0f, 0u, 0u},
    {92, 8, 632, 192, 201.0f, 312.0f, 1.509f, -1.2153f, 0.0f, -17.0f, 2.3333f, 2.3333f, 291u,
     1238u},
    {93, 1, 640, 255, 200.0f, 300.0f, -2.0f, 0.0f, 8.0f, 32.0f, 1.0f, 1.0f, 0u, 0u},
    {94, 1, 641, 255, 200.0f, 300.0f, 0.0f, 0.0f, 0.0f, 192.0f, -1.0f, 1.0f, 0u, 1352u},
    {95, 2, 642, 96, 201.8755f, 292.5432f, 1.0717f, -9.9424f, 0.0f, 0.0f, 1.0f, 1.0f, 35u, 1924u},
    {96, 1, 648, 255, 200.0f, 300.0f, 0.0f, -10.0f, 0.0f, 20.0f, 1.0f, 1.0f, 0u, 0u},
    {97, 1, 653, 255, 211.0f, 299.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.5156f, 1.8789f, 0u, 1388u},
    {98, 32, 657, -238, 187.0f, 314.0f, -6.5192f, 7.9436f, 1.0f, 36.0f, 3.6797f, 3.6797f, 1248u,
     0u},
    {99, 1, 658, 255, 200.0f, 300.0f, 1.4142f, 1.4142f, 12.0f, 40.0f, 1.0f, 1.0f, 768u, 0u},
    {100, 1, 660, 0, 200.0f, 300.0f, -2.7256f, 4.7771f, 0.0f, 0.0f, 1.0f, 1.0f, 1193u, 0u},
};

TEST_F(Spawners, EachTypeCreatesItsBurstAndItsFirstRecord) {
  // 15 + 9 + 4 + 5 + 4 + 4 + 37 rows for the type groups 1-15, 17-25, 32-35, 37-41, 43-46, 48-51
  // and 64-100. The size check catches a row dropped from the table.
  EXPECT_EQ(std::size(kRows), 78u) << "every spawner but the two that create shots";
  for (const Row& r : kRows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    Fresh();
    // Only the hit types receive the victim's effect param; every other type gets 0.
    const bool hit = r.type == 3 || r.type == 10 || r.type == 19 || r.type == 68;
    // With x and y both -1 the spawn point is the parent's position (200, 300). The last argument,
    // statA, is 0 here.
    SpawnEffect(static_cast<u8>(r.type), parent_, hit ? EffectParamOf(victim_) : 0, -1, -1, 0);
    EXPECT_EQ(LiveEffects(), r.count);
    EXPECT_EQ(LiveShots(), 0);
    const CChara& e = FirstEffect();
    ASSERT_TRUE(e.IsLive());
    // Every effect record must carry CODE_EFFECT as its stay and the parent as its target,
    // whatever its type.
    EXPECT_EQ(e.stay, CODE_EFFECT);
    EXPECT_EQ(e.target, parent_);
    EXPECT_EQ(e.frame_num, r.frame);
    EXPECT_EQ(e.trans, r.trans);
    // A tolerance of 1e-3 covers the trigonometric moves and positions in the table, which are
    // rounded to four decimals.
    EXPECT_NEAR(e.pos_x, r.x, 1e-3);
    EXPECT_NEAR(e.pos_y, r.y, 1e-3);
    EXPECT_NEAR(e.move_x, r.move_x, 1e-3);
    EXPECT_NEAR(e.move_y, r.move_y, 1e-3);
    EXPECT_NEAR(e.move_z, r.move_z, 1e-4);
    EXPECT_NEAR(e.pos_z, r.z, 1e-4);
    EXPECT_NEAR(e.wide_x, r.wide_x, 1e-4);
    EXPECT_NEAR(e.wide_y, r.wide_y, 1e-4);
    EXPECT_EQ(e.angle, r.angle);
    EXPECT_EQ(e.direc, r.direc);
    EXPECT_EQ(e.statA, 0) << "registers start at 0";
  }
}

// A value a later record must hold: one value, or the range a random draw
// spreads it over.
struct Span {
  // Bounds of the accepted interval, both inclusive apart from the slack in Holds.
  f32 lo, hi;
  // Left implicit so that a plain number in a LaterRow initialiser becomes a one-value span, for
  // example 200 becoming [200, 200].
  constexpr Span(f32 v) : lo(v), hi(v) {}
  constexpr Span(f32 a, f32 b) : lo(a), hi(b) {}
  // Allows 1e-3 of slack at both ends. A NaN fails both comparisons and so is never held.
  bool Holds(f32 v) const { return v >= lo - 1e-3f && v <= hi + 1e-3f; }
};
// Accepts any finite value up to 1e9 in magnitude, for fields a random draw sets. A NaN is still
// rejected.
constexpr Span kDrawn{-1e9f, 1e9f};
// Stored as an i64 so it cannot equal any u32 word. A wrapped angle such as 0u - 59 converts to a
// large positive i64, never to -1.
constexpr i64 kDrawnWord = -1;

// One record past the first of a burst, by its place in the creation order,
// with the parent and the victim as for the first records.
struct LaterRow {
  // Label for SCOPED_TRACE, so a failure names the part of the burst it came from.
  const char* what;
  // index is the record's slot in the effect pool, which after Fresh is its place in the burst's
  // creation order.
  int type, index;
  int frame;
  Span trans, x, y, z, wide_x, wide_y, move_x, move_y;
  // Compared as u32 after a cast back, so wrapped values round-trip. kDrawnWord skips the check.
  i64 angle, direc;  // kDrawnWord: a random draw
};

TEST_F(Spawners, TheLaterPartsOfEachBurstCreateWhatTheirRowsSay) {
  const LaterRow rows[] = {
      {"3: the burst at the victim's hit centre", 3, 1, 14, 128, {236, 243}, {232, 239}, 0, 1, 1,
       kDrawn, kDrawn, kDrawnWord, kDrawnWord},
      {"6: the cross's third flash, facing 0 again", 6, 2, 76, 255, 200, 284, 0, 1, 1, 0, 0, 0, 0},
      {"10: the smaller burst at full scale", 10, 2, 8, 128, {236, 243}, {232, 239}, 0, 1, 1,
       kDrawn, kDrawn, kDrawnWord, kDrawnWord},
      {"12 b: the raised ring's first", 12, 20, 108, 128, 200, 300, 64, 1, 1, 0, 0, 0, 0},
      {"12 c: the cloud", 12, 41, 109, 0, 200, 300, 64, 0.5f, 0.5f, 0, 0, kDrawnWord, 0},
      {"12 d: the flash", 12, 104, 112, 0, 200, 300, 64, 0.75f, 0.75f, 0, 0, kDrawnWord, 0},
      {"12 e: the core", 12, 105, 113, 255, 200, 300, 48, 0.75f, 0.75f, 0, 0, kDrawnWord, 0},
      {"41 a: the second beam's lower half", 41, 3, 405, 0, -2, 324, 0, 1, 1, 0, 0, 0u - 59, 0},
      {"41 b: the third star", 41, 20, 401, 0, 200, 300, 40, 0.125f, 0.125f, 0, -1, 0, 256},
      {"41 c: the first streak", 41, 34, 404, 0, {0, 639}, {0, 479}, 0, 0.75f, 2.25f, kDrawn,
       kDrawn, kDrawnWord, kDrawnWord},
      {"49: a converging mote", 49, 1, 464, {-96, -1}, {89, 311}, {189, 411}, 0, 1, 1, kDrawn,
       kDrawn, kDrawnWord, 0},
      {"50: the third of the four", 50, 3, 468, 0, 200, 300, 0, 1, 1, 0, 0, 0, 1024},
      {"72: the ring's sixth spark", 72, 6, 556, 0, 199.9018f, 331.9998f, 0, 1, 1, 0, 0, 0, 0},
      {"76: the second spiral's third mote", 76, 5, 566, 0, 175.9584f, 287.9792f, 0, 1, 1,
       0.017678f, 0.017678f, 0u - 256, 0},
      {"87: the shadow on the right", 87, 1, 614, 32, 421, 280, 0, 1, 1, 0, 0, 0, 1856},
      {"91: a fragment about the spawn point", 91, 1, 624, 192, {188, 212}, {294, 306}, 0,
       {1, 1.5834f}, {1, 1.5834f}, kDrawn, kDrawn, kDrawnWord, kDrawnWord},
  };
  for (const LaterRow& r : rows) {
    SCOPED_TRACE(r.what);
    Fresh();
    // Of these rows, only types 3 and 10 need the victim's param.
    const bool hit = r.type == 3 || r.type == 10;
    SpawnEffect(static_cast<u8>(r.type), parent_, hit ? EffectParamOf(victim_) : 0, -1, -1, 0);
    // Reads the pool slot directly, which relies on the burst filling consecutive slots from 0
    // after Fresh.
    const CChara& e = world_->effects[r.index];
    ASSERT_TRUE(e.IsLive());
    EXPECT_EQ(e.target, parent_);
    EXPECT_EQ(e.frame_num, r.frame);
    // trans is an integer, so it is widened to f32 to share the Span check with the float fields.
    EXPECT_TRUE(r.trans.Holds(static_cast<f32>(e.trans))) << e.trans;
    EXPECT_TRUE(r.x.Holds(e.pos_x)) << e.pos_x;
    EXPECT_TRUE(r.y.Holds(e.pos_y)) << e.pos_y;
    EXPECT_TRUE(r.z.Holds(e.pos_z)) << e.pos_z;
    EXPECT_TRUE(r.wide_x.Holds(e.wide_x)) << e.wide_x;
    EXPECT_TRUE(r.wide_y.Holds(e.wide_y)) << e.wide_y;
    EXPECT_TRUE(r.move_x.Holds(e.move_x)) << e.move_x;
    EXPECT_TRUE(r.move_y.Holds(e.move_y)) << e.move_y;
    // Angles set by a draw cannot be predicted and are left unchecked.
    if (r.angle != kDrawnWord) {
      EXPECT_EQ(e.angle, static_cast<u32>(r.angle));
    }
    if (r.direc != kDrawnWord) {
      EXPECT_EQ(e.direc, static_cast<u32>(r.direc));
    }
  }
}

TEST_F(Spawners, TheSpawnPositionIsTheParentsOnlyForMinusOneTwice) {
  struct Case {
    CChara* parent;
    i32 x, y;
    f32 wantX, wantY;
  };
  // Only x and y both -1 take the parent's position. A single -1 is kept as a literal -1
  // coordinate, and a null parent with -1, -1 spawns at (-1, -1) with a null target.
  const Case cases[] = {
      {parent_, -1, -1, 200.0f, 300.0f}, {parent_, -1, 50, -1.0f, 50.0f},
      {parent_, 30, -1, 30.0f, -1.0f},   {parent_, 7, 9, 7.0f, 9.0f},
      {nullptr, -1, -1, -1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Fresh();
    // Type 11 creates exactly one effect with no offset, so the spawn point shows through
    // unchanged.
    SpawnEffect(11, c.parent, 0, c.x, c.y, 0);
    ASSERT_EQ(LiveEffects(), 1);
    EXPECT_EQ(FirstEffect().pos_x, c.wantX);
    EXPECT_EQ(FirstEffect().pos_y, c.wantY);
    EXPECT_EQ(FirstEffect().target, c.parent);
  }
}

TEST_F(Spawners, TheSwordSparkSitsAtTheBladeOfEachFacing) {
  struct Case {
    u32 direc;
    f32 dx, dy;
  };
  // The eight facings in steps of 256 each place the spark at their own offset; 0 gives (212,
  // 280), matching row 1. A facing such as 100 that is none of the eight gets no offset.
  const Case cases[] = {{0, 12, -20},    {256, 8, -16},   {512, 8, -16},
                        {768, 0, -12},   {1024, 8, -12},  {1280, 0, -12},
                        {1536, -8, -16}, {1792, -8, -16}, {100, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direc);
    Fresh();
    parent_->direc = c.direc;
    SpawnEffect(1, parent_, 0, -1, -1, 0);
    ASSERT_EQ(LiveEffects(), 1);
    EXPECT_EQ(FirstEffect().pos_x, 200.0f + c.dx);
    EXPECT_EQ(FirstEffect().pos_y, 300.0f + c.dy);
  }
}

TEST_F(Spawners, AGlintShowsTheLow16BitsOfStatAOrFrame80) {
  // A zero statA gives frame 80. Any other value shows its low 16 bits, so 0x10052 gives 0x52 =
  // 82, 0xFFFF0051 gives 81, and 0x30000, whose low half is zero, gives frame 0 rather than 80.
  const std::pair<u32, int> cases[] = {
      {0, 80}, {0x52, 82}, {0x10052, 82}, {0x30000, 0}, {0xFFFF0051u, 81}};
  for (const auto& [statA, frame] : cases) {
    SCOPED_TRACE(statA);
    Fresh();
    SpawnEffect(7, parent_, 0, -1, -1, statA);
    ASSERT_EQ(LiveEffects(), 1);
    EXPECT_EQ(FirstEffect().frame_num, frame);
    EXPECT_EQ(FirstEffect().trans, 128);
    // The statA argument picks the frame but is not copied into the effect's register.
    EXPECT_EQ(FirstEffect().statA, 0);
  }
}

TEST_F(Spawners, TheEquippedItemPicksItsPicture) {
  // Items 5 to 9 map to frames 329, 328, 330, 331, 328. Any other item, below or above that range,
  // leaves the frame at 0.
  const std::pair<i32, int> cases[] = {{5, 329}, {6, 328}, {7, 330}, {8, 331},
                                       {9, 328}, {0, 0},   {4, 0},   {10, 0}};
  for (const auto& [item, frame] : cases) {
    SCOPED_TRACE(item);
    Fresh();
    GameFlags->SetNum(NUM_eq_item, item);
    SpawnEffect(33, parent_, 0, -1, -1, 0);
    ASSERT_EQ(LiveEffects(), 1);
    EXPECT_EQ(FirstEffect().frame_num, frame);
  }
}

TEST_F(Spawners, SprayUnderAParentThinsWithHeightAndStopsAt128) {
  struct Case {
    f32 z;
    int draws_before;  // draws taken from the sequence before the call
    int count;
  };
  // The count is the draw modulo (128 - the parent's height truncated), divided by 16. For
  // example, at z 112 it is 41 % 16 = 9, and 9 / 16 = 0 effects.
  const Case cases[] = {
      {0.0f, 0, 2},    // 41 % 128 / 16
      {112.0f, 0, 0},  // 41 % 16 / 16
      {127.5f, 0, 0},  // 128 - 127: r(1)
      {128.0f, 0, 0},  // none from 128 up
      {500.0f, 0, 0},
      {-2000.0f, 0, 2},    // 41 % 2128 / 16
      {-1.0e30f, 3, 256},  // 26500 / 16 = 1656 effects, held to the pool
      {std::numeric_limits<f32>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    Fresh();
    // Three draws first, so that the huge negative height uses the fourth draw, 26500.
    for (int i = 0; i < c.draws_before; ++i) GameRand();
    parent_->pos_z = c.z;
    SpawnEffect(95, parent_, 0, -1, -1, 0);
    EXPECT_EQ(LiveEffects(), c.count);
  }
  // Repeated outside the table to check the sequence itself. If no draw was taken, the next draw
  // is still the first, 41.
  parent_->pos_z = 128.0f;
  Fresh();
  SpawnEffect(95, parent_, 0, -1, -1, 0);
  EXPECT_EQ(GameRand(), 41) << "a parent at 128 or above draws nothing";
}

TEST_F(Spawners, TheRisingFigureTurnsAwayFromTheHeroinesHalfOfTheScreen) {
  // An x of 320 or less gives angle 768, and anything above 320 gives 1280; 320.5 already counts
  // as the right half.
  const std::pair<f32, u32> cases[] = {
      {320.0f, 768}, {100.0f, 768}, {320.5f, 1280}, {600.0f, 1280}};
  for (const auto& [x, angle] : cases) {
    SCOPED_TRACE(x);
    Fresh();
    hero_->pos_x = x;
    SpawnEffect(99, parent_, 0, -1, -1, 0);
    ASSERT_EQ(LiveEffects(), 1);
    EXPECT_EQ(FirstEffect().angle, angle);
  }
}

TEST_F(Spawners, EachQuakeShakesTheScreenEightMoreUpTo24) {
  // No Fresh here. The four quakes pile up in the pool, 8 effects each, for the 32 counted below,
  // and the shake is reset so that the steps start from 0.
  world().shake = 0;
  std::vector<i32> shakes;
  for (int i = 0; i < 4; ++i) {
    SpawnEffect(92, parent_, 0, -1, -1, 0);
    shakes.push_back(world().shake);
  }
  EXPECT_EQ(shakes, (std::vector<i32>{8, 16, 24, 24}));
  EXPECT_EQ(LiveEffects(), 32);
}

TEST_F(Spawners, TheSplashAnswersOnlyAHitOnCode0x72) {
  Fresh();
  // A param for the parent (code 0x30), a zero param and an arbitrary 999 all fail the 0x72 check
  // before any draw is taken.
  SpawnEffect(68, parent_, EffectParamOf(parent_), -1, -1, 0);
  SpawnEffect(68, parent_, 0, -1, -1, 0);
  SpawnEffect(68, parent_, 999, -1, -1, 0);
  EXPECT_EQ(LiveEffects(), 0);
  EXPECT_EQ(GameRand(), 41) << "nothing drawn";
  SpawnEffect(68, parent_, EffectParamOf(victim_), -1, -1, 0);
  EXPECT_EQ(LiveEffects(), 1);
}

TEST_F(Spawners, TypesWithoutASpawnerCreateNothingAndDrawNothing) {
  // The gaps in the type numbering plus values past 100, all given a valid victim param, so none
  // of them can fail for lack of one.
  std::vector<int> types = {0, 16, 47, 101, 200, 255};
  for (int t = 26; t <= 31; ++t) types.push_back(t);
  for (int t = 52; t <= 63; ++t) types.push_back(t);
  Fresh();
  for (int t : types) SpawnEffect(static_cast<u8>(t), parent_, EffectParamOf(victim_), -1, -1, 0);
  EXPECT_EQ(LiveEffects(), 0);
  EXPECT_EQ(LiveShots(), 0);
  // The whole run of calls took no draw, so the sequence still starts at 41.
  EXPECT_EQ(GameRand(), 41);
}

TEST_F(Spawners, RowsThatReadAMissingParentOrVictimCreateNothing) {
  Fresh();
  // Every type here reads its parent, so a null parent makes it create nothing, even with an
  // explicit position and a victim param.
  for (int t : {1,  4,  5,  6,  10, 17, 18, 19, 20, 22, 23, 24, 25, 35,
                37, 44, 67, 68, 70, 71, 72, 82, 83, 86, 89, 95, 98}) {
    SpawnEffect(static_cast<u8>(t), nullptr, EffectParamOf(victim_), 50, 60, 0);
  }
  // The hit types without the chara they hit.
  for (int t : {10, 19}) SpawnEffect(static_cast<u8>(t), parent_, 0, -1, -1, 0);
  EXPECT_EQ(LiveEffects(), 0);
  EXPECT_EQ(GameRand(), 41);
}

TEST_F(Spawners, TheBurstAndTheBubblesHaveAParentlessForm) {
  // Types 2 and 69 still spawn around the given point when the parent is null, with the draws as
  // their only offsets.
  Fresh();
  SpawnEffect(2, nullptr, 0, 50, 60, 0);
  EXPECT_EQ(LiveEffects(), 12);
  EXPECT_EQ(FirstEffect().pos_x, 47.0f);  // 50 + 41 % 8 - 4
  EXPECT_EQ(FirstEffect().pos_y, 59.0f);  // 60 + 18467 % 8 - 4, no hit centre

  Fresh();
  SpawnEffect(69, nullptr, 0, 50, 60, 0);
  EXPECT_EQ(LiveEffects(), 4);
  const CChara& b = FirstEffect();
  EXPECT_EQ(b.frame_num, 528);
  EXPECT_EQ(b.trans, 128);
  EXPECT_EQ(b.pos_x, 91.0f);  // 50 + 41 % 64
  EXPECT_EQ(b.pos_y, 95.0f);  // 60 + 18467 % 64
  EXPECT_EQ(b.wide_x, 1.25f);
  EXPECT_EQ(b.wide_y, 1.25f);
  EXPECT_EQ(b.move_y, -6.0f);

  // With a parent in motion 7 the bubbles follow its frame the other way.
  Fresh();
  // ACTIONB is motion 7, the case in which the bubbles' position and rise follow the parent's
  // frame number.
  parent_->motion = ACTIONB;
  parent_->frame_num = 60;
  SpawnEffect(69, parent_, 0, -1, -1, 0);
  EXPECT_EQ(LiveEffects(), 4);
  EXPECT_EQ(FirstEffect().trans, 193);
  EXPECT_EQ(FirstEffect().pos_x, 247.0f);   // 200 + 41 + 60 - 66 + 12
  EXPECT_EQ(FirstEffect().pos_y, 1167.0f);  // 300 + 18467 % 144 + 64 + 768
  EXPECT_EQ(FirstEffect().move_y, -3.0f);   // -(60 - 48) / 4
}

TEST_F(Spawners, AFullEffectPoolDropsTheRestOfABurst) {
  Fresh();
  // 250 one-effect spawns fill slots 0 to 249 and leave six free slots.
  for (int i = 0; i < 250; ++i) SpawnEffect(11, parent_, 0, -1, -1, 0);
  // The 106-effect blast gets the six remaining slots, 250 to 255, and the rest of the burst is
  // dropped.
  SpawnEffect(12, parent_, 0, -1, -1, 0);
  EXPECT_EQ(LiveEffects(), EFFECT_POOL_SIZE);
  EXPECT_EQ(world().effects[250].frame_num, 104) << "the blast's first six";
  EXPECT_EQ(world().effects[255].frame_num, 105);
  EXPECT_EQ(world().effects[255].trans, 24);  // 2 x (5 / 2) + 20 x (5 % 2)
  // With the pool full, the 24 records of type 38 find no slot, and slot 0 keeps its frame of 100
  // rather than being overwritten.
  SpawnEffect(38, parent_, 0, -1, -1, 0);
  EXPECT_EQ(LiveEffects(), EFFECT_POOL_SIZE);
  EXPECT_EQ(world().effects[0].frame_num, 100);
}

TEST_F(Spawners, AFrameTheEffectsEntryLacksIsTheFrameLookupsFatalError) {
  // FatalText captures the fatal message, which reports the missing frame number in hex and the
  // entry as 1.
  Fresh();
  parent_->frame_num = 1000;  // 1000 / 4 + 552 = 802 = 0x322
  EXPECT_EQ(FatalText([&] { SpawnEffect(72, parent_, 0, -1, -1, 0); }),
            "エントリ1のフレーム番号 322 は、フレーム情報datにありません。");
  // With statA 700 the glint asks for frame 700 = 0x2bc, past the 661 frames of the effects entry.
  EXPECT_EQ(FatalText([&] { SpawnEffect(7, parent_, 0, -1, -1, 700); }),
            "エントリ1のフレーム番号 2bc は、フレーム情報datにありません。");
}

// --- the two types that create shots ---------------------------------------

TEST_F(Spawners, ThreeMagicShotsFlyFromTheHeroineWithTheItemsPower) {
  Fresh();
  // Type 36 creates shots only, spread by angles in steps of 682 and all targeting the heroine
  // rather than the parent.
  SpawnEffect(36, parent_, 0, -1, -1, 0);
  EXPECT_EQ(LiveEffects(), 0);
  ASSERT_EQ(LiveShots(), 3);
  const u32 angles[3] = {0, 682, 1364};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CChara& s = world().shots[i];
    EXPECT_EQ(s.stay, CODE_SHOT);
    EXPECT_EQ(s.frame_num, 128);
    EXPECT_EQ(s.pc, kBoltCode);
    EXPECT_EQ(s.target, hero_);
    EXPECT_EQ(s.pos_x, 100.0f);
    EXPECT_EQ(s.pos_y, 252.0f);  // 300 - 24 + (24 - 48)
    EXPECT_EQ(s.angle, angles[i]);
    EXPECT_EQ(s.speed, 12.0f);
    EXPECT_EQ(s.attack, 50) << "the power of item row 5";
  }
  // At angle 0 a speed of 12 turns into a move straight up, (0, -12).
  EXPECT_EQ(world().shots[0].move_x, 0.0f);
  EXPECT_EQ(world().shots[0].move_y, -12.0f);
}

TEST_F(Spawners, MarkedEnemiesEachTakeOneShotOfTheItemsPower) {
  FrameFileDesc enemy;
  // 0x1000 marks the chara as an enemy and 0x40 is the mark. Only charas with both bits are shot.
  enemy.header.flugHit = 0x1000 | 0x40;
  enemy.frames.push_back(Frame());
  Entry(kEnemyCode, kEnemySlot, enemy);
  CChara* e1 = world().CreateChara(kEnemyCode, 0, 300, 200, 0, nullptr, 0);
  CChara* e2 = world().CreateChara(kEnemyCode, 0, 320, 200, 0, nullptr, 0);
  CChara* e3 = world().CreateChara(kEnemyCode, 0, 340, 200, 0, nullptr, 0);
  ASSERT_TRUE(e1 && e2 && e3);
  // e2 keeps the enemy bit but loses the mark, and the parent gets the mark on an entry whose
  // header sets no flugHit, so neither of them is shot.
  e2->flug_hit &= ~0x40;      // an enemy without the mark
  parent_->flug_hit |= 0x40;  // the mark on a chara that is no enemy
  GameFlags->SetNum(NUM_eq_item, 8);

  Fresh();
  // Shots follow the chara order, e1 then e3, and each takes two draws for a jitter of draw % 9 -
  // 4. So e1 gets +1, +4 from 41 and 18467, and e3 gets +3, 0 from 6334 and 26500.
  SpawnEffect(42, parent_, 0, -1, -1, 0);
  EXPECT_EQ(LiveEffects(), 0);
  ASSERT_EQ(LiveShots(), 2);
  const CChara& a = world().shots[0];
  const CChara& b = world().shots[1];
  EXPECT_EQ(a.target, e1);
  EXPECT_EQ(a.frame_num, 132);
  EXPECT_EQ(a.pc, kMarkCode);
  EXPECT_EQ(a.pos_x, 301.0f);  // 41 % 9 - 4
  EXPECT_EQ(a.pos_y, 204.0f);  // 18467 % 9 - 4
  EXPECT_EQ(a.move_x, 0.0f);
  EXPECT_EQ(a.move_y, 0.0f);
  EXPECT_EQ(a.attack, 300) << "the power of item row 8";
  EXPECT_EQ(b.target, e3);
  EXPECT_EQ(b.pos_x, 343.0f);  // 6334 % 9 - 4
  EXPECT_EQ(b.pos_y, 200.0f);  // 26500 % 9 - 4
  EXPECT_EQ(b.attack, 300);
}

TEST_F(Spawners, AFullShotPoolCreatesNoShotAndAssignsNoPower) {
  Fresh();
  // Fills every shot slot directly with SpawnShot, each call returning a shot.
  for (int i = 0; i < SHOT_POOL_SIZE; ++i) ASSERT_NE(SpawnShot(0, 0, hero_, 0, 0, 0, 0), nullptr);
  // The power is looked up for a created shot only: a bad item row is never read.
  GameFlags->SetNum(NUM_eq_item, 12);
  SpawnEffect(36, parent_, 0, -1, -1, 0);
  // With the pool full, type 36 creates no shot and leaves slot 0 as SpawnShot made it, with frame
  // 0 and no attack.
  EXPECT_EQ(world().shots[0].frame_num, 0);
  EXPECT_EQ(world().shots[0].attack, 0);

  // Freeing one slot lets a shot be created, so the power lookup for row 12 now runs and ends in
  // the range error.
  world().shots[7].Delete();
  EXPECT_EQ(FatalText([&] { SpawnEffect(36, parent_, 0, -1, -1, 0); }),
            "アイテムの番号12が範囲 0 から 11 を超えています。");
}

}  // namespace
