// The commands that play a sound effect, change the music and fade it.

#include "app/sound.h"
#include "event/event_manager.h"

bool CEventManager::Cmd_SE() {
  PlaySE(ArgI32(2));
  Advance();
  return true;
}

bool CEventManager::Cmd_BGM() {
  RequestBGM(ArgI32(2), ArgI32(6));
  Advance();
  return true;
}

bool CEventManager::Cmd_BGM_VOLUME() {
  SetBGMVolume(static_cast<f32>(ArgI32(2)), ArgI32(6), ArgI32(10));
  Advance();
  return true;
}
