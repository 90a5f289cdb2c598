// Fuzzes the status menu and the title screen over arbitrary save files: the
// input becomes every slot's file (as it is, and once more padded to a whole
// image with the store's id, so its numbers are read as a save's), then the
// title screen runs under its event and the status menu under its runner for
// a few hundred frames each, with the game buttons, the skip key and the
// direction pressed by the input's own bytes. Whatever the saves hold, both
// either run or end in the game's fatal error.
//
// The windows draw from the test data set, which the game's own build makes
// (its texts are Shift-JIS, which this compiler cannot write): FUZZ_GAME_DATA
// names the folder holding its data1.bin.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/file_system.h"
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
#include "screens/title/title_screen.h"
#include "tests/fuzz/fuzz_data_set.h"
#include "tools/lib/testdata_field.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 240;
constexpr int kKeys[] = {DIK_Z, DIK_X, DIK_C, DIK_V, DIK_LCONTROL, DIK_UP, DIK_DOWN, DIK_RIGHT};

// A game folder with the test data set and SaveData, the world on the start
// block, kept for the whole run and removed at exit.
struct MenuWorld : FuzzDataSet {
  MenuWorld() : FuzzDataSet("fuzz_menu") {
    RegisterTitleScreen();
    SetEventStepLimits({200, 1000});  // a script that never waits ends well within the timeout
  }
};

void PressKeys(u8 bits) {
  for (int i = 0; i < 8; ++i) KitTesting::SetKey(kKeys[i], (bits >> i & 1) != 0);
  KitInput::Refresh();
  UpdateInput();
}

// Every slot's file: the input as it is in the odd slots, and in the even
// ones as a whole image carrying the store's id.
void WriteSaves(const std::string& dir, const uint8_t* data, size_t size) {
  std::vector<u8> image(data, data + size);
  GameFlags->ClearLive();
  std::vector<u8> valid;
  GameFlags->SaveFile("SaveData\\svdata01.dat");
  {
    FILE* f = std::fopen((dir + "/SaveData/svdata01.dat").c_str(), "rb");
    if (!f) std::abort();
    valid.resize(static_cast<size_t>(fs::file_size(dir + "/SaveData/svdata01.dat")));
    if (std::fread(valid.data(), 1, valid.size(), f) != valid.size()) std::abort();
    std::fclose(f);
  }
  constexpr size_t kIdBytes = 32;  // the id and the version stay the store's
  for (size_t i = kIdBytes; i < valid.size() && i - kIdBytes < size; ++i) {
    valid[i] = data[i - kIdBytes];
  }
  for (int slot = 1; slot <= 12; ++slot) {
    char name[64];
    std::snprintf(name, sizeof name, "%s/SaveData/svdata%02d.dat", dir.c_str(), slot);
    const std::vector<u8>& bytes = slot % 2 ? image : valid;
    FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MenuWorld world;
  if (size == 0) return 0;
  WriteSaves(world.dir, data, size);
  ResetGameGlobals();
  SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
  try {
    std::unique_ptr<CField> field = std::make_unique<CField>();
    field->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
    // The title screen under its event.
    CurrentRequest.mode = EV;
    {
      CEventManager m(field->hud.skin, -1, "stt_1a01.dat");
      for (int frame = 0; frame < kFrames; ++frame) {
        PressKeys(data[static_cast<size_t>(frame) % size]);
        const bool finished = m.Step() != 0;
        m.Update();
        m.Draw();
        if (finished || CurrentRequest.mode != EV) break;
      }
    }
    // The status menu under its runner.
    ClearModeRequests();
    CurrentRequest.mode = STATUS;
    for (int frame = 0; frame < kFrames; ++frame) {
      PressKeys(data[static_cast<size_t>(frame + 7) % size]);
      if (field->hud.RunMenuMode()) break;
    }
  } catch (const FatalError&) {
  } catch (const char*) {
  }
  KitTesting::ClearKeys();
  return 0;
}
