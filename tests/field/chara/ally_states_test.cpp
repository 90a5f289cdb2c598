// The heroine's and her allies' states in the flag store, and the heroine's
// set-up from her sword and armour.

#include <cstring>

#include "field/field.h"
#include "app/article_tables.h"
#include "tests/field/world_fixture.h"

namespace worldtest {
namespace {

// Frames 0..3 stand facing up, right, down and left; 4 walks facing down and
// may turn to standing; 5 walks facing down and may not.
EntryDesc Walker() {
  EntryDesc e;
  e.frames.clear();
  for (u8 d = 0; d < 4; ++d) {
    e.frames.push_back(FrameDesc{STOPA, MOTION_MASK_DIRECTIONAL | 1u << STOPA, d, 4});
  }
  e.frames.push_back(FrameDesc{MOVEA, MOTION_MASK_DIRECTIONAL | 1u << STOPA, 2, 4});
  e.frames.push_back(FrameDesc{MOVEA, MOTION_MASK_DIRECTIONAL, 2, 4});
  return e;
}

using AllyStates = WorldTest;

TEST_F(AllyStates, StoreWritesTheHeroineAndTheAlliesOnly) {
  WriteEntry("walker.dat", Walker());
  Load(CODE_PLAYER, PLAYER_ENTRY_SLOT, "walker.dat");
  Load(kAlly, 7, "walker.dat");
  Load(CODE_SHOT, SHOT_ENTRY_SLOT, "walker.dat");
  Load(kNpc, 8, "walker.dat");
  // Numbers a free record (code 0) or a chara of code 16 would write.
  for (i32 n : {64, 80, 96, 112, 128}) GameFlags->SetNum(n, -99);

  world().CreateChara(kNpc, 4, 1, 1, 0, nullptr, 9);
  world().CreateChara(CODE_SHOT, 4, 1, 1, 0, nullptr, 9);
  world().CreateChara(CODE_PLAYER, 4, 100.75f, -20.5f, 0, nullptr, 0x21);
  world().CreateChara(kAlly, 5, 33.9f, 44.1f, 0, nullptr, 0x55);
  world().StoreAllyStates();

  // The heroine may stand, so she is stored in her standing frame facing down.
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_FRAME + CODE_PLAYER), 2);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_X + CODE_PLAYER), 100);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_Y + CODE_PLAYER), -20);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_FLUG_EV + CODE_PLAYER), 0x21);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_FRAME + kAlly), 5);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_X + kAlly), 33);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_Y + kAlly), 44);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_FLUG_EV + kAlly), 0x55);
  for (i32 n : {64, 80, 96, 112, 128}) EXPECT_EQ(GameFlags->GetNum(n), -99) << n;
  // The map code where an ally stands is not this function's.
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_MAP + kAlly), 0);
}

class PlayerSetup : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The two frame files differ in their number of frames.
    EntryDesc plain = Walker();
    EntryDesc alt = Walker();
    alt.frames.push_back(FrameDesc{});
    WriteEntry(PLAYER_FRAME_FILE, plain);
    WriteEntry(PLAYER_FRAME_FILE_ALT, alt);
    GameFlags->SetStr(STR_ALLY_FRAME + CODE_PLAYER, PLAYER_FRAME_FILE);
    GameFlags->SetStr(STR_ALLY_MOTION + CODE_PLAYER, "m.dat");
    LoadCharaEntry(CODE_PLAYER, PLAYER_FRAME_FILE, "m.dat", PLAYER_ENTRY_SLOT);
    world().CreateChara(CODE_PLAYER, 3, 100.5f, 200.25f, 0, nullptr, 0);

    GameFlags->SetNum(NUM_eq_sword, SWORD_ROW_ALT_FRAMES);
    GameFlags->SetNum(NUM_eq_armor, 2);
    GameFlags->SetNum(NUM_HP, 77);
    GameFlags->SetNum(NUM_MP, 55);
    GameFlags->SetNum(STAT_ATC, 3);
    GameFlags->SetNum(STAT_COL, 4);
  }
  static u16 HeroFrames() { return CharaEntries[PLAYER_ENTRY_SLOT].frame_count; }
};

TEST_F(PlayerSetup, TheAltSwordRebuildsTheHeroineWhereSheStood) {
  ASSERT_EQ(HeroFrames(), 6);
  world().ApplyPlayerSetup();
  EXPECT_STREQ(PlayerFrameFile, PLAYER_FRAME_FILE_ALT);
  EXPECT_STREQ(GameFlags->GetStr(STR_ALLY_FRAME + CODE_PLAYER), PLAYER_FRAME_FILE_ALT);
  EXPECT_EQ(HeroFrames(), 7);
  const CChara& hero = world().charas[0];
  ASSERT_TRUE(hero.IsLive());
  EXPECT_EQ(AllyCharas[CODE_PLAYER], &hero);
  EXPECT_EQ(hero.frame_num, 3);
  EXPECT_EQ(hero.pos_x, 100.5f);
  EXPECT_EQ(hero.pos_y, 200.25f);

  // Stats come straight from the flag store and the two tables.
  EXPECT_EQ(hero.hp, 77);
  EXPECT_EQ(hero.mp, 55);
  EXPECT_EQ(hero.attack, SwordTable[SWORD_ROW_ALT_FRAMES].power + 6);
  EXPECT_EQ(hero.hitarea_size, 12.0f);
  EXPECT_EQ(hero.defence, ArmorTable[2].power);
  EXPECT_EQ(hero.weight, ArmorTable[2].third);

  // A second call finds the right frame file: only the stats change.
  world().charas[0].pos_x = 300.0f;
  world().charas[0].statA = 9;
  GameFlags->SetNum(NUM_HP, 10);
  world().ApplyPlayerSetup();
  EXPECT_EQ(hero.pos_x, 300.0f);
  EXPECT_EQ(hero.statA, 9);
  EXPECT_EQ(hero.hp, 10);

  // Another sword goes back to the plain frames.
  GameFlags->SetNum(NUM_eq_sword, 1);
  world().ApplyPlayerSetup();
  EXPECT_STREQ(PlayerFrameFile, PLAYER_FRAME_FILE);
  EXPECT_EQ(HeroFrames(), 6);
  EXPECT_EQ(hero.pos_x, 300.0f);
  EXPECT_EQ(hero.attack, SwordTable[1].power + 6);
}

TEST_F(PlayerSetup, AHeroineNotOnTheFieldOnlyChangesHerEntry) {
  world().charas[0].Delete();
  world().ApplyPlayerSetup();
  EXPECT_STREQ(PlayerFrameFile, PLAYER_FRAME_FILE_ALT);
  EXPECT_EQ(HeroFrames(), 7);
  EXPECT_FALSE(world().charas[0].IsLive());
  EXPECT_EQ(AllyCharas[CODE_PLAYER], nullptr);
}

TEST_F(PlayerSetup, EquipmentOutsideTheTablesIsAFatalError) {
  struct Case {
    i32 index, row;
    const char* text;
  };
  const Case cases[] = {
      {NUM_eq_sword, ARTICLE_ROWS, "剣の番号12が範囲 0 から 11 を超えています。"},
      {NUM_eq_armor, -1, "鎧の番号-1が範囲 0 から 11 を超えています。"},
  };
  for (const Case& c : cases) {
    GameFlags->SetNum(NUM_eq_sword, 1);
    GameFlags->SetNum(NUM_eq_armor, 2);
    GameFlags->SetNum(c.index, c.row);
    EXPECT_EQ(FatalText([&] { world().ApplyPlayerSetup(); }), c.text) << c.index << " " << c.row;
  }
}

}  // namespace
}  // namespace worldtest
