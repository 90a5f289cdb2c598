#pragma once
// The area overlay's picture layers and tints, and the pieces of them that
// other overlay types share: the two scrolling looks, the full-screen tint,
// the dusk tint of the evening and night, the two position rules and the
// loop-free wrap they are built on.
//
// Every draw here goes through the effect's one sprite and draws from the
// entry's texture 0 as it is bound at the time of the draw; without that
// texture the quad is skipped.

#include "field/overlays/area_effect.h"
#include "platform/kit_types.h"

// How a full-screen quad covers the screen: Edge reaches two pixels past
// every edge, dest (-2, -2, 644, 484), with the texture filter as it is;
// Screen switches the filter off first (the quad is cut from a few texels)
// and covers (0, 0, 640, 480).
enum class TintCover : u8 { Edge, Screen };

// One full-screen quad cut from the source rectangle (sx, sy, sw, sh) of
// texture 0, in one draw of its own with the given blend type and ARGB
// colour.
void DrawFullTint(CAreaEffect* e, TintCover cover, f32 sx, f32 sy, f32 sw, f32 sh, i32 blend = 4,
                  u32 colour = 0xFFFFFFFFu);

// The evening and night tint (filter off, the whole screen, multiplied):
// source (496, 496, 16, 16) while the night bit is set, else (496, 480, 16,
// 16) while the evening bit is set. Draws nothing and gives false when
// neither bit is set.
bool DrawDuskTint(CAreaEffect* e);

// Look A: the layer scrolled at an eighth of the effect's position, the
// source (sx, sy, 80, 60) with sx, sy wrapped into [0, 128], over the screen
// at the draw offset, multiplied.
void DrawLookA(CAreaEffect* e, i32 dx, i32 dy);
// Look B: the same at a tenth of the position, source (sx, sy, 64, 48) with
// sx, sy wrapped into [0, 64].
void DrawLookB(CAreaEffect* e, i32 dx, i32 dy);

// Drift 1024: x += vx, y += vy, then each brought back once into [0, 1024]
// (below 0: + 1024, above 1024: - 1024).
void Drift1024(CAreaEffect* e);
// Wrap 640: no movement; x and y each brought back once (below 0: + 640,
// above 640: - 640), so a layer stays anchored to the world and only moves
// when a transition scrolls it.
void Wrap640(CAreaEffect* e);

// What `while (v > hi) v -= hi - lo; while (v < lo) v += hi - lo;` leaves,
// computed without the loop: above the range the remainder (a remainder of
// 0 giving hi), below it the floored remainder, so the result lies in
// [lo, hi]. A value that is not finite, which the loop would never bring
// into the range, gives lo.
f32 WrapIntoRange(f32 v, f32 lo, f32 hi);

// Ends one draw of the effect's sprite: fixes the queue and, when the scene
// can begin, draws it with the blend type.
void SubmitOverlayDraw(CAreaEffect* e, i32 blend);

// The gusting drift of type 2, one for the whole program: every layer that
// gusts eases its speed toward the target by the step, and when the count of
// steps has run out picks the next target.
// r(n): the game's random number below n; 0 without a draw when n is below
// 1, rather than a division by zero.
i32 OverlayRand(i32 n);

extern f32 GustTarget;  // -1 .. -8
extern i32 GustCount;   // steps left
extern f32 GustStep;
// Back to the start state (the next drift picks a new target).
void ResetGustingDrift();
