// The title's glow under the highlighted save slot, drawn where the row is,
// with the list's scroll, by the title in a real event manager's slot.

#include <gtest/gtest.h>

#include <vector>

#include "screens/title/title_screen.h"
#include "tests/event/event_window_fixture.h"
#include "tools/lib/testdata_title.h"

namespace {

using namespace evasm;
using hudtest::Quad;
using hudtest::ToQuad;

constexpr u8 kDecide = 0;

class TitleSlotGlow : public eventtest::EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    Write("WdwTitle0.bmp", MakeBmp(TitlePicture(0)));
    Write("WdwTitle1_t.bmp", MakeBmp(TitlePicture(1)));
    game_->MakeSaveData();
    RegisterTitleScreen();
  }
  void TearDown() override {
    ReleaseInput();
    EventWindowTest::TearDown();
    SubScreenMakers[SLOT_TITLE] = nullptr;
  }

  // The title with the help labels it posts; the slot list opened, the
  // cursor on the first slot or wrapped up to the last, then `more` frames
  // run. The glow quads of the last frame.
  std::vector<Quad> GlowAfter(bool lastSlot, int more) {
    EvAsm a;
    a.Op(TITLE).Op(STOP);
    for (u32 code : {0x10000000u, 0x10000001u, 0x10000002u, 0x30000000u}) a.Label(code).Op(STOP);
    Start(a);
    Frames(15);
    Press([] { Hold(kDecide); });  // the main menu
    Frames(39);
    Press([] { KitTesting::SetKey(DIK_DOWN, true); });  // load
    Press([] { Hold(kDecide); });                       // the slot list
    Frames(39);
    if (lastSlot) Press([] { KitTesting::SetKey(DIK_UP, true); });
    Frames(more);
    EXPECT_EQ(title().state, TITLE_SLOTS);
    std::vector<Quad> out;
    for (const KitTesting::QuadRecord& r : DrawnFrom(title().picture1)) {
      if (r.src.x == 192 && r.src.y == 160 && r.src.width == 128) out.push_back(ToQuad(r));
    }
    return out;
  }
  // One frame with the key set by hold, then released.
  void Press(void (*hold)()) {
    hold();
    Frame();
    ReleaseInput();
  }
  CTitleScreen& title() { return *static_cast<CTitleScreen*>(m().subScreens[SLOT_TITLE]); }
};

TEST_F(TitleSlotGlow, LiesUnderTheRowAsItIsScrolled) {
  struct Case {
    bool lastSlot;
    int more;
    f32 scroll;
    f32 y;
  };
  const Case cases[] = {
      {false, 20, 0.0f, 158.0f},   // slot 1, nothing scrolled: 116 + 42
      {true, 0, 112.0f, 750.0f},   // slot 12, a quarter of the way: 116 + 704 - 112 + 42
      {true, 60, 448.0f, 414.0f},  // slot 12, scrolled to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const std::vector<Quad> glow = GlowAfter(c.lastSlot, c.more);
    EXPECT_EQ(title().scroll, c.scroll);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0], (Quad{320, c.y, 304, 4, 192, 160, 128, 4, glow[0].alpha}));
    EXPECT_GT(glow[0].alpha, 0u);
    hud().event.Reset();
  }
}

}  // namespace
