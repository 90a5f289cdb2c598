// Item drops by rule: CreateDrop and the difficulty's refusal, ScatterDrops'
// orb values, speeds and directions, HalfOrOne and the drop record's Init.

#include <tuple>
#include <vector>

#include "field/drops/drop.h"
#include "field/field.h"
#include "tests/field/world_fixture.h"

namespace worldtest {
namespace {

class Drops : public WorldTest {
 protected:
  void Set(i32 difficulty, u32 mapflug) {
    GameFlags->SetNum(NUM_difficult, difficulty);
    world().map.mapflug = mapflug;
  }
  std::vector<CDrop> Used() {
    std::vector<CDrop> used;
    for (const CDrop& d : world().drops) {
      if (!d.IsFree()) used.push_back(d);
    }
    return used;
  }
  std::vector<i32> Values() {
    std::vector<i32> values;
    for (const CDrop& d : Used()) values.push_back(d.value);
    return values;
  }
};

TEST_F(Drops, ScatterPaysTheAmountOutBigOrbsFirst) {
  ResetGameRand();
  world().ScatterDrops(100.0f, 50.0f, 100, -1, FLUG_HIT_ENEMY);
  EXPECT_EQ(Values(), (std::vector<i32>{20, 20, 20, 20, 5, 5, 5, 1, 1, 1, 1, 1}));
  for (const CDrop& d : Used()) {
    EXPECT_EQ(d.type, DROP_ORB_B);  // the first draw, 41, is odd
    EXPECT_EQ(d.x, 100.0f);
    EXPECT_EQ(d.y, 50.0f);
  }

  struct Case {
    i32 amount;
    std::vector<i32> values;
  };
  const Case cases[] = {
      {0, {}},
      {-5, {}},
      {1, {1}},
      {5, {1, 1, 1, 1, 1}},
      {6, {5, 1}},
      {21, {20, 1}},
      {25, {20, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    world().ClearDrops();
    world().ScatterDrops(0, 0, c.amount, 0, 0);
    EXPECT_EQ(Values(), c.values) << "amount " << c.amount;
  }
}

TEST_F(Drops, ScatteredOrbsFlyBackHarderAndFanOutWithTheRunningTotal) {
  // Each orb: type, value, heading (the start angle plus the total paid
  // before it times spin x sign, wrapping as a u32) and speed (-8, half a unit
  // more for each unit paid, at most 12 backwards).
  using Orb = std::tuple<u8, i32, u32, f32>;
  const auto orbs = [&] {
    std::vector<Orb> out;
    for (const CDrop& d : Used()) out.emplace_back(d.type, d.value, d.heading, d.speed);
    world().ClearDrops();
    return out;
  };
  ResetGameRand();

  // Draws 1-4: 41 odd (orb B), 18467 (spin (18467 & 511) - 256 = -221), 6334
  // even (sign -1), 26500 (angle 26500 & 2047 = 1924): each unit turns by
  // +221. The twelve orbs then take draws 5-16 for their jumps.
  world().ScatterDrops(0, 0, 100, -1, 0);
  EXPECT_EQ(orbs(), (std::vector<Orb>{
                        {DROP_ORB_B, 20, 1924, -8.0f},
                        {DROP_ORB_B, 20, 6344, -12.0f},
                        {DROP_ORB_B, 20, 10764, -12.0f},
                        {DROP_ORB_B, 20, 15184, -12.0f},
                        {DROP_ORB_B, 5, 19604, -12.0f},
                        {DROP_ORB_B, 5, 20709, -12.0f},
                        {DROP_ORB_B, 5, 21814, -12.0f},
                        {DROP_ORB_B, 1, 22919, -12.0f},
                        {DROP_ORB_B, 1, 23140, -12.0f},
                        {DROP_ORB_B, 1, 23361, -12.0f},
                        {DROP_ORB_B, 1, 23582, -12.0f},
                        {DROP_ORB_B, 1, 23803, -12.0f},
                    }));

  // Draws 17-20: 2995 odd (orb B), 11942 (spin 166 - 256 = -90), 4827 odd
  // (sign +1), 5436 (angle 1340): each unit turns by -90, below 0 from the
  // fourth orb on. Eight jumps take draws 21-28.
  world().ScatterDrops(0, 0, 20, -1, 0);
  EXPECT_EQ(orbs(), (std::vector<Orb>{
                        {DROP_ORB_B, 5, 1340, -8.0f},
                        {DROP_ORB_B, 5, 890, -10.5f},
                        {DROP_ORB_B, 5, 440, -12.0f},
                        {DROP_ORB_B, 1, 4294967286u, -12.0f},
                        {DROP_ORB_B, 1, 4294967196u, -12.0f},
                        {DROP_ORB_B, 1, 4294967106u, -12.0f},
                        {DROP_ORB_B, 1, 4294967016u, -12.0f},
                        {DROP_ORB_B, 1, 4294966926u, -12.0f},
                    }));

  // Draws 29-31: 19718 even (orb A), 19895 (spin 439 - 256 = 183), 5447 odd
  // (sign +1); a given angle takes no draw.
  world().ScatterDrops(0, 0, 8, 1000, 0);
  EXPECT_EQ(orbs(), (std::vector<Orb>{
                        {DROP_ORB_A, 5, 1000, -8.0f},
                        {DROP_ORB_A, 1, 1915, -10.5f},
                        {DROP_ORB_A, 1, 2098, -11.0f},
                        {DROP_ORB_A, 1, 2281, -11.5f},
                    }));
}

TEST_F(Drops, HardestDifficultyScattersOnlyForEnemiesInLockedBlocks) {
  struct Case {
    i32 difficulty;
    u32 mapflug;
    u32 victim;
    bool paid;
  };
  const Case cases[] = {
      {0, 0, 0, true},
      {2, 0, 0, true},
      {3, 0, FLUG_HIT_ENEMY, false},
      {3, MAPFLUG_LOCKED, 0, false},
      {3, MAPFLUG_LOCKED, FLUG_HIT_ENEMY, true},
  };
  for (const Case& c : cases) {
    world().ClearDrops();
    Set(c.difficulty, c.mapflug);
    world().ScatterDrops(0, 0, 30, -1, c.victim);
    EXPECT_EQ(Used().size(), c.paid ? 7u : 0u)
        << "difficulty " << c.difficulty << " mapflug " << c.mapflug << " victim " << c.victim;
  }
}

TEST_F(Drops, CreateDropTakesTheFirstFreeRecord) {
  world().CreateDrop(DROP_COIN, 7, 1, 2, 3, 4);
  world().CreateDrop(DROP_ORB_A, 8, 0, 0, 0, 0);
  world().drops[0].type = DROP_FREE;
  world().CreateDrop(DROP_ORB_B, 9, 0, 0, 0, 0);
  EXPECT_EQ(world().drops[0].value, 9);
  EXPECT_EQ(world().drops[1].value, 8);
  EXPECT_TRUE(world().drops[2].IsFree());
}

TEST_F(Drops, CoinsClearItemGetByTheDifficultysRule) {
  struct Case {
    i32 difficulty;
    u32 mapflug;
    bool fillPool;
    u8 type;
    bool created;
    bool itemGetCleared;
  };
  const Case cases[] = {
      {0, 0, false, DROP_COIN, true, true},
      {0, 0, false, DROP_ORB_A, true, false},
      {3, 0, false, DROP_COIN, false, false},  // refused: item_get stays
      {3, MAPFLUG_LOCKED, false, DROP_COIN, true, true},
      {3, MAPFLUG_LOCKED, true, DROP_COIN, false, true},  // no room, still cleared
      {0, 0, true, DROP_COIN, false, true},
  };
  for (const Case& c : cases) {
    world().ClearDrops();
    if (c.fillPool) {
      for (CDrop& d : world().drops) {
        d.type = DROP_ORB_A;
        d.value = 0;
      }
    }
    Set(c.difficulty, c.mapflug | MAPFLUG_ITEM_GET);
    world().CreateDrop(c.type, 123, 0, 0, 0, 0);
    int made = 0;
    for (const CDrop& d : world().drops) made += !d.IsFree() && d.value == 123;
    EXPECT_EQ(made, c.created ? 1 : 0) << &c - cases;
    EXPECT_EQ((world().map.mapflug & MAPFLUG_ITEM_GET) == 0, c.itemGetCleared) << &c - cases;
  }
}

TEST(HalfOrOne, HalvesTowardZeroExceptOne) {
  const std::pair<i32, i32> cases[] = {{0, 0},    {1, 1},   {2, 1}, {3, 1},
                                       {100, 50}, {-3, -1}, {-1, 0}};
  for (const auto& [v, want] : cases) EXPECT_EQ(HalfOrOne(v), want) << v;
}

TEST(DropInit, StartsBouncingAndSpinningAndLeavesARecordInUseAlone) {
  ResetGameRand();
  CDrop d;
  d.anim = 9;
  d.spin = 77;
  d.Init(DROP_COIN, 150, 10.0f, 20.0f, 512, -3.0f);
  EXPECT_EQ(d.type, DROP_COIN);
  EXPECT_EQ(d.value, 150);
  EXPECT_EQ(d.x, 10.0f);
  EXPECT_EQ(d.y, 20.0f);
  EXPECT_EQ(d.heading, 512u);
  EXPECT_EQ(d.speed, -3.0f);
  EXPECT_EQ(d.flags, DROP_BOUNCING | DROP_SPINNING);
  EXPECT_EQ(d.anim, 0);
  EXPECT_EQ(d.spin, 0u);
  EXPECT_EQ(d.vz, 7.0f);  // the first random number, 41: 7 + (41 & 7) / 4

  d.Init(DROP_ORB_A, 1, 0, 0, 0, 0);
  EXPECT_EQ(d.type, DROP_COIN);
  EXPECT_EQ(d.value, 150);
}

}  // namespace
}  // namespace worldtest
