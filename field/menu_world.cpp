// The world's side of what the status menu does to it.

#include "field/menu_world.h"

#include "field/field.h"
#include "field/chara/value_functions.h"

namespace MenuWorld {

void StoreAllyStates() {
  if (World) World->StoreAllyStates();
}

void CaptureDimmed() {
  if (World) World->Redraw(1);
}

CSurface* CaptureSurface() { return ::CaptureSurface; }

void SetHeroineValue(i32 valueId, i32 value) {
  if (PlayerChara) CallValueFunc(PlayerChara, valueId, value);
}

i32 HeroineValue(i32 valueId, i32 absent) {
  return PlayerChara ? ReadValue(PlayerChara, valueId) : absent;
}

void ApplyPlayerSetup() {
  if (World) World->ApplyPlayerSetup();
}

}  // namespace MenuWorld
