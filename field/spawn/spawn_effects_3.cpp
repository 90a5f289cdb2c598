// Effect spawners of types 64-100: splashes, smoke, bubbles, debris, the
// screen-shaking quake and the pieces of the larger set pieces.

#include <algorithm>
#include <cmath>

#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/spawn/effect_param.h"
#include "field/spawn/spawn_effects.h"

using spawn::Emit;
using spawn::R;
using spawn::RF;
using spawn::SetScale;

namespace {

// Every spawner in this file writes its settings into this shared template and then calls Emit,
// once per piece.
CChara& T = SpawnTemplate;

constexpr u8 CODE_SPLASHER = 0x72;  // the only code whose hits type 68 answers
// Effect_92 adds SHAKE_STEP to World->shake on each call and caps the sum at SHAKE_MAX, so from 0
// successive quakes give 8, 16, 24, 24.
constexpr i32 SHAKE_STEP = 8;
constexpr i32 SHAKE_MAX = 24;

}  // namespace

// The two copies of frame 512 face 128 and 896, which sum to 1024, so on the 2048-step circle used
// here they mirror each other about 512.
void Effect_64(CChara*, i32) {
  T.trans = 255;
  T.direc = 128;
  Emit(512);
  T.direc = 896;
  Emit(512);
}

void Effect_65(CChara*, i32) {
  // The frame, 32 or 40, is drawn once, so all twelve puffs share it.
  const u16 frame = static_cast<u16>(32 + 8 * R(2));
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 192;
  for (i32 i = 0; i < 12; ++i) {
    // dx - 32 spreads x over -32..31, while dy is only added, 0..31, so the puffs never start on
    // the far side of y.
    const i32 dx = R(64);
    T.pos_x = x + static_cast<f32>(dx - 32);
    const i32 dy = R(32);
    T.pos_y = y + static_cast<f32>(dy);
    Emit(frame);
  }
}

void Effect_66(CChara*, i32) {
  struct Piece {
    u16 frame;
    i32 mx, my;
  };
  // Frame 517 is listed twice, so each of the eight rounds emits one 516 and two 517, 24 pieces in
  // all.
  const Piece pieces[3] = {{516, 3, 2}, {517, 5, 3}, {517, 5, 3}};
  T.trans = 255;
  for (i32 i = 0; i < 8; ++i) {
    for (const Piece& p : pieces) {
      T.move_x = RF(p.mx);
      T.move_y = RF(p.my);
      Emit(p.frame);
    }
  }
}

// A puff rising beside the parent, spread wider when it faces up or down.
void Effect_67(CChara* parent, i32) {
  if (!parent) return;
  // d * 512 turns the direction index into quarter turns. Index 0 gives a sine of 0 and the wide x
  // spread of -24..23; index 1 gives a sine of 1 and only -12..11.
  const i32 d = parent->Frame().direc_idx;
  T.trans = 255;
  if (std::abs(GetSin(d * 512)) < 0.5f) {
    const i32 dx = R(48);
    T.pos_x += static_cast<f32>(dx - 24);
  } else {
    const i32 dx = R(24);
    T.pos_x += static_cast<f32>(dx - 12);
  }
  T.pos_y -= 4.0f;
  T.move_y = -1.0f;
  Emit(520);
}

// A splash flying off a struck splasher.
void Effect_68(CChara* parent, i32 param) {
  // The parameter is looked up only when it is nonzero; without a parent, a victim, or a victim
  // whose stay is CODE_SPLASHER, nothing is emitted.
  const CChara* victim = param != 0 ? EffectParamChara(param) : nullptr;
  if (!parent || !victim || victim->stay != CODE_SPLASHER) return;
  const u16 frame = R(2) == 1 ? 526 : 527;
  T.trans = 255;
  T.direc = static_cast<u32>(R(2048));
  T.speed = RF(4) + 10.0f;
  const i32 spread = R(768);
  // The splash flies at 640..1407 steps past the parent's heading; the u32 sum wraps, so a parent
  // angle of 1900 with spread 300 gives 2840.
  T.angle = parent->angle + static_cast<u32>(spread) + 640u;
  Emit(frame);
}

// Bubbles: below a parent, rising by its frame and motion; without one (the
// area overlay) about the spawn position.
void Effect_69(CChara* parent, i32) {
  // The start is saved because the loop overwrites pos_x and pos_y for each bubble.
  const f32 x0 = T.pos_x, y0 = T.pos_y;
  for (i32 i = 0; i < 4; ++i) {
    if (parent) {
      const f32 f = static_cast<f32>(parent->frame_num);
      const bool seven = parent->motion == ACTIONB;
      T.trans = 193;
      const f32 dx = RF(64);
      // Taking f = 48 and dx = 0: with ACTIONB, x = x0 - 6 and move_y = 0; otherwise x = x0 + 38
      // and move_y = -(48 - 80) / 4 = 8.
      T.pos_x = seven ? x0 + dx + f - 66.0f + 12.0f : x0 + dx + 98.0f - f - 12.0f;
      const f32 dy = RF(144);
      T.pos_y = y0 + dy + 64.0f + 768.0f;
      T.move_y = seven ? -(f - 48.0f) / 4.0f : -(f - 80.0f) / 4.0f;
    } else {
      // Only this branch sets a scale and a fixed rise of -6 per step; the parent branch leaves
      // the template's scale as it is.
      T.trans = 128;
      const f32 dx = RF(64);
      T.pos_x = x0 + dx;
      const f32 dy = RF(64);
      T.pos_y = y0 + dy;
      SetScale(1.25f, 1.25f);
      T.move_y = -6.0f;
    }
    Emit(528);
  }
}

void Effect_70(CChara* parent, i32) {
  if (!parent) return;
  T.trans = 32;
  T.direc = parent->direc;
  Emit(536);
}

// Shards thrown out from the parent's hit centre.
void Effect_71(CChara* parent, i32) {
  if (!parent) return;
  PlaySE(0x14);
  // The centre is raised by the parent's hitarea_cent and saved, because each shard overwrites
  // pos_x and pos_y.
  const f32 cx = T.pos_x, cy = T.pos_y - parent->hitarea_cent;
  T.trans = 255;
  for (i32 i = 0; i < 12; ++i) {
    T.direc = static_cast<u32>(R(2048));
    // The offset and the motion both follow a, but x and y take separate random lengths, so a
    // shard's actual direction only roughly matches a.
    const i32 a = static_cast<i32>(T.direc) + 256;
    const f32 rx = RF(24);
    T.pos_x = cx + rx * GetCos(a);
    const f32 ry = RF(24);
    T.pos_y = cy + ry * GetSin(a);
    const f32 mx = RF(8);
    T.move_x = mx * GetCos(a);
    const f32 my = RF(8);
    T.move_y = my * GetSin(a);
    Emit(544);
  }
}

// The parent's charge picture and a ring of ten sparks about it.
void Effect_72(CChara* parent, i32) {
  if (!parent) return;
  T.trans = 0;
  // The picture advances once every four parent frames: frame_num 0..3 shows 552, and frame_num 8
  // shows 554.
  Emit(static_cast<u16>(static_cast<u16>(parent->frame_num) / 4 + 552));
  for (i32 i = 0; i < 10; ++i) {
    // Steps of 205 give angles 0..1845; ten of them make 2050, about one full turn, so the sparks
    // sit almost evenly on a radius of 32.
    T.pos_x = parent->pos_x + GetCos(205 * i) * 32.0f;
    T.pos_y = parent->pos_y + GetSin(205 * i) * 32.0f;
    Emit(556);
  }
}

void Effect_73(CChara*, i32) {
  T.trans = 255;
  for (i32 i = 0; i < 16; ++i) {
    const u16 frame = static_cast<u16>(559 + R(5));
    T.angle = static_cast<u32>(R(2048));
    // Speed runs 2/4..21/4, which is 0.5..5.25, and the rise runs 16/4..39/4, which is 4..9.75.
    T.speed = static_cast<f32>(R(20) + 2) / 4.0f;
    T.move_z = static_cast<f32>(R(24) + 16) / 4.0f;
    Emit(frame);
  }
}

void Effect_74(CChara*, i32) {
  T.trans = 255;
  for (i32 i = 0; i < 16; ++i) {
    T.angle = static_cast<u32>(R(2048));
    // Speed runs (8..27) / 2, which is 4..13.5.
    T.speed = static_cast<f32>(R(20) + 8) / 2.0f;
    Emit(564);
  }
}

// Motes scattered about the spawn position, drifting slowly inward.
void Effect_75(CChara*, i32) {
  PlaySE(0x41);
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 0;
  for (i32 i = 0; i < 24; ++i) {
    // Speeds are zero or negative, from 0 for the first mote down to -23/80 for the last.
    T.speed = -static_cast<f32>(i) / 80.0f;
    T.angle = static_cast<u32>(R(2048));
    const i32 a = static_cast<i32>(T.angle);
    const f32 rx = RF(20);
    // This offset puts the sine on x and the cosine on y, the reverse of the heading convention
    // used elsewhere in this file.
    T.pos_x = x + rx * GetSin(a);
    const f32 ry = RF(20);
    T.pos_y = y + ry * GetCos(a);
    Emit(566);
  }
}

// Two spirals of motes winding in on the spawn position.
void Effect_76(CChara*, i32) {
  PlaySE(0x20);
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 0;
  for (i32 i = 0; i < 24; ++i) {
    // The radius shrinks from 36 to 13 over the 24 steps. The first spiral starts half a turn
    // round and squashes y to 3/4; the second turns the other way and halves y.
    const f32 r = static_cast<f32>(36 - i);
    T.speed = -static_cast<f32>(i) / 80.0f;
    T.angle = static_cast<u32>(128 * i + 1024);
    i32 a = static_cast<i32>(T.angle);
    T.pos_x = x + GetSin(a) * r;
    T.pos_y = y + GetCos(a) * r * 3.0f / 4.0f;
    Emit(566);
    // The negative product wraps as a u32, and casting it back to i32 restores -128 * i for GetSin
    // and GetCos.
    T.angle = static_cast<u32>(-128 * i);
    a = static_cast<i32>(T.angle);
    T.pos_x = x + GetSin(a) * r;
    T.pos_y = y + GetCos(a) * r / 2.0f;
    Emit(566);
  }
}

void Effect_77(CChara*, i32) {
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 255;
  for (i32 i = 0; i < 16; ++i) {
    const u16 frame = static_cast<u16>(568 + R(2));
    T.angle = static_cast<u32>(R(2048));
    T.direc = static_cast<u32>(R(2048));
    T.speed = RF(4) + 2.0f;
    // Each piece sinks at 4/8..7/8 per step.
    T.move_z = -static_cast<f32>(R(4) + 4) / 8.0f;
    // x and y get the same offset, so the starting points lie on a diagonal from -8 to +8 about
    // the spawn point.
    const f32 off = GetCos(static_cast<i32>(T.angle)) * 8.0f;
    T.pos_x = x + off;
    T.pos_y = y + off;
    Emit(frame);
  }
}

void Effect_78(CChara*, i32) {
  T.trans = 255;
  T.pos_z = 48.0f;
  for (i32 i = 0; i < 16; ++i) {
    const u16 frame = static_cast<u16>(576 + R(8));
    T.speed = RF(8) / 2.0f;
    T.angle = static_cast<u32>(R(2048));
    T.move_z = RF(8) + 2.0f;
    Emit(frame);
  }
}

void Effect_79(CChara*, i32) {
  T.trans = 255;
  T.pos_z = 0.0f;
  for (i32 i = 0; i < 32; ++i) {
    // Speed runs (2..11) / 2, which is 1..5.5.
    T.speed = static_cast<f32>(R(10) + 2) / 2.0f;
    T.angle = static_cast<u32>(R(2048));
    Emit(584);
  }
}

void Effect_80(CChara*, i32) {
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 128;
  SetScale(1.5f, 1.5f);
  for (i32 i = 0; i < 32; ++i) {
    // R(49) and R(25) give the symmetric spreads -24..24 and -12..12.
    const i32 dx = R(49);
    T.pos_x = x + static_cast<f32>(dx - 24);
    const i32 dy = R(25);
    T.pos_y = y + static_cast<f32>(dy - 12);
    T.pos_z = RF(16);
    T.direc = static_cast<u32>(R(2048));
    Emit(592);
  }
}

void Effect_81(CChara*, i32) {
  T.trans = 0;
  // Only the width is narrowed; wide_y is left as the template holds it.
  T.wide_x = 0.25f;
  Emit(600);
}

// A spark sized by the parent's statE, thrown a little off the spawn point.
void Effect_82(CChara* parent, i32) {
  if (!parent) return;
  T.trans = 255;
  T.angle = 0;
  const i32 jitter = R(256);
  // The scale is (statE + jitter - 128) / 256, worked in i64: statE 256 with a jitter of 128 gives
  // 1.0, so the spread is ±0.5 about statE / 256.
  const f32 s = static_cast<f32>(static_cast<i64>(parent->statE) + jitter - 128) / 256.0f;
  SetScale(s, s);
  T.speed = RF(16) / 32.0f + 2.0f * s + 1.5f;
  const f32 rx = RF(16);
  // x and y use separate random angles, so the offset is not a point on one circle.
  const f32 cx = GetCos(R(2048));
  T.pos_x += rx * cx * s;
  const f32 ry = RF(16);
  const f32 sy = GetSin(R(2048));
  T.pos_y += ry * sy * s;
  Emit(604);
}

// Thrown from the parent, away from the heroine.
void Effect_83(CChara* parent, i32) {
  if (!parent) return;
  const CChara* hero = PlayerChara;
  T.trans = 255;
  const u16 toward =
      static_cast<u16>(GetDirectionF(hero->pos_x - parent->pos_x, hero->pos_y - parent->pos_y));
  // Adding 1024, half of the 2048-step circle, reverses the heading toward the heroine.
  T.angle = static_cast<u32>(toward) + 1024u;
  T.speed = 4.0f;
  T.move_z = 12.0f;
  Emit(608);
}

// Starts the effect the distance back along its heading, so that flying on
// it passes through the spawn point.
static void StepBackAlongAngle(f32 distance) {
  // T.angle must already be set; the shift runs against the heading that Effect_85 and Effect_90
  // then give the effect.
  const i32 a = static_cast<i32>(T.angle);
  T.pos_x -= GetCos(a) * distance;
  T.pos_y -= GetSin(a) * distance;
}

void Effect_84(CChara*, i32) {
  T.trans = 255;
  T.angle = 256;
  T.speed = 3.0f;
  T.move_z = 12.0f;
  Emit(609);
}

void Effect_85(CChara*, i32) {
  T.trans = 0;
  T.angle = static_cast<u32>(R(2048));
  // A long, thin streak, started 160 back so that its path at speed 7 crosses the spawn point.
  SetScale(6.0f, 0.25f);
  T.speed = 7.0f;
  StepBackAlongAngle(160.0f);
  Emit(610);
}

void Effect_86(CChara* parent, i32) {
  if (!parent) return;
  const u16 frame = static_cast<u16>(611 + R(2));
  T.trans = 192;
  const i32 spread = R(512);
  // The angle is the parent's heading plus -256..255.
  T.angle = parent->angle + static_cast<u32>(spread) - 256u;
  T.speed = RF(4) + 1.0f;
  T.move_z = -static_cast<f32>(R(4) + 4) / 8.0f;
  const i32 dx = R(32);
  T.pos_x += static_cast<f32>(dx - 16);
  const i32 dy = R(32);
  T.pos_y += static_cast<f32>(dy - 16);
  // The scale runs from 192/256 to 383/256, that is 0.75 to about 1.5.
  const f32 s = static_cast<f32>(R(192) + 192) / 256.0f;
  SetScale(s, s);
  Emit(frame);
}

// A figure and its shadow on the side of the screen away from the heroine.
void Effect_87(CChara*, i32) {
  // The screen is split at x = 320; the figure stands at 480 or 160.
  const bool heroLeft = PlayerChara->pos_x < 320.0f;
  T.pos_y = 280.0f;
  T.trans = 255;
  T.pos_x = heroLeft ? 480.0f : 160.0f;
  // 1856 and 192 sum to 2048, so the two facings mirror each other.
  T.direc = heroLeft ? 1856 : 192;
  Emit(613);
  T.trans = 32;
  // The shadow sits 59 pixels nearer the screen's centre than the figure on either side.
  T.pos_x = heroLeft ? 421.0f : 219.0f;
  Emit(614);
}

void Effect_88(CChara*, i32) {
  T.trans = 255;
  T.angle = 640;
  T.speed = 2.0f;
  T.pos_z = 320.0f;
  T.move_z = -8.0f;
  Emit(615);
}

void Effect_89(CChara* parent, i32) {
  if (!parent) return;
  T.trans = 255;
  T.angle = parent->direc + 1152u;
  T.speed = 2.0f;
  T.pos_z = 48.0f;
  T.move_z = 12.0f;
  Emit(616);
}

void Effect_90(CChara*, i32) {
  T.trans = 255;
  T.angle = static_cast<u32>(R(2048));
  SetScale(0.25f, 0.25f);
  T.speed = 7.0f;
  StepBackAlongAngle(32.0f);
  Emit(617);
}

// A pillar and a flat ring of sparks about its foot.
void Effect_91(CChara*, i32) {
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 255;
  T.pos_z = -4.0f;
  // The pillar is set slightly below the ground at z = -4 and stretched 0.25 by 8.
  SetScale(0.25f, 8.0f);
  Emit(623);
  T.trans = 192;
  T.pos_z = 0.0f;
  for (i32 i = 0; i < 32; ++i) {
    T.angle = static_cast<u32>(R(2048));
    T.speed = RF(32) / 16.0f + 4.0f;
    const f32 s = RF(8) / 12.0f + 1.0f;
    SetScale(s, s);
    const i32 a = static_cast<i32>(T.angle);
    // Each spark starts at its own speed as a radius, 4..6, with x doubled, so the ring is an
    // ellipse twice as wide as it is tall.
    T.pos_x = x + 2.0f * GetCos(a) * T.speed;
    T.pos_y = y + GetSin(a) * T.speed;
    T.direc = static_cast<u32>(R(2048));
    Emit(624);
  }
}

// Rubble thrown up by a quake, which shakes the screen harder each time up
// to a limit.
void Effect_92(CChara*, i32) {
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 192;
  // The depth is drawn once, so all eight pieces share it.
  T.pos_z = -8.0f - RF(16);
  for (i32 i = 0; i < 8; ++i) {
    // The pieces are thrown at headings of 256..511.
    T.angle = static_cast<u32>(R(256) + 256);
    T.speed = RF(32) / 32.0f + 1.0f;
    const f32 s = RF(24) / 12.0f + 2.0f;
    SetScale(s, s);
    T.pos_x = x + RF(32);
    T.pos_y = y + RF(32);
    T.direc = static_cast<u32>(R(2048));
    Emit(632);
  }
  // The sum is formed in i64, so it cannot overflow before the cap; a shake already above 24 is
  // also pulled down to 24.
  World->shake =
      static_cast<i32>(std::min<i64>(static_cast<i64>(World->shake) + SHAKE_STEP, SHAKE_MAX));
}

void Effect_93(CChara*, i32) {
  T.trans = 255;
  T.pos_z = 32.0f;
  T.move_z = 8.0f;
  T.move_x = -2.0f;
  Emit(640);
}

void Effect_94(CChara*, i32) {
  T.trans = 255;
  T.direc = 1352;
  T.pos_z = 192.0f;
  T.wide_x = -1.0f;
  Emit(641);
}

// Spray under a low parent: fewer drops the higher it is, none from 128 up.
void Effect_95(CChara* parent, i32) {
  // The negated less-than also returns when the height is NaN.
  if (!parent || !(parent->pos_z < 128.0f)) return;
  // Because the height is truncated below 128, room is at least 1: a height of 127.5 gives 1. At
  // height 0, rand % 128 / 16 gives 0..7 drops.
  const i64 room = 128 - static_cast<i64>(TruncateToI32(parent->pos_z));
  const i64 n = std::min<i64>((static_cast<i64>(GameRand()) % room) / 16, EFFECT_POOL_SIZE);
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 96;
  for (i64 i = 0; i < n; ++i) {
    T.angle = static_cast<u32>(R(2048));
    T.speed = RF(4) + 8.0f;
    T.direc = static_cast<u32>(R(2048));
    const i32 a = static_cast<i32>(T.angle);
    const f32 kx = RF(4) + 6.0f;
    // x is divided by 4 and y by 8, so the spray spreads twice as far across as along y.
    T.pos_x = x + kx * GetCos(a) * T.speed / 4.0f;
    const f32 ky = RF(4) + 6.0f;
    T.pos_y = y + ky * GetSin(a) * T.speed / 8.0f;
    Emit(642);
  }
}

void Effect_96(CChara*, i32) {
  T.trans = 255;
  T.pos_z = 20.0f;
  T.move_y = -10.0f;
  Emit(648);
}

void Effect_97(CChara*, i32) {
  // The frame is one of 652..655.
  const u16 frame = static_cast<u16>(652 + R(4));
  T.trans = 255;
  const i32 dx = R(97);
  // The x offset runs 48..-48, while the y offset runs 28..-68, centred 20 pixels off the spawn
  // point.
  T.pos_x += static_cast<f32>(48 - dx);
  const i32 dy = R(97);
  T.pos_y += static_cast<f32>(28 - dy);
  // Width and height are drawn separately, each 1.5 to just under 2.0.
  T.wide_x = 1.0f + RF(128) / 256.0f + 0.5f;
  T.wide_y = 1.0f + RF(128) / 256.0f + 0.5f;
  T.direc = static_cast<u32>(R(2048));
  Emit(frame);
}

// Debris blown away from the parent, the faster the farther out it starts.
void Effect_98(CChara* parent, i32) {
  if (!parent) return;
  const f32 x0 = T.pos_x, y0 = T.pos_y;
  for (i32 i = 0; i < 32; ++i) {
    const u16 frame = static_cast<u16>(656 + R(2));
    const i32 dx = R(96);
    T.pos_x = x0 + static_cast<f32>(dx - 48);
    const i32 dy = R(32);
    T.pos_y = y0 + static_cast<f32>(dy - 16);
    T.pos_z = RF(80) + 16.0f;
    T.move_z = RF(4);
    const f32 ox = T.pos_x - parent->pos_x;
    const f32 oy = T.pos_y - parent->pos_y;
    // The heading is the direction from the parent to the start point, plus -128..127.
    const u16 away = static_cast<u16>(GetDirectionF(ox, oy));
    const i32 spread = R(256);
    T.angle = static_cast<u32>(away) + static_cast<u32>(spread) - 128u;
    const f32 push = RF(32);
    // The speed is a quarter of the random push plus the distance of the truncated offset, so
    // pieces that start farther out fly faster.
    T.speed = (push + GetDistance(TruncateToI32(ox), TruncateToI32(oy))) / 4.0f;
    // The scale runs from 3 to just under 4.
    const f32 s = static_cast<f32>(R(256) + 256) / 256.0f + 2.0f;
    SetScale(s, s);
    // trans runs -320..63.
    T.trans = R(384) - 320;
    Emit(frame);
  }
}

void Effect_99(CChara*, i32) {
  T.trans = 255;
  // 768 and 1280 lie on either side of 1024 and sum to 2048, so the two headings mirror each
  // other.
  T.angle = PlayerChara->pos_x <= 320.0f ? 768 : 1280;
  T.speed = 2.0f;
  T.pos_z = 40.0f;
  T.move_z = 12.0f;
  Emit(658);
}

void Effect_100(CChara*, i32) {
  T.trans = 0;
  const i32 a = R(512);
  const i32 b = R(2);
  // b picks one of two arcs: 384..895 when it is 0, and 1152..1663 when it is 1.
  T.angle = static_cast<u32>(a + 768 * b + 384);
  T.speed = RF(16) / 4.0f + 2.0f;
  // The sink rate is between 0 and just under 0.5 per step.
  T.move_z = -RF(4) / 8.0f;
  Emit(660);
}
