// Effect spawners of types 32-51: the items' magic and its shots, blasts,
// rings, screen-wide showers and the converging motes.

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_tables.h"
#include "app/sound.h"
#include "field/spawn/spawn.h"
#include "field/spawn/spawn_effects.h"
#include "app/article_tables.h"

using spawn::Emit;
using spawn::R;
using spawn::RF;
using spawn::SetScale;

namespace {

CChara& T = SpawnTemplate;

constexpr u16 FLUG_HIT_MARKED = 0x40;  // with FLUG_HIT_ENEMY: a mark type 42 strikes

// A shot of the shots' entry with the code start its frame record holds,
// dealing the equipped item's power; null when the shot pool is full.
CChara* ItemShot(u16 frame, CChara* parent, f32 dx, f32 dy, u32 angle, f32 speed) {
  const u32 codeStart = GetFrameInfo(SHOT_ENTRY_SLOT, frame).shot_code_start;
  CChara* shot = SpawnShot(frame, codeStart, parent, dx, dy, angle, speed);
  if (shot) shot->attack = GetArticle(ARTICLE_ITEM, GameFlags->GetNum(NUM_eq_item)).power;
  return shot;
}

// Effects flying out from the heroine's hit centre at `count` angles.
void RingFromHeroine(u16 frame, i32 count, i32 step) {
  const f32 cent = PlayerChara->hitarea_cent;
  T.trans = 255;
  T.pos_y -= cent;
  T.pos_z = 48.0f - cent;
  T.speed = 12.0f;
  for (i32 i = 0; i < count; ++i) {
    T.angle = static_cast<u32>(step * i);
    Emit(frame);
  }
}

// A picture at the top left corner of the screen, then 64 motes of
// `moteFrame` converging on the spawn position from a ring about it.
void Converge(u16 first, u16 moteFrame) {
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 255;
  T.pos_x = 0.0f;
  T.pos_y = 0.0f;
  Emit(first);
  for (i32 i = 0; i < 64; ++i) {
    T.trans = -1 - R(96);
    T.angle = static_cast<u32>(R(2048));
    const i32 radius = R(32) + 80;
    const i32 out = static_cast<i32>(T.angle) + 1024;
    T.pos_x = x + GetCos(out) * static_cast<f32>(radius);
    T.pos_y = y + GetSin(out) * static_cast<f32>(radius);
    T.speed = static_cast<f32>(radius) / 32.0f;
    Emit(moteFrame);
  }
}

}  // namespace

// Sparks thrown up and falling back.
void Effect_32(CChara*, i32) {
  PlaySE(0x21);
  T.trans = 255;
  T.pos_z = 48.0f;
  for (i32 i = 0; i < 24; ++i) {
    const u16 frame = static_cast<u16>(320 + R(2));
    T.speed = RF(16) / 2.0f;
    T.angle = static_cast<u32>(R(2048));
    T.move_z = 8.0f + RF(4);
    Emit(frame);
  }
}

// The picture of the equipped item.
void Effect_33(CChara*, i32) {
  u16 frame = 0;
  switch (GameFlags->GetNum(NUM_eq_item)) {
    case 5:
      frame = 329;
      break;
    case 6:
    case 9:
      frame = 328;
      break;
    case 7:
      frame = 330;
      break;
    case 8:
      frame = 331;
      break;
    default:
      break;
  }
  T.trans = 0;
  Emit(frame);
}

void Effect_34(CChara*, i32) {
  PlaySE(0x23);
  RingFromHeroine(338, 3, 682);
}

void Effect_35(CChara* parent, i32) {
  if (!parent) return;
  T.trans = 255;
  T.angle = parent->angle + 128u;
  T.speed = parent->speed * 0.5f;
  T.pos_z = parent->pos_z;
  Emit(340);
}

// Three of the item's shots from the heroine.
void Effect_36(CChara*, i32) {
  PlaySE(0x24);
  const f32 dy = PlayerChara->hitarea_cent - 48.0f;
  for (i32 i = 0; i < 3; ++i)
    ItemShot(128, PlayerChara, 0.0f, dy, static_cast<u32>(682 * i), 12.0f);
}

void Effect_37(CChara* parent, i32) {
  if (!parent) return;
  const u16 frames[2] = {340, 352};
  T.trans = 255;
  for (u16 frame : frames) {
    const i32 spread = R(512);
    T.angle = parent->angle + static_cast<u32>(spread) - 256u;
    T.speed = parent->speed * 0.5f;
    T.pos_z = parent->pos_z;
    Emit(frame);
  }
}

void Effect_38(CChara*, i32) {
  T.trans = 255;
  for (i32 i = 0; i < 12; ++i) {
    for (u16 frame : {u16{340}, u16{352}}) {
      T.angle = static_cast<u32>(R(2048));
      T.speed = static_cast<f32>(R(24) + 2) / 2.0f;
      Emit(frame);
    }
  }
}

void Effect_39(CChara*, i32) {
  PlaySE(0x22);
  RingFromHeroine(368, 5, 410);
}

void Effect_40(CChara*, i32) {
  const u16 frame = static_cast<u16>(372 + R(16));
  T.trans = 255;
  const i32 dx = R(33);
  T.pos_x += static_cast<f32>(dx - 16);
  const i32 dy = R(33);
  T.pos_y += static_cast<f32>(dy - 16);
  T.pos_z = 48.0f - PlayerChara->hitarea_cent;
  Emit(frame);
}

// Beams over the whole screen, a ring of stars at the spawn position and a
// shower of streaks.
void Effect_41(CChara*, i32) {
  PlaySE(0x22);
  const f32 x = T.pos_x, y = T.pos_y;
  T.trans = 0;
  for (i32 i = 0; i < 9; ++i) {
    const f32 bx = static_cast<f32>(80 * i - 82);
    const f32 by = static_cast<f32>(144 * (i % 2) - 108);
    T.angle = static_cast<u32>(i - 58);
    T.pos_x = bx;
    T.pos_y = by;
    Emit(405);
    T.angle = static_cast<u32>(i - 60);
    T.pos_y = by + 288.0f;
    Emit(405);
  }
  T.pos_x = x;
  T.pos_y = y;
  T.pos_z += 40.0f;
  SetScale(0.125f, 0.125f);
  T.angle = 0;
  T.speed = 1.0f;
  for (i32 i = 0; i < 16; ++i) {
    T.direc = static_cast<u32>(128 * i);
    Emit(i % 4 == 0 ? 402 : i % 2 == 1 ? 400 : 401);
  }
  T.pos_z = 0.0f;
  SetScale(0.75f, 2.25f);
  for (i32 i = 0; i < 64; ++i) {
    T.pos_x = RF(640);
    T.pos_y = RF(480);
    T.speed = RF(30) + 12.0f;
    T.angle = static_cast<u32>(R(128) + 1280);
    T.direc = T.angle;
    Emit(404);
  }
}

// One of the item's shots on every marked enemy.
void Effect_42(CChara*, i32) {
  for (CChara& c : World->charas) {
    if (!c.IsLive()) continue;
    if ((c.flug_hit & (FLUG_HIT_ENEMY | FLUG_HIT_MARKED)) != (FLUG_HIT_ENEMY | FLUG_HIT_MARKED)) {
      continue;
    }
    const i32 dx = R(9);
    const i32 dy = R(9);
    ItemShot(132, &c, static_cast<f32>(dx - 4), static_cast<f32>(dy - 4), 0, 0.0f);
  }
}

void Effect_43(CChara*, i32) {
  T.trans = 255;
  for (i32 i = 0; i < 4; ++i) {
    T.angle = static_cast<u32>(512 * i);
    Emit(416);
  }
  PlaySE(0x29);
}

// An after-image of the parent drifting away from the heroine.
void Effect_44(CChara* parent, i32) {
  if (!parent) return;
  const CChara* hero = PlayerChara;
  T.trans = parent->trans;
  SetScale(parent->wide_x, parent->wide_y);
  const u16 away =
      static_cast<u16>(GetDirectionF(parent->pos_x - hero->pos_x, parent->pos_y - hero->pos_y));
  T.move_x = GetCos(away) * 8.0f;
  T.move_y = GetSin(away) * 4.0f;
  T.pos_z = parent->pos_z;
  Emit(418);
}

void Effect_45(CChara*, i32) {
  T.trans = 0;
  Emit(420);
  PlaySE(0x2A);
}

void Effect_46(CChara*, i32) {
  T.trans = 255;
  T.pos_z = 480.0f;
  for (i32 i = 0; i < 4; ++i) {
    T.angle = static_cast<u32>(512 * i);
    Emit(421);
  }
}

void Effect_48(CChara*, i32) {
  T.trans = 0;
  T.move_x = 0.125f;
  T.move_z = 0.75f;
  SetScale(1.5f, 1.5f);
  Emit(128);
}

void Effect_49(CChara*, i32) { Converge(432, 464); }

void Effect_50(CChara*, i32) {
  T.trans = 0;
  Emit(331);
  for (i32 i = 0; i < 4; ++i) {
    T.direc = static_cast<u32>(512 * i);
    Emit(468);
  }
}

void Effect_51(CChara*, i32) { Converge(480, 469); }
