#pragma once
// A fingerprint of the game state that must come out the same whenever the
// same play runs again: a 64-bit FNV-1a hash of the flag store's live bits,
// numbers and strings, the live records of the world's character, shot and
// effect pools (their game fields only, never pointers or padding), the
// current and pending mode requests, the map's area, block and block flag
// word, and where the game's random sequence stands. Plays record it at their checks so that two runs that part name the
// first frame where they did.

#include "platform/kit_types.h"

class CFlagStore;
class CField;
struct ModeRequest;

// The hash of the program's own state: GameFlags, World (when there is one),
// CurrentRequest, PendingRequest and GameRandState().
u64 StateHash();
// The same over the given pieces; world may be null.
u64 StateHash(const CFlagStore& flags, const CField* world, const ModeRequest& current,
              const ModeRequest& pending, u32 randState);
