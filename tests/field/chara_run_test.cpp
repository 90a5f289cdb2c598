// A character living through a few hundred field frames: its chara code and
// its animation each frame, as the field runs them.

#include "tests/field/chara_fixture.h"
#include "field/value_functions.h"

namespace {

using charatest::CharaTest;

class CharaRun : public CharaTest {};

// One field frame of a character: its turn of code, then its animation tick.
void FieldFrame(CChara* c) {
  if (c->stay == 0) return;
  c->RunCode();
  if (c->stay != 0) c->Animate(1);
}

TEST_F(CharaRun, LoopedWaitsThenEndOverThreeHundredFrames) {
  // Four walking frames of 6 ticks each, round and round.
  FrameFileDesc frames;
  for (u16 i = 0; i < 4; ++i) frames.frames.push_back(charatest::Frame(0, (i + 1) % 4, 6));
  chasm::ChAsm code;
  code.Op(chasm::LOOP, 3);
  code.Label("body");  // a label marker costs nothing
  code.Op(chasm::WAIT, 10);
  code.Op(chasm::DEBG, 7);
  code.Op(chasm::LOOP_END);
  code.Op(chasm::WAIT, 50);
  code.Op(chasm::END);
  Entry(0x30, 5, frames, code);
  CChara* c = Make(0x30);
  ASSERT_NE(c, nullptr);

  // Worked out by hand: each WAIT 10 lets the command after it run ten frames
  // after it started (frames 11, 21, 31); the third LOOP_END falls through
  // into WAIT 50, whose END runs on frame 81 and frees the record.
  struct Expect {
    int frame;
    i32 count;
    u16 frameNum;
  };
  const Expect expected[] = {
      {1, 3, 0}, {6, 3, 1}, {10, 3, 1}, {11, 2, 1}, {20, 2, 3},
      {21, 1, 3}, {30, 1, 1}, {31, 0, 1}, {80, 0, 1},
  };
  size_t next = 0;
  for (int frame = 1; frame <= 300; ++frame) {
    FieldFrame(c);
    if (next < std::size(expected) && expected[next].frame == frame) {
      ASSERT_EQ(c->stay, 0x30) << "frame " << frame;
      EXPECT_EQ(ReadValue(c, VAL_count), expected[next].count) << "frame " << frame;
      EXPECT_EQ(c->frame_num, expected[next].frameNum) << "frame " << frame;
      EXPECT_EQ(c->pos_x, 100.0f);  // nothing moves it
      EXPECT_EQ(c->pos_y, 200.0f);
      ++next;
    }
    if (frame == 81) {
      EXPECT_EQ(c->stay, 0) << "END frees the record on frame 81";
    }
  }
  EXPECT_EQ(next, std::size(expected));
  EXPECT_EQ(c->stay, 0);
}

}  // namespace
