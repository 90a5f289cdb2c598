// The world's side of what events do to it.

#include "field/event_world.h"

#include <limits>

#include "app/data_reader.h"
#include "app/game_rand.h"
#include "app/math_utils.h"
#include "field/field.h"
#include "field/hit_flags.h"
#include "field/spawn/spawn.h"
#include "field/chara/value_functions.h"

namespace EventWorld {

// One-line forwards to the world's own members, used without a null check on World; RunCharas gets
// 1 for characters and 0 for shots and effects as its second argument.
void SetSpeed(u32 fps) { World->SetSpeed(fps); }
void MoveCharas() { World->RunCharas(KIND_CHARA, 1); }
void RunShots() { World->RunCharas(KIND_SHOT, 0); }
void RunEffects() { World->RunCharas(KIND_EFFECT, 0); }
void TickMap() { World->map.Tick(); }
void UpdateDrops() { World->UpdateDrops(); }
void PickUpDrops() { World->PickUpDrops(); }
void UpdateAreaEffect() { World->area_effect.Update(0); }
void CollideShots(bool noHits) { World->CollideShots(noHits ? 1 : 0); }
void UpdateHud() { UpdateHudAtHeroine(); }
void DrawHud(u8 dim) { World->hud.Draw(dim); }
void DrawField() { World->Draw(0, 0); }
void Capture(i8 hudMode) { World->Redraw(hudMode); }
// The :: reaches the global surface of the same name; without it the function would name itself.
CSurface* CaptureSurface() { return ::CaptureSurface; }
u8 ClearType() { return World->map.CurrentBlock().clear_type; }
u32 GameoverLabel() { return World->map.CurrentBlock().gameover_label; }
void SetShake(i32 frames) { World->shake = frames; }

// Slot 0 and anything from CODE_ALLY_END up are refused, as is an empty slot; *out is written only
// when true is returned.
bool AllyValue(i32 selector, i32 valueId, i32* out) {
  if (selector < 1 || selector >= CODE_ALLY_END || !AllyCharas[selector]) return false;
  *out = ReadValue(AllyCharas[selector], valueId);
  return true;
}

// Does nothing when there is no heroine or her record is not live.
void AnimateHeroine() {
  if (PlayerChara && PlayerChara->IsLive()) PlayerChara->Animate(0);
}

void StopHeroine() {
  if (PlayerChara && PlayerChara->IsLive()) PlayerChara->ChangeMotion(STOPA, 1);
}

namespace {

// Summed in 64 bits so the result stops at the i32 limits instead of wrapping: INT32_MAX + 1 gives
// INT32_MAX.
i32 AddSaturated(i32 a, i32 b) {
  const i64 sum = static_cast<i64>(a) + b;
  if (sum > std::numeric_limits<i32>::max()) return std::numeric_limits<i32>::max();
  if (sum < std::numeric_limits<i32>::min()) return std::numeric_limits<i32>::min();
  return static_cast<i32>(sum);
}

// Reads the current value and writes the sum back through the value function, so the write gets
// that value's own caps and bookkeeping.
void AddValue(CChara* c, i32 valueId, i32 amount) {
  CallValueFunc(c, valueId, AddSaturated(ReadValue(c, valueId), amount));
}

}  // namespace

// Returns 0 without a world.
i32 MapCode() {
  if (!World) return 0;
  return ::MapCode(World->map.area, World->map.b1, World->map.b2);
}

u32 MapFlug() { return World ? World->map.mapflug : 0; }

// Matches records by stay alone, live or not, unlike ForCharasOf further down; CODE_FREE never
// matches.
bool HasCharaOfCode(u8 code) {
  if (!World || code == CODE_FREE) return false;
  for (const CChara& c : World->charas) {
    if (c.stay == code) return true;
  }
  return false;
}

// Only the first matching record is read; *out is left untouched when false is returned.
bool CharaValue(u8 code, i32 valueId, i32* out) {
  if (!World || code == CODE_FREE) return false;
  for (CChara& c : World->charas) {
    if (c.stay == code) {
      *out = ReadValue(&c, valueId);
      return true;
    }
  }
  return false;
}

// Every record with the code gets the write, one after another.
void WriteCharasValue(u8 code, i32 valueId, i32 v) {
  if (!World || code == CODE_FREE) return;
  for (CChara& c : World->charas) {
    if (c.stay == code) CallValueFunc(&c, valueId, v);
  }
}

void AddCharasValue(u8 code, i32 valueId, i32 amount) {
  if (!World || code == CODE_FREE) return;
  for (CChara& c : World->charas) {
    if (c.stay == code) AddValue(&c, valueId, amount);
  }
}

// Nothing happens while no event-point character is set.
void WriteEvPntValue(i32 valueId, i32 v) {
  if (EvPntChara) CallValueFunc(EvPntChara, valueId, v);
}

void AddEvPntValue(i32 valueId, i32 amount) {
  if (EvPntChara) AddValue(EvPntChara, valueId, amount);
}

void StoreAllyStates() {
  if (World) World->StoreAllyStates();
}

// The trans reset is applied only when CreateChara returned a record.
void CreateGlyph(u8 code, u16 frame, f32 x, f32 y) {
  if (!World) return;
  CChara* c = World->CreateChara(code, frame, x, y, 0.0f, nullptr, 0);
  if (c) c->trans = 0;
}

}  // namespace EventWorld

// --- the character, area and effect commands ------------------------------

namespace EventWorld {

namespace {

// The chance in 256 that a converted shot's coin is worth 10.
constexpr i32 kRichCoinChanceLocked = 96;
constexpr i32 kRichCoinChance = 4;
constexpr i32 kRichCoin = 10;
constexpr i32 kPlainCoin = 1;
// The frame a converted shot shows while its code fades it out.
constexpr u32 kConvertedShotFrame = 4;
// AttractDrops takes any mode other than 1 as the burst: all coins burst toward the heroine and
// the map's item-get bit is set.
constexpr i32 kAttractBurst = 2;

// Same clamp as AddSaturated, for a sum already taken in 64 bits.
i32 ClampToI32(i64 v) {
  if (v > std::numeric_limits<i32>::max()) return std::numeric_limits<i32>::max();
  if (v < std::numeric_limits<i32>::min()) return std::numeric_limits<i32>::min();
  return static_cast<i32>(v);
}

// Calls f on every live field character of the code; code 0 is a free
// record and matches nothing. Each record is checked as it comes, so one
// that an earlier call deleted is passed over.
template <typename F>
void ForCharasOf(u8 code, F&& f) {
  if (!World || code == CODE_FREE) return;
  for (CChara& c : World->charas) {
    if (c.IsLive() && c.stay == code) f(c);
  }
}

// Walks the shot records, passing over those not live.
template <typename F>
void ForLiveShots(F&& f) {
  if (!World) return;
  for (CChara& s : World->shots) {
    if (s.IsLive()) f(s);
  }
}

}  // namespace

// Only the heroine's and allies' codes are answered, and only for a live record; *out is filled
// only on true.
bool GetAllyPlace(i32 code, AllyPlace* out) {
  if (!World || code < CODE_PLAYER || code >= CODE_ALLY_END) return false;
  const CChara* c = AllyCharas[code];
  if (!c || !c->IsLive()) return false;
  const FrameInfo& f = c->Frame();
  // Rounds the facing to the nearest of direc_max sectors, half a sector being 128 when direc_max
  // is 8: with direc_max 8, direc 1900 gives (2028 * 8) >> 11 = 7, and direc 2000 wraps to 80 and
  // gives 0.
  const u32 run = (((c->direc + 128u) & 2047u) * f.direc_max) >> 11;
  out->map_code = MapCode();
  out->stand_frame = c->GetDirFrame();
  out->facing_frame = static_cast<i32>(c->frame_stopA + run * f.direc_frames);
  out->frame_num = c->frame_num;
  out->x = TruncateToI32(c->pos_x);
  out->y = TruncateToI32(c->pos_y);
  out->flug_ev = c->flug_ev;
  return true;
}

// Clears the step event last recorded in LastStepEvent on the current block.
void ClearStepEvent() {
  if (World) World->map.CurrentBlock().ClearStepEvent(LastStepEvent);
}

void SpawnChara(u8 code, u16 frame, f32 x, f32 y) {
  if (World) World->CreateChara(code, frame, x, y, 0.0f, nullptr, 0);
}

void DeleteCharas(u8 code) {
  ForCharasOf(code, [](CChara& c) { c.Delete(); });
}

void SpawnEffectAtHeroine(u8 type, i32 x, i32 y) {
  if (World && PlayerChara && PlayerChara->IsLive()) SpawnEffect(type, PlayerChara, 0, x, y, 0);
}

// Codes outside 1..255 are rejected before the cast to u8; the position plus offset is taken in 64
// bits and clamped, so a large dx cannot wrap.
void SpawnEffectAtCharas(u8 type, i32 code, i32 dx, i32 dy) {
  if (code <= CODE_FREE || code > 0xFF) return;
  ForCharasOf(static_cast<u8>(code), [&](CChara& c) {
    const i32 x = ClampToI32(static_cast<i64>(TruncateToI32(c.pos_x)) + dx);
    const i32 y = ClampToI32(static_cast<i64>(TruncateToI32(c.pos_y)) + dy);
    SpawnEffect(type, &c, 0, x, y, 0);
  });
}

// Only live shots that hit the heroine and do not pierce become coins; a coin is worth 10 with
// chance 96 in 256 on a locked block, else 4 in 256, and flies within 128 units either side of the
// shot's angle at its speed.
void ShotsToCoins() {
  if (!World) return;
  const i32 chance =
      (World->map.mapflug & MAPFLUG_LOCKED) ? kRichCoinChanceLocked : kRichCoinChance;
  ForLiveShots([&](CChara& s) {
    if (!(s.flug_hit & FLUG_HIT_HITS_HEROINE) || (s.flug_hit & FLUG_HIT_PIERCING)) return;
    const i32 worth = (GameRand() & 255) < chance ? kRichCoin : kPlainCoin;
    const u32 angle = s.angle - 128u + static_cast<u32>(GameRand() & 255);
    World->CreateDrop(DROP_COIN, worth, s.pos_x, s.pos_y, angle, s.speed);
    // The shot plays out harmlessly from the start of the shots' code.
    s.SetFrame(kConvertedShotFrame, 1);
    // Restarting pc at 0 with flug_hit cleared lets the shot run its code again while hitting
    // nothing.
    s.pc = 0;
    s.flug_hit = 0;
    s.speed = s.speed / 2.0f;
    s.wide_x = 1.0f;
    s.wide_y = 1.0f;
  });
  // Called once after the whole pass, so every coin just made is marked to burst too.
  World->AttractDrops(kAttractBurst);
}

void StopAllCharas() {
  if (!World) return;
  for (CChara& c : World->charas) {
    if (c.IsLive()) c.ChangeMotion(STOPA, 0);
  }
}

// DASH_VALUE leaves a setting as it is; speed comes in 256ths, so 512 gives 2.0. The velocity is
// recomputed unless both angle and speed are -1.
void SetCharas(u8 code, i32 motion, i32 direc, i32 angle, i32 speed) {
  ForCharasOf(code, [&](CChara& c) {
    if (motion != DASH_VALUE) c.ChangeMotion(static_cast<u32>(motion), 1);
    if (direc != DASH_VALUE) c.direc = static_cast<u32>(direc);
    if (angle != DASH_VALUE) c.angle = static_cast<u32>(angle);
    if (speed != DASH_VALUE) c.speed = static_cast<f32>(speed) / 256.0f;
    if (angle != -1 || speed != -1) c.SetVelocityFromAngle();
  });
}

// The direction frame is updated before the move, from the facing the character has before it
// moves.
void StepCharas(u8 code) {
  ForCharasOf(code, [](CChara& c) {
    c.UpdateDirFrame();
    c.Move(1);
  });
}

// CODE_SHOT selects every live shot, animated with 1; other codes animate matching characters with
// 0.
void AnimateCharas(u8 code) {
  if (code == CODE_SHOT) {
    ForLiveShots([](CChara& s) { s.Animate(1); });
  } else {
    ForCharasOf(code, [](CChara& c) { c.Animate(0); });
  }
}

void RunCharasCode(u8 code) {
  if (code == CODE_SHOT) {
    ForLiveShots([](CChara& s) { s.RunCode(); });
  } else {
    ForCharasOf(code, [](CChara& c) { c.RunCode(); });
  }
}

// Bits outside 0..31 are ignored so the shift stays defined.
void SetMapFlugBit(i32 bit, bool on) {
  if (!World || bit < 0 || bit > 31) return;
  if (on) {
    World->map.mapflug |= 1u << bit;
  } else {
    World->map.mapflug &= ~(1u << bit);
  }
}

// FindEntry gives a negative index when no entry has the code.
bool HasEntry(u8 code) { return World && World->FindEntry(code) >= 0; }

void LoadAllyEntry(u8 code, const char* frameFile, const char* motionFile) {
  LoadCharaEntry(code, frameFile, motionFile, -1);
}

void CreateAlly(u8 code, i32 frame, i32 x, i32 y, i32 flug_ev) {
  if (!World) return;
  World->CreateChara(code, static_cast<u16>(frame), static_cast<f32>(x), static_cast<f32>(y), 0.0f,
                     nullptr, static_cast<u32>(flug_ev));
}

void ApplyPlayerSetup() {
  if (World) World->ApplyPlayerSetup();
}

}  // namespace EventWorld
