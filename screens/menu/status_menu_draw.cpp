// The status menu's picture: the captured field, then each panel as the
// animation left it, then the help line. A part draws its highlight bars
// first (each bar is a batch of its own), then queues its quads and draws
// them in one scene: skin, menu, then the two text sprites.

#include <algorithm>
#include <cmath>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "event/event_manager.h"
#include "field/menu_world.h"
#include "platform/kit3d.h"
#include "screens/cursor_bar.h"
#include "screens/menu/status_menu.h"
#include "screens/window_batch.h"
#include "screens/window_digits.h"
#include "screens/window_fade.h"
#include "screens/window_tiles.h"

namespace {

// Draws the status menu each frame over a still copy of the field, one part after another, each
// part reading the fade, slide and cursor values that the input handlers set. A part first draws
// its cursor bars through DrawCursorBar, then builds a Batch, which sets filtering and clears the
// four sprite queues. It then queues quads with Put, QueueTile or QueueDigits, and Submit flushes
// and draws them in one scene. Alpha comes from FadeAlpha of each piece's fade counter, and Put
// drops any quad whose alpha is 0 or less. The equip flash takes its own path, drawing only the
// menu sprite with filter 1 through DrawWindowBatch.
constexpr f32 kZ = 32767.0f;
constexpr f32 kBandTop = 72.0f;  // menu bars show only inside this band
constexpr f32 kBandBottom = 392.0f;
constexpr i32 kIconCountMax = 16;  // icons a status row shows at most
// Must equal the value the input side gives flash_frames when equipping, so DrawEquipFlash starts
// at the box's full alpha and falls linearly toward 0.
constexpr i32 kFlashFrames = 28;

// Every bar is clipped to the same band, so callers pass only alpha, position and width; each part
// calls this before building its Batch, so the bars sit beneath that part's quads.
void Bar(i32 alpha, f32 x, f32 y, f32 width) { DrawCursorBar(alpha, x, y, width, kBandTop, kBandBottom); }

// Queues a white quad; nothing at an alpha of 0 or less.
void Put(CSprite2D* sprite, f32 dx, f32 dy, f32 dw, f32 dh, f32 sx, f32 sy, f32 sw, f32 sh, i32 alpha) {
  if (alpha <= 0) return;
  // Clamping keeps the alpha inside the top byte: 300 is 0x12C, and shifted unclamped it would
  // wrap to an alpha of 0x2C (44) instead of 255.
  const u32 a = static_cast<u32>(std::min(alpha, 255));
  // Colour is the alpha over white RGB, so the texture keeps its own colours; every quad goes at
  // the same depth kZ.
  CSprite2D::QueueQuad(sprite, RectF{dx, dy, dw, dh}, kZ, RectF{sx, sy, sw, sh}, a << 24 | 0xFFFFFF);
}

// A row's alpha, halved unless it is its panel's cursor row.
i32 RowAlpha(i32 fade, bool underCursor) {
  // Example: a fade giving 200 draws the cursor row at 200 and every other row at 100.
  const i32 a = FadeAlpha(fade);
  return underCursor ? a : a / 2;
}

// The glyph of a keyboard key (DirectInput code) among the skin's digits and
// letters; false for a key without one.
bool KeyGlyph(i32 k, f32* sx, f32* sy) {
  // Cells are 24 wide. The 0 key (code 11) uses column 0 of the digit row, so keys 1 to 9 (codes 2
  // to 10) start one column right: code 2 gives sx 280, sy 96. Each letter row starts at column 0,
  // so code 30 gives sx 256, sy 144.
  if (k >= 2 && k <= 10) {
    *sx = static_cast<f32>(256 + 24 * (k - 1));
    *sy = 96;
  } else if (k == 11) {
    *sx = 256;
    *sy = 96;
  } else if (k >= 16 && k <= 25) {
    *sx = static_cast<f32>(256 + 24 * (k - 16));
    *sy = 120;
  } else if (k >= 30 && k <= 38) {
    *sx = static_cast<f32>(256 + 24 * (k - 30));
    *sy = 144;
  } else if (k >= 44 && k <= 50) {
    *sx = static_cast<f32>(256 + 24 * (k - 44));
    *sy = 168;
  } else {
    return false;
  }
  return true;
}

}  // namespace

namespace {

// The sprites of one part: cleared before queuing, drawn in order after.
struct Batch {
  // Draw order within a part: skin, menu, then the two text sprites, so text lands over both.
  CSprite2D* sprites[4];
  explicit Batch(CSprite2D* skin, CSprite2D* menu, CSprite2D* text0, CSprite2D* text1)
      : sprites{skin, menu, text0, text1} {
    // Each part resets filtering to 0, so no part draws with the setting DrawEquipFlash leaves.
    Kit3D::SetTextureFilter(0);
    // Clearing first keeps quads queued by an earlier part from being drawn a second time.
    for (CSprite2D* s : sprites) CSprite2D::ClearQueue(s);
  }
  void Submit() const {
    for (CSprite2D* s : sprites) CSprite2D::FlushQueue(s);
    // When BeginScene fails, the flushed quads are not drawn at all this frame.
    if (Kit3D::BeginScene()) {
      Kit3D::SetBlendType(1);
      for (CSprite2D* s : sprites) CSprite2D::Draw(s);
      Kit3D::EndScene();
    }
  }
};

}  // namespace

void CStatusMenu::Draw() {
  // Null rectangles copy the whole captured surface, so everything after it draws over a still
  // image of the field.
  Kit3D::BlitToBackBuffer(nullptr, MenuWorld::CaptureSurface(), nullptr);
  // Later calls draw on top: the confirm dialog covers the slot list, and the equip flash covers
  // the list's equipped box.
  DrawBackground();
  DrawStatusPanel();
  DrawLists();
  DrawSystem();
  DrawSlots();
  DrawSavedNotice();
  DrawConfirm();
  DrawKeyConfig();
  DrawEquipFlash();
  help->DrawText();
}

void CStatusMenu::DrawBackground() {
  Batch batch(skin, menu_sprite, text_sprites[0], text_sprites[1]);
  const auto tile = [&](const MenuTile& t) {
    // Every tile is a 40x40 cell from skin row 72; position, source column, alpha and angle come
    // per tile from InitPanels and the animation values.
    QueueTile(skin, RectF{t.x, t.y, 40, 40}, RectF{t.source_x, 72, 40, 40}, t.alpha, t.angle);
  };
  for (const auto& column : tiles) {
    for (const MenuTile& t : column) tile(t);
  }
  // The strip is the row of tiles along the bottom, at y 416.
  for (const MenuTile& t : strip) tile(t);

  // The main and the help frame, piece by piece: t the count-down, e the
  // erase step.
  for (i32 i = 0; i < MENU_FRAME_PIECES; ++i) {
    const f32 t = frame_countdown[i];
    const f32 e = frame_erase[i];
    // Even pieces are corners and odd ones are edges; each case queues one quad for the main frame
    // and one for the help frame.
    const bool corner = i % 2 == 0;
    // A corner shows only once both counters are 0. An edge shows while t is under 12, or under 8
    // for pieces 3 and 7.
    if (corner ? (t != 0 || e != 0) : t >= (i == 3 || i == 7 ? 8 : 12)) continue;
    const i32 a = frame_alpha;
    switch (i) {
      case 0:
        Put(skin, 72, 64, 16, 16, 224, 112, 16, 16, a);
        Put(skin, 592, 450, 16, 16, 240, 128, -16, -16, a);
        break;
      case 1:
        // Main-frame edges shrink 40 per step and help-frame edges 46 per step. Example, piece 1
        // at t 2 and e 1: the main top edge starts at x 128 with width 464 - 120 = 344.
        Put(skin, 88 + 40 * e, 64, 464 - 40 * (t + e), 16, 240, 112, 16, 16, a);
        Put(skin, 48 + 46 * t, 450, 544 - 46 * (t + e), 16, 240, 128, 16, -16, a);
        break;
      case 2:
        Put(skin, 552, 64, 16, 16, 240, 112, -16, 16, a);
        Put(skin, 32, 450, 16, 16, 224, 128, 16, -16, a);
        break;
      case 3:
        Put(skin, 552, 80 + 40 * e, 16, 304 - 40 * (t + e), 256, 128, -16, 16, a);
        // The help frame's vertical edges are short, so they shrink only 4 per step from 28.
        Put(skin, 32, 422 + 4 * t, 16, 28 - 4 * (t + e), 240, 128, 16, 16, a);
        break;
      case 4:
        Put(skin, 552, 384, 16, 16, 240, 128, -16, -16, a);
        Put(skin, 32, 406, 16, 16, 224, 112, 16, 16, a);
        break;
      case 5:
        Put(skin, 72, 80 + 40 * e, 16, 304 - 40 * (t + e), 240, 128, 16, 16, a);
        Put(skin, 592, 422 + 4 * t, 16, 28 - 4 * (t + e), 256, 128, -16, 16, a);
        break;
      case 6:
        Put(skin, 72, 384, 16, 16, 224, 128, 16, -16, a);
        Put(skin, 592, 406, 16, 16, 240, 112, -16, 16, a);
        break;
      default:
        Put(skin, 88 + 40 * e, 384, 464 - 40 * (t + e), 16, 240, 128, 16, -16, a);
        Put(skin, 48 + 46 * t, 406, 544 - 46 * (t + e), 16, 240, 112, 16, 16, a);
        break;
    }
  }

  // The shadow is queued first, so the portrait covers it. It is offset 16 right and 4 down, drawn
  // black (RGB 0) at half the portrait's alpha.
  if (portrait.fade > 0) {
    const i32 f = FadeAlpha(portrait.fade);
    const u32 shadow = static_cast<u32>(f / 2) << 24;
    // QueueQuad is called directly here because Put always colours quads white.
    CSprite2D::QueueQuad(menu_sprite, RectF{portrait.x + 16, portrait.y + 4, 336, 360}, kZ,
                         RectF{0, 152, 336, 360}, shadow);
    Put(menu_sprite, portrait.x, portrait.y, 336, 360, 0, 152, 336, 360, f);
  }
  batch.Submit();
}

void CStatusMenu::DrawStatusPanel() {
  for (i32 i = 0; i < 4; ++i) {
    // Bar i follows top entry i's slide and sits 4 above its row (rows 28 apart from y 270).
    Bar(cursor_pulse[MENU_TOP][i], 374 + top_entries[i].slide - 8, static_cast<f32>(270 + 28 * i - 4), 192);
  }
  Batch batch(skin, menu_sprite, text_sprites[0], text_sprites[1]);
  // Icons per stat: max HP over 24, max MP over 384, and ATC and COL as they stand. A max HP of 96
  // shows 4 icons.
  const i32 counts[4] = {GameFlags->GetNum(STAT_MAXHP) / 24, GameFlags->GetNum(STAT_MAXMP) / 384,
                         GameFlags->GetNum(STAT_ATC), GameFlags->GetNum(STAT_COL)};
  // Holds the alpha of the last status row drawn, which the marker reuses; it stays 0 when no row
  // shows, and Put then drops the marker.
  i32 lastAlpha = 0;
  for (i32 i = 0; i < 6; ++i) {
    const MenuPiece& r = status_rows[i];
    // A row whose fade has not reached 1 is skipped entirely.
    if (r.fade <= 0) continue;
    const i32 a = FadeAlpha(r.fade);
    lastAlpha = a;
    const f32 x = r.x + r.slide;
    Put(skin, x, r.y, 48, 16, r.source_x, r.source_y, 48, 16, a);
    if (i < 4) {
      // The count is clamped to 0..16, so a negative value shows no icons and a large one never
      // runs past 16.
      const i32 n = std::clamp(counts[i], 0, kIconCountMax);
      for (i32 k = 0; k < n; ++k) {
        // Icon k of stat i sits 26 apart after the label, using skin column 24*i in row 88.
        Put(skin, x + 52 + 26 * static_cast<f32>(k), r.y - 4, 24, 24, static_cast<f32>(24 * i), 88, 24, 24, a);
      }
      continue;
    }
    // Rows 4 and 5 show money and experience as digits, each followed by its own unit label.
    const i32 value = GameFlags->GetNum(i == 4 ? NUM_money : NUM_exp);
    QueueDigits(skin, value, DigitRow{x + 188, 22, r.y - 6, 24, 24, 256, 24, 96, 6}, a);
    if (i == 4) {
      Put(skin, x + 220, r.y, 24, 16, 160, 40, 24, 16, a);
    } else {
      Put(skin, x + 216, r.y + 2, 32, 16, 184, 40, 32, 16, a);
    }
  }
  if (marker_fade > 0) {
    // The marker follows status row 0's slide plus its own offset, and is built from a cap, a
    // middle stretched from an 8-pixel strip to 96, and an end.
    const f32 mx = status_rows[0].x + status_rows[0].slide + marker_offset;
    Put(skin, mx, 56, 32, 32, 472, 448, 32, 32, lastAlpha);
    Put(skin, mx, 88, 32, 96, 472, 480, 32, 8, lastAlpha);
    Put(skin, mx, 184, 32, 8, 472, 488, 32, 8, lastAlpha);
  }
  for (i32 i = 0; i < 4; ++i) {
    const MenuPiece& e = top_entries[i];
    Put(menu_sprite, e.x + e.slide, e.y, e.width, 24, e.source_x, e.source_y, e.width, 24,
        RowAlpha(e.fade, i == cursor[MENU_TOP]));
  }
  batch.Submit();
}

void CStatusMenu::DrawLists() {
  // list_state is the list last opened by OpenItemList, so a list fading out after the state has
  // moved on still draws its own kind.
  const i32 L = MenuMemory.list_state;
  const i32 numbers[3] = {NUM_eq_item, NUM_eq_sword, NUM_eq_armor};
  // Items, swords and armor map to 0, 1 and 2, relying on the three states being consecutive.
  const i32 kind = std::clamp(L - MENU_ITEMS, 0, 2);
  const i32 q = GameFlags->GetNum(numbers[kind]);
  // Each kind's icons start 80 pixels further down the skin, below y 256.
  const f32 b = static_cast<f32>(80 * kind);
  const i32 c = cursor[L];

  for (i32 i = 0; i < MENU_ROW_COUNT; ++i) {
    Bar(cursor_pulse[L][i], 264 + list_rows[i].slide + 30,
        std::floor(180.0f + 48.0f * static_cast<f32>(i) - 2.0f - list_scroll), 262);
  }
  Batch batch(skin, menu_sprite, text_sprites[0], text_sprites[1]);
  const auto icon = [&](i32 id, f32 x, f32 y, i32 a) {
    // Icons lie 6 to a row of 40-pixel cells: id 8 gives sx 80 and sy 40 + b + 256.
    Put(skin, x, y, 40, 40, static_cast<f32>(id % 6 * 40), static_cast<f32>(id / 6 * 40) + b + 256, 40, 40, a);
  };
  for (i32 i = 0; i < list_count && i < MENU_ROW_COUNT; ++i) {
    const MenuPiece& r = list_rows[i];
    const i32 a = RowAlpha(r.fade, i == c);
    const f32 y = std::floor(180.0f + 48.0f * static_cast<f32>(i) - list_scroll);
    const f32 x = 264 + r.slide;
    // Names are written by RenderList six to a texture, 42 pixels apart, so row 7 reads text
    // sprite 1 at sy 42.
    Put(text_sprites[i / 6], x + 42, y, 256, 42, 0, static_cast<f32>(42 * (i % 6)), 256, 42, a);
    icon(list[i], x, y, a);
    // The tag under the icon marks the equipped article.
    if (list[i] == q) Put(skin, x - 4, y + 29, 48, 16, 208, 56, 48, 16, a);
  }

  const i32 E = FadeAlpha(equipped_box.fade);
  const f32 s = equipped_box.slide;
  // The box is a half-alpha background, then a left cap, a stretched middle and a mirrored right
  // cap.
  Put(menu_sprite, 252 + s - 3, 110, 292, 48, 336, 360, 8, 40, E / 2);
  Put(menu_sprite, 252 + s - 11, 105, 8, 56, 336, 400, 8, 56, E);
  Put(menu_sprite, 252 + s - 3, 105, 291, 56, 336, 456, 8, 56, E);
  Put(menu_sprite, 252 + s + 288, 105, 8, 56, 344, 400, -8, 56, E);

  const i32 B = FadeAlpha(list_bar.fade);
  const f32 x0 = list_bar.x + list_bar.slide;
  Put(menu_sprite, x0, 172, 16, 8, 376, 320, 16, 8, B);
  Put(menu_sprite, x0, 180, 16, 192, 376, 328, 16, 8, B);
  Put(menu_sprite, x0, 367, 16, 8, 376, 336, 16, 8, B);
  // The thumb moves over the track minus its own length. With 8 items, thumb 98.5 and max scroll
  // 192, a scroll of 96 gives p = 0.5 * 98.5 = 49.25. With no scroll range, p stays 0.
  const f32 p = list_bar.max_scroll > 0 ? list_scroll / list_bar.max_scroll * (197 - list_bar.thumb) : 0;
  Put(menu_sprite, x0 + 5, 175 + p, 6, list_bar.thumb, 365, 336, 6, 8, B);

  // The equipped article in the box; none when it is not in the list.
  for (i32 i = 0; i < list_count && i < MENU_ROW_COUNT; ++i) {
    if (list[i] != q) continue;
    icon(q, 252 + s, 112, E);
    Put(skin, 248 + s, 141, 48, 16, 208, 56, 48, 16, E);
    Put(text_sprites[i / 6], 292 + s, 112, 256, 42, 0, static_cast<f32>(42 * (i % 6)), 256, 42, E);
    break;
  }
  batch.Submit();
}

void CStatusMenu::DrawSystem() {
  for (i32 i = 0; i < 5; ++i) {
    Bar(cursor_pulse[MENU_SYSTEM][i], 372 + system_entries[i].slide - 10,
        static_cast<f32>(168 + 36 * i - 2), 188);
  }
  Batch batch(skin, menu_sprite, text_sprites[0], text_sprites[1]);
  for (i32 i = 0; i < 5; ++i) {
    const MenuPiece& e = system_entries[i];
    i32 a = RowAlpha(e.fade, i == cursor[MENU_SYSTEM]);
    // While saving is refused, the Save row is halved once more; Decide refuses it with a sound in
    // the same case.
    if (i == 0 && refusal != 0) a /= 2;
    Put(menu_sprite, e.x + e.slide, e.y, e.width, 24, e.source_x, e.source_y, e.width, 24, a);
  }
  batch.Submit();
}

void CStatusMenu::DrawSlots() {
  const i32 L = MenuMemory.slot_state;
  const i32 c = cursor[L];
  const auto rowY = [&](i32 i) {
    // The cursor row is raised by slot_lift.
    return 180.0f + 48.0f * static_cast<f32>(i) - slot_scroll - (i == c ? slot_lift : 0.0f);
  };
  {
    // The plates go under the bars.
    Batch plates(skin, menu_sprite, text_sprites[0], text_sprites[1]);
    for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
      const MenuPiece& r = slot_rows[i];
      Put(menu_sprite, 264 + r.slide + 8, std::floor(rowY(i)), 280, 32, 0, 120, 280, 32, FadeAlpha(r.fade) / 2);
    }
    plates.Submit();
  }
  // While an overwrite or load is being asked, the slot bars are hidden but the rows still draw.
  if (state != MENU_ASK_OVERWRITE && state != MENU_ASK_LOAD) {
    for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
      Bar(cursor_pulse[L][i], 264 + slot_rows[i].slide + 12, std::floor(rowY(i) - 6), 280);
    }
  }
  Batch batch(skin, menu_sprite, text_sprites[0], text_sprites[1]);
  if (slot_header.fade > 0) {
    // OpenSlotList picks source_y, which differs for saving and loading.
    Put(skin, 294, 96 + slot_header.slide, 224, 64, 240, slot_header.source_y, 224, 64,
        FadeAlpha(slot_header.fade));
  }
  const i32 B = FadeAlpha(slot_bar.fade);
  const f32 x0 = slot_bar.x + slot_bar.slide;
  Put(menu_sprite, x0, 172, 16, 8, 376, 320, 16, 8, B);
  Put(menu_sprite, x0, 180, 16, 192, 376, 328, 16, 8, B);
  Put(menu_sprite, x0, 367, 16, 8, 376, 336, 16, 8, B);
  const f32 p = slot_scroll / slot_bar.max_scroll * (197 - slot_bar.thumb);
  Put(menu_sprite, x0 + 5, 175 + p, 6, slot_bar.thumb, 365, 336, 6, 8, B);
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    const MenuPiece& r = slot_rows[i];
    // The slot text is rendered by SaveSlotSummary six to a texture, 42 pixels apart, like list
    // names.
    Put(text_sprites[i / 6], 264 + r.slide + 24, std::floor(rowY(i) - 4), 256, 42, 0,
        static_cast<f32>(42 * (i % 6)), 256, 42, RowAlpha(r.fade, i == c));
  }
  batch.Submit();
}

void CStatusMenu::DrawSavedNotice() {
  Batch batch(skin, menu_sprite, text_sprites[0], text_sprites[1]);
  const MenuPiece& n = saved_notice;
  // No fade test here; at alpha 0 or less Put drops the quad.
  Put(menu_sprite, n.x + n.slide, n.y, 184, 24, 264, 96, 184, 24, FadeAlpha(n.fade));
  batch.Submit();
}

void CStatusMenu::DrawConfirm() {
  // confirm_state is the dialog last opened, so its text keeps drawing while it fades after the
  // state has moved on.
  const i32 L = MenuMemory.confirm_state;
  for (i32 i = 0; i < 2; ++i) {
    Bar(cursor_pulse[L][i], 352 + buttons[i].slide - 6, buttons[i].y - 2, 212);
  }
  Batch batch(skin, menu_sprite, text_sprites[0], text_sprites[1]);
  for (const MenuPiece& m : message) {
    // Zero-width message pieces are skipped; the overwrite and load dialogs leave their first two
    // empty.
    if (m.width <= 0) continue;
    Put(menu_sprite, m.x + m.slide, m.y, m.width, 24, m.source_x, m.source_y, m.width, 24, FadeAlpha(m.fade));
  }
  for (i32 i = 0; i < 2; ++i) {
    const MenuPiece& b = buttons[i];
    Put(menu_sprite, b.x + b.slide, b.y, b.width, 24, b.source_x, b.source_y, b.width, 24,
        RowAlpha(b.fade, i == cursor[L]));
  }
  batch.Submit();
}

void CStatusMenu::DrawKeyConfig() {
  for (i32 i = 0; i < 6; ++i) {
    const MenuPiece& r = key_rows[i];
    // Rows 0 to 3 are the game buttons with wide bars; rows 4 and 5 (OK and Cancel) get short
    // ones.
    if (i < 4) {
      Bar(cursor_pulse[MENU_KEYS][i], r.x + r.slide - 28, r.y - 2, 366);
    } else {
      Bar(cursor_pulse[MENU_KEYS][i], r.x + r.slide - 10, r.y - 2, 160);
    }
  }
  Batch batch(skin, menu_sprite, text_sprites[0], text_sprites[1]);
  const i32 headerAlpha = FadeAlpha(key_header.fade);
  if (key_header.fade > 0) Put(skin, 276, 88 + key_header.slide, 224, 64, 240, 432, 224, 64, headerAlpha);
  if (key_captions.fade > 0) {
    const f32 x = 330 + key_captions.slide;
    // The captions reuse the header's alpha, not their own fade.
    Put(menu_sprite, x + 8, 148, 108, 18, 400, 0, 108, 18, headerAlpha);
    Put(menu_sprite, x + 128, 148, 90, 18, 400, 18, 90, 18, headerAlpha);
  }
  for (i32 i = 0; i < 6; ++i) {
    const MenuPiece& r = key_rows[i];
    const i32 a = RowAlpha(r.fade, i == cursor[MENU_KEYS]);
    const f32 x = r.x + r.slide;
    Put(menu_sprite, x + 8, r.y, r.width, 24, r.source_x, r.source_y, r.width, 24, a);
    if (i >= 4) continue;
    // Pad buttons count from 1 on screen; one outside the pad's 16 has none.
    if (pad_copies[i] < 16) {
      QueueDigits(skin, pad_copies[i] + 1, DigitRow{x + 124, 18, r.y, 24, 24, 256, 24, 96, 2}, a);
    }
    f32 sx = 0, sy = 0;
    // A key with no glyph in the skin leaves its slot empty, while the row's fixed labels still
    // draw.
    if (KeyGlyph(key_copies[i], &sx, &sy)) Put(skin, x + 294, r.y, 24, 24, sx, sy, 24, 24, a);
    Put(menu_sprite, x + 148, r.y, 72, 24, 336, 224, 72, 24, a);
    Put(menu_sprite, x + 244, r.y, 48, 24, 336, 272, 48, 24, a);
  }
  batch.Submit();
}

void CStatusMenu::DrawEquipFlash() {
  // The flash is drawn only while flash_frames is positive, with filter 1 and only the menu
  // sprite, through DrawWindowBatch instead of a Batch.
  if (flash_frames <= 0) return;
  Kit3D::SetTextureFilter(1);
  CSprite2D::ClearQueue(menu_sprite);
  // Multiplying before dividing keeps precision: at full fade 255 and 14 frames left, a = 255 * 14
  // / 28 = 127.
  const i32 a = FadeAlpha(equipped_box.fade) * flash_frames / kFlashFrames;
  // A 14x14 source cell is stretched over the 291x48 box.
  Put(menu_sprite, 251 + equipped_box.slide, 109, 291, 48, 361, 321, 14, 14, a);
  DrawWindowBatch(menu_sprite, 2, 1);
}
