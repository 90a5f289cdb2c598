#pragma once
// The room clear check's conditions, and the clear or fail sequence's object:
// the captured field frozen under a translucent veil while the status display
// plays its banner.

#include "platform/kit_types.h"

class CSprite2D;

// One clear condition per clear type; true = cleared. Null for the types
// without one (0, which the check clears itself, and 21..23).
using BlockClearCondition = bool (*)();
constexpr i32 BLOCK_CLEAR_TYPE_COUNT = 36;
extern const BlockClearCondition BlockClearTable[BLOCK_CLEAR_TYPE_COUNT];

// The distance the forced scroll of clear types 4 and 5 covers.
constexpr f32 FORCED_SCROLL_DISTANCE = 6144.0f;

class CBlockClear {
 public:
  // param 0 after a clear (60 frames), anything else after a failure (95).
  // Captures the field without the status display and starts the banner of
  // the block's decision.
  CBlockClear(CSprite2D* skin, u32 param);
  // One frame: true once the sequence is over.
  bool Tick();
  // The captured field and the veil over it.
  void Draw();

  CSprite2D* skin;
  i32 counter;
};
