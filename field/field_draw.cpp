// Drawing the field.

#include "field/field.h"

// The map layers, the pools, the drops and the overlay effect are drawn in
// their order with the field frame's step; until then the field draws
// nothing.
void CField::Draw(i32 /*ox*/, i32 /*oy*/) {}
