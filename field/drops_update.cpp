// The drops lying on the field: movement, pick-up, attraction and drawing.
//
// They come with the drops' own step; until then the drops scattered into the
// pool lie still, unseen, and are never picked up.

#include "field/field.h"

void CField::UpdateDrops() {}
void CField::PickUpDrops() {}
void CField::DrawDrops(i32 /*ox*/, i32 /*oy*/) {}
void CField::AttractDrops(i32 /*mode*/) {}
