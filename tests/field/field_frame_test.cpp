// One field frame: the passes over a pool, the whole frame from running the
// pools to drawing, and the game speed and screen shake that every frame
// eases back.

#include <gtest/gtest.h>

#include <vector>

#include "app/mode_request.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tests/field/play_fixture.h"

namespace {

using playtest::BodyDesc;
using playtest::kBodyA;
using playtest::kBodyASlot;

class FieldFrame : public playtest::PlayTest {};

// --- the pools ----------------------------------------------------------------

// Shots whose code counts a LOOP (so a turn of code shows) and then stands.
chasm::ChAsm CountingCode() {
  chasm::ChAsm a;
  a.Op(chasm::LOOP, 5);
  a.Op(chasm::STOP);
  a.Label("end");
  a.Op(chasm::END);
  return a;
}

TEST_F(FieldFrame, ARecordRunsItsCodeMovesAndAnimatesButSkipsItsFirstTick) {
  FrameFileDesc frames;
  frames.frames.push_back(charatest::Frame());
  Entry(CODE_SHOT, SHOT_ENTRY_SLOT, frames, CountingCode());
  CChara* s = Shot(100, 100);
  s->move_x = 2.0f;

  world().RunCharas(KIND_SHOT, 0);
  EXPECT_EQ(s->count, 5) << "its code ran";
  EXPECT_EQ(s->pos_x, 102.0f);
  EXPECT_EQ(s->fresh, 0);
  EXPECT_EQ(s->frame_time, 0) << "a new record shows its first frame whole";

  world().RunCharas(KIND_SHOT, 0);
  EXPECT_EQ(s->pos_x, 104.0f);
  EXPECT_EQ(s->frame_time, 1);

  // Physics only: no code, but movement and animation.
  s->count = 0;
  world().RunCharas(KIND_SHOT, 1);
  EXPECT_EQ(s->count, 0);
  EXPECT_EQ(s->pos_x, 106.0f);
  EXPECT_EQ(s->frame_time, 2);
}

TEST_F(FieldFrame, CodeRunsBeforeMovement) {
  // A shot whose code ends it at once never takes its step.
  chasm::ChAsm code = CountingCode();
  FrameFileDesc frames;
  frames.frames.push_back(charatest::Frame());
  Entry(CODE_SHOT, SHOT_ENTRY_SLOT, frames, code);
  u32 end = 0;
  ASSERT_TRUE(code.Offset("end", &end));
  CChara* s = Shot(100, 100);
  s->move_x = 2.0f;
  s->pc = end;
  world().RunCharas(KIND_SHOT, 0);
  EXPECT_FALSE(s->IsLive());
  EXPECT_EQ(s->pos_x, 100.0f);
}

TEST_F(FieldFrame, AFullFrameRunsThePoolsHitsAndDraws) {
  // A body of the heroine's side and a shot flying into it this frame.
  BodyDesc body;
  body.texture = "body.bmp";
  body.frames[0].Cell(0, 0, 16, 16);
  Body(kBodyA, kBodyASlot, body);
  FrameFileDesc frames;
  frames.header.hitareaSize = 4;
  frames.frames.push_back(charatest::Frame());
  Entry(CODE_SHOT, SHOT_ENTRY_SLOT, frames);
  // Frames of the effects the hit spawns: the burst's sparkles (8, 14) and
  // the knock-back's dust (32, 40).
  EffectEntry(std::vector<FrameDesc>(41, charatest::Frame()));
  CChara* v = Place(kBodyA, 200, 200);
  v->flug_hit = 0x80;
  CChara* s = Shot(170, 200);
  s->flug_hit = 0x8;
  s->attack = 30;
  s->move_x = 16.0f;
  KitTesting::SetRecording(true, false);

  RunFieldFrame();
  EXPECT_TRUE(s->IsLive()) << "14 pixels away: radii 10 + 4 do not reach";
  RunFieldFrame();
  EXPECT_FALSE(s->IsLive()) << "the shot moved, then hit";
  EXPECT_EQ(v->hp, 70);
  EXPECT_EQ(world().map.counter, 2u);
  int charaQuads = 0;
  for (const auto& q : KitTesting::CurrentQuads()) {
    charaQuads += q.texture == CharaEntries[kBodyASlot].textures[0];
  }
  EXPECT_EQ(charaQuads, 2) << "each frame drew the body";

  // Without a heroine on the field the frame runs all the same.
  ASSERT_FALSE(PlayerChara->IsLive());
  RunFieldFrame();
  KitTesting::SetRecording(false, false);
}

// --- speed and shake ------------------------------------------------------------

TEST_F(FieldFrame, SlowMotionEasesBackHalfPaceBelow31ThenOneAFrame) {
  world().SetSpeed(20);
  std::vector<u32> speeds;
  for (int frame = 1; frame <= 52; ++frame) {
    world().UpdateSpeed();
    speeds.push_back(world().game_speed);
    ASSERT_EQ(GetFrameRate(), world().game_speed) << "the limiter follows";
  }
  EXPECT_EQ(speeds[0], 21u);
  EXPECT_EQ(speeds[1], 21u);
  EXPECT_EQ(speeds[2], 22u);
  EXPECT_EQ(speeds[20], 31u) << "eleven steps, every other frame";
  EXPECT_EQ(speeds[21], 32u);
  EXPECT_EQ(speeds[22], 33u);
  EXPECT_EQ(speeds[49], 60u) << "then one a frame";
  EXPECT_EQ(speeds[51], 60u);
}

TEST_F(FieldFrame, FastMotionFallsOneAFrameAndEventsEaseToo) {
  for (i32 mode : {NONE, EV}) {
    SCOPED_TRACE(mode);
    CurrentRequest.mode = mode;
    world().SetSpeed(90);
    for (int frame = 1; frame <= 30; ++frame) {
      world().UpdateSpeed();
      ASSERT_EQ(world().game_speed, 90u - frame);
    }
    world().UpdateSpeed();
    EXPECT_EQ(world().game_speed, 60u);
  }
}

TEST_F(FieldFrame, OtherModesRunAtNormalSpeedAndKeepTheSlowMotionWhileTheShakeRunsOut) {
  for (i32 mode : {STATUS, SCROLL, DISTINYOVER, DEATH}) {
    SCOPED_TRACE(mode);
    CurrentRequest.mode = mode;
    world().SetSpeed(20);
    world().shake = 2;
    world().UpdateSpeed();
    EXPECT_EQ(world().game_speed, 20u);
    EXPECT_EQ(GetFrameRate(), 60u);
    EXPECT_EQ(world().shake, 1);
    world().UpdateSpeed();
    world().UpdateSpeed();
    EXPECT_EQ(world().shake, 0);
  }
  CurrentRequest.mode = NONE;
}

}  // namespace
