#pragma once
// What event scripts and their windows do to the world, without the world's
// insides: the pieces of the field frame an event runs, the field's picture
// and the few things of the current block they read.

#include "platform/kit_types.h"

class CSurface;

namespace EventWorld {

// The game speed in frames per second.
void SetSpeed(u32 fps);
// The characters' movement and animation without their code; the shots and
// the effects with theirs.
void MoveCharas();
void RunShots();
void RunEffects();
void TickMap();
void UpdateDrops();
void PickUpDrops();
void UpdateAreaEffect();
// Shots dying on walls, and unless noHits hitting characters.
void CollideShots(bool noHits);
// The status display's update at the heroine, and its drawing.
void UpdateHud();
void DrawHud(u8 dim);
// The live field at no offset.
void DrawField();
// Draws the field into the capture surface (hudMode 0 without the status
// display, 1 dimmed, 2 normal).
void Capture(i8 hudMode);
CSurface* CaptureSurface();
// The current block's room clear type, and the label number GAMEOVER's
// restart jumps to.
u8 ClearType();
u32 GameoverLabel();
// The screen shake, in frames.
void SetShake(i32 frames);
// Reads value function valueId of the live ally of code selector (1..15)
// into out; false, and out untouched, when no such ally is on the field.
bool AllyValue(i32 selector, i32 valueId, i32* out);
// The heroine, when she is on the field: one animation tick that does not
// count down her invulnerability, and an immediate change to her standing
// motion.
void AnimateHeroine();
void StopHeroine();

}  // namespace EventWorld
