/*
 * Holds the table that maps each effect type to its spawner, and the two spawn entry points. Each
 * entry point resets the shared SpawnTemplate to a default CChara and fills it. SpawnShot then
 * hands the template to World->CreateShot. SpawnEffect calls its type's spawner, which edits the
 * template further and creates the records itself. A spawner therefore starts from the position,
 * target, statA and scale set here.
 */
#include "field/spawn/spawn.h"

#include "app/math_tables.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/spawn/spawn_effects.h"

// Indexed by effect type 0..100, with each row's comment giving the index of its first entry.
// Types 0, 16, 26-31, 47 and 52-63 have no spawner, so SpawnEffect creates nothing for them.
EffectSpawner EffectTable[EFFECT_TYPE_COUNT] = {
    /*   0 */ nullptr,    Effect_01, Effect_02, Effect_03, Effect_04,
    /*   5 */ Effect_05,  Effect_06, Effect_07, Effect_08, Effect_09,
    /*  10 */ Effect_10,  Effect_11, Effect_12, Effect_13, Effect_14,
    /*  15 */ Effect_15,  nullptr,   Effect_17, Effect_18, Effect_19,
    /*  20 */ Effect_20,  Effect_21, Effect_22, Effect_23, Effect_24,
    /*  25 */ Effect_25,  nullptr,   nullptr,   nullptr,   nullptr,
    /*  30 */ nullptr,    nullptr,   Effect_32, Effect_33, Effect_34,
    /*  35 */ Effect_35,  Effect_36, Effect_37, Effect_38, Effect_39,
    /*  40 */ Effect_40,  Effect_41, Effect_42, Effect_43, Effect_44,
    /*  45 */ Effect_45,  Effect_46, nullptr,   Effect_48, Effect_49,
    /*  50 */ Effect_50,  Effect_51, nullptr,   nullptr,   nullptr,
    /*  55 */ nullptr,    nullptr,   nullptr,   nullptr,   nullptr,
    /*  60 */ nullptr,    nullptr,   nullptr,   nullptr,   Effect_64,
    /*  65 */ Effect_65,  Effect_66, Effect_67, Effect_68, Effect_69,
    /*  70 */ Effect_70,  Effect_71, Effect_72, Effect_73, Effect_74,
    /*  75 */ Effect_75,  Effect_76, Effect_77, Effect_78, Effect_79,
    /*  80 */ Effect_80,  Effect_81, Effect_82, Effect_83, Effect_84,
    /*  85 */ Effect_85,  Effect_86, Effect_87, Effect_88, Effect_89,
    /*  90 */ Effect_90,  Effect_91, Effect_92, Effect_93, Effect_94,
    /*  95 */ Effect_95,  Effect_96, Effect_97, Effect_98, Effect_99,
    /* 100 */ Effect_100,
};

// An effect creation keeps the template's velocity: a speed below -32768
// tells the set-up to leave move_x and move_y alone.
constexpr f32 KEEP_VELOCITY = -65536.0f;

// parent must be non-null: the shot takes its position, hitarea_cent and facing from it.
CChara* SpawnShot(u16 frame, u32 codeStart, CChara* parent, f32 dx, f32 dy, u32 angle, f32 speed) {
  SpawnTemplate = CChara{};
  SpawnTemplate.stay = CODE_SHOT;
  SpawnTemplate.trans = 255;
  SpawnTemplate.frame_num = static_cast<i16>(frame);
  SpawnTemplate.code_start = codeStart;
  SpawnTemplate.target = parent;
  SpawnTemplate.pos_x = parent->pos_x + dx;
  // The start point is raised by the parent's hitarea_cent: pos_y 200, hitarea_cent 16 and dy 0
  // give 184.
  SpawnTemplate.pos_y = parent->pos_y - parent->hitarea_cent + dy;
  // The velocity is the angle's cosine and sine scaled by speed, so a speed of 0 leaves the shot
  // still.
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
  // Both -1 with a parent places the effect at the parent's feet position. A spawner that wants
  // the hit centre subtracts hitarea_cent itself, as Effect_02 does.
  if (x == -1 && y == -1 && parent) {
    SpawnTemplate.pos_x = parent->pos_x;
    SpawnTemplate.pos_y = parent->pos_y;
  } else {
    SpawnTemplate.pos_x = static_cast<f32>(x);
    SpawnTemplate.pos_y = static_cast<f32>(y);
  }
  SpawnTemplate.wide_x = 1.0f;
  SpawnTemplate.wide_y = 1.0f;
  // The param is passed through untouched. An out-of-range type or a null entry leaves the
  // template filled but nothing created.
  if (type < EFFECT_TYPE_COUNT && EffectTable[type]) EffectTable[type](parent, param);
}
