#pragma once
// The world: one object for the whole run, holding the map of the current
// area, the pools of characters, shots and effects, the room snapshots, the
// area overlay effect, the item drops, the status display, the game speed and
// the screen shake. The rest of the program reaches it through the globals
// below.

#include <memory>

#include "field/overlays/area_effect.h"
#include "field/chara/chara.h"
#include "field/drops/drop.h"
#include "field/map/map.h"
#include "platform/kit_types.h"
#include "screens/hud/status_hud.h"

class CSurface;

constexpr i32 CHARA_POOL_SIZE = 64;  // slot 0 is kept for the heroine
constexpr i32 SHOT_POOL_SIZE = 512;
constexpr i32 EFFECT_POOL_SIZE = 256;
constexpr i32 DROP_POOL_SIZE = 512;
constexpr i32 NORMAL_GAME_SPEED = 60;  // frames per second
constexpr i8 HUD_REUSE_MODE = -1;      // CField::Redraw: draw with the mode of the last call

// The fixed chara entry slots every area load fills.
constexpr i8 SHOT_ENTRY_SLOT = 0;
constexpr i8 EFFECT_ENTRY_SLOT = 1;
constexpr i8 ART_A_ENTRY_SLOT = 2;
constexpr i8 ART_B_ENTRY_SLOT = 3;

// The heroine's fixed chara entry slot and the two frame files she is drawn
// from: the second when the sword of row SWORD_ROW_ALT_FRAMES is equipped.
constexpr i8 PLAYER_ENTRY_SLOT = 4;
constexpr i32 SWORD_ROW_ALT_FRAMES = 8;
constexpr const char* PLAYER_FRAME_FILE = "Frm01Yul.dat";
constexpr const char* PLAYER_FRAME_FILE_ALT = "Frm01Yul_.dat";

class CField {
 public:
  CField();
  ~CField();
  CField(const CField&) = delete;
  CField& operator=(const CField&) = delete;

  // --- areas ---
  // Loads area `area` and enters block (b1, b2); 255 in either coordinate
  // takes the area's start block. bgmFade is the fade time of the music when
  // it changes.
  void LoadArea(u8 area, u8 b1, u8 b2, u32 bgmFade);
  // Empties the world for a new area: the area's chara entries, the charas,
  // the snapshots, the shots and the effects (not the drops).
  void ClearArea();

  // --- pools ---
  // A character of `code` in the first free slot (slot 0 only for the
  // heroine); null when no slot is free or no entry has the code.
  CChara* CreateChara(u8 code, u16 frame, f32 x, f32 y, f32 z, CChara* target, u32 flug_ev);
  // A shot from tmpl in the first free record; null when all are live.
  CChara* CreateShot(CChara* tmpl);
  // An effect from tmpl in the first free record, starting at the effect
  // code start of its frame; nothing when all are live.
  void CreateEffect(CChara* tmpl);
  // One drop in the first free record, by the difficulty's rules.
  void CreateDrop(u8 type, i32 value, f32 x, f32 y, u32 angle, f32 speed);
  // Pays `amount` experience out as orbs flying from (x, y); angle -1 picks
  // one at random.
  void ScatterDrops(f32 x, f32 y, i32 amount, i32 angle, u32 victim_flags);
  // First chara entry slot with the code, -1 when none.
  i32 FindEntry(u8 code) const;
  void ClearShots();
  void ClearEffects();
  void ClearDrops();
  // Every live enemy turns to its DIE motion where its frame allows it.
  void KillEnemies();
  // Deletes the shots that hurt the heroine's side.
  void ClearEnemyShots();

  // --- pictures and state ---
  // Draws the field into CaptureSurface; hudMode 0 without the status
  // display, 1 with it dimmed, 2 or more with it; a negative mode reuses the
  // last one given (0 before any).
  void Redraw(i8 hudMode);
  // Draws the field at an offset.
  void Draw(i32 ox, i32 oy);
  // Writes the heroine's and every live ally's frame, place and talk number
  // into the flag store.
  void StoreAllyStates();
  // Matches the heroine's frame file to her sword and writes her stats from
  // the flag store and the equipment tables.
  void ApplyPlayerSetup();
  // The game speed in frames per second, and the frame limiter with it.
  void SetSpeed(u32 fps);
  // Once per frame in every mode: eases the game speed back to 60 in field
  // play and events, and counts the screen shake down.
  void UpdateSpeed();

  // --- the field frame ---
  // Runs one pool (KIND_CHARA, KIND_SHOT or KIND_EFFECT): the code of every
  // live record unless physicsOnly, then movement, then animation.
  void RunCharas(u8 kind, u8 physicsOnly);
  // Hit-mark decay and body contact between the characters.
  void CollideCharas();
  // Shots dying on walls and off the screen, and (unless noHits) shots
  // hitting characters.
  void CollideShots(u8 noHits);
  // One hit: damage, drops, the hit effect and sound, knock-back and marks.
  void Hit(CChara* victim, CChara* attacker);
  // Draws one pool in its order and with its batches.
  void DrawCharas(i32 ox, i32 oy, u8 kind);
  // A tile layer of the current block.
  void DrawMapLayer(i32 layer, i32 ox, i32 oy);

  // --- triggers that request game modes ---
  // Once per field frame after the hits: counts the current request's delay
  // down and runs the step events, the clear check, the exits and the menu
  // key.
  void CheckTriggers();
  void CheckStepEvent();
  void CheckBlockClear();
  void CheckBlockExit();
  void CheckMenuKey();
  // The heroine starts the talk of another character (its flug_ev).
  void StartTalk(CChara* other);

  // --- item drops ---
  // Moves every drop in use, in pool order.
  void UpdateDrops();
  // The heroine takes the drops she touches: their money or experience, the
  // floating amount and the sound. Nothing without her on the field.
  void PickUpDrops();
  // Draws every drop in use with the drop sprite, in one render.
  void DrawDrops(i32 ox, i32 oy);
  // Its first half: the drop sprite's queue made anew from the drops in use.
  void QueueDrops(i32 ox, i32 oy);
  // Calls the coins to the heroine: mode 1 makes them hop in a wave running
  // out from her, any other mode makes them burst toward her (and sets
  // item_get).
  void AttractDrops(i32 mode);
  // The screen slides by (dx, dy): the coins lying on the block left behind
  // are gone, the orbs and the coins flying home move with the picture.
  void ScrollDrops(i32 dx, i32 dy);

  // The snapshot record of chara slot `slot` of block (b1, b2): it keeps the
  // characters of a block the heroine has left (code 0: empty). Coordinates
  // outside the 8x8 grid or a slot outside the pool are a fatal error.
  CChara& Snapshot(u8 b1, u8 b2, i32 slot);

  CMap map;
  CChara charas[CHARA_POOL_SIZE];
  CChara shots[SHOT_POOL_SIZE];
  CChara effects[EFFECT_POOL_SIZE];
  // MAP_GRID x MAP_GRID x CHARA_POOL_SIZE records by [b1][b2][slot]; reach
  // them through Snapshot.
  std::unique_ptr<CChara[]> snapshots;
  CAreaEffect area_effect;
  CDrop drops[DROP_POOL_SIZE];
  CStatusHud hud;
  u32 draw_keys[CHARA_POOL_SIZE] = {};
  u32 game_speed = NORMAL_GAME_SPEED;
  u32 speed_frames = 0;  // frames run away from the normal speed
  i32 shake = 0;       // screen-shake frames left
  i8 redraw_mode = 0;  // the status display mode Redraw last took
  f32 scroll_left = 0.0f;  // distance the forced scroll of the block still has to go
};

// --- the world's globals ---------------------------------------------------

// One frame of field play, in the game loop's order: the pools, drops,
// overlay effect and map, the status display, the hits, the triggers and the
// drawing.
void RunFieldFrame();
// Its two halves: everything up to the triggers, and the drawing.
void FieldFrameUpdate();
void FieldFrameDraw();
// The status display's update at the heroine's hit centre (far off the
// screen when she is not on the field).
void UpdateHudAtHeroine();
// Sort order of CField::DrawCharas' keys: by their low 16 bits (the height).
i32 CompareDrawKey(u32 a, u32 b);

// The experience a defeated or struck chara pays for v: 1 for 1, else v / 2
// truncated toward zero.
i32 HalfOrOne(i32 v);

extern CField* World;
extern CMap* WorldMap;                     // World->map
extern CChara* PlayerChara;                // World->charas[0], the heroine whenever she exists
extern CChara* EvPntChara;                 // the talk partner of the running event
extern CChara* BossChara;                  // the chara the boss gauge shows, null for none
extern u8 LastStepEvent;                   // number of the last step event started
extern CChara* AllyCharas[CODE_ALLY_END];  // the live chara of each ally code 1..15
extern CSurface* CaptureSurface;           // 640x480: the captured field picture
