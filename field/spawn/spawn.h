#pragma once
// The two entry points that create shots and effects: each fills
// SpawnTemplate and hands it to the world. SpawnEffect calls the spawner of
// its effect type, which creates the effects themselves.

#include "platform/kit_types.h"

class CChara;

constexpr i32 EFFECT_TYPE_COUNT = 101;

// A spawner: edits SpawnTemplate and creates its effects (parent, param).
using EffectSpawner = void (*)(CChara* parent, i32 param);
// Spawner per effect type; a type without one creates nothing.
extern EffectSpawner EffectTable[EFFECT_TYPE_COUNT];

// One shot of the shots' entry at the parent's position (its hit-circle
// centre) plus (dx, dy), flying at angle and speed. Null when all shot
// records are live.
CChara* SpawnShot(u16 frame, u32 codeStart, CChara* parent, f32 dx, f32 dy, u32 angle, f32 speed);
// Effects of one type, at the parent's position when x and y are both -1,
// else at (x, y).
void SpawnEffect(u8 type, CChara* parent, i32 param, i32 x, i32 y, u32 statA);
