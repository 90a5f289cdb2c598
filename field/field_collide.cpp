// Body contact, shot hits and damage (being written).

#include "field/field.h"

void CField::CollideCharas() {}
void CField::CollideShots(u8 /*noHits*/) {}
void CField::Hit(CChara* /*victim*/, CChara* /*attacker*/) {}
