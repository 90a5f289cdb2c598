/*
 * Puts the game's globals back to the state a fresh process starts with: the flag store, mode and
 * loop requests, input, key assignments, random sequence, music, chara entries, the world's
 * character pointers and the status display's counters. The world object and what it owns are left
 * alone.
 */
#include "field/game_globals.h"

#include <algorithm>
#include <iterator>

#include "app/flag_store.h"
#include "app/game_main.h"
#include "app/game_rand.h"
#include "app/input.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/overlays/overlay_layers.h"
#include "screens/windows/game_over.h"
#include "screens/hud/status_hud.h"
#include "screens/menu/status_menu.h"

void ResetGameGlobals() {
  GameFlags->ClearLive();
  // The snapshot is taken after the clear, so it holds the emptied live flags rather than those of
  // the previous game.
  GameFlags->SaveSnapshot();
  ClearModeRequests();
  RedrawRequest = 0;
  QuitRequest = 0;
  ResetInput();
  ResetKeyAssign();
  ResetGameRand();
  ResetMusic();
  for (i8 slot = 0; slot < CHARA_ENTRY_COUNT; ++slot) UnloadCharaEntry(slot);
  // No frame file loaded for the heroine yet, so the first area's set-up
  // loads hers, as in a fresh process.
  PlayerFrameFile[0] = '\0';
  EvPntChara = nullptr;
  BossChara = nullptr;
  LastStepEvent = 0;
  std::fill(std::begin(AllyCharas), std::end(AllyCharas), nullptr);
  BannerTimer = 0;
  std::fill(std::begin(ResultRowTimers), std::end(ResultRowTimers), 0);
  BannerLayout = BannerPieces{};
  ClearReward = ClearRewardFigures{};
  ResetStatusMenuMemory();
  ResetGameOverCounter();
  ResetGustingDrift();
}
