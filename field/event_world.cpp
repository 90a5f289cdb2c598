// The world's side of what events do to it.

#include "field/event_world.h"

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

}  // namespace EventWorld
