// KEY_CONFIG frame by frame: the two-frame delay, the release that must come
// before each press, refusal of an input an earlier button has, and the
// characters that show an accepted key or pad button.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "tests/event/event_window_fixture.h"
#include "tools/lib/frame_writer.h"
#include "tools/lib/wav_writer.h"

namespace eventtest {
namespace {

using namespace evasm;

constexpr u8 kGlyphCode = 97;

class EventKeyConfig : public EventWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EventWindowTest::SetUp());
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    Write("se/02.wav", wav);
    Write("se/05_error.wav", wav);
    ASSERT_NO_FATAL_FAILURE(StartSounds());
  }

  // The glyph entry: frames 0..92, each standing on itself.
  void LoadGlyphs() {
    FrameFileDesc file;
    for (u16 i = 0; i <= 92; ++i) {
      FrameDesc f;
      f.next = i;
      f.duration = 10;
      file.frames.push_back(f);
    }
    WriteFrames("glyph.dat", file);
    chasm::ChAsm code;
    code.Op(chasm::STOP);
    WriteCode("glyph_m.dat", code);
    LoadCharaEntry(kGlyphCode, "glyph.dat", "glyph_m.dat", 5);
  }

  // (frame, x, y, trans) of every glyph on the field, in slot order.
  std::vector<std::tuple<int, int, int, int>> Glyphs() {
    std::vector<std::tuple<int, int, int, int>> out;
    for (const CChara& c : world().charas) {
      if (c.stay == kGlyphCode) {
        out.emplace_back(c.frame_num, int(c.pos_x), int(c.pos_y), c.trans);
      }
    }
    return out;
  }

  static void HoldPad(int button) {
    JoystickState pad;
    pad.buttons[button] = 1;
    KitTesting::SetJoystick(&pad);
  }
};

TEST_F(EventKeyConfig, TakesAPressAfterAReleaseAndRefusesAnEarlierButtonsInput) {
  LoadGlyphs();
  GameFlags->SetNum(NUM_KEY_BUTTON_0 + 1, DIK_W);  // button 1 already has W
  Start(EvAsm().Op(KEY_CONFIG, 0).Op(KEY_CONFIG, 0x102).Op(END));

  HoldPad(11);  // held from the start: it counts only after a release
  Frames(3);    // the delay of two frames, then the held button is ignored
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(m().pc, 0u);
  ReleaseInput();
  Frame();  // released
  HoldPad(11);
  Frame();
  EXPECT_EQ(GameFlags->GetNum(NUM_PAD_BUTTON_0), 11);
  EXPECT_EQ(Played(), std::vector<std::string>{"02.wav"});
  // Pad button 11 shows as "12": digits 1 and 2, then the pad's sign.
  const std::vector<std::tuple<int, int, int, int>> pad = {
      {34, 418, 72, 0}, {35, 438, 72, 0}, {88, 472, 72, 0}, {89, 496, 72, 0}, {90, 520, 72, 0}};
  EXPECT_EQ(Glyphs(), pad);
  EXPECT_EQ(m().pc, 7u);

  // Button 2 (the low byte of 0x102): two frames of delay, then W is refused
  // because button 1 has it.
  ReleaseInput();
  Frames(3);
  KitTesting::SetKey(DIK_W, true);
  Frame();
  EXPECT_EQ(Played(), std::vector<std::string>{"05_error.wav"});
  EXPECT_EQ(GameFlags->GetNum(NUM_KEY_BUTTON_0 + 2), 0);
  Frame();  // still held: nothing
  EXPECT_TRUE(Played().empty());
  KitTesting::SetKey(DIK_W, false);
  Frame();
  KitTesting::SetKey(DIK_E, true);
  Frame();
  EXPECT_EQ(GameFlags->GetNum(NUM_KEY_BUTTON_0 + 2), DIK_E);
  EXPECT_EQ(Played(), std::vector<std::string>{"02.wav"});
  std::vector<std::tuple<int, int, int, int>> all = pad;
  all.insert(all.end(), {{32 + DIK_E, 428, 200, 0}, {91, 484, 200, 0}, {92, 508, 200, 0}});
  EXPECT_EQ(Glyphs(), all);
  EXPECT_TRUE(Frame());  // END
}

TEST_F(EventKeyConfig, WithoutTheGlyphEntryTheKeyStillCounts) {
  Start(EvAsm().Op(KEY_CONFIG, 3).Op(END));
  Frames(3);
  KitTesting::SetKey(DIK_R, true);
  Frame();
  EXPECT_EQ(GameFlags->GetNum(NUM_KEY_BUTTON_0 + 3), DIK_R);
  EXPECT_TRUE(Glyphs().empty());
  EXPECT_TRUE(Frame());
}

}  // namespace
}  // namespace eventtest
