// The status menu's states and input: the handlers of each state, the panel
// openers with their start values, the leave values handed to a panel that
// is left, equipping and the key configuration.

#include <algorithm>
#include <cstdio>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/key_assign.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/menu_world.h"
#include "field/save_game.h"
#include "field/chara/value_functions.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "app/article_tables.h"
#include "screens/menu/save_slot_summary.h"
#include "screens/menu/status_menu.h"
#include "screens/text_atlas.h"

namespace {

// Runs the status menu as a state machine. Input waits out input_delay, moves the state's cursor,
// and sends presses to Decide, Cancel or MenuButton. On each transition a handler first calls a
// Leave function, which gives the pieces of the panel being left their leave fade values. It then
// sets state and calls an Open function, which restarts the entering panel's pieces with start
// fade and slide and sets both delays. MenuMemory records the list, slot or confirm state last
// opened, so the draw code keeps showing the right content while a panel fades. Equipping, saving,
// load requests and key assignment go out through the flag store, save and key-assign functions.
constexpr u8 kDecide = 0;
constexpr u8 kCancel = 1;
constexpr u8 kMenu = 3;

constexpr i32 kOpenDelay = 20;   // the first opening of the top panel
constexpr i32 kPanelDelay = 10;  // every other panel
// DrawEquipFlash divides by the same value, so both must stay equal.
constexpr i32 kFlashFrames = 28;
constexpr i32 kRowHeight = 48;   // list and slot rows
// Four rows are visible at once; this scales the thumb and the maximum scroll.
constexpr i32 kVisibleRows = 4;
// Full track length; the draw code moves the thumb over 197 minus its length.
constexpr f32 kThumbFull = 197.0f;

// Row 4 of the system panel has no name here; Decide's final else sends it to the title confirm.
constexpr i32 kSystemSave = 0, kSystemLoad = 1, kSystemKeys = 2, kSystemScreen = 3;
constexpr i32 kYes = 0, kNo = 1;
// The OK and Cancel rows follow the four game-button rows.
constexpr i32 kKeyRowOk = 4, kKeyRowCancel = 5;
constexpr i32 kGameButtons = 4;

bool Pressed(u8 button) { return GetButtonState(button) == INPUT_PRESSED; }

// The number of rows a state's cursor moves over (0: no cursor).
i32 CursorCount(i32 state, i32 listCount) {
  // A list with no articles returns 0, so its cursor never moves. MENU_SAVED and every unlisted
  // state have no cursor.
  switch (state) {
    case MENU_TOP: return 4;
    case MENU_ITEMS:
    case MENU_SWORDS:
    case MENU_ARMOR: return listCount;
    case MENU_SYSTEM: return 5;
    case MENU_SAVE_SLOTS:
    case MENU_LOAD_SLOTS: return SAVE_SLOT_COUNT;
    case MENU_ASK_TITLE:
    case MENU_ASK_OVERWRITE:
    case MENU_ASK_LOAD: return 2;
    case MENU_KEYS: return 6;
    default: return 0;
  }
}

struct ListKind {
  ArticleKind kind;
  i32 equipped;  // flag-store number of the equipped id
  i32 value;     // value function that equips
  // Prefix of the power line, or null for items, which RenderList then writes without one.
  const char* caption;
};

// Every state other than swords and armor falls back to items.
ListKind ListOf(i32 state) {
  switch (state) {
    case MENU_SWORDS: return {ARTICLE_SWORD, NUM_eq_sword, VAL_eq_sword, "  Attack"};
    case MENU_ARMOR: return {ARTICLE_ARMOR, NUM_eq_armor, VAL_eq_armor, " Defence"};
    default: return {ARTICLE_ITEM, NUM_eq_item, VAL_eq_item, nullptr};
  }
}

// A row restarts only when it is not still showing, so one fading out keeps
// its motion.
void Restart(MenuPiece& p, i32 fade, f32 slide) {
  // A fade of 1 or more means the piece is still on screen, so its counters are left alone.
  if (p.fade >= 1) return;
  p.fade = fade;
  p.slide = slide;
}
// Only the fade restarts here; the slide keeps its value.
void RestartFade(MenuPiece& p, i32 fade) {
  if (p.fade < 1) p.fade = fade;
}
// A row still held lit gets its leave value.
void Hold(MenuPiece& p, i32 fade, i32 above = 255) {
  // With the default, only a fade above 255 changes. Passing 254 also catches a piece resting at
  // exactly 255.
  if (p.fade > above) p.fade = fade;
}

struct ConfirmPiece {
  // Screen position, source position in the menu sprite, and width of one 24-pixel-high message
  // strip.
  f32 x, y, sx, sy, width;
};
constexpr ConfirmPiece kConfirmTitle[5] = {{280, 128, 0, 0, 232},
                                           {280, 158, 0, 24, 232},
                                           {280, 188, 0, 48, 264},
                                           {280, 218, 0, 72, 232},
                                           {280, 248, 0, 96, 232}};
// The two zero-width entries give overwrite and load a three-strip message, since DrawConfirm
// skips zero widths.
constexpr ConfirmPiece kConfirmOverwrite[5] = {{0, 0, 0, 0, 0},
                                               {0, 0, 0, 0, 0},
                                               {344, 180, 232, 0, 168},
                                               {344, 210, 232, 24, 168},
                                               {296, 256, 0, 96, 232}};
constexpr ConfirmPiece kConfirmLoad[5] = {{0, 0, 0, 0, 0},
                                          {0, 0, 0, 0, 0},
                                          {344, 180, 264, 48, 168},
                                          {344, 210, 264, 72, 168},
                                          {296, 256, 0, 96, 232}};

}  // namespace

// --- the panels at construction --------------------------------------------

void CStatusMenu::InitPanels() {
  for (i32 c = 0; c < MENU_TILE_COLUMNS; ++c) {
    for (i32 r = 0; r < MENU_TILE_ROWS; ++r) {
      MenuTile& t = tiles[c][r];
      t.x = static_cast<f32>(80 + 40 * c);
      t.y = static_cast<f32>(72 + 40 * r);
      // (40 * (c + r)) % 80 is 0 or 40, so source columns 136 and 176 alternate like a
      // checkerboard.
      t.source_x = static_cast<f32>(136 + (40 * (c + r)) % 80);
      // The counter depends on the diagonal c + r: 3 gives 13, 9 gives 19, 10 gives 18, 12 gives
      // 16.
      t.counter = c + r < 10 ? c + r + 10 : 28 - (c + r);
    }
  }
  for (i32 k = 0; k < MENU_STRIP_TILES; ++k) {
    strip[k].x = static_cast<f32>(40 + 40 * k);
    strip[k].y = 416.0f;
    strip[k].source_x = static_cast<f32>(136 + (40 * k) % 80);
    strip[k].counter = 20 - k;
  }
  portrait = MenuPiece{56, 42, 0, 152, 336, -20, 0};

  const f32 statusX[6] = {238, 238, 238, 238, 300, 300};
  const f32 statusY[6] = {88, 114, 140, 166, 208, 234};
  for (i32 i = 0; i < 6; ++i) {
    // Each status row takes a 48x16 label from source column 464, 16 pixels further down per row.
    status_rows[i] = MenuPiece{statusX[i], statusY[i], 464, static_cast<f32>(304 + 16 * i), 48, 0, 0};
  }
  const f32 topSx[4] = {344, 392, 392, 392};
  const f32 topSy[4] = {440, 320, 344, 368};
  const f32 topW[4] = {168, 120, 120, 120};
  for (i32 i = 0; i < 4; ++i) {
    // Top entries stand 28 apart from y 270, matching the bars DrawStatusPanel draws for them.
    top_entries[i] = MenuPiece{374, static_cast<f32>(270 + 28 * i), topSx[i], topSy[i], topW[i], 0, 0};
  }
  for (i32 i = 0; i < MENU_ROW_COUNT; ++i) {
    list_rows[i] = MenuPiece{264, static_cast<f32>(180 + 48 * i), 0, 0, 256, 0, 8};
  }
  // OpenItemList later sets x, the thumb and the scroll range.
  list_bar = MenuScrollBar{242, 172, 8, 0, kThumbFull, 0};
  equipped_box = MenuPiece{252, 112, 0, 0, 0, 0, 8};
  const f32 sysSx[5] = {392, 392, 344, 336, 344};
  const f32 sysSy[5] = {392, 416, 488, 248, 464};
  const f32 sysW[5] = {120, 120, 168, 120, 168};
  for (i32 i = 0; i < 5; ++i) {
    system_entries[i] = MenuPiece{372, static_cast<f32>(168 + 36 * i), sysSx[i], sysSy[i], sysW[i], 0, 8};
  }
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    slot_rows[i] = MenuPiece{264, static_cast<f32>(180 + 48 * i), 0, 0, 256, 0, 8};
  }
  slot_bar = MenuScrollBar{256, 172, 8, 0, kThumbFull / 3, 384};
  slot_header = MenuPiece{294, 96, 240, 368, 224, 0, -8};
  // Width 0 keeps every message strip hidden until OpenConfirm fills it.
  for (MenuPiece& m : message) m = MenuPiece{0, 0, 0, 0, 0, 0, 8};
  buttons[kYes] = MenuPiece{400, 300, 336, 176, 144, 0, 8};
  buttons[kNo] = MenuPiece{352, 332, 280, 120, 192, 0, 8};
  saved_notice = MenuPiece{332, 218, 264, 96, 184, 0, 8};
  key_header = MenuPiece{276, 88, 240, 432, 224, 0, -8};
  key_captions = MenuPiece{330, 148, 0, 0, 0, 0, 8};
  const f32 keyX[6] = {220, 220, 220, 220, 396, 396};
  const f32 keySx[6] = {336, 384, 384, 408, 432, 336};
  const f32 keySy[6] = {296, 296, 272, 224, 48, 200};
  const f32 keyW[6] = {48, 96, 96, 96, 72, 144};
  for (i32 i = 0; i < 6; ++i) {
    key_rows[i] = MenuPiece{keyX[i], static_cast<f32>(168 + 36 * i), keySx[i], keySy[i], keyW[i], 0, 8};
  }
}

// --- input -----------------------------------------------------------------

void CStatusMenu::Input() {
  // A cursor move within one state plays sound 1; a change of state only resets the tracking.
  if (state == prev_state && cursor[state] != prev_cursor) PlaySE(1);
  prev_state = state;
  prev_cursor = cursor[state];
  // The counter falls one per call and stops at -1. After a panel's 10, the 10th call brings it to
  // 0, and input is taken from then on.
  input_delay = std::max(input_delay - 1, -1);
  if (input_delay >= 1) return;
  // States outside this range, such as the closing ones, take no input.
  if (state < MENU_TOP || state > MENU_SAVED) return;

  const i32 count = CursorCount(state, list_count);
  // The cursor moves before the buttons are tested, so Decide acts on the row shown after the
  // move.
  if (count > 0) MoveCursor(&cursor[state], count, false, false);
  if (state == MENU_KEYS) CaptureKeys();

  if (state == MENU_SAVE_SLOTS || state == MENU_LOAD_SLOTS) {
    // Each test sees the state the one before it left.
    if (Pressed(kDecide)) Decide();
    if (Pressed(kCancel)) Cancel();
    if (Pressed(kMenu)) MenuButton();
    return;
  }
  // In other states only one press is handled per frame, in the order decide, cancel, menu.
  if (Pressed(kDecide)) {
    Decide();
  } else if (Pressed(kCancel)) {
    Cancel();
  } else if (Pressed(kMenu)) {
    MenuButton();
  }
}

void CStatusMenu::Close() {
  // StartClose must see the old state's pieces, so it runs before state changes.
  StartClose();
  state = MENU_CLOSING;
  PlaySE(3);
}

void CStatusMenu::Decide() {
  const i32 c = cursor[state];
  switch (state) {
    case MENU_TOP:
      LeaveTop();
      // Rows 0 to 2 open items, swords and armor as MENU_ITEMS + c; row 3 opens the system panel
      // afresh.
      if (c < 3) {
        state = MENU_ITEMS + c;
        OpenItemList(state);
      } else {
        state = MENU_SYSTEM;
        OpenSystem(true);
      }
      PlaySE(2);
      break;
    case MENU_ITEMS:
    case MENU_SWORDS:
    case MENU_ARMOR:
      // An empty list has nothing to equip.
      if (c < 0 || c >= list_count || list[c] < 0) break;
      Equip();
      PlaySE(9);
      break;
    case MENU_SYSTEM:
      // Saving is refused while refusal is set: sound 5, and the panel stays.
      if (c == kSystemSave && refusal != 0) {
        PlaySE(5);
      } else if (c == kSystemScreen) {
        PlaySE(9);
        ToggleScreenMode();
        help_cursor = -1;
      } else {
        LeaveSystemDecided();
        if (c == kSystemSave) {
          state = MENU_SAVE_SLOTS;
          OpenSlotList(true);
        } else if (c == kSystemLoad) {
          state = MENU_LOAD_SLOTS;
          OpenSlotList(true);
        } else if (c == kSystemKeys) {
          state = MENU_KEYS;
          OpenKeyConfig();
        } else {
          state = MENU_ASK_TITLE;
          OpenConfirm();
        }
        PlaySE(2);
      }
      break;
    case MENU_SAVE_SLOTS:
      // A used slot is asked about first; an empty one is saved at once.
      if (slot_used[c]) {
        LeaveSlotsDecided();
        state = MENU_ASK_OVERWRITE;
        OpenConfirm();
        PlaySE(2);
      } else if (SaveGame(c)) {
        LeaveSlotsDecided();
        state = MENU_SAVED;
        OpenSavedNotice();
        PlaySE(9);
      } else {
        // The file was not written: no notice, the list stays.
        PlaySE(5);
      }
      break;
    case MENU_LOAD_SLOTS:
      if (slot_used[c]) {
        LeaveSlotsDecided();
        state = MENU_ASK_LOAD;
        OpenConfirm();
        PlaySE(2);
      } else {
        PlaySE(5);
      }
      break;
    case MENU_ASK_TITLE:
      if (c != kYes) return Cancel();
      LeaveConfirm(false);
      StartClose();
      state = MENU_CLOSING_TITLE;
      PlaySE(2);
      break;
    case MENU_ASK_OVERWRITE:
      if (c != kYes) return Cancel();
      // The slot comes from the slot list's remembered cursor, since this state's own cursor is
      // Yes/No.
      if (SaveGame(cursor[MENU_SAVE_SLOTS])) {
        LeaveConfirm(true);
        state = MENU_SAVED;
        OpenSavedNotice();
        PlaySE(9);
      } else {
        // The file was not written: back to the list without the notice.
        LeaveConfirm(false);
        state = MENU_SAVE_SLOTS;
        OpenSlotList(false);
        PlaySE(5);
      }
      break;
    case MENU_ASK_LOAD:
      if (c != kYes) return Cancel();
      // The stored number is the slot plus 1, so slot 0 stores 1; the load itself is not done
      // here.
      GameFlags->SetNum(F_sys_nxtload, cursor[MENU_LOAD_SLOTS] + 1);
      LeaveConfirm(false);
      StartClose();
      state = MENU_CLOSING_LOAD;
      PlaySE(2);
      break;
    case MENU_KEYS:
      if (c == kKeyRowOk) {
        // The keys are applied either way; sound 5 only reports that system data was not fully
        // written.
        PlaySE(ApplyKeys() ? 9 : 5);
      } else if (c == kKeyRowCancel) {
        // Cancel leaves the copies unapplied.
        PlaySE(3);
      } else {
        // Rows 0 to 3 stay in the panel; their keys are captured in Input.
        break;
      }
      LeaveKeys();
      state = MENU_SYSTEM;
      OpenSystem(false);
      break;
    case MENU_SAVED:
      LeaveSaved();
      state = MENU_SAVE_SLOTS;
      OpenSlotList(false);
      PlaySE(2);
      break;
    default:
      break;
  }
}

void CStatusMenu::Cancel() {
  switch (state) {
    case MENU_TOP:
      Close();
      break;
    case MENU_ITEMS:
    case MENU_SWORDS:
    case MENU_ARMOR:
      LeaveListBack();
      state = MENU_TOP;
      OpenTop(false);
      PlaySE(3);
      break;
    case MENU_SYSTEM:
      LeaveSystemBack();
      state = MENU_TOP;
      OpenTop(false);
      PlaySE(3);
      break;
    case MENU_SAVE_SLOTS:
    case MENU_LOAD_SLOTS:
      LeaveSlotsBack();
      state = MENU_SYSTEM;
      OpenSystem(false);
      PlaySE(3);
      break;
    case MENU_ASK_TITLE:
      LeaveConfirm(false);
      state = MENU_SYSTEM;
      OpenSystem(false);
      PlaySE(3);
      break;
    case MENU_ASK_OVERWRITE:
    case MENU_ASK_LOAD:
      LeaveConfirm(false);
      state = state == MENU_ASK_OVERWRITE ? MENU_SAVE_SLOTS : MENU_LOAD_SLOTS;
      OpenSlotList(false);
      PlaySE(3);
      break;
    case MENU_SAVED:
      // Cancel acts like Decide on the saved notice: back to the slot list.
      Decide();
      break;
    default:
      break;  // the key panel takes no cancel
  }
}

void CStatusMenu::MenuButton() {
  // Each state gives its pieces their leave values, and then the menu closes. The top panel falls
  // to default because StartClose handles its rows.
  switch (state) {
    case MENU_ITEMS:
    case MENU_SWORDS:
    case MENU_ARMOR: LeaveListBack(); break;
    case MENU_SYSTEM: LeaveSystemBack(); break;
    case MENU_SAVE_SLOTS:
    case MENU_LOAD_SLOTS: LeaveSlotsBack(); break;
    case MENU_ASK_TITLE:
    case MENU_ASK_OVERWRITE:
    case MENU_ASK_LOAD: LeaveConfirm(false); break;
    case MENU_SAVED: LeaveSaved(); break;
    case MENU_KEYS: return;  // the key panel keeps the menu button for itself
    default: break;
  }
  Close();
}

// --- equipping -------------------------------------------------------------

void CStatusMenu::Equip() {
  const ListKind k = ListOf(state);
  // The value function equips the id under the cursor, and the flash starts on the equipped box.
  MenuWorld::SetHeroineValue(k.value, list[cursor[state]]);
  flash_frames = kFlashFrames;
}

// --- the key configuration -------------------------------------------------

void CStatusMenu::CaptureKeys() {
  const i32 row = cursor[MENU_KEYS];
  // Both are reset every frame, so the OK and Cancel rows capture nothing.
  captured_pad = -1;
  captured_key = -1;
  if (row < 0 || row >= kGameButtons) return;
  captured_pad = CapturePadButton();
  captured_key = CaptureKey();
  // The button that held the code takes this row's old one, so two buttons
  // never share a code.
  const auto take = [row](u8 copies[4], i8 code) {
    if (code < 0) return;
    for (i32 b = 0; b < kGameButtons; ++b) {
      if (copies[b] == static_cast<u8>(code)) {
        copies[b] = copies[row];
        break;
      }
    }
    copies[row] = static_cast<u8>(code);
  };
  take(pad_copies, captured_pad);
  take(key_copies, captured_key);
}

bool CStatusMenu::ApplyKeys() {
  for (u8 b = 0; b < kGameButtons; ++b) {
    // The live assignment changes first, so the new keys work even if the writes below fail.
    SetKeyAssign(b, key_copies[b]);
    SetPadAssign(b, pad_copies[b]);
  }
  // The keys hold for this run even when system.dat cannot be written.
  bool written = true;
  for (i32 b = 0; b < kGameButtons; ++b) {
    const i32 key = key_copies[b];
    // The save is called before the &&, so every write is tried even after one fails.
    written = SaveSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0 + b, &key) && written;
  }
  for (i32 b = 0; b < kGameButtons; ++b) {
    const i32 pad = pad_copies[b];
    written = SaveSysData(SYSDATA_NUMBER, NUM_PAD_BUTTON_0 + b, &pad) && written;
  }
  return written;
}

// --- openers ---------------------------------------------------------------

void CStatusMenu::OpenTop(bool fresh) {
  if (fresh) {
    cursor[MENU_SYSTEM] = 0;
    // The status rows restart staggered by 64 per row, with rows 4 and 5 starting their own run
    // from -512.
    for (i32 i = 0; i < 6; ++i) Restart(status_rows[i], i < 4 ? -512 - 64 * i : -512 - 64 * (i - 4), 8);
    marker_offset = 0.0f;
    // The marker restarts on every fresh opening, even while it is still showing.
    marker_fade = -384;
    for (i32 i = 0; i < 4; ++i) Restart(top_entries[i], -512 - 64 * i, 8);
    // The first opening waits 20 calls, twice as long as any other panel.
    input_delay = cursor_delay = kOpenDelay;
    return;
  }
  // Returning from a panel restarts only fades, keeping each row's slide.
  for (i32 i = 0; i < 6; ++i) RestartFade(status_rows[i], i < 4 ? 64 * i - 192 : 64 * (i - 4) - 64);
  if (marker_fade < 1) marker_fade = 0;
  for (i32 i = 0; i < 4; ++i) RestartFade(top_entries[i], 64 * i - 192);
  input_delay = cursor_delay = kPanelDelay;
}

void CStatusMenu::RenderList() {
  const ListKind k = ListOf(state);
  // Both text textures are cleared, so rows left over from a longer list or the slot summaries
  // vanish.
  for (CTexture* t : text_textures) CTexture::Fill(t, 0);
  for (i32 i = 0; i < list_count; ++i) {
    const ArticleRecord& a = GetArticle(k.kind, list[i]);
    CTexture* target = text_textures[i / 6];
    const i32 r = i % 6;
    WriteAtlasText(target, font24, 0, 42 * r + 1, 0xFF442200, a.name);
    if (!k.caption) continue;
    char text[48];
    // An extra space aligns one-digit powers with two-digit ones: "  Attack  7" against "  Attack
    // 12".
    std::snprintf(text, sizeof text, a.power < 10 ? "%s  %d" : "%s %d", k.caption, a.power);
    WriteAtlasText(target, font18, 136, 42 * r + 24, 0xFF663300, text);
  }
}

void CStatusMenu::OpenItemList(i32 listState) {
  // Remembered so DrawLists keeps this kind while the list fades out after the state changes.
  MenuMemory.list_state = listState;
  const ListKind k = ListOf(listState);
  const i32 base = ArticleBitBase(k.kind);
  list_count = 0;
  for (i32 id = 0; id < MENU_LIST_SIZE; ++id) {
    // Only ids whose ownership bit is set are listed, in id order; -1 closes the list.
    if (GameFlags->GetBit(base + id)) list[list_count++] = id;
  }
  list[list_count] = -1;
  const i32 equipped = GameFlags->GetNum(k.equipped);
  i32& c = cursor[listState];
  c = 0;
  // The cursor starts on the equipped article, or on row 0 when it is not owned.
  for (i32 i = 0; i < list_count; ++i) {
    if (list[i] == equipped) c = i;
  }
  // A cursor at 5 gives a scroll of (5 - 3) * 48 = 96, putting it on the bottom visible row.
  list_scroll = c >= kVisibleRows ? static_cast<f32>((c - 3) * kRowHeight) : 0.0f;
  RenderList();
  for (i32 i = 0; i < MENU_ROW_COUNT; ++i) {
    // With scroll 96, row 0 starts at 128, row 2 at 0 and row 3 at -64; the start is capped at
    // 255.
    const f32 f = 64.0f * (list_scroll / kRowHeight - static_cast<f32>(i));
    Restart(list_rows[i], std::min(255, TruncateToI32(f)), 8);
  }
  list_bar.x = 242.0f;
  // 8 articles give a 98.5 thumb; 4 or fewer, or none, give the full 197.
  list_bar.thumb = list_count > 0 ? std::min(kThumbFull, kThumbFull * kVisibleRows / list_count)
                                  : kThumbFull;
  // With 4 or fewer articles, max scroll is 0 and DrawLists keeps the thumb at the top.
  list_bar.max_scroll = static_cast<f32>(std::max(0, (list_count - kVisibleRows) * kRowHeight));
  input_delay = cursor_delay = kPanelDelay;
}

void CStatusMenu::OpenSystem(bool fresh) {
  if (fresh) cursor[MENU_SYSTEM] = 0;
  for (i32 i = 0; i < 5; ++i) {
    if (fresh) {
      // A fresh opening slides in with +8; a return restarts with -8 and fades staggered from
      // -192.
      Restart(system_entries[i], -64 * i, 8);
    } else {
      Restart(system_entries[i], 64 * i - 192, -8);
    }
  }
  input_delay = cursor_delay = kPanelDelay;
}

void CStatusMenu::OpenSlotList(bool fresh) {
  // Remembered so DrawSlots keeps drawing this list while it fades out.
  MenuMemory.slot_state = state;
  // Fills slot_used, which Decide tests, and renders the slot text into the shared text textures.
  SaveSlotSummary(text_textures, font24, font18, STATUS_MENU_SLOT_COLORS, slot_used);
  if (fresh) {
    cursor[state] = 0;
    slot_scroll = 0.0f;
    slot_lift = 0.0f;
  }
  const i32 top = TruncateToI32(slot_scroll) / kRowHeight;
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    if (fresh) {
      // On a fresh opening the scroll is 0, so row i starts at -32 * i.
      Restart(slot_rows[i], 32 * TruncateToI32(slot_scroll / kRowHeight - static_cast<f32>(i)), 8);
    } else {
      // On a return, fades count from the top visible row: it gets -128 and each lower row 32
      // more.
      Restart(slot_rows[i], 32 * (i - top) - 128, -8);
    }
  }
  slot_header.source_y = state == MENU_LOAD_SLOTS ? 304.0f : 368.0f;
  if (fresh) {
    // A fresh opening resets the bar but keeps its current fade.
    slot_bar = MenuScrollBar{256, 172, 8, slot_bar.fade, kThumbFull / 3, 384};
  } else {
    slot_bar.slide = -8.0f;
  }
  Restart(slot_header, 0, -8);
  input_delay = cursor_delay = kPanelDelay;
}

void CStatusMenu::OpenSavedNotice() {
  Restart(saved_notice, 0, 8);
  input_delay = cursor_delay = kPanelDelay;
}

void CStatusMenu::OpenConfirm() {
  MenuMemory.confirm_state = state;
  // The cursor starts on No.
  cursor[state] = kNo;
  const ConfirmPiece* pieces = state == MENU_ASK_TITLE       ? kConfirmTitle
                               : state == MENU_ASK_OVERWRITE ? kConfirmOverwrite
                                                             : kConfirmLoad;
  for (i32 i = 0; i < 5; ++i) {
    MenuPiece& m = message[i];
    // Strips still showing keep their old place and text until their fade ends.
    if (m.fade >= 1) continue;
    m = MenuPiece{pieces[i].x, pieces[i].y, pieces[i].sx, pieces[i].sy, pieces[i].width, -64 * i, 8};
  }
  Restart(buttons[kYes], 0, 8);
  Restart(buttons[kNo], -64, 8);
  input_delay = cursor_delay = kPanelDelay;
}

void CStatusMenu::OpenKeyConfig() {
  cursor[MENU_KEYS] = 0;
  for (u8 b = 0; b < kGameButtons; ++b) {
    // The panel edits copies; ApplyKeys applies them only on OK.
    pad_copies[b] = static_cast<u8>(GetPadAssign(b));
    key_copies[b] = static_cast<u8>(GetKeyAssign(b));
  }
  Restart(key_header, 0, -8);
  Restart(key_captions, 0, 8);
  for (i32 i = 0; i < 6; ++i) Restart(key_rows[i], -64 * i, 8);
  input_delay = cursor_delay = kPanelDelay;
}

// --- leave values ----------------------------------------------------------

void CStatusMenu::LeaveTop() {
  // Only pieces held above 255 get these values, staggered 64 per row.
  for (i32 i = 0; i < 6; ++i) Hold(status_rows[i], i < 4 ? 256 + 64 * i : 256 + 64 * (i - 4));
  for (i32 i = 0; i < 4; ++i) Hold(top_entries[i], 256 + 64 * i);
}

void CStatusMenu::LeaveListBack() {
  const i32 top = TruncateToI32(list_scroll) / kRowHeight;
  // Rows count from the top visible row: it gets 448, each lower row 64 less.
  for (i32 i = 0; i < MENU_ROW_COUNT; ++i) Hold(list_rows[i], 448 - 64 * (i - top), 254);
}

void CStatusMenu::LeaveSystemDecided() {
  for (i32 i = 0; i < 5; ++i) Hold(system_entries[i], 256 + 64 * i, 254);
}

void CStatusMenu::LeaveSystemBack() {
  for (i32 i = 0; i < 5; ++i) Hold(system_entries[i], 448 - 64 * i);
}

void CStatusMenu::LeaveSlotsDecided() {
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) {
    // Rows are staggered from the visible top: with scroll 96, row 2 gets 256 and row 3 gets 320.
    Hold(slot_rows[i], 256 + 64 * TruncateToI32(static_cast<f32>(i) - slot_scroll / kRowHeight));
  }
}

void CStatusMenu::LeaveSlotsBack() {
  const i32 top = TruncateToI32(slot_scroll) / kRowHeight;
  for (i32 i = 0; i < SAVE_SLOT_COUNT; ++i) Hold(slot_rows[i], 448 - 64 * (i - top), 254);
}

void CStatusMenu::LeaveConfirm(bool overwriteYes) {
  // After an overwrite the strips get rising values; on every other exit, falling ones.
  for (i32 i = 0; i < 5; ++i) Hold(message[i], overwriteYes ? 128 + 64 * i : 512 - 64 * i);
  for (i32 i = 0; i < 2; ++i) Hold(buttons[i], overwriteYes ? 256 + 64 * i : 320 - 64 * i);
}

void CStatusMenu::LeaveKeys() {
  for (i32 i = 0; i < 6; ++i) Hold(key_rows[i], 576 - 64 * i);
}

void CStatusMenu::LeaveSaved() {
  // A notice still held above 255 is brought to 255.
  saved_notice.fade = std::min(saved_notice.fade, 255);
  slot_lift = 0.0f;
}

void CStatusMenu::StartClose() {
  for (i32 c = 0; c < MENU_TILE_COLUMNS; ++c) {
    for (i32 r = 0; r < MENU_TILE_ROWS; ++r) {
      MenuTile& t = tiles[c][r];
      // Tiles whose counter is still 1 or more keep it.
      if (t.counter >= 1) continue;
      const i32 d = r - c;
      // Counters follow the diagonal d = r - c: d -3 gives -1, d -2 gives 0, d 0 gives -2, d 2
      // gives -4.
      t.counter = d < -1 ? d + 2 : -2 - d;
    }
  }
  for (i32 k = 0; k < MENU_STRIP_TILES; ++k) {
    if (strip[k].counter < 1) strip[k].counter = k - 12;
  }
  for (i32 i = 0; i < 6; ++i) {
    // Shown rows get staggered leave values: rows 0 to 3 get 448, 384, 320, 256, and rows 4 and 5
    // get 320, 256.
    if (status_rows[i].fade > 0) status_rows[i].fade = i < 4 ? 448 - 64 * i : 576 - 64 * i;
  }
  for (i32 i = 0; i < 4; ++i) {
    if (top_entries[i].fade > 0) top_entries[i].fade = 448 - 64 * i;
  }
}
