// Fuzzes the windows an event opens into its sub-screen slots (weapon shop,
// auction, level-up, warp map, adventure record, dungeon title card): the
// input's first bytes pick the window and the argument that opens it, then
// the numbers and bits the windows read (chapter, money, points, levels and
// cap, the auction's numbers, play time and the counters, the owned-article,
// medal and shrine bits); the rest, frame by frame, the buttons held and now
// and then the state the script hands the window, over 600 drawn frames.
// Whatever they hold, each window runs without a crash, an overflow or a
// hang, or ends in the game's fatal error; a window that closes is made again.
//
// The input is read once for the set-up and again, cycled, for the frames,
// so that the short inputs a run starts from already open and drive a window.
//
// The windows draw from the test data set, which the game's own build makes:
// FUZZ_GAME_DATA names the folder holding its data1.bin.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_hooks.h"
#include "app/input.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "event/sub_screen.h"
#include "field/field.h"
#include "field/field_hooks.h"
#include "field/game_globals.h"
#include "platform/dik.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "tests/fuzz/fuzz_data_set.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"

namespace {

constexpr int kFrames = 600;
constexpr int kKeys[] = {DIK_Z, DIK_X, DIK_C, DIK_V, DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT};

// The slots fuzzed here; the title screen and the game over have targets of
// their own.
constexpr i32 kSlots[] = {SLOT_WEAPON_SHOP, SLOT_AUCTION, SLOT_LEVELUP,
                          SLOT_ANC,         SLOT_WATCH,   SLOT_DUNGEON_TITLE};

// The numbers the windows read, each set from one byte of the input through
// a table of the values at the windows' edges (the byte's low bits) or as a
// spread of ordinary values (from 128 on).
constexpr i32 kNumbers[] = {
    NUM_difficult, F_scenario,     NUM_eq_item,         NUM_eq_sword,   NUM_eq_armor,
    NUM_LEVEL_CAP, STAT_MAXHP,     NUM_HP,              STAT_MAXMP,     NUM_MP,
    STAT_ATC,      STAT_COL,       NUM_money,           NUM_exp,        F_nx_area,
    F_AUCTION_STEP, NUM_AUCTION_CURSOR, F_auction_now,  F_AUCTION_PRICE, F_AUCTION_IN,
    NUM_PLAY_TIME, NUM_time_load,  NUM_cnt_walk,        NUM_cnt_sword,  NUM_HP_LOST,
    NUM_MP_USED,   NUM_MONEY_GAINED, NUM_EXP_CHANGED,   NUM_SAVE_COUNT,
};
constexpr i32 kEdges[16] = {0,  1,    -1,     2,       3,       5,         7,         8,
                            10, 11,   100,    5000,    999999,  1000000,   INT32_MAX, INT32_MIN};

i32 ValueOf(uint8_t b) { return b < 128 ? kEdges[b % 16] : (b - 128) * 997; }

struct WindowWorld : FuzzDataSet {
  WindowWorld() : FuzzDataSet("fuzz_windows") {
    Hooks = GameHooks{};
    InstallFieldHooks();
    // The script only stands: the fuzzer hands the windows their states.
    std::vector<u8> script;
    std::string error;
    if (!evasm::EvAsm().Op(evasm::STOP).Assemble(&script, &error)) std::abort();
    Write("event/stand.dat", script.data(), script.size());
  }
};

void PressKeys(uint8_t bits) {
  for (int i = 0; i < 8; ++i) KitTesting::SetKey(kKeys[i], (bits >> i & 1) != 0);
  KitInput::Refresh();
  UpdateInput();
}

// The numbers, then the bits from medals to armours (16-79) and the shrines'
// (688-695), one bit of the input each; what the input lacks stays 0.
void SetWindowInputs(const uint8_t* data, size_t size) {
  size_t at = 0;
  auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  for (const i32 n : kNumbers) GameFlags->SetNum(n, ValueOf(next()));
  for (i32 k = 0; k < 8; ++k) {
    const uint8_t bits = next();
    for (i32 b = 0; b < 8; ++b) GameFlags->SetBit(BIT_MEDAL + 8 * k + b, (bits >> b & 1) != 0);
  }
  const uint8_t shrines = next();
  for (i32 b = 0; b < 8; ++b) GameFlags->SetBit(GOD_CLR_0 + b, (shrines >> b & 1) != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static WindowWorld world;
  if (size < 2) return 0;
  ResetGameGlobals();
  SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
  const i32 slot = kSlots[data[0] % (sizeof kSlots / sizeof kSlots[0])];
  const i32 arg = static_cast<int8_t>(data[1]);
  try {
    std::unique_ptr<CField> field = std::make_unique<CField>();
    field->LoadArea(FIELD_AREA, 0, 0, 0);
    SetWindowInputs(data + 2, size - 2);
    ClearModeRequests();
    CurrentRequest.mode = EV;
    CEventManager m(field->hud.skin, -1, "stand.dat");
    SubScreenMaker make = SubScreenMakers[slot];
    if (!make) std::abort();
    std::unique_ptr<CSubScreen> window(make(&m, field->hud.skin, arg));
    for (int frame = 0; frame < kFrames; ++frame) {
      const uint8_t b = data[static_cast<size_t>(frame) % size];
      PressKeys(b);
      // Now and then a state, as the window's command would hand it.
      if (frame % 16 == 15) window->SetState(static_cast<int8_t>(b) % 8);
      window->IsFinished();
      if (window->Update()) window.reset(make(&m, field->hud.skin, arg));
      window->Draw();
    }
  } catch (const FatalError&) {
  } catch (const char*) {
  }
  KitTesting::ClearKeys();
  return 0;
}
