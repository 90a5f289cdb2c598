// The area overlay's picture layers, tints and swaying strips.

#include "field/overlay_layers.h"

void DrawFullTint(CAreaEffect*, TintCover, f32, f32, f32, f32, i32, u32) {}
// Always reports that no dusk tint was drawn.
bool DrawDuskTint(CAreaEffect*) { return false; }
void DrawLookA(CAreaEffect*, i32, i32) {}
void DrawLookB(CAreaEffect*, i32, i32) {}
void Drift1024(CAreaEffect*) {}
void Wrap640(CAreaEffect*) {}
// Returns v unchanged whatever the bounds: 700 with a range of 0 to 640 stays 700.
f32 WrapIntoRange(f32 v, f32, f32) { return v; }
void SubmitOverlayDraw(CAreaEffect*, i32) {}
void ResetGustingDrift() {}

// Registers no handlers, so these types keep empty slots.
void RegisterOverlayLayers() {}
