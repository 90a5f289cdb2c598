#pragma once
// The overlays of many small moving things: the falling particles under a
// veil (type 15), the layer that moves with the heroine and the drifting
// glows (types 18 and 20), the flock (type 19) and the flashes with their
// bursts of sparks (type 26). Their records live in buffers the effect owns,
// made when the type starts and freed at the next start.

#include "field/overlays/area_effect.h"
#include "field/overlays/overlay_layers.h"
#include "platform/kit_types.h"

// The effect types of this family.
constexpr u8 OVERLAY_FALLING = 15;
constexpr u8 OVERLAY_FOLLOW_LAYER = 18;
constexpr u8 OVERLAY_FLOCK = 19;
constexpr u8 OVERLAY_GLOWS = 20;
constexpr u8 OVERLAY_FLASHES = 26;

// The block the flock crosses and the areas whose own pictures type 20 draws.
constexpr u8 FLOCK_B1 = 7;
constexpr u8 FLOCK_B2 = 7;
constexpr u8 GLOW_AREA_LAYER = 0x48;  // the heroine's layer, as type 18
constexpr u8 GLOW_AREA_SOUNDS = 0x49;  // its own tint and the sound now and then
constexpr u8 GLOW_AREA_GLOWS = 0x4A;   // its own tint and the 16 glows

constexpr i32 FALLING_PARTICLE_COUNT = 128;
constexpr i32 FLYER_COUNT = 96;
constexpr i32 GLOW_COUNT = 16;
constexpr i32 SPARK_COUNT = 512;

// One falling particle: it circles on a widening ellipse about x 320 while it
// sinks and fades in toward the bottom.
struct FallingParticle {
  i32 alpha;   // computed each update
  u32 phaseA;  // twinkle
  u32 phaseB;  // sway
  f32 q;       // radius of the ellipse
  f32 speed;   // fall per frame
  f32 y;
};
struct OverlayDrops {
  FallingParticle p[FALLING_PARTICLE_COUNT];
};

// One flyer of the flock. Flyer 0's count is also the flock's clock.
struct Flyer {
  u8 active;
  f32 x, y;
  f32 scale_x, scale_y;
  f32 vx, vy;
  i32 count;  // animation count
};
struct OverlayMotes {
  Flyer f[FLYER_COUNT];
};

// One drifting glow.
struct Glow {
  u32 phaseA;
  u32 phaseB;
  u32 stepB;  // phase B's step per frame
  f32 x, y;
  u32 phaseC;  // bob
  f32 drift;   // per frame
  f32 size;    // size factor
};
struct OverlayGlows {
  Glow g[GLOW_COUNT];
};

// One spark of a burst.
struct Spark {
  u8 active;
  f32 x, y;
  u32 angle;  // 2048 a turn
  f32 speed;
  i32 life;
  i32 age;  // colour age
};
struct OverlaySparks {
  Spark s[SPARK_COUNT];
};

// Starts (or restarts) a falling particle at height y.
void InitFallingParticle(FallingParticle* p, f32 y);
// Sends `count` sparks out from (x, y) evenly round the circle, each into the
// first free record; sparks that find none are dropped.
void EmitSparkBurst(OverlaySparks* sparks, f32 x, f32 y, f32 speed, i32 count);

// A level computed in floats as a colour byte: truncated, then held in 0..255.
i32 OverlayByte(f32 v);
