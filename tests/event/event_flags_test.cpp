// The script commands of control flow, flags, values and settings, each run
// as a short script through the event manager over a small world: loops,
// every condition both ways, the flag store and SaveData\system.dat (with
// indices outside the store, through the event mode's runner), the
// values of characters, the hand-overs to other events and saved plays, the
// switches, the key assignment and the messages of bad scripts.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/debug_log.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_main.h"
#include "app/key_assign.h"
#include "app/save_file_io.h"
#include "app/mode_request.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "field/chara/value_functions.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tests/support/field_world_fixture.h"
#include "tools/lib/event_asm.h"

namespace {

using namespace evasm;

// Each test writes scripts into the temporary game's event folder and runs them over the world
// MakeWorld builds, either by stepping a CEventManager directly or through the event mode's
// runner, frame by frame.
class EventFlags : public fieldtest::FieldWorldTest {
 protected:
  // OpenGame must succeed before the value table, the key assignment and the world are set up. The
  // ASSERT only returns from SetUp, and gtest then skips the test body.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenGame("/tmp/event_flags_XXXXXX"));
    FillValueFuncTable();
    ResetKeyAssign();
    MakeWorld();
  }
  // The debug-log and file-sync hooks are removed before the base teardown because they point at
  // test-owned storage: a log vector local to one test body, and the SyncedFiles recorder.
  void TearDown() override {
    KeepDebugLogForTesting(nullptr);
    SetFileSyncHookForTesting(nullptr);
    FieldWorldTest::TearDown();
  }

  // An assembly failure prints the assembler's error and returns from Put only, so the test goes
  // on to read whatever event file was there before.
  void Put(const std::string& name, const EvAsm& a) {
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(a.Assemble(&bytes, &error)) << error;
    Write("event/" + name, bytes);
  }

  // Steps the script until it ends (at most maxSteps); the steps it took, or
  // -1 when it did not end.
  static int StepsToEnd(CEventManager& m, int maxSteps = 20) {
    // Step returns nonzero once the script has ended, so 1 means the whole script ran inside a
    // single Step without waiting a frame.
    for (int n = 1; n <= maxSteps; ++n) {
      if (m.Step()) return n;
    }
    return -1;
  }

  // Runs the script to its end and gives number 201, where the scripts below
  // write 1 when a condition holds and 2 when it jumped.
  i32 RunCondition(const EvAsm& condition) {
    // The condition is copied and the tail is appended: falling through writes 1 to number 201 and
    // ends, and the jump target "no" writes 2. Number 201 is reset to 0 first, so a 0 result means
    // neither branch ran.
    EvAsm a = condition;
    a.Op(SET_VALUE, FLUG, 201, 1).Op(END).Mark("no").Op(SET_VALUE, FLUG, 201, 2).Op(END);
    Put("if.dat", a);
    GameFlags->SetNum(201, 0);
    CEventManager m(nullptr, 0, "if.dat");
    EXPECT_EQ(StepsToEnd(m), 1);
    return GameFlags->GetNum(201);
  }

  // Runs the script as the game's event through the event mode's runner,
  // frame by frame, until it ends: the frames it took, or -1 when it did not
  // end within 100.
  int FramesToEnd(const EvAsm& script) {
    // Pending mode requests are cleared first, so the EV request for run.dat is the only one. Each
    // pass is one frame of RunEventMode, which returns true once the event is over.
    Put("run.dat", script);
    ClearModeRequests();
    RequestMode(EV, static_cast<u32>(-1), 0, "run.dat");
    for (int n = 1; n <= 100; ++n) {
      if (world().hud.RunEventMode()) return n;
    }
    return -1;
  }

  // A field character of the code in chara slot `slot` with statA.
  CChara& Place(i32 slot, u8 code, i32 statA) {
    // Writes straight into the world's chara array at index slot. stay carries the character code
    // that script selectors match, and every other field keeps what MakeWorld left there.
    CChara& c = world().charas[slot];
    c.stay = code;
    c.kind = KIND_CHARA;
    c.statA = statA;
    return c;
  }
};

// number 200 counts passes through the body and number 202 counts arrivals after LOOP_END, which
// must be exactly one for every count.
TEST_F(EventFlags, LoopsRunTheirBodyByCount) {
  // A count of 0 or 1 (and a negative one) runs the body once.
  const struct {
    i32 count;
    i32 passes;
  } cases[] = {{3, 3}, {0, 1}, {1, 1}, {-5, 1}, {2, 2}};
  for (const auto& c : cases) {
    Put("loop.dat", EvAsm()
                        .Op(LOOP, c.count)
                        .Op(ADD_VALUE, FLUG, 200, 1)
                        .Op(LOOP_END)
                        .Op(ADD_VALUE, FLUG, 202, 1)
                        .Op(END));
    // GameFlags outlives each case, so both counters are zeroed before every run.
    GameFlags->SetNum(200, 0);
    GameFlags->SetNum(202, 0);
    CEventManager m(nullptr, 0, "loop.dat");
    EXPECT_EQ(StepsToEnd(m), 1) << "LOOP " << c.count;
    EXPECT_EQ(GameFlags->GetNum(200), c.passes) << "LOOP " << c.count;
    EXPECT_EQ(GameFlags->GetNum(202), 1) << "LOOP " << c.count;
    // loopCount must be back at 0 once the loop is done, so a later LOOP starts fresh.
    EXPECT_EQ(m.loopCount, 0);
  }
}

TEST_F(EventFlags, EveryConditionGoesOnWhenItHoldsAndJumpsWhenNot) {
  // With area 0x1A and blocks 1 and 0, the table expects IF_AREA 0x1A01 to match and 0x1A10 to
  // jump.
  world().map.area = 0x1A;
  world().map.b1 = 1;
  world().map.b2 = 0;
  // mapflug 0x6 holds the bits 2 and 4. IF_AREAFLAG 0x4 shares bit 4 and goes on, while 0x9 (8 and
  // 1) shares none and jumps.
  world().map.mapflug = 0x6;
  // Code 40 with statA 7: the case "chara code" reads value 19 of code 40 and compares it with 7,
  // as FlagsAndValuesReachTheirTargets later writes statA through value 19.
  Place(5, 40, 7);
  Place(6, 2, 0);  // ally code 2 as a field character, not the live ally
  // The live ally for selector 3 is slot 10 with statA 44. The case with 0x113 shows that the
  // value's low byte, 19, selects statA there too.
  AllyCharas[3] = &Place(10, 3, 44);
  // Bit 300 is set and bit 301 is clear. Number 210 holds 5, so comparison 0 goes on against 6 but
  // not 5, comparison 2 goes on against 4, and comparison 3 jumps against an equal 5.
  GameFlags->SetBit(300, true);
  GameFlags->SetNum(210, 5);

  const struct {
    const char* what;
    EvAsm script;
    i32 result;  // 1 goes on, 2 jumps
  } cases[] = {
      {"IF_BIT_SET set", EvAsm().Op(IF_BIT_SET, 300, "no"), 1},
      {"IF_BIT_SET clear", EvAsm().Op(IF_BIT_SET, 301, "no"), 2},
      {"IF_BIT_SET negative counts as set", EvAsm().Op(IF_BIT_SET, -1, "no"), 1},
      {"IF_AREA equal", EvAsm().Op(IF_AREA, 0x1A01, "no"), 1},
      {"IF_AREA other block", EvAsm().Op(IF_AREA, 0x1A10, "no"), 2},
      {"IF_AREAFLAG shared bit", EvAsm().Op(IF_AREAFLAG, 0x4, "no"), 1},
      {"IF_AREAFLAG no bit", EvAsm().Op(IF_AREAFLAG, 0x9, "no"), 2},
      {"IF_VALUE FLUG less", EvAsm().Op(IF_VALUE, FLUG, 210, 0, 6, "no"), 1},
      {"IF_VALUE FLUG not less", EvAsm().Op(IF_VALUE, FLUG, 210, 0, 5, "no"), 2},
      {"IF_VALUE FLUG equal", EvAsm().Op(IF_VALUE, FLUG, 210, 1, 5, "no"), 1},
      {"IF_VALUE FLUG greater", EvAsm().Op(IF_VALUE, FLUG, 210, 2, 4, "no"), 1},
      {"IF_VALUE comparison 3 with an equal value", EvAsm().Op(IF_VALUE, FLUG, 210, 3, 5, "no"), 2},
      {"IF_VALUE comparison 0x103 reads its low byte",
       EvAsm().Op(IF_VALUE, FLUG, 210, 0x103, 4, "no"), 1},
      {"IF_VALUE chara code", EvAsm().Op(IF_VALUE, 40, 19, 1, 7, "no"), 1},
      {"IF_VALUE chara code, other value", EvAsm().Op(IF_VALUE, 40, 19, 1, 8, "no"), 2},
      {"IF_VALUE missing chara compares 0", EvAsm().Op(IF_VALUE, 41, 19, 1, 0, "no"), 1},
      {"IF_VALUE absent ally reads 0", EvAsm().Op(IF_VALUE, 2, 19, 1, 0, "no"), 1},
      {"IF_VALUE live ally", EvAsm().Op(IF_VALUE, 3, 0x113, 1, 44, "no"), 1},
      {"IF_VALUE live ally, other value", EvAsm().Op(IF_VALUE, 3, 19, 0, 44, "no"), 2},
      {"IF_VALUE selector 0 matches no free record", EvAsm().Op(IF_VALUE, 0, 19, 1, 0, "no"), 1},
      {"IF_CHARA present", EvAsm().Op(IF_CHARA, 40, "no"), 1},
      {"IF_CHARA low byte", EvAsm().Op(IF_CHARA, 0x128, "no"), 1},
      {"IF_CHARA absent", EvAsm().Op(IF_CHARA, 41, "no"), 2},
      {"IF_CHARA 0 is no character", EvAsm().Op(IF_CHARA, 0, "no"), 2},
      {"IF_BIT FLUG set, expected set", EvAsm().Op(IF_BIT, FLUG, 300, 7, "no"), 1},
      {"IF_BIT FLUG set, expected clear", EvAsm().Op(IF_BIT, FLUG, 300, 0, "no"), 2},
      {"IF_BIT FLUG clear, expected clear", EvAsm().Op(IF_BIT, FLUG, 301, 0, "no"), 1},
  };
  // Each case runs as its own script, so one case's writes to number 201 cannot leak into the
  // next.
  for (const auto& c : cases) EXPECT_EQ(RunCondition(c.script), c.result) << c.what;
  // AllyCharas is global and would otherwise keep pointing into this test's world.
  AllyCharas[3] = nullptr;
}

TEST_F(EventFlags, IndicesOutsideTheStoreAreIgnoredOnWritesAndReadAsTheStoreReadsThem) {
  // Set bits and numbers at both ends of the store, live and in system.dat,
  // so that an index folded into the store would read or change one of them.
  game_->MakeSaveData();
  // Both ends of the store hold set bits and the number 9, so any out-of-range index folded into
  // the store would read 9 or change one of them.
  for (const i32 end : {0, FLAG_BIT_COUNT - 1}) {
    GameFlags->SetBit(end, true);
    GameFlags->SetNum(end, 9);
  }
  // system.dat is written from the live store and its bytes are kept, so any change to the file
  // can be seen later.
  CreateSystemData();
  const std::vector<u8> systemData = game_->Read("SaveData/system.dat");
  ASSERT_EQ(systemData.size(), FlagStoreFile::SIZE);

  // The table expects IF_BIT and IF_BIT_SET to treat -7 and -1 as set and 1024 and 5000 as clear.
  const i32 indices[] = {-7, -1, 1024, 5000};
  const struct {
    const char* what;
    // A plain function pointer: each lambda captures nothing, so it converts.
    EvAsm (*command)(i32 index);
    i32 result[4];  // by index: 1 goes on, 2 jumps
    const char* logged = nullptr;  // the debug log's line
  } cases[] = {
      {"SET_BIT", [](i32 i) { return EvAsm().Op(SET_BIT, static_cast<u32>(i), 0); }, {1, 1, 1, 1}},
      {"BIT FLUG", [](i32 i) { return EvAsm().Op(BIT, FLUG, i, 0); }, {1, 1, 1, 1}},
      {"BIT SYSTEM", [](i32 i) { return EvAsm().Op(BIT, SYSTEM, i, 0); }, {1, 1, 1, 1}},
      {"SET_VALUE FLUG", [](i32 i) { return EvAsm().Op(SET_VALUE, FLUG, i, 77); }, {1, 1, 1, 1}},
      {"SET_VALUE SYSTEM", [](i32 i) { return EvAsm().Op(SET_VALUE, SYSTEM, i, 77); },
       {1, 1, 1, 1}},
      {"ADD_VALUE FLUG", [](i32 i) { return EvAsm().Op(ADD_VALUE, FLUG, i, 5); }, {1, 1, 1, 1}},
      {"NUMBER", [](i32 i) { return EvAsm().Op(NUMBER, "-", i); }, {1, 1, 1, 1}},
      {"DEBG", [](i32 i) { return EvAsm().Op(DEBG, FLUG, i); }, {1, 1, 1, 1},
       "event DEBG通過。値 = 0"},
      {"IF_VALUE FLUG reads 0", [](i32 i) { return EvAsm().Op(IF_VALUE, FLUG, i, 1, 0, "no"); },
       {1, 1, 1, 1}},
      {"IF_BIT FLUG, expected set", [](i32 i) { return EvAsm().Op(IF_BIT, FLUG, i, 1, "no"); },
       {1, 1, 2, 2}},
      {"IF_BIT FLUG, expected clear", [](i32 i) { return EvAsm().Op(IF_BIT, FLUG, i, 0, "no"); },
       {2, 2, 1, 1}},
      {"IF_BIT SYSTEM, expected set", [](i32 i) { return EvAsm().Op(IF_BIT, SYSTEM, i, 1, "no"); },
       {1, 1, 2, 2}},
      {"IF_BIT SYSTEM, expected clear",
       [](i32 i) { return EvAsm().Op(IF_BIT, SYSTEM, i, 0, "no"); }, {2, 2, 1, 1}},
      {"IF_BIT_SET", [](i32 i) { return EvAsm().Op(IF_BIT_SET, i, "no"); }, {1, 1, 2, 2}},
  };
  // The log is local to this test, which is why TearDown removes the hook.
  std::vector<std::string> log;
  KeepDebugLogForTesting(&log);
  // Every command runs at every index. After each run the store image, system.dat and the log must
  // be unchanged, except for the one line DEBG writes.
  for (const auto& c : cases) {
    for (int k = 0; k < 4; ++k) {
      GameFlags->SetNum(201, 0);
      log.clear();
      const std::vector<u8> store = GameFlags->BuildImage();
      EvAsm a = c.command(indices[k]);
      a.Op(SET_VALUE, FLUG, 201, 1).Op(END).Mark("no").Op(SET_VALUE, FLUG, 201, 2).Op(END);
      // frames keeps -1 if the run died in a fatal error before FramesToEnd returned, so both
      // checks are needed.
      int frames = -1;
      EXPECT_EQ(FatalText([&] { frames = FramesToEnd(a); }), "") << c.what << " " << indices[k];
      EXPECT_NE(frames, -1) << c.what << " " << indices[k];
      EXPECT_EQ(GameFlags->GetNum(201), c.result[k]) << c.what << " " << indices[k];
      // The script itself wrote number 201, so it is zeroed again before the image is compared
      // with the snapshot.
      GameFlags->SetNum(201, 0);
      EXPECT_EQ(GameFlags->BuildImage(), store) << c.what << " " << indices[k];
      EXPECT_EQ(game_->Read("SaveData/system.dat"), systemData) << c.what << " " << indices[k];
      const std::vector<std::string> logged =
          c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{};
      EXPECT_EQ(log, logged) << c.what << " " << indices[k];
    }
  }

  // NUMBER prints the 0 the store reads there: the text of an index inside
  // the store that holds 0, not the 9 at either end.
  const auto printed = [&](i32 index) {
    // A fresh manager prints one digit per Step, and the whole text texture is compared as an
    // image.
    Put("num.dat", EvAsm().Op(NUMBER, "-", index).Op(STOP));
    CEventManager m(nullptr, 0, "num.dat");
    m.Step();  // one digit, one text tick
    std::vector<u32> texels;
    EXPECT_TRUE(KitTesting::ReadTexture(m.textTexture, texels));
    return texels;
  };
  // Number 300 is never written in this test, so its picture is the picture of a 0.
  const std::vector<u32> zero = printed(300);
  // Without this guard, equal pictures for 9 and 0 would make the loop below prove nothing.
  ASSERT_FALSE(printed(0) == zero) << "a 9 and a 0 print alike";
  for (const i32 index : indices) EXPECT_TRUE(printed(index) == zero) << "NUMBER " << index;
}

TEST_F(EventFlags, SystemSelectorReadsAndWritesSystemDatInTheFile) {
  game_->MakeSaveData();
  GameFlags->SetNum(9, 77);  // the continue gauge starts at 0 in a new file
  // SYSTEM writes go to the file: bit 6 and number 9. The test expects the file's number 9 to stay
  // 55 after ADD_VALUE.
  Put("sys.dat", EvAsm()
                     .Op(BIT, SYSTEM, 6, 1)
                     .Op(SET_VALUE, SYSTEM, 9, 55)
                     .Op(ADD_VALUE, SYSTEM, 9, 5)  // adds nothing
                     .Op(END));
  CEventManager m(nullptr, 0, "sys.dat");
  EXPECT_EQ(StepsToEnd(m), 1);
  // The script's own SYSTEM writes created the file, since MakeSaveData does not write system.dat
  // here.
  EXPECT_TRUE(game_->Exists("SaveData/system.dat"));
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, 6), 1);
  EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, 9), 55);
  // Nothing of it went into the live store.
  EXPECT_FALSE(GameFlags->GetBit(6));
  EXPECT_EQ(GameFlags->GetNum(9), 0);  // CreateSystemData zeroed it before writing

  // IF_BIT SYSTEM reads the file each time, not the store.
  EXPECT_EQ(RunCondition(EvAsm().Op(IF_BIT, SYSTEM, 6, 1, "no")), 1);
  // The file's bit 6 is cleared while the live bit 6 is set, so a jump proves that IF_BIT SYSTEM
  // read the file.
  const u8 clear = 0;
  ASSERT_TRUE(SaveSysData(SYSDATA_BIT, 6, &clear));
  GameFlags->SetBit(6, true);
  EXPECT_EQ(RunCondition(EvAsm().Op(IF_BIT, SYSTEM, 6, 1, "no")), 2);
}

TEST_F(EventFlags, FlagsAndValuesReachTheirTargets) {
  // a and b share code 40, other has 41 and partner has 50. EvPntChara makes partner the EV_PNT
  // target, and NUM_PARTY 0 leaves Party matching nobody.
  CChara& a = Place(5, 40, 10);
  CChara& b = Place(9, 40, 20);
  CChara& other = Place(7, 41, 30);
  CChara& partner = Place(8, 50, 1);
  EvPntChara = &partner;
  GameFlags->SetNum(NUM_PARTY, 0);
  // Bit 311 and bit 312 are set beforehand, so clearing them is visible. Number 220 goes -9 then
  // +4, giving -5. Code 40's statA goes to 3 then +2, giving 5 on both a and b.
  Put("val.dat", EvAsm()
                     .Op(SET_BIT, 310, 1)
                     .Op(SET_BIT, 311, 0)
                     .Op(BIT, FLUG, 312, 0x100)  // low byte 0: clear
                     .Op(BIT, FLUG, 313, 0x101)
                     .Op(SET_VALUE, FLUG, 220, -9)
                     .Op(ADD_VALUE, FLUG, 220, 4)
                     .Op(SET_VALUE, 0x128, 19, 3)  // every chara of code 40
                     .Op(ADD_VALUE, 40, 19, 2)
                     .Op(SET_VALUE, EV_PNT, 20, 8)
                     .Op(ADD_VALUE, EV_PNT, 20, 3)
                     .Op(SET_VALUE, Party, 19, 99)  // nobody follows: no one changes
                     .Op(ADD_VALUE, Party, 19, 99)
                     .Op(ADD_VALUE, SYSTEM, 19, 99)
                     .Op(DEBG, FLUG, 220)
                     .Op(DEBG, 3, 19)  // an absent ally reads 0
                     .Op(END));
  GameFlags->SetBit(311, true);
  GameFlags->SetBit(312, true);
  CEventManager m(nullptr, 0, "val.dat");
  EXPECT_EQ(StepsToEnd(m), 1);
  EXPECT_TRUE(GameFlags->GetBit(310));
  EXPECT_FALSE(GameFlags->GetBit(311));
  EXPECT_FALSE(GameFlags->GetBit(312));
  EXPECT_TRUE(GameFlags->GetBit(313));
  EXPECT_EQ(GameFlags->GetNum(220), -5);
  EXPECT_EQ(a.statA, 5);
  EXPECT_EQ(b.statA, 5);
  EXPECT_EQ(other.statA, 30);
  // EV_PNT's value 20 lands in statB: 8 then +3 gives 11, and statA keeps its 1.
  EXPECT_EQ(partner.statB, 11);
  EXPECT_EQ(partner.statA, 1);
  // No write may reach a free record, whatever the selector.
  for (const CChara& c : world().charas) {
    if (!c.IsLive()) {
      EXPECT_EQ(c.statA, 0);
    }
  }

  // Party follows number 144.
  GameFlags->SetNum(NUM_PARTY, 41);
  // NUM_PARTY now holds 41, so Party reaches other and leaves code 40 alone.
  Put("party.dat", EvAsm().Op(SET_VALUE, Party, 19, 12).Op(END));
  CEventManager p(nullptr, 0, "party.dat");
  EXPECT_EQ(StepsToEnd(p), 1);
  EXPECT_EQ(other.statA, 12);
  EXPECT_EQ(a.statA, 5);

  // Sums stop at the i32 limits.
  a.statA = 0x7FFFFFF0;
  // 0x7FFFFFF0 plus 0x100 would pass the i32 limit; the test expects it to stop at 0x7FFFFFFF.
  Put("sat.dat", EvAsm().Op(ADD_VALUE, 40, 19, 0x100).Op(END));
  CEventManager s(nullptr, 0, "sat.dat");
  EXPECT_EQ(StepsToEnd(s), 1);
  EXPECT_EQ(a.statA, 0x7FFFFFFF);
  // EvPntChara is global and points into this test's world.
  EvPntChara = nullptr;
}

TEST_F(EventFlags, SetRestartThenLoadRestoresThatMomentWithTheGivenPlace) {
  GameFlags->SetNum(NUM_HERO_DEST_MAP, 0x0100);
  GameFlags->SetNum(NUM_HERO_ENTRY_DIR, 2);
  GameFlags->SetNum(NUM_ALLY_X + 1, 11);
  GameFlags->SetNum(NUM_ALLY_Y + 1, 12);
  GameFlags->SetNum(230, 7);
  // The IF_VALUE proves that SET_RESTART left the live destination map at 0x0100. Number 230 is
  // then changed to 9 before LOAD 1.
  Put("rs.dat", EvAsm()
                    .Op(SET_RESTART, 0x0203, 4, 100, "-")
                    .Op(IF_VALUE, FLUG, NUM_HERO_DEST_MAP, 1, 0x0100, "bad")
                    .Op(SET_VALUE, FLUG, 230, 9)
                    .Op(LOAD, 1)
                    .Mark("bad")
                    .Op(END));
  CEventManager m(nullptr, 0, "rs.dat");
  // LOAD does not end the script: Step returns 0 and the SCROLL request takes over.
  EXPECT_EQ(m.Step(), 0);
  EXPECT_EQ(GameFlags->GetNum(230), 7);
  // 230 is back to 7, as at SET_RESTART, while the place fields carry SET_RESTART's arguments.
  EXPECT_EQ(GameFlags->GetNum(NUM_HERO_DEST_MAP), 0x0203);
  EXPECT_EQ(GameFlags->GetNum(NUM_HERO_ENTRY_DIR), 4);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_X + 1), 100);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_Y + 1), 12);  // "-" kept it
  EXPECT_EQ(GameFlags->GetNum(F_sys_nxtload), 0);
  EXPECT_EQ(CurrentRequest.mode, SCROLL);
  // Both LOAD tests expect the map code just above the request's low byte: 0x0203 here and 0x4001
  // below.
  EXPECT_EQ(CurrentRequest.param, 0x20334u);
  EXPECT_EQ(m.ani_move, 0);
  EXPECT_EQ(m.para_move, 0);
}

TEST_F(EventFlags, LoadZeroReadsTheSlotInNumberZero) {
  game_->MakeSaveData();
  GameFlags->SetNum(NUM_HERO_DEST_MAP, 0x7FFF4001);  // only the low 16 bits are a map code
  GameFlags->SetNum(240, 33);
  ASSERT_TRUE(GameFlags->SaveFile("SaveData\\svdata03.dat"));
  GameFlags->ClearLive();
  // The live store is wiped and only the slot number, 3, is left in it for LOAD 0 to read.
  GameFlags->SetNum(F_sys_nxtload, 3);
  Put("ld.dat", EvAsm().Op(LOAD, 0));
  CEventManager m(nullptr, 0, "ld.dat");
  EXPECT_EQ(m.Step(), 0);
  EXPECT_EQ(GameFlags->GetNum(240), 33);
  // The slot number survives the load even though the file was saved before it was set.
  EXPECT_EQ(GameFlags->GetNum(F_sys_nxtload), 3);
  EXPECT_EQ(CurrentRequest.mode, SCROLL);
  EXPECT_EQ(CurrentRequest.param, 0x400134u);
}

// The pending EV request gets replaced entirely: param becomes -1, delay 0, and the new name.
TEST_F(EventFlags, CallEventReplacesThePendingEventAndGameEndQuits) {
  PendingRequest.mode = EV;
  PendingRequest.param = 5;
  PendingRequest.delay = 3;
  std::snprintf(PendingRequest.name, sizeof PendingRequest.name, "first.dat");
  Put("call.dat", EvAsm().Op(CALL_EVENT, "stt_1a01.dat").Op(GAME_END).Op(END));
  CEventManager m(nullptr, 0, "call.dat");
  EXPECT_EQ(m.Step(), 0);
  EXPECT_EQ(PendingRequest.mode, EV);
  EXPECT_EQ(PendingRequest.param, 0xFFFFFFFFu);
  EXPECT_EQ(PendingRequest.delay, 0);
  EXPECT_STREQ(PendingRequest.name, "stt_1a01.dat");
  EXPECT_EQ(QuitRequest, 1);
  EXPECT_EQ(m.pc, 35u);  // GAME_END stands on itself
  EXPECT_EQ(m.finished, 0);
  // QuitRequest is global, so it is reset before later tests.
  QuitRequest = 0;
}

TEST_F(EventFlags, SwitchesByIndex) {
  Put("sw.dat", EvAsm()
                    .Op(EV_SWITCH, 0, 0)
                    .Op(EV_SWITCH, 1, 0)
                    .Op(EV_SWITCH, 2, 0)
                    .Op(EV_SWITCH, 4, 1)
                    .Op(EV_SWITCH, 5, 1)
                    .Op(EV_SWITCH, 7, 1)
                    .Op(EV_SWITCH, 3, 1)
                    .Op(STOP)
                    .Label(1)
                    .Op(EV_SWITCH, 3, 0)
                    .Op(EV_SWITCH, 6, 1)
                    .Op(EV_SWITCH, 5, 0)
                    .Op(STOP));
  CEventManager m(nullptr, 0, "sw.dat");
  // The first block runs up to its STOP. CtrlGoto(1) then starts the second block at Label 1.
  m.Step();
  EXPECT_EQ(m.skip, 0);
  EXPECT_EQ(m.skipctrl, 0);
  EXPECT_EQ(m.ani_move, 0);
  EXPECT_EQ(m.para_move, 0);
  EXPECT_EQ(m.col_bullet, 1);
  // text_trans and textAlpha change together: 1 goes with alpha 0 here, and 0 with 255 after the
  // second block.
  EXPECT_EQ(m.text_trans, 1);
  EXPECT_EQ(m.textAlpha, 0);
  EXPECT_EQ(m.drawsnap, 1);
  m.CtrlGoto(1);
  m.Step();
  EXPECT_EQ(m.drawsnap, 0);
  EXPECT_EQ(m.skip, 0);
  EXPECT_EQ(m.skipctrl, 1);
  EXPECT_EQ(m.text_trans, 0);
  EXPECT_EQ(m.textAlpha, 255);
}

TEST_F(EventFlags, ScreenModeSwitchesOnlyWhenTheModeDiffers) {
  const bool initial = IsFullScreen();
  // Repeats must change nothing. Mode 5 counts as full screen like 1, since only zero means
  // windowed.
  for (const i32 mode : {1, 1, 0, 0, 5}) {
    Put("sm.dat", EvAsm().Op(SCREEN_MODE, mode).Op(END));
    CEventManager m(nullptr, 0, "sm.dat");
    const i32 lost = KitTesting::DeviceLostCount();
    // A real switch is expected to lose the device exactly once, and an unchanged mode not at all.
    const bool changes = IsFullScreen() != (mode != 0);
    EXPECT_EQ(StepsToEnd(m), 1);
    EXPECT_EQ(IsFullScreen(), mode != 0) << mode;
    EXPECT_EQ(KitTesting::DeviceLostCount() - lost, changes ? 1 : 0) << mode;
  }
  // The global screen state goes back to how the test found it.
  if (IsFullScreen() != initial) ToggleScreenMode();
}

TEST_F(EventFlags, KeyApplyValidatesSavesAndAssigns) {
  game_->MakeSaveData();
  // The pads hold 255 and the keys hold 0x1C first. The test expects the pads to become 0 to 3 and
  // the first key to be stored as 0x2C, with the other three kept.
  const i32 keys[4] = {0x1C, 0x2F, 0x2E, 0x2D};
  for (i32 i = 0; i < 4; ++i) {
    GameFlags->SetNum(NUM_KEY_BUTTON_0 + i, keys[i]);
    GameFlags->SetNum(NUM_PAD_BUTTON_0 + i, 255);
  }
  Put("ka.dat", EvAsm().Op(KEY_APPLY).Op(END));
  CEventManager m(nullptr, 0, "ka.dat");
  EXPECT_EQ(StepsToEnd(m), 1);
  const i32 wantKeys[4] = {0x2C, 0x2F, 0x2E, 0x2D};
  for (i32 i = 0; i < 4; ++i) {
    EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, 5 + i), wantKeys[i]) << i;
    // Pads read back from system.dat numbers 1 to 4 and keys from 5 to 8, and the live KeyAssign
    // and PadAssign arrays match them.
    EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, 1 + i), i) << i;
    EXPECT_EQ(KeyAssign[i], wantKeys[i]) << i;
    EXPECT_EQ(PadAssign[i], i) << i;
  }
}

// The inode of each written file synced, in order; folders are left out.
std::vector<ino_t> SyncedFiles;
// The hook returns true for every descriptor, so recording never changes the outcome of a sync.
bool RecordSync(int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) SyncedFiles.push_back(st.st_ino);
  return true;
}

TEST_F(EventFlags, SettingsWrittenInOneStepReachTheDiskInOneSync) {
  game_->MakeSaveData();
  CreateSystemData();
  struct stat st;
  ASSERT_EQ(stat(game_->PathOf("SaveData/system.dat").c_str(), &st), 0);
  // Every expected sync list is just system.dat's inode, once.
  const std::vector<ino_t> once = {st.st_ino};
  SetFileSyncHookForTesting(&RecordSync);

  // Outside a step (the screen-mode key, the status menu) each setting
  // written is synced at once.
  SyncedFiles.clear();
  // Each SaveSysData outside a script step syncs system.dat at once.
  for (const i32 key : {0x2C, 0x2D}) {
    ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0, &key));
    EXPECT_EQ(SyncedFiles, once);
    SyncedFiles.clear();
  }

  // KEY_APPLY writes eight numbers, each seen by the next read, and the file
  // is synced once when the step ends.
  for (i32 i = 0; i < 4; ++i) {
    GameFlags->SetNum(NUM_KEY_BUTTON_0 + i, 0x10 + i);
    GameFlags->SetNum(NUM_PAD_BUTTON_0 + i, 3 - i);
  }
  // Eight writes inside one Step must still give a single sync of the file.
  Put("ka.dat", EvAsm().Op(KEY_APPLY).Op(END));
  CEventManager m(nullptr, 0, "ka.dat");
  EXPECT_EQ(StepsToEnd(m), 1);
  EXPECT_EQ(SyncedFiles, once);
  for (i32 i = 0; i < 4; ++i) {
    EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0 + i), 0x10 + i) << i;
    EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, NUM_PAD_BUTTON_0 + i), 3 - i) << i;
  }
}

TEST_F(EventFlags, BadScriptsEndInTheirMessages) {
  game_->MakeSaveData();
  const struct {
    const char* what;
    EvAsm script;
    // LOAD 0 reads its slot from number 0, so each case sets it.
    i32 slot;  // number 0
    const char* message;
  } cases[] = {
      {"IF_BIT selector", EvAsm().Op(IF_BIT, 5, 1, 1, 0), 0,
       "命令IF_BIT第1引数で、不正な値5が渡されました。"},
      {"BIT selector", EvAsm().Op(BIT, EV_PNT, 1, 1), 0,
       "命令BIT第1引数で、不正な値fffffffeが渡されました。"},
      {"LOAD slot 13", EvAsm().Op(LOAD, 0), 13, "セーブデータの番号 13 は不正です。"},
      {"LOAD slot 0", EvAsm().Op(LOAD, 0), 0, "セーブデータの番号 0 は不正です。"},
      {"LOAD of a missing save", EvAsm().Op(LOAD, 0), 2,
       "セーブデータ SaveData\\svdata02.dat を読み込めませんでした。"},
      {"LOOP_END without LOOP", EvAsm().Op(LOOP_END), 0,
       "イベントdat event\\bad.dat の 0 バイト目で、LOOPのないLOOP_ENDが見つかりました。"},
      {"DEBG selector", EvAsm().Op(DEBG, 0, 1), 0,
       "イベント命令DEBGの指定キャラは、-1または、0x1～0xfの範囲です。"},
      {"CALL_EVENT outside the game", EvAsm().Op(CALL_EVENT, "..\\x.dat"), 0,
       "イベントdat event\\bad.dat の 0 バイト目で、CALL_EVENTのイベント名が不正です。"},
      {"CALL_EVENT of 32 bytes", EvAsm().Op(CALL_EVENT, "abcdefghijklmnopqrstuvwxyz01.dat"), 0,
       "イベントdat event\\bad.dat の 0 バイト目で、CALL_EVENTのイベント名が不正です。"},
      {"a condition's jump out of the script", EvAsm().Op(IF_CHARA, 41, 500), 0,
       "イベントdat event\\bad.dat の 0 バイト目で、飛び先がスクリプトの外です。"},
  };
  for (const auto& c : cases) {
    Put("bad.dat", c.script);
    // The slot is written through F_sys_nxtload, which the LOAD cases read.
    GameFlags->SetNum(F_sys_nxtload, c.slot);
    CEventManager m(nullptr, 0, "bad.dat");
    EXPECT_EQ(FatalText([&] { m.Step(); }), c.message) << c.what;
  }
  // None of the failing scripts left an event or mode request pending.
  EXPECT_EQ(PendingRequest.mode, NONE);
}

}  // namespace
