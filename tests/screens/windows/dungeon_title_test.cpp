// The dungeon title card in its slot of a real event manager, frame by frame
// as the event mode runs it: a script that shows the card and stands after
// it. The card is made in the first frame's step, so update n is frame n.

#include "screens/windows/dungeon_title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "event/sub_screen.h"
#include "tests/event/event_window_fixture.h"
#include "tools/lib/testdata_dungeon.h"
#include "tools/lib/wav_writer.h"

namespace {

using namespace evasm;
using eventtest::EventWindowTest;
using hudtest::Quad;
using hudtest::ToQuad;

constexpr int kIntroEnd = 54;     // the update whose glow reaches 320
constexpr int kFirstButton = 71;  // the 17th update after it: glow 127

class DungeonTitleTest : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    Write("EvDungeon/01.bmp", MakeBmp(DungeonPicture(0)));
    Write("EvDungeon/01f.bmp", MakeBmp(DungeonPicture(1)));
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    for (const char* name : {"se/0d_dungeon1.wav", "se/0e_dungeon2.wav"}) Write(name, wav);
    ASSERT_NO_FATAL_FAILURE(StartSounds());
    RegisterDungeonTitle();
  }
  void TearDown() override {
    HoldKeys(false);
    EventWindowTest::TearDown();
    SubScreenMakers[SLOT_DUNGEON_TITLE] = nullptr;
  }
  static void HoldKeys(bool down) {
    for (u8 b : {0, 1, 3}) Hold(b, down);
    HoldSkipKey(down);
  }

  // DUNGEON_TITLE number, then a STOP the script reaches once the card has
  // gone.
  void StartCard(i32 number = 1) {
    EvAsm a;
    a.Op(DUNGEON_TITLE, number).Mark("after").Op(STOP);
    ASSERT_TRUE(a.Offset("after", &afterAt_));
    Start(a);
  }
  CDungeonTitle* card() { return static_cast<CDungeonTitle*>(m().subScreens[SLOT_DUNGEON_TITLE]); }
  int Alive() {
    return static_cast<int>(std::count(card()->alive, card()->alive + DUNGEON_SPARK_MAX, 1));
  }

  // One frame; the sound numbers it started.
  std::vector<int> FrameSounds() {
    Frame();
    std::vector<int> out;
    for (const std::string& path : Played()) {
      const size_t slash = path.find_last_of("\\/");
      const std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
      out.push_back(static_cast<int>(std::strtol(file.substr(0, 2).c_str(), nullptr, 16)));
    }
    return out;
  }
  void FramesTo(int last) {
    while (frame_ < last) {
      ++frame_;
      Frame();
    }
  }

  int frame_ = 0;
  u32 afterAt_ = 0;
};

// The opening: sound 13, bit 85 (the doubled reward), kind 8 over the frozen
// field, the pictures named by the number; the intro ends on update 54 with
// sound 14 and the music's dip, brought back on the next update.
TEST_F(DungeonTitleTest, OpensFrozenAndEndsItsIntroOnUpdate54) {
  GameFlags->SetBit(BIT_REWARD_DOUBLE, false);
  StartCard();
  EXPECT_EQ(FrameSounds(), std::vector<int>{13});
  frame_ = 1;
  ASSERT_NE(card(), nullptr);
  EXPECT_TRUE(GameFlags->GetBit(BIT_REWARD_DOUBLE));
  EXPECT_EQ(m().windowKind, WINDOW_FULLSCREEN);
  EXPECT_EQ(m().drawsnap, 1);
  CTexture* byName = CTexture::CreateFromFile("EvDungeon\\01.bmp", 14, 0xFF000000, 0);
  EXPECT_EQ(byName, card()->picture);
  ReleaseHandle(byName);
  byName = CTexture::CreateFromFile("EvDungeon\\01f.bmp", 14, 0xFF000000, 0);
  EXPECT_EQ(byName, card()->glowPicture);
  ReleaseHandle(byName);
  EXPECT_EQ(card()->glowAlpha, 6);
  EXPECT_EQ(card()->dim, 8);

  FramesTo(kIntroEnd - 1);
  EXPECT_EQ(card()->intro, 1);
  EXPECT_EQ(card()->glowAlpha, 318);
  EXPECT_EQ(card()->dim, 96);
  EXPECT_EQ(card()->clock, 0);
  EXPECT_EQ(FrameSounds(), std::vector<int>{14});
  ++frame_;
  EXPECT_EQ(card()->intro, 0);
  EXPECT_EQ(card()->glowAlpha, 255);
  EXPECT_EQ(card()->musicRestore, 1);
  EXPECT_EQ(card()->clock, 0);
  EXPECT_EQ(Alive(), 0);
  FramesTo(kIntroEnd + 1);
  EXPECT_EQ(card()->musicRestore, 0);
  EXPECT_EQ(card()->glowAlpha, 247);
  EXPECT_EQ(card()->clock, 14);
  EXPECT_EQ(Alive(), 20);
  FramesTo(kIntroEnd + 2);
  EXPECT_EQ(Alive(), 40);
  EXPECT_EQ(m().pc, 0u);  // the command stands on itself
}

// Which keys close the card, and from when: nothing before the glow has
// fallen to 128 (a key pressed or held through the intro waits); then a held
// cancel, menu or skip key closes it at once, a held decide does not, and a
// fresh decide does.
TEST_F(DungeonTitleTest, KeysCloseItOnlyOnceTheGlowHasFallen) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> holds;  // (button, or -1 the skip key; first frame)
    int pressOnly;                           // a decide pressed on this frame only; 0 none
    int closedOn;                            // the update that closes it; 0 never (by 120)
  };
  const Case cases[] = {
      {"cancel held from the start", {{1, 1}}, 0, kFirstButton},
      {"menu held from the start", {{3, 1}}, 0, kFirstButton},
      {"skip key held from the start", {{-1, 1}}, 0, kFirstButton},
      {"decide held from the start", {{0, 1}}, 0, 0},
      {"decide pressed in the intro", {}, 30, 0},
      {"decide pressed while the glow is at 135", {}, kFirstButton - 1, 0},
      {"decide pressed once the glow is at 127", {}, kFirstButton, kFirstButton},
      {"cancel held later", {{1, 90}}, 0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartCard();
    frame_ = 0;
    int closedOn = 0;
    while (frame_ < 120 && (frame_ == 0 || card())) {
      ++frame_;
      for (const auto& [button, from] : c.holds) {
        if (frame_ != from) continue;
        if (button < 0) {
          HoldSkipKey();
        } else {
          Hold(static_cast<u8>(button));
        }
      }
      if (c.pressOnly) Hold(0, frame_ == c.pressOnly);
      Frame();
      if (closedOn == 0 && card()->state == 1) closedOn = frame_;
    }
    EXPECT_EQ(closedOn, c.closedOn);
    HoldKeys(false);
    hud().event.Reset();
  }
}

// Closing: the darkening and the bands fade, but the command goes on only in
// the step after the last spark has died, deleting the card and unfreezing
// the field. A missing picture changes nothing of that.
TEST_F(DungeonTitleTest, FinishedOnlyWithNoSparkAlive) {
  for (i32 number : {1, 7}) {
    SCOPED_TRACE(number);
    StartCard(number);
    frame_ = 0;
    FramesTo(kFirstButton - 1);
    Hold(1);
    int dimGone = 0;
    int lastAlive = 0;
    while (frame_ < 400 && card()) {
      ++frame_;
      Frame();
      if (!card()) break;
      if (dimGone == 0 && card()->dim == 0) dimGone = frame_;
      if (Alive() > 0) lastAlive = frame_;
    }
    EXPECT_EQ(dimGone, kFirstButton + 15);  // 96 by 6
    ASSERT_GT(lastAlive, dimGone);
    // The update after lastAlive takes the last spark; the step of the frame
    // after it deletes the card and goes on.
    EXPECT_EQ(frame_, lastAlive + 2);
    EXPECT_EQ(m().pc, afterAt_);
    EXPECT_EQ(m().windowKind, WINDOW_NONE);
    EXPECT_EQ(m().drawsnap, 0);
    Hold(1, false);
    hud().event.Reset();
  }

  // A single spark keeps a card with its darkening gone from finishing.
  StartCard();
  Frame();
  card()->state = 1;
  card()->dim = 0;
  card()->alive[200] = 1;
  EXPECT_FALSE(card()->IsFinished());
  card()->alive[200] = 0;
  EXPECT_TRUE(card()->IsFinished());
}

// In a spawning update the free slots are taken in order, at most 20, and
// never more than the 360 there are.
TEST_F(DungeonTitleTest, SparksTakeFreeSlotsInOrderUpToTheEnd) {
  StartCard();
  FramesTo(kIntroEnd);
  // Every slot but three busy and lasting.
  for (i32 n = 0; n < DUNGEON_SPARK_MAX; ++n) {
    card()->alive[n] = 1;
    card()->sparkBaseSize[n] = 1000.0f;
  }
  for (i32 n : {3, 100, 359}) card()->alive[n] = 0;
  FramesTo(kIntroEnd + 1);
  EXPECT_EQ(Alive(), DUNGEON_SPARK_MAX);
  for (i32 n : {3, 100, 359}) EXPECT_LT(card()->sparkBaseSize[n], 40.0f) << n;

  // From empty: 20 a spawning update, the first in the lowest slots.
  for (i32 n = 0; n < DUNGEON_SPARK_MAX; ++n) card()->alive[n] = 0;
  FramesTo(kIntroEnd + 2);
  EXPECT_EQ(Alive(), 20);
  EXPECT_EQ(std::count(card()->alive, card()->alive + 20, 1), 20);
  // Spawning stops once the clock passes 288: the 20th spawning update is
  // the last.
  FramesTo(kIntroEnd + 20);
  const int alive = Alive();
  std::vector<u8> before(card()->alive, card()->alive + DUNGEON_SPARK_MAX);
  FramesTo(kIntroEnd + 21);
  EXPECT_EQ(card()->clock, 21 * 14);
  for (i32 n = 0; n < DUNGEON_SPARK_MAX; ++n) {
    EXPECT_FALSE(card()->alive[n] && !before[n]) << n;
  }
  EXPECT_LE(Alive(), alive);
}

// The quads six updates after the intro: clock 84, glow 207, dim 96, the
// bands in place.
TEST_F(DungeonTitleTest, RevealQuads) {
  StartCard();
  FramesTo(kIntroEnd + 6);
  std::vector<Quad> fade;
  for (const auto& r : DrawnFrom(SkinTexture())) fade.push_back(ToQuad(r));
  EXPECT_EQ(fade, (std::vector<Quad>{{0, 0, 640, 480, 232, 144, 8, 8, 96}}));

  std::vector<Quad> bands;
  std::vector<KitTesting::QuadRecord> sparks;
  for (const auto& r : DrawnFrom(card()->picture)) {
    if (r.blend == 1) {
      bands.push_back(ToQuad(r));
      EXPECT_EQ(r.filter, 1);
    } else {
      sparks.push_back(r);
    }
  }
  const std::vector<Quad> expectedBands = {
      {236, 176, 84, 128, 76, 128, 84, 128, 255}, {320, 176, 84, 128, 160, 128, -84, 128, 255},
      {240, 184, 80, 40, 96, 96, 80, 40, 255},    {320, 184, 80, 40, 176, 96, 80, 40, 255},
      {236, 236, 84, 48, 172, 0, 84, 48, 255},    {320, 236, 84, 48, 0, 48, 84, 48, 255},
  };
  EXPECT_EQ(bands, expectedBands);

  std::vector<Quad> glow;
  for (const auto& r : DrawnFrom(card()->glowPicture)) {
    glow.push_back(ToQuad(r));
    EXPECT_EQ(r.blend, 2);
  }
  // The second band is open: no glow is left of it.
  const std::vector<Quad> expectedGlow = {
      {160, 176, 76, 128, 0, 128, 76, 128, 207},
      {404, 176, 76, 128, 76, 128, -76, 128, 207},
      {80, 236, 156, 48, 16, 0, 156, 48, 207},
      {404, 236, 156, 48, 84, 48, 156, 48, 207},
  };
  EXPECT_EQ(glow, expectedGlow);

  ASSERT_EQ(static_cast<int>(sparks.size()), Alive());
  for (const auto& r : sparks) {
    EXPECT_EQ(r.blend, 2);
    EXPECT_EQ(r.color, 0xFFFFFFFFu);
    EXPECT_EQ(r.src.x, 232);
    EXPECT_EQ(r.src.y, 232);
    EXPECT_EQ(r.src.width, 24);
    EXPECT_EQ(r.src.height, 24);
    EXPECT_EQ(r.dst.width, r.dst.height);
  }
  // A spark's quad is centred on it, its size across.
  for (i32 n = 0; n < DUNGEON_SPARK_MAX; ++n) {
    if (!card()->alive[n]) continue;
    const f32 s = card()->sparkSize[n];
    const auto it = std::find_if(sparks.begin(), sparks.end(), [&](const auto& r) {
      return r.dst.x == card()->sparkX[n] - s / 2 && r.dst.y == card()->sparkY[n] - s / 2;
    });
    EXPECT_NE(it, sparks.end()) << n;
    break;
  }
}

// The first update: the whole glow over the closed bands, which start apart.
TEST_F(DungeonTitleTest, FirstUpdateShowsOnlyTheGlow) {
  StartCard();
  FramesTo(1);
  EXPECT_TRUE(DrawnFrom(card()->picture).empty());
  std::vector<Quad> glow;
  for (const auto& r : DrawnFrom(card()->glowPicture)) glow.push_back(ToQuad(r));
  // Offsets 18, -12 and 12 less one step each: 17.25, -11.5, 11.5.
  const std::vector<Quad> expectedGlow = {
      {160, 193.25f, 160, 128, 0, 128, 160, 128, 6},
      {320, 193.25f, 160, 128, 160, 128, -160, 128, 6},
      {240, 172.5f, 80, 40, 96, 96, 80, 40, 6},
      {320, 172.5f, 80, 40, 176, 96, 80, 40, 6},
      {80, 247.5f, 240, 48, 16, 0, 240, 48, 6},
      {320, 247.5f, 240, 48, 0, 48, 240, 48, 6},
  };
  EXPECT_EQ(glow, expectedGlow);
}

}  // namespace
