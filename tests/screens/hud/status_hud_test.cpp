// The status display's state from frame to frame: counters, the HP shake,
// the save lamp, the panels that follow their bits, the banner and the reward
// rows, the restart on block entry and the freeze.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "field/map/map_flags.h"
#include "screens/menu/save_refusal.h"
#include "tests/screens/hud/status_hud_fixture.h"

namespace hudtest {
namespace {

// Everything the display keeps from one frame to the next.
auto State(const CStatusHud& h) {
  // The tuple also holds the global BannerTimer and a copy of ResultRowTimers, so one EXPECT_EQ on
  // two snapshots catches a change in the banner timer or in any row timer as well as in the
  // members.
  return std::make_tuple(h.open_counter, h.boss_counter, h.timer_counter, h.block_column,
                         h.block_row, h.player_x, h.player_y, h.last_hp, h.shake_x, h.shake_y,
                         h.shake_frames, h.save_lamp, h.lamp_alpha, h.lamp_slide1, h.lamp_slide2,
                         h.lamp_level, h.banner_on, h.result_rows_on, h.boss_shown, h.timer_shown,
                         BannerTimer,
                         std::vector<i32>(std::begin(ResultRowTimers), std::end(ResultRowTimers)));
}

// A copy of the row timers, so a whole list can be compared against an expected list.
std::vector<i32> Rows() { return {std::begin(ResultRowTimers), std::end(ResultRowTimers)}; }

// The delays StartBanner gives the seven reward rows; while the rows are on, each rises by one per
// update, so the first reaches 0 after 20 such updates and the last after 76.
const std::vector<i32> kRowDelays = {-20, -36, -52, -58, -64, -70, -76};

// The next n numbers of the random sequence, leaving it where it was.
std::vector<i32> UpcomingRand(i32 n) {
  // The sequence does advance here; the callers call ResetGameRand before and after, so the code
  // under test starts from the same numbers that were read.
  std::vector<i32> out;
  for (i32 i = 0; i < n; ++i) out.push_back(GameRand());
  return out;
}

using StatusHudState = HudTest;

// Every change is armed before the freeze (an HP drop, enemies, both panel bits, a new destination
// and a banner one update from turning the rows on), so the test shows that the frozen block holds
// back each of them.
TEST_F(StatusHudState, FrozenBlockKeepsEveryCounterButStillDraws) {
  GameFlags->SetNum(NUM_HP, 100);
  GameFlags->SetNum(STAT_MAXHP, 240);
  Run(5);
  world().map.mapflug = MAPFLUG_HUD_FROZEN | MAPFLUG_CLEAR;
  world().map.enemy_count = 3;    // the lamp would start to turn over
  GameFlags->SetNum(NUM_HP, 50);  // and the HP cell to shake
  GameFlags->SetBit(BIT_BOSS_GAUGE, true);
  GameFlags->SetBit(BIT_ROOM_TIMER, true);
  GameFlags->SetNum(NUM_HERO_DEST_MAP, 0x4012);
  hud().StartBanner();
  // At 21 the next normal update would bring the timer to 20 and turn the reward rows on.
  BannerTimer = 21;
  const auto before = State(hud());

  ResetGameRand();
  Run(3, 10.0f, 10.0f);
  EXPECT_EQ(State(hud()), before);
  // After ResetGameRand the first number the sequence yields is 41, so reading 41 here proves the
  // three frozen updates drew no number.
  EXPECT_EQ(GameRand(), 41) << "no random number was drawn";
  EXPECT_FALSE(From(DrawQuads(), "HP full").empty());
}

TEST_F(StatusHudState, CountersGrowAndPanelsRestartWithTheirBits) {
  Run(3, 100.0f, 50.0f);
  EXPECT_EQ(hud().open_counter, 3);
  // Reset starts both panel counters at 65536 and each update adds one: 65536 + 3 = 65539.
  EXPECT_EQ(hud().boss_counter, 65539);
  EXPECT_EQ(hud().timer_counter, 65539);
  EXPECT_EQ(hud().player_x, 100.0f);
  EXPECT_EQ(hud().player_y, 50.0f);

  const struct {
    i32 bit;
    i32 CStatusHud::*counter;
    u8 CStatusHud::*shown;
  } panels[] = {{BIT_BOSS_GAUGE, &CStatusHud::boss_counter, &CStatusHud::boss_shown},
                {BIT_ROOM_TIMER, &CStatusHud::timer_counter, &CStatusHud::timer_shown}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.bit);
    GameFlags->SetBit(p.bit, true);
    Run(1);
    // On the update that sees the bit turn on, the counter restarts at 0 instead of adding one,
    // and the shown flag is set. Clearing the bit zeroes both on the next update.
    EXPECT_EQ(hud().*p.counter, 0);
    EXPECT_EQ(hud().*p.shown, 1);
    Run(2);
    EXPECT_EQ(hud().*p.counter, 2);
    GameFlags->SetBit(p.bit, false);
    Run(1);
    EXPECT_EQ(hud().*p.counter, 0);
    EXPECT_EQ(hud().*p.shown, 0);
  }
}

TEST_F(StatusHudState, LostHpShakesForTenUpdatesWithTwoDrawsEach) {
  GameFlags->SetNum(NUM_HP, 100);
  Run(1);  // from 0 to 100: no loss
  EXPECT_EQ(hud().shake_frames, 0);
  EXPECT_EQ(hud().last_hp, 100);

  ResetGameRand();
  // The next 21 numbers are read and the sequence is rewound, so each shake offset can be
  // predicted from its index.
  const std::vector<i32> rand = UpcomingRand(21);
  ResetGameRand();
  GameFlags->SetNum(NUM_HP, 90);
  for (i32 i = 0; i < 10; ++i) {
    Run(1);
    // Each shaking update draws two numbers, x first and then y, and turns each into an offset by
    // n % 24 - 12.
    EXPECT_EQ(hud().shake_x, static_cast<f32>(rand[2 * i] % 24 - 12)) << i;
    EXPECT_EQ(hud().shake_y, static_cast<f32>(rand[2 * i + 1] % 24 - 12)) << i;
    // A 10-point loss gives ten updates of shake: shake_frames counts from 9 down to 0 over them,
    // so 20 numbers are drawn in all.
    EXPECT_EQ(hud().shake_frames, 9 - i);
  }
  Run(1);
  EXPECT_EQ(hud().shake_x, 0.0f);
  EXPECT_EQ(hud().shake_y, 0.0f);
  // The eleventh update, with shake_frames at 0, zeroes the offsets and draws no number, which
  // leaves rand[20] next.
  EXPECT_EQ(GameRand(), rand[20]) << "a still cell draws nothing";

  GameFlags->SetNum(NUM_HP, 120);  // healing does not shake
  Run(1);
  EXPECT_EQ(hud().shake_frames, 0);
}

TEST_F(StatusHudState, SaveRefusalFollowsTheBlock) {
  const struct {
    u32 mapflug;
    i32 enemies;
    SaveRefusal reason;
  } cases[] = {
      {0, 0, SAVE_ALLOWED},
      {MAPFLUG_NO_SAVE, 0, SAVE_REFUSED_FORBIDDEN},
      {MAPFLUG_NO_SAVE | MAPFLUG_DESTINY, 2, SAVE_REFUSED_FORBIDDEN},
      {MAPFLUG_DESTINY, 0, SAVE_REFUSED_UNDECIDED},
      {MAPFLUG_DESTINY, 2, SAVE_REFUSED_UNDECIDED},
      {MAPFLUG_DESTINY | MAPFLUG_CLEAR, 0, SAVE_ALLOWED},
      {MAPFLUG_DESTINY | MAPFLUG_FAIL, 0, SAVE_ALLOWED},
      {MAPFLUG_DESTINY | MAPFLUG_CLEAR, 1, SAVE_REFUSED_ENEMIES},
      {0, 1, SAVE_REFUSED_ENEMIES},
  };
  for (const auto& c : cases) {
    world().map.mapflug = c.mapflug;
    world().map.enemy_count = c.enemies;
    // The table sets the order of the reasons. MAPFLUG_NO_SAVE wins over everything. Next, a
    // destiny block with neither CLEAR nor FAIL is undecided even with enemies. Only after those
    // do remaining enemies refuse.
    EXPECT_EQ(SaveRefusalReason(), c.reason) << std::hex << c.mapflug << " " << c.enemies;
    hud().Reset();
    // Reset reads the reason at once: the lamp is 1 exactly when saving is allowed.
    EXPECT_EQ(hud().save_lamp, c.reason == SAVE_ALLOWED ? 1 : 0) << "set straight on Reset";
  }
}

TEST_F(StatusHudState, LampShrinksTurnsOverAndGrowsBackWhileItSlidesIn) {
  world().map.enemy_count = 1;
  hud().Reset();
  EXPECT_EQ(hud().save_lamp, 0);
  // Reset with a refused save puts the lamp's alpha and both slides at negative starting values
  // and its level at full.
  EXPECT_EQ(hud().lamp_alpha, -48);
  EXPECT_EQ(hud().lamp_slide1, -16.0f);
  EXPECT_EQ(hud().lamp_slide2, -12.0f);
  EXPECT_EQ(hud().lamp_level, 1.0f);

  world().map.enemy_count = 0;
  for (i32 n = 1; n <= 20; ++n) {
    Run(1);
    SCOPED_TRACE(n);
    // Traced: the level falls by 0.125 per update and is 0 at update 8, where save_lamp flips to
    // 1. It then rises again by 0.125 per update and is held at 1.0 from update 16.
    const f32 level = n <= 8 ? 1.0f - 0.125f * n : std::min(0.125f * (n - 8), 1.0f);
    EXPECT_EQ(hud().lamp_level, level);
    EXPECT_EQ(hud().save_lamp, n >= 8 ? 1 : 0);
    // Alpha gains 12 per update from -48, so it is only 192 at update 20 and never reaches the 255
    // cap here. slide1 reaches 0 at update 16 and slide2 at update 12.
    EXPECT_EQ(hud().lamp_alpha, std::min(-48 + 12 * n, 255));
    EXPECT_EQ(hud().lamp_slide1, std::min(-16.0f + n, 0.0f));
    EXPECT_EQ(hud().lamp_slide2, std::min(-12.0f + n, 0.0f));
  }
}

TEST_F(StatusHudState, StartBannerPicksTheLayoutOfTheDecision) {
  StartSounds();
  const struct {
    const char* what;
    u32 mapflug;
    u8 kind;
    i32 timer;
    std::vector<std::string> sounds;
  } cases[] = {
      {"cleared", MAPFLUG_CLEAR, 0, 75, {"18_destinyov.wav"}},
      {"failed", MAPFLUG_FAIL, 1, 120, {"1d_timeup3.wav"}},
      {"undecided: layout and timer stay", 0, 1, 33, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world().map.mapflug = c.mapflug;
    // The kind and the timer are preset to what the undecided case must leave alone, so that case
    // can tell a skipped write from an equal one.
    BannerLayout.kind = 1;
    BannerTimer = 33;
    hud().banner_on = 0;
    hud().result_rows_on = 1;
    ResetGameRand();
    const std::vector<i32> rand = UpcomingRand(16);
    ResetGameRand();
    hud().StartBanner();
    EXPECT_EQ(BannerLayout.kind, c.kind);
    EXPECT_EQ(BannerTimer, c.timer);
    EXPECT_EQ(hud().banner_on, 1);
    EXPECT_EQ(hud().result_rows_on, 0);
    // Whatever the decision, StartBanner switches the banner on and the rows off, and reloads
    // every row delay.
    EXPECT_EQ(Rows(), kRowDelays);
    EXPECT_EQ(Played(), c.sounds);
    if (c.mapflug == MAPFLUG_FAIL) {
      // On a fail, each piece's phase is taken in order from the sequence, modulo 20.
      for (i32 i = 0; i < BANNER_PIECE_COUNT; ++i) EXPECT_EQ(BannerLayout.phase[i], rand[i] % 20);
    }
  }
  // After all three cases, every piece sits at y 240 with height 24.
  for (i32 i = 0; i < BANNER_PIECE_COUNT; ++i) {
    EXPECT_EQ(BannerLayout.y[i], 240.0f);
    EXPECT_EQ(BannerLayout.height[i], 24.0f);
  }
}

TEST_F(StatusHudState, ClearTurnsRowsOnTwentyFramesBeforeTheBannerEndsAndAnotherBlockPutsThemAway) {
  world().map.mapflug = MAPFLUG_CLEAR;
  hud().StartBanner();
  Run(54);
  // The clear banner starts at 75 and loses one per update: 75 - 54 = 21.
  EXPECT_EQ(BannerTimer, 21);
  EXPECT_EQ(hud().result_rows_on, 0);
  EXPECT_EQ(Rows(), kRowDelays) << "rows below 0 wait while off";
  // The update that brings the timer to 20 turns the rows on, and on that same update each row
  // already advances by one.
  Run(1);
  EXPECT_EQ(hud().result_rows_on, 1);
  EXPECT_EQ(Rows(), (std::vector<i32>{-19, -35, -51, -57, -63, -69, -75}));

  Run(200);
  // After 200 more updates each row is held at a value of its own, 40 to 52 in steps of 2. The
  // banner timer is still counting: 20 - 200 = -180.
  EXPECT_EQ(Rows(), (std::vector<i32>{40, 42, 44, 46, 48, 50, 52}));
  EXPECT_EQ(BannerTimer, -180) << "the timer runs on while the banner is on";

  Run(1);  // the same block keeps them
  EXPECT_EQ(hud().result_rows_on, 1);
  // A new destination map counts as another block. The rows switch off and from then on count down
  // by one per update, stopping at 0.
  GameFlags->SetNum(NUM_HERO_DEST_MAP, 0x10);  // row 1
  Run(1);
  EXPECT_EQ(hud().result_rows_on, 0);
  EXPECT_EQ(Rows(), (std::vector<i32>{39, 41, 43, 45, 47, 49, 51}));
  Run(100);
  EXPECT_EQ(Rows(), std::vector<i32>(RESULT_ROW_COUNT, 0));
}

TEST_F(StatusHudState, FailBannerNeverTurnsTheRowsOn) {
  world().map.mapflug = MAPFLUG_FAIL;
  hud().StartBanner();
  // ASSERT stops at the first update where a fail banner turns the rows on, so the log shows one
  // index instead of up to 200.
  for (i32 i = 0; i < 200; ++i) {
    Run(1);
    ASSERT_EQ(hud().result_rows_on, 0) << i;
  }
  EXPECT_EQ(Rows(), kRowDelays);
  const auto quads = DrawQuads();
  for (const char* region : {"reward heading", "reward bar", "reward base", "times"}) {
    EXPECT_TRUE(From(quads, region).empty()) << region;
  }
}

TEST_F(StatusHudState, ResetRestartsEverythingButTheBannerSwitch) {
  world().map.mapflug = MAPFLUG_CLEAR;
  hud().StartBanner();
  GameFlags->SetNum(NUM_HP, 50);
  GameFlags->SetBit(BIT_BOSS_GAUGE, true);
  GameFlags->SetBit(BIT_ROOM_TIMER, true);
  // 80 updates outlast the 75-update clear banner, so the rows are on before Reset.
  Run(80);
  GameFlags->SetNum(NUM_HP, 40);
  // The 10-point drop starts a shake for Reset to cancel.
  Run(1);
  ASSERT_GT(hud().shake_frames, 0);

  hud().Reset();
  EXPECT_EQ(hud().open_counter, 0);
  EXPECT_EQ(hud().boss_counter, 65536);
  EXPECT_EQ(hud().timer_counter, 65536);
  EXPECT_EQ(hud().last_hp, 0);
  EXPECT_EQ(hud().shake_frames, 0);
  EXPECT_EQ(hud().boss_shown, 0);
  EXPECT_EQ(hud().timer_shown, 0);
  EXPECT_EQ(hud().result_rows_on, 0);
  // Reset keeps banner_on but zeroes BannerTimer and the row timers. It clears BIT_BOSS_GAUGE
  // while BIT_ROOM_TIMER stays set.
  EXPECT_EQ(hud().banner_on, 1);
  EXPECT_EQ(BannerTimer, 0);
  EXPECT_EQ(Rows(), std::vector<i32>(RESULT_ROW_COUNT, 0));
  EXPECT_FALSE(GameFlags->GetBit(BIT_BOSS_GAUGE));
  EXPECT_TRUE(GameFlags->GetBit(BIT_ROOM_TIMER));
}

}  // namespace
}  // namespace hudtest
