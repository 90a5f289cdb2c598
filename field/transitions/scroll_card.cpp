// Transition kind 1, the area card: a grid of 40-pixel tiles spins in over
// the captured old screen with the new area's title picture, a line and a
// flash; the card then waits for a key, the area's music starts, and the
// tiles spin out over the captured new field before the heroine walks in.

#include <algorithm>
#include <cstdio>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "field/field.h"
#include "field/transitions/scroll_manager.h"
#include "platform/kit3d.h"
#include "screens/window_tiles.h"

namespace {

constexpr i32 kColumns = 16;
constexpr i32 kRows = 12;
constexpr f32 kTile = 40.0f;
constexpr f32 kZ = 32767.0f;

// The pictures: the card's tiles and line in Bg.bmp, the area's title and
// flash bars in a picture named after the area code.
constexpr const char* kFolder = "EvScrollArea";
constexpr const char* kBackground = "Bg.bmp";
constexpr i32 kPictureFormat = 14;
constexpr u32 kColorKey = 0xFF000000u;
constexpr u32 kTileVertices = 1536;
constexpr u32 kPictureVertices = 64;

// The counters of the run (the manager counts from 1 on the first update).
constexpr i32 kSwitch = 40;     // below: the card comes in; at it: the new field is captured
constexpr i32 kWaitCheck = 42;  // 41 and 42 loop until a key
constexpr i32 kWaitLoop = 41;
constexpr i32 kLeaveFrom = 60;  // above: the card leaves
constexpr i32 kDone = 94;       // from here the heroine walks in
constexpr i32 kLineFromEdges = 30;
constexpr i32 kMusicFade = 64;

// A tile's alpha falls by this much per timer step above 0.
constexpr i32 kAlphaPerTimer = 16;

// The animated values' steps and bounds.
constexpr f32 kLineFull = 320.0f;
constexpr f32 kLineGrow = 12.0f;
constexpr f32 kLineShrink = 15.0f;
constexpr i32 kLineAlphaStep = 12;
constexpr f32 kPictureTop = 160.0f;
constexpr i32 kPictureAlphaIn = 7;
constexpr i32 kPictureAlphaOut = 16;
constexpr f32 kFlashNarrowest = 512.0f;
constexpr f32 kFlashTallest = 64.0f;
constexpr i32 kFlashAlphaIn = 10;
constexpr i32 kFlashAlphaOut = 16;

// The line: a strip of Bg.bmp, 256 source pixels for its 320 screen pixels
// from the centre to an edge.
constexpr f32 kLineSourceY = 248.0f;
constexpr f32 kLineHeight = 4.0f;
constexpr f32 kLineSourceWidth = 256.0f;
constexpr f32 kLineScale = 256.0f / 320.0f;
constexpr f32 kScreenWidth = 640.0f;

// The area picture: the title, the part of it repeated mirrored at its
// right end, and the two flash bars.
constexpr RectF kTitleSource{0.0f, 0.0f, 256.0f, 120.0f};
constexpr f32 kMirroredColumns = 80.0f;
constexpr RectF kFlashSourceA{0.0f, 128.0f, 256.0f, 64.0f};
constexpr RectF kFlashSourceB{0.0f, 192.0f, 256.0f, 64.0f};

i32 Clamp255(i32 v) { return std::clamp(v, 0, 255); }

u32 White(i32 alpha) { return static_cast<u32>(Clamp255(alpha)) << 24 | 0xFFFFFFu; }

// A tile's place in Bg.bmp: the inner rows repeat a 2x2 pattern, the two
// rows at the top and at the bottom take the border's left end, middle and
// right end.
void TileSource(i32 i, i32 j, f32* x, f32* y) {
  const i32 cellX = (i & 1) * 40;
  const i32 cellY = (j & 1) * 40;
  if (j >= 2 && j <= 9) {
    *x = static_cast<f32>(cellX);
    *y = static_cast<f32>(cellY);
    return;
  }
  const i32 part = i < 2 ? 0 : (i < 14 ? 80 : 160);
  *x = static_cast<f32>(cellX + part);
  *y = static_cast<f32>(cellY + (j < 2 ? 80 : 160));
}

// Tiles nearer the screen's centre leave first: the corners wait longest.
i32 LeaveTimer(i32 i, i32 j) {
  const i32 fromCorner = std::min(i, kColumns - 1 - i) + std::min(j, kRows - 1 - j);
  return 2 * fromCorner - 24;
}

bool KeyForCard() {
  return GetButtonState(0) == INPUT_PRESSED || IsPressedOrHeld(GetButtonState(1)) ||
         IsPressedOrHeld(GetButtonState(3)) || IsPressedOrHeld(GetSkipKeyState());
}

void DrawBatch(CSprite2D* sprite) {
  CSprite2D::FlushQueue(sprite);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(1);
    Kit3D::SetTextureFilter(0);
    CSprite2D::Draw(sprite);
    Kit3D::EndScene();
  }
}

}  // namespace

void CScrollManager::InitCard() {
  char path[64];
  std::snprintf(path, sizeof path, "%s\\%s", kFolder, kBackground);
  card_bg = CTexture::CreateFromFile(path, kPictureFormat, kColorKey, 0);
  const u32 area = (static_cast<u32>(GameFlags->GetNum(NUM_HERO_DEST_MAP)) >> 8) & 0xFF;
  std::snprintf(path, sizeof path, "%s\\%x.bmp", kFolder, area);
  card_picture = CTexture::CreateFromFile(path, kPictureFormat, kColorKey, 0);
  card_tiles = CSprite2D::Create(kTileVertices, 1, false);
  CSprite2D::SetTexture(card_tiles, 0, card_bg);
  card_sprite = CSprite2D::Create(kPictureVertices, 1, false);
  CSprite2D::SetTexture(card_sprite, 0, card_picture);

  for (i32 i = 0; i < kColumns; ++i) {
    for (i32 j = 0; j < kRows; ++j) {
      ScrollTile& t = tiles[i][j];
      t.x = kTile * static_cast<f32>(i);
      t.y = kTile * static_cast<f32>(j);
      TileSource(i, j, &t.src_x, &t.src_y);
      const bool odd = (i & 1) != 0;
      t.sense = odd ? -1 : 1;
      t.timer = odd ? (11 - j) * 3 / 2 + 15 - i + 9 : j * 3 / 2 + i + 9;
    }
  }
  card = ScrollCardScalars{};
}

bool CScrollManager::UpdateCard() {
  ScrollCardScalars& c = card;
  if (counter < kSwitch) {
    for (i32 i = 0; i < kColumns; ++i) {
      for (i32 j = 0; j < kRows; ++j) --tiles[i][j].timer;
    }
    c.line_half = std::min(c.line_half + kLineGrow, kLineFull);
    c.line_alpha = std::min(c.line_alpha + kLineAlphaStep, 255);
    c.picture_y = std::max(c.picture_y - 1.0f, kPictureTop);
    c.picture_alpha = std::min(c.picture_alpha + kPictureAlphaIn, 255);
    c.flash_width = std::max(c.flash_width * 7.0f / 8.0f, kFlashNarrowest);
    c.flash_height = std::min(c.flash_height * 8.0f / 7.0f, kFlashTallest);
    c.flash_alpha = std::min(c.flash_alpha + kFlashAlphaIn, 255);
  } else if (counter == kSwitch) {
    // The card now covers the old screen: it leaves over the new field.
    World->Redraw(0);
    World->hud.Reset();
    for (i32 i = 0; i < kColumns; ++i) {
      for (i32 j = 0; j < kRows; ++j) {
        tiles[i][j].timer = LeaveTimer(i, j);
        tiles[i][j].sense = i < kColumns / 2 ? 1 : -1;
      }
    }
  } else if (counter == kWaitCheck) {
    if (KeyForCard()) {
      counter = kLeaveFrom;
      RequestBGM(static_cast<i32>(WorldMap->bgm), kMusicFade);
    } else {
      counter = kWaitLoop;
    }
  }
  if (counter > kLeaveFrom) {
    for (i32 i = 0; i < kColumns; ++i) {
      for (i32 j = 0; j < kRows; ++j) ++tiles[i][j].timer;
    }
    c.line_half = std::max(c.line_half - kLineShrink, 0.0f);
    c.picture_y -= 1.0f;
    c.picture_alpha = std::max(c.picture_alpha - kPictureAlphaOut, 0);
    c.flash_width = c.flash_width * 8.0f / 7.0f;
    c.flash_height = c.flash_height * 7.0f / 8.0f;
    c.flash_alpha = std::max(c.flash_alpha - kFlashAlphaOut, 0);
  }
  if (counter < kDone) return false;
  show_capture = 0;
  if (PendingRequest.mode == NONE) UpdateHudAtHeroine();
  return ArrivalWalk();
}

void CScrollManager::DrawCard() {
  if (!show_capture) {
    World->Draw(0, 0);
    World->hud.Draw(0);
    return;
  }
  Kit3D::BlitToBackBuffer(nullptr, CaptureSurface, nullptr);
  const ScrollCardScalars& c = card;

  // The tiles and the line, from Bg.bmp.
  CSprite2D::ClearQueue(card_tiles);
  for (i32 i = 0; i < kColumns; ++i) {
    for (i32 j = 0; j < kRows; ++j) {
      const ScrollTile& t = tiles[i][j];
      const i32 alpha = Clamp255(255 - kAlphaPerTimer * t.timer);
      dst.Set(t.x, t.y, kTile, kTile);
      src.Set(t.src_x, t.src_y, kTile, kTile);
      QueueTile(card_tiles, dst, src, alpha, TileAngle(alpha, t.sense < 0));
    }
  }
  if (c.line_half > 0.0f && c.line_alpha > 0) {
    // The line's picture stays put on the screen, its source running from
    // the centre outward: it opens from the centre and, once whole, closes
    // toward the edges.
    const f32 y = c.line_y - kLineHeight / 2;
    const f32 used = c.line_half * kLineScale;
    const f32 leftX = counter <= kLineFromEdges ? c.line_x - c.line_half : 0.0f;
    const f32 rightX = counter <= kLineFromEdges ? c.line_x : kScreenWidth - c.line_half;
    const f32 outer = counter <= kLineFromEdges ? used : kLineSourceWidth;
    dst.Set(leftX, y, c.line_half, kLineHeight);
    src.Set(outer, kLineSourceY, -used, kLineHeight);
    CSprite2D::QueueQuad(card_tiles, dst, kZ, src, White(c.line_alpha));
    dst.Set(rightX, y, c.line_half, kLineHeight);
    src.Set(outer - used, kLineSourceY, used, kLineHeight);
    CSprite2D::QueueQuad(card_tiles, dst, kZ, src, White(c.line_alpha));
  }
  DrawBatch(card_tiles);

  // The title picture and the flash, from the area's picture.
  CSprite2D::ClearQueue(card_sprite);
  if (c.picture_alpha > 0) {
    dst.Set(c.picture_x, c.picture_y, kTitleSource.width, kTitleSource.height);
    CSprite2D::QueueQuad(card_sprite, dst, kZ, kTitleSource, White(c.picture_alpha));
    dst.Set(c.picture_x + kTitleSource.width, c.picture_y, kMirroredColumns, kTitleSource.height);
    src.Set(kMirroredColumns, 0.0f, -kMirroredColumns, kTitleSource.height);
    CSprite2D::QueueQuad(card_sprite, dst, kZ, src, White(c.picture_alpha));
  }
  if (c.flash_alpha > 0) {
    dst.Set(c.flash_x - c.flash_width / 2, c.flash_y - c.flash_height / 2, c.flash_width,
            c.flash_height);
    CSprite2D::QueueQuad(card_sprite, dst, kZ, kFlashSourceA, White(c.flash_alpha));
    CSprite2D::QueueQuad(card_sprite, dst, kZ, kFlashSourceB, White(c.flash_alpha));
  }
  DrawBatch(card_sprite);
}
