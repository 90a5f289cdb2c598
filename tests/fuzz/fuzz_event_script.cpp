// Fuzzes the event manager: the input is an event script, run as the event
// mode runs it for a few hundred frames (step, update, draw) with the game
// buttons, the skip key and the direction pressed by the input's own bytes,
// and jumped now and then to a label code taken from the input. Whatever the
// bytes, the script either runs or ends in the game's fatal error: no read
// outside the script, no step that never returns.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "app/fatal_error.h"
#include "app/flag_store.h"
#include "app/input.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "fuzz_world.h"
#include "platform/dik.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"

namespace {

constexpr int kFrames = 200;
constexpr int kJumpEvery = 64;
constexpr int kKeys[] = {DIK_Z, DIK_X, DIK_C, DIK_V, DIK_LCONTROL, DIK_UP, DIK_DOWN, DIK_RETURN};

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
  static FuzzWorld world("/tmp/fuzz_event_XXXXXX");
  if (size == 0) return 0;
  world.Write("event/e.dat", data, size);
  KitTesting::SetInjectedInput(true);
  GameFlags->ClearLive();
  ClearModeRequests();
  CurrentRequest.mode = EV;
  try {
    std::unique_ptr<CEventManager> m = std::make_unique<CEventManager>(nullptr, 0, "e.dat");
    for (int frame = 0; frame < kFrames; ++frame) {
      PressKeys(data[static_cast<size_t>(frame) % size]);
      if (frame % kJumpEvery == kJumpEvery - 1) m->CtrlGoto(LabelAt(data, size, frame));
      const bool finished = m->Step() != 0;
      m->Update();
      m->Draw();
      if (finished || CurrentRequest.mode != EV) break;
    }
  } catch (const FatalError&) {
  } catch (const char*) {
  }
  KitTesting::ClearKeys();
  return 0;
}
