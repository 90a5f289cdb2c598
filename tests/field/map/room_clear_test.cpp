// The room clear check: the 36 clear conditions, the room timer with its
// failure and its warnings, the forced scroll of the scrolling rooms; and the
// clear or fail sequence: its length, its veil, the reward and its pay-out.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "field/map/block_clear.h"
#include "field/hit_flags.h"
#include "field/map/map_flags.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "tests/field/map/map_fixture.h"
#include "tools/lib/wav_writer.h"

namespace maptest {
namespace {

// The area code every room here uses; its only block (0, 0) is what MapCode(kArea, 0, 0) names as
// the heroine's destination.
constexpr u8 kArea = 0x48;
// Every chara a case places that has no entry of its own gets one in this slot, replacing whatever
// was loaded there before.
constexpr i8 kCaseSlot = 10;  // the entry of the chara a case places
// A destiny room that runs the clear or fail sequence: when it is decided, the check requests
// DISTINYOVER instead of ending the room itself.
constexpr u32 kDestinyRoom = MAPFLUG_DESTINY | MAPFLUG_SEQUENCE;

class RoomClear : public MapWorldTest {
 protected:
  // Enters the only block of area 0x48 with the heroine at (320, 240); the
  // entry's own requests (its destiny event) are dropped.
  void Enter(u32 flags, i32 timeIndex, u8 clearType, const BlockDesc& block = BlockDesc{}) {
    // The clear type and time index travel in the area entry, so they reach the map only through
    // LoadArea and EnterBlock.
    AreaBlockDesc e = Entry("room.mpf", 0, 0, flags);
    e.timeIndex = timeIndex;
    e.clearType = clearType;
    LoadArea({{e, block}}, kArea);
    // The destination and the heroine's position must be set before EnterBlock, which places her
    // from these flags.
    GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(kArea, 0, 0));
    GameFlags->SetNum(NUM_ALLY_X + CODE_PLAYER, 320);
    GameFlags->SetNum(NUM_ALLY_Y + CODE_PLAYER, 240);
    map().EnterBlock(0, 0);
    ASSERT_TRUE(world().charas[0].IsLive());
    // Without this, CurrentRequest would still hold the entry's own request, and the checks on
    // DISTINYOVER or NONE below would see it.
    ClearModeRequests();
  }

  // A chara of the code from a frame file with (enemy) or without the enemy
  // flag, in an entry of its own.
  CChara* Place(u8 code, bool enemy, f32 x = 100.0f, f32 y = 100.0f) {
    // A code that already has an entry keeps it; only a new code costs the case slot, so placing a
    // second chara of the same code reuses the first one's frames.
    if (world().FindEntry(code) < 0) {
      UnloadCharaEntry(kCaseSlot);
      LoadCharaEntry(code, enemy ? "enemy.dat" : "plain.dat", "m.dat", kCaseSlot);
    }
    // A null result fails the calling test here, and the callers also assert on it before using
    // the pointer.
    CChara* c = world().CreateChara(code, 0, x, y, 0.0f, nullptr, 0);
    EXPECT_NE(c, nullptr);
    return c;
  }

  // A live shot record that hurts the heroine's side and the foes.
  CChara& Shot(i32 i, u16 flug_hit) {
    // The record is filled by hand and made live by its code alone; no entry backs it.
    CChara& s = world().shots[i];
    s.stay = CODE_SHOT;
    s.flug_hit = flug_hit;
    return s;
  }

  // The room timer's frames left; -1 is what the tests see when no timer runs or once the check
  // has stopped it.
  i32 Time() const { return GameFlags->GetNum(NUM_f_time); }
};

// --- the 36 conditions -------------------------------------------------------

struct ConditionCase {
  // The test name; it must be unique and usable as a gtest name.
  const char* name;
  u8 type;
  u8 code;      // a chara of this code stands in the room (0: none)
  bool enemy;   // with the enemy flag
  bool dying;   // in its DIE motion
  u32 mapflug;  // set on top of the destiny flags
  bool cleared;
  bool disarms;  // the live shots lose their hurt-the-heroine bit
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class RoomClearCondition : public RoomClear, public ::testing::WithParamInterface<ConditionCase> {};

// Cases marked as disarming are all cleared ones; they expect the check to strip the heroine bit
// from the live shots as it clears.
const ConditionCase kConditions[] = {
    {"type0_at_once", 0, 0x30, true, false, 0, true, false},
    {"type1_no_enemies", 1, 0x31, false, false, 0, true, false},
    {"type1_an_enemy", 1, 0x30, true, false, 0, false, false},
    {"type24_no_enemies", 24, 0, false, false, 0, true, false},
    {"type25_an_enemy", 25, 0x30, true, false, 0, false, false},
    {"type27_no_enemies", 27, 0, false, false, 0, true, false},
    {"type30_an_enemy", 30, 0x30, true, false, 0, false, false},
    {"type2_switch", 2, 0, false, false, 0x80, true, false},
    {"type2_no_switch", 2, 0, false, false, 0, false, false},
    {"type6_never", 6, 0, false, false, 0, false, false},
    {"type7_standing_0x50", 7, 0x50, false, false, 0, true, false},
    {"type7_standing_0x51", 7, 0x51, false, false, 0, true, false},
    {"type7_dying_0x50", 7, 0x50, false, true, 0, false, false},
    {"type7_none", 7, 0, false, false, 0, false, false},
    {"type8_0x24", 8, 0x24, false, false, 0, false, false},
    {"type8_none", 8, 0x20, false, false, 0, true, false},
    {"type9_0x20", 9, 0x20, false, false, 0, false, false},
    {"type10_0x2C", 10, 0x2C, false, false, 0, false, false},
    {"type11_0x2D", 11, 0x2D, false, false, 0, false, false},
    {"type12_0x38", 12, 0x38, false, false, 0, false, false},
    {"type13_0x39", 13, 0x39, false, false, 0, false, false},
    {"type14_0x28", 14, 0x28, false, false, 0, false, false},
    {"type15_0x29", 15, 0x29, false, false, 0, false, false},
    {"type16_0x49", 16, 0x49, false, false, 0, false, false},
    {"type17_0x36", 17, 0x36, false, false, 0, false, false},
    {"type18_0x23", 18, 0x23, false, false, 0, false, false},
    {"type19_0x3D", 19, 0x3D, false, false, 0, false, false},
    {"type20_0x3E", 20, 0x3E, false, false, 0, false, false},
    {"type20_none", 20, 0x3D, false, false, 0, true, false},
    {"type21_no_condition", 21, 0, false, false, 0x80, false, false},
    {"type22_no_condition", 22, 0, false, false, 0x80, false, false},
    {"type23_no_condition", 23, 0, false, false, 0x80, false, false},
    {"type36_no_condition", 36, 0, false, false, 0x80, false, false},
    {"type255_no_condition", 255, 0, false, false, 0x80, false, false},
    {"type26_armed_0x0C", 26, 0x0C, true, false, 0, false, false},
    {"type26_unarmed_0x0C", 26, 0x0C, false, false, 0, true, true},
    {"type28_armed_0x0C", 28, 0x0C, true, false, 0, false, false},
    {"type29_none", 29, 0x0E, true, false, 0, true, true},
    {"type31_armed_0x0E", 31, 0x0E, true, false, 0, false, false},
    {"type31_unarmed_0x0E", 31, 0x0E, false, false, 0, true, true},
    {"type32_ally7_enemy", 32, 7, true, false, 0, false, false},
    {"type32_ally7_friend", 32, 7, false, false, 0, true, true},
    {"type32_no_ally7", 32, 0, false, false, 0, true, true},
    {"type33_ally5_enemy", 33, 5, true, false, 0, false, false},
    {"type33_ally7_enemy", 33, 7, true, false, 0, true, true},
    {"type34_ally3_enemy", 34, 3, true, false, 0, false, false},
    {"type34_ally3_friend", 34, 3, false, false, 0, true, true},
    {"type35_an_enemy", 35, 0x30, true, false, 0, false, false},
    {"type35_no_enemies", 35, 0x31, false, false, 0, true, true},
};

TEST_P(RoomClearCondition, DecidesTheRoomByItsClearType) {
  const ConditionCase& c = GetParam();
  // Without a timer, so only the condition can decide the room. The ally
  // codes' entries come from the case, not from the area.
  ASSERT_NO_FATAL_FAILURE(Enter(kDestinyRoom, -1, c.type));
  // Slots 5 to 9 hold the area's codes, kAlly among them; freed, a case code such as 5 or 7 exists
  // only if the case places it, with the enemy flag it chooses.
  for (i8 slot = 5; slot <= 9; ++slot) UnloadCharaEntry(slot);
  map().mapflug |= c.mapflug;
  if (c.code != 0) {
    CChara* chara = Place(c.code, c.enemy);
    ASSERT_NE(chara, nullptr);
    if (c.dying) chara->motion = DIE;
  }
  // Shot 0 carries both bits so disarming has something to strip; shot 1 never had the heroine bit
  // and must come out unchanged.
  Shot(0, FLUG_HIT_HITS_HEROINE | FLUG_HIT_HITS_FOES);
  Shot(1, FLUG_HIT_HITS_FOES);

  world().CheckBlockClear();
  // MAPFLUG_DECIDED covers both outcomes, so equality with MAPFLUG_CLEAR means cleared and not
  // failed.
  EXPECT_EQ((map().mapflug & MAPFLUG_DECIDED) == MAPFLUG_CLEAR, c.cleared);
  EXPECT_FALSE(map().mapflug & MAPFLUG_FAIL);
  EXPECT_EQ(world().shots[0].flug_hit,
            c.disarms ? FLUG_HIT_HITS_FOES : (FLUG_HIT_HITS_HEROINE | FLUG_HIT_HITS_FOES));
  EXPECT_EQ(world().shots[1].flug_hit, FLUG_HIT_HITS_FOES);
  if (c.type == 0) {
    // Cleared by the check itself: no sequence, whatever the room's flags.
    EXPECT_EQ(CurrentRequest.mode, NONE);
  } else if (c.cleared) {
    EXPECT_EQ(CurrentRequest.mode, DISTINYOVER);
    EXPECT_EQ(CurrentRequest.param, 0u);
  } else {
    EXPECT_EQ(CurrentRequest.mode, NONE);
  }
}

// The name generator turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Table, RoomClearCondition, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomClear, TypeSixDropsTheSequenceAndFailsAtOnceWithARunningTimer) {
  // Time index 3 starts a timer, which is why the timer bit is set before the first check.
  ASSERT_NO_FATAL_FAILURE(Enter(kDestinyRoom, 3, 6));
  ASSERT_TRUE(GameFlags->GetBit(BIT_ROOM_TIMER));
  world().CheckBlockClear();
  // Masking with the destiny flags too shows the sequence and destiny bits are dropped, leaving
  // only the fail bit.
  EXPECT_EQ(map().mapflug & (MAPFLUG_DECIDED | kDestinyRoom), MAPFLUG_FAIL);
  EXPECT_EQ(Time(), -1);
  EXPECT_FALSE(GameFlags->GetBit(BIT_ROOM_TIMER)) << "no sequence: the check stops the timer";
  EXPECT_EQ(CurrentRequest.mode, NONE);

  // Without a timer it stays undecided for good.
  NewArea();
  // Without MAPFLUG_DESTINY the time index starts no timer, so the time stays at -1 and type 6
  // never decides the room.
  ASSERT_NO_FATAL_FAILURE(Enter(kDestinyRoom & ~MAPFLUG_DESTINY, 3, 6));
  for (int i = 0; i < 300; ++i) world().CheckBlockClear();
  EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, 0u);
  EXPECT_EQ(Time(), -1);
}

TEST_F(RoomClear, TheLastCode50DyingFailsATypeSevenRoomOnTheNextFrame) {
  ASSERT_NO_FATAL_FAILURE(Enter(kDestinyRoom, 5, 7));
  // Type 7 stays open while a chara of code 0x50 stands; the enemy beside it shows that enemies do
  // not decide this type.
  CChara* guard = Place(0x50, false);
  ASSERT_NE(guard, nullptr);
  CChara* enemy = Place(0x30, true, 300.0f, 300.0f);
  ASSERT_NE(enemy, nullptr);
  world().CheckBlockClear();
  // Time index 5 starts the timer at 5 * 120 + 119 = 719, and this first check takes one frame
  // off, giving 718.
  EXPECT_EQ(Time(), 5 * 120 + 119 - 1);
  EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, 0u);

  // Once the last 0x50 is dying, the next check does not fail the room at once: it sets the time
  // to 0, and the check after that fails it.
  guard->motion = DIE;
  world().CheckBlockClear();
  EXPECT_EQ(Time(), 0);
  EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, 0u) << "not yet";
  world().CheckBlockClear();
  EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, MAPFLUG_FAIL);
  EXPECT_EQ(CurrentRequest.mode, DISTINYOVER);
  // Param 1 marks a failure for the sequence; a clear requests it with 0.
  EXPECT_EQ(CurrentRequest.param, 1u);
}

// --- the room timer ----------------------------------------------------------

struct TimerCase {
  const char* name;
  u32 flags;
  bool sequence;    // fails into the sequence (param 1)
  bool clearEvent;  // queues clr_4800.dat
};

// Time index 0 starts the timer at 119. After 118 checks it reads 1, and the 119th check fails the
// room.
TEST_F(RoomClear, ATimedRoomFailsOnThe119thFrameWithTheSequenceOrWithoutIt) {
  const TimerCase cases[] = {
      {"sequence", kDestinyRoom, true, false},
      {"no sequence", MAPFLUG_DESTINY, false, false},
      {"sequence and event", kDestinyRoom | MAPFLUG_CLEAR_EVENT, true, true},
      {"event only", MAPFLUG_DESTINY | MAPFLUG_CLEAR_EVENT, false, true},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new area so the last case's decision and flags do not carry over.
    NewArea();
    ASSERT_NO_FATAL_FAILURE(Enter(c.flags, 0, 1));
    ASSERT_NE(Place(0x30, true), nullptr);
    ASSERT_EQ(Time(), 119);
    for (int frame = 1; frame <= 118; ++frame) world().CheckBlockClear();
    EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, 0u);
    EXPECT_EQ(Time(), 1);
    world().CheckBlockClear();
    EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, MAPFLUG_FAIL);
    // The timer bit survives the failure only when the sequence will run; the room without a
    // sequence has it turned off by the check.
    EXPECT_EQ(GameFlags->GetBit(BIT_ROOM_TIMER), c.sequence);
    EXPECT_FALSE(map().mapflug & MAPFLUG_CLEAR_EVENT);
    if (c.sequence) {
      EXPECT_EQ(CurrentRequest.mode, DISTINYOVER);
      EXPECT_EQ(CurrentRequest.param, 1u);
      // With the sequence, the clear event waits in PendingRequest behind DISTINYOVER; without it,
      // the event becomes the current request. Either way the CLEAR_EVENT flag is used up.
      EXPECT_EQ(PendingRequest.mode, c.clearEvent ? EV : NONE);
      if (c.clearEvent) {
        EXPECT_STREQ(PendingRequest.name, "clr_4800.dat");
      }
    } else {
      EXPECT_EQ(CurrentRequest.mode, c.clearEvent ? EV : NONE);
      if (c.clearEvent) {
        EXPECT_STREQ(CurrentRequest.name, "clr_4800.dat");
      }
    }
    // Decided: nothing more happens.
    const i32 left = Time();
    world().CheckBlockClear();
    EXPECT_EQ(Time(), left);
  }
}

TEST_F(RoomClear, TheTimerDecrementStopsAtTheBottomOfTheRange) {
  // A room no condition decides, without a timer.
  ASSERT_NO_FATAL_FAILURE(Enter(0, -1, 21));
  // One above the bottom of the range: the first check takes it down to INT32_MIN and the second
  // must not wrap it around to INT32_MAX.
  GameFlags->SetNum(NUM_f_time, INT32_MIN + 1);
  world().CheckBlockClear();
  EXPECT_EQ(Time(), INT32_MIN);
  world().CheckBlockClear();
  EXPECT_EQ(Time(), INT32_MIN);
  EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, 0u);
}

// Runs the real sound kit on the two warning effects so the tests can see which effect starts on
// which frame.
class RoomClearSounds : public RoomClear {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RoomClear::SetUp());
    std::vector<u8> wav;
    // A tenth of a second of mono sound: 2205 samples at 22050 Hz.
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    for (const char* name : {"se/1b_timeup1.wav", "se/1c_timeup2.wav"}) Write(name, wav);
    // Points the sound loader at the game files just written; TearDown sets it back to null after
    // the kit is finalized.
    SetFileLoader(&CFileSystem::LoadFile);
    KitSound::SetMaxSounds(256);
    ASSERT_TRUE(KitSound::Initialize());
    ASSERT_TRUE(KitSound::IsAvailable());
    InitSound();
    // Throws away any events left from initialization, so the first Played() sees only effects
    // started by the check.
    KitTesting::TakeSoundEvents();
  }
  void TearDown() override {
    KitSound::Finalize();
    SetFileLoader(nullptr);
    RoomClear::TearDown();
  }
  // The file of each effect started by this frame.
  static std::vector<std::string> Played() {
    // Effects requested during the frame are started here, before their events are collected.
    UpdateSE();
    std::vector<std::string> out;
    for (const auto& e : KitTesting::TakeSoundEvents()) {
      if (e.kind == KitTesting::SoundEvent::PLAY) out.push_back(e.path);
    }
    return out;
  }
};

TEST_F(RoomClearSounds, ATypeThreeRoomWarnsAndIsClearedWhenTheTimeIsUp) {
  // Time index 10: 1319 frames.
  ASSERT_NO_FATAL_FAILURE(Enter(kDestinyRoom, 10, 3));
  ASSERT_NE(Place(0x30, true), nullptr) << "enemies do not matter to this type";
  std::vector<std::pair<i32, std::string>> warnings;
  int clearedOn = 0;
  for (int frame = 1; frame <= 1400 && !clearedOn; ++frame) {
    world().CheckBlockClear();
    for (const std::string& path : Played()) {
      // The time left when each warning starts, paired with the effect's file name stripped of its
      // directory.
      warnings.emplace_back(Time(), path.substr(path.find_last_of("\\/") + 1));
    }
    if (map().mapflug & MAPFLUG_DECIDED) clearedOn = frame;
  }
  // One warning every 120 frames from 1200 down to 120: seven of the first effect, then three of
  // the second for the last 360 frames.
  const std::vector<std::pair<i32, std::string>> expected = {
      {1200, "1b_timeup1.wav"}, {1080, "1b_timeup1.wav"}, {960, "1b_timeup1.wav"},
      {840, "1b_timeup1.wav"},  {720, "1b_timeup1.wav"},  {600, "1b_timeup1.wav"},
      {480, "1b_timeup1.wav"},  {360, "1c_timeup2.wav"},  {240, "1c_timeup2.wav"},
      {120, "1c_timeup2.wav"},
  };
  EXPECT_EQ(warnings, expected);
  // Starting at 1319, the time reads 1 after 1318 checks, and that is when type 3 counts as
  // cleared.
  EXPECT_EQ(clearedOn, 1318);
  EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, MAPFLUG_CLEAR) << "the timer never fails this type";
  EXPECT_EQ(Time(), 1);
  EXPECT_EQ(CurrentRequest.mode, DISTINYOVER);
  EXPECT_EQ(CurrentRequest.param, 0u);
}

// --- the forced scroll -------------------------------------------------------

class ForcedScroll : public RoomClear {
 protected:
  // Slot 8's code 0x72 gets its own frame file here so that the frame numbers the wrap jumps to
  // exist.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RoomClear::SetUp());
    // The wrapping chara's frames reach 96 (its wrap frames are 64 and 96).
    FrameFileDesc file;
    file.header.flugHit = 0x30;
    for (u16 i = 0; i < 100; ++i) {
      FrameDesc f;
      f.motion = STOPA;
      f.next = i;
      f.duration = 10;
      file.frames.push_back(f);
    }
    WriteFrames("wrap.dat", file);
  }
  // Time index 50: 6119 frames, as the scrolling rooms start.
  void EnterScroll(u8 type) {
    ASSERT_NO_FATAL_FAILURE(Enter(MAPFLUG_DESTINY, 50, type));
    ASSERT_EQ(Time(), 6119);
    // Slot 8 held code 0x72 from plain.dat, which has only three frames; it is reloaded from
    // wrap.dat.
    UnloadCharaEntry(8);
    LoadCharaEntry(0x72, "wrap.dat", "m.dat", 8);
  }
  CChara& Heroine() { return world().charas[0]; }
};

TEST_F(ForcedScroll, TypeFourCarriesEverythingLeftUntil6144PixelsAreCovered) {
  ASSERT_NO_FATAL_FAILURE(EnterScroll(4));
  CChara* far = Place(0x31, false, 700.0f, 200.0f);
  CChara* art = Place(kArt, false, 200.0f, 200.0f);
  CChara* wrap = Place(0x72, false, -60.0f, 300.0f);
  ASSERT_TRUE(far && art && wrap);
  // The motion picks the wrap frame: ACTIONB goes to frame 64 when it wraps out at the left, and
  // ACTIONC to 96 at the right; trans is set to 10 so the reset to 255 can be seen.
  wrap->motion = ACTIONB;
  wrap->trans = 10;
  CChara& shot = Shot(0, FLUG_HIT_HITS_FOES);
  shot.pos_x = 500.0f;
  CChara& effect = world().effects[0];
  effect.stay = CODE_EFFECT;
  effect.pos_x = 400.0f;
  world().drops[0].type = DROP_ORB_A;
  world().drops[0].x = 300.0f;
  // Record 1 has no type, so it is free, and the scroll must skip it.
  world().drops[1].x = 300.0f;  // a free record stays where it is

  // First frame: she is 10 pixels right of the middle; the far chara starts
  // at the screen's edge.
  Heroine().pos_x = 330.0f;
  world().CheckBlockClear();
  // She is pulled back to the middle, and the 10 pixels she stood past it are taken off everything
  // else.
  EXPECT_EQ(Heroine().pos_x, 320.0f);
  // The far chara at 700 is first put at the screen's edge, 640, and then carried 10 to the left.
  EXPECT_EQ(far->pos_x, 630.0f);
  EXPECT_EQ(art->pos_x, 200.0f) << "the art entry's objects stay";
  // Carried from -60 to -70, it is out at the left and moved 702 to the right, to 632.
  EXPECT_EQ(wrap->pos_x, -70.0f + 702.0f) << "out at the left, in at the right";
  EXPECT_EQ(wrap->frame_num, 64);
  EXPECT_EQ(wrap->frame_time, 0);
  EXPECT_EQ(wrap->trans, 255);
  EXPECT_EQ(shot.pos_x, 490.0f);
  EXPECT_EQ(effect.pos_x, 390.0f);
  EXPECT_EQ(world().drops[0].x, 290.0f);
  EXPECT_EQ(world().drops[1].x, 300.0f);
  // The scroll starts with 6144 pixels to cover and counts down by the distance carried.
  EXPECT_EQ(world().scroll_left, 6144.0f - 10.0f);

  // Standing left of the middle moves nothing.
  Heroine().pos_x = 300.0f;
  world().CheckBlockClear();
  EXPECT_EQ(far->pos_x, 630.0f);
  EXPECT_EQ(Heroine().pos_x, 300.0f);

  // 64 pixels a frame: 6134 left takes 96 more frames.
  CChara* grid = Place(25, false, 0.0f, 200.0f);
  ASSERT_NE(grid, nullptr);
  // She is put back at 384, 64 past the middle, on each frame. 6134 - 96 * 64 = -10, so the room
  // is decided on the 96th frame and no earlier.
  for (int i = 0; i < 96; ++i) {
    EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, 0u) << i;
    Heroine().pos_x = 384.0f;
    // The grid chara is reset to 164 each frame, so the landing seen after the last frame comes
    // from this one position.
    grid->pos_x = 164.0f;
    world().CheckBlockClear();
  }
  EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, MAPFLUG_CLEAR);
  EXPECT_EQ(world().scroll_left, -10.0f);
  // 164 - 64 = 100 lands on the grid: 100 + 64 - 36 + 40.
  EXPECT_EQ(grid->pos_x, 168.0f);
}

TEST_F(ForcedScroll, TypeFiveCarriesEverythingRightAndWrapsTheOtherWay) {
  ASSERT_NO_FATAL_FAILURE(EnterScroll(5));
  CChara* far = Place(0x31, false, 650.0f, 200.0f);
  CChara* wrap = Place(0x72, false, 636.0f, 300.0f);
  ASSERT_TRUE(far && wrap);
  wrap->motion = ACTIONC;
  Heroine().pos_x = 310.0f;
  // At 310 she is 10 left of the middle, so type 5 carries everything 10 to the right.
  world().CheckBlockClear();
  EXPECT_EQ(Heroine().pos_x, 320.0f);
  EXPECT_EQ(far->pos_x, 650.0f) << "set to the edge, then carried; only code 0x72 wraps";
  // Carried from 636 to 646, past the right side, it is moved 702 back, to -56.
  EXPECT_EQ(wrap->pos_x, 646.0f - 702.0f);
  EXPECT_EQ(wrap->frame_num, 96);
  EXPECT_EQ(wrap->trans, 255);

  CChara* grid = Place(25, false, 0.0f, 200.0f);
  ASSERT_NE(grid, nullptr);
  // The loop stops once the room is decided, so the grid's last landing comes from the deciding
  // frame.
  for (int i = 0; i < 96 && !(map().mapflug & MAPFLUG_DECIDED); ++i) {
    Heroine().pos_x = 256.0f;
    grid->pos_x = 36.0f;
    world().CheckBlockClear();
  }
  EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, MAPFLUG_CLEAR);
  // 36 + 64 = 100 lands on the grid: 100 - 36 - 40.
  EXPECT_EQ(grid->pos_x, 24.0f);
}

TEST_F(ForcedScroll, NothingScrollsWithoutTheHeroine) {
  ASSERT_NO_FATAL_FAILURE(EnterScroll(4));
  CChara* other = Place(0x31, false, 400.0f, 200.0f);
  ASSERT_NE(other, nullptr);
  // With the heroine gone, 200 checks carry nothing, and the 6119-frame timer is nowhere near
  // running out.
  Heroine().Delete();
  for (int i = 0; i < 200; ++i) world().CheckBlockClear();
  EXPECT_EQ(other->pos_x, 400.0f);
  EXPECT_EQ(map().mapflug & MAPFLUG_DECIDED, 0u);
}

// --- the clear or fail sequence ---------------------------------------------

class ClearSequence : public RoomClear {
 protected:
  // A decided destiny room with the sequence; the timer as given.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RoomClear::SetUp());
    // An enemy that can die: standing (frame 0) or dying (frame 1).
    FrameFileDesc file;
    // The same enemy flag as enemy.dat, so the sequence treats this chara as a foe it can kill.
    file.header.flugHit = 0x1000 | 0x30;
    file.header.motionFrame[DIE] = 1;
    for (u16 i = 0; i < 2; ++i) {
      FrameDesc f;
      f.motion = i == 0 ? STOPA : DIE;
      // Only frame 0's mask permits a change to DIE; motionFrame[DIE] gives frame 1 as its frame.
      f.motionMask = i == 0 ? (1u << STOPA | 1u << DIE) : 0;
      f.next = i;
      f.duration = 10;
      file.frames.push_back(f);
    }
    WriteFrames("mortal.dat", file);
  }
  CChara* Mortal() {
    UnloadCharaEntry(kCaseSlot);
    LoadCharaEntry(0x33, "mortal.dat", "m.dat", kCaseSlot);
    return world().CreateChara(0x33, 0, 200.0f, 200.0f, 0.0f, nullptr, 0);
  }
  // A fresh area with a sequence room and time index 0; the decision bits and the time are then
  // forced as each test needs.
  void Decided(u32 decision, u8 clearType, i32 time) {
    NewArea();
    ASSERT_NO_FATAL_FAILURE(Enter(kDestinyRoom, 0, clearType));
    map().mapflug |= decision;
    GameFlags->SetNum(NUM_f_time, time);
  }
  // Runs the sequence to its end; the number of frames it took.
  int RunSequence(u32 param, int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      if (world().hud.RunBlockClearMode(param)) return frame;
      EXPECT_TRUE(world().hud.block_clear) << "owned while it runs";
    }
    return 0;
  }
  struct DropSeen {
    f32 x, y;
    i32 value;
    bool operator==(const DropSeen&) const = default;
    friend void PrintTo(const DropSeen& d, std::ostream* os) {
      *os << "(" << d.x << ", " << d.y << "): " << d.value;
    }
  };
  // Only live drops, so free records do not count as paid.
  std::vector<DropSeen> Drops() {
    std::vector<DropSeen> out;
    for (const CDrop& d : world().drops) {
      if (!d.IsFree()) out.push_back({d.x, d.y, d.value});
    }
    return out;
  }
};

TEST_F(ClearSequence, LastsSixtyFramesAfterAClearAndNinetyFiveOtherwise) {
  // Every param other than 0, up to 0xFFFFFFFF, takes the failure's 95 frames.
  const std::pair<u32, int> cases[] = {{0, 60}, {1, 95}, {2, 95}, {0xFFFFFFFF, 95}};
  for (const auto& [param, frames] : cases) {
    SCOPED_TRACE(param);
    ASSERT_NO_FATAL_FAILURE(Decided(MAPFLUG_FAIL, 1, 0));
    EXPECT_EQ(RunSequence(param), frames);
    EXPECT_FALSE(world().hud.block_clear) << "deleted at its end";
  }
}

TEST_F(ClearSequence, ATimedClearPaysItsRewardInFiveSprays) {
  ASSERT_NO_FATAL_FAILURE(Decided(MAPFLUG_CLEAR, 1, 1450));
  GameFlags->SetBit(BIT_ROOM_TIMER, true);
  GameFlags->SetBit(BIT_NO_DAMAGE, true);
  GameFlags->SetBit(BIT_NO_MAGIC, false);
  GameFlags->SetBit(BIT_REWARD_DOUBLE, false);
  GameFlags->SetNum(F_scenario, 3);
  CChara* enemy = Mortal();
  ASSERT_NE(enemy, nullptr);

  // The field is captured on the first frame; the shots in flight (records
  // of no entry, which the capture could not draw) come after it.
  EXPECT_FALSE(world().hud.RunBlockClearMode(0));
  Shot(0, FLUG_HIT_HITS_HEROINE);
  Shot(1, FLUG_HIT_HITS_FOES);
  EXPECT_EQ(RunSequence(0), 59);
  EXPECT_EQ(ClearReward.base, 12);
  EXPECT_EQ(ClearReward.factor83, 2);
  EXPECT_EQ(ClearReward.factor84, 1);
  EXPECT_EQ(ClearReward.factor85, 1);
  EXPECT_EQ(ClearReward.scenario, 3);
  // 12 * 2 * 1 * 1 * 3 = 72; factor83 is 2 here with BIT_NO_DAMAGE set, and the scenario
  // multiplies last.
  EXPECT_EQ(ClearReward.total, 72);
  // 14, 14, 14, 15 and 15 as orbs from the five points, in that order.
  std::vector<DropSeen> paid;
  // Consecutive drops at one point are added together, so one spray counts once whatever the size
  // of its orbs.
  for (const DropSeen& d : Drops()) {
    if (paid.empty() || paid.back().x != d.x || paid.back().y != d.y) {
      paid.push_back({d.x, d.y, 0});
    }
    paid.back().value += d.value;
  }
  const std::vector<DropSeen> expected = {
      {150, 100, 14}, {490, 100, 14}, {320, 240, 14}, {150, 380, 15}, {490, 380, 15}};
  EXPECT_EQ(paid, expected);
  // The clear kills the foes and removes the shots that hurt the heroine, and it leaves the
  // heroine's own shots.
  EXPECT_EQ(enemy->motion, DIE);
  EXPECT_FALSE(world().shots[0].IsLive()) << "enemy shots cleared";
  EXPECT_TRUE(world().shots[1].IsLive());
  EXPECT_FALSE(GameFlags->GetBit(BIT_ROOM_TIMER));
  EXPECT_EQ(map().mapflug & MAPFLUG_DESTINY, 0u);
  EXPECT_EQ(map().mapflug & MAPFLUG_CLEAR, MAPFLUG_CLEAR);
}

TEST_F(ClearSequence, TheBaseIsFiftyWithoutATimerAndSixtyForTypeThree) {
  struct Case {
    u8 type;
    bool timer;
    i32 time;
    i32 base;
  };
  const Case cases[] = {
      {3, true, 1, 60}, {3, false, 0, 60}, {1, false, 1450, 50}, {2, true, 239, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " time " << c.time);
    ASSERT_NO_FATAL_FAILURE(Decided(MAPFLUG_CLEAR, c.type, c.time));
    GameFlags->SetBit(BIT_ROOM_TIMER, c.timer);
    GameFlags->SetBit(BIT_NO_DAMAGE, false);
    GameFlags->SetBit(BIT_NO_MAGIC, false);
    GameFlags->SetNum(F_scenario, 1);
    EXPECT_EQ(RunSequence(0), 60);
    EXPECT_EQ(ClearReward.base, c.base);
    // The total equals the base, so every factor and the scenario are 1 in these cases.
    EXPECT_EQ(ClearReward.total, c.base);
  }
}

TEST_F(ClearSequence, TheTotalIsClampedPaysNothingBelowOneAndOnDifficultyThreeOnlyWhenLocked) {
  struct Case {
    i32 scenario;
    i32 difficulty;
    bool locked;
    i32 total;
    bool pays;
  };
  // Base 50 doubled twice: 200 times the scenario.
  const Case cases[] = {
      {INT32_MAX, 3, false, INT32_MAX, false},
      {1, 3, true, 200, true},
      {1, 3, false, 200, false},
      {0, 0, false, 0, false},
      {-3, 0, false, -600, false},
      {INT32_MIN, 0, false, INT32_MIN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scenario << " on " << c.difficulty);
    // Drops left by the last case are cleared, so each case's check sees only its own pay-out.
    world().ClearDrops();
    ASSERT_NO_FATAL_FAILURE(Decided(MAPFLUG_CLEAR, 1, 0));
    GameFlags->SetNum(NUM_difficult, c.difficulty);
    // On difficulty 3 the reward is paid only when the room has MAPFLUG_LOCKED.
    if (c.locked) map().mapflug |= MAPFLUG_LOCKED;
    GameFlags->SetBit(BIT_ROOM_TIMER, false);
    GameFlags->SetBit(BIT_NO_DAMAGE, true);
    GameFlags->SetBit(BIT_NO_MAGIC, true);
    GameFlags->SetBit(BIT_REWARD_DOUBLE, false);
    GameFlags->SetNum(F_scenario, c.scenario);
    EXPECT_EQ(RunSequence(0), 60);
    // The product is held at the ends of the i32 range: INT32_MAX and INT32_MIN come out as
    // themselves, and totals of 0 or below pay nothing.
    EXPECT_EQ(ClearReward.total, c.total);
    EXPECT_EQ(!Drops().empty(), c.pays);
  }
}

TEST_F(ClearSequence, AFailurePaysNothingAndKeepsTheLastReward) {
  ASSERT_NO_FATAL_FAILURE(Decided(MAPFLUG_FAIL, 1, 0));
  GameFlags->SetBit(BIT_ROOM_TIMER, true);
  GameFlags->SetNum(F_scenario, 3);
  // A reward left by an earlier clear; the failure must leave it as it is.
  ClearReward = {7, 2, 2, 1, 4, 112};
  CChara* enemy = Mortal();
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(RunSequence(1), 95);
  EXPECT_EQ(ClearReward.base, 7);
  EXPECT_EQ(ClearReward.total, 112);
  EXPECT_TRUE(Drops().empty());
  EXPECT_NE(enemy->motion, DIE);
  EXPECT_FALSE(GameFlags->GetBit(BIT_ROOM_TIMER));
  // The failure still drops the destiny flag and stops the timer, but it leaves the fail bit
  // standing and kills nobody.
  EXPECT_EQ(map().mapflug & (MAPFLUG_DESTINY | MAPFLUG_DECIDED), MAPFLUG_FAIL);
}

TEST_F(ClearSequence, TheVeilStaysAt96UntilItsLastTwoFrames) {
  ASSERT_NO_FATAL_FAILURE(Decided(MAPFLUG_CLEAR, 1, 0));
  KitTesting::SetRecording(true, false);
  std::vector<u32> alphas;
  for (int frame = 0; frame < 60; ++frame) {
    Kit3D::Present(nullptr);
    world().hud.RunBlockClearMode(0);
    int veils = 0;
    for (const KitTesting::QuadRecord& q : KitTesting::CurrentQuads()) {
      // The veil is the only quad drawn from the hud texture's 8 by 8 square at (232, 144).
      if (q.src.x != 232.0f || q.src.y != 144.0f) continue;
      ++veils;
      // The alpha is the color's top byte; the lower 24 bits stay white.
      alphas.push_back(q.color >> 24);
      EXPECT_EQ(q.texture, world().hud.texture);
      EXPECT_EQ(q.target, nullptr);
      EXPECT_EQ(q.src.width, 8.0f);
      EXPECT_EQ(q.src.height, 8.0f);
      EXPECT_EQ(q.dst.x, 0.0f);
      EXPECT_EQ(q.dst.y, 0.0f);
      EXPECT_EQ(q.dst.width, 640.0f);
      EXPECT_EQ(q.dst.height, 480.0f);
      EXPECT_EQ(q.z, 32767.0f);
      EXPECT_EQ(q.color & 0xFFFFFF, 0xFFFFFFu);
      EXPECT_EQ(q.filter, 0);
      EXPECT_EQ(q.blend, 1);
      EXPECT_FALSE(q.rotated);
    }
    EXPECT_EQ(veils, 1) << frame;
  }
  KitTesting::SetRecording(false, false);
  // 58 frames at 96, then 50 and 0 on the last two of the clear's 60.
  std::vector<u32> expected(58, 96);
  expected.push_back(50);
  expected.push_back(0);
  EXPECT_EQ(alphas, expected);
}

}  // namespace
}  // namespace maptest
