#pragma once
// The game's random numbers: the classic linear congruential generator of the
// runtime library the game was made with, never seeded, so every run draws
// the same sequence (41, 18467, 6334, 26500, 19169, ...). It is its own
// function rather than the C library's rand, whose sequence differs between
// libraries and which other code in the process may draw from.

#include "platform/kit_types.h"

// 0..32767.
i32 GameRand();

// Back to the start of the sequence (tests).
void ResetGameRand();

// Where the sequence stands: equal after the same draws from the same start
// (tests compare runs by it).
u32 GameRandState();
