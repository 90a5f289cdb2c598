/*
 * Shares one 32-bit state; each draw steps it and returns bits 16 to 30.
 */
#include "app/game_rand.h"

namespace {

u32 g_seed = 1;

}  // namespace

i32 GameRand() {
  g_seed = g_seed * 214013u + 2531011u;
  return static_cast<i32>((g_seed >> 16) & 0x7FFF);
}

void ResetGameRand() { g_seed = 1; }

u32 GameRandState() { return g_seed; }
