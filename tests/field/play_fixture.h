#pragma once
// A world for the field-frame tests: the character world with all four math
// tables, small entries written in a line or two (a body of one frame with
// its hit circle and flags, the shots' and effects' entries drawing from one
// picture), and characters, shots and effects placed where a test wants them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/math_tables.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "tests/field/chara/chara_fixture.h"

namespace playtest {

// Codes of the test's bodies.
constexpr u8 kBodyA = 0x30;
constexpr u8 kBodyB = 0x31;
constexpr i8 kBodyASlot = 5;
constexpr i8 kBodyBSlot = 6;

// A body's entry: one standing frame (or the frames given) and its defaults.
struct BodyDesc {
  u16 flug_hit = 0;
  f32 size = 10.0f;  // hit-circle radius
  f32 cent = 0.0f;   // hit-circle height
  i32 hp = 100, attack = 0, defence = 0;
  std::vector<FrameDesc> frames = {charatest::Frame()};
  u16 motionFrame[MOTION_COUNT] = {};
  std::string texture;  // chara\ picture of texture 0, none when empty
};

inline FrameFileDesc BodyFrames(const BodyDesc& b) {
  FrameFileDesc f;
  f.header.flugHit = b.flug_hit;
  f.header.hitareaSize = b.size;
  f.header.hitareaCent = b.cent;
  f.header.hp = b.hp;
  f.header.attack = b.attack;
  f.header.defence = b.defence;
  for (u32 m = 0; m < MOTION_COUNT; ++m) f.header.motionFrame[m] = b.motionFrame[m];
  f.textures[0] = b.texture;
  f.frames = b.frames;
  return f;
}

class PlayTest : public charatest::CharaTest {
 protected:
  void Body(u8 code, i8 slot, const BodyDesc& desc) { Entry(code, slot, BodyFrames(desc)); }

  // A character of a loaded entry at (x, y).
  CChara* Place(u8 code, f32 x, f32 y, u16 frame = 0) {
    CChara* c = world().CreateChara(code, frame, x, y, 0.0f, nullptr, 0);
    EXPECT_NE(c, nullptr) << "no chara of code " << int(code);
    return c;
  }

  // The shots' entry in its slot: its frames, texture 0 the shared picture.
  void ShotEntry(const std::vector<FrameDesc>& frames, u16 flug_hit = 0, f32 size = 4.0f) {
    FrameFileDesc f;
    f.header.flugHit = flug_hit;
    f.header.hitareaSize = size;
    f.textures[0] = "shots.bmp";
    f.frames = frames;
    Entry(CODE_SHOT, SHOT_ENTRY_SLOT, f);
  }
  void EffectEntry(const std::vector<FrameDesc>& frames) {
    FrameFileDesc f;
    f.frames = frames;
    Entry(CODE_EFFECT, EFFECT_ENTRY_SLOT, f);
  }

  // A shot or an effect of frame `frame` at (x, y), standing still.
  CChara* Shot(f32 x, f32 y, u16 frame = 0) {
    CChara t = Template(CODE_SHOT, x, y, frame);
    CChara* s = world().CreateShot(&t);
    EXPECT_NE(s, nullptr);
    return s;
  }
  CChara* Effect(f32 x, f32 y, u16 frame = 0) {
    CChara t = Template(CODE_EFFECT, x, y, frame);
    world().CreateEffect(&t);
    for (CChara& e : world().effects) {
      if (e.IsLive() && e.pos_x == x && e.pos_y == y) return &e;
    }
    ADD_FAILURE() << "no effect made";
    return nullptr;
  }

 private:
  static CChara Template(u8 code, f32 x, f32 y, u16 frame) {
    CChara t;
    t.stay = code;
    t.frame_num = static_cast<i16>(frame);
    t.pos_x = x;
    t.pos_y = y;
    t.trans = 255;
    t.wide_x = t.wide_y = 1.0f;
    t.speed = -65536.0f;  // keep the (zero) velocity
    return t;
  }
};

}  // namespace playtest
