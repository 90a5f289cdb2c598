// The area overlay's picture layers, tints and swaying strips.

#include "field/area_effect.h"

void RegisterOverlayLayers() {}
