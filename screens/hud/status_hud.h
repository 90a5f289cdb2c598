#pragma once
// The status display drawn over the field (equipment, HP and MP cells, money
// and points, the save lamp, the minimap, the boss gauge, the room timer, the
// clear and fail banner and the reward rows), and the owner of the window
// skin: status.bmp and the one sprite every window draws its frames with.
// It also carries the game-mode runners. The world holds the one instance.

#include "app/mode_owner.h"
#include "platform/kit_types.h"

class CTexture;
class CSprite2D;
class CEventManager;
class CStatusMenu;
class CBlockClear;
class CScrollManager;

constexpr i32 RESULT_ROW_COUNT = 7;     // heading, base, four factors, total
constexpr i32 BANNER_PIECE_COUNT = 16;  // letters of the clear or fail banner

class CStatusHud {
 public:
  CStatusHud();   // status.bmp and the skin sprite bound to it
  ~CStatusHud();  // releases both
  CStatusHud(const CStatusHud&) = delete;
  CStatusHud& operator=(const CStatusHud&) = delete;

  // Once per frame of field play: (x, y) is the heroine's hit centre. Stands
  // still while the block's mapflug freezes the display.
  void Update(f32 x, f32 y);
  // Once per drawn frame, after the field; dim draws at half alpha.
  void Draw(u8 dim);
  // On entering a block: every element slides in afresh, the gauges close.
  void Reset();
  // The clear or fail banner of the current block's decision.
  void StartBanner();
  // The banner's pieces for a clear (A) and a failure (B, with random phases).
  void InitBannerA();
  void InitBannerB();

  // The game-mode runners: true when the mode has finished.
  bool RunMenuMode();
  bool RunScrollMode(u32 param);
  bool RunBlockClearMode(u32 param);
  bool RunEventMode();
  bool RunDeathMode();

  // The event mode's manager, from an event's first frame to its end.
  ModeOwner<CEventManager> event;
  // The status menu, from the menu mode's first frame until it has closed.
  ModeOwner<CStatusMenu> menu;
  // The veil of the clear or fail sequence, for the sequence's frames.
  ModeOwner<CBlockClear> block_clear;
  // The screen transition, from its first frame until it is done.
  ModeOwner<CScrollManager> scroll;

  CTexture* texture = nullptr;
  CSprite2D* skin = nullptr;  // 4096 vertices, status.bmp on stage 0
  RectF dst;                  // the quad being queued
  RectF src;
  i32 open_counter = 0;       // frames since Reset: drives every slide-in
  i32 boss_counter = 65536;   // frames since the boss gauge opened or closed
  i32 timer_counter = 65536;  // the same for the room-timer panel
  f32 alpha_scale = 1.0f;     // 1.0, or 0.5 while Draw dims
  u8 block_column = 0;        // the block last seen in number 49
  u8 block_row = 0;
  f32 player_x = 0.0f;  // the heroine's screen position from Update
  f32 player_y = 0.0f;
  i32 last_hp = 0;     // number 38 at the previous Update
  f32 shake_x = 0.0f;  // offsets of the partly filled HP cell
  f32 shake_y = 0.0f;
  i32 shake_frames = 0;
  u8 save_lamp = 0;  // 1 = the lamp shows saving allowed
  i32 lamp_alpha = -24;
  f32 lamp_slide1 = 0.0f;  // horizontal offsets of the lamp's pieces
  f32 lamp_slide2 = 0.0f;
  f32 lamp_level = 1.0f;  // 1.0 standing; shrinks to flip the lamp, grows back
  u8 banner_on = 0;
  u8 result_rows_on = 0;  // the reward rows slide in while set
  u8 boss_shown = 0;      // follows bit 81
  u8 timer_shown = 0;     // follows bit 82
  // The equipment labels' heights, kept from one drawn frame to the next.
  f32 label_height_a = 0.0f;
  f32 label_height_b = 0.0f;

 private:
  // The elements of Draw; all but the last two queue into the skin sprite.
  void DrawEquipment();
  void DrawGauges();
  void DrawCounters();
  void DrawSaveLamp();
  void DrawMinimap();
  void DrawBossGauge();
  void DrawRoomTimer();
  void DrawBanner();
  void DrawResultRows();

  // The proximity fade of an element anchored at (ax, ay): a quarter when the
  // heroine stands on the anchor, whole from 192 pixels away.
  f32 Fade(f32 ax, f32 ay) const;
  // Queues dst and src in white at alpha (truncated, then its low 8 bits);
  // nothing when the alpha is 0 or less.
  void Queue(f32 alpha);
};

// --- the banner and the reward rows ----------------------------------------

// Counts down by 1 per update while the banner is on.
extern i32 BannerTimer;
// One per reward row: below 0 a delay, then grows while the rows show.
extern i32 ResultRowTimers[RESULT_ROW_COUNT];

// The pieces of the current banner.
struct BannerPieces {
  u8 kind = 0;  // 0 clear, 1 fail
  i32 phase[BANNER_PIECE_COUNT] = {};
  f32 x[BANNER_PIECE_COUNT] = {};
  f32 y[BANNER_PIECE_COUNT] = {};  // 240 for every piece
  f32 source_x[BANNER_PIECE_COUNT] = {};
  f32 source_y[BANNER_PIECE_COUNT] = {};
  f32 width[BANNER_PIECE_COUNT] = {};
  f32 height[BANNER_PIECE_COUNT] = {};  // 24 for every piece
  BannerPieces();
};
extern BannerPieces BannerLayout;

// The figures of the last room reward, written by the clear sequence and
// shown by the reward rows.
struct ClearRewardFigures {
  i32 base = 0;
  i32 factor83 = 0;  // 2 when no damage was taken, else 1
  i32 factor84 = 0;  // 2 when no magic was used
  i32 factor85 = 0;  // 2 when the dungeon card doubled the reward
  i32 scenario = 0;  // the scenario number
  i32 total = 0;
};
extern ClearRewardFigures ClearReward;
