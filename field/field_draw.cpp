// Drawing the field (being written).

#include "field/field.h"

void CField::Draw(i32 /*ox*/, i32 /*oy*/) {}
void CField::DrawCharas(i32 /*ox*/, i32 /*oy*/, u8 /*kind*/) {}
void CField::DrawMapLayer(i32 /*layer*/, i32 /*ox*/, i32 /*oy*/) {}
