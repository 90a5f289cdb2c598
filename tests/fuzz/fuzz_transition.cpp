// Fuzzes the screen transition: the input gives the SCROLL request's
// parameter and the numbers a transition reads (the destination map 49, the
// entry direction 65, the arrival point 81 and 97, the follower 144), then
// the game buttons pressed frame by frame; the runner runs the transition
// from the test data set's start block for at most 600 frames. Whatever the
// numbers, it either finishes or ends in the game's fatal error.
//
// The areas come from the test data set, which the game's own build makes:
// FUZZ_GAME_DATA names the folder holding its data1.bin.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "field/game_globals.h"
#include "platform/dik.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "tests/fuzz/fuzz_data_set.h"
#include "tools/lib/testdata_field.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 600;
constexpr int kKeys[] = {DIK_Z, DIK_X, DIK_C, DIK_V, DIK_LCONTROL, DIK_UP, DIK_DOWN, DIK_RIGHT};
constexpr i32 kNumbers[] = {NUM_HERO_DEST_MAP, NUM_HERO_ENTRY_DIR, NUM_ALLY_X + CODE_PLAYER,
                            NUM_ALLY_Y + CODE_PLAYER, NUM_PARTY};

// A game folder with the test data set, kept for the whole run and removed
// at exit.
struct TransitionWorld : FuzzDataSet {
  TransitionWorld() : FuzzDataSet("fuzz_transition") {
    SetEventStepLimits({200, 1000});  // a script that never waits ends well within the timeout
  }
};

// Reads 4 bytes (wrapping around the input) as a little-endian word.
u32 WordAt(const uint8_t* data, size_t size, size_t at) {
  u32 v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<u32>(data[(at + i) % size]) << (8 * i);
  return v;
}

void PressKeys(u8 bits) {
  for (int i = 0; i < 8; ++i) KitTesting::SetKey(kKeys[i], (bits >> i & 1) != 0);
  KitInput::Refresh();
  UpdateInput();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TransitionWorld world;
  if (size == 0) return 0;
  ResetGameGlobals();
  SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
  // Every ally a follower could be walks on the villager's files.
  for (i32 code = CODE_PLAYER + 1; code < CODE_ALLY_END; ++code) {
    GameFlags->SetStr(STR_ALLY_FRAME + code, FIELD_TALKER_FRAME_FILE);
    GameFlags->SetStr(STR_ALLY_MOTION + code, FIELD_TALKER_MOTION_FILE);
  }
  try {
    std::unique_ptr<CField> field = std::make_unique<CField>();
    field->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
    const u32 param = WordAt(data, size, 0);
    for (size_t i = 0; i < std::size(kNumbers); ++i) {
      GameFlags->SetNum(kNumbers[i], static_cast<i32>(WordAt(data, size, 4 + 4 * i)));
    }
    CurrentRequest.mode = SCROLL;
    CurrentRequest.param = param;
    for (int frame = 0; frame < kFrames; ++frame) {
      PressKeys(data[static_cast<size_t>(24 + frame) % size]);
      if (field->hud.RunScrollMode(param)) break;
    }
  } catch (const FatalError&) {
  } catch (const char*) {
  }
  KitTesting::ClearKeys();
  return 0;
}
