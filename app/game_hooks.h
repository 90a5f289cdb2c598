#pragma once
// The calls the game loop makes into the field, the event manager and the
// status display. The loop lives below them, so the executable fills these in
// (main.cpp) and tests may put their own in. An empty entry does nothing.

#include "app/mode_request.h"
#include "platform/kit_types.h"

using ModeRunner = bool (*)(u32 param);  // true when the mode has finished

struct GameHooks {
  void (*createWorld)() = nullptr;   // the world object, for the whole run
  void (*destroyWorld)() = nullptr;
  void (*loadData)() = nullptr;      // the field's own set-up loads
  void (*fieldFrame)() = nullptr;    // one frame of field play
  ModeRunner runners[kGameModeCount] = {};  // by game mode
  void (*updateSpeed)() = nullptr;   // slow motion and screen shake
  void (*redraw)() = nullptr;        // re-renders the captured screen after a device reset
  // Called after each of the frame's closing steps (the present or redraw,
  // the music, the effects). The game leaves it empty; tests watch the order
  // of those steps through it.
  void (*closingStepDone)() = nullptr;
};

extern GameHooks Hooks;
