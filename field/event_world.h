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

// --- what the flag, value and setting commands reach ---
// The current block's map code (area << 8 | b2 << 4 | b1) and flag word; 0
// without a world.
i32 MapCode();
u32 MapFlug();
// Whether a field character (the 64 kind-0 records) has the code. Code 0 is a
// free record and matches nothing.
bool HasCharaOfCode(u8 code);
// Reads value function valueId of the first field character of the code into
// out; false, and out untouched, when there is none (code 0: never).
bool CharaValue(u8 code, i32 valueId, i32* out);
// Writes value function valueId with v on every field character of the code,
// or adds amount to what it reads there (the sum stops at the i32 limits).
// Code 0 changes nothing.
void WriteCharasValue(u8 code, i32 valueId, i32 v);
void AddCharasValue(u8 code, i32 valueId, i32 amount);
// The same on the talk partner of the running event; nothing without one.
void WriteEvPntValue(i32 valueId, i32 v);
void AddEvPntValue(i32 valueId, i32 amount);
// The heroine's and every live ally's frame, place and talk number into the
// flag store.
void StoreAllyStates();
// A character of the code at (x, y) showing the frame, drawn opaque (trans
// 0); nothing when the code has no entry or no record is free.
void CreateGlyph(u8 code, u16 frame, f32 x, f32 y);

}  // namespace EventWorld
