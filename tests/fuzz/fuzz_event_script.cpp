// Fuzzes the event manager: the input is an event script, run by the event
// mode's runner over the test data set's east field block (the heroine, the
// villager, the crate, every entry an area load makes) for a few hundred
// frames, with the game buttons, the skip key and the direction pressed by
// the input's own bytes, and jumped now and then to a label code taken from
// the input. The modes the script hands over to run after it by their
// installed runners: an area change runs its transition (at most 600 frames),
// and the event of the block it arrives in. Whatever the bytes, the script
// either runs or ends in the game's fatal error: no read outside the script,
// no step that never returns, no character reached after it is gone.
//
// The world comes from the test data set, which the game's own build makes:
// FUZZ_GAME_DATA names the folder holding its data1.bin.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/game_main.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "field/game_globals.h"
#include "platform/dik.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "tests/fuzz/fuzz_data_set.h"
#include "tools/lib/testdata_field.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEventFrames = 200;
constexpr int kTransitionFrames = 600;
constexpr int kJumpEvery = 64;
constexpr int kKeys[] = {DIK_Z, DIK_X, DIK_C, DIK_V, DIK_LCONTROL, DIK_UP, DIK_DOWN, DIK_RETURN};

// A game folder with the test data set, kept for the whole run and removed
// at exit; each input writes its script as event\e.dat, found before the
// pack's files.
struct ScriptWorld : FuzzDataSet {
  ScriptWorld() : FuzzDataSet("fuzz_event") {
    Hooks = GameHooks{};
    InstallFieldHooks();
    SetEventStepLimits({200, 1000});  // a script that never waits ends well within the timeout
  }
  ~ScriptWorld() { field.reset(); }
  void WriteScript(const uint8_t* data, size_t size) const { Write("event/e.dat", data, size); }
  std::unique_ptr<CField> field;
};

// This frame's keys from one byte of the input.
void PressKeys(u8 bits) {
  for (int i = 0; i < 8; ++i) KitTesting::SetKey(kKeys[i], (bits >> i & 1) != 0);
  KitInput::Refresh();
  UpdateInput();
}

u32 LabelAt(const uint8_t* data, size_t size, size_t at) {
  u32 code = 0;
  for (size_t i = 0; i < 4; ++i) code |= static_cast<u32>(data[(at + i) % size]) << (8 * i);
  return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptWorld world;
  if (size == 0) return 0;
  world.WriteScript(data, size);
  ResetGameGlobals();
  SetFieldStart(1, 300, 300);
  try {
    // A fresh world each time: no runner's object outlives its input.
    world.field.reset();
    world.field = std::make_unique<CField>();
    world.field->LoadArea(FIELD_AREA, 1, 0, 0);
    ClearModeRequests();
    RequestMode(EV, static_cast<u32>(-1), 0, "e.dat");
    int eventFrames = 0, transitionFrames = 0;
    for (int frame = 0;; ++frame) {
      const i32 mode = CurrentRequest.mode;
      if (mode < 0 || mode >= kGameModeCount) break;
      int& spent = mode == SCROLL ? transitionFrames : eventFrames;
      const int limit = mode == SCROLL ? kTransitionFrames : kEventFrames;
      if (mode == NONE || QuitRequest || spent++ >= limit) break;
      const ModeRunner runner = Hooks.runners[mode];
      if (!runner) break;
      PressKeys(data[static_cast<size_t>(frame) % size]);
      CEventManager* m = world.field->hud.event.Get();
      if (mode == EV && m && frame % kJumpEvery == kJumpEvery - 1) {
        m->CtrlGoto(LabelAt(data, size, static_cast<size_t>(frame)));
      }
      if (runner(CurrentRequest.param)) AdvanceModeRequest();
    }
  } catch (const FatalError&) {
  } catch (const char*) {
  }
  KitTesting::ClearKeys();
  return 0;
}
