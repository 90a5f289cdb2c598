// The commands that lay out and print message text: pages, lines, speed,
// colour, font size, the window's place and numbers.

#include <climits>
#include <cmath>

#include "app/data_reader.h"
#include "app/fatal_error.h"
#include "app/flag_store.h"
#include "event/event_manager.h"
#include "field/event_world.h"

namespace {

constexpr u8 kDefaultTextColor[3] = {72, 40, 8};
// Sizes a page can be laid out in: at 1 a line has 1,056 columns, above 128
// a texture row would hold fewer than four.
constexpr i32 kFontSizeMin = 1;
constexpr i32 kFontSizeMax = 128;
constexpr const char* kFullWidthDigits[10] = {"０", "１", "２", "３", "４",
                                              "５", "６", "７", "８", "９"};

}  // namespace

bool CEventManager::Cmd_PAGE() {
  if (!TurnPage()) return false;
  Advance();
  return true;
}

bool CEventManager::Cmd_NEWLINE() {
  column = 0;
  if (line < INT_MAX) line += 1;  // lines past the window are written unseen
  Advance();
  return true;
}

bool CEventManager::Cmd_TEXT_SPEED() {
  const f32 speed = ArgF32(2);
  // An endless speed would hold the next character for ever, and NaN would
  // poison the text clock.
  if (!std::isfinite(speed)) ScriptError(pc, "TEXT_SPEEDの速さが、有限の数ではありません。");
  textSpeed = speed;
  Advance();
  return true;
}

bool CEventManager::Cmd_TEXT_COLOR() {
  if (ArgI32(2) == DASH_VALUE) {
    for (i32 i = 0; i < 3; ++i) textColor[i] = kDefaultTextColor[i];
  } else {
    for (i32 i = 0; i < 3; ++i) textColor[i] = static_cast<u8>(ArgI32(2 + 4 * static_cast<u32>(i)));
  }
  Advance();
  return true;
}

bool CEventManager::Cmd_FONT_SIZE() {
  const i32 size = ArgI32(2);
  // The layout divides by the size and needs room for a character in a row.
  if (size < kFontSizeMin || size > kFontSizeMax) {
    ScriptError(pc, "FONT_SIZEの大きさは、1～128の範囲です。");
  }
  nextFontSize = size;
  Advance();
  return true;
}

bool CEventManager::Cmd_WINDOW_POS() {
  if (ArgI32(2) == DASH_VALUE) {
    SetWindowPos(MESSAGE_WINDOW_X, MESSAGE_WINDOW_Y);
  } else {
    SetWindowPos(static_cast<f32>(ArgI32(2) & 0xFF), static_cast<f32>(ArgI32(6) & 0xFF));
  }
  Advance();
  return true;
}

// One full-width digit per text tick, leading zeros left out. The call that
// takes the value lays out all six digits; each later call prints the next,
// so Step runs it again until the last digit is out.
bool CEventManager::Cmd_NUMBER() {
  EnsureTextObjects();
  EventCommandProgress& p = progress;
  if (p.numberFirstCall) {
    p.numberFirstCall = 0;
    p.numberDigit = 0;
    const i32 selector = ArgI32(2);
    const i32 index = ArgI32(6);
    i32 value = 0;
    if (selector == DASH_VALUE) {
      value = GameFlags->GetNum(index);
    } else if (selector >= 1 && selector <= 15) {
      // An ally who is not there counts as 0.
      if (!EventWorld::AllyValue(selector, index & 0xFF, &value)) value = 0;
    } else {
      ThrowFatal("イベント命令NUMBERの指定キャラは、-1または、0x1～0xfの範囲です。");
    }
    // A negative value has no digits of its own: it prints as 0.
    if (value < 0) value = 0;
    i32 power = 1;
    for (i32 place = 0; place < NUMBER_DIGITS; ++place) {
      char* text = p.numberText[NUMBER_DIGITS - 1 - place];
      if (place == 0 || power <= value) {
        const char* digit = kFullWidthDigits[value / power % 10];
        text[0] = digit[0];
        text[1] = digit[1];
        text[2] = 0;
      } else {
        text[0] = 0;
      }
      power *= 10;
    }
  }
  const char* text = p.numberText[p.numberDigit];
  if (text[0]) {
    if (!TakeTextTick()) return false;
    PutChar(text, true);
    if (column < columns) column += 2;
  }
  p.numberDigit += 1;
  if (p.numberDigit == NUMBER_DIGITS) {
    p.numberFirstCall = 1;
    Advance();
  }
  return true;
}
