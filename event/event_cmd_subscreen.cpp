// The commands that open the big windows into the sub-screen slots and wait
// on them. A window moves the script on by jumping it to its labels; these
// commands only create the window, hand it their argument and go on once the
// window says the script may.

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "event/event_manager.h"
#include "event/sub_screen.h"
#include "field/event_world.h"

SubScreenMaker SubScreenMakers[SUB_SCREEN_COUNT];

namespace {

// The restart labels of GAMEOVER 10: on the hardest difficulty always one,
// otherwise the current block's.
constexpr i32 kHardestDifficulty = 3;
constexpr u32 kHardestRestartLabel = 0x40FFFF02;
constexpr u32 kRestartLabelBase = 0x40000000;

}  // namespace

CSubScreen* CEventManager::OpenSubScreen(i32 slot, i32 arg) {
  CSubScreen*& s = subScreens[slot];
  if (!s) {
    const SubScreenMaker make = SubScreenMakers[slot];
    if (!make) {
      ScriptError(pc, "このウインドウはまだ開けません。");
    }
    s = make(this, skin, arg);
  }
  return s;
}

void CEventManager::ResetWait() {
  waitCount = 0;
  textClock = 1.0f;
}

bool CEventManager::Cmd_TITLE() {
  OpenSubScreen(SLOT_TITLE, 0);
  Advance();
  return true;
}

// The shop moves the script itself, with its labels.
bool CEventManager::Cmd_WEAPON_SHOP() {
  const i32 arg = ArgI32(2);
  OpenSubScreen(SLOT_WEAPON_SHOP, arg)->SetState(arg);
  return false;
}

bool CEventManager::Cmd_AUCTION() {
  const i32 arg = ArgI32(2);
  CSubScreen* open = subScreens[SLOT_AUCTION];
  switch (arg) {
    case 0:
    case 1: {
      CSubScreen* s = OpenSubScreen(SLOT_AUCTION, arg);
      s->SetState(arg);
      if (!s->IsFinished()) return false;
      ResetWait();
      Advance();
      return true;
    }
    case 2:
      if (!open) {
        ResetWait();
        Advance();
        return true;
      }
      open->SetState(2);
      return false;
    case 3:
      // The rival's turn always ends in a jump. Without the window nothing
      // would jump, and the command waits instead of standing on itself.
      if (!open) return false;
      open->SetState(3);
      return true;
    default:
      return false;
  }
}

bool CEventManager::Cmd_LEVELUP() {
  const i32 arg = ArgI32(2);
  if (arg == 0 || arg == 1 || arg == 3) {
    OpenSubScreen(SLOT_LEVELUP, arg)->SetState(arg);
    Advance();
    return true;
  }
  if (arg != 2) return false;
  if (!subScreens[SLOT_LEVELUP]) {
    ResetWait();
    Advance();
    return true;
  }
  subScreens[SLOT_LEVELUP]->SetState(2);
  return false;
}

bool CEventManager::WaitOnWindow(i32 slot) {
  const i32 arg = ArgI32(2);
  if (arg == 0) {
    CSubScreen* s = OpenSubScreen(slot, 0);
    s->SetState(0);
    if (!s->IsFinished()) return false;
    Advance();
    return true;
  }
  if (!subScreens[slot]) {
    Advance();
    return true;
  }
  subScreens[slot]->SetState(arg);
  return false;
}

bool CEventManager::Cmd_ANC() { return WaitOnWindow(SLOT_ANC); }

bool CEventManager::Cmd_WATCH() { return WaitOnWindow(SLOT_WATCH); }

bool CEventManager::Cmd_GAMEOVER() {
  const i32 arg = ArgI32(2);
  CSubScreen* open = subScreens[SLOT_GAMEOVER];
  switch (arg) {
    case 0: {
      CSubScreen* s = OpenSubScreen(SLOT_GAMEOVER, 0);
      if (!s->IsFinished()) return false;
      ResetWait();
      Advance();
      return true;
    }
    case 2:
    case 4:
    case 5:
      if (!open) {
        Advance();
        return true;
      }
      open->SetState(arg);
      if (!open->IsFinished()) return false;
      ResetWait();
      Advance();
      return true;
    case 6:
      if (open) open->SetState(6);
      Advance();
      return true;
    case 10:
      if (GameFlags->GetNum(NUM_difficult) == kHardestDifficulty) {
        CtrlGoto(kHardestRestartLabel);
      } else {
        CtrlGoto(kRestartLabelBase + (EventWorld::GameoverLabel() << 8));
      }
      return true;
    default:
      return false;
  }
}

// The card is deleted by its command in the step it finishes.
bool CEventManager::Cmd_DUNGEON_TITLE() {
  CSubScreen* s = OpenSubScreen(SLOT_DUNGEON_TITLE, ArgI32(2));
  if (!s->IsFinished()) return false;
  ResetWait();
  delete s;
  subScreens[SLOT_DUNGEON_TITLE] = nullptr;
  Advance();
  return true;
}
