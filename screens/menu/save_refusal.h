#pragma once
// Whether the heroine may save in the current block, and why not: the rule
// the status menu refuses a save by and the status display's save lamp shows.

#include "platform/kit_types.h"

enum SaveRefusal : i32 {
  SAVE_ALLOWED = 0,
  SAVE_REFUSED_ENEMIES = 1,    // enemies are left in the block
  SAVE_REFUSED_UNDECIDED = 2,  // a timed block that is neither cleared nor failed
  SAVE_REFUSED_FORBIDDEN = 3,  // the block forbids saving
};

// Read from the current block's mapflug and enemy count; without a world
// nothing refuses.
SaveRefusal SaveRefusalReason();
