// The event mode's frame around the script: what of the field keeps moving
// during an event, the windows' per-frame updates, the sub-screens, and the
// drawing by window kind.

#include <initializer_list>

#include "event/event_manager.h"
#include "event/sub_screen.h"
#include "field/event_world.h"
#include "platform/kit3d.h"

namespace {

constexpr u32 kNormalSpeed = 60;

}  // namespace

// Turning it on captures the field once, with the status display chosen by hudMode; turning it off
// only clears the flag, so the next freeze captures afresh.
void CEventManager::SetFieldFrozen(u8 on, i8 hudMode) {
  if (on) {
    drawsnap = 1;
    EventWorld::Capture(hudMode);
  } else {
    drawsnap = 0;
  }
}

// While frozen, the live field stops moving, but shot collisions and drop pickups still run
// whenever ani_move is set.
void CEventManager::Update() {
  if (windowKind != WINDOW_NONE) EventWorld::SetSpeed(kNormalSpeed);
  if (!drawsnap) {
    if (ani_move) {
      EventWorld::MoveCharas();
      EventWorld::RunShots();
      EventWorld::TickMap();
      EventWorld::UpdateDrops();
    }
    if (para_move) EventWorld::UpdateHud();
    EventWorld::RunEffects();
    EventWorld::UpdateAreaEffect();
  }
  if (ani_move) {
    // The argument is the inverse of the col_bullet switch.
    EventWorld::CollideShots(!col_bullet);
    EventWorld::PickUpDrops();
  }
  if (windowKind == WINDOW_MESSAGE) {
    UpdateChoiceCursor();
    UpdateKeyWaitCursor();
    UpdateFaces();
  } else if (windowKind == WINDOW_PICTURE) {
    EventWorld::UpdateHud();
  }
  // The dungeon title is only updated: its command deletes it.
  for (i32 slot = 0; slot < SUB_SCREEN_COUNT; ++slot) {
    // Bound by reference, so setting it to null empties the slot itself.
    CSubScreen*& s = subScreens[slot];
    if (!s) continue;
    const bool closed = s->Update();
    // A closed dungeon title stays in its slot and keeps updating until its own command deletes
    // it.
    if (closed && slot != SLOT_DUNGEON_TITLE) {
      delete s;
      s = nullptr;
    }
  }
}

// The field or its capture comes first, then game over and title below the window, then the
// remaining sub-screens on top.
void CEventManager::Draw() {
  if (drawsnap) {
    Kit3D::BlitToBackBuffer(nullptr, EventWorld::CaptureSurface(), nullptr);
  } else {
    EventWorld::DrawField();
  }
  if (subScreens[SLOT_GAMEOVER]) subScreens[SLOT_GAMEOVER]->Draw();
  if (subScreens[SLOT_TITLE]) subScreens[SLOT_TITLE]->Draw();
  switch (windowKind) {
    case WINDOW_MESSAGE:
      DrawMessageWindow();
      DrawChoiceHighlight();
      DrawText();
      DrawKeyWaitCursor();
      DrawFaces();
      break;
    case WINDOW_PICTURE:
      EventWorld::DrawHud(0);
      DrawPictureWindow();
      break;
    case WINDOW_ITEMNAME:
      DrawItemNameWindow();
      DrawText();
      EventWorld::DrawHud(0);
      break;
    case WINDOW_TEXT:
      DrawText();
      break;
    case WINDOW_NONE:
      DrawText();
      // While frozen, the captured image stands in for the field, so the live HUD is not drawn
      // over it.
      if (!drawsnap) EventWorld::DrawHud(0);
      break;
    // WINDOW_FULLSCREEN ends here: the full-screen sub-screen draws everything itself.
    default:
      break;
  }
  for (i32 slot : {SLOT_WEAPON_SHOP, SLOT_AUCTION, SLOT_LEVELUP, SLOT_ANC, SLOT_WATCH,
                   SLOT_DUNGEON_TITLE}) {
    if (subScreens[slot]) subScreens[slot]->Draw();
  }
}
