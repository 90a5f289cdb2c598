// Waiting for the player: KEY_WAIT and ANYKEY_WAIT with their two-frame
// guard, the text fading out at a page and in at the wait, and the key-wait
// cursor spinning in and stretching away.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/event/event_window_fixture.h"
#include "tools/lib/wav_writer.h"

namespace eventtest {
namespace {

using namespace evasm;

class EventWait : public EventWindowTest {
 protected:
  struct KeyCase {
    const char* what;
    int key;
    const char* pattern;  // see Play
    int endFrame;
  };
  // Plays frames with key held in the frames marked 'X' of the pattern (the
  // first character is frame 1); the frame the script ended in, or -1.
  int Play(int key, const std::string& pattern, int extra = 4) {
    for (size_t i = 0; i < pattern.size() + static_cast<size_t>(extra); ++i) {
      KitTesting::SetKey(key, i < pattern.size() && pattern[i] == 'X');
      if (Frame()) return static_cast<int>(i) + 1;
    }
    return -1;
  }
  // The key-wait cursor's quad of the last frame.
  std::vector<QuadRecord> CursorQuads() {
    std::vector<QuadRecord> out;
    for (const QuadRecord& q : DrawnFrom(SkinTexture())) {
      if (q.src.x >= 256 && q.src.x < 448 && q.src.y < 64 && q.src.width == 24) out.push_back(q);
    }
    return out;
  }
};

TEST_F(EventWait, AKeyWaitRightAfterAnotherNeedsAFreshPress) {
  const int decide = GetKeyAssign(0), menu = GetKeyAssign(3);
  const struct {
    KeyCase key;
    u8 window;
  } cases[] = {
      {{"presses on each wait's third frame", decide, "..X..X", 7}, WINDOW_NONE},
      {{"a press in the guard frames is not seen", decide, "X.X.X..X", 9}, WINDOW_NONE},
      {{"decide held on does not end the second wait", decide, "..XXXXXXXXXXXX", -1},
       WINDOW_NONE},
      // Each wait takes three steps; four run a frame without a window.
      {{"the menu button held ends both waits in two frames", menu, "XX", 2}, WINDOW_NONE},
      {{"the skip key held does the same", DIK_LCONTROL, "XX", 2}, WINDOW_NONE},
      {{"under a window the menu button ends a wait every three frames", menu, "XXXXXXX", 7},
       WINDOW_MESSAGE},
      {{"and the skip key does the same", DIK_LCONTROL, "XXXXXXX", 7}, WINDOW_MESSAGE},
  };
  for (const auto& c : cases) {
    ReleaseInput();
    Start(EvAsm().Op(KEY_WAIT).Op(KEY_WAIT).Op(END));
    m().windowKind = c.window;
    EXPECT_EQ(Play(c.key.key, c.key.pattern), c.key.endFrame) << c.key.what;
  }
}

TEST_F(EventWait, AnyKeyWaitNeedsEveryKeyLetGoFirst) {
  const KeyCase cases[] = {
      {"a letter key after a frame with none", DIK_A, "...X", 5},
      {"Enter", DIK_RETURN, "...X", 5},
      {"a key held on entry waits for its release", DIK_A, "XXXXX.X", 8},
      {"keys outside the capture rows do not count", DIK_F1, "...XXXX", -1},
  };
  for (const auto& c : cases) {
    ReleaseInput();
    Start(EvAsm().Op(ANYKEY_WAIT).Op(END));
    EXPECT_EQ(Play(c.key, c.pattern), c.endFrame) << c.what;
  }

  // A pad button counts too.
  ReleaseInput();
  Start(EvAsm().Op(ANYKEY_WAIT).Op(END));
  Frames(3);
  JoystickState pad;
  pad.buttons[7] = 0x80;
  KitTesting::SetJoystick(&pad);
  EXPECT_FALSE(Frame());  // the wait ends; END runs in the next step
  EXPECT_TRUE(Frame());
}

TEST_F(EventWait, WithTextTransThePageFadesOutAndTheWaitFadesIn) {
  const struct {
    const char* what;
    int key;
    int pageFrame;  // the frame PAGE goes on in
    int waitEnds;   // the frame the key wait ends in
  } cases[] = {
      // Four steps a frame. 255 down to -129 by 4 in steps 1-96; the wait
      // starts in step 96, guards it and 97, fades up to 255 by 12 in steps
      // 98-129 and ends.
      {"by the skip key, which does not hurry fades", DIK_LCONTROL, 24, 33},
      // By 32 and 48: the page in 12 steps, the guard 12-13, the fade 14-21.
      {"by the menu button, which does", -1, 3, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseInput();
    EvAsm script;
    script.Text("A").Op(PAGE).Op(KEY_WAIT);
    const u32 stop = script.Here();
    Start(script.Op(STOP));
    m().text_trans = 1;
    KitTesting::SetKey(c.key < 0 ? GetKeyAssign(3) : c.key, true);
    Frames(c.pageFrame - 1);
    EXPECT_EQ(m().column, 1) << "the page is still on";
    Frame();
    EXPECT_EQ(m().column, 0) << "the page turned";
    EXPECT_EQ(m().textAlpha, -129);
    EXPECT_TRUE(DrawnFrom(m().textTexture).empty()) << "no text shows";
    EXPECT_EQ(c.pageFrame + FramesToReach(stop), c.waitEnds);
    EXPECT_EQ(m().textAlpha, 255);
  }
}

TEST_F(EventWait, TheCursorSpinsInAndStretchesAwayWhenTheKeyComes) {
  Start(EvAsm().Op(WINDOW_POS, "-", "-").Op(KEY_WAIT).Op(STOP));
  m().windowKind = WINDOW_MESSAGE;
  // Frame by frame: alpha up by 16, the spin turning cells, sliding in from
  // 80 pixels right by 7/8 a frame.
  const struct {
    int frame;
    f32 x;
    f32 srcX, srcY;
    u32 alpha;
  } frames[] = {
      {1, 602 + 70.0f - 18, 280, 0, 16},
      {2, 602 + 61.25f - 18, 304, 0, 32},
      {6, 602 + 35.903625f - 18, 256, 32, 96},
      {7, 602 + 31.415672f - 18, 304, 32, 112},
      {12, 602 + 16.113379f - 18, 280, 0, 192},
      {18, 602 + 7.231609f - 18, 280, 32, 192},
  };
  int at = 0;
  for (const auto& f : frames) {
    SCOPED_TRACE(testing::Message() << "frame " << f.frame);
    while (at < f.frame) {
      Frame();
      ++at;
    }
    const std::vector<QuadRecord> quads = CursorQuads();
    ASSERT_EQ(quads.size(), 1u);
    const QuadRecord& q = quads[0];
    EXPECT_NEAR(q.dst.x, f.x, 1e-3);
    EXPECT_EQ(q.dst.y, 428.0f);
    EXPECT_EQ(q.dst.width, 36.0f);
    EXPECT_EQ(q.dst.height, 48.0f);
    EXPECT_EQ(q.src.x, f.srcX);
    EXPECT_EQ(q.src.y, f.srcY);
    EXPECT_EQ(q.src.height, 32.0f);
    EXPECT_EQ(q.color, f.alpha << 24 | 0xFFFFFF);
    EXPECT_EQ(q.blend, 1);
    EXPECT_EQ(q.filter, 1);
  }

  // The key: first wider and flatter, then narrower and taller, fading by 24.
  Hold(0);
  Frame();
  const struct {
    f32 w, h;
    u32 alpha;
  } away[] = {{44, 42, 168}, {33, 57.75f, 144}, {24.75f, 79.40625f, 120}};
  for (const auto& a : away) {
    const std::vector<QuadRecord> quads = CursorQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].dst.width, a.w);
    EXPECT_EQ(quads[0].dst.height, a.h);
    EXPECT_EQ(quads[0].dst.y, 476.0f - a.h);
    EXPECT_EQ(quads[0].color >> 24, a.alpha);
    Frame();
  }
  Frames(5);  // 96, 72, 48, 24, 0
  EXPECT_TRUE(CursorQuads().empty());
}

TEST_F(EventWait, TheKeyThatEndsAWaitSoundsOnlyInTheMessageWindow) {
  std::vector<u8> wav;
  ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
  Write("se/04.wav", wav);
  ASSERT_NO_FATAL_FAILURE(StartSounds());
  for (const u8 kind : {WINDOW_MESSAGE, WINDOW_NONE}) {
    ReleaseInput();
    Start(EvAsm().Op(KEY_WAIT).Op(END));
    m().windowKind = kind;
    Frames(2);
    EXPECT_TRUE(Played().empty());
    Hold(0);
    Frame();
    EXPECT_EQ(Played(), kind == WINDOW_MESSAGE ? std::vector<std::string>{"04.wav"}
                                               : std::vector<std::string>{})
        << "window kind " << int(kind);
  }
}

}  // namespace
}  // namespace eventtest
