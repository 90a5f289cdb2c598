// The world's side of what events do to it.

#include "field/event_world.h"

#include <limits>

#include "field/field.h"
#include "field/value_functions.h"

namespace EventWorld {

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
CSurface* CaptureSurface() { return ::CaptureSurface; }
u8 ClearType() { return World->map.CurrentBlock().clear_type; }
u32 GameoverLabel() { return World->map.CurrentBlock().gameover_label; }
void SetShake(i32 frames) { World->shake = frames; }

bool AllyValue(i32 selector, i32 valueId, i32* out) {
  if (selector < 1 || selector >= CODE_ALLY_END || !AllyCharas[selector]) return false;
  *out = ReadValue(AllyCharas[selector], valueId);
  return true;
}

void AnimateHeroine() {
  if (PlayerChara && PlayerChara->IsLive()) PlayerChara->Animate(0);
}

void StopHeroine() {
  if (PlayerChara && PlayerChara->IsLive()) PlayerChara->ChangeMotion(STOPA, 1);
}

namespace {

i32 AddSaturated(i32 a, i32 b) {
  const i64 sum = static_cast<i64>(a) + b;
  if (sum > std::numeric_limits<i32>::max()) return std::numeric_limits<i32>::max();
  if (sum < std::numeric_limits<i32>::min()) return std::numeric_limits<i32>::min();
  return static_cast<i32>(sum);
}

void AddValue(CChara* c, i32 valueId, i32 amount) {
  CallValueFunc(c, valueId, AddSaturated(ReadValue(c, valueId), amount));
}

}  // namespace

i32 MapCode() {
  if (!World) return 0;
  return ::MapCode(World->map.area, World->map.b1, World->map.b2);
}

u32 MapFlug() { return World ? World->map.mapflug : 0; }

bool HasCharaOfCode(u8 code) {
  if (!World || code == CODE_FREE) return false;
  for (const CChara& c : World->charas) {
    if (c.stay == code) return true;
  }
  return false;
}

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

void WriteEvPntValue(i32 valueId, i32 v) {
  if (EvPntChara) CallValueFunc(EvPntChara, valueId, v);
}

void AddEvPntValue(i32 valueId, i32 amount) {
  if (EvPntChara) AddValue(EvPntChara, valueId, amount);
}

void StoreAllyStates() {
  if (World) World->StoreAllyStates();
}

void CreateGlyph(u8 code, u16 frame, f32 x, f32 y) {
  if (!World) return;
  CChara* c = World->CreateChara(code, frame, x, y, 0.0f, nullptr, 0);
  if (c) c->trans = 0;
}

}  // namespace EventWorld
