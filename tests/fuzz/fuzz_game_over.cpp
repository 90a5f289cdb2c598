// Fuzzes the game over: the input's first bytes become the values it reads
// (the stored gauge and the settings bits of system.dat, the difficulty and
// the armour bit), the rest, frame by frame, the states the script hands it
// and the buttons held, over 600 drawn frames. Whatever they hold, the window
// runs without a crash, an overflow or a hang, and its gauge stays a
// percentage.
//
// The window draws from the test data set, which the game's own build makes:
// FUZZ_GAME_DATA names the folder holding its data1.bin.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "app/system_data.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "field/game_globals.h"
#include "platform/dik.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "screens/windows/game_over.h"
#include "tools/lib/event_asm.h"
#include "tests/fuzz/fuzz_data_set.h"
#include "tools/lib/testdata_field.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 600;
constexpr int kKeys[] = {DIK_Z, DIK_X, DIK_C, DIK_V, DIK_LCONTROL};

struct GameOverWorld : FuzzDataSet {
  GameOverWorld() : FuzzDataSet("fuzz_gameover") {
    // The script only stands: the fuzzer hands the window its states itself.
    std::vector<u8> script;
    std::string error;
    if (!evasm::EvAsm().Op(evasm::STOP).Assemble(&script, &error)) std::abort();
    Write("event/stand.dat", script.data(), script.size());
  }
};

void PressKeys(uint8_t bits) {
  for (int i = 0; i < 5; ++i) KitTesting::SetKey(kKeys[i], (bits >> i & 1) != 0);
  KitInput::Refresh();
  UpdateInput();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static GameOverWorld world;
  if (size < 7) return 0;
  ResetGameGlobals();
  SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
  i32 stored = 0;
  std::memcpy(&stored, data, sizeof stored);
  const u8 kitten = data[4] & 1, ggend = data[4] >> 1 & 1;
  SaveSysData(SYSDATA_NUMBER, SYS_GOGAGE, &stored);
  SaveSysData(SYSDATA_BIT, SYS_KITTEN, &kitten);
  SaveSysData(SYSDATA_BIT, SYS_GGEND, &ggend);
  GameFlags->SetNum(NUM_difficult, static_cast<int8_t>(data[5]));
  GameFlags->SetBit(70, (data[6] & 1) != 0);
  const uint8_t* steps = data + 7;
  const size_t count = size - 7;
  try {
    std::unique_ptr<CField> field = std::make_unique<CField>();
    field->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
    CurrentRequest.mode = EV;
    CEventManager m(field->hud.skin, -1, "stand.dat");
    CGameOver go(&m, field->hud.skin);
    for (int frame = 0; frame < kFrames; ++frame) {
      const uint8_t b = count ? steps[static_cast<size_t>(frame) % count] : 0;
      PressKeys(b & 0x1F);
      // The top bits: now and then a state, as GAMEOVER would hand it.
      if (b & 0x80) go.SetState(static_cast<i32>(b >> 5 & 3) * 2 + (b >> 1 & 1) - 1);
      go.IsFinished();
      go.Update();
      go.Draw();
      if (go.gauge < 0 || go.gauge > 100 || go.shownGauge > 100) std::abort();
    }
  } catch (const FatalError&) {
  } catch (const char*) {
  }
  KitTesting::ClearKeys();
  return 0;
}
