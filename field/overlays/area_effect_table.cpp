// The overlay effect's four handler tables, indexed by the effect type.

#include "field/overlays/area_effect.h"

AreaEffectInit AreaEffectInits[AREA_EFFECT_TYPE_COUNT] = {};
AreaEffectUpdate AreaEffectUpdates[AREA_EFFECT_TYPE_COUNT] = {};
AreaEffectDraw AreaEffectFronts[AREA_EFFECT_TYPE_COUNT] = {};
AreaEffectDraw AreaEffectBacks[AREA_EFFECT_TYPE_COUNT] = {};

void SetAreaEffectHandlers(u8 type, AreaEffectInit init, AreaEffectUpdate update,
                           AreaEffectDraw front, AreaEffectDraw back) {
  // Type 0 is none: its slots stay empty.
  if (type == 0 || type >= AREA_EFFECT_TYPE_COUNT) return;
  AreaEffectInits[type] = init;
  AreaEffectUpdates[type] = update;
  AreaEffectFronts[type] = front;
  AreaEffectBacks[type] = back;
}

// Every type starts empty; each family of types adds its own handlers here
// (one registration call per family, each in the family's file).
void FillAreaEffectTables() {
  for (u8 t = 0; t < AREA_EFFECT_TYPE_COUNT; ++t) {
    AreaEffectInits[t] = nullptr;
    AreaEffectUpdates[t] = nullptr;
    AreaEffectFronts[t] = nullptr;
    AreaEffectBacks[t] = nullptr;
  }
  RegisterOverlayLayers();
  RegisterParticleOverlays();
  RegisterOverlaySetPieces();
}
