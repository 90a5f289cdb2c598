// The script commands that act on the world, each run as a short script (or
// one of the data set's) through the event manager over the test data set's
// east block: the area change and its numbers, characters placed, driven and
// removed, the allies' records, effects, shots turned into coins, the block's
// flag word and step events, and the messages of bad arguments.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/drops/drop.h"
#include "field/field.h"
#include "field/game_globals.h"
#include "field/hit_flags.h"
#include "platform/kit_testing.h"
#include "tests/support/field_world_fixture.h"
#include "tests/support/temp_game_folder.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"

namespace {

using namespace evasm;

constexpr i32 kHeroX = 300;
constexpr i32 kHeroY = 300;
constexpr u8 kSlime = FIELD_ENEMY_CODE;

class EventWorldCmds : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.CopyTestData();
    ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
    LoadMathTables();
    ResetGameGlobals();
    SetFieldStart(1, kHeroX, kHeroY);
    ClearModeRequests();
    ResetGameRand();
    world_ = std::make_unique<CField>();
    world_->LoadArea(FIELD_AREA, 1, 0, 0);
    ASSERT_TRUE(Heroine().IsLive());
  }
  void TearDown() override { fieldtest::CloseFieldWorld(world_); }

  // Runs event\<name> until it ends or hands over to another mode, at most
  // 100 steps; the manager stays for the test to read.
  CEventManager& RunFile(const char* name) {
    manager_ = std::make_unique<CEventManager>(nullptr, 0, name);
    CurrentRequest.mode = EV;
    for (int n = 0; n < 100; ++n) {
      if (manager_->Step() || CurrentRequest.mode != EV) break;
    }
    return *manager_;
  }
  // Writes the script as event\cmd.dat and runs it.
  CEventManager& Run(const EvAsm& script) {
    std::vector<u8> bytes;
    std::string error;
    EXPECT_TRUE(script.Assemble(&bytes, &error)) << error;
    EXPECT_TRUE(game_.Write("event\\cmd.dat", bytes));
    return RunFile("cmd.dat");
  }
  // The fatal message the script ends in, empty when none.
  std::string FatalOf(const EvAsm& script) {
    return fieldtest::FatalText([&] { Run(script); });
  }

  CChara& Heroine() { return world_->charas[0]; }
  CChara* Find(u8 code) {
    for (CChara& c : world_->charas) {
      if (c.IsLive() && c.stay == code) return &c;
    }
    return nullptr;
  }
  int CountOf(u8 code) {
    int n = 0;
    for (const CChara& c : world_->charas) n += c.IsLive() && c.stay == code;
    return n;
  }
  int LiveCharas() {
    int n = 0;
    for (const CChara& c : world_->charas) n += c.IsLive();
    return n;
  }
  int LiveEffects() {
    int n = 0;
    for (const CChara& c : world_->effects) n += c.IsLive();
    return n;
  }
  i32 Num(i32 index) { return GameFlags->GetNum(index); }
  // A live shot of the shots' entry in record `slot`.
  CChara& PutShot(i32 slot, u16 flugHit, f32 x, f32 y) {
    CChara& s = world_->shots[slot];
    s.stay = CODE_SHOT;
    s.kind = KIND_SHOT;
    s.entry_slot = SHOT_ENTRY_SLOT;
    s.SetFrame(0, 1);
    s.flug_hit = flugHit;
    s.pos_x = x;
    s.pos_y = y;
    s.angle = 700;
    s.speed = 6.0f;
    s.wide_x = 2.0f;
    s.wide_y = 3.0f;
    s.pc = 40;
    return s;
  }

  TempGameFolder game_{true, "/tmp/event_world_XXXXXX"};
  std::unique_ptr<CField> world_;
  std::unique_ptr<CEventManager> manager_;
};

TEST_F(EventWorldCmds, AreaStoresTheHeroineAndFollowerAndRequestsTheTransition) {
  // The villager of the data set joins as ally 2 and follows her.
  RunFile(FIELD_JOIN_EVENT);
  CChara* ally = Find(FIELD_ALLY_CODE);
  ASSERT_NE(ally, nullptr);
  ally->pos_x = 411.75f;
  ally->pos_y = 222.5f;
  ally->SetFrame(5, 1);
  Heroine().direc = 512;  // facing right
  Heroine().pos_x = 123.9f;

  const struct {
    const char* what;
    EvAsm script;
    i32 frame, x, y;              // numbers 65, 81, 97
    i32 allyFrame, allyX, allyY;  // numbers 66, 82, 98
    u32 param;
  } cases[] = {
      {"frame 6, place \"-\"", EvAsm().Op(AREA, 0x4000, 0x21, 6, "-", "-"), 6, 123, kHeroY, 3, 411,
       222, 0x400021},
      {"all \"-\": her standing frame facing right", EvAsm().Op(AREA, 0x4000, 0x34, "-", "-", "-"),
       2, 123, kHeroY, 1, 411, 222, 0x400034},
      {"frame 8 and up: the follower keeps her own frame", EvAsm().Op(AREA, 0x4010, 0, 9, 40, 50),
       9, 40, 50, 5, 40, 50, 0x401000},
  };
  for (const auto& c : cases) {
    ClearModeRequests();
    CEventManager& m = Run(c.script);
    EXPECT_EQ(Num(NUM_HERO_DEST_MAP), c.param >> 8) << c.what;
    EXPECT_EQ(Num(NUM_HERO_ENTRY_DIR), c.frame) << c.what;
    EXPECT_EQ(Num(NUM_ALLY_X + 1), c.x) << c.what;
    EXPECT_EQ(Num(NUM_ALLY_Y + 1), c.y) << c.what;
    EXPECT_EQ(Num(NUM_ALLY_MAP + 2), static_cast<i32>(c.param >> 8)) << c.what;
    EXPECT_EQ(Num(NUM_ALLY_FRAME + 2), c.allyFrame) << c.what;
    EXPECT_EQ(Num(NUM_ALLY_X + 2), c.allyX) << c.what;
    EXPECT_EQ(Num(NUM_ALLY_Y + 2), c.allyY) << c.what;
    EXPECT_EQ(CurrentRequest.mode, SCROLL) << c.what;
    EXPECT_EQ(CurrentRequest.param, c.param) << c.what;
    EXPECT_EQ(m.ani_move, 0) << c.what;
    EXPECT_EQ(m.para_move, 0) << c.what;
    EXPECT_EQ(m.finished, 0) << c.what;
  }
}

TEST_F(EventWorldCmds, AreaKeepsTheNumbersOfWhoIsNotThere) {
  // Ally 3 follows but is not on the field; "-" keeps her stored place.
  GameFlags->SetNum(NUM_PARTY, 3);
  GameFlags->SetNum(NUM_ALLY_FRAME + 3, 77);
  GameFlags->SetNum(NUM_ALLY_X + 3, 12);
  GameFlags->SetNum(NUM_ALLY_Y + 3, 34);
  Run(EvAsm().Op(AREA, 0x4000, 0x21, 10, "-", 90));
  EXPECT_EQ(Num(NUM_ALLY_MAP + 3), 0x4000);
  EXPECT_EQ(Num(NUM_ALLY_FRAME + 3), 77);
  EXPECT_EQ(Num(NUM_ALLY_X + 3), 12);
  EXPECT_EQ(Num(NUM_ALLY_Y + 3), 90);

  // Numbers past the allies are nobody: number 144 of 16 writes nothing at
  // 64 + 16 = 80, nor does 1 (the heroine) move her numbers twice.
  for (const i32 party : {16, 1, -1}) {
    GameFlags->SetNum(NUM_PARTY, party);
    GameFlags->SetNum(NUM_ALLY_MAP + 16, 5);  // number 64
    GameFlags->SetNum(80, 6);
    Run(EvAsm().Op(AREA, 0x4000, 0x21, 4, 70, 80));
    EXPECT_EQ(Num(64), 5) << party;
    EXPECT_EQ(Num(80), 6) << party;
    EXPECT_EQ(Num(NUM_ALLY_X + 1), 70) << party;
  }

  // Without the heroine on the field her numbers stay as they are.
  GameFlags->SetNum(NUM_PARTY, 0);
  GameFlags->SetNum(NUM_HERO_ENTRY_DIR, 6);
  GameFlags->SetNum(NUM_ALLY_X + 1, 11);
  GameFlags->SetNum(NUM_ALLY_Y + 1, 22);
  Heroine().Delete();
  Run(EvAsm().Op(AREA, 0x4001, 0x21, "-", "-", "-"));
  EXPECT_EQ(Num(NUM_HERO_ENTRY_DIR), 6);
  EXPECT_EQ(Num(NUM_ALLY_X + 1), 11);
  EXPECT_EQ(Num(NUM_ALLY_Y + 1), 22);
  EXPECT_EQ(CurrentRequest.param, 0x400121u);
}

TEST_F(EventWorldCmds, TheRoadEventLeavesByTheAreaCardWhereSheStands) {
  RunFile(FIELD_ROAD_EVENT);
  EXPECT_EQ(CurrentRequest.mode, SCROLL);
  EXPECT_EQ(CurrentRequest.param, 0x300010u);
  EXPECT_EQ(Num(NUM_HERO_DEST_MAP), 0x3000);
  EXPECT_EQ(Num(NUM_ALLY_X + 1), kHeroX);
  EXPECT_EQ(Num(NUM_ALLY_Y + 1), kHeroY);
}

TEST_F(EventWorldCmds, BadArgumentsEndInTheirMessages) {
  const struct {
    const char* what;
    EvAsm script;
    const char* message;
  } cases[] = {
      {"AREA map code \"-\"", EvAsm().Op(AREA, "-", 0x21, 0, 0, 0),
       "AREA命令で、マップコードに - が指定されました。"},
      {"AREA map code past 16 bits", EvAsm().Op(AREA, 0x10000, 0x21, 0, 0, 0),
       "AREA命令のマップコード 10000 が、0～ffffの範囲を超えています。"},
      {"AREA negative map code", EvAsm().Op(AREA, -2, 0x21, 0, 0, 0),
       "AREA命令のマップコード fffffffe が、0～ffffの範囲を超えています。"},
      {"AREA transition past a byte", EvAsm().Op(AREA, 0x4000, 0x100, 0, 0, 0),
       "AREA命令の画面切り替え 100 が、0～ffの範囲を超えています。"},
      {"CHARA_MAP ally 16", EvAsm().Op(CHARA_MAP, 16, 0x4001, 0, 0, 0, "a.dat", "b.dat", 0),
       "イベント定義CHARA_MAPで指定したキャラが、規定の範囲を超えています。"},
      {"CHARA_MAP frame file outside the game",
       EvAsm().Op(CHARA_MAP, 3, 0x4001, 0, 0, 0, "..\\x.dat", FIELD_TALKER_MOTION_FILE, 0),
       "イベントdat event\\cmd.dat の 0 バイト目で、CHARA_MAPのファイル名 ..\\x.dat が不正です。"},
      {"CHARA_MAP motion file from the root",
       EvAsm().Op(CHARA_MAP, 3, 0x4100, 0, 0, 0, FIELD_TALKER_FRAME_FILE, "\\m.dat", 0),
       "イベントdat event\\cmd.dat の 0 バイト目で、CHARA_MAPのファイル名 \\m.dat が不正です。"},
      {"ALLY 16", EvAsm().Op(ALLY, 16), "味方キャラ指定の引数 10 がおかしいです"},
      {"ALLY -1", EvAsm().Op(ALLY, -1), "味方キャラ指定の引数 ffffffff がおかしいです"},
      {"SET_MAPFLUG 32", EvAsm().Op(SET_MAPFLUG, 32, 1),
       "イベント命令SET_MAPFLUGで指定したビット 32 が、0～31の範囲を超えています。"},
      {"SET_MAPFLUG -1", EvAsm().Op(SET_MAPFLUG, -1, 0),
       "イベント命令SET_MAPFLUGで指定したビット -1 が、0～31の範囲を超えています。"},
  };
  for (const auto& c : cases) {
    ClearModeRequests();
    EXPECT_EQ(FatalOf(c.script), c.message) << c.what;
    EXPECT_NE(CurrentRequest.mode, SCROLL) << c.what;
  }
  // A refused name was not stored.
  EXPECT_STREQ(GameFlags->GetStr(STR_ALLY_MOTION + 3), "");
}

TEST_F(EventWorldCmds, CharaMapPlacesTheAllyHereAndOnlyRecordsHerElsewhere) {
  const i32 before = LiveCharas();
  // Here: ally 3 from the villager's files stands on the field at once.
  Run(EvAsm()
          .Op(CHARA_MAP, 3, 0x4001, 2, 100, 200, FIELD_TALKER_FRAME_FILE, FIELD_TALKER_MOTION_FILE,
              7)
          .Op(END));
  CChara* ally = Find(3);
  ASSERT_NE(ally, nullptr);
  EXPECT_EQ(AllyCharas[3], ally);
  EXPECT_EQ(ally->frame_num, 2);
  EXPECT_EQ(ally->pos_x, 100.0f);
  EXPECT_EQ(ally->pos_y, 200.0f);
  EXPECT_EQ(ally->flug_ev, 7);
  EXPECT_EQ(Num(NUM_ALLY_MAP + 3), 0x4001);
  EXPECT_EQ(Num(NUM_ALLY_FLUG_EV + 3), 7);
  EXPECT_STREQ(GameFlags->GetStr(STR_ALLY_FRAME + 3), FIELD_TALKER_FRAME_FILE);
  EXPECT_STREQ(GameFlags->GetStr(STR_ALLY_MOTION + 3), FIELD_TALKER_MOTION_FILE);

  // "-" with her present takes her own block, facing, place and talk number;
  // she is made anew there.
  ally->direc = 1536;  // left: her sixth facing
  ally->pos_x = 150.5f;
  ally->flug_ev = 9;
  Run(EvAsm().Op(CHARA_MAP, 3, "-", "-", "-", "-", "-", "-", "-").Op(END));
  EXPECT_EQ(Num(NUM_ALLY_MAP + 3), 0x4001);
  EXPECT_EQ(Num(NUM_ALLY_FRAME + 3), 6);
  EXPECT_EQ(Num(NUM_ALLY_X + 3), 150);
  EXPECT_EQ(Num(NUM_ALLY_Y + 3), 200);
  EXPECT_EQ(Num(NUM_ALLY_FLUG_EV + 3), 9);
  EXPECT_EQ(CountOf(3), 1);
  ASSERT_NE(Find(3), nullptr);
  EXPECT_EQ(Find(3)->frame_num, 6);
  EXPECT_EQ(Find(3)->pos_x, 150.0f);
  EXPECT_STREQ(GameFlags->GetStr(STR_ALLY_FRAME + 3), FIELD_TALKER_FRAME_FILE);
  EXPECT_EQ(LiveCharas(), before + 1);

  // Another block of this area: her entry is loaded for it, nobody appears.
  Run(EvAsm()
          .Op(CHARA_MAP, 4, 0x4000, 1, 10, 20, FIELD_TALKER_FRAME_FILE, FIELD_TALKER_MOTION_FILE, 0)
          .Op(END));
  EXPECT_GE(world_->FindEntry(4), 0);
  EXPECT_EQ(Find(4), nullptr);
  // Another area: only the numbers and names.
  Run(EvAsm()
          .Op(CHARA_MAP, 5, 0x4100, 1, 10, 20, FIELD_TALKER_FRAME_FILE, FIELD_TALKER_MOTION_FILE, 0)
          .Op(END));
  EXPECT_LT(world_->FindEntry(5), 0);
  EXPECT_EQ(Find(5), nullptr);
  EXPECT_EQ(Num(NUM_ALLY_MAP + 5), 0x4100);
  EXPECT_EQ(Num(NUM_ALLY_X + 5), 10);
  EXPECT_STREQ(GameFlags->GetStr(STR_ALLY_MOTION + 5), FIELD_TALKER_MOTION_FILE);

  // Absent with "-": the stored numbers stay (the talk number too).
  GameFlags->SetNum(NUM_ALLY_FRAME + 5, 3);
  GameFlags->SetNum(NUM_ALLY_FLUG_EV + 5, 12);
  Run(EvAsm().Op(CHARA_MAP, 5, "-", "-", "-", 44, "-", "-", "-").Op(END));
  EXPECT_EQ(Num(NUM_ALLY_MAP + 5), 0x4100);
  EXPECT_EQ(Num(NUM_ALLY_FRAME + 5), 3);
  EXPECT_EQ(Num(NUM_ALLY_X + 5), 10);
  EXPECT_EQ(Num(NUM_ALLY_Y + 5), 44);
  EXPECT_EQ(Num(NUM_ALLY_FLUG_EV + 5), 12);

  // Ally code 0 marks a free entry: stored, never loaded or created.
  const i32 live = LiveCharas();
  Run(EvAsm()
          .Op(CHARA_MAP, 0, 0x4001, 1, 10, 20, FIELD_TALKER_FRAME_FILE, FIELD_TALKER_MOTION_FILE, 5)
          .Op(END));
  EXPECT_EQ(Num(NUM_ALLY_MAP), 0x4001);
  EXPECT_EQ(Num(NUM_ALLY_FLUG_EV), 5);
  EXPECT_STREQ(GameFlags->GetStr(STR_ALLY_FRAME), FIELD_TALKER_FRAME_FILE);
  EXPECT_EQ(LiveCharas(), live);
  for (const CharaEntry& e : CharaEntries) {
    EXPECT_FALSE(e.code == 0 && e.code_buf != nullptr);
  }
}

TEST_F(EventWorldCmds, TheJoinEventMakesTheVillagerAlly2) {
  RunFile(FIELD_JOIN_EVENT);
  EXPECT_EQ(Find(FIELD_TALKER_CODE), nullptr);
  CChara* ally = Find(FIELD_ALLY_CODE);
  ASSERT_NE(ally, nullptr);
  EXPECT_EQ(ally->pos_x, static_cast<f32>(FIELD_TALKER_X));
  EXPECT_EQ(ally->pos_y, static_cast<f32>(FIELD_TALKER_Y));
  EXPECT_EQ(ally->frame_num, FIELD_TALKER_FRAME);
  EXPECT_EQ(Num(NUM_PARTY), FIELD_ALLY_CODE);
  EXPECT_EQ(Num(NUM_ALLY_MAP + FIELD_ALLY_CODE), FIELD_EAST_MAP_CODE);

  // ALLY 0: nobody follows any more.
  Run(EvAsm().Op(ALLY, 0).Op(END));
  EXPECT_EQ(Num(NUM_PARTY), 0);
  EXPECT_NE(Find(FIELD_ALLY_CODE), nullptr) << "she stays where she stands";
}

TEST_F(EventWorldCmds, CharaSetRecomputesTheVelocityUnlessAngleAndSpeedAreMinusOne) {
  const struct {
    const char* what;
    i32 code;  // the script's chara code (0: the follower)
    Arg angle, speed;
    u32 wantAngle;
    f32 wantSpeed, wantMoveX, wantMoveY;
  } cases[] = {
      // Angles turn clockwise from up: 512 is right, 1024 down.
      {"given", kSlime, 512, 1024, 512, 4.0f, 4.0f, 0.0f},
      {"\"-\", \"-\" recomputes from what it has", kSlime, "-", "-", 1024, 2.0f, 0.0f, 2.0f},
      {"-1, -1 keeps the velocity", kSlime, -1, -1, 0xFFFFFFFFu, -1.0f / 256.0f, 0.25f, 0.5f},
      {"code 0 is the follower", 0, 0, 768, 0, 3.0f, 3.0f, 0.0f},
  };
  GameFlags->SetNum(NUM_PARTY, kSlime);  // not an ally: code 0 does not reach it
  for (const auto& c : cases) {
    Run(EvAsm().Op(SPAWN_CHARA, kSlime, 0, 200, 200).Op(END));
    CChara* s = Find(kSlime);
    ASSERT_NE(s, nullptr) << c.what;
    s->angle = 1024;
    s->speed = 2.0f;
    s->move_x = 0.25f;
    s->move_y = 0.5f;
    Run(EvAsm().Op(CHARA_SET, c.code, "-", 100, c.angle, c.speed).Op(END));
    if (c.code == 0) {
      EXPECT_EQ(s->angle, 1024u) << c.what;
      EXPECT_EQ(s->speed, 2.0f) << c.what;
      EXPECT_EQ(s->move_x, 0.25f) << c.what;
      EXPECT_NE(s->direc, 100u) << c.what;
    } else {
      EXPECT_EQ(s->angle, c.wantAngle) << c.what;
      EXPECT_EQ(s->speed, c.wantSpeed) << c.what;
      EXPECT_NEAR(s->move_x, c.wantMoveX, 1e-5) << c.what;
      EXPECT_NEAR(s->move_y, c.wantMoveY, 1e-5) << c.what;
      EXPECT_EQ(s->direc, 100u) << c.what;
    }
    Run(EvAsm().Op(CHARA_DEL, kSlime).Op(END));
    EXPECT_EQ(Find(kSlime), nullptr) << c.what;
  }

  // The follower is reached through code 0, with the motion forced.
  RunFile(FIELD_JOIN_EVENT);
  CChara* ally = Find(FIELD_ALLY_CODE);
  ASSERT_NE(ally, nullptr);
  Run(EvAsm().Op(CHARA_SET, 0, 0, 1024, 0, 768).Op(END));
  EXPECT_EQ(ally->direc, 1024u);
  EXPECT_EQ(ally->frame_num, FIELD_TALKER_FRAME) << "STOPA, facing as before";
  EXPECT_EQ(ally->speed, 3.0f);
  EXPECT_NEAR(ally->move_x, 0.0f, 1e-5);
  EXPECT_NEAR(ally->move_y, -3.0f, 1e-5);
}

TEST_F(EventWorldCmds, CharactersAreSpawnedDrivenAndRemovedByCode) {
  Run(EvAsm().Op(SPAWN_CHARA, 0x120, 4, 250, 260).Op(END));  // the low byte: the slime
  CChara* s = Find(kSlime);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->frame_num, 4);
  EXPECT_EQ(s->pos_x, 250.0f);
  EXPECT_EQ(s->pos_y, 260.0f);
  const i32 slot = static_cast<i32>(s - world_->charas);

  // A step moves it by its velocity; code 0 moves nobody.
  s->move_x = 3.0f;
  s->move_y = 0.0f;
  const i32 free = slot + 1;
  ASSERT_FALSE(world_->charas[free].IsLive());
  world_->charas[free].pos_x = 77.0f;
  Run(EvAsm()
          .Op(CHARA_STEP, kSlime)
          .Op(CHARA_STEP, 0)
          .Op(CHARA_ANIMATE, 0)
          .Op(CHARA_RUN, 0)
          .Op(CHARA_DEL, 0)
          .Op(END));
  EXPECT_EQ(s->pos_x, 253.0f);
  EXPECT_EQ(s->repos_x, 250.0f);
  EXPECT_EQ(world_->charas[free].pos_x, 77.0f);
  EXPECT_FALSE(world_->charas[free].IsLive());
  EXPECT_TRUE(s->IsLive());

  // An animation tick counts the frame time; its code runs a turn.
  const i16 time = s->frame_time;
  Run(EvAsm().Op(CHARA_ANIMATE, kSlime).Op(END));
  EXPECT_EQ(s->frame_time, time + 1);
  const u32 pc = s->pc;
  Run(EvAsm().Op(CHARA_RUN, kSlime).Op(END));
  EXPECT_NE(s->pc, pc);

  // CHARA_STOPALL: everyone whose frame allows it stands.
  s->ChangeMotion(MOVEA, 1);
  ASSERT_EQ(s->motion, MOVEA);
  Run(EvAsm().Op(CHARA_STOPALL).Op(END));
  EXPECT_EQ(s->motion, STOPA);

  Run(EvAsm().Op(CHARA_DEL, 0x220).Op(END));
  EXPECT_EQ(Find(kSlime), nullptr);
}

TEST_F(EventWorldCmds, ShotsAreAnimatedAndRunByCode16) {
  CChara& shot = PutShot(3, 0x8, 100, 100);
  shot.pc = 0;
  shot.flug_invi = 2;
  Run(EvAsm().Op(CHARA_ANIMATE, 16).Op(END));
  EXPECT_EQ(shot.frame_time, 1);
  EXPECT_EQ(shot.flug_invi, 1) << "shots count their invulnerability";
  Run(EvAsm().Op(CHARA_RUN, 16).Op(END));
  EXPECT_NE(shot.pc, 0u);
}

TEST_F(EventWorldCmds, EffectsSpawnAtTheHeroineOrAtCharactersPlusTheOffset) {
  // Type 1 puts its spark where it is told for a parent facing no eighth.
  Heroine().direc = 1;
  Run(EvAsm().Op(EFFECT, 1, "-", -1, -1).Op(END));
  ASSERT_EQ(LiveEffects(), 1);
  EXPECT_EQ(world_->effects[0].pos_x, static_cast<f32>(kHeroX));
  EXPECT_EQ(world_->effects[0].pos_y, static_cast<f32>(kHeroY));
  EXPECT_EQ(world_->effects[0].target, &Heroine());
  world_->ClearEffects();

  Run(EvAsm().Op(SPAWN_CHARA, kSlime, 0, 200, 210).Op(SPAWN_CHARA, kSlime, 0, 400, 410).Op(END));
  for (CChara& c : world_->charas) {
    if (c.stay == kSlime) c.direc = 1;
  }
  const i32 big = std::numeric_limits<i32>::max();
  Run(EvAsm()
          .Op(EFFECT, 1, kSlime, big, -20)
          .Op(EFFECT, 1, 0x120, 0, 0)
          .Op(EFFECT, 1, 0, 5, 5)
          .Op(END));
  // Two from the whole code 0x20, none from 0x120 (its low byte is not what
  // is compared) and none from the free records of code 0.
  ASSERT_EQ(LiveEffects(), 2);
  EXPECT_EQ(world_->effects[0].pos_x, static_cast<f32>(big)) << "the sum stops at the i32 limit";
  EXPECT_EQ(world_->effects[0].pos_y, 190.0f);
  EXPECT_EQ(world_->effects[1].pos_y, 390.0f);
  world_->ClearEffects();
  Heroine().Delete();
  Run(EvAsm().Op(EFFECT, 1, "-", -1, -1).Op(END));
  EXPECT_EQ(LiveEffects(), 0) << "no heroine, no effect at her";
}

TEST_F(EventWorldCmds, ShotsToCoinsTurnsHostileShotsIntoCoinsWorthMoreInALockedBlock) {
  const struct {
    const char* what;
    bool locked;
    int richMin, richMax;  // of 300 shots: about 96 in 256 locked, 4 in 256 open
  } cases[] = {{"locked", true, 80, 150}, {"open", false, 0, 15}};
  for (const auto& c : cases) {
    world_->ClearShots();
    world_->ClearDrops();
    world_->map.mapflug = 0;
    for (i32 i = 0; i < 300; ++i) PutShot(i, 0x8 | 0x20, 10.0f + static_cast<f32>(i), 50.0f);
    CChara& piercing = PutShot(300, 0x8 | 0x800, 1, 2);
    CChara& friendly = PutShot(301, 0x4, 3, 4);
    if (c.locked) {
      RunFile(FIELD_COINS_EVENT);  // the data set's: it locks the block itself
    } else {
      Run(EvAsm().Op(SHOTS_TO_COINS).Op(END));
    }
    int coins = 0, rich = 0;
    for (const CDrop& d : world_->drops) {
      if (!d.IsCoin()) continue;
      ++coins;
      EXPECT_TRUE(d.value == 10 || d.value == 1) << c.what;
      rich += d.value == 10;
      EXPECT_TRUE(d.flags & DROP_BURST) << c.what;
    }
    EXPECT_EQ(coins, 300) << c.what;
    EXPECT_GE(rich, c.richMin) << c.what;
    EXPECT_LE(rich, c.richMax) << c.what;
    EXPECT_TRUE(world_->map.mapflug & MAPFLUG_ITEM_GET) << c.what;
    EXPECT_FALSE(world_->map.mapflug & MAPFLUG_LOCKED) << c.what;
    const CChara& s = world_->shots[7];
    EXPECT_EQ(s.flug_hit, 0) << c.what;
    EXPECT_EQ(s.cur_frame, 4) << c.what;
    EXPECT_EQ(s.pc, 0u) << c.what;
    EXPECT_EQ(s.speed, 3.0f) << c.what;
    EXPECT_EQ(s.wide_x, 1.0f) << c.what;
    EXPECT_EQ(s.wide_y, 1.0f) << c.what;
    for (const CChara* u : {&piercing, &friendly}) {
      EXPECT_NE(u->flug_hit, 0) << c.what;
      EXPECT_EQ(u->cur_frame, 0) << c.what;
      EXPECT_EQ(u->speed, 6.0f) << c.what;
      EXPECT_EQ(u->pc, 40u) << c.what;
    }
  }
}

TEST_F(EventWorldCmds, SetMapflugSetsAndClearsOneBit) {
  world_->map.mapflug = 0x1;
  Run(EvAsm().Op(SET_MAPFLUG, 31, 1).Op(SET_MAPFLUG, 5, 0x100).Op(SET_MAPFLUG, 0, 0).Op(END));
  EXPECT_EQ(world_->map.mapflug, 0x80000020u);
}

TEST_F(EventWorldCmds, ClearStepEventRemovesTheNumberThatStartedTheEvent) {
  CMapBlock& b = world_->map.CurrentBlock();
  const u16 cell = b.attr[FIELD_STEP_EVENT_ROW][FIELD_STEP_EVENT_COLUMN];
  ASSERT_EQ(cell >> 8, FIELD_STEP_EVENT_NUMBER);
  b.attr[2][2] = 0x0203;  // another step event stays
  LastStepEvent = FIELD_STEP_EVENT_NUMBER;
  Run(EvAsm().Op(CLEAR_STEP_EVENT).Op(END));
  EXPECT_EQ(b.attr[FIELD_STEP_EVENT_ROW][FIELD_STEP_EVENT_COLUMN], cell & 0xFF);
  EXPECT_EQ(b.attr[2][2], 0x0203);
}

}  // namespace
