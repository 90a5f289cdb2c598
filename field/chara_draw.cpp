// Character, shot and effect quads (being written).

#include "field/chara.h"

void CChara::Draw(i32 /*ox*/, i32 /*oy*/) {}
void CChara::Flush() {}
void CChara::DrawShot(i32 /*ox*/, i32 /*oy*/) {}
void CChara::DrawEffect(i32 /*ox*/, i32 /*oy*/) {}
void FlushShotBatches() {}
void FlushEffectBatches() {}
