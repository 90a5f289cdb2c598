// The world object: construction and the globals, the pools of characters,
// shots and effects, clearing them, the room snapshot table and the captured
// picture.

#include <vector>

#include "field/field.h"
#include "tests/field/world_fixture.h"

namespace worldtest {
namespace {

using WorldPools = WorldTest;

// The fixture's SetUp has already built the world, so the globals must point into it now. Checking
// shots[511] and effects[0] shows that construction stamps a kind onto the records of both pools,
// not only the first record.
TEST_F(WorldPools, ConstructionSetsTheGlobalsAndDestructionClearsThem) {
  EXPECT_EQ(World, &world());
  EXPECT_EQ(WorldMap, &world().map);
  EXPECT_EQ(PlayerChara, &world().charas[0]);
  EXPECT_EQ(world().game_speed, 60u);
  EXPECT_EQ(world().shots[511].kind, KIND_SHOT);
  EXPECT_EQ(world().effects[0].kind, KIND_EFFECT);

  // The captured picture starts opaque black.
  std::vector<u32> pixels;
  ASSERT_TRUE(KitTesting::ReadSurface(CaptureSurface, pixels));
  // The capture holds 640 by 480 pixels; only the first and last are sampled, which covers both
  // ends of the buffer.
  ASSERT_EQ(pixels.size(), 640u * 480u);
  EXPECT_EQ(pixels.front(), 0xFF000000u);
  EXPECT_EQ(pixels.back(), 0xFF000000u);

  // Creating an ally registers it in AllyCharas under its code, so the destruction below can be
  // seen clearing that entry as well as the fixed globals.
  Load(kAlly, 9);
  ASSERT_NE(world().CreateChara(kAlly, 0, 1, 2, 0, nullptr, 0), nullptr);
  EXPECT_NE(AllyCharas[kAlly], nullptr);
  // Resetting the fixture's owner destroys the world; every global it set, the capture surface
  // included, must be null afterwards.
  world_.reset();
  EXPECT_EQ(World, nullptr);
  EXPECT_EQ(WorldMap, nullptr);
  EXPECT_EQ(PlayerChara, nullptr);
  EXPECT_EQ(AllyCharas[kAlly], nullptr);
  EXPECT_EQ(CaptureSurface, nullptr);
}

TEST_F(WorldPools, CreateCharaFillsTheRecordFromItsArguments) {
  Load(kNpc, 6);
  // Slot 40 is a free record; CreateChara only stores the pointer and does not check that the
  // target is live.
  CChara* target = &world().charas[40];
  CChara* c = world().CreateChara(kNpc, 0, 12.5f, -3.0f, 4.0f, target, 0x77);
  // The second argument is the starting frame and the next three are the position. Slot 1 is the
  // first one CreateChara may give a code other than the heroine's; entry_slot comes from the
  // loaded entry (6). trans, speed and move_x take fixed starting values whatever the arguments
  // are.
  ASSERT_EQ(c, &world().charas[1]);
  EXPECT_EQ(c->stay, kNpc);
  EXPECT_EQ(c->entry_slot, 6);
  EXPECT_EQ(c->frame_num, 0);
  EXPECT_EQ(c->pos_x, 12.5f);
  EXPECT_EQ(c->pos_y, -3.0f);
  EXPECT_EQ(c->pos_z, 4.0f);
  EXPECT_EQ(c->target, target);
  EXPECT_EQ(c->flug_ev, 0x77);
  EXPECT_EQ(c->trans, 255);
  EXPECT_EQ(c->speed, 0.0f);
  EXPECT_EQ(c->move_x, 0.0f);
}

TEST_F(WorldPools, SlotZeroIsKeptForTheHeroine) {
  Load(CODE_PLAYER, PLAYER_ENTRY_SLOT);
  Load(kNpc, 6);
  for (int i = 1; i < CHARA_POOL_SIZE; ++i) {
    // Each call takes the lowest free record from slot 1 upward, so the i-th call returns
    // charas[i].
    ASSERT_EQ(world().CreateChara(kNpc, 0, 0, 0, 0, nullptr, 0), &world().charas[i]);
  }
  // Slots 1..63 in use: every other code is refused although slot 0 is free.
  EXPECT_EQ(world().CreateChara(kNpc, 0, 0, 0, 0, nullptr, 0), nullptr);
  EXPECT_FALSE(world().charas[0].IsLive());
  // Only CODE_PLAYER may take slot 0.
  EXPECT_EQ(world().CreateChara(CODE_PLAYER, 0, 0, 0, 0, nullptr, 0), &world().charas[0]);

  // A freed slot in the middle is the next one taken.
  world().charas[17].Delete();
  // The search runs from the low end, so a record freed in the middle is reused before any later
  // one.
  EXPECT_EQ(world().CreateChara(kNpc, 0, 0, 0, 0, nullptr, 0), &world().charas[17]);
}

TEST_F(WorldPools, CreateCharaOfACodeWithoutEntryChangesNothing) {
  Load(kNpc, 6);
  world().CreateChara(kNpc, 0, 0, 0, 0, nullptr, 0);
  const std::vector<int> before = Codes(world().charas, CHARA_POOL_SIZE);
  // Code 0x44 was never loaded: the call returns null, and the pool, compared through Codes with
  // its trailing free slots dropped, is unchanged.
  EXPECT_EQ(world().CreateChara(0x44, 0, 0, 0, 0, nullptr, 0), nullptr);
  EXPECT_EQ(Codes(world().charas, CHARA_POOL_SIZE), before);
  // Code 0 is a free record's: a free entry slot (code 0 too) gives nobody.
  EXPECT_EQ(world().CreateChara(CODE_FREE, 0, 0, 0, 0, nullptr, 0), nullptr);
  EXPECT_EQ(Codes(world().charas, CHARA_POOL_SIZE), before);
  // The heroine without her entry is refused the same way.
  EXPECT_EQ(world().CreateChara(CODE_PLAYER, 0, 0, 0, 0, nullptr, 0), nullptr);
  EXPECT_FALSE(world().charas[0].IsLive());
}

TEST_F(WorldPools, ShotsTakeTheFirstFreeRecordUntilThePoolIsFull) {
  Load(CODE_SHOT, SHOT_ENTRY_SLOT);
  CChara tmpl;
  tmpl.stay = CODE_SHOT;
  tmpl.speed = -65536.0f;
  // Shots fill their pool in index order, the same way charas fill slots 1 upward.
  for (int i = 0; i < SHOT_POOL_SIZE; ++i) {
    ASSERT_EQ(world().CreateShot(&tmpl), &world().shots[i]);
  }
  EXPECT_EQ(world().CreateShot(&tmpl), nullptr);
  world().shots[300].Delete();
  EXPECT_EQ(world().CreateShot(&tmpl), &world().shots[300]);

  // A template whose code has no entry creates no shot.
  world().shots[5].Delete();
  // shots[5] is free, so the refusal here comes from the missing entry for code 0x50, not from a
  // full pool.
  tmpl.stay = 0x50;
  EXPECT_EQ(world().CreateShot(&tmpl), nullptr);
  EXPECT_FALSE(world().shots[5].IsLive());
}

// CreateEffect looks up the template's frame in the effects entry and copies that frame's
// effect_code_start both into the template's code_start and into the new record's pc. Here frame 2
// carries 0x1234, so code_start goes from 7 to 0x1234.
TEST_F(WorldPools, EffectsStartAtTheCodeOfTheirFrameInTheEffectsEntry) {
  EntryDesc effects;
  effects.frames = {FrameDesc{}, FrameDesc{}, FrameDesc{}};
  effects.frames[2].effect_code_start = 0x1234;
  WriteEntry("effects.dat", effects);
  Load(CODE_EFFECT, EFFECT_ENTRY_SLOT, "effects.dat");

  CChara tmpl;
  tmpl.stay = CODE_EFFECT;
  tmpl.frame_num = 2;
  tmpl.speed = -65536.0f;
  tmpl.code_start = 7;
  world().CreateEffect(&tmpl);
  EXPECT_EQ(tmpl.code_start, 0x1234u);
  EXPECT_TRUE(world().effects[0].IsLive());
  EXPECT_EQ(world().effects[0].pc, 0x1234u);

  for (int i = 1; i < EFFECT_POOL_SIZE; ++i) world().CreateEffect(&tmpl);
  EXPECT_TRUE(world().effects[EFFECT_POOL_SIZE - 1].IsLive());
  // A full pool: nothing happens, not even to the template.
  tmpl.code_start = 7;
  // With the pool full the template keeps code_start 7, so the frame lookup happens only after a
  // free record has been found.
  world().CreateEffect(&tmpl);
  EXPECT_EQ(tmpl.code_start, 7u);

  // A frame the effects' entry does not have is the game's fatal error.
  world().effects[3].Delete();
  // The entry has frames 0 to 2. With effects[3] freed the pool is not full, so frame 3 reaches
  // the lookup and raises the fatal error that FatalText captures as non-empty text.
  tmpl.frame_num = 3;
  EXPECT_NE(FatalText([&] { world().CreateEffect(&tmpl); }), "");
}

TEST_F(WorldPools, KillEnemiesTurnsEnemiesThatMayDieToDie) {
  EntryDesc enemy;
  enemy.flug_hit = 0x1000 | 0x30;
  enemy.first[DIE] = 2;
  // first[DIE] names frame 2 as the die frame. Only frame 0's mask has the DIE bit, so a chara on
  // frame 0 may switch and one on frame 1 may not.
  enemy.frames = {FrameDesc{STOPA, 1u << DIE}, FrameDesc{STOPA, 0}, FrameDesc{DIE, 0}};
  WriteEntry("enemy.dat", enemy);
  // The NPC entry has the same frames and differs only by lacking the 0x1000 bit of flug_hit; that
  // bit is what separates the two entries.
  EntryDesc npc = enemy;
  npc.flug_hit = 0x30;
  WriteEntry("npc.dat", npc);
  Load(kEnemy, 5, "enemy.dat");
  Load(kNpc, 6, "npc.dat");

  CChara* mayDie = world().CreateChara(kEnemy, 0, 0, 0, 0, nullptr, 0);
  CChara* mayNot = world().CreateChara(kEnemy, 1, 0, 0, 0, nullptr, 0);
  CChara* friendly = world().CreateChara(kNpc, 0, 0, 0, 0, nullptr, 0);
  world().KillEnemies();
  EXPECT_EQ(mayDie->frame_num, 2);
  EXPECT_EQ(mayDie->motion, DIE);
  EXPECT_EQ(mayNot->frame_num, 1);
  EXPECT_EQ(friendly->frame_num, 0);
}

TEST_F(WorldPools, ClearEnemyShotsDeletesOnlyShotsThatHurtTheHeroinesSide) {
  Load(CODE_SHOT, SHOT_ENTRY_SLOT);
  CChara tmpl;
  tmpl.stay = CODE_SHOT;
  tmpl.speed = -65536.0f;
  for (int i = 0; i < 4; ++i) world().CreateShot(&tmpl);
  // Bit 0x8 decides deletion, and adding 0x800 does not spare shots[2]; shots[1] (0x4) and
  // shots[3] (0) stay.
  world().shots[0].flug_hit = 0x8;
  world().shots[1].flug_hit = 0x4;
  world().shots[2].flug_hit = 0x8 | 0x800;
  world().shots[3].flug_hit = 0;
  world().ClearEnemyShots();
  EXPECT_EQ(Codes(world().shots, SHOT_POOL_SIZE), (std::vector<int>{0, CODE_SHOT, 0, CODE_SHOT}));
}

TEST_F(WorldPools, ClearAreaEmptiesEverythingButTheFixedEntriesAndTheDrops) {
  Load(CODE_SHOT, SHOT_ENTRY_SLOT);
  Load(CODE_EFFECT, EFFECT_ENTRY_SLOT);
  Load(CODE_PLAYER, PLAYER_ENTRY_SLOT);
  Load(kNpc, 6);
  Load(kAlly, 7);
  world().CreateChara(CODE_PLAYER, 0, 0, 0, 0, nullptr, 0);
  world().CreateChara(kAlly, 0, 0, 0, 0, nullptr, 0);
  world().CreateChara(kNpc, 0, 0, 0, 0, nullptr, 0);
  CChara tmpl;
  tmpl.stay = CODE_SHOT;
  tmpl.speed = -65536.0f;
  world().CreateShot(&tmpl);
  tmpl.stay = CODE_EFFECT;
  world().CreateEffect(&tmpl);
  // The far corner of the snapshot grid and its origin are both written, so the clearing can be
  // seen at both ends of the table.
  world().Snapshot(7, 7, 63).stay = kNpc;
  world().Snapshot(0, 0, 0).pos_x = 5.0f;
  // Drops are set up to show that ClearArea leaves them alone while every pool and snapshot is
  // emptied.
  world().drops[0].Init(DROP_COIN, 5, 0, 0, 0, 0);

  world().ClearArea();
  EXPECT_EQ(Codes(world().charas, CHARA_POOL_SIZE), std::vector<int>{});
  EXPECT_EQ(AllyCharas[CODE_PLAYER], nullptr);
  EXPECT_EQ(AllyCharas[kAlly], nullptr);
  EXPECT_FALSE(world().shots[0].IsLive());
  EXPECT_FALSE(world().effects[0].IsLive());
  EXPECT_EQ(world().Snapshot(7, 7, 63).stay, 0);
  EXPECT_EQ(world().Snapshot(0, 0, 0).pos_x, 0.0f);
  EXPECT_EQ(world().drops[0].type, DROP_COIN);
  // The area's own entries go; the shots', effects' and heroine's stay.
  EXPECT_EQ(FindCharaEntry(kNpc), -1);
  EXPECT_EQ(FindCharaEntry(kAlly), -1);
  EXPECT_EQ(FindCharaEntry(CODE_SHOT), SHOT_ENTRY_SLOT);
  EXPECT_EQ(FindCharaEntry(CODE_EFFECT), EFFECT_ENTRY_SLOT);
  EXPECT_EQ(FindCharaEntry(CODE_PLAYER), PLAYER_ENTRY_SLOT);
}

TEST_F(WorldPools, EveryBlockOfTheGridHasItsOwnSnapshotRecords) {
  EXPECT_NE(&world().Snapshot(0, 1, 0), &world().Snapshot(1, 0, 0));
  EXPECT_NE(&world().Snapshot(7, 7, 62), &world().Snapshot(7, 7, 63));
  EXPECT_FALSE(world().Snapshot(3, 4, 5).IsLive());
  struct Case {
    u8 b1, b2;
    i32 slot;
  };
  // Each index is pushed one past its range (8 for either block coordinate, 64 for the slot) or
  // below zero (-1 for the slot). Every case must raise the fatal error.
  for (const Case& c : {Case{8, 0, 0}, Case{0, 8, 0}, Case{0, 0, 64}, Case{0, 0, -1}}) {
    EXPECT_NE(FatalText([&] { world().Snapshot(c.b1, c.b2, c.slot); }), "")
        << int{c.b1} << "," << int{c.b2} << "," << c.slot;
  }
}

TEST_F(WorldPools, FindEntryGivesTheFirstSlotOfTheCode) {
  Load(kNpc, 9);
  Load(kNpc, 12);
  // With the code loaded into two slots, FindEntry returns the lower one (9). Any code not loaded
  // gives -1.
  EXPECT_EQ(world().FindEntry(kNpc), 9);
  EXPECT_EQ(world().FindEntry(0x7F), -1);
}

// The status display's dimming tells how Redraw drew it; a value it never
// sets shows that it was not drawn.
TEST_F(WorldPools, RedrawRemembersTheStatusDisplayMode) {
  constexpr f32 kNotDrawn = 0.25f;
  struct Step {
    i8 mode;
    f32 alpha;  // the display's alpha scale after the call
  };
  const Step steps[] = {
      {-1, kNotDrawn},                  // nothing remembered yet: mode 0
      {1, 0.5f},                        // dimmed
      {-1, 0.5f},                       // dimmed again
      {2, 1.0f},                        // plain
      {5, 1.0f},                        // plain
      {-1, 1.0f},      {0, kNotDrawn},  // none
      {-1, kNotDrawn},
  };
  for (const Step& s : steps) {
    // The alpha is reset before each call so that a value left over from the previous step cannot
    // pass a step in which Redraw draws nothing.
    world().hud.alpha_scale = kNotDrawn;
    world().Redraw(s.mode);
    EXPECT_EQ(world().hud.alpha_scale, s.alpha) << "mode " << int{s.mode};
  }
}

}  // namespace
}  // namespace worldtest
