// Creating item drops by the difficulty's rules, and paying experience out as
// a spray of orbs.

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "field/field.h"

namespace {

// The hardest difficulty drops nothing outside locked blocks.
constexpr i32 kDropsOnlyWhenLockedAbove = 2;

bool DropsRefused() {
  return GameFlags->GetNum(NUM_difficult) > kDropsOnlyWhenLockedAbove &&
         !(WorldMap->mapflug & MAPFLUG_LOCKED);
}

CDrop* FirstFree(CDrop (&drops)[DROP_POOL_SIZE]) {
  for (CDrop& drop : drops) {
    if (drop.IsFree()) return &drop;
  }
  return nullptr;
}

}  // namespace

i32 HalfOrOne(i32 v) { return v == 1 ? 1 : v / 2; }

void CField::CreateDrop(u8 type, i32 value, f32 x, f32 y, u32 angle, f32 speed) {
  if (DropsRefused()) return;
  if (CDrop* drop = FirstFree(drops)) drop->Init(type, value, x, y, angle, speed);
  // A coin on the field means there is something to pick up again.
  if (type == DROP_COIN) WorldMap->mapflug &= ~MAPFLUG_ITEM_GET;
}

void CField::ScatterDrops(f32 x, f32 y, i32 amount, i32 angle, u32 victim_flags) {
  if (GameFlags->GetNum(NUM_difficult) > kDropsOnlyWhenLockedAbove &&
      (!(WorldMap->mapflug & MAPFLUG_LOCKED) || !(victim_flags & FLUG_HIT_ENEMY))) {
    return;
  }
  const u8 type = (GameRand() & 1) ? DROP_ORB_B : DROP_ORB_A;
  const u32 spin = static_cast<u32>((GameRand() & 511) - 256);
  const u32 sign = static_cast<u32>((GameRand() & 1) * 2 - 1);
  if (angle == -1) angle = GameRand() & 2047;

  // Big orbs first, then fives, then ones, fanning out with the running total;
  // the later an orb, the harder it flies back first. Once the pool is full
  // the rest of a large amount is not paid: no orb could take it.
  for (i32 t = 0; t < amount && FirstFree(drops);) {
    f32 speed = -8.0f - 0.5f * static_cast<f32>(t);
    if (speed < -12.0f) speed = -12.0f;
    const u32 direction = static_cast<u32>(angle) + static_cast<u32>(t) * spin * sign;
    const i32 left = amount - t;
    const i32 value = left > 20 ? 20 : left > 5 ? 5 : 1;
    CreateDrop(type, value, x, y, direction, speed);
    t += value;
  }
}

void CField::ClearDrops() {
  for (CDrop& drop : drops) drop.type = DROP_FREE;
}
