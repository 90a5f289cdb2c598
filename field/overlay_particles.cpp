// The area overlay's overlays of many small moving things.

#include "field/area_effect.h"

void RegisterParticleOverlays() {}
