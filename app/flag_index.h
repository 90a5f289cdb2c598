#pragma once
// Flag-store access for indices that come from data files, scripts and saves.
// An index outside the store is the game's fatal error, never a silent miss
// that would let bad data pass unnoticed.

#include "platform/kit_types.h"

bool GetCheckedBit(i32 index);
void SetCheckedBit(i32 index, bool on);
i32 GetCheckedNum(i32 index);
void SetCheckedNum(i32 index, i32 value);

// The index itself, once it is known to name a bit or number of the store
// (system.dat is an image of the same store); outside it, the fatal error.
i32 CheckedBitIndex(i32 index);
i32 CheckedNumIndex(i32 index);
