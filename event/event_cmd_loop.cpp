// LOOP and LOOP_END: one counter and one start per manager, so loops do not
// nest. A count of 0 or 1 runs the body once.

#include "event/event_manager.h"

bool CEventManager::Cmd_LOOP() {
  // Counts below 0 run once like 0 does; kept at 0 or more, the counter
  // cannot pass the i32 minimum when LOOP_END counts it down.
  const i32 count = ArgI32(2);
  loopCount = count < 0 ? 0 : count;
  Advance();
  loopStart = pc;
  return true;
}

bool CEventManager::Cmd_LOOP_END() {
  // A loop body starts after its LOOP, never at 0: 0 means no LOOP ran.
  if (loopStart == 0) ScriptError(pc, "LOOPのないLOOP_ENDが見つかりました。");
  loopCount -= 1;
  if (loopCount < 1) {
    loopCount = 0;
    Advance();
  } else {
    pc = loopStart;
  }
  return true;
}
