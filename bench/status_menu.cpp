// The status menu against the 16.7 ms of one frame at 60 per second: opening
// the save list over twelve valid saves (reading the files and drawing the
// rows' text, as the opener does), and one menu frame on the open top panel
// (input, animation, update and draw submission; the software renderer's
// rasterising is skipped).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/flag_store.h"
#include "app/game_flags_init.h"
#include "app/mode_request.h"
#include "bench/bench_game_folder.h"
#include "field/field.h"
#include "field/game_globals.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "screens/menu/status_menu.h"

namespace {

// The game folder with twelve saves and the world on its start block.
class MenuBench : public BenchGameFolder {
 public:
  MenuBench() : BenchGameFolder("menu-bench") {
    KitTesting::SetRasterSkipped(true);
    ResetGameGlobals();
    InitGameFlags(1);
    for (int slot = 1; slot <= 12; ++slot) {
      char name[32];
      std::snprintf(name, sizeof name, "SaveData\\svdata%02d.dat", slot);
      if (!GameFlags->SaveFile(name)) std::abort();
    }
    LoadField();
    CurrentRequest.mode = STATUS;
  }
};

void BM_OpenSaveListOfTwelveSaves(benchmark::State& state) {
  MenuBench bench;
  CStatusMenu menu(bench.Skin());
  for (auto _ : state) menu.OpenSlotList(true);
}
BENCHMARK(BM_OpenSaveListOfTwelveSaves)->Unit(benchmark::kMillisecond);

void BM_MenuFrameOnTheTopPanel(benchmark::State& state) {
  MenuBench bench;
  CStatusMenu menu(bench.Skin());
  // Let the top panel finish opening.
  for (int i = 0; i < 60; ++i) {
    menu.Input();
    menu.AnimateCursor();
    menu.Update();
  }
  for (auto _ : state) {
    menu.Input();
    menu.AnimateCursor();
    menu.Update();
    menu.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuFrameOnTheTopPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
