// A drop's own life: its start, the orbs' spiral to the heroine and the
// coins' glint, spin, bounce, slide, hop and burst.

#include "field/drops/drop.h"

#include <climits>

#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/field.h"

namespace {

constexpr f32 kOrbBackStep = 0.375f;  // an orb flying backwards slows by this
constexpr f32 kOrbStep = 0.5f;        // and then speeds up by this
constexpr f32 kOrbTopSpeed = 12.0f;
// An orb aims an eighth of a turn beside the heroine, so it spirals in.
constexpr i32 kOrbAside = 256;

constexpr i32 kGlintChance = 64;  // a lying coin starts to glint once in this many frames
constexpr u32 kSpinQuarter = 0x4000;
constexpr u32 kSpinBackQuarter = 0xC000;
constexpr f32 kHomingStep = 0.25f;
constexpr f32 kHomingTopSpeed = 16.0f;
constexpr f32 kHomingTurnBelow = 32.0f;  // a homing coin steers only below this height
constexpr f32 kSlideFriction = 0.125f;
constexpr f32 kGravity = 1.0f;
constexpr f32 kLanding = 0.03125f;  // just above the ground after a bounce
constexpr f32 kBounceLoss = 1.0f;
constexpr f32 kLowestBounce = 6.0f;  // a bounce slower than this is the last
constexpr f32 kHopSpeed = 6.5f;
constexpr i32 kBurstAt = -24;
constexpr i32 kSeBounce = 22;

// Coins stay on the block and a little around it.
constexpr f32 kMinX = -16.0f, kMaxX = 656.0f;
constexpr f32 kMinY = -32.0f, kMaxY = 512.0f;

constexpr u16 kSolid = 0x1 | 0x2;

// The heroine, when she is on the field.
const CChara* Heroine() {
  const CChara* h = PlayerChara;
  return h && h->IsLive() ? h : nullptr;
}

// The angle from (x, y) to the heroine's hit centre, 0..2047.
u32 AngleToHeroine(const CChara& h, f32 x, f32 y) {
  return static_cast<u32>(GetDirectionF(h.pos_x - x, h.pos_y - h.hitarea_cent - y)) & 0xFFFF;
}

bool Solid(f32 x, f32 y) { return (WorldMap->GetAttr(x, y) & kSolid) != 0; }

// A coordinate that ran into a solid cell goes back to one pixel before the
// cell it came from: below the cell's start when it moved forward (dir > 0),
// past its end otherwise.
f32 OutOfCell(f32 v, f32 dir) {
  const f32 cells = dir > 0.0f ? v / TILE_SIZE : v / TILE_SIZE + 1.0f;
  const i64 edge = static_cast<i64>(TruncateToI32(cells)) * TILE_SIZE;
  return static_cast<f32>(dir > 0.0f ? edge - 1 : edge + 1);
}

f32 Clamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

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

void CDrop::Update() {
  if (type == DROP_ORB_A || type == DROP_ORB_B) {
    UpdateOrb();
  } else if (type == DROP_COIN) {
    UpdateCoin();
  }
}

void CDrop::UpdateOrb() {
  if (speed < 0.0f) {
    speed += kOrbBackStep;
  } else if (speed < kOrbTopSpeed) {
    speed += kOrbStep;
  }
  // While it still flies backwards it keeps its heading. Without the heroine
  // on the field there is nobody to turn to.
  const CChara* h = Heroine();
  if (speed > 0.0f && h) {
    const u32 aside = type == DROP_ORB_A ? kOrbAside : static_cast<u32>(-kOrbAside);
    heading = AngleToHeroine(*h, x, y) + aside;
  }
  x += GetCos(static_cast<i32>(heading)) * speed;
  y += GetSin(static_cast<i32>(heading)) * speed;
}

void CDrop::UpdateCoin() {
  if (anim == 0) {
    if (GameRand() % kGlintChance == 0) anim = 1;
  } else {
    anim = (anim + 1) % COIN_GLINT_FRAMES;
  }

  const f32 cos = GetCos(static_cast<i32>(heading));
  // A quarter turn a frame, in the sense of the sideways motion.
  if (flags & DROP_SPINNING)
    spin = (spin + (cos > 0.0f ? kSpinQuarter : kSpinBackQuarter)) & 0xFFFF;

  if (flags & DROP_HOMING) {
    if (speed < kHomingTopSpeed) speed += kHomingStep;
    const CChara* h = Heroine();
    if (height < kHomingTurnBelow && h) heading = AngleToHeroine(*h, x, y);
    x += GetCos(static_cast<i32>(heading)) * speed;
    y += GetSin(static_cast<i32>(heading)) * speed;
  } else {
    ApproachZeroF(&speed, kSlideFriction);
    x += cos * speed;
    if (Solid(x, y)) x = OutOfCell(x, cos);
    const f32 sin = GetSin(static_cast<i32>(heading));
    y += sin * speed;
    if (Solid(x, y)) y = OutOfCell(y, sin);
    x = Clamp(x, kMinX, kMaxX);
    y = Clamp(y, kMinY, kMaxY);
  }

  if (flags & DROP_BOUNCING) {
    vz -= kGravity;
    height += vz;
    if (height < 0.0f) {
      height = kLanding;
      ApproachZeroF(&vz, kBounceLoss);
      vz = -vz;
      PlaySE(kSeBounce);
      if (vz < kLowestBounce) {
        flags &= static_cast<u8>(~(DROP_BOUNCING | DROP_SPINNING));
        spin = 0;
      }
    }
  }

  // The timer stops at the bottom of its range rather than wrap round to a
  // second hop.
  if (timer > INT_MIN) --timer;
  if (timer == 0 && (flags & DROP_HOP)) {
    vz = kHopSpeed;
    flags |= DROP_BOUNCING | DROP_SPINNING;
  } else if (timer <= kBurstAt && (flags & DROP_BURST)) {
    vz = static_cast<f32>(GameRand() % 10 + 2);
    speed = static_cast<f32>(GameRand() % 6 + 4);
    flags |= DROP_BOUNCING | DROP_HOMING;
    flags &= static_cast<u8>(~DROP_BURST);
  }
}
