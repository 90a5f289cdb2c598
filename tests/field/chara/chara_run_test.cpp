// A character living through a few hundred field frames: its chara code, its
// movement and its animation as the game's field frame runs them.

#include "field/chara/value_functions.h"
#include "tests/field/play_fixture.h"

namespace {

class CharaRun : public playtest::PlayTest {};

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
  CChara* c = Place(0x30, 100, 200);
  ASSERT_NE(c, nullptr);

  // Worked out by hand. Code: each WAIT 10 lets the command after it run ten
  // frames after it started (frames 11, 21, 31); the third LOOP_END falls
  // through into WAIT 50, whose END runs on frame 81 and frees the record.
  // Animation: the record is fresh in frame 1, which skips its tick, so after
  // frame f it has had f - 1 ticks: frame number ((f - 1) / 6) mod 4, frame
  // time (f - 1) mod 6.
  struct Expect {
    int frame;
    i32 count;
    u16 frameNum;
    i16 frameTime;
  };
  const Expect expected[] = {
      {1, 3, 0, 0},  {6, 3, 0, 5},  {7, 3, 1, 0},  {10, 3, 1, 3}, {11, 2, 1, 4},
      {20, 2, 3, 1}, {21, 1, 3, 2}, {30, 1, 0, 5}, {31, 0, 1, 0}, {80, 0, 1, 1},
  };
  size_t next = 0;
  for (int frame = 1; frame <= 300; ++frame) {
    RunFieldFrame();
    if (next < std::size(expected) && expected[next].frame == frame) {
      ASSERT_EQ(c->stay, 0x30) << "frame " << frame;
      EXPECT_EQ(ReadValue(c, VAL_count), expected[next].count) << "frame " << frame;
      EXPECT_EQ(c->frame_num, expected[next].frameNum) << "frame " << frame;
      EXPECT_EQ(c->frame_time, expected[next].frameTime) << "frame " << frame;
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
