#pragma once
// The status menu of game mode STATUS: the heroine's figures, the item,
// sword and armour lists for equipping, and the system entries (save, load,
// key configuration, screen mode, back to the title), over a dimmed picture
// of the field. Its help line is an event script run by a manager of its own.
//
// The object is split by concern: status_menu.cpp builds it and takes the
// input (states and openers), status_menu_anim.cpp moves its panels and
// status_menu_draw.cpp paints them.

#include "app/system_data.h"
#include "platform/kit_types.h"
#include "screens/window_fade.h"

class CEventManager;
class CFont;
class CSprite2D;
class CTexture;

enum StatusMenuState : i32 {
  MENU_CLOSED = 0,         // the runner deletes the menu
  MENU_CLOSING = 1,        // back to the field
  MENU_TOP = 2,            // figures and the four top entries
  MENU_ITEMS = 3,          // the item, sword and armour lists
  MENU_SWORDS = 4,
  MENU_ARMOR = 5,
  MENU_SYSTEM = 6,         // save, load, keys, screen mode, title
  MENU_SAVE_SLOTS = 7,
  MENU_LOAD_SLOTS = 8,
  MENU_ASK_TITLE = 9,      // back to the title?
  MENU_KEYS = 10,          // key configuration
  MENU_ASK_OVERWRITE = 11,
  MENU_ASK_LOAD = 12,
  MENU_SAVED = 13,         // the saved notice
  MENU_CLOSING_LOAD = 14,  // closing, then the loading transition
  MENU_CLOSING_TITLE = 15, // closing, then the transition to the title
};

constexpr i32 MENU_STATE_COUNT = 16;
constexpr i32 MENU_ROW_COUNT = 12;  // the most rows a panel has
constexpr i32 MENU_TILE_COLUMNS = 12;
constexpr i32 MENU_TILE_ROWS = 8;
constexpr i32 MENU_STRIP_TILES = 14;
constexpr i32 MENU_FRAME_PIECES = 8;
constexpr i32 MENU_TEXT_TEXTURES = 2;
constexpr i32 MENU_LIST_SIZE = 12;  // ids 0..11 of a table

// The remembered panels: the list, slot and confirmation state last shown,
// kept across openings of the menu (3, 7 and 11 at program start).
struct StatusMenuMemory {
  i32 list_state = MENU_ITEMS;
  i32 slot_state = MENU_SAVE_SLOTS;
  i32 confirm_state = MENU_ASK_OVERWRITE;
};
extern StatusMenuMemory MenuMemory;
// Back to the start values, for a new run of the game loop.
void ResetStatusMenuMemory();

// A background or strip tile.
struct MenuTile {
  f32 x = 0.0f;
  f32 y = 0.0f;
  f32 source_x = 0.0f;
  i32 angle = 0;
  i32 alpha = 0;
  i32 counter = 0;
};

// A row or piece of a panel: its place, its picture (source and width; the
// height is the panel's), its fade and slide.
struct MenuPiece {
  f32 x = 0.0f;
  f32 y = 0.0f;
  f32 source_x = 0.0f;
  f32 source_y = 0.0f;
  f32 width = 0.0f;
  i32 fade = 0;
  f32 slide = 0.0f;
};

// A scroll bar beside a list.
struct MenuScrollBar {
  f32 x = 0.0f;
  f32 y = 172.0f;
  f32 slide = 8.0f;
  i32 fade = 0;
  f32 thumb = 0.0f;       // thumb length
  f32 max_scroll = 0.0f;  // the greatest scroll
};

class CStatusMenu {
 public:
  explicit CStatusMenu(CSprite2D* skin);
  ~CStatusMenu();
  CStatusMenu(const CStatusMenu&) = delete;
  CStatusMenu& operator=(const CStatusMenu&) = delete;

  // One frame, in this order.
  void Input();
  void AnimateCursor();
  bool Update();  // true once the menu has closed (state 0)
  void Draw();

  // The panel openers: start values of the panel and the input delays.
  void OpenTop(bool fresh);
  void OpenItemList(i32 listState);
  void OpenSystem(bool fresh);
  void OpenSlotList(bool fresh);
  void OpenConfirm();
  void OpenSavedNotice();
  void OpenKeyConfig();
  // Starts the closing animation (the delays stay as they are).
  void StartClose();

  // The armour worn only inside the menu comes off, and a changed sword
  // clears the heroine's register B.
  void ApplyEquipment();
  // The heroine set up again for the equipment now worn; the runner calls it
  // once the menu has closed, before deleting it.
  void Finish();
  // The help line follows the state and its cursor.
  void UpdateHelp();

  // The panel animators of Update, in their order.
  void AnimateTiles();
  void AnimateTopPanel();
  void AnimateListPanel();
  void AnimateSystemPanel();
  void AnimateSlotPanel();
  void AnimateSavedNotice();
  void AnimateConfirmPanel();
  void AnimateKeyPanel();
  void TickEquipFlash();

  // The parts of Draw, in their order.
  void DrawBackground();
  void DrawStatusPanel();
  void DrawLists();
  void DrawSystem();
  void DrawSlots();
  void DrawSavedNotice();
  void DrawConfirm();
  void DrawKeyConfig();
  void DrawEquipFlash();

  // The help label of the current state and cursor.
  u32 HelpLabel() const;
  // Whether every tile of the rightmost column has gone.
  bool ClosingComplete() const;

  CTexture* menu_texture = nullptr;
  CTexture* text_textures[MENU_TEXT_TEXTURES] = {};
  CSprite2D* skin = nullptr;
  CSprite2D* menu_sprite = nullptr;
  CSprite2D* text_sprites[MENU_TEXT_TEXTURES] = {};
  CEventManager* help = nullptr;
  CFont* font24 = nullptr;
  CFont* font18 = nullptr;

  i32 state = MENU_TOP;
  i32 cursor[MENU_STATE_COUNT] = {};
  i32 cursor_phase[MENU_STATE_COUNT][MENU_ROW_COUNT] = {};
  i32 cursor_pulse[MENU_STATE_COUNT][MENU_ROW_COUNT] = {};
  i32 sword_at_open = 0;
  i32 flash_frames = 0;  // the equip flash over the equipped box
  i32 prev_state = MENU_TOP;
  i32 prev_cursor = 0;
  i32 input_delay = 0;
  i32 cursor_delay = 0;
  i32 help_state = MENU_TOP;
  i32 help_cursor = -1;
  i32 help_counter = 20;

  // Background.
  MenuTile tiles[MENU_TILE_COLUMNS][MENU_TILE_ROWS];
  MenuTile strip[MENU_STRIP_TILES];
  u8 frame_countdown[MENU_FRAME_PIECES] = {0, 12, 12, 20, 20, 8, 8, 20};
  u8 frame_erase[MENU_FRAME_PIECES] = {};
  i32 frame_alpha = 0;
  MenuPiece portrait;

  // Top panel.
  MenuPiece status_rows[6];
  f32 marker_offset = 0.0f;  // the level-cap marker
  i32 marker_fade = 0;
  MenuPiece top_entries[4];

  // Lists.
  MenuPiece list_rows[MENU_ROW_COUNT];
  f32 list_scroll = 0.0f;
  MenuScrollBar list_bar;
  MenuPiece equipped_box;
  i32 list[MENU_LIST_SIZE + 1] = {};  // owned ids in id order, then -1
  i32 list_count = 0;

  // System entries.
  MenuPiece system_entries[5];

  // Slot lists.
  MenuPiece slot_rows[SAVE_SLOT_COUNT];
  f32 slot_scroll = 0.0f;
  f32 slot_lift = 0.0f;  // the chosen row rises above the confirmation
  MenuScrollBar slot_bar;
  MenuPiece slot_header;

  // Confirmation, saved notice, key panel.
  MenuPiece message[5];
  MenuPiece buttons[2];  // yes, no
  MenuPiece saved_notice;
  MenuPiece key_header;
  MenuPiece key_captions;
  MenuPiece key_rows[6];

  i32 refusal = 0;  // the save-refusal reason, fixed while the menu lives
  u8 slot_used[SAVE_SLOT_COUNT] = {};
  i8 captured_pad = -1;
  i8 captured_key = -1;
  u8 pad_copies[4] = {};
  u8 key_copies[4] = {};

 private:
  // The buttons of the current state.
  void Decide();
  void Cancel();
  void MenuButton();
  void Close();
  void Equip();
  void CaptureKeys();
  bool ApplyKeys();  // true when system.dat took the keys
  void InitPanels();
  void RenderList();
  // Leave values the transitions hand the panel being left.
  void LeaveTop();
  void LeaveListBack();
  void LeaveSystemDecided();
  void LeaveSystemBack();
  void LeaveSlotsDecided();
  void LeaveSlotsBack();
  void LeaveConfirm(bool overwriteYes);
  void LeaveKeys();
  void LeaveSaved();
};
