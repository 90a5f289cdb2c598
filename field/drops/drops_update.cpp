// The drops lying on the field: the frame's update, the heroine picking them
// up, their drawing, calling the coins to her and the slide of the screen.

#include <algorithm>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_tables.h"
#include "app/math_utils.h"
#include "app/sound.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "field/spawn/spawn.h"
#include "field/chara/value_functions.h"
#include "platform/kit3d.h"

namespace {

constexpr f32 kReach = 64.0f;    // no farther than this from her hit centre
constexpr f32 kTouch = 16.0f;    // and this close to her centre or her feet
constexpr f32 kTooHigh = 48.0f;  // a coin flying this high passes over her
constexpr i32 kWaveStep = 64;    // attracted coins hop one frame later each 64 pixels out

// The floating amount shown where a drop was taken, and its style.
constexpr u8 kAmountEffect = 7;
constexpr u32 kAmountExp = 80;
constexpr u32 kAmountSmallCoin = 81;  // worth below 10
constexpr u32 kAmountCoin = 82;
constexpr u32 kAmountBigCoin = 83;  // worth 100 or more
constexpr i32 kBigCoinFrom = 100;
constexpr i32 kSmallCoinBelow = 10;

constexpr i32 kSeOrb = 21;
constexpr i32 kSeCoin = 23;

CChara* LiveHeroine() {
  CChara* h = PlayerChara;
  return h && h->IsLive() ? h : nullptr;
}

// What the flag store holds plus a drop's worth, kept inside the i32 range;
// the value function caps it further.
i32 Plus(i32 held, i32 worth) {
  const i64 sum = static_cast<i64>(held) + worth;
  return static_cast<i32>(std::clamp<i64>(sum, INT32_MIN, INT32_MAX));
}

u32 CoinAmountStyle(i32 worth) {
  if (worth < kSmallCoinBelow) return kAmountSmallCoin;
  if (worth >= kBigCoinFrom) return kAmountBigCoin;
  return kAmountCoin;
}

}  // namespace

void CField::UpdateDrops() {
  for (CDrop& d : drops) {
    if (!d.IsFree()) d.Update();
  }
}

void CField::PickUpDrops() {
  CChara* h = LiveHeroine();
  if (!h) return;
  for (CDrop& d : drops) {
    if (d.IsFree()) continue;
    const i32 dx = TruncateToI32(d.x - h->pos_x);
    const f32 centre = GetDistance(dx, TruncateToI32(d.y - (h->pos_y - h->hitarea_cent)));
    if (!(centre < kReach)) continue;
    if (!(centre < kTouch || GetDistance(dx, TruncateToI32(d.y - h->pos_y)) < kTouch)) continue;
    if (!(d.height < kTooHigh)) continue;

    const i32 ex = TruncateToI32(d.x), ey = TruncateToI32(d.y);
    if (d.IsCoin()) {
      CallValueFunc(h, VAL_money, Plus(GameFlags->GetNum(NUM_money), d.value));
      SpawnEffect(kAmountEffect, h, 0, ex, ey, CoinAmountStyle(d.value));
      PlaySE(kSeCoin);
    } else {
      CallValueFunc(h, VAL_exp, Plus(GameFlags->GetNum(NUM_exp), d.value));
      SpawnEffect(kAmountEffect, h, 0, ex, ey, kAmountExp);
      PlaySE(kSeOrb);
    }
    d.type = DROP_FREE;
  }
}

void CField::DrawDrops(i32 ox, i32 oy) {
  Kit3D::SetTextureFilter(1);
  Kit3D::SetBlendType(1);
  QueueDrops(ox, oy);
  FlushDropSprites();
}

void CField::QueueDrops(i32 ox, i32 oy) {
  CSprite2D::ClearQueue(DropSprite);
  for (const CDrop& d : drops) {
    if (!d.IsFree()) d.Draw(ox, oy);
  }
  CSprite2D::FlushQueue(DropSprite);
}

void CField::AttractDrops(i32 mode) {
  if (mode == 1) {
    // The coins hop in a wave running out from the heroine; without her on
    // the field there is no wave.
    const CChara* h = LiveHeroine();
    if (!h) return;
    for (CDrop& d : drops) {
      if (!d.IsCoin()) continue;
      d.flags &= static_cast<u8>(~(DROP_BURST | DROP_HOMING));
      d.flags |= DROP_HOP;
      const f32 reach = GetDistance(TruncateToI32(d.x - h->pos_x), TruncateToI32(d.y - h->pos_y));
      d.timer = TruncateToI32(reach) / kWaveStep + 1;
    }
    return;
  }
  // They burst toward her 24 frames after they were dropped, or at once when
  // older.
  for (CDrop& d : drops) {
    if (d.IsCoin()) d.flags |= DROP_BURST;
  }
  map.mapflug |= MAPFLUG_ITEM_GET;
}

void CField::ScrollDrops(i32 dx, i32 dy) {
  for (CDrop& d : drops) {
    if (d.IsFree()) continue;
    if (d.IsCoin() && !(d.flags & DROP_HOMING)) {
      d.type = DROP_FREE;  // a coin lying on the block left behind
    } else {
      d.x -= static_cast<f32>(dx);
      d.y -= static_cast<f32>(dy);
    }
  }
}
