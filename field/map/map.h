#pragma once
// The map of the current area: its 8x8 blocks of 20x15 tiles, the current
// block with its flag word, and the tile drawing. One lives in the world
// (CField::map, reached through WorldMap).

#include "field/map/map_flags.h"
#include "platform/kit_types.h"

class CTexture;
class CSprite2D;
struct AreaData;

constexpr i32 MAP_GRID = 8;        // blocks per row and column of an area
constexpr i32 BLOCK_COLUMNS = 20;  // tiles per block row
constexpr i32 BLOCK_ROWS = 15;     // tile rows per block
constexpr i32 TILE_SIZE = 32;      // pixels
constexpr i32 TILE_LAYER_COUNT = 3;
constexpr i32 BLOCK_OBJECT_COUNT = 64;                  // placed objects per block
constexpr i32 EXIT_DIRECTION_COUNT = 4;                 // 0 up, 1 right, 2 down, 3 left
constexpr i32 BLOCK_WIDTH = BLOCK_COLUMNS * TILE_SIZE;  // 640
constexpr i32 BLOCK_HEIGHT = BLOCK_ROWS * TILE_SIZE;    // 480
constexpr u32 MAP_SPRITE_VERTICES = 4800;               // 800 quads, two full layers and more

// The map code of a block: area << 8 | row << 4 | column. The flag store keeps
// the allies' places and the heroine's destination as map codes.
constexpr i32 MapCode(u8 area, u8 b1, u8 b2) { return area << 8 | b2 << 4 | b1; }

// A tile value: low byte the tileset cell's column, high byte its row, each in
// 32-pixel cells; 0 is no tile.
struct CMapBlock {
  u32 flags = 0;       // the initial mapflug
  u8 clear_type = 0;   // room clear condition 0..35
  i32 time_index = 0;  // below 0 no room timer, else (time_index + 1) x 120 frames
  u8 exit_area[EXIT_DIRECTION_COUNT] = {};  // 0 = no exit
  u8 exit_b1[EXIT_DIRECTION_COUNT] = {};
  u8 exit_b2[EXIT_DIRECTION_COUNT] = {};
  u8 exit_kind[EXIT_DIRECTION_COUNT] = {};  // transition kind
  u16 tiles[TILE_LAYER_COUNT][BLOCK_ROWS][BLOCK_COLUMNS] = {};
  u16 attr[BLOCK_ROWS][BLOCK_COLUMNS] = {};
  u8 obj_code[BLOCK_OBJECT_COUNT] = {};  // chara code, 0 = none
  // Below 16 a mask of the difficulties the object is present on; 16 or
  // more: present while flag bit 512 + condition is clear.
  u8 obj_cond[BLOCK_OBJECT_COUNT] = {};
  u8 obj_frame[BLOCK_OBJECT_COUNT] = {};
  i32 obj_x[BLOCK_OBJECT_COUNT] = {};
  i32 obj_y[BLOCK_OBJECT_COUNT] = {};
  u32 gameover_label = 0;  // label number the GAMEOVER event command jumps to here

  // Fills the block from block entry `entry` of the area file and its block
  // file (mpf\<name>). A bad entry or a missing, short or unsafe block file is
  // a fatal error.
  void LoadFile(const AreaData* data, u32 entry);
  // Draws one tile layer (0..2) of this block at offset (x, y) with sprite;
  // mask, when not null, is u8[20][15] by [column][row] and a 0 byte skips the
  // cell. Reads the area code, mapflug and frame counter of WorldMap.
  void DrawLayer(i32 layer, i32 x, i32 y, CSprite2D* sprite, const u8* mask) const;
  // Every attribute whose step-event number is n loses it.
  void ClearStepEvent(u8 n);
};

class CMap {
 public:
  CMap() = default;
  ~CMap();  // releases the tileset and the sprite
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;

  // Loads the tileset and the blocks of an area whose file is in data; sets
  // the difficulty bits 86..89.
  void LoadBlocks(u8 area_code, const AreaData* data);
  // Makes (b1, b2) the current block: restores its snapshot, places its
  // objects and the allies that stay there, queues its start event and starts
  // the room timer. Coordinates outside 0..7 are a fatal error.
  void EnterBlock(u8 block_b1, u8 block_b2);
  // Stores the charas of the current block in its snapshot (enemies) or the
  // flag store (allies) and removes them all.
  void LeaveBlock();
  // The attribute word of the current block at pixel (x, y), clamped to the
  // block; 0 everywhere in an upside-down block.
  u16 GetAttr(f32 x, f32 y) const;
  // One frame of the block's counter.
  void Tick();
  // Draws a layer of the current block with the map's sprite.
  void DrawLayer(i32 layer, i32 x, i32 y, const u8* mask) const;

  CMapBlock& CurrentBlock() { return blocks[b1][b2]; }
  const CMapBlock& CurrentBlock() const { return blocks[b1][b2]; }

  u8 area = 0;  // 0 = no area: nothing is drawn
  u8 b1 = 0;    // current block column 0..7
  u8 b2 = 0;    // current block row 0..7
  u32 bgm = 0;  // the area's music number
  u32 mapflug = 0;
  i32 enemy_count = 0;
  u32 counter = 0;  // frames since the block was entered
  CTexture* tileset = nullptr;
  CSprite2D* sprite = nullptr;
  CMapBlock blocks[MAP_GRID][MAP_GRID];  // [b1][b2]
};
