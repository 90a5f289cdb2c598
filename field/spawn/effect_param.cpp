/*
 * Turns a chara pointer into its pool slot plus one by comparing addresses across World->charas,
 * and turns a param back by indexing the pool and requiring IsLive.
 */
#include "field/spawn/effect_param.h"

#include "field/field.h"

i32 EffectParamOf(const CChara* c) {
  if (!c || !World) return 0;
  const CChara* first = World->charas;
  for (i32 slot = 0; slot < CHARA_POOL_SIZE; ++slot) {
    if (c == first + slot) return slot + 1;
  }
  return 0;
}

CChara* EffectParamChara(i32 param) {
  if (!World || param < 1 || param > CHARA_POOL_SIZE) return nullptr;
  CChara* c = &World->charas[param - 1];
  return c->IsLive() ? c : nullptr;
}
