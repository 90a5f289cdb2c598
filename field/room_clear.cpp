// The room clear check.
//
// Rooms clear and fail by their clear conditions with the room clear step;
// until then no room ever clears or fails.

#include "field/field.h"

void CField::CheckBlockClear() {}
