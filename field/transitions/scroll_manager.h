#pragma once
// Screen transitions: every change of block or area runs as game mode SCROLL.
// The manager captures the old screen, leaves the old block, loads the new
// block or area with the heroine just outside her arrival point, then plays
// one of ten transition kinds over the captured picture and the live new
// block while she (and her follower) walk in.
//
// The request's parameter is area << 16 | b2 << 12 | b1 << 8 | kind << 4 |
// direction: direction 0 up, 1 right, 2 down, 3 left, 4 or more none.
//
// The manager's methods live by kind: scroll_manager.cpp (construction, the
// runner, the walk-in, the dispatch), scroll_slide.cpp (kind 0),
// scroll_fade.cpp (kinds 2, 3, 4, 7, 8, 9), scroll_fall.cpp (kind 5),
// scroll_card.cpp (kind 1, the area card) and scroll_shatter.cpp (kind 6).

#include <memory>

#include "platform/kit_types.h"

class CChara;
class CEventManager;
class CSprite2D;
class CTexture;

// The ten kinds.
constexpr i32 SCROLL_SLIDE = 0;
constexpr i32 SCROLL_CARD = 1;
constexpr i32 SCROLL_CUT = 2;
constexpr i32 SCROLL_FADE_A = 3;
constexpr i32 SCROLL_SLOW_FADE_A = 4;
constexpr i32 SCROLL_FALL = 5;
constexpr i32 SCROLL_SHATTER = 6;
constexpr i32 SCROLL_FADE_B = 7;
constexpr i32 SCROLL_SLOW_FADE_B = 8;
constexpr i32 SCROLL_LONG_FADE_A = 9;
constexpr i32 SCROLL_KIND_COUNT = 10;

// The tiles of the area card (16 x 12 of 40 pixels) and of the shatter
// (20 x 15 of 32 pixels), indexed [column][row].
constexpr i32 SCROLL_TILE_COLUMNS = 20;
constexpr i32 SCROLL_TILE_ROWS = 15;
struct ScrollTile {
  f32 x = 0.0f, y = 0.0f;    // on screen
  f32 src_x = 0.0f, src_y = 0.0f;
  i32 target_column = 0, target_row = 0;
  u32 heading = 0;           // 2048 a turn
  f32 speed = 0.0f;
  i32 alpha = 0;
  i32 timer = 0;
  i32 sense = 0;             // area card: spin sense +1 or -1
};

// The area card's animated title picture, line and flash.
struct ScrollCardScalars {
  f32 picture_x = 150.0f, picture_y = 180.0f;
  i32 picture_alpha = 0;
  f32 line_x = 320.0f, line_y = 264.0f;
  f32 line_half = 0.0f;
  i32 line_alpha = 0;
  f32 flash_x = 320.0f, flash_y = 240.0f;
  f32 flash_width = 4096.0f, flash_height = 8.0f;
  i32 flash_alpha = 0;
};

class CScrollManager {
 public:
  CScrollManager(CSprite2D* skin, u16 map_code, i32 kind, i32 dir);
  ~CScrollManager();
  CScrollManager(const CScrollManager&) = delete;
  CScrollManager& operator=(const CScrollManager&) = delete;

  // One frame; true when the transition is done.
  bool Update();
  void Draw();
  // The heroine's (and follower's) walk to the arrival point; true when done.
  bool ArrivalWalk();

  // --- the kinds ---
  bool UpdateSlide();
  void DrawSlide();
  bool UpdateFade();
  void DrawFade();
  bool UpdateFall();
  void DrawFall();
  void InitCard();
  bool UpdateCard();
  void DrawCard();
  void InitShatter();
  bool UpdateShatter();
  void DrawShatter();

  std::unique_ptr<CEventManager> event;  // the shatter's magic-scroll event
  u8 arrived[SCROLL_TILE_COLUMNS][SCROLL_TILE_ROWS] = {};  // shatter: landed target cells
  CSprite2D* skin = nullptr;  // the status display's window skin
  u16 map_code = 0;           // area << 8 | b2 << 4 | b1
  i32 kind = 0;
  i32 dir = 0;
  i32 step = 0;
  u8 show_capture = 0;
  u8 phase = 0;
  i32 value = 0;
  i32 limit = 0;
  i32 counter = 0;
  i32 offset_x = 0, offset_y = 0;
  f32 target_x = 0.0f, target_y = 0.0f;
  f32 walk_x = 0.0f, walk_y = 0.0f;
  f32 follower_target_x = 0.0f, follower_target_y = 0.0f;
  f32 follower_walk_x = 0.0f, follower_walk_y = 0.0f;
  RectF dst{}, src{};
  // The area card's pictures and batches.
  CTexture* card_bg = nullptr;
  CTexture* card_picture = nullptr;
  CSprite2D* card_tiles = nullptr;    // 1536 vertices
  CSprite2D* card_sprite = nullptr;   // 64 vertices
  ScrollTile tiles[SCROLL_TILE_COLUMNS][SCROLL_TILE_ROWS] = {};
  ScrollCardScalars card;
  f32 fall_height = 0.0f;  // kind 5
  bool fall_sound_played = false;
  bool walk_started = false;  // the walk-in's first call is behind
};

// Marks the block visited for the status display's minimap in the areas that
// have one; clears the minimap bit elsewhere.
void MarkVisitedBlock(u8 area, u8 b1, u8 b2);

// The transition running now, null between transitions; a second one is
// refused.
extern CScrollManager* LiveScrollManager;

// The heroine and the follower (number 144, ally codes 2..15) when they are
// live on the field, else null. Looked up afresh every frame.
CChara* ScrollHeroine();
CChara* ScrollFollower();

// Copies the w x h pixels at (src_x, src_y) of the captured screen to
// (dst_x, dst_y) of the back buffer, clipped to both 640x480 pictures
// together; nothing when nothing is left.
void BlitCaptureRect(i32 src_x, i32 src_y, i32 dst_x, i32 dst_y, i32 w, i32 h);
// A 640x480 quad of the window skin's cell src at alpha (clamped to
// 0..255), alpha-blended over the back buffer.
void DrawSkinSwatch(CSprite2D* skin, const RectF& src, i32 alpha);
