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

// --- what the character, area and effect commands reach ---
// A live ally's (code 1 the heroine) place as the world commands read it.
struct AllyPlace {
  i32 map_code;      // the current block's map code
  i32 stand_frame;   // her STOPA frame facing her direction (GetDirFrame)
  i32 facing_frame;  // frame_stopA plus her facing's run in the current frame's directions
  i32 frame_num;
  i32 x, y;  // position in whole pixels
  i32 flug_ev;
};
// Fills out for the live ally of code 1..15; false, out untouched, when she
// is not on the field.
bool GetAllyPlace(i32 code, AllyPlace* out);
// The step-event number that started the running event leaves every cell of
// the current block.
void ClearStepEvent();
// A character of the code at (x, y) in the frame (CField::CreateChara);
// nothing without an entry for the code or a free record.
void SpawnChara(u8 code, u16 frame, f32 x, f32 y);
// Deletes every field character of the code; code 0 matches nothing.
void DeleteCharas(u8 code);
// Effects of the type parented by the live heroine at (x, y) (-1, -1: at
// her); nothing without her.
void SpawnEffectAtHeroine(u8 type, i32 x, i32 y);
// Effects of the type parented by every field character whose code equals
// the whole argument, at its position (whole pixels) plus (dx, dy), each sum
// held to the i32 range. Code 0 matches nothing.
void SpawnEffectAtCharas(u8 type, i32 code, i32 dx, i32 dy);
// Every live shot that hurts the heroine's side and is not piercing drops a
// coin (worth 10 by chance, more often in a locked block, else 1) and goes on
// harmless from the start of the shots' code at half speed; then the coins
// burst toward the heroine.
void ShotsToCoins();
// Every live field character changes to STOPA where its frame allows it.
void StopAllCharas();
// CHARA_SET on every field character of the code (0 matches nothing); an
// argument of DASH_VALUE leaves its field alone. Unless angle and speed are
// both -1, the velocity follows the angle and speed.
void SetCharas(u8 code, i32 motion, i32 direc, i32 angle, i32 speed);
// One frame of every field character of the code: turned to its facing and
// moved against the map and the bodies. Code 0 matches nothing.
void StepCharas(u8 code);
// One animation tick: code 16 every live shot (counting invulnerability),
// any other code its field characters (not counting). Code 0 matches nothing.
void AnimateCharas(u8 code);
// One turn of chara code: code 16 every live shot, any other its field
// characters. Code 0 matches nothing.
void RunCharasCode(u8 code);
// Bit 0..31 of the current block's flag word set or cleared.
void SetMapFlugBit(i32 bit, bool on);
// Whether a chara entry of the code is loaded.
bool HasEntry(u8 code);
// LoadCharaEntry(code, frameFile, motionFile, any slot): the names must have
// been checked to stay inside the game.
void LoadAllyEntry(u8 code, const char* frameFile, const char* motionFile);
// CField::CreateChara(code, frame, x, y, 0, none, flug_ev).
void CreateAlly(u8 code, i32 frame, i32 x, i32 y, i32 flug_ev);
// CField::ApplyPlayerSetup.
void ApplyPlayerSetup();

}  // namespace EventWorld
