// The area overlay's scripted set pieces.

#include "field/area_effect.h"

void RegisterOverlaySetPieces() {}
