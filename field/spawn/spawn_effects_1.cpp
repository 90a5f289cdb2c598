// Effect spawners of types 1-25: sword and hit sparks, the damage burst,
// knock-back dust, pick-up glints and the small bursts of characters' frames.

#include "app/math_tables.h"
#include "app/sound.h"
#include "field/spawn/effect_param.h"
#include "field/spawn/spawn_effects.h"

using spawn::Emit;
using spawn::R;
using spawn::RF;
using spawn::SetScale;

namespace {

CChara& T = SpawnTemplate;

// The hit spark's place and turn: with a victim, halfway between the spawn
// position and the victim; facing away from the heroine's hit centre with a
// random spread.
void PlaceHitSpark(const CChara* victim) {
  if (victim) {
    T.pos_x = (T.pos_x + victim->pos_x) / 2.0f;
    T.pos_y = (T.pos_y + victim->pos_y) / 2.0f;
  }
  const CChara* hero = PlayerChara;
  const u16 toward = static_cast<u16>(
      GetDirectionF(T.pos_x - hero->pos_x, T.pos_y - (hero->pos_y - hero->hitarea_cent)));
  const i32 spread = R(256);
  T.direc = static_cast<u32>(toward) + static_cast<u32>(spread) + 384u;
}

// Two effects of `frame` turned about the parent's angle, at random speeds.
void TwoAboutParentAngle(const CChara* parent, u16 frame, bool writeVelocity) {
  T.trans = 128;
  for (i32 i = 0; i < 2; ++i) {
    const i32 spread = R(768);
    T.angle = parent->angle + static_cast<u32>(spread) - 384u;
    T.speed = RF(32);
    if (writeVelocity) {
      T.move_x = GetCos(static_cast<i32>(T.angle)) * T.speed;
      T.move_y = GetSin(static_cast<i32>(T.angle)) * T.speed;
    }
    Emit(frame);
  }
}

}  // namespace

void spawn::SparkBurst(f32 cx, f32 cy, i32 times, i32 speedA, i32 speedB) {
  const u16 frames[2] = {14, 8};
  const i32 speeds[2] = {speedA, speedB};
  for (i32 n = 0; n < times; ++n) {
    for (i32 k = 0; k < 2; ++k) {
      const i32 dx = R(8);
      const i32 dy = R(8);
      T.pos_x = cx + static_cast<f32>(dx - 4);
      T.pos_y = cy + static_cast<f32>(dy - 4);
      T.angle = static_cast<u32>(R(2048));
      T.speed = RF(speeds[k]);
      Emit(frames[k]);
    }
  }
}

// The sword's spark, shifted to the blade by the parent's facing.
void Effect_01(CChara* parent, i32) {
  if (!parent) return;
  f32 dx = 0, dy = 0;
  switch (parent->direc) {
    case 0:
      dx = 12, dy = -20;
      break;
    case 256:
    case 512:
      dx = 8, dy = -16;
      break;
    case 768:
    case 1280:
      dx = 0, dy = -12;
      break;
    case 1024:
      dx = 8, dy = -12;
      break;
    case 1536:
    case 1792:
      dx = -8, dy = -16;
      break;
    default:
      break;
  }
  T.trans = 255;
  T.pos_x += dx;
  T.pos_y += dy;
  Emit(0);
}

// The damage burst at the parent's hit centre (the spawn position itself
// without a parent).
void Effect_02(CChara* parent, i32) {
  T.trans = 128;
  const f32 cy = parent ? T.pos_y - parent->hitarea_cent : T.pos_y;
  spawn::SparkBurst(T.pos_x, cy, 6, 32, 24);
}

// A hit spark between the shot and its victim, then the burst at the victim.
void Effect_03(CChara* parent, i32 param) {
  CChara* victim = param != 0 ? EffectParamChara(param) : nullptr;
  T.trans = 255;
  PlaceHitSpark(victim);
  Emit(20);
  if (victim) {
    T.pos_x = victim->pos_x;
    T.pos_y = victim->pos_y;
  }
  Effect_02(parent, param);
}

// Knock-back dust at the parent's feet.
void Effect_04(CChara* parent, i32) {
  if (!parent) return;
  const i32 pick = R(2);
  const u16 frame = static_cast<u16>(32 + 8 * pick);
  T.trans = 128;
  const i32 dx = R(48);
  T.pos_x += static_cast<f32>(dx - 24);
  const i32 dy = R(8);
  T.pos_y += static_cast<f32>(dy) - parent->pos_z;
  Emit(frame);
}

// A slash in front of the parent, turned its way.
void Effect_05(CChara* parent, i32) {
  if (!parent) return;
  const i32 d = static_cast<i32>(parent->direc);
  T.trans = 255;
  T.pos_x += GetCos(d) * 32.0f;
  T.pos_y += GetSin(d) * 32.0f - parent->hitarea_cent;
  T.direc = parent->direc;
  Emit(parent->direc >= 1024 ? 56 : 48);
}

// A cross of flashes at the parent's hit centre, the burst and a sound.
void Effect_06(CChara* parent, i32 param) {
  if (!parent) return;
  const f32 spawnY = T.pos_y;
  T.trans = 255;
  T.pos_y = spawnY - parent->hitarea_cent;
  T.direc = 0;
  Emit(64);
  T.direc = 512;
  Emit(64);
  T.direc = 0;
  Emit(76);
  T.pos_y = spawnY;
  Effect_02(parent, param);
  PlaySE(0x14);
}

// A glint near the spawn position: the frame from the low 16 bits of statA
// (frame 80 for a statA of 0).
void Effect_07(CChara*, i32) {
  const u16 frame = T.statA == 0 ? 80 : static_cast<u16>(static_cast<u32>(T.statA) & 0xFFFF);
  T.trans = 128;
  const i32 dx = R(24);
  T.pos_x += static_cast<f32>(dx - 12);
  const i32 dy = R(24);
  T.pos_y += static_cast<f32>(dy - 12);
  Emit(frame);
}

void Effect_08(CChara*, i32) {
  T.trans = 0;
  Emit(96);
}

void Effect_09(CChara*, i32) {
  T.trans = 0;
  Emit(97);
}

// A smaller hit spark and a smaller burst at the victim (a shot's hit only).
void Effect_10(CChara* parent, i32 param) {
  CChara* victim = EffectParamChara(param);
  if (!parent || !victim) return;
  T.trans = 255;
  SetScale(0.75f, 0.75f);
  PlaceHitSpark(victim);
  Emit(20);
  T.trans = 128;
  SetScale(1.0f, 1.0f);
  spawn::SparkBurst(victim->pos_x, victim->pos_y - parent->hitarea_cent, 3, 24, 16);
}

void Effect_11(CChara*, i32) {
  T.trans = 255;
  Emit(100);
}

// The big blast: two rings, a cloud, a flash and its core.
void Effect_12(CChara*, i32) {
  for (i32 i = 0; i < 20; ++i) {
    T.trans = 2 * (i / 2) + 20 * (i % 2);
    T.angle = static_cast<u32>(102 * i);
    Emit(static_cast<u16>(104 + i % 4));
  }
  T.pos_z = 64.0f;
  for (i32 i = 0; i < 20; ++i) {
    T.trans = i == 0 ? 128 : 0;
    T.angle = static_cast<u32>(102 * i);
    Emit(static_cast<u16>(108 + i % 4));
  }
  T.trans = 0;
  SetScale(0.5f, 0.5f);
  for (i32 i = 0; i < 64; ++i) {
    T.angle = static_cast<u32>(R(2048));
    Emit(static_cast<u16>(108 + i % 4));
  }
  T.trans = 0;
  T.pos_z = 64.0f;
  SetScale(0.75f, 0.75f);
  Emit(112);
  T.trans = 255;
  T.pos_z = 48.0f;
  Emit(113);
}

void Effect_13(CChara*, i32) {
  T.trans = 0;
  Emit(114);
}

void Effect_14(CChara*, i32) {
  T.trans = 0;
  Emit(115);
}

// A mark at the end of the heroine's MP gauge on the status display.
void Effect_15(CChara*, i32) {
  T.trans = 255;
  T.pos_x = static_cast<f32>((PlayerChara->mp / 384) * 24 + 403);
  T.pos_y = 21.0f;
  Emit(120);
}

void Effect_17(CChara* parent, i32) {
  if (!parent) return;
  TwoAboutParentAngle(parent, 256, false);
}

void Effect_18(CChara* parent, i32) {
  if (!parent) return;
  T.trans = 192;
  const i32 dx = R(12);
  T.pos_x += static_cast<f32>(dx - 6);
  const i32 dy = R(12);
  T.pos_y += static_cast<f32>(dy - 6);
  const i32 spread = R(512);
  T.angle = parent->angle + static_cast<u32>(spread) - 256u;
  T.direc = static_cast<u32>(R(2048));
  T.speed = 2.0f;
  Emit(258);
}

// Halfway between the spawn position and the victim (a shot's hit only).
void Effect_19(CChara* parent, i32 param) {
  CChara* victim = EffectParamChara(param);
  if (!parent || !victim) return;
  T.trans = 255;
  T.pos_x = (T.pos_x + victim->pos_x) / 2.0f;
  T.pos_y = (T.pos_y + victim->pos_y) / 2.0f;
  T.direc = parent->angle + 512u;
  Emit(264);
}

void Effect_20(CChara* parent, i32) {
  if (!parent) return;
  TwoAboutParentAngle(parent, 257, false);
}

void Effect_21(CChara*, i32) {
  const u16 frame = R(2) == 1 ? 280 : 272;
  T.trans = 255;
  Emit(frame);
}

void Effect_22(CChara* parent, i32) {
  if (!parent) return;
  T.trans = 224;
  T.angle = parent->angle;
  T.direc = parent->angle;
  T.speed = 4.0f;
  Emit(296);
}

// Set back along a random angle about the parent's, facing along it.
void Effect_23(CChara* parent, i32) {
  if (!parent) return;
  T.trans = 255;
  const i32 spread = R(1024);
  T.angle = parent->angle + static_cast<u32>(spread) - 512u;
  T.direc = T.angle;
  T.pos_x -= GetCos(static_cast<i32>(T.angle)) * 64.0f;
  T.pos_y -= GetSin(static_cast<i32>(T.angle)) * 64.0f;
  Emit(304);
}

void Effect_24(CChara* parent, i32) {
  if (!parent) return;
  T.trans = 192;
  const i32 spread = R(1536);
  T.angle = parent->angle + static_cast<u32>(spread) - 768u;
  T.speed = 12.0f;
  Emit(312);
}

void Effect_25(CChara* parent, i32) {
  if (!parent) return;
  TwoAboutParentAngle(parent, 256, true);
}
