// The commands that open and close the framed windows: the message window,
// the item-name window and the clear-type picture. Each stands on itself
// while its window animates, one animation frame per step; its progress
// lives in `progress`.

#include <cstdio>

#include "app/fatal_error.h"
#include "app/input.h"
#include "app/sound.h"
#include "event/event_manager.h"
#include "field/event_world.h"
#include "platform/kit3d.h"

namespace {

constexpr i32 kSeMessageWindow = 7;
constexpr i32 kSePictureWindow = 8;
constexpr f32 kItemNameWindowX = 84.0f;
constexpr f32 kItemNameWindowY = 49.0f;
constexpr i32 kMessageTextWidth = 528;
constexpr i32 kMessageTextHeight = 96;
constexpr i32 kPictureSpriteVertices = 256;

// The item-name tiles turn into place from about a seventh of a turn,
// alternately one way and the other.
constexpr i32 kItemTileTurn = 9216;

// Where each side of the item-name window takes its skin pieces.
struct ItemNameLook {
  f32 tileX, tileY;
  f32 cornerX, cornerY;
  f32 edgeX, edgeY;
  f32 barX, barY;
};
constexpr ItemNameLook kItemNameLooks[2] = {
    {448, 0, 336, 496, 240, 144, 248, 144},
    {480, 0, 352, 496, 240, 148, 252, 144},
};


}  // namespace

bool CEventManager::Cmd_MSG_OPEN() {
  if (!progress.msgOpenStarted) {
    progress.msgOpenStarted = 1;
    if (windowKind != WINDOW_NONE) {
      ThrowFatal("イベント実行時、2重にメッセージウインドウを表示させようとしました。");
    }
    windowKind = WINDOW_MESSAGE;
    SetWindowPos(MESSAGE_WINDOW_X, MESSAGE_WINDOW_Y);
    column = 0;
    line = 0;
    textWidth = kMessageTextWidth;
    textHeight = kMessageTextHeight;
    ComputeTextLayout();
    PlaySE(kSeMessageWindow);
  }
  if (!AnimMessageWindow(1)) return false;
  progress.msgOpenStarted = 0;
  textClock = 1.0f;
  Advance();
  return true;
}

// The text stays as it was; the faces fade out sliding outward and keep
// their pictures.
bool CEventManager::Cmd_MSG_CLOSE() {
  if (windowKind == WINDOW_NONE) {
    ThrowFatal("イベント実行時、メッセージウインドウが消えているのに、さらに消そうとしました。");
  }
  if (!progress.msgCloseStarted) {
    progress.msgCloseStarted = 1;
    for (i32 side = 0; side < FACE_SIDES; ++side) {
      faceShown[side] = 0;
      facePending[side] = 0;
      faceSlideOut[side] = 1;
    }
  }
  if (!AnimMessageWindow(0)) return false;
  progress.msgCloseStarted = 0;
  windowKind = WINDOW_NONE;
  for (i32 side = 0; side < FACE_SIDES; ++side) {
    faceShown[side] = 0;
    facePending[side] = 0;
    faceAlpha[side] = 0;
    faceTargetAlpha[side] = 0;
  }
  Advance();
  return true;
}

// Side 0 keeps the heroine animating while the window opens (and closes);
// the step always ends here, also in the frame the window is complete.
bool CEventManager::Cmd_ITEMNAME_OPEN() {
  if (!progress.itemOpenStarted) {
    progress.itemOpenStarted = 1;
    if (windowKind != WINDOW_NONE) {
      ThrowFatal("イベント実行時、2重にアイテム名ウインドウを表示させようとしました。");
    }
    windowKind = WINDOW_ITEMNAME;
    SetWindowPos(kItemNameWindowX, kItemNameWindowY);
    itemSide = ArgI32(2) != 0 ? 1 : 0;
    const ItemNameLook& look = kItemNameLooks[itemSide];
    for (i32 i = 0; i < ITEMNAME_TILE_COUNT; ++i) {
      itemTileAngle[i] = i % 2 == 0 ? -kItemTileTurn : kItemTileTurn;
      // Side 0 lights its left tile first, side 1 its right ones.
      itemTileAlpha[i] = itemSide == 0 ? -24 * i : 24 * i - 264;
    }
    itemCounter = 0;
    itemFrameAlpha = 0;
    itemTileSrcX = look.tileX;
    itemTileSrcY = look.tileY;
    itemCornerSrcX = look.cornerX;
    itemCornerSrcY = look.cornerY;
    itemEdgeSrcX = look.edgeX;
    itemEdgeSrcY = look.edgeY;
    itemBarSrcX = look.barX;
    itemBarSrcY = look.barY;
  }
  if (itemSide == 0) EventWorld::AnimateHeroine();
  if (AnimItemNameWindow(1)) {
    progress.itemOpenStarted = 0;
    Advance();
  }
  return false;
}

bool CEventManager::Cmd_ITEMNAME_CLOSE() {
  if (!progress.itemCloseStarted) {
    progress.itemCloseStarted = 1;
    if (windowKind == WINDOW_NONE) {
      ThrowFatal("イベント実行時、アイテム名ウインドウが消えているのに、さらに消そうとしました。");
    }
    // Lit tiles held on, the last to have come in leaving last.
    for (i32 i = 0; i < ITEMNAME_TILE_COUNT; ++i) {
      itemTileAlpha[i] = itemSide == 0 ? 24 * i + 255 : 519 - 24 * i;
    }
    itemCounter = 24;
    itemFrameAlpha = 255;
  }
  if (itemSide == 0) EventWorld::AnimateHeroine();
  if (AnimItemNameWindow(0)) {
    progress.itemCloseStarted = 0;
    windowKind = WINDOW_NONE;
    Advance();
  }
  return false;
}

// The current block's clear-type picture in the picture window: it opens,
// waits for the decide button (or the menu button or the skip key, held),
// closes, and its picture is let go.
bool CEventManager::Cmd_PICTURE() {
  if (progress.picturePhase == 0) {
    progress.picturePhase = 1;
    EventWorld::StopHeroine();
    if (windowKind != WINDOW_NONE)
      ThrowFatal("イベント実行時、2重にウインドウを表示させようとしました。");
    windowKind = WINDOW_PICTURE;
    char file[32];
    std::snprintf(file, sizeof file, "EvDestiny\\%02x.bmp", EventWorld::ClearType());
    ReleaseHandle(pictureSprite);
    ReleaseHandle(pictureTexture);
    pictureTexture = CTexture::CreateFromFile(file, 14, 0xFF000000, 0);
    pictureSprite = CSprite2D::Create(kPictureSpriteVertices, 1, false);
    CSprite2D::SetTexture(pictureSprite, 0, pictureTexture);
    PlaySE(kSePictureWindow);
  }
  if (progress.picturePhase == 1) {
    const bool shown = AnimPictureWindow(1);
    if (shown && (GetButtonState(0) == INPUT_PRESSED || IsPressedOrHeld(GetButtonState(3)) ||
                  IsPressedOrHeld(GetSkipKeyState()))) {
      progress.picturePhase = 2;
    }
    return false;
  }
  if (AnimPictureWindow(0)) {
    progress.picturePhase = 0;
    windowKind = WINDOW_NONE;
    Advance();
    ReleaseHandle(pictureSprite);
    ReleaseHandle(pictureTexture);
  }
  return false;
}
