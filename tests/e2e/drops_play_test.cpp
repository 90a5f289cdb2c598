// Drops in the real game loop, headless, on the test data set's field: the
// enemy struck down pays its experience as orbs that fly to the heroine and
// its money as coins that come to rest until she walks onto them; and the
// drops of every worth as they are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "field/chara/chara.h"
#include "field/drops/drop.h"
#include "field/field.h"
#include "field/chara/value_functions.h"
#include "platform/dik.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/testdata_field.h"

namespace {

using fieldplay::ExpectGoldenFrame;
using fieldplay::FieldPlay;

constexpr int kSeOrb = 0x15;
constexpr int kSeCoin = 0x17;

class DropsPlay : public FieldPlay {
 protected:
  // The drops in use, in pool order.
  static std::vector<CDrop*> Drops(u8 type) {
    std::vector<CDrop*> out;
    for (CDrop& d : World->drops) {
      if (d.type == type || (type == DROP_ORB_A && d.type == DROP_ORB_B)) out.push_back(&d);
    }
    return out;
  }
  static std::vector<i32> Values(const std::vector<CDrop*>& drops) {
    std::vector<i32> out;
    for (const CDrop* d : drops) out.push_back(d->value);
    return out;
  }
  static int Count(const std::vector<int>& sounds, int number) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), number));
  }

  // Facing right with the enemy one step before her, she swings her sword
  // until it is struck down; the frame after, its code pays it out.
  void StrikeDownTheEnemy() {
    CChara& her = Heroine();
    CChara* enemy = Find(FIELD_ENEMY_CODE);
    ASSERT_NE(enemy, nullptr);
    CallValueFunc(&her, VAL_direc, 512);
    her.UpdateDirFrame();
    for (int swing = 0; swing < 4 && enemy->motion != DIE; ++swing) {
      enemy->pos_x = her.pos_x + 31.0f;
      enemy->pos_y = her.pos_y;
      PressButton(0);
      for (int i = 0; i < 20 && enemy->motion != DIE; ++i) h().Step();
    }
    ASSERT_EQ(enemy->motion, DIE);
    for (int i = 0; i < 5 && Drops(DROP_COIN).empty(); ++i) h().Step();
  }

  // One frame walking toward (x, y) by the direction keys: across first,
  // but for a while up or down instead when something stands in her way.
  void StepToward(f32 x, f32 y) {
    CChara& her = Heroine();
    const f32 dx = x - her.pos_x, dy = y - her.pos_y;
    const bool across = std::fabs(dx) > 1.5f && (detour_ == 0 || std::fabs(dy) <= 1.5f);
    int key = 0;
    if (across) {
      key = dx > 0 ? DIK_RIGHT : DIK_LEFT;
    } else if (std::fabs(dy) > 1.5f) {
      key = dy > 0 ? DIK_DOWN : DIK_UP;
    }
    const f32 px = her.pos_x, py = her.pos_y;
    if (key) h().KeyDown(key);
    h().Step();
    if (key) h().KeyUp(key);
    if (detour_ > 0) --detour_;
    if (across && her.pos_x == px && her.pos_y == py) detour_ = 16;
  }

  // Which effect records are live.
  static std::vector<bool> LiveEffects() {
    std::vector<bool> out;
    for (const CChara& e : World->effects) out.push_back(e.IsLive());
    return out;
  }
  // The frames of the effects that became live since `before`.
  static std::vector<i32> NewEffects(const std::vector<bool>& before) {
    std::vector<i32> out;
    for (size_t i = 0; i < before.size(); ++i) {
      if (!before[i] && World->effects[i].IsLive()) out.push_back(World->effects[i].frame_num);
    }
    return out;
  }

  int detour_ = 0;
};

TEST_F(DropsPlay, TheStruckDownEnemysOrbsFlyToHerAndHerStepsCollectItsCoins) {
  ASSERT_NO_FATAL_FAILURE(Play(0, 400, FIELD_ENEMY_Y));
  const i32 exp = GameFlags->GetNum(NUM_exp);
  const i32 money = GameFlags->GetNum(NUM_money);
  ASSERT_NO_FATAL_FAILURE(StrikeDownTheEnemy());
  // Its last enemy gone, the start block (clear type 1, no sequence flag) is
  // cleared by the field frame itself, with no clear sequence.
  EXPECT_TRUE(WorldMap->mapflug & MAPFLUG_CLEAR);
  EXPECT_EQ(CurrentRequest.mode, NONE);

  // Its experience, 10, as an orb of 5 and five of 1; its money, 12, as
  // coins of 10, 1 and 1.
  EXPECT_EQ(Values(Drops(DROP_ORB_A)), (std::vector<i32>{5, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Values(Drops(DROP_COIN)), (std::vector<i32>{10, 1, 1}));
  EXPECT_EQ(GameFlags->GetNum(NUM_exp), exp);

  // Standing still, she takes every orb within 180 frames, and each frame
  // she takes one starts the orb sound. The coins fall and bounce meanwhile.
  std::vector<int> heard = Sounds();
  int frames = 0, orbFrames = 0;
  for (; frames < 180 && !Drops(DROP_ORB_A).empty(); ++frames) {
    const i32 before = GameFlags->GetNum(NUM_exp);
    h().Step();
    EXPECT_NE(CurrentRequest.mode, DISTINYOVER) << "frame " << frames;
    const std::vector<int> sounds = Sounds();
    heard.insert(heard.end(), sounds.begin(), sounds.end());
    const bool taken = GameFlags->GetNum(NUM_exp) > before;
    orbFrames += taken;
    EXPECT_EQ(Count(sounds, kSeOrb), taken ? 1 : 0) << "frame " << frames;
  }
  EXPECT_TRUE(Drops(DROP_ORB_A).empty()) << "orbs left after 180 frames";
  EXPECT_EQ(GameFlags->GetNum(NUM_exp), exp + 10);
  EXPECT_EQ(orbFrames, 6) << "one at a time";
  EXPECT_GT(Count(heard, 0x16), 0) << "the coins' bounces";
  EXPECT_EQ(GameFlags->GetNum(NUM_money), money) << "no coin came to her";

  // The coins come to rest where they fell and wait.
  const auto resting = [] {
    for (const CDrop* d : Drops(DROP_COIN)) {
      if (d->speed != 0.0f || (d->flags & DROP_BOUNCING)) return false;
    }
    return true;
  };
  for (int i = 0; i < 60 && !resting(); ++i) h().Step();
  ASSERT_TRUE(resting());
  ASSERT_EQ(Drops(DROP_COIN).size(), 3u);
  const std::vector<CDrop> lying = {*Drops(DROP_COIN)[0], *Drops(DROP_COIN)[1],
                                    *Drops(DROP_COIN)[2]};
  h().Step(30);
  for (size_t i = 0; i < lying.size(); ++i) {
    EXPECT_EQ(Drops(DROP_COIN)[i]->x, lying[i].x);
    EXPECT_EQ(Drops(DROP_COIN)[i]->y, lying[i].y);
  }
  Sounds();

  // She walks onto each in turn: the frame she reaches it, number 43 grows
  // by its worth and the coin sound starts.
  for (CDrop* coin : Drops(DROP_COIN)) {
    const f32 x = coin->x, y = coin->y;
    const i32 value = coin->value;
    SCOPED_TRACE(testing::Message() << "the coin of " << value << " at " << x << ", " << y);
    int walked = 0;
    for (; walked < 400 && !coin->IsFree(); ++walked) {
      const i32 before = GameFlags->GetNum(NUM_money);
      const std::vector<bool> effectsBefore = LiveEffects();
      StepToward(x, y);
      const std::vector<int> sounds = Sounds();
      if (coin->IsFree()) {
        EXPECT_EQ(GameFlags->GetNum(NUM_money), before + value);
        EXPECT_EQ(Count(sounds, kSeCoin), 1);
        // The amount floats up where the coin was: frame 81 for a coin
        // below 10, 82 for one of 10 to 99.
        EXPECT_EQ(NewEffects(effectsBefore), (std::vector<i32>{value < 10 ? 81 : 82}));
      } else {
        EXPECT_EQ(GameFlags->GetNum(NUM_money), before);
        EXPECT_EQ(Count(sounds, kSeCoin), 0);
      }
    }
    EXPECT_TRUE(coin->IsFree()) << "not reached";
  }
  EXPECT_EQ(GameFlags->GetNum(NUM_money), money + 12);
}

// The east block with drops of every worth lying in rows: the coins of each
// strip through their seven glint columns, the three orbs, and a coin in the
// air, turned a quarter; compared with the golden picture kept beside this
// file (UPDATE_GOLDEN=1 writes a new one after a change that is meant).
TEST_F(DropsPlay, DropsOfEveryWorthMatchTheirGoldenFrame) {
  ASSERT_NO_FATAL_FAILURE(Play(1, 560, 400, true));
  World->ClearDrops();
  int n = 0;
  const auto put = [&n](u8 type, i32 value, f32 x, f32 y) -> CDrop& {
    CDrop& d = World->drops[n++];
    d = CDrop{};
    d.type = type;
    d.value = value;
    d.x = x;
    d.y = y;
    return d;
  };
  const i32 coinValues[] = {1, 10, 100};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 7; ++column) {
      // The frame's update moves the glint on by one: within the column.
      put(DROP_COIN, coinValues[row], 200.0f + 30.0f * column, 290.0f + 36.0f * row).anim =
          2 * column;
    }
  }
  const i32 orbValues[] = {1, 5, 20};
  for (int i = 0; i < 3; ++i) {
    // Still flying back: the update brings it to a stop where it is.
    put(i % 2 ? DROP_ORB_B : DROP_ORB_A, orbValues[i], 200.0f + 40.0f * i, 410.0f).speed = -0.375f;
  }
  CDrop& air = put(DROP_COIN, 10, 360.0f, 410.0f);
  air.flags = DROP_BOUNCING | DROP_SPINNING;
  air.heading = 512;
  air.height = 20.0f;
  air.anim = 2;
  h().Step();
  EXPECT_EQ(air.height, 19.0f);
  EXPECT_EQ(air.spin, 0x4000u);
  ExpectGoldenFrame(h().Pixels(), "drops_every_worth.png");
}

}  // namespace
