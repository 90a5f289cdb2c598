// The adventure record's opening: the text rows, the tiles of the spiral and
// the records read once; then the input and the animation of every update.

#include "screens/windows/watch_window.h"

#include <algorithm>
#include <cstdlib>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/math_utils.h"
#include "app/play_time.h"
#include "app/sound.h"
#include "app/wall_clock.h"
#include "platform/kit3d.h"
#include "screens/text_atlas.h"

// clang-format off
const u8 WatchTileOrder[WATCH_ROWS][WATCH_COLUMNS] = {
    {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    {11, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17},
    {12, 27, 38, 37, 36, 35, 34, 33, 32, 31, 16},
    {13, 28, 39, 46, 45, 44, 43, 42, 41, 30, 15},
    {14, 29, 40, 47, 48, 49, 48, 47, 40, 29, 14},
    {15, 30, 41, 42, 43, 44, 45, 46, 39, 28, 13},
    {16, 31, 32, 33, 34, 35, 36, 37, 38, 27, 12},
    {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 11},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
};

const i8 WatchTileSense[WATCH_ROWS][WATCH_COLUMNS] = {
    {+1, +1, +1, +1, +1, +1, +1, +1, +1, +1, +1},
    {+1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {+1, -1, +1, +1, +1, +1, +1, +1, +1, +1, -1},
    {+1, -1, +1, -1, -1, -1, -1, -1, -1, +1, -1},
    {+1, -1, +1, -1, -1, +1, +1, +1, -1, +1, -1},
    {+1, -1, +1, +1, +1, +1, +1, +1, -1, +1, -1},
    {+1, -1, -1, -1, -1, -1, -1, -1, -1, +1, -1},
    {+1, +1, +1, +1, +1, +1, +1, +1, +1, +1, -1},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};
// clang-format on

namespace {

constexpr i32 kFontSize = 24;
constexpr u32 kTextColor = 0xFF482808;
// The header's colour by difficulty (number 16); any other leaves it out.
constexpr u32 kHeaderColor[4] = {0xFF195A19, 0xFF163A77, 0xFF4B1855, 0xFF781919};

constexpr const char* kHeader = "～ 冒険の記録 ～";
constexpr const char* kDigits = "０１２３４５６７８９";
// The labels, one 24-pixel row each from row 24 on. The first carries the
// word shown for endless play time, the sixth a colon the play time uses.
constexpr const char* kLabels[WATCH_VALUES] = {
    "経過時間　　　ヒマ人", "歩いた歩数",         "剣を振った回数", "合計ダメージ",
    "合計消費魔力",         "合計獲得バスター：", "合計獲得経験値", "セーブ回数",
};
constexpr i32 kDigitRow = 216;

// The records after the play time and the numbers they come from; magic is
// counted in sixteenths.
constexpr i32 kRecordNumber[WATCH_RECORDS] = {NUM_cnt_walk,  NUM_cnt_sword,    NUM_HP_LOST,
                                              NUM_MP_USED,   NUM_MONEY_GAINED, NUM_EXP_CHANGED,
                                              NUM_SAVE_COUNT};
constexpr i32 kMagicRecord = 3;
constexpr i32 kMagicUnit = 16;

constexpr i32 kSeCancel = 3;
constexpr u8 kButtonDecide = 0;
constexpr u8 kButtonCancel = 1;

constexpr i32 kAlphaStep = 24;
constexpr i32 kTurnStep = 768;
constexpr i32 kBorderAlphaStep = 12;
constexpr i32 kCentreColumn = 5;
constexpr i32 kCentreRow = 4;
// Alphas that only count down while the window closes stop here: only their
// sign matters by then.
constexpr i32 kAlphaFloor = -(1 << 20);

i32 FadeDown(i32 alpha, i32 step) { return std::max(alpha - step, kAlphaFloor); }

}  // namespace

i64 WatchPlaySeconds() { return PlaySecondsAt(WallClockNow()); }

CWatchWindow::CWatchWindow(CEventManager* m, CSprite2D* skinSprite) : CSubScreen(m, skinSprite) {
  textTexture = CreateTextAtlas();
  font = CFont::Create(WINDOW_FONT_FACE, kFontSize, 0, 0);
  sprite = CSprite2D::Create(1024, 1, false);
  CSprite2D::SetTexture(sprite, 0, textTexture);
  manager->SetFieldFrozen(1, 1);
  manager->SetWindowKind(WINDOW_FULLSCREEN);
  state = 0;

  for (i32 i = 0; i < WATCH_COLUMNS; ++i) {
    for (i32 j = 0; j < WATCH_ROWS; ++j) {
      tileX[i][j] = static_cast<f32>(100 + 40 * i);
      tileY[i][j] = static_cast<f32>(72 + 40 * j);
      tileSrcX[i][j] = (i + j) % 2 == 0 ? 136.0f : 176.0f;
      tileSrcY[i][j] = 72.0f;
      tileW[i][j] = 40.0f;
      tileH[i][j] = 40.0f;
      tileTurn[i][j] = WatchTileSense[j][i] * 9216;
      tileAlpha[i][j] = -16 * WatchTileOrder[j][i];
    }
  }
  // The corner cell, mirrored into each corner by negative sizes.
  const i32 right = WATCH_COLUMNS - 1;
  const i32 bottom = WATCH_ROWS - 1;
  const struct {
    i32 i, j;
    f32 x, y, w, h;
  } corners[4] = {{0, 0, 216, 72, 40, 40},
                  {right, 0, 256, 72, -40, 40},
                  {0, bottom, 216, 112, 40, -40},
                  {right, bottom, 256, 112, -40, -40}};
  for (const auto& c : corners) {
    tileSrcX[c.i][c.j] = c.x;
    tileSrcY[c.i][c.j] = c.y;
    tileW[c.i][c.j] = c.w;
    tileH[c.i][c.j] = c.h;
  }

  lineX[0] = 224.0f;
  lineY[0] = 100.0f;
  lineSlide[0] = -8.0f;
  for (i32 k = 1; k < WATCH_LINES; ++k) {
    lineX[k] = 120.0f;
    lineY[k] = static_cast<f32>(122 + 32 * k);
    lineSlide[k] = 8.0f;
  }
  for (i32 k = 0; k < WATCH_LINES; ++k) lineAlpha[k] = -512 - 32 * k;
  for (i32 k = 0; k < WATCH_VALUES; ++k) {
    valueX[k] = 500.0f;
    valueY[k] = static_cast<f32>(122 + 32 * (k + 1));
    valueSlide[k] = -8.0f;
    valueAlpha[k] = -512 - 32 * (8 - k);
  }

  for (i32 r = 0; r < WATCH_RECORDS; ++r) {
    i32 value = GameFlags->GetNum(kRecordNumber[r]);
    if (r == kMagicRecord) value /= kMagicUnit;
    record[r] = std::clamp(value, 0, WATCH_RECORD_MAX);
  }

  const i32 difficulty = GameFlags->GetNum(NUM_difficult);
  if (difficulty >= 0 && difficulty < 4) {
    WriteAtlasText(textTexture, font, 0, 0, kHeaderColor[difficulty], kHeader);
  }
  for (i32 k = 0; k < WATCH_VALUES; ++k) {
    WriteAtlasText(textTexture, font, 0, kFontSize * (k + 1), kTextColor, kLabels[k]);
  }
  WriteAtlasText(textTexture, font, 0, kDigitRow, kTextColor, kDigits);
}

CWatchWindow::~CWatchWindow() {
  manager->SetFieldFrozen(0, 0);
  manager->SetWindowKind(WINDOW_NONE);
  ReleaseHandle(textTexture);
  ReleaseHandle(font);
  ReleaseHandle(sprite);
}

// Only open and closing count: any argument but 0 closes, so that WATCH
// with any such value goes on once the window has gone (a byte of the value
// alone could read 0 again, or a state that never reports its close).
void CWatchWindow::SetState(i32 value) { state = value == 0 ? 0 : 1; }

bool CWatchWindow::IsFinished() { return true; }

bool CWatchWindow::Update() {
  CheckClose();
  return Animate() && state != 0;
}

void CWatchWindow::CheckClose() {
  if (state != 0) return;
  if (GetButtonState(kButtonDecide) == INPUT_PRESSED ||
      GetButtonState(kButtonCancel) == INPUT_PRESSED) {
    manager->CtrlGoto(WATCH_LABEL_CLOSED);
    PlaySE(kSeCancel);
  }
}

bool CWatchWindow::Animate() {
  if (state != 0) return AnimateClosing();
  AnimateOpen();
  return false;
}

void CWatchWindow::AnimateOpen() {
  for (i32 i = 0; i < WATCH_COLUMNS; ++i) {
    for (i32 j = 0; j < WATCH_ROWS; ++j) {
      tileAlpha[i][j] = std::min(tileAlpha[i][j] + kAlphaStep, 383 + 64 * std::abs(i - 5));
      if (tileAlpha[i][j] >= 0) ApproachZero(&tileTurn[i][j], kTurnStep);
    }
  }
  borderTo = std::min<u8>(static_cast<u8>(borderTo + 1), WATCH_BORDER_STEPS);
  borderAlpha = std::min(borderAlpha + kBorderAlphaStep, 255);
  for (i32 k = 0; k < WATCH_LINES; ++k) {
    lineAlpha[k] = std::min(lineAlpha[k] + kAlphaStep, 255 + 32 * (8 - k));
    if (lineAlpha[k] >= 0) ApproachZeroF(&lineSlide[k], 1.0f);
  }
  for (i32 k = 0; k < WATCH_VALUES; ++k) {
    valueAlpha[k] = std::min(valueAlpha[k] + kAlphaStep, 255 + 32 * k);
    if (valueAlpha[k] >= 0) ApproachZeroF(&valueSlide[k], 1.0f);
  }
}

bool CWatchWindow::AnimateClosing() {
  for (i32 i = 0; i < WATCH_COLUMNS; ++i) {
    for (i32 j = 0; j < WATCH_ROWS; ++j) {
      tileAlpha[i][j] = FadeDown(tileAlpha[i][j], kAlphaStep);
      if (tileAlpha[i][j] <= 255) {
        tileTurn[i][j] = WrapAdd(tileTurn[i][j], j % 2 == 1 ? kTurnStep : -kTurnStep);
      }
    }
  }
  // The border is erased from its start once the centre has begun to go.
  if (tileAlpha[kCentreColumn][kCentreRow] <= 255) {
    borderFrom = std::min<u8>(static_cast<u8>(borderFrom + 1), borderTo);
    borderAlpha = FadeDown(borderAlpha, kBorderAlphaStep);
  }
  for (i32 k = 0; k < WATCH_LINES; ++k) {
    lineAlpha[k] = FadeDown(lineAlpha[k], kAlphaStep);
    if (lineAlpha[k] <= 255) lineSlide[k] += k == 0 ? -1.0f : 1.0f;
  }
  for (i32 k = 0; k < WATCH_VALUES; ++k) {
    valueAlpha[k] = FadeDown(valueAlpha[k], kAlphaStep);
    if (valueAlpha[k] <= 255) valueSlide[k] -= 1.0f;
  }
  return tileAlpha[0][0] <= 0 && tileAlpha[WATCH_COLUMNS - 1][0] <= 0;
}

namespace {

CSubScreen* MakeWatchWindow(CEventManager* manager, CSprite2D* skin, i32 /*arg*/) {
  return new CWatchWindow(manager, skin);
}

}  // namespace

void RegisterWatchWindow() { SubScreenMakers[SLOT_WATCH] = MakeWatchWindow; }
