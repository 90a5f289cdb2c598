#pragma once
// The param of an effect spawned by a shot's hit names the chara that was hit.
// A param is an i32, too narrow for a pointer, so it carries the chara's slot
// in the world's chara pool plus one; 0 names none.

#include "platform/kit_types.h"

class CChara;

// The param naming c: 0 for null or a record outside the chara pool.
i32 EffectParamOf(const CChara* c);
// The chara a param names: null for 0, a value outside the pool or a free
// slot.
CChara* EffectParamChara(i32 param);
