#include "field/field_hooks.h"

#include "app/game_hooks.h"
#include "field/field.h"

namespace {

// The world is far too large for the loop's stack; it lives on the heap for
// the loop's lifetime and sets World itself.
void CreateWorld() {
  delete World;
  new CField;
}

void DestroyWorld() { delete World; }

void FieldFrame() {
  if (World) RunFieldFrame();
}

void UpdateWorldSpeed() {
  if (World) World->UpdateSpeed();
}

void RedrawWorld() {
  if (World) World->Redraw(HUD_REUSE_MODE);
}

}  // namespace

void InstallFieldHooks() {
  Hooks.createWorld = CreateWorld;
  Hooks.destroyWorld = DestroyWorld;
  Hooks.fieldFrame = FieldFrame;
  Hooks.updateSpeed = UpdateWorldSpeed;
  Hooks.redraw = RedrawWorld;
}
