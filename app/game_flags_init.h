#pragma once
// The live flags of a new game.

#include "platform/kit_types.h"

// Clears the live flags (the snapshot stays) and sets what a new game starts
// with on difficulty 0..3: the minimap marks and the shrine already cleared,
// the first item, sword and armour owned, the heroine's stats, 300 money, no
// block flags to restore, and the play-time count started. Any other
// difficulty is a fatal error.
void InitGameFlags(i32 difficulty);
