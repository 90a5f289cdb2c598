#pragma once
// Saving the game into one of the twelve save files.

#include "platform/kit_types.h"

// The first chara code a save keeps: lower codes are free records, the
// heroine, her allies, shots, effects and the first art, which the game puts
// back by itself.
constexpr u8 SAVED_CHARA_CODE_MIN = 19;

// Saves into slot 0..11 (SaveData\svdata01.dat .. svdata12.dat): stamps the
// slot, the local date and time, the play time and the save count into the
// live flags, with the current block's flag word and its characters, and
// writes the whole store. The block flag word is -1 (none) again afterwards.
// Returns whether the slot file was written (false without a SaveData folder
// or when the write failed; the old file then stays as it was).
bool SaveGame(i32 slot);
