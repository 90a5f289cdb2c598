// The choice commands: CHOICE_BEGIN opens a list at the current line, each
// CHOICE_ADD ends a line of choice text and names where it leads, and
// CHOICE_WAIT lets the player pick one, lets it glow, and jumps there.

#include <climits>

#include "app/input.h"
#include "app/sound.h"
#include "event/event_manager.h"
#include "screens/window_pulse.h"

namespace {

// Frames the chosen line glows before the jump.
constexpr i32 kChosenFrames = 30;


}  // namespace

bool CEventManager::Cmd_CHOICE_BEGIN() {
  choiceState = 1;
  choiceFirstLine = line;
  choiceCursor = 0;
  choicePrev = 0;
  choiceCount = 0;
  Advance();
  return true;
}

bool CEventManager::Cmd_CHOICE_ADD() {
  // The list has room for four targets.
  if (choiceCount >= CHOICE_MAX) ScriptError(pc, "選択肢を5つ以上追加しようとしました。");
  choiceTargets[choiceCount] = ArgU32(2);
  choiceCount += 1;
  column = 0;
  if (line < INT_MAX) line += 1;
  Advance();
  return true;
}

bool CEventManager::Cmd_CHOICE_WAIT() {
  // Without a list there is nothing to choose, and the wait would stand for
  // ever.
  if (choiceState == 0 || choiceCount == 0) {
    ScriptError(pc, "選択肢が無いのに、選択を待とうとしました。");
  }
  if (choiceState == 1) {
    choiceState = 2;
    choicePulse = 0;
    for (i32& a : choiceAlpha) a = 0;
    choiceBarWidth = 0.0f;
  }
  if (progress.choiceWaitDelay > 0) {
    --progress.choiceWaitDelay;
    return false;
  }
  if (choiceState == 2) {
    // Only a clean press decides: not while the player cancels or hurries.
    if (GetButtonState(0) == INPUT_PRESSED && !IsPressedOrHeld(GetButtonState(1)) && !IsPressedOrHeld(GetButtonState(3)) &&
        !IsPressedOrHeld(GetSkipKeyState())) {
      choiceState = 3;
      progress.choiceCountdown = kChosenFrames;
      choicePulse = CURSOR_PULSE_START;
      PlaySE(2);
    }
    return false;
  }
  if (choiceState == 3 && --progress.choiceCountdown <= 0) {
    TurnPage();
    progress.choiceWaitDelay = KEY_WAIT_DELAY;
    choiceState = 0;
    textClock = 1.0f;
    JumpTo(static_cast<i32>(choiceTargets[choiceCursor]));
    return true;
  }
  return false;
}
