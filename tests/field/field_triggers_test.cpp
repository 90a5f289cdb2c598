// The field's triggers: step events and marker cells, block exits at the
// screen edges, the menu button, the talk with a character, and their order
// within one field frame.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/input.h"
#include "app/key_assign.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "tests/field/map/map_fixture.h"
#include "tests/support/written_math_tables.h"

namespace maptest {
namespace {

constexpr u8 kArea = 0x40;
constexpr u32 kTriggerParam = 0xFFFFFFFF;

// The heroine's frames: standing in eight facings (0..7), walking (8..15)
// and a swing that allows no motion change (16..23).
constexpr u16 kHeroStand = 0, kHeroWalk = 8, kHeroSwing = 16;
// A talk partner's: standing in four facings (0..3) and a busy motion that
// refuses to stand (4..7).
constexpr u16 kPartnerStand = 0, kPartnerBusy = 4;
constexpr u8 kPartner = 0x40;

FrameFileDesc Walker(std::initializer_list<std::pair<u8, u16>> motions, u8 directions) {
  FrameFileDesc f;
  f.header.flugHit = 0x2 | 0x30;
  f.header.hitrectSx = 8, f.header.hitrectSy = 6, f.header.hitrectEx = 8, f.header.hitrectEy = 2;
  for (const auto& [motion, mask] : motions) {
    MotionRunDesc run;
    run.motion = motion;
    run.directions = directions;
    run.motionMask = mask;
    AddMotion(&f, run);
  }
  return f;
}

class Triggers : public MapWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MapWorldTest::SetUp());
    fieldtest::LoadWrittenMathTables();
    // The heroine's own frame file, so the block entry keeps her entry.
    const u16 free = 1 << STOPA | 1 << MOVEA | 1 << ACTIONA;
    WriteFrames(PLAYER_FRAME_FILE, Walker({{STOPA, free}, {MOVEA, free}, {ACTIONA, 0}}, 8));
    UnloadCharaEntry(PLAYER_ENTRY_SLOT);
    LoadCharaEntry(CODE_PLAYER, PLAYER_FRAME_FILE, "m.dat", PLAYER_ENTRY_SLOT);
    WriteFrames("partner.dat", Walker({{STOPA, 1 << STOPA}, {ACTIONA, 0}}, 4));
  }

  // Enters block (b1, b2) of area 0x40 with the heroine at (x, y) walking,
  // mapflug set to `flags` afterwards and no mode requested.
  CChara& Enter(const BlockDesc& block, AreaBlockDesc entry, f32 x, f32 y, u32 flags = 0) {
    LoadArea({{entry, block}}, kArea);
    GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(kArea, entry.b1, entry.b2));
    GameFlags->SetNum(NUM_ALLY_FRAME + CODE_PLAYER, kHeroWalk);
    map().EnterBlock(entry.b1, entry.b2);
    CChara& heroine = world().charas[0];
    EXPECT_EQ(heroine.stay, CODE_PLAYER);
    heroine.pos_x = x;
    heroine.pos_y = y;
    map().mapflug = flags;
    ClearModeRequests();
    return heroine;
  }

  CChara* Partner(u8 code, u16 frame, f32 x, f32 y, i32 flug_ev) {
    LoadCharaEntry(code, "partner.dat", "m.dat", -1);
    CChara* c = world().CreateChara(code, frame, x, y, 0.0f, nullptr, static_cast<u32>(flug_ev));
    EXPECT_NE(c, nullptr);
    return c;
  }
};

TEST_F(Triggers, StepEventsMarkersAndSwitchesUnderHerFeet) {
  struct Case {
    const char* what;
    u32 mapflug;
    u16 attr;
    const char* event;  // null: none requested
    u32 mapflugAfter;
  } cases[] = {
      {"an event cell", 0, 0x1500, "fld_4032_15.dat", 0},
      {"0x21 starts in a locked undecided block", 0x2000, 0x2100, "fld_4032_21.dat", 0x2000},
      {"0x20 waits there", 0x2000, 0x2000, nullptr, 0x2000},
      {"and starts once cleared", 0x2001, 0x2000, "fld_4032_20.dat", 0x2001},
      {"or failed", 0x2002, 0x2000, "fld_4032_20.dat", 0x2002},
      {"a marker cell", 0, 0x0010, nullptr, 0x10},
      {"a switch", 0, 0x0080, nullptr, 0x80},
      {"a switch in a decided block", 0x1, 0x0090, nullptr, 0x11},
      {"an upside-down block reads nothing", 0x10000, 0x1590, nullptr, 0x10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockDesc block;
    block.attr[3][3] = c.attr;  // the cell under (100, 100)
    Enter(block, Entry("s.mpf", 2, 3), 100.0f, 100.0f, c.mapflug);
    LastStepEvent = 0;
    world().CheckStepEvent();
    EXPECT_EQ(map().mapflug, c.mapflugAfter);
    if (c.event) {
      EXPECT_EQ(CurrentRequest.mode, EV);
      EXPECT_EQ(CurrentRequest.param, kTriggerParam);
      EXPECT_STREQ(CurrentRequest.name, c.event);
      EXPECT_EQ(LastStepEvent, c.attr >> 8);
    } else {
      EXPECT_EQ(CurrentRequest.mode, NONE);
      EXPECT_EQ(LastStepEvent, 0);
    }
    NewArea();
  }
}

TEST_F(Triggers, EdgesLeadOutWhereTheBlockHasExitsAndAlwaysHoldHerOnScreen) {
  AreaBlockDesc entry = Entry("e.mpf", 0, 0);
  entry.exits[AreaBlockDesc::UP] = {0x40, 0, 1, 5};
  entry.exits[AreaBlockDesc::RIGHT] = {0x41, 3, 4, 2};
  entry.exits[AreaBlockDesc::DOWN] = {0x42, 7, 2, 0};
  BlockDesc block;
  block.attr[0][12] = 0x2;  // solid in the top row at x 384..415
  block.attr[0][14] = 0x4;  // other bits do not stop the exit
  constexpr i32 kUnset = -7;
  struct Case {
    const char* what;
    f32 x, y;
    u32 mapflug;
    u32 param;  // 0: nothing requested
    i32 dest, arriveFrame, arriveX, arriveY;
    f32 heldX, heldY;
  } cases[] = {
      {"right", 630.0f, 200.75f, 0, 0x414321, 0x4143, 2, 20, 200, 624.0f, 200.75f},
      {"left without an exit only clamps", 10.0f, 200.0f, 0, 0, kUnset, kUnset, kUnset, kUnset,
       16.0f, 200.0f},
      {"up", 100.5f, 40.0f, 0, 0x401050, 0x4010, 0, 100, 460, 100.5f, 48.0f},
      {"up, between the solid cell and other bits", 440.0f, 40.0f, 0, 0x401050, 0x4010, 0, 440, 460,
       440.0f, 48.0f},
      {"up under a solid cell at her right end", 380.0f, 40.0f, 0, 0, kUnset, kUnset, kUnset,
       kUnset, 380.0f, 48.0f},
      {"up under a solid cell at her left end", 420.0f, 40.0f, 0, 0, kUnset, kUnset, kUnset, kUnset,
       420.0f, 48.0f},
      {"down", 300.25f, 470.5f, 0, 0x422702, 0x4227, 4, 300, 52, 300.25f, 464.0f},
      {"a locked block keeps her in", 630.0f, 200.0f, 0x2000, 0, kUnset, kUnset, 20, 200, 624.0f,
       200.0f},
      {"until it is decided", 630.0f, 200.0f, 0x2002, 0x414321, 0x4143, 2, 20, 200, 624.0f, 200.0f},
      {"inside the edges", 320.0f, 240.0f, 0, 0, kUnset, kUnset, kUnset, kUnset, 320.0f, 240.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CChara& heroine = Enter(block, entry, c.x, c.y, c.mapflug);
    for (i32 n : {NUM_HERO_DEST_MAP, NUM_HERO_ENTRY_DIR, NUM_ALLY_X + 1, NUM_ALLY_Y + 1}) {
      GameFlags->SetNum(n, kUnset);
    }
    world().CheckBlockExit();
    EXPECT_EQ(heroine.pos_x, c.heldX);
    EXPECT_EQ(heroine.pos_y, c.heldY);
    EXPECT_EQ(GameFlags->GetNum(NUM_HERO_DEST_MAP), c.dest);
    EXPECT_EQ(GameFlags->GetNum(NUM_HERO_ENTRY_DIR), c.arriveFrame);
    EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_X + 1), c.arriveX);
    EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_Y + 1), c.arriveY);
    if (c.param) {
      EXPECT_EQ(CurrentRequest.mode, SCROLL);
      EXPECT_EQ(CurrentRequest.param, c.param);
    } else {
      EXPECT_EQ(CurrentRequest.mode, NONE);
    }
    NewArea();
  }
}

TEST_F(Triggers, TheFollowerTakesTheSameExitAndNoOtherNumberIsTouched) {
  AreaBlockDesc entry = Entry("e.mpf", 0, 0);
  entry.exits[AreaBlockDesc::LEFT] = {0x41, 6, 1, 3};
  constexpr i32 kFollower = 5;
  GameFlags->SetNum(NUM_PARTY, kFollower);
  Enter(BlockDesc{}, entry, 8.0f, 333.5f);
  world().CheckBlockExit();
  EXPECT_EQ(CurrentRequest.param, 0x411633u);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_MAP + kFollower), 0x4116);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_FRAME + kFollower), 3) << "the direction, not twice it";
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_X + kFollower), 620);
  EXPECT_EQ(GameFlags->GetNum(NUM_ALLY_Y + kFollower), 333);
  NewArea();

  // A follower number that names no ally (a damaged save or script) moves
  // nobody: beside the heroine's own four numbers none changes.
  for (i32 follower : {1, 0, -10, 16, 900}) {
    SCOPED_TRACE(follower);
    GameFlags->SetNum(NUM_PARTY, follower);
    Enter(BlockDesc{}, entry, 8.0f, 333.5f);
    const std::vector<i32> before(GameFlags->numbers, GameFlags->numbers + FLAG_NUM_COUNT);
    world().CheckBlockExit();
    std::vector<i32> after(GameFlags->numbers, GameFlags->numbers + FLAG_NUM_COUNT);
    EXPECT_EQ(after[NUM_HERO_DEST_MAP], 0x4116);
    EXPECT_EQ(after[NUM_HERO_ENTRY_DIR], 6);
    EXPECT_EQ(after[NUM_ALLY_X + CODE_PLAYER], 620);
    EXPECT_EQ(after[NUM_ALLY_Y + CODE_PLAYER], 333);
    for (i32 n : {NUM_HERO_DEST_MAP, NUM_HERO_ENTRY_DIR, NUM_ALLY_X + 1, NUM_ALLY_Y + 1}) {
      after[n] = before[n];
    }
    EXPECT_EQ(after, before);
    NewArea();
  }
}

TEST_F(Triggers, AnExitToABlockOffTheGridIsAFatalDataError) {
  struct Case {
    u8 b1, b2, kind;
  } cases[] = {{8, 0, 0}, {0, 16, 0}, {1, 1, 16}};
  for (const Case& c : cases) {
    AreaBlockDesc entry = Entry("e.mpf", 0, 0);
    entry.exits[AreaBlockDesc::RIGHT] = {0x41, c.b1, c.b2, c.kind};
    Enter(BlockDesc{}, entry, 630.0f, 240.0f);
    GameFlags->SetNum(NUM_HERO_DEST_MAP, 0x4000);
    EXPECT_NE(fieldtest::FatalText([&] { world().CheckBlockExit(); }), "")
        << int(c.b1) << " " << int(c.b2) << " " << int(c.kind);
    EXPECT_EQ(CurrentRequest.mode, NONE);
    EXPECT_EQ(GameFlags->GetNum(NUM_HERO_DEST_MAP), 0x4000);
    NewArea();
  }
}

TEST_F(Triggers, TalkFileIsThePartnersPrefixAndTalkNumber) {
  struct Case {
    u8 code;
    i32 flug_ev;
    const char* name;
  } cases[] = {
      {3, 0x1A, "ch03Jasty_1a.dat"}, {0x40, 5, "ch10Etc_05.dat"}, {2, 0x100, "ch02Mar_100.dat"},
      {10, 0xFF, "ch0aMira_ff.dat"}, {15, 1, "ch0fDivez_01.dat"}, {0x20, 7, "ch10Etc_07.dat"},
  };
  Enter(BlockDesc{}, Entry("t.mpf", 0, 0), 100.0f, 200.0f);
  for (const Case& c : cases) {
    CChara* partner = Partner(c.code, kPartnerStand, 140.0f, 200.0f, c.flug_ev);
    world().StartTalk(partner);
    EXPECT_EQ(CurrentRequest.mode, EV);
    EXPECT_EQ(CurrentRequest.param, kTriggerParam);
    EXPECT_STREQ(CurrentRequest.name, c.name);
    EXPECT_EQ(EvPntChara, partner);
    ClearModeRequests();
    UnloadCharaEntry(static_cast<i8>(FindCharaEntry(c.code)));
  }
}

TEST_F(Triggers, TalkTurnsBothToEachOtherAndSnapsHerFacing) {
  CChara& heroine = Enter(BlockDesc{}, Entry("t.mpf", 0, 0), 100.0f, 200.0f);
  heroine.SetFrame(kHeroSwing + 4, 1);  // a swing facing down refuses STOPA
  heroine.direc = 1024;
  // Up and to the right of her, a little off the diagonal.
  CChara* partner = Partner(kPartner, kPartnerStand, 140.0f, 170.0f, 9);
  CChara* busy = Partner(kPartner + 1, kPartnerBusy, 40.0f, 200.0f, 0);

  world().StartTalk(partner);
  EXPECT_EQ(heroine.frame_num, kHeroStand + 1) << "stands, facing up-right, whatever her frame";
  EXPECT_EQ(heroine.direc, 256u) << "snapped to the facing her frame shows";
  // Toward her, down and to the left: 1024 + atan(40 / 30) of a turn.
  EXPECT_EQ(partner->direc, 1326u);
  EXPECT_EQ(partner->frame_num, kPartnerStand + 2) << "of four facings the one down";
  EXPECT_EQ(EvPntChara, partner);
  EXPECT_STREQ(CurrentRequest.name, "ch10Etc_09.dat");

  // A partner without a talk number starts nothing and turns no one.
  ClearModeRequests();
  world().StartTalk(busy);
  EXPECT_EQ(CurrentRequest.mode, NONE);
  EXPECT_EQ(heroine.frame_num, kHeroStand + 1);
  EXPECT_EQ(busy->frame_num, kPartnerBusy);
  EXPECT_EQ(EvPntChara, partner);

  // One whose frame refuses to stand still turns its busy frame to her.
  busy->flug_ev = 0x2B;
  world().StartTalk(busy);
  EXPECT_EQ(busy->direc, 512u);
  EXPECT_EQ(busy->frame_num, kPartnerBusy + 1) << "its busy frame facing right";
  EXPECT_EQ(busy->motion, ACTIONA);
  EXPECT_EQ(heroine.frame_num, kHeroStand + 6);
  EXPECT_EQ(heroine.direc, 1536u);
  EXPECT_STREQ(CurrentRequest.name, "ch10Etc_2b.dat");
}

class TriggerInput : public Triggers {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Triggers::SetUp());
    KitTesting::SetInjectedInput(true);
    KitTesting::ClearKeys();
    ResetKeyAssign();
    ResetInput();
  }
  void TearDown() override {
    KitTesting::ClearKeys();
    KitInput::Refresh();
    KitTesting::SetInjectedInput(false);
    ResetInput();
    Triggers::TearDown();
  }
  // One frame of input with the menu button down or up.
  static void MenuButton(bool down) {
    KitTesting::SetKey(GetKeyAssign(3), down);
    KitInput::Refresh();
    UpdateInput();
  }
};

TEST_F(TriggerInput, MenuButtonOpensTheMenuOnlyWhenJustPressed) {
  Enter(BlockDesc{}, Entry("m.mpf", 0, 0), 320.0f, 240.0f);
  MenuButton(true);
  world().CheckTriggers();
  EXPECT_EQ(CurrentRequest.mode, STATUS);
  EXPECT_EQ(CurrentRequest.param, 0u);
  ClearModeRequests();
  MenuButton(true);  // held
  world().CheckTriggers();
  EXPECT_EQ(CurrentRequest.mode, NONE);
}

TEST_F(TriggerInput, OneFrameCountsTheDelayDownThenTheHigherRequestWins) {
  BlockDesc block;
  block.attr[7][10] = 0x0300;  // an event under (320, 240)
  AreaBlockDesc entry = Entry("o.mpf", 1, 0);
  entry.exits[AreaBlockDesc::RIGHT] = {0x40, 2, 0, 0};
  Enter(block, entry, 320.0f, 240.0f);

  // The step event comes first; the menu button pressed in the same frame
  // asks for a lower mode and is refused.
  MenuButton(true);
  world().CheckTriggers();
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_STREQ(CurrentRequest.name, "fld_4001_03.dat");

  // Stepping off the edge onto the event in the same frame: the exit asks
  // for a lower mode than the event.
  ClearModeRequests();
  world().charas[0].pos_x = 630.0f;
  map().blocks[1][0].attr[7][19] = 0x0300;
  world().CheckTriggers();
  EXPECT_EQ(CurrentRequest.mode, EV);
  EXPECT_EQ(world().charas[0].pos_x, 624.0f);

  // A delayed request lets the field run that many frames.
  ClearModeRequests();
  world().charas[0].pos_x = 100.0f;
  RequestMode(DISTINYOVER, 0, 2, nullptr);
  world().CheckTriggers();
  EXPECT_EQ(CurrentRequest.delay, 1);
  world().CheckTriggers();
  world().CheckTriggers();
  EXPECT_EQ(CurrentRequest.delay, 0);
}

}  // namespace
}  // namespace maptest
