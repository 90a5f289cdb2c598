#include "field/drop.h"

#include "app/game_rand.h"

void CDrop::Init(u8 drop_type, i32 drop_value, f32 drop_x, f32 drop_y, u32 drop_angle,
                 f32 drop_speed) {
  if (type != DROP_FREE) return;
  type = drop_type;
  value = drop_value;
  x = drop_x;
  y = drop_y;
  heading = drop_angle;
  speed = drop_speed;
  flags = DROP_BOUNCING | DROP_SPINNING;
  anim = 0;
  timer = 0;
  height = 0.0f;
  spin = 0;
  // A first jump of 7 or 8 (whole steps: the quarter is an integer division).
  vz = static_cast<f32>(7 + (GameRand() & 7) / 4);
}
