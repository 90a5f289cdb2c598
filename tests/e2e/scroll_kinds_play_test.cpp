// The area card and the shatter in the real game loop, headless, on the test
// data set: the card waits for a key before the area's music starts; the
// shatter runs 240 frames with its three sounds and its event's closing part.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "field/field.h"
#include "field/scroll_manager.h"
#include "tests/e2e/field_play_fixture.h"
#include "tools/lib/testdata_scroll_kinds.h"

namespace {

using fieldplay::ExpectGoldenFrame;
using fieldplay::FieldPlay;

bool RealTransition(u32 param) { return World->hud.RunScrollMode(param); }

class ScrollKindsPlay : public FieldPlay {
 protected:
  // Starts in the field area's start block with the real transition runner,
  // then requests a transition of the kind into (area, b1, b2) without an
  // entry direction.
  void Request(u8 area, u8 b1, u8 b2, i32 kind, bool pixels) {
    ASSERT_NO_FATAL_FAILURE(Play(0, FIELD_HEROINE_X, FIELD_HEROINE_Y, pixels));
    Hooks.runners[SCROLL] = RealTransition;
    Sounds();
    RequestMode(SCROLL,
                static_cast<u32>(area) << 16 | static_cast<u32>(b2) << 12 |
                    static_cast<u32>(b1) << 8 | static_cast<u32>(kind) << 4 | 4u,
                0, nullptr);
  }
};

TEST_F(ScrollKindsPlay, ShatterRuns240FramesWithItsSoundsAndItsEventsClosingPart) {
  ASSERT_NO_FATAL_FAILURE(Request(FIELD_AREA, 0, 0, SCROLL_SHATTER, true));
  std::vector<std::pair<int, int>> sounds;  // frame, sound number
  int frames = 0;
  while (CurrentRequest.mode == SCROLL && frames < 400) {
    h().Step();
    ++frames;
    for (int s : Sounds()) sounds.push_back({frames, s});
    if (frames == 150) ExpectGoldenFrame(h().Pixels(), "scroll_shatter_150.png");
  }
  EXPECT_EQ(frames, 240);
  EXPECT_EQ(sounds, (std::vector<std::pair<int, int>>{{35, 0x97}, {145, 0x98}, {190, 0x99}}));
  EXPECT_TRUE(GameFlags->GetBit(MAGIC_SCROLL_TAIL_BIT));
  EXPECT_EQ(GetBGM(), static_cast<i32>(World->map.bgm));
  EXPECT_EQ(World->map.area, FIELD_AREA);
  EXPECT_TRUE(Heroine().IsLive());
}

}  // namespace
