#include "field/field_hooks.h"

#include "app/game_hooks.h"
#include "field/field.h"
#include "screens/windows/anc_window.h"
#include "screens/windows/auction_window.h"
#include "screens/windows/dungeon_title.h"
#include "screens/windows/game_over.h"
#include "screens/windows/levelup_window.h"
#include "screens/title/title_screen.h"
#include "screens/windows/watch_window.h"
#include "screens/windows/weapon_shop_window.h"

namespace {

// The world is far too large for the loop's stack; it lives on the heap for
// the loop's lifetime and sets World itself.
void CreateWorld() {
  delete World;
  new CField;
}

// The loop's end: the world, then what the set-up loaded for it.
void DestroyWorld() {
  delete World;
  ReleaseDropSprites();
}

void FieldFrame() {
  if (World) RunFieldFrame();
}

void UpdateWorldSpeed() {
  if (World) World->UpdateSpeed();
}

void RedrawWorld() {
  if (World) World->Redraw(HUD_REUSE_MODE);
}

// The game modes' runners: methods of the status display inside the world.
bool RunMenu(u32) { return World->hud.RunMenuMode(); }
bool RunEvent(u32) { return World->hud.RunEventMode(); }
bool RunDeath(u32) { return World->hud.RunDeathMode(); }
bool RunScroll(u32 param) { return World->hud.RunScrollMode(param); }
bool RunBlockClear(u32 param) { return World->hud.RunBlockClearMode(param); }

}  // namespace

void InstallFieldHooks() {
  Hooks.createWorld = CreateWorld;
  Hooks.destroyWorld = DestroyWorld;
  Hooks.loadData = LoadDropSprites;
  Hooks.fieldFrame = FieldFrame;
  Hooks.updateSpeed = UpdateWorldSpeed;
  Hooks.redraw = RedrawWorld;

  // Every game mode and its runner; a mode without one finishes at once.
  Hooks.runners[NONE] = nullptr;               // field play: the field frame above
  Hooks.runners[STATUS] = RunMenu;             // the status menu
  Hooks.runners[SCROLL] = RunScroll;           // screen transitions and area changes
  Hooks.runners[DISTINYOVER] = RunBlockClear;  // the room clear or fail sequence
  Hooks.runners[EV] = RunEvent;                // event scripts
  Hooks.runners[DEATH] = RunDeath;             // the heroine's death, then its event

  // The windows the event commands open into their sub-screen slots.
  RegisterTitleScreen();
  RegisterLevelUpWindow();
  RegisterGameOver();
  RegisterWatchWindow();
  RegisterWeaponShopWindow();
  RegisterAuctionWindow();
  RegisterAncWindow();
  RegisterDungeonTitle();
}
