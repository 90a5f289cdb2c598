// Entering and leaving blocks: placed objects by difficulty and condition,
// the room snapshots, the allies' places, start events, the room timer and
// entering from a loaded save.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/field/map/map_fixture.h"

namespace maptest {
namespace {

using MapEnter = MapWorldTest;

// Live characters are identified by their x position, truncated to int, so a test can tell which
// placed objects exist.
std::set<int> LiveXs(const CField& world) {
  std::set<int> xs;
  for (const CChara& c : world.charas) {
    if (c.IsLive()) xs.insert(static_cast<int>(c.pos_x));
  }
  return xs;
}

// The low four bits of a condition are a difficulty mask, bit d for difficulty d: 0x05 places at
// difficulties 0 and 2, and 0x0A at 1 and 3. Condition 20 places its object only while bit 512 +
// 20 is clear, whatever the difficulty. Condition 0 and code 0 place nothing.
TEST_F(MapEnter, ObjectsArePresentByDifficultyMaskOrStayBit) {
  BlockDesc block;
  block.objects = {{kNpc, kStand, 10, 0, 0x05},
                   {kEnemy, kStand, 20, 0, 0x0A},
                   {kNpc, kStand, 30, 0, 20},
                   {kNpc, kStand, 40, 0, 0x00},
                   {0, kStand, 50, 0, 0x0F}};
  struct Case {
    i32 difficulty;
    bool stayBit;
    std::set<int> xs;
  } cases[] = {
      {0, false, {10, 30}}, {1, false, {20, 30}}, {2, false, {10, 30}},
      {3, false, {20, 30}}, {2, true, {10}},      {7, false, {30}},  // a damaged difficulty
      {-1, true, {}},
  };
  for (const Case& c : cases) {
    GameFlags->SetNum(NUM_difficult, c.difficulty);
    GameFlags->SetBit(512 + 20, c.stayBit);
    LoadArea({{Entry("a.mpf", 0, 0), block}});
    map().EnterBlock(0, 0);
    EXPECT_EQ(LiveXs(world()), c.xs) << c.difficulty << " " << c.stayBit;
    EXPECT_EQ(map().enemy_count, c.xs.count(20) ? 1 : 0);
    NewArea();
  }
}

// Leaving keeps each enemy in the block's snapshot by its slot and clears its object from the
// block, so it is not placed twice. A destroyed plain character is dropped for good, and the art
// set stays a block object.
TEST_F(MapEnter, LeftCharasComeBackAsTheyWereAndKilledOnesStayGone) {
  BlockDesc room;
  room.objects = {{kEnemy, kWalk, 100, 50, 0x0F},
                  {kEnemy2, kStuck, 200, 60, 0x0F},
                  {kNpc, kStand, 300, 70, 0x0F},
                  {kArt, kStand, 400, 80, 0x0F}};
  LoadArea({{Entry("room.mpf", 0, 0), room}, {Entry("next.mpf", 1, 0), BlockDesc{}}});
  map().EnterBlock(0, 0);
  ASSERT_EQ(Codes(), (std::vector<int>{0, kEnemy, kEnemy2, kNpc, kArt}));
  EXPECT_EQ(map().enemy_count, 2);
  CChara& walker = world().charas[1];
  walker.hp = 7;
  walker.statA = 3;
  walker.pos_x = 150.5f;
  world().charas[3].Delete();  // the plain character is destroyed

  map().LeaveBlock();
  EXPECT_EQ(Codes(), std::vector<int>{});
  EXPECT_EQ(world().Snapshot(0, 0, 1).stay, kEnemy);
  EXPECT_EQ(world().Snapshot(0, 0, 3).stay, 0);
  EXPECT_EQ(world().Snapshot(0, 0, 4).stay, 0) << "the art set is placed anew, not kept";
  // The block no longer places what its snapshot keeps.
  EXPECT_EQ(map().blocks[0][0].obj_code[0], 0);
  EXPECT_EQ(map().blocks[0][0].obj_code[2], 0);
  EXPECT_EQ(map().blocks[0][0].obj_code[3], kArt);

  map().EnterBlock(1, 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
  EXPECT_EQ(map().enemy_count, 0);
  map().LeaveBlock();

  map().EnterBlock(0, 0);
  // On return the kEnemy slot comes back with hp, statA and x as left, turned to kStand and STOPA
  // with flug_reset 1. kEnemy2 in kStuck keeps its frame. The art set takes slot 3, which the
  // destroyed character left free.
  EXPECT_EQ(Codes(), (std::vector<int>{0, kEnemy, kEnemy2, kArt}));
  EXPECT_EQ(map().enemy_count, 2);
  const CChara& back = world().charas[1];
  EXPECT_EQ(back.hp, 7);
  EXPECT_EQ(back.statA, 3);
  EXPECT_EQ(back.pos_x, 150.5f);
  EXPECT_EQ(back.pos_y, 50.0f);
  EXPECT_EQ(back.frame_num, kStand) << "turned to STOPA on leaving";
  EXPECT_EQ(back.motion, STOPA);
  EXPECT_EQ(back.flug_reset, 1);
  EXPECT_EQ(world().charas[2].frame_num, kStuck) << "its frame does not allow STOPA";
  EXPECT_EQ(world().charas[3].pos_x, 400.0f);
  EXPECT_EQ(world().Snapshot(0, 0, 1).stay, 0) << "the snapshot is used up";

  // Left again and the area loaded anew: the destroyed character is back.
  map().LeaveBlock();
  NewArea();
  // A new area reloads the block from its file, so the destroyed character is placed again. hp 0
  // shows the enemy is placed anew, not taken from the snapshot.
  LoadArea({{Entry("room.mpf", 0, 0), room}});
  map().EnterBlock(0, 0);
  EXPECT_EQ(Codes(), (std::vector<int>{0, kEnemy, kEnemy2, kNpc, kArt}));
  EXPECT_EQ(world().charas[1].hp, 0);
}

TEST_F(MapEnter, HeroineAndAlliesArePlacedFromTheirNumbersAndAlliesStoredOnLeaving) {
  LoadArea({{Entry("a.mpf", 2, 1), BlockDesc{}}});
  // MapCode puts the area in the high byte and b1 and b2 in the two low nibbles: (0x40, 2, 1)
  // gives 0x4012.
  const i32 here = MapCode(0x40, 2, 1);
  EXPECT_EQ(here, 0x4012);
  // The heroine is placed when her destination equals this block's code, using the ally numbers at
  // offset 1; an ally is placed when its NUM_ALLY_MAP equals that code.
  GameFlags->SetNum(NUM_HERO_DEST_MAP, here);
  GameFlags->SetNum(NUM_ALLY_FRAME + 1, kWalk);
  GameFlags->SetNum(NUM_ALLY_X + 1, 320);
  GameFlags->SetNum(NUM_ALLY_Y + 1, 240);
  GameFlags->SetNum(NUM_ALLY_MAP + kAlly, here);
  GameFlags->SetNum(NUM_ALLY_X + kAlly, 64);
  GameFlags->SetNum(NUM_ALLY_Y + kAlly, 96);
  GameFlags->SetNum(NUM_ALLY_FLUG_EV + kAlly, 0x21);
  GameFlags->SetNum(NUM_HP, 17);
  map().EnterBlock(2, 1);

  ASSERT_EQ(Codes(), (std::vector<int>{CODE_PLAYER, kAlly}));
  const CChara& heroine = world().charas[0];
  EXPECT_EQ(heroine.frame_num, kWalk);
  EXPECT_EQ(heroine.pos_x, 320.0f);
  EXPECT_EQ(heroine.hp, 17) << "set up from the flag store";
  CChara& ally = world().charas[1];
  EXPECT_EQ(ally.pos_x, 64.0f);
  EXPECT_EQ(ally.flug_ev, 0x21);
  EXPECT_EQ(AllyCharas[kAlly], &ally);

  // -3.7 checks that the stored x is truncated toward zero to -3, not floored to -4.
  ally.pos_x = -3.7f;
  ally.pos_y = 99.9f;
  ally.flug_ev = 0x22;
  ally.SetFrame(kWalk, 1);
  // Leaving writes the ally's frame, x, y and event flags back to its numbers and clears its
  // AllyCharas pointer; the heroine's numbers are left as they were.
  map().LeaveBlock();
  EXPECT_EQ(Codes(), std::vector<int>{});
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_FRAME + kAlly), kWalk);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_X + kAlly), -3);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_Y + kAlly), 99);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_FLUG_EV + kAlly), 0x22);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_X + 1), 320) << "the heroine's numbers are the exits' own";
  EXPECT_EQ(world().Snapshot(2, 1, 1).stay, 0) << "allies are not kept in the snapshot";
  EXPECT_EQ(AllyCharas[kAlly], nullptr);
}

// The timer runs only with the destiny flag, neither clear nor fail, and a time index of 0 or
// more. It starts at (time index + 1) * 120 - 1 frames, so 4 gives 599 and 127 gives 15359;
// otherwise f_time is set to 0. The locked flag does not stop it.
TEST_F(MapEnter, RoomTimerStartsOnlyInAnUndecidedDestinyBlock) {
  struct Case {
    i32 timeIndex;
    u32 flags;
    bool running;
    i32 frames;
  } cases[] = {
      {4, MAPFLUG_DESTINY, true, 599},
      {0, MAPFLUG_DESTINY, true, 119},
      {127, MAPFLUG_DESTINY | MAPFLUG_LOCKED, true, 15359},
      {4, MAPFLUG_DESTINY | MAPFLUG_CLEAR, false, 0},
      {4, MAPFLUG_DESTINY | MAPFLUG_FAIL, false, 0},
      {4, 0, false, 0},
      {-1, MAPFLUG_DESTINY, false, 0},
  };
  for (const Case& c : cases) {
    AreaBlockDesc entry = Entry("a.mpf", 0, 0, c.flags);
    entry.timeIndex = c.timeIndex;
    LoadArea({{entry, BlockDesc{}}});
    // The bit starts opposite to the expected result, so each case shows that EnterBlock wrote it.
    GameFlags->SetBit(BIT_ROOM_TIMER, !c.running);
    GameFlags->SetNum(NUM_f_time, 5);
    GameFlags->SetBit(BIT_NO_DAMAGE, false);
    GameFlags->SetBit(BIT_NO_MAGIC, false);
    map().EnterBlock(0, 0);
    EXPECT_EQ(GameFlags->GetBit(BIT_ROOM_TIMER), c.running) << c.timeIndex << " " << c.flags;
    EXPECT_EQ(GameFlags->GetNum(NUM_f_time), c.frames) << c.timeIndex << " " << c.flags;
    EXPECT_TRUE(GameFlags->GetBit(BIT_NO_DAMAGE));
    EXPECT_TRUE(GameFlags->GetBit(BIT_NO_MAGIC));
    map().LeaveBlock();
  }
}

// Entering replaces the flag word with the block's flags plus MAPFLUG_ITEM_GET, zeroes the counter
// and enemy count, and sets the game speed back to 60. The start event beats the destiny event and
// is named from the block's MapCode, 0x4021 for (0x40, 1, 2). With neither flag, no mode is
// requested.
TEST_F(MapEnter, EntryQueuesTheStartOrDestinyEventAndResetsTheBlockState) {
  struct Case {
    u32 flags;
    const char* event;  // null: none
    u32 mapflug;
  } cases[] = {
      {MAPFLUG_START_EVENT, "stt_4021.dat", MAPFLUG_ITEM_GET},
      {MAPFLUG_START_EVENT | MAPFLUG_DESTINY, "stt_4021.dat", MAPFLUG_DESTINY | MAPFLUG_ITEM_GET},
      {MAPFLUG_DESTINY | MAPFLUG_NO_SAVE, "field_destiny.dat",
       MAPFLUG_DESTINY | MAPFLUG_NO_SAVE | MAPFLUG_ITEM_GET},
      {MAPFLUG_CLEAR_EVENT | MAPFLUG_UPSIDE_DOWN, nullptr,
       MAPFLUG_CLEAR_EVENT | MAPFLUG_UPSIDE_DOWN | MAPFLUG_ITEM_GET},
  };
  for (const Case& c : cases) {
    LoadArea({{Entry("a.mpf", 1, 2, c.flags), BlockDesc{}}});
    ClearModeRequests();
    // These flags are left over from the last block; the result shows they are replaced, not
    // merged.
    map().mapflug = MAPFLUG_SWITCH | MAPFLUG_CLEAR;  // what the last block left
    map().counter = 77;
    map().enemy_count = 3;
    world().SetSpeed(30);
    map().EnterBlock(1, 2);
    EXPECT_EQ(map().mapflug, c.mapflug) << c.flags;
    EXPECT_EQ(map().counter, 0u);
    EXPECT_EQ(map().enemy_count, 0);
    EXPECT_EQ(world().game_speed, 60u);
    if (c.event) {
      EXPECT_EQ(CurrentRequest.mode, EV);
      EXPECT_EQ(CurrentRequest.param, 0xFFFFFFFFu);
      EXPECT_STREQ(CurrentRequest.name, c.event);
    } else {
      EXPECT_EQ(CurrentRequest.mode, NONE);
    }
    map().LeaveBlock();
  }
}

TEST_F(MapEnter, LoadedSavePlacesTheSavedCharasAndOnlyTheArtObjects) {
  BlockDesc block;
  block.objects = {
      {kArt, kStand, 11, 0, 0x0F}, {kEnemy, kStand, 12, 0, 0x0F}, {kArt, kStand, 13, 0, 0x00}};
  LoadArea({{Entry("a.mpf", 0, 0, MAPFLUG_START_EVENT), block}});
  // A restore flag word other than -1 marks entry from a save. It becomes the block's flag word
  // and is reset to -1, and no start event is queued even though the block asks for one.
  GameFlags->SetNum(NUM_RESTORE_MAPFLUG, static_cast<i32>(MAPFLUG_LOCKED | MAPFLUG_MARKER));
  const struct {
    int slot, code, frame, x, y, z, statA, statB;
  } saved[] = {{0, kStatChara, 1, 10, 20, 3, 5, 6},
               {1, kStatChara, 0, 30, 40, 0, 7, 8},
               {5, kEnemy, 2, 50, 60, 0, 0, 0}};
  for (const auto& s : saved) {
    GameFlags->SetNum(NUM_SAVED_CODE + s.slot, s.code);
    GameFlags->SetNum(NUM_SAVED_FRAME + s.slot, s.frame);
    GameFlags->SetNum(NUM_SAVED_X + s.slot, s.x);
    GameFlags->SetNum(NUM_SAVED_Y + s.slot, s.y);
    GameFlags->SetNum(NUM_SAVED_Z + s.slot, s.z);
    GameFlags->SetNum(NUM_SAVED_STATA + s.slot, s.statA);
    GameFlags->SetNum(NUM_SAVED_STATB + s.slot, s.statB);
  }
  map().EnterBlock(0, 0);

  EXPECT_EQ(map().mapflug, MAPFLUG_LOCKED | MAPFLUG_MARKER | MAPFLUG_ITEM_GET);
  EXPECT_EQ(GameFlags->GetNum(NUM_RESTORE_MAPFLUG), -1);
  EXPECT_EQ(CurrentRequest.mode, NONE) << "the saved flag word has no start event";
  // Saved chara 0, then the art object 0, then saved chara 1, then saved 5.
  ASSERT_EQ(Codes(), (std::vector<int>{0, kStatChara, kArt, kStatChara, kEnemy}));
  // Of the block's objects only the art set with a passing condition is placed: the kEnemy at x 12
  // and the art at x 13 with condition 0 are not.
  const CChara& first = world().charas[1];
  EXPECT_EQ(first.pos_x, 10.0f);
  EXPECT_EQ(first.pos_z, 3.0f);
  EXPECT_EQ(first.statA, 5) << "code 0x72 in frame 1 gets its stats back";
  EXPECT_EQ(first.statB, 6);
  EXPECT_EQ(world().charas[3].statA, 0) << "not in frame 1";
  EXPECT_EQ(world().charas[4].frame_num, 2);
  EXPECT_EQ(map().enemy_count, 1);
}

TEST_F(MapEnter, DamagedSavesAndBlockCoordinatesAreFatal) {
  LoadArea({{Entry("a.mpf", 0, 0), BlockDesc{}}});
  // Restore word 0 sends EnterBlock down the saved path, where an unknown saved code is fatal.
  GameFlags->SetNum(NUM_RESTORE_MAPFLUG, 0);
  GameFlags->SetNum(NUM_SAVED_CODE + 3, 0x130);
  EXPECT_EQ(fieldtest::FatalText([&] { map().EnterBlock(0, 0); }),
            "セーブデータの値が不正です。(変数 259 = 304)");  // saved chara 3's code
  GameFlags->SetNum(NUM_SAVED_CODE + 3, 0);

  GameFlags->SetNum(NUM_ALLY_MAP + kAlly, MapCode(0x40, 0, 0));
  GameFlags->SetNum(NUM_ALLY_FRAME + kAlly, -1);
  EXPECT_EQ(fieldtest::FatalText([&] { map().EnterBlock(0, 0); }),
            "セーブデータの値が不正です。(変数 69 = -1)");  // ally 5's frame

  EXPECT_EQ(fieldtest::FatalText([&] { map().EnterBlock(8, 0); }),
            "ブロック座標 (8, 0) は範囲外です。");
  EXPECT_EQ(fieldtest::FatalText([&] { map().EnterBlock(0, 255); }),
            "ブロック座標 (0, 255) は範囲外です。");
}

}  // namespace
}  // namespace maptest
