/*
 * Creates shots and effects by filling the shared SpawnTemplate record. SpawnShot hands the record
 * to World->CreateShot and returns its result. SpawnEffect only clears and places the record, then
 * calls the spawner that EffectTable holds for its type. Every entry of EffectTable here is null,
 * so in this file SpawnEffect fills the template and creates nothing.
 */
#include "field/spawn.h"

#include "app/math_tables.h"
#include "field/chara.h"
#include "field/field.h"

EffectSpawner EffectTable[EFFECT_TYPE_COUNT] = {};

// An effect creation keeps the template's velocity: a speed below -32768
// tells the set-up to leave move_x and move_y alone.
constexpr f32 KEEP_VELOCITY = -65536.0f;

// The template is reset to a default CChara first, so nothing from an earlier spawn carries over.
// parent must be non-null, since its position, hitarea_cent and facing are read.
CChara* SpawnShot(u16 frame, u32 codeStart, CChara* parent, f32 dx, f32 dy, u32 angle, f32 speed) {
  SpawnTemplate = CChara{};
  SpawnTemplate.stay = CODE_SHOT;
  SpawnTemplate.trans = 255;
  SpawnTemplate.frame_num = static_cast<i16>(frame);
  SpawnTemplate.code_start = codeStart;
  SpawnTemplate.target = parent;
  SpawnTemplate.pos_x = parent->pos_x + dx;
  SpawnTemplate.pos_y = parent->pos_y - parent->hitarea_cent + dy;
  SpawnTemplate.move_x = GetCos(static_cast<i32>(angle)) * speed;
  SpawnTemplate.move_y = GetSin(static_cast<i32>(angle)) * speed;
  SpawnTemplate.wide_x = 1.0f;
  SpawnTemplate.wide_y = 1.0f;
  SpawnTemplate.angle = angle;
  SpawnTemplate.speed = speed;
  SpawnTemplate.direc = parent->direc;
  return World->CreateShot(&SpawnTemplate);
}

void SpawnEffect(u8 type, CChara* parent, i32 param, i32 x, i32 y, u32 statA) {
  SpawnTemplate = CChara{};
  SpawnTemplate.stay = CODE_EFFECT;
  SpawnTemplate.target = parent;
  SpawnTemplate.statA = static_cast<i32>(statA);
  SpawnTemplate.speed = KEEP_VELOCITY;
  // Only (-1, -1) with a parent places the effect at the parent; with a null parent, (-1, -1)
  // becomes the literal position.
  if (x == -1 && y == -1 && parent) {
    SpawnTemplate.pos_x = parent->pos_x;
    SpawnTemplate.pos_y = parent->pos_y;
  } else {
    SpawnTemplate.pos_x = static_cast<f32>(x);
    SpawnTemplate.pos_y = static_cast<f32>(y);
  }
  SpawnTemplate.wide_x = 1.0f;
  SpawnTemplate.wide_y = 1.0f;
  // A type of EFFECT_TYPE_COUNT or more, or a null entry, leaves the template filled but calls no
  // spawner.
  if (type < EFFECT_TYPE_COUNT && EffectTable[type]) EffectTable[type](parent, param);
}
