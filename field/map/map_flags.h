#pragma once
// The bits of the current block's flag word (CMap::mapflug, copied from the
// block's initial flags on entry) and of the per-cell attribute words.

#include "platform/kit_types.h"

// --- mapflug -----------------------------------------------------------------

constexpr u32 MAPFLUG_CLEAR = 0x1;  // the block is cleared
constexpr u32 MAPFLUG_FAIL = 0x2;   // the block is failed
constexpr u32 MAPFLUG_DECIDED = MAPFLUG_CLEAR | MAPFLUG_FAIL;
constexpr u32 MAPFLUG_ITEM_GET = 0x4;   // item_get: set on entry, cleared by a coin
constexpr u32 MAPFLUG_MARKER = 0x10;    // a marker cell was stepped on
constexpr u32 MAPFLUG_EFFECT_A = 0x20;  // area overlay effect switches
constexpr u32 MAPFLUG_EFFECT_B = 0x40;
constexpr u32 MAPFLUG_SWITCH = 0x80;          // the switch cell was stepped on
constexpr u32 MAPFLUG_START_EVENT = 0x100;    // queue "stt_%02x%d%d.dat" on entry
constexpr u32 MAPFLUG_CLEAR_EVENT = 0x200;    // queue "clr_%02x%d%d.dat" when decided
constexpr u32 MAPFLUG_DESTINY = 0x400;        // "field_destiny.dat" on entry, room timer runs
constexpr u32 MAPFLUG_SEQUENCE = 0x800;       // clear or fail sequence when decided
constexpr u32 MAPFLUG_NO_SAVE = 0x1000;       // saving refused
constexpr u32 MAPFLUG_LOCKED = 0x2000;        // exits and step events wait for the decision
constexpr u32 MAPFLUG_UPSIDE_DOWN = 0x10000;  // layers turned 180 degrees, attributes read 0
constexpr u32 MAPFLUG_FREE_MAGIC = 0x20000;   // magic costs no MP
constexpr u32 MAPFLUG_HUD_FROZEN = 0x40000;   // the status display stands still

// --- Attribute words -----------------------------------------------------------

constexpr u16 ATTR_COLLISION = 0x0F;     // collision bits
constexpr u16 ATTR_SOLID_A = 0x1;        // blocks flug_hit 0x10
constexpr u16 ATTR_SOLID_B = 0x2;        // blocks flug_hit 0x20; shots with 0x20 die on it
constexpr u16 ATTR_MARKER = 0x10;        // stepping on it sets MAPFLUG_MARKER
constexpr u16 ATTR_SWITCH = 0x80;        // stepping on it sets MAPFLUG_SWITCH; glows
constexpr u16 ATTR_STEP_EVENT = 0xFF00;  // step-event number in the high byte, 0 none
