// The area card and the shatter in the real game loop, headless, on the test
// data set: the card waits for a key before the area's music starts; the
// shatter runs 240 frames with its three sounds and its event's closing part.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "field/field.h"
#include "field/transitions/scroll_manager.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/testdata_scroll_kinds.h"

namespace {

using fieldplay::ExpectGoldenFrame;
using fieldplay::FieldPlay;

class ScrollKindsPlay : public FieldPlay {
 protected:
  // Starts in the field area's start block with the real transition runner,
  // then requests a transition of the kind into (area, b1, b2) without an
  // entry direction.
  void Request(u8 area, u8 b1, u8 b2, i32 kind, bool pixels) {
    ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, pixels));
      Sounds();
    // The destination, as an exit or a script's AREA writes it.
    GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(area, b1, b2));
    RequestMode(SCROLL,
                static_cast<u32>(area) << 16 | static_cast<u32>(b2) << 12 |
                    static_cast<u32>(b1) << 8 | static_cast<u32>(kind) << 4 | 4u,
                0, nullptr);
  }
};

TEST_F(ScrollKindsPlay, CardWaitsWithoutMusicUntilAKeyThenStartsTheAreasMusic) {
  ASSERT_NO_FATAL_FAILURE(Request(ROAD_AREA, 0, 0, SCROLL_CARD, true));
  for (int f = 0; f < 60; ++f) h().Step();
  ASSERT_EQ(CurrentRequest.mode, SCROLL);
  ASSERT_NE(LiveScrollManager, nullptr);
  EXPECT_EQ(LiveScrollManager->counter, 41);
  EXPECT_EQ(World->map.area, ROAD_AREA);
  const i32 music = static_cast<i32>(ROAD_AREA_MUSIC);
  EXPECT_NE(GetBGM(), music);
  ExpectGoldenFrame(h().Pixels(), "scroll_card_waiting.png");

  PressButton(0);
  EXPECT_EQ(LiveScrollManager->counter, 60);
  EXPECT_EQ(GetBGM(), music);
  // The card leaves in 33 frames, the live field shows in the 34th and,
  // without an entry direction, the transition ends there.
  int frames = 0;
  while (CurrentRequest.mode == SCROLL && frames < 100) {
    h().Step();
    ++frames;
  }
  EXPECT_EQ(frames, 34);
  EXPECT_EQ(LiveScrollManager, nullptr);
}

TEST_F(ScrollKindsPlay, ShatterRuns240FramesWithItsSoundsAndItsEventsClosingPart) {
  ASSERT_NO_FATAL_FAILURE(Request(FIELD_AREA, 0, 0, SCROLL_SHATTER, true));
  std::vector<std::pair<int, int>> sounds;  // frame, sound effect number
  int frames = 0;
  while (CurrentRequest.mode == SCROLL && frames < 400) {
    h().Step();
    ++frames;
    // The effects, not the music: an effect's file is named by its number.
    for (const std::string& path : PlayedSounds()) {
      const std::string file = path.substr(path.find_last_of("\\/") + 1);
      if (file.size() < 2 || !std::isxdigit(static_cast<unsigned char>(file[0])) ||
          !std::isxdigit(static_cast<unsigned char>(file[1]))) {
        continue;
      }
      sounds.push_back(
          {frames, static_cast<int>(std::strtol(file.substr(0, 2).c_str(), nullptr, 16))});
    }
    if (frames == 150) ExpectGoldenFrame(h().Pixels(), "scroll_shatter_150.png");
  }
  EXPECT_EQ(frames, 240);
  EXPECT_EQ(sounds, (std::vector<std::pair<int, int>>{{35, 0x97}, {145, 0x98}, {190, 0x99}}));
  EXPECT_TRUE(GameFlags->GetBit(MAGIC_SCROLL_TAIL_BIT));
  EXPECT_EQ(GetBGM(), static_cast<i32>(FIELD_AREA_MUSIC));
  EXPECT_EQ(World->map.area, FIELD_AREA);
  EXPECT_TRUE(Heroine().IsLive());
}

}  // namespace
