// The 36 room clear conditions by clear type, and the forced scroll of the
// two scrolling types.

#include <cmath>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "field/map/block_clear.h"
#include "field/field.h"
#include "field/hit_flags.h"
#include "field/map/map_flags.h"

namespace {

constexpr u8 kStillCode = 18;          // the art entry's objects stand still in a forced scroll
constexpr u8 kGridCode = 25;           // lands on the 64-pixel grid when a forced scroll ends
constexpr u8 kWrapCode = 0x72;         // wraps around the screen in a forced scroll
constexpr f32 kScrollAnchor = 320.0f;  // the heroine is held at this x
constexpr f32 kFarRight = 638.0f;      // charas placed this far right start at the edge
constexpr f32 kRightEdge = 640.0f;
constexpr f32 kWrapOut = -64.0f;
constexpr f32 kWrapSpan = 702.0f;
constexpr u16 kWrapFrameRight = 64;
constexpr u16 kWrapFrameLeft = 96;
constexpr f32 kGrid = 64.0f;
constexpr f32 kGridOffset = 40.0f;
// The scrolling blocks start their timer at 6119: the first frames of the
// check are the ones with this much or more left.
constexpr i32 kScrollStartTime = 6118;

bool NoEnemies() { return WorldMap->enemy_count == 0; }

bool NoLiveCode(u8 code) {
  for (const CChara& c : World->charas) {
    if (c.IsLive() && c.stay == code) return false;
  }
  return true;
}

// Attacks still flying stop hurting the heroine's side once the room is won.
void DisarmShots() {
  for (CChara& shot : World->shots) {
    if (shot.IsLive()) shot.flug_hit &= static_cast<u16>(~FLUG_HIT_HITS_HEROINE);
  }
}

bool Disarmed(bool cleared) {
  if (cleared) DisarmShots();
  return cleared;
}

bool NoArmed(u8 code) {
  for (const CChara& c : World->charas) {
    if (c.IsLive() && c.stay == code && (c.flug_hit & FLUG_HIT_ENEMY)) return false;
  }
  return true;
}

bool AllyNotEnemy(i32 code) {
  const CChara* ally = AllyCharas[code];
  return !ally || !(ally->flug_hit & FLUG_HIT_ENEMY);
}

// Moves every live chara but the art entry's, every effect, shot and drop by
// dx. The charas of the wrapping code come round from the other side.
void ShiftWorld(f32 dx, bool right) {
  for (CChara& c : World->charas) {
    if (!c.IsLive() || c.stay == kStillCode) continue;
    c.pos_x += dx;
    if (c.stay != kWrapCode) continue;
    if (right && c.pos_x < kWrapOut) {
      c.pos_x += kWrapSpan;
      if (c.motion == ACTIONB) {
        c.SetFrame(kWrapFrameRight, 1);
        c.trans = 255;
      }
    } else if (!right && c.pos_x > kRightEdge) {
      c.pos_x -= kWrapSpan;
      if (c.motion == ACTIONC) {
        c.SetFrame(kWrapFrameLeft, 1);
        c.trans = 255;
      }
    }
  }
  for (CChara& e : World->effects) {
    if (e.IsLive()) e.pos_x += dx;
  }
  for (CChara& s : World->shots) {
    if (s.IsLive()) s.pos_x += dx;
  }
  for (CDrop& d : World->drops) {
    if (!d.IsFree()) d.x += dx;
  }
}

// The screen follows the heroine one way only until the block has moved by
// FORCED_SCROLL_DISTANCE; then the grid charas settle and the block is
// cleared. Without a heroine there is nothing to follow.
bool ForcedScroll(bool right) {
  CField* w = World;
  const CChara* heroine = PlayerChara;
  if (!heroine || !heroine->IsLive()) return false;
  if (GameFlags->GetNum(NUM_f_time) >= kScrollStartTime) {
    w->scroll_left = FORCED_SCROLL_DISTANCE;
    for (CChara& c : w->charas) {
      if (c.pos_x >= kFarRight) c.pos_x = kRightEdge;
    }
  }
  f32 s = right ? heroine->pos_x - kScrollAnchor : kScrollAnchor - heroine->pos_x;
  if (s < 0.0f) s = 0.0f;
  ShiftWorld(right ? -s : s, right);
  w->scroll_left -= s;
  if (w->scroll_left > 0.0f) return false;
  for (CChara& c : w->charas) {
    if (!c.IsLive() || c.stay != kGridCode) continue;
    const f32 into = std::fmod(c.pos_x, kGrid);
    c.pos_x = right ? c.pos_x + kGrid - into + kGridOffset : c.pos_x - into - kGridOffset;
  }
  return true;
}

bool BlockClearNoEnemies() { return NoEnemies(); }
bool BlockClearSwitch() { return (WorldMap->mapflug & MAPFLUG_SWITCH) != 0; }

// Survive until the time is up: the timer ends this type with a clear.
bool BlockClearTimer() {
  if (GameFlags->GetNum(NUM_f_time) > 1) return false;
  GameFlags->SetNum(NUM_f_time, 1);
  return true;
}

bool BlockScrollRight() { return ForcedScroll(true); }
bool BlockScrollLeft() { return ForcedScroll(false); }
bool BlockNeverClear() { return false; }

// The enemies must fall while one of the protected charas still stands; once
// none does, the timer runs out on the next frame.
bool BlockClearCode50Alive() {
  bool standing = false;
  for (const CChara& c : World->charas) {
    if (c.IsLive() && (c.stay == 0x50 || c.stay == 0x51) && c.motion != DIE) standing = true;
  }
  if (!standing) {
    GameFlags->SetNum(NUM_f_time, 0);
    return false;
  }
  return NoEnemies();
}

bool BlockClearNoCode24() { return NoLiveCode(0x24); }
bool BlockClearNoCode20() { return NoLiveCode(0x20); }
bool BlockClearNoCode2C() { return NoLiveCode(0x2C); }
bool BlockClearNoCode2D() { return NoLiveCode(0x2D); }
bool BlockClearNoCode38() { return NoLiveCode(0x38); }
bool BlockClearNoCode39() { return NoLiveCode(0x39); }
bool BlockClearNoCode28() { return NoLiveCode(0x28); }
bool BlockClearNoCode29() { return NoLiveCode(0x29); }
bool BlockClearNoCode49() { return NoLiveCode(0x49); }
bool BlockClearNoCode36() { return NoLiveCode(0x36); }
bool BlockClearNoCode23() { return NoLiveCode(0x23); }
bool BlockClearNoCode3D() { return NoLiveCode(0x3D); }
bool BlockClearNoCode3E() { return NoLiveCode(0x3E); }
bool BlockClearNoArmed0C() { return Disarmed(NoArmed(0x0C)); }
bool BlockClearNoArmed0E() { return Disarmed(NoArmed(0x0E)); }
bool BlockClearAlly7() { return Disarmed(AllyNotEnemy(7)); }
bool BlockClearAlly5() { return Disarmed(AllyNotEnemy(5)); }
bool BlockClearAlly3() { return Disarmed(AllyNotEnemy(3)); }
bool BlockClearNoEnemiesDisarm() { return Disarmed(NoEnemies()); }

}  // namespace

const BlockClearCondition BlockClearTable[BLOCK_CLEAR_TYPE_COUNT] = {
    nullptr,                    // 0: cleared by the check itself
    BlockClearNoEnemies,        // 1
    BlockClearSwitch,           // 2
    BlockClearTimer,            // 3
    BlockScrollRight,           // 4
    BlockScrollLeft,            // 5
    BlockNeverClear,            // 6
    BlockClearCode50Alive,      // 7
    BlockClearNoCode24,         // 8
    BlockClearNoCode20,         // 9
    BlockClearNoCode2C,         // 10
    BlockClearNoCode2D,         // 11
    BlockClearNoCode38,         // 12
    BlockClearNoCode39,         // 13
    BlockClearNoCode28,         // 14
    BlockClearNoCode29,         // 15
    BlockClearNoCode49,         // 16
    BlockClearNoCode36,         // 17
    BlockClearNoCode23,         // 18
    BlockClearNoCode3D,         // 19
    BlockClearNoCode3E,         // 20
    nullptr,                    // 21
    nullptr,                    // 22
    nullptr,                    // 23
    BlockClearNoEnemies,        // 24
    BlockClearNoEnemies,        // 25
    BlockClearNoArmed0C,        // 26
    BlockClearNoEnemies,        // 27
    BlockClearNoArmed0C,        // 28
    BlockClearNoArmed0C,        // 29
    BlockClearNoEnemies,        // 30
    BlockClearNoArmed0E,        // 31
    BlockClearAlly7,            // 32
    BlockClearAlly5,            // 33
    BlockClearAlly3,            // 34
    BlockClearNoEnemiesDisarm,  // 35
};
