// The commands that wait for the player: KEY_WAIT for the decide button (or
// the hurrying menu button and skip key), ANYKEY_WAIT for any key once all
// keys have been let go. Both show the key-wait cursor and fade the text in.

#include "app/input.h"
#include "app/key_assign.h"
#include "app/sound.h"
#include "event/event_manager.h"
#include "platform/dik.h"
#include "platform/kit_input.h"

namespace {

constexpr i32 kTextAlphaFull = 255;


// The key-wait cursor slides in from the right and starts spinning.
void StartKeyWaitCursor(CEventManager& m) {
  m.cursorActive = 1;
  m.cursorFrame = 0;
  m.cursorSpin = 384;
  m.cursorPhase = 0;
  m.cursorAlpha = 0;
  m.cursorSlide = 80.0f;
  m.cursorWidth = 36.0f;
  m.cursorHeight = 48.0f;
}

// The first two calls of a wait only count down, so a key that ended the
// last wait cannot end this one too. Then, with text_trans, the text fades
// in (faster while the menu button hurries it). True once the wait may end.
bool WaitReady(CEventManager& m, i32* delay) {
  if (!m.cursorActive) StartKeyWaitCursor(m);
  if (*delay > 0) {
    --*delay;
    return false;
  }
  if (!m.text_trans) {
    m.textAlpha = kTextAlphaFull;
  } else {
    m.textAlpha += (m.skip && IsPressedOrHeld(GetButtonState(3))) ? 48 : 12;
    if (m.textAlpha > kTextAlphaFull) m.textAlpha = kTextAlphaFull;
  }
  return m.textAlpha == kTextAlphaFull;
}

void EndWait(CEventManager& m, i32* delay) {
  *delay = KEY_WAIT_DELAY;
  m.textClock = 1.0f;
  m.cursorActive = 0;
  if (m.windowKind == WINDOW_MESSAGE) PlaySE(4);
  m.Advance();
}

}  // namespace

bool CEventManager::Cmd_KEY_WAIT() {
  if (!WaitReady(*this, &progress.keyWaitDelay)) return false;
  if (GetButtonState(0) == INPUT_PRESSED || IsPressedOrHeld(GetButtonState(3)) || IsPressedOrHeld(GetSkipKeyState())) {
    EndWait(*this, &progress.keyWaitDelay);
  }
  return false;
}

bool CEventManager::Cmd_ANYKEY_WAIT() {
  if (!WaitReady(*this, &progress.anyKeyWaitDelay)) return false;
  const bool anyHeld = CapturePadButton() != -1 || CaptureKey() != -1 || KitInput::IsKeyDown(DIK_RETURN);
  if (!anyHeld) {
    progress.anyKeyReleased = 1;
  } else if (progress.anyKeyReleased) {
    progress.anyKeyReleased = 0;
    EndWait(*this, &progress.anyKeyWaitDelay);
  }
  return false;
}
