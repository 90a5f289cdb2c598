// The state hash plays record at their checks: the same state hashes the
// same, each piece of live state it covers changes it, and what is not live
// (free records, the flag store's snapshot, a string's bytes after its
// terminator) does not.

#include "tests/support/state_hash.h"

#include <functional>
#include <string>

#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/mode_request.h"
#include "field/field.h"
#include "tests/field/world_fixture.h"

namespace worldtest {
namespace {

class StateHashTest : public WorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WorldTest::SetUp());
    // A world with something in it: the heroine, an enemy aiming at her, a
    // shot and an effect, a few flags, an event requested.
    Load(CODE_PLAYER, PLAYER_ENTRY_SLOT);
    Load(kEnemy, 6);
    ASSERT_NE(world().CreateChara(CODE_PLAYER, 0, 160, 240, 0, nullptr, 0), nullptr);
    enemy_ = world().CreateChara(kEnemy, 0, 480, 160, 0, &world().charas[0], 0);
    ASSERT_NE(enemy_, nullptr);
    world().shots[3].stay = CODE_SHOT;
    world().shots[3].pos_x = 200;
    world().effects[7].stay = CODE_EFFECT;
    world().map.area = 0x40;
    world().map.mapflug = 0x10;
    GameFlags->SetNum(16, 2);
    GameFlags->SetBit(32, true);
    GameFlags->SetStr(1, "Frm01Yul.dat");
    RequestMode(EV, 0xFFFFFFFFu, 0, "ch10Etc_01.dat");
  }

  CChara* enemy_ = nullptr;
};

TEST_F(StateHashTest, TheSameStateHashesTheSame) {
  const u64 first = StateHash();
  EXPECT_EQ(StateHash(), first);
  EXPECT_EQ(StateHash(*GameFlags, World, CurrentRequest, PendingRequest, GameRandState()), first);
  EXPECT_NE(StateHash(*GameFlags, nullptr, CurrentRequest, PendingRequest, GameRandState()),
            first);
}

// Each change moves the hash; undone, the hash is the old one again.
TEST_F(StateHashTest, EachLivePieceOfStateChangesIt) {
  CChara& her = world().charas[0];
  const struct {
    const char* what;
    std::function<void()> change, undo;
  } cases[] = {
      {"a number", [] { GameFlags->SetNum(16, 3); }, [] { GameFlags->SetNum(16, 2); }},
      {"a bit", [] { GameFlags->SetBit(33, true); }, [] { GameFlags->SetBit(33, false); }},
      {"a string", [] { GameFlags->SetStr(1, "Frm01Yul_.dat"); },
       [] { GameFlags->SetStr(1, "Frm01Yul.dat"); }},
      {"the heroine moved", [&] { her.pos_x += 1; }, [&] { her.pos_x -= 1; }},
      {"the enemy hurt", [&] { enemy_->hp -= 5; }, [&] { enemy_->hp += 5; }},
      {"the enemy's frame", [&] { ++enemy_->frame_time; }, [&] { --enemy_->frame_time; }},
      {"the enemy's code position", [&] { enemy_->pc += 5; }, [&] { enemy_->pc -= 5; }},
      {"the enemy's target", [&] { enemy_->target = nullptr; },
       [&] { enemy_->target = &world().charas[0]; }},
      {"a character freed", [&] { enemy_->stay = CODE_FREE; }, [&] { enemy_->stay = kEnemy; }},
      {"a shot moved", [&] { world().shots[3].pos_x = 201; }, [&] { world().shots[3].pos_x = 200; }},
      {"another effect live", [&] { world().effects[8].stay = CODE_EFFECT; },
       [&] { world().effects[8].stay = CODE_FREE; }},
      {"the area", [&] { world().map.area = 0x30; }, [&] { world().map.area = 0x40; }},
      {"the block", [&] { world().map.b1 = 1; }, [&] { world().map.b1 = 0; }},
      {"the block row", [&] { world().map.b2 = 1; }, [&] { world().map.b2 = 0; }},
      {"the block flags", [&] { world().map.mapflug = 0x30; }, [&] { world().map.mapflug = 0x10; }},
      {"the mode", [] { CurrentRequest.mode = NONE; }, [] { CurrentRequest.mode = EV; }},
      {"the event's name", [] { CurrentRequest.name[0] = 'x'; },
       [] { CurrentRequest.name[0] = 'c'; }},
      {"a pending request", [] { PendingRequest.mode = SCROLL; },
       [] { PendingRequest.mode = NONE; }},
  };
  const u64 before = StateHash();
  for (const auto& c : cases) {
    c.change();
    EXPECT_NE(StateHash(), before) << c.what;
    c.undo();
    EXPECT_EQ(StateHash(), before) << c.what;
  }
}

// A random number drawn moves it; the sequence back at the same place, the
// hash is the old one again.
TEST_F(StateHashTest, ARandomNumberDrawnChangesIt) {
  ResetGameRand();
  const u64 before = StateHash();
  GameRand();
  EXPECT_NE(StateHash(), before);
  ResetGameRand();
  EXPECT_EQ(StateHash(), before);
}

TEST_F(StateHashTest, WhatIsNotLiveLeavesItAlone) {
  const u64 before = StateHash();
  world().charas[30].pos_x = 99;  // a free record
  world().shots[100].hp = 7;
  world().effects[200].frame_num = 3;
  GameFlags->SaveSnapshot();  // the snapshot is no live state
  GameFlags->strings[1 * GameFlags->strStride + 20] = 'x';  // after the terminator
  CurrentRequest.name[30] = 'x';
  EXPECT_EQ(StateHash(), before);
}

}  // namespace
}  // namespace worldtest
