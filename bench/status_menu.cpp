// The status menu against the 16.7 ms of one frame at 60 per second: opening
// the save list over twelve valid saves (reading the files and drawing the
// rows' text, as the opener does), and one menu frame on the open top panel
// (input, animation, update and draw submission; the software renderer's
// rasterising at Present runs outside the timing).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/file_system.h"
#include "app/flag_store.h"
#include "app/game_flags_init.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "field/field.h"
#include "field/game_globals.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "screens/status_menu.h"
#include "tools/lib/testdata_field.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace {

namespace fs = std::filesystem;

// A game folder with the test data set's pack, twelve saves and the world on
// its start block.
class MenuBench {
 public:
  MenuBench() {
    std::string pattern = (fs::temp_directory_path() / "menu-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    fs::create_symlink(fs::path(GAME_DATA_DIR) / "data1.bin", fs::path(dir_) / "data1.bin");
    fs::create_directory(dir_ + "/SaveData");
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(dir_.c_str());
    if (!CFileSystem::RegisterPack(0, "data1", "data1.bin")) std::abort();
    if (!KitTesting::OpenHeadlessDevice()) std::abort();
    LoadMathTables();
    ResetGameGlobals();
    InitGameFlags(1);
    for (int slot = 1; slot <= 12; ++slot) {
      char name[32];
      std::snprintf(name, sizeof name, "SaveData\\svdata%02d.dat", slot);
      if (!GameFlags->SaveFile(name)) std::abort();
    }
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    world_ = std::make_unique<CField>();
    world_->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
    CurrentRequest.mode = STATUS;
  }
  ~MenuBench() {
    world_.reset();
    KitTesting::CloseHeadlessDevice();
    KitTesting::SetExeDirectory(nullptr);
    CFileSystem::Reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  CSprite2D* Skin() { return world_->hud.skin; }

 private:
  std::string dir_;
  std::unique_ptr<CField> world_;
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
