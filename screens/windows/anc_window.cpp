// The warp destination window's opening, its cursor moves by the map's
// layout, the decision and the animation of opening and closing.

#include "screens/windows/anc_window.h"

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/sound.h"
#include "platform/kit3d.h"
#include "screens/window_pulse.h"

const i32 AncDestinationCode[ANC_DESTINATIONS] = {0x2002, 0x5005, 0x3030, 0xA342,
                                                  0xB037, 0x4062, 0x6065, 0};

namespace {

constexpr const char* kPicture0 = "WdwAnc0.bmp";
constexpr const char* kPicture1 = "WdwAnc1.bmp";
constexpr u32 kColorKeyBlack = 0xFF000000;

constexpr i32 kSeMove = 1;
constexpr i32 kSeDecide = 2;
constexpr i32 kSeCancel = 3;
constexpr u8 kButtonDecide = 0;
constexpr u8 kButtonCancel = 1;

constexpr i32 kAlphaOpen = 383;
constexpr i32 kAlphaShown = 255;
constexpr i32 kAlphaStep = 24;
constexpr f32 kFarthest = 65536.0f;

// Where each destination lies for the cursor's moves, and which side of the
// map it belongs to (-1 left, 0 middle, 1 right): a tie between two equally
// near destinations goes to the side the cursor came from.
struct Destination {
  f32 gridX, gridY;
  i8 sideGroup;
  f32 x, y;                    // the marker, from the map's origin (144, 100)
  f32 srcX, srcY, srcW, srcH;  // its cell in WdwAnc0.bmp
};
constexpr Destination kDestinations[ANC_DESTINATIONS] = {
    {1, 0, -1, 108, 12, 0, 192, 32, 48},   {3, 0, 1, 212, 12, 32, 192, 32, 48},
    {-1, 10, -1, 48, 52, 64, 192, 32, 48}, {2, 10, 0, 160, 52, 96, 192, 32, 48},
    {5, 10, 1, 272, 52, 128, 192, 32, 48}, {1, 20, -1, 108, 92, 160, 192, 32, 48},
    {3, 20, 1, 212, 92, 192, 192, 32, 48}, {10, 30, 1, 264, 148, 0, 240, 64, 16},
};

// Counts a delay down to 0, where it stays: only "still waiting" and "the
// frame it ran out" count.
void CountDown(i32* delay) {
  if (*delay > 0) --*delay;
}

}  // namespace

CAncWindow::CAncWindow(CEventManager* m, CSprite2D* skinSprite) : CSubScreen(m, skinSprite) {
  picture0 = CTexture::CreateFromFile(kPicture0, 14, kColorKeyBlack, 0);
  picture1 = CTexture::CreateFromFile(kPicture1, 14, kColorKeyBlack, 0);
  sprite0 = CSprite2D::Create(128, 1, false);
  CSprite2D::SetTexture(sprite0, 0, picture0);
  sprite1 = CSprite2D::Create(128, 1, false);
  CSprite2D::SetTexture(sprite1, 0, picture1);

  for (i32 i = 0; i < ANC_DESTINATIONS; ++i) {
    const Destination& d = kDestinations[i];
    enabled[i] = i == ANC_WAY_BACK || GameFlags->GetBit(GOD_CLR_0 + i) ? 1 : 0;
    gridX[i] = d.gridX;
    gridY[i] = d.gridY;
    sideGroup[i] = d.sideGroup;
    markerX[i] = d.x;
    markerY[i] = d.y;
    markerSrcX[i] = d.srcX;
    markerSrcY[i] = d.srcY;
    markerW[i] = d.srcW;
    markerH[i] = d.srcH;
    markerSlide[i] = -8.0f;
    markerAlpha[i] = -(ANC_DESTINATIONS - i) * 32;
  }
  // The way back is always enabled, so the scan always finds one.
  cursor = static_cast<i32>(std::find(enabled, enabled + ANC_DESTINATIONS, 1) - enabled);
  lastCursor = cursor;
  side = sideGroup[cursor];
}

CAncWindow::~CAncWindow() {
  ReleaseHandle(sprite0);
  ReleaseHandle(sprite1);
  ReleaseHandle(picture0);
  ReleaseHandle(picture1);
}

void CAncWindow::SetState(i32 value) {
  state = static_cast<i8>(value);
  // A value whose low byte is 0 must close the window as well: ANC waits for
  // it to close and would otherwise wait for ever.
  if (value != 0 && state == 0) state = 1;
}

bool CAncWindow::IsFinished() { return state == 0 && alpha >= kAlphaShown; }

bool CAncWindow::Update() {
  Input();
  AnimateCursor();
  const bool faded = AnimateWindow();
  AnimateMarkers();
  // Every closing state ends: the command that closes the window waits for
  // the slot to empty.
  return state != 0 && faded;
}

void CAncWindow::Input() {
  CountDown(&inputDelay);
  if (inputDelay > 0 || state != 0) return;
  // A move of the previous update sounds, and its help is asked for, now.
  if (lastCursor != cursor) PlaySE(kSeMove);
  if (helpCursor != cursor) manager->CtrlGoto(ANC_LABEL_HELP + static_cast<u32>(cursor));
  lastCursor = cursor;
  helpCursor = cursor;

  const u8 dir = GetDirState();
  if (dir == INPUT_PRESSED || dir == INPUT_REPEAT) {
    const i8 y = GetInputY();
    const i8 x = GetInputX();
    if (y != 0) MoveVertically(y, x);
    if (x != 0) MoveHorizontally(x, y);
    if (sideGroup[cursor] != 0) side = sideGroup[cursor];
  }
  if (GetButtonState(kButtonDecide) == INPUT_PRESSED) {
    GameFlags->SetNum(F_nx_area, AncDestinationCode[cursor]);
    PlaySE(kSeDecide);
    state = 1;
    manager->CtrlGoto(ANC_LABEL_CHOSEN);
  }
  if (GetButtonState(kButtonCancel) == INPUT_PRESSED) {
    PlaySE(kSeCancel);
    state = 1;
    GameFlags->SetNum(F_nx_area, 0);
    manager->CtrlGoto(ANC_LABEL_CHOSEN);
  }
}

// Up or down to the nearest enabled destination strictly above or below; a
// horizontal key held with it keeps the search on that side. Of two equally
// near the one on the remembered side wins.
void CAncWindow::MoveVertically(i8 y, i8 x) {
  const i32 from = cursor;
  f32 best = kFarthest;
  for (i32 j = 0; j < ANC_DESTINATIONS; ++j) {
    if (!enabled[j]) continue;
    if (y < 0 ? gridY[j] >= gridY[from] : gridY[j] <= gridY[from]) continue;
    if ((x < 0 && gridX[j] > gridX[from]) || (x > 0 && gridX[j] < gridX[from])) continue;
    const f32 d = GetDistance(static_cast<i32>(gridX[j] - gridX[from]),
                              static_cast<i32>(gridY[j] - gridY[from]));
    if (d < best || (d == best && sideGroup[j] == side)) {
      best = d;
      cursor = j;
    }
  }
}

// Left or right from where the vertical step left the cursor; a vertical key
// held with it keeps the search on its side. Of two equally near the first
// stays.
void CAncWindow::MoveHorizontally(i8 x, i8 y) {
  const i32 from = cursor;
  f32 best = kFarthest;
  for (i32 j = 0; j < ANC_DESTINATIONS; ++j) {
    if (!enabled[j]) continue;
    if (x < 0 ? gridX[j] >= gridX[from] : gridX[j] <= gridX[from]) continue;
    if ((y < 0 && gridY[j] > gridY[from]) || (y > 0 && gridY[j] < gridY[from])) continue;
    const f32 d = GetDistance(static_cast<i32>(gridX[j] - gridX[from]),
                              static_cast<i32>(gridY[j] - gridY[from]));
    if (d < best) {
      best = d;
      cursor = j;
    }
  }
}

void CAncWindow::AnimateCursor() {
  // The delay only needs to pass 0: it stops at -1.
  if (barDelay > -1) --barDelay;
  if (cursor != lastCursor && barDelay < 0) barPhase[cursor] = CURSOR_PULSE_START;
  for (i32 i = 0; i < ANC_DESTINATIONS; ++i) {
    barPhase[i] = (barPhase[i] + CURSOR_PULSE_STEP) & 2047;
    if (i == cursor && state == 0 && barDelay < 0) {
      barAlpha[i] = static_cast<i32>(GetSin(barPhase[i]) * 64.0f + 96.0f);
    } else {
      barAlpha[i] = std::max(barAlpha[i] - 16, 0);
    }
  }
  if (barDelay == 0) barPhase[cursor] = CURSOR_PULSE_START;
}

bool CAncWindow::AnimateWindow() {
  if (state == 0) {
    alpha = std::min(alpha + kAlphaStep, kAlphaOpen);
    if (alpha > 0) slide = std::max(slide - 1.0f, 0.0f);
    return alpha >= kAlphaShown;
  }
  alpha = std::max(alpha - kAlphaStep, 0);
  if (alpha <= kAlphaShown) slide += 1.0f;
  return alpha <= 0;
}

void CAncWindow::AnimateMarkers() {
  for (i32 i = 0; i < ANC_DESTINATIONS; ++i) {
    if (state == 0) {
      markerAlpha[i] = std::min(markerAlpha[i] + kAlphaStep, kAlphaShown + 32 * i);
      if (markerAlpha[i] > 0) markerSlide[i] = std::min(markerSlide[i] + 1.0f, 0.0f);
    } else {
      markerAlpha[i] = std::max(markerAlpha[i] - kAlphaStep, 0);
      if (markerAlpha[i] <= kAlphaShown) markerSlide[i] -= 1.0f;
    }
  }
}

namespace {

CSubScreen* MakeAncWindow(CEventManager* manager, CSprite2D* skin, i32 /*arg*/) {
  return new CAncWindow(manager, skin);
}

}  // namespace

void RegisterAncWindow() { SubScreenMakers[SLOT_ANC] = MakeAncWindow; }
