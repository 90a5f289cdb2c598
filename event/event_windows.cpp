// The framed windows: message, picture and item-name windows, their tiles,
// borders and picture pieces, opening and closing frame by frame.
//
// The message window (15 x 3 tiles) and the picture window (13 x 2) share
// the tile arrays; only one of them is shown at a time. Both freeze the field
// from the first frame of their opening to the last of their closing. The
// item-name window has a row of 14 tiles of its own and leaves the field live.

#include <algorithm>
#include <iterator>

#include "app/math_utils.h"
#include "event/event_manager.h"
#include "field/event_world.h"
#include "platform/kit3d.h"
#include "screens/window_batch.h"
#include "screens/window_border.h"
#include "screens/window_tiles.h"

namespace {

constexpr f32 kTileSize = 40.0f;
constexpr i32 kMessageColumns = 15;
constexpr i32 kMessageRows = 3;
constexpr i32 kPictureColumns = 13;
constexpr i32 kPictureRows = 2;
// The picture window's fixed place, and the border lengths of both windows.
constexpr f32 kPictureX = 60.0f;
constexpr f32 kPictureY = 216.0f;
constexpr f32 kMessageBar = 584.0f;
constexpr f32 kMessageSide = 104.0f;
constexpr f32 kPictureBar = 504.0f;
constexpr f32 kPictureSide = 64.0f;

// The skin's two tiles of the checkerboard and the message window's corner.
constexpr f32 kTileSrcX = 136.0f;
constexpr f32 kTileSrcY = 72.0f;
constexpr f32 kCornerSrcX = 216.0f;

// Counters at the start of an opening and a closing: even rows sweep in from
// the left, odd rows from the right, and leave the other way.
constexpr i32 kTileSweep = 14;
constexpr i32 kCloseEvenStart = 11;
constexpr i32 kCloseOddStart = 25;
constexpr i32 kBorderCloseStart = 20;
// A border counter left running (the picture window repeats its last frame
// for as long as it is shown) stops far past full growth.
constexpr i32 kBorderLimit = 1 << 20;

// The picture: pieces fade in once the top row's last tile is past this
// alpha, each shrinking from twice its size; the line then flattens.
constexpr i32 kPieceStartTileAlpha = 95;
constexpr i32 kPieceAlphaStep = 48;
constexpr i32 kPieceDelay = 64;
constexpr i32 kPieceFlattenAlpha = 2499;
constexpr i32 kPieceAlphaLimit = 1 << 20;
constexpr f32 kPieceStartScale = 2.0f;
constexpr f32 kPieceScaleStep = 0.075f;
constexpr f32 kPieceRowHeight = 64.0f;
constexpr f32 kPieceLineHeight = 24.0f;
constexpr f32 kPieceHeightStep = 8.0f;
constexpr f32 kPieceCentreX = 320.0f;
constexpr i32 kPieceAlphaFlat = 160;  // while the line flattens
constexpr i32 kPieceAlphaMax = 216;
constexpr f32 kBarHalfWidth = 252.0f;
constexpr f32 kBarCentreY = 272.0f;
constexpr f32 kBarStartScale = 4.0f;
constexpr f32 kBarStartHeight = 32.0f;
constexpr i32 kBarAlphaStep = 32;
constexpr f32 kBarScaleStep = 0.25f;
constexpr i32 kPieceFadeStep = 24;
constexpr f32 kSpreadStep = 0.075f;
constexpr i32 kBarFadeStep = 24;
constexpr f32 kBarGrowStep = 0.125f;
constexpr f32 kBarShrinkStep = 3.0f;

// The item-name window: 14 tiles of 32 pixels in a row, its border around.
constexpr f32 kItemTileX = 96.0f;
constexpr f32 kItemTileY = 60.0f;
constexpr f32 kItemTileSize = 32.0f;
constexpr f32 kItemBorderX = 92.0f;
constexpr f32 kItemBorderY = 56.0f;
constexpr f32 kItemBorderLength = 424.0f;
constexpr i32 kItemAlphaStep = 24;
constexpr i32 kItemTurnStep = 1024;
constexpr i32 kItemFrameStep = 16;
constexpr i32 kItemGrown = 24;

void DrawQueued(CSprite2D* sprite) { DrawWindowBatch(sprite, 1, 0); }

// The block of the shared tile arrays a window uses.
TileGrid WindowTiles(CEventManager& m, i32 columns, i32 rows) {
  return {&m.tileCounter[0][0],
          &m.tileAlpha[0][0],
          &m.tileAngle[0][0],
          static_cast<i32>(std::size(m.tileCounter[0])),
          columns,
          rows};
}

// Counters of a window's tiles at the start of its opening or its closing.
void StartWindowTiles(const TileGrid& grid, bool open) {
  for (i32 c = 0; c < grid.columns; ++c) {
    for (i32 r = 0; r < grid.rows; ++r) {
      const bool even = r % 2 == 0;
      if (open) {
        grid.Counter(c, r) = even ? -c : -(kTileSweep - c);
      } else {
        grid.Counter(c, r) = even ? c + kCloseEvenStart : kCloseOddStart - c;
      }
    }
  }
}

// Every tile of the grid takes a checkerboard source of the two skin tiles.
void CheckerTiles(CEventManager& m, i32 columns, i32 rows) {
  for (i32 c = 0; c < columns; ++c) {
    for (i32 r = 0; r < rows; ++r) {
      m.tileSrcX[c][r] = kTileSrcX + kTileSize * static_cast<f32>((c + r) % 2);
      m.tileSrcY[c][r] = kTileSrcY;
      m.tileSrcW[c][r] = kTileSize;
      m.tileSrcH[c][r] = kTileSize;
    }
  }
}

// Queues the tiles of a grid placed at (x, y) and its border into the skin.
void QueueFramedWindow(CEventManager& m, const TileGrid& grid, f32 x, f32 y, f32 bar, f32 side) {
  for (i32 c = 0; c < grid.columns; ++c) {
    for (i32 r = 0; r < grid.rows; ++r) {
      const RectF dst{x + kTileSize * static_cast<f32>(c), y + kTileSize * static_cast<f32>(r),
                      kTileSize, kTileSize};
      const RectF src{m.tileSrcX[c][r], m.tileSrcY[c][r], m.tileSrcW[c][r], m.tileSrcH[c][r]};
      QueueTile(m.skin, dst, src, grid.Alpha(c, r), grid.Angle(c, r));
    }
  }
  BorderPiece pieces[BOX_BORDER_PIECES];
  const i32 count = BoxBorderPieces(x, y, bar, side, m.frameCounter, pieces);
  QueueBorder(m.skin, pieces, count, BoxBorderAlpha(m.frameCounter));
}

void StepBorder(i32* counter, i32 step) {
  *counter = std::clamp(*counter + step, -kBorderLimit, kBorderLimit);
}

}  // namespace

// --- the message window -----------------------------------------------------

bool CEventManager::AnimMessageWindow(u8 open) {
  const TileGrid grid = WindowTiles(*this, kMessageColumns, kMessageRows);
  if (progress.messageWindowIdle) {
    progress.messageWindowIdle = 0;
    if (open) {
      SetFieldFrozen(1, 1);
      CheckerTiles(*this, kMessageColumns, kMessageRows);
      // The corners: one skin corner tile, mirrored and flipped into place.
      const i32 lastC = kMessageColumns - 1, lastR = kMessageRows - 1;
      const struct {
        i32 c, r;
        f32 x, y, w, h;
      } corners[] = {
          {0, 0, kCornerSrcX, kTileSrcY, kTileSize, kTileSize},
          {lastC, 0, kCornerSrcX + kTileSize, kTileSrcY, -kTileSize, kTileSize},
          {0, lastR, kCornerSrcX, kTileSrcY + kTileSize, kTileSize, -kTileSize},
          {lastC, lastR, kCornerSrcX + kTileSize, kTileSrcY + kTileSize, -kTileSize, -kTileSize},
      };
      for (const auto& k : corners) {
        tileSrcX[k.c][k.r] = k.x;
        tileSrcY[k.c][k.r] = k.y;
        tileSrcW[k.c][k.r] = k.w;
        tileSrcH[k.c][k.r] = k.h;
      }
      frameCounter = 0;
    } else {
      // The picture under the closing window shows the status display again.
      EventWorld::Capture(2);
      frameCounter = kBorderCloseStart;
    }
    StartWindowTiles(grid, open != 0);
  }
  const i32 step = open ? 1 : -1;
  StepTileGrid(grid, step);
  StepBorder(&frameCounter, step);
  const bool done = open ? TileGridLit(grid) : TileGridGone(grid);
  if (done) {
    progress.messageWindowIdle = 1;
    if (!open) SetFieldFrozen(0, 0);
  }
  return done;
}

void CEventManager::DrawMessageWindow() {
  if (!skin) return;
  CSprite2D::ClearQueue(skin);
  QueueFramedWindow(*this, WindowTiles(*this, kMessageColumns, kMessageRows), windowX, windowY,
                    kMessageBar, kMessageSide);
  DrawQueued(skin);
}

// --- the picture window -----------------------------------------------------

// The opening runs on for as long as the picture is shown: once complete, it
// stays complete while the underline finishes growing. It starts afresh only
// after a closing.
bool CEventManager::AnimPictureWindow(u8 open) {
  const TileGrid grid = WindowTiles(*this, kPictureColumns, kPictureRows);
  if (!open) {
    if (progress.pictureCloseIdle) {
      progress.pictureCloseIdle = 0;
      StartWindowTiles(grid, false);
      frameCounter = kBorderCloseStart;
    }
    StepTileGrid(grid, -1);
    StepBorder(&frameCounter, -1);
    for (i32& alpha : pieceAlpha) alpha = std::min(alpha, 255) - kPieceFadeStep;
    pieceSpread += kSpreadStep;
    barAlpha -= kBarFadeStep;
    barScale += kBarGrowStep;
    barHeight -= kBarShrinkStep;
    if (!TileGridGone(grid)) return false;
    SetFieldFrozen(0, 0);
    progress.pictureCloseIdle = 1;
    progress.pictureOpenIdle = 1;
    return true;
  }

  if (progress.pictureOpenIdle) {
    progress.pictureOpenIdle = 0;
    SetFieldFrozen(1, 0);
    CheckerTiles(*this, kPictureColumns, kPictureRows);
    StartWindowTiles(grid, true);
    frameCounter = 0;
    pieceHeight = kPieceRowHeight;
    for (i32 i = 0; i < PICTURE_PIECE_COUNT; ++i) {
      pieceAlpha[i] = -kPieceDelay * i;
      pieceScaleX[i] = kPieceStartScale;
      pieceScaleY[i] = kPieceStartScale;
    }
    pieceSpread = 1.0f;
    barStarted = 0;
    barAlpha = 0;
    barScale = kBarStartScale;
    barHeight = kBarStartHeight;
  }
  StepTileGrid(grid, 1);
  StepBorder(&frameCounter, 1);
  if (grid.Alpha(kPictureColumns - 1, 0) > kPieceStartTileAlpha) {
    for (i32 i = 0; i < PICTURE_PIECE_COUNT; ++i) {
      pieceAlpha[i] = std::min(pieceAlpha[i] + kPieceAlphaStep, kPieceAlphaLimit);
      if (pieceAlpha[i] > 0) {
        pieceScaleX[i] = std::max(pieceScaleX[i] - kPieceScaleStep, 1.0f);
        pieceScaleY[i] = std::max(pieceScaleY[i] - kPieceScaleStep, 1.0f);
      }
    }
  }
  bool done = false;
  if (pieceAlpha[0] > kPieceFlattenAlpha) {
    pieceHeight -= kPieceHeightStep;
    if (pieceHeight < kPieceRowHeight) barStarted = 1;
    if (pieceHeight < kPieceLineHeight) {
      pieceHeight = kPieceLineHeight;
      done = true;
    }
  }
  if (barStarted) {
    barAlpha = std::min(barAlpha + kBarAlphaStep, 255);
    barScale = std::max(barScale - kBarScaleStep, 1.0f);
  }
  return done;
}

void CEventManager::DrawPictureWindow() {
  if (skin) {
    CSprite2D::ClearQueue(skin);
    QueueFramedWindow(*this, WindowTiles(*this, kPictureColumns, kPictureRows), kPictureX,
                      kPictureY, kPictureBar, kPictureSide);
    DrawQueued(skin);
  }
  if (!pictureSprite) return;
  CSprite2D::ClearQueue(pictureSprite);
  const i32 cap = pieceHeight < kPieceRowHeight ? kPieceAlphaFlat : kPieceAlphaMax;
  for (i32 i = 0; i < PICTURE_PIECE_COUNT; ++i) {
    if (pieceAlpha[i] <= 0) continue;
    const u32 alpha = static_cast<u32>(std::min(pieceAlpha[i], cap));
    const f32 w = pieceWidth[i] * pieceScaleX[i];
    const RectF dst{kPieceCentreX + pieceX[i] * pieceSpread - w / 2.0f,
                    256.0f - 32.0f * pieceScaleY[i], w, pieceHeight * pieceScaleY[i]};
    const RectF src{pieceSrcX[i], pieceSrcY[i], pieceWidth[i], kPieceRowHeight};
    CSprite2D::QueueQuad(pictureSprite, dst, 32767.0f, src, alpha << 24 | 0xFFFFFF);
  }
  if (barAlpha > 0) {
    const u32 color = static_cast<u32>(std::min(barAlpha, 255)) << 24 | 0xFFFFFF;
    const f32 half = kBarHalfWidth * barScale;
    const f32 top = kBarCentreY - barHeight / 2.0f;
    CSprite2D::QueueQuad(pictureSprite, {kPieceCentreX - half, top, half, barHeight}, 32767.0f,
                         {0, 128, kBarHalfWidth, 32}, color);
    CSprite2D::QueueQuad(pictureSprite, {kPieceCentreX, top, half, barHeight}, 32767.0f,
                         {0, 160, kBarHalfWidth, 32}, color);
  }
  DrawQueued(pictureSprite);
}

// --- the item-name window ---------------------------------------------------

bool CEventManager::AnimItemNameWindow(u8 open) {
  for (i32 i = 0; i < ITEMNAME_TILE_COUNT; ++i) {
    i32& alpha = itemTileAlpha[i];
    if (open) {
      alpha += kItemAlphaStep;
      if (alpha > 0) ApproachZero(&itemTileAngle[i], kItemTurnStep);
    } else {
      alpha -= kItemAlphaStep;
      if (alpha < 255) itemTileAngle[i] += i % 2 == 0 ? kItemTurnStep : -kItemTurnStep;
    }
  }
  const i32 last = ITEMNAME_TILE_COUNT - 1;
  if (open) {
    itemCounter += 1;
    itemFrameAlpha += kItemFrameStep;
    return itemTileAlpha[0] >= 255 && itemTileAlpha[last] >= 255 && itemCounter >= kItemGrown;
  }
  itemCounter -= 1;
  itemFrameAlpha -= kItemFrameStep;
  return itemTileAlpha[0] < 1 && itemTileAlpha[last] < 1;
}

void CEventManager::DrawItemNameWindow() {
  if (windowKind != WINDOW_ITEMNAME || !skin) return;
  CSprite2D::ClearQueue(skin);
  for (i32 i = 0; i < ITEMNAME_TILE_COUNT; ++i) {
    const RectF dst{kItemTileX + kItemTileSize * static_cast<f32>(i), kItemTileY, kItemTileSize,
                    kItemTileSize};
    const RectF src{itemTileSrcX, itemTileSrcY, kItemTileSize, kItemTileSize};
    QueueTile(skin, dst, src, itemTileAlpha[i], itemTileAngle[i]);
  }
  // Side 0 grows from the left while it opens and draws back to the right;
  // side 1 the other way round.
  const bool opening =
      pc + 1 < scriptSize && script[pc] == '<' && script[pc + 1] == EventOp::ITEMNAME_OPEN;
  const bool fromLeft = (itemSide == 0) == opening;
  const LineBorderSkin look{itemCornerSrcX, itemCornerSrcY, itemEdgeSrcX,
                            itemEdgeSrcY,   itemBarSrcX,    itemBarSrcY};
  BorderPiece pieces[LINE_BORDER_PIECES];
  const i32 count = LineBorderPieces(look, kItemBorderX, kItemBorderY, kItemBorderLength,
                                     itemCounter, fromLeft, pieces);
  QueueBorder(skin, pieces, count, itemFrameAlpha);
  DrawQueued(skin);
}
