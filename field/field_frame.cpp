// One frame of field play (being written).

#include "field/field.h"

void RunFieldFrame() {}
void CField::RunCharas(u8 /*kind*/, u8 /*physicsOnly*/) {}
void CField::UpdateSpeed() {}
i32 CompareDrawKey(u32 a, u32 b) {
  return static_cast<i32>(a & 0xFFFF) - static_cast<i32>(b & 0xFFFF);
}
