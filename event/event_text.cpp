// Message text: one character per text-speed tick into the 256x256 text
// texture, laid out in strips of stripColumns half-width columns, and drawn
// back as strips under the window's lines.

#include <cstring>

#include "app/input.h"
#include "event/event_manager.h"
#include "platform/kit3d.h"
#include "screens/text_atlas.h"
#include "screens/window_batch.h"

void CEventManager::EnsureTextObjects() {
  if (!textTexture) textTexture = CreateTextAtlas();
  if (!textSprite) {
    textSprite = CSprite2D::Create(256, 1, false);
    CSprite2D::SetTexture(textSprite, 0, textTexture);
  }
  if (!font) font = CFont::Create(WINDOW_FONT_FACE, fontSize, 0, 0);
  CFont::SetTarget(font, textTexture);
}

bool CEventManager::TakeTextTick() {
  const bool hurried = skip && (GetButtonState(0) == INPUT_PRESSED || IsPressedOrHeld(GetButtonState(1)) ||
                                IsPressedOrHeld(GetButtonState(3)) || IsPressedOrHeld(GetSkipKeyState()));
  if (hurried) return true;
  if (textClock < textSpeed) return false;
  textClock -= textSpeed;
  return true;
}

void CEventManager::PutChar(const char* text, bool twoByte) {
  if (column >= columns) return;  // past the line's end: consumed, not drawn
  const i64 s = fontSize;
  const i64 rowsPerLine = columns / stripColumns + 1;
  const i64 x = (column % stripColumns) * s / 2;
  const i64 y = (static_cast<i64>(line) * rowsPerLine + column / stripColumns) * s;
  const u32 color = 0xFF000000u | static_cast<u32>(textColor[0]) << 16 |
                    static_cast<u32>(textColor[1]) << 8 | textColor[2];
  // Lines far below the window land outside the texture and show nowhere.
  auto draw = [&](i64 dx, i64 dy) {
    if (dy < -s || dy >= TEXT_ATLAS_SIZE) return;
    WriteAtlasText(textTexture, font, static_cast<i32>(dx), static_cast<i32>(dy), color, text);
  };
  draw(x, y);
  // A full-width character at a row's last column shows its right half at
  // the start of the next row too.
  if (twoByte && stripColumns - column % stripColumns == 1) draw(-s / 2, y + s);
}

bool CEventManager::OutputChar() {
  EnsureTextObjects();
  if (!TakeTextTick()) return false;
  const u8 c = script[pc];
  if (c < 0x80) {
    const char text[2] = {static_cast<char>(c), 0};
    PutChar(text, false);
    if (column < columns) column += 1;
    pc += 1;
  } else {
    const char text[3] = {static_cast<char>(c), static_cast<char>(script[pc + 1]), 0};
    PutChar(text, true);
    // Past the line's end nothing more is drawn, so the column stops there
    // instead of counting a long line's characters up to an overflow.
    if (column < columns) column += 2;
    pc += 2;
  }
  return true;
}

bool CEventManager::TurnPage() {
  if (text_trans) {
    // The page fades out first, faster while the menu button hurries it.
    textAlpha -= (skip && IsPressedOrHeld(GetButtonState(3))) ? 32 : 4;
    if (textAlpha > -128) return false;
  } else {
    textAlpha = 255;
  }
  ClearText();
  column = 0;
  line = 0;
  textClock = 1.0f;
  if (nextFontSize != fontSize) {
    fontSize = nextFontSize;
    ReleaseHandle(font);
    font = CFont::Create(WINDOW_FONT_FACE, fontSize, 0, 0);
    if (textTexture) CFont::SetTarget(font, textTexture);
    ComputeTextLayout();
  }
  return true;
}

void CEventManager::ClearText() {
  if (textTexture) CTexture::Fill(textTexture, 0);
}

void CEventManager::DrawText() {
  if (!textTexture || textAlpha <= 0) return;
  const f32 s = static_cast<f32>(fontSize);
  const i32 rowsPerLine = columns / stripColumns + 1;
  const f32 stripWidth = static_cast<f32>(stripColumns) * s / 2;
  const bool choosing = choiceState >= 1 && choiceState <= 3;
  const i64 chosenLine = static_cast<i64>(choiceFirstLine) + choiceCursor;
  const u32 alpha = static_cast<u32>(textAlpha > 255 ? 255 : textAlpha);
  CSprite2D::ClearQueue(textSprite);
  for (i32 r = 0; r < rowsPerLine; ++r) {
    for (i32 l = 0; l < lines; ++l) {
      // The choices that are not highlighted show at half strength.
      const bool dimmed = choosing && l >= choiceFirstLine && l != chosenLine;
      RectF src;
      src.Set(0, static_cast<f32>(r + l * rowsPerLine) * s, stripWidth, s);
      QueueAtlasStrip(textSprite, src, windowX + 36 + static_cast<f32>(r) * stripWidth,
                      windowY + 16 + static_cast<f32>(l) * (s + 8), dimmed ? alpha / 2 : alpha);
    }
  }
  DrawWindowBatch(textSprite, 1, 0);
}
