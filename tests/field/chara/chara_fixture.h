#pragma once
// A world for the character tests: a fresh game directory for the frame and
// motion files a test writes, the headless drawing device, a cleared flag
// store, the random sequence from its start and a CField. Entries are written
// with the frame writer and the chara-code assembler, so each fixture reads as
// a few frames and a short listing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_rand.h"
#include "app/math_tables.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "tests/support/field_world_fixture.h"
#include "tests/support/written_math_tables.h"
#include "tools/lib/chara_asm.h"
#include "tools/lib/frame_writer.h"

namespace charatest {

// A frame that stands for `duration` ticks and then goes to `next`.
inline FrameDesc Frame(u8 motion = 0, u16 next = 0, u8 duration = 10, u16 mask = 0) {
  FrameDesc f;
  f.motion = motion;
  f.next = next;
  f.duration = duration;
  f.motionMask = mask;
  return f;
}

// `directions` runs of `phases` frames from `first`, numbered as the game
// lays out a directional motion; each loops within its direction.
inline void AddRun(FrameFileDesc* file, u8 motion, u8 directions, u8 phases, u16 mask) {
  const u16 first = static_cast<u16>(file->frames.size());
  file->header.motionFrame[motion] = first;
  for (u8 d = 0; d < directions; ++d) {
    for (u8 p = 0; p < phases; ++p) {
      FrameDesc f = Frame(motion, 0, 10, mask);
      f.direcIndex = d;
      f.direcMax = directions;
      f.phase = p;
      f.direcFrames = phases;
      f.next = static_cast<u16>(first + d * phases + (p + 1) % phases);
      file->frames.push_back(f);
    }
  }
}

// A code that only stands.
inline chasm::ChAsm Standing() {
  chasm::ChAsm a;
  a.Op(chasm::STOP);
  return a;
}

class CharaTest : public fieldtest::FieldWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenGame("/tmp/chara_test_XXXXXX"));
    ResetGameRand();
    fieldtest::LoadWrittenMathTables();
    MakeWorld();
  }

  // Writes an entry's two files under names taken from the code and loads it.
  void Entry(u8 code, i8 slot, const FrameFileDesc& frames,
             const chasm::ChAsm& motion = Standing()) {
    const std::string id = std::to_string(code);
    WriteFrames("f" + id + ".dat", frames);
    WriteCode("m" + id + ".dat", motion);
    LoadCharaEntry(code, ("f" + id + ".dat").c_str(), ("m" + id + ".dat").c_str(), slot);
  }
  // An entry of one standing frame.
  void Entry(u8 code, i8 slot, const chasm::ChAsm& motion = Standing()) {
    FrameFileDesc frames;
    frames.frames.push_back(Frame());
    Entry(code, slot, frames, motion);
  }

  // A character of a loaded entry; fails the test when none is made.
  CChara* Make(u8 code, u16 frame = 0) {
    CChara* c = world_->CreateChara(code, frame, 100.0f, 200.0f, 0.0f, nullptr, 0);
    EXPECT_NE(c, nullptr);
    return c;
  }
};

using fieldtest::FatalText;

// Whether a Shift-JIS message contains a piece of text (both compiled alike).
inline bool Mentions(const std::string& text, const char* piece) {
  return text.find(piece) != std::string::npos;
}

}  // namespace charatest
