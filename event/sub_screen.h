#pragma once
// The big windows an event opens into its sub-screen slots (title screen,
// weapon shop, auction, level-up, warp picker, adventure record, game over,
// dungeon title). The manager updates and draws them every frame; a window
// talks back to the script only by jumping it to labels with
// CEventManager::CtrlGoto.

#include "event/event_manager.h"
#include "platform/kit_types.h"

class CSprite2D;

class CSubScreen {
 public:
  CSubScreen(CEventManager* manager, CSprite2D* skin) : skin(skin), manager(manager) {}
  virtual ~CSubScreen() = default;
  CSubScreen(const CSubScreen&) = delete;
  CSubScreen& operator=(const CSubScreen&) = delete;

  // The command's argument, handed over on every step while the command
  // waits: act on a change only.
  virtual void SetState(i32 /*arg*/) {}
  // The window has reached the point at which the script may go on.
  virtual bool IsFinished() { return false; }
  // Once per frame; true when the window has closed (the manager deletes it).
  virtual bool Update() { return false; }
  virtual void Draw() {}

  CSprite2D* skin;
  CEventManager* manager;
};

// Makes the window of one slot for its command's argument. The windows fill
// the table as they are built; a slot without a maker cannot be opened.
using SubScreenMaker = CSubScreen* (*)(CEventManager* manager, CSprite2D* skin, i32 arg);
extern SubScreenMaker SubScreenMakers[SUB_SCREEN_COUNT];
