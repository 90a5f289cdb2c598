// The title screen's drawing: the picture bands, the logo and prompt, the
// main menu, the difficulty list, the slot list with its scroll bar and the
// highlight glow, each part a batch of its own.

#include <algorithm>
#include <cmath>

#include "platform/kit3d.h"
#include "screens/text_atlas.h"
#include "screens/title/title_screen.h"
#include "screens/window_batch.h"

namespace {

constexpr i32 kBlendAlpha = 1;
constexpr i32 kBlendAdd = 2;
constexpr i32 kFilterPoint = 0;
constexpr i32 kFilterLinear = 1;

// The title picture (640x480) is split over the two pictures: its columns
// 0-127 are picture1's 384-511, its columns 128-639 picture0's 0-511, and its
// row y is the pictures' row y + 32.
constexpr f32 kSplitColumn = 128.0f;
constexpr f32 kPicture1Column = 384.0f;
constexpr f32 kPictureRow = 32.0f;
constexpr f32 kScreenWidth = 640.0f;
constexpr f32 kScreenHeight = 480.0f;

// The alpha of an entry as drawn: clamped, halved off the cursor.
i32 EntryAlpha(i32 alpha, bool highlighted) {
  const i32 a = std::clamp(alpha, 0, 255);
  return highlighted ? a : a / 2;
}

void Queue(CSprite2D* sprite, f32 dx, f32 dy, f32 w, f32 h, f32 sx, f32 sy, u32 color) {
  QueueWindowQuad(sprite, dx, dy, w, h, sx, sy, w, h, color);
}

}  // namespace

void CTitleScreen::Draw() {
  DrawBands();
  DrawLogoAndPrompt();
  DrawMainMenu();
  DrawDifficulties();
  DrawSlots();
  DrawGlow();
}

void CTitleScreen::DrawBands() {
  CSprite2D::ClearQueue(pictureSprite0);
  CSprite2D::ClearQueue(pictureSprite1);
  // A rectangle of the title picture, opaque, from the pictures that hold it.
  auto piece = [this](f32 x0, f32 y0, f32 x1, f32 y1) {
    if (x1 <= x0 || y1 <= y0) return;
    if (x0 < kSplitColumn) {
      const f32 right = std::min(x1, kSplitColumn);
      Queue(pictureSprite1, x0, y0, right - x0, y1 - y0, kPicture1Column + x0, y0 + kPictureRow,
            WindowWhite(255));
    }
    if (x1 > kSplitColumn) {
      const f32 left = std::max(x0, kSplitColumn);
      Queue(pictureSprite0, left, y0, x1 - left, y1 - y0, left - kSplitColumn, y0 + kPictureRow,
            WindowWhite(255));
    }
  };
  const f32 left = band[0];
  const f32 top = band[1];
  const f32 right = band[2];
  const f32 bottom = band[3];
  // Each band: 4 pixels at each edge, 2-pixel gaps, the inside between.
  piece(0, top, kScreenWidth, top + 4);
  piece(0, top + 6, kScreenWidth, bottom - 6);
  piece(0, bottom - 4, kScreenWidth, bottom);
  piece(left, 0, left + 4, kScreenHeight);
  piece(left + 6, 0, right - 6, kScreenHeight);
  piece(right - 4, 0, right, kScreenHeight);
  DrawWindowBatch(pictureSprite0, kBlendAlpha, kFilterLinear);
  DrawWindowBatch(pictureSprite1, kBlendAlpha, kFilterLinear);
}

void CTitleScreen::DrawLogoAndPrompt() {
  CSprite2D::ClearQueue(pictureSprite1);
  if (logoAlpha > 0) {
    Queue(pictureSprite1, 64 + logoOffsetX, 298 + logoOffsetY, 512, 160, 0, 0, WindowWhite(logoAlpha));
  }
  if (promptAlpha > 0) {
    Queue(pictureSprite1, 224 + promptOffsetX, 442 + promptOffsetY, 192, 32, 0, 160,
          WindowWhite(promptAlpha));
  }
  DrawWindowBatch(pictureSprite1, kBlendAlpha, kFilterLinear);
}

void CTitleScreen::DrawMainMenu() {
  CSprite2D::ClearQueue(pictureSprite1);
  for (i32 i = 0; i < TITLE_MENU_COUNT; ++i) {
    const TitleEntry& e = menu[i];
    const i32 a = EntryAlpha(e.alpha, i == cursor[TITLE_MENU]);
    if (a <= 0) continue;
    Queue(pictureSprite1, e.x + e.slide, static_cast<f32>(320 + 48 * i), 160, 32, e.srcX, e.srcY,
          WindowWhite(a));
  }
  DrawWindowBatch(pictureSprite1, kBlendAlpha, kFilterPoint);
}

void CTitleScreen::DrawDifficulties() {
  CSprite2D::ClearQueue(pictureSprite1);
  for (i32 i = 0; i < difficultyCount; ++i) {
    const TitleEntry& e = difficulty[i];
    const i32 a = EntryAlpha(e.alpha, i == cursor[TITLE_DIFFICULTY]);
    if (a <= 0) continue;
    Queue(pictureSprite1, e.x + e.slide, e.y, 160, 32, e.srcX, e.srcY, WindowWhite(a));
  }
  DrawWindowBatch(pictureSprite1, kBlendAlpha, kFilterPoint);
}

void CTitleScreen::DrawSlots() {
  CSprite2D::ClearQueue(pictureSprite0);
  const i32 barAlpha = std::clamp(scrollBar.alpha, 0, 255);
  if (barAlpha > 0) {
    const f32 x = scrollBar.x + scrollBar.slide;
    const u32 color = WindowWhite(barAlpha);
    RectF dst;
    RectF src;
    auto bar = [&](f32 y, f32 h, f32 srcY) {
      dst.Set(x, y, 16, h);
      src.Set(0, srcY, 16, 8);
      CSprite2D::QueueQuad(pictureSprite0, dst, WINDOW_QUAD_Z, src, color);
    };
    bar(112, 8, 0);                         // top cap
    bar(120, 288, 16);                      // track
    bar(408, 8, 24);                        // bottom cap
    bar(120 + 168 * scroll / 448, 120, 8);  // thumb
  }
  DrawWindowBatch(pictureSprite0, kBlendAlpha, kFilterPoint);

  for (i32 t = 0; t < SLOT_TEXTURE_COUNT; ++t) CSprite2D::ClearQueue(textSprite[t]);
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    const TitleEntry& row = rows[i];
    const i32 a = EntryAlpha(row.alpha, i == cursor[TITLE_SLOTS]);
    if (a <= 0) continue;
    RectF src;
    src.Set(0, static_cast<f32>(SLOT_ROW_HEIGHT * (i % SLOT_ROWS_PER_TEXTURE)), 256,
            SLOT_ROW_HEIGHT);
    const f32 y = std::floor(static_cast<f32>(116 + 64 * i) - scroll - 4);
    QueueAtlasStrip(textSprite[i / SLOT_ROWS_PER_TEXTURE], src, row.x + row.slide, y,
                    static_cast<u32>(a));
  }
  for (i32 t = 0; t < SLOT_TEXTURE_COUNT; ++t) DrawWindowBatch(textSprite[t], kBlendAlpha, kFilterPoint);
}

void CTitleScreen::DrawGlow() {
  CSprite2D::ClearQueue(pictureSprite1);
  auto line = [this](f32 x, f32 y, f32 w, i32 alpha) {
    if (alpha <= 0) return;
    RectF dst;
    RectF src;
    dst.Set(x, y, w, 4);
    src.Set(192, 160, 128, 4);
    CSprite2D::QueueQuad(pictureSprite1, dst, WINDOW_QUAD_Z, src, WindowWhite(alpha));
  };
  for (i32 i = 0; i < TITLE_MENU_COUNT; ++i) {
    line(menu[i].x - 16, menu[i].y + 32, 192, glow[TITLE_MENU][i]);
  }
  for (i32 i = 0; i < difficultyCount; ++i) {
    line(difficulty[i].x - 16, difficulty[i].y + 32, 192, glow[TITLE_DIFFICULTY][i]);
  }
  // Under a slot row, following its scroll.
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    const f32 y = std::floor(rows[i].y - scroll);
    line(320, y + SLOT_ROW_HEIGHT, 304, glow[TITLE_SLOTS][i]);
  }
  DrawWindowBatch(pictureSprite1, kBlendAdd, kFilterPoint);
}
