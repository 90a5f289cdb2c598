// The settings the key-configuration and title events change: capturing a
// key or pad button for a game button, applying the captured assignment and
// the screen mode.

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/key_assign.h"
#include "app/sound.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "field/event_world.h"
#include "platform/kit_app.h"

namespace {

constexpr i32 kGameButtons = 4;
// The characters that show a captured input: chara code 97, one row per game
// button.
constexpr u8 kGlyphCode = 97;
constexpr f32 kGlyphTop = 72.0f;
constexpr f32 kGlyphRowStep = 64.0f;
constexpr u16 kFirstDigitFrame = 33;  // + digit
constexpr u16 kFirstKeyFrame = 32;    // + DirectInput key code
constexpr i32 kSeDecide = 2;
constexpr i32 kSeRefused = 5;

void ShowGlyph(u16 frame, f32 x, f32 y) { EventWorld::CreateGlyph(kGlyphCode, frame, x, y); }

// A pad button p (0..15) shows as its number p + 1, then the pad's sign.
void ShowPadButton(i32 p, f32 y) {
  const i32 shown = p + 1;
  if (shown < 10) {
    ShowGlyph(static_cast<u16>(kFirstDigitFrame + shown), 428.0f, y);
  } else {
    ShowGlyph(static_cast<u16>(kFirstDigitFrame + shown / 10), 418.0f, y);
    ShowGlyph(static_cast<u16>(kFirstDigitFrame + shown % 10), 438.0f, y);
  }
  ShowGlyph(88, 472.0f, y);
  ShowGlyph(89, 496.0f, y);
  ShowGlyph(90, 520.0f, y);
}

void ShowKey(i32 k, f32 y) {
  ShowGlyph(static_cast<u16>(kFirstKeyFrame + k), 428.0f, y);
  ShowGlyph(91, 484.0f, y);
  ShowGlyph(92, 508.0f, y);
}

// Whether none of the game buttons before b holds the value in the numbers
// from first on; b above 3 accepts nothing.
bool DiffersFromEarlier(i32 b, i32 first, i32 value) {
  if (b >= kGameButtons) return false;
  for (i32 j = 0; j < b; ++j) {
    if ((GameFlags->GetNum(first + j) & 0xFF) == value) return false;
  }
  return true;
}

}  // namespace

bool CEventManager::Cmd_KEY_CONFIG() {
  EventCommandProgress& p = progress;
  if (p.keyConfigDelay > 0) {
    p.keyConfigDelay -= 1;
    return false;
  }
  const i32 b = ArgI32(2) & 0xFF;
  i32 pad = -1;
  i32 key = -1;
  // Nothing is taken while the text still fades.
  if (textAlpha == 255) {
    pad = CapturePadButton();
    if (pad < 0) key = CaptureKey();
  }
  if (pad < 0 && key < 0) {
    p.keyConfigReleased = 1;
    return false;
  }
  if (!p.keyConfigReleased) return false;
  p.keyConfigReleased = 0;

  const f32 y = kGlyphTop + kGlyphRowStep * static_cast<f32>(b);
  if (pad >= 0 && DiffersFromEarlier(b, NUM_PAD_BUTTON_0, pad)) {
    GameFlags->SetNum(NUM_PAD_BUTTON_0 + b, pad);
    ShowPadButton(pad, y);
  } else if (pad < 0 && DiffersFromEarlier(b, NUM_KEY_BUTTON_0, key)) {
    GameFlags->SetNum(NUM_KEY_BUTTON_0 + b, key);
    ShowKey(key, y);
  } else {
    PlaySE(kSeRefused);
    return false;
  }
  p.keyConfigDelay = KEY_WAIT_DELAY;
  textClock = 1.0f;
  PlaySE(kSeDecide);
  Advance();
  return false;
}

bool CEventManager::Cmd_KEY_APPLY() {
  u8 keys[kGameButtons];
  u8 pads[kGameButtons];
  for (i32 i = 0; i < kGameButtons; ++i) {
    keys[i] = static_cast<u8>(GameFlags->GetNum(NUM_KEY_BUTTON_0 + i) & 0xFF);
    pads[i] = static_cast<u8>(GameFlags->GetNum(NUM_PAD_BUTTON_0 + i) & 0xFF);
  }
  ValidateKeyAssign(&keys[0], &keys[1], &keys[2], &keys[3], &pads[0], &pads[1], &pads[2], &pads[3]);
  // Without a SaveData folder the assignment still holds for this run.
  for (i32 i = 0; i < kGameButtons; ++i) {
    const i32 key = keys[i];
    SaveSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0 + i, &key);
    SetKeyAssign(static_cast<u8>(i), keys[i]);
  }
  for (i32 i = 0; i < kGameButtons; ++i) {
    const i32 pad = pads[i];
    SaveSysData(SYSDATA_NUMBER, NUM_PAD_BUTTON_0 + i, &pad);
    SetPadAssign(static_cast<u8>(i), pads[i]);
  }
  Advance();
  return true;
}

// 0 asks for a window, anything else for full screen; the setting is saved
// when the device resets, not here.
bool CEventManager::Cmd_SCREEN_MODE() {
  const bool fullScreen = ArgI32(2) != 0;
  if (IsFullScreen() != fullScreen) ToggleScreenMode();
  Advance();
  return true;
}
