#pragma once
// The effect spawners behind EffectTable and the small helpers they share.
// Every spawner edits SpawnTemplate, which SpawnEffect has cleared and
// placed, and creates its records from it; a value set for one record stays
// for the later records of the same call until the spawner changes it.
//
// Random draws are made one per statement, in the order each spawner names
// them, so that the sequence never depends on the compiler's evaluation
// order.

#include "app/game_rand.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "platform/kit_types.h"

namespace spawn {

// 0..n-1 from the game's random sequence (n > 0).
inline i32 R(i32 n) { return GameRand() % n; }
inline f32 RF(i32 n) { return static_cast<f32>(R(n)); }

// One effect from the template at its frame; the pool being full drops it.
inline void Emit(u16 frame) {
  SpawnTemplate.frame_num = static_cast<i16>(frame);
  World->CreateEffect(&SpawnTemplate);
}

inline void SetScale(f32 x, f32 y) {
  SpawnTemplate.wide_x = x;
  SpawnTemplate.wide_y = y;
}

// The burst of sparkles about (cx, cy): `times` pairs of a frame-14 and a
// frame-8 sparkle, each at a jittered point with a random angle and a
// random speed below speedA (frame 14) or speedB (frame 8).
void SparkBurst(f32 cx, f32 cy, i32 times, i32 speedA, i32 speedB);

}  // namespace spawn

using EffectArgs = void(CChara* parent, i32 param);
EffectArgs Effect_01, Effect_02, Effect_03, Effect_04, Effect_05, Effect_06, Effect_07, Effect_08,
    Effect_09, Effect_10, Effect_11, Effect_12, Effect_13, Effect_14, Effect_15, Effect_17,
    Effect_18, Effect_19, Effect_20, Effect_21, Effect_22, Effect_23, Effect_24, Effect_25;
EffectArgs Effect_32, Effect_33, Effect_34, Effect_35, Effect_36, Effect_37, Effect_38, Effect_39,
    Effect_40, Effect_41, Effect_42, Effect_43, Effect_44, Effect_45, Effect_46, Effect_48,
    Effect_49, Effect_50, Effect_51;
EffectArgs Effect_64, Effect_65, Effect_66, Effect_67, Effect_68, Effect_69, Effect_70, Effect_71,
    Effect_72, Effect_73, Effect_74, Effect_75, Effect_76, Effect_77, Effect_78, Effect_79,
    Effect_80, Effect_81, Effect_82, Effect_83, Effect_84, Effect_85, Effect_86, Effect_87,
    Effect_88, Effect_89, Effect_90, Effect_91, Effect_92, Effect_93, Effect_94, Effect_95,
    Effect_96, Effect_97, Effect_98, Effect_99, Effect_100;
