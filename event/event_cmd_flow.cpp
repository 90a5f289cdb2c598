// The flow commands every script needs to wait, jump and end.

#include "app/fatal_error.h"
#include "event/event_manager.h"

bool CEventManager::Cmd_GOTO() {
  JumpTo(ArgI32(2));
  return true;
}

bool CEventManager::Cmd_NOP() {
  Advance();
  return true;
}

// WAIT n stands for n frames and goes on in the (n + 1)-th frame's step;
// WAIT 0 does not wait. A jump away sets waitCount to 0.
bool CEventManager::Cmd_WAIT() {
  if (waitCount >= 2) {
    --waitCount;
    return false;
  }
  if (waitCount == 1) {
    waitCount = 0;
    textClock = 1.0f;
    Advance();
    return true;
  }
  const i32 frames = ArgI32(2);
  // A negative count would stand on itself within one step for ever.
  if (frames < 0) ScriptError(pc, "WAITのフレーム数が負です。");
  waitCount = static_cast<i64>(frames) + 1;
  return true;
}

// Stands here until a window, the status menu or a transition jumps away.
bool CEventManager::Cmd_STOP() { return false; }

bool CEventManager::Cmd_END() {
  finished = 1;
  return false;
}
