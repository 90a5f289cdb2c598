#pragma once
// Item drops: experience orbs and coins lying on the field until the heroine
// picks them up. The world holds a pool of 512; they all draw from one
// picture through one quad batch.

#include "platform/kit_types.h"

class CTexture;
class CSprite2D;

constexpr u8 DROP_FREE = 0;
constexpr u8 DROP_ORB_A = 1;  // experience orbs, spiralling in the two senses
constexpr u8 DROP_ORB_B = 2;
constexpr u8 DROP_COIN = 3;

// CDrop::flags
constexpr u8 DROP_BOUNCING = 0x1;
constexpr u8 DROP_SPINNING = 0x2;
constexpr u8 DROP_HOP = 0x4;    // hop when the timer reaches 0
constexpr u8 DROP_BURST = 0x8;  // burst toward the heroine when the timer reaches -24
constexpr u8 DROP_HOMING = 0x10;

// The glint of a coin runs through this many frames, two drawn frames a
// picture column.
constexpr i32 COIN_GLINT_FRAMES = 14;

class CDrop {
 public:
  // Takes a free record into use: a drop that starts bouncing and spinning
  // at (x, y), heading along angle at speed (negative: backwards first).
  // Nothing happens when the record is in use. Draws one random number.
  void Init(u8 drop_type, i32 drop_value, f32 drop_x, f32 drop_y, u32 drop_angle, f32 drop_speed);

  bool IsFree() const { return type == DROP_FREE; }
  bool IsCoin() const { return type == DROP_COIN; }

  // One frame of movement: orbs fly to the heroine, coins bounce and slide.
  void Update();
  void UpdateOrb();
  void UpdateCoin();
  // Queues the drop into the drop sprite at offset (ox, oy).
  void Draw(i32 ox, i32 oy) const;

  u8 type = DROP_FREE;
  u8 flags = 0;
  i32 value = 0;  // experience or money it is worth
  i32 anim = 0;   // coin glint frame 0..13
  i32 timer = 0;  // counts down every coin update
  f32 x = 0.0f, y = 0.0f;
  f32 height = 0.0f;  // coin height above the ground
  f32 vz = 0.0f;      // coin vertical speed
  u32 heading = 0;    // 2048 a turn
  f32 speed = 0.0f;   // along the heading; may be negative
  u32 spin = 0;       // drawing rotation, 65536 a turn
};

// The drops' picture (item.bmp) and their quad batch: made by LoadDropSprites
// at the game loop's set-up (a second call makes them anew) and released by
// ReleaseDropSprites when the loop ends. Null before and after.
extern CTexture* DropTexture;
extern CSprite2D* DropSprite;
void LoadDropSprites();
void ReleaseDropSprites();
// Renders the drop sprite's flushed queue.
void FlushDropSprites();
