#pragma once
// The flug_hit bits that body contact and shot hits read, and the marks a hit
// leaves in flug_stop.

#include "platform/kit_types.h"

// --- flug_hit ------------------------------------------------------------------

constexpr u16 FLUG_HIT_HITS_FOES = 0x4;     // hurts charas with FLUG_HIT_FOE_TARGET
constexpr u16 FLUG_HIT_HITS_HEROINE = 0x8;  // hurts charas with FLUG_HIT_TARGET; as a body too
constexpr u16 FLUG_HIT_SHOT_WALL = 0x20;    // a shot dies on attribute bit 0x2
constexpr u16 FLUG_HIT_FOE_TARGET = 0x40;   // hit by attacks with FLUG_HIT_HITS_FOES
constexpr u16 FLUG_HIT_TARGET = 0x80;       // hit by attacks with FLUG_HIT_HITS_HEROINE and bodies
constexpr u16 FLUG_HIT_HEAVY = 0x100;       // a shot that hits like a body
constexpr u16 FLUG_HIT_SHOT_OFFSCREEN = 0x200;  // a shot dies off the play area
constexpr u16 FLUG_HIT_PAYS_EXP = 0x400;        // each hit pays experience orbs
constexpr u16 FLUG_HIT_PIERCING = 0x800;        // a shot that a hit does not delete
constexpr u16 FLUG_HIT_CLASS_A = 0x2000;        // damage classes: a victim with one takes damage
constexpr u16 FLUG_HIT_CLASS_B = 0x4000;        // only from attackers with the same bit

// --- flug_stop -----------------------------------------------------------------

constexpr u8 FLUG_STOP_HEAVY_HIT = 0x80;  // hit by a body or a heavy shot this frame
constexpr u8 FLUG_STOP_LIGHT_HIT = 0x40;  // hit by a light shot this frame
constexpr u8 FLUG_STOP_FLASH = 0x0F;      // frames of hit flash left
