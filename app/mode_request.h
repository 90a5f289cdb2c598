#pragma once
// The game modes and the current and pending mode requests that select what
// the game loop runs each frame.

#include "platform/kit_types.h"

enum GameMode : i32 {
  NONE = 0,         // field play
  STATUS = 1,       // the status menu
  SCROLL = 2,       // a screen transition or area change
  DISTINYOVER = 3,  // the room clear or fail sequence
  EV = 4,           // an event script
  DEATH = 8,        // the death sequence
};
constexpr i32 kGameModeCount = 9;

struct ModeRequest {
  i32 mode = NONE;
  u32 param = 0;
  i32 delay = 0;    // field frames still to run before the mode starts
  char name[32] = {};  // event file name for EV, relative to event\ .
};

extern ModeRequest CurrentRequest;
extern ModeRequest PendingRequest;

// Replaces the current request when mode is higher than the current mode.
// A null name keeps the old one.
void RequestMode(i32 mode, u32 param, i32 delay, const char* name);
// Sets the current request while the field runs (mode NONE); otherwise fills
// the pending request when mode is higher than the pending mode.
void QueueMode(i32 mode, u32 param, i32 delay, const char* name);
// A finished runner hands over: the pending request becomes current (NONE
// when nothing is pending) and the pending one is cleared.
void AdvanceModeRequest();
void ClearModeRequests();
