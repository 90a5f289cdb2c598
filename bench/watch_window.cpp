// The adventure record against its budget of 0.05 ms a frame: one update and
// the draw submission of the open panel (99 tiles, the border, the texts and
// the values) and of the panel while it spins away. The software renderer's
// rasterising, which a GPU does beside the frame, is left out.

#include "screens/watch_window.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace {

namespace fs = std::filesystem;
using namespace evasm;

// A game folder with the test data set's pack, the world on its start block
// and a script that only stands, for the window's manager.
class WatchBench {
 public:
  WatchBench() {
    std::string pattern = (fs::temp_directory_path() / "watch-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    fs::create_symlink(fs::path(GAME_DATA_DIR) / "data1.bin", fs::path(dir_) / "data1.bin");
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(dir_.c_str());
    if (!CFileSystem::RegisterPack(0, "data1", "data1.bin")) std::abort();
    if (!KitTesting::OpenHeadlessDevice()) std::abort();
    LoadMathTables();
    GameFlags->ClearLive();
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    world_ = std::make_unique<CField>();
    world_->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
    std::vector<u8> bytes;
    std::string error;
    if (!EvAsm().Op(STOP).Assemble(&bytes, &error)) std::abort();
    fs::create_directories(dir_ + "/event");
    std::ofstream out(dir_ + "/event/stand.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Every record with eight digits, the play time below 1000 hours.
    for (i32 n = NUM_cnt_walk; n <= NUM_SAVE_COUNT; ++n) GameFlags->SetNum(n, 87654321);
    GameFlags->SetNum(NUM_PLAY_TIME, 1234567);
  }
  ~WatchBench() {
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

void Frame(CWatchWindow* w) {
  w->Update();
  w->Draw();
}

// Times frames of the window, presenting each outside the timing.
void TimeFrames(benchmark::State& state, CWatchWindow* w, void (*before)(CWatchWindow*)) {
  KitTesting::SetRasterSkipped(true);
  for (auto _ : state) {
    before(w);
    Frame(w);
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
  KitTesting::SetRasterSkipped(false);
  state.counters["budget_ms"] = 0.05;
}

void BM_WatchOpenFrame(benchmark::State& state) {
  WatchBench bench;
  CEventManager m(bench.Skin(), 0, "stand.dat");
  CWatchWindow w(&m, bench.Skin());
  for (int i = 0; i < 60; ++i) Frame(&w);
  TimeFrames(state, &w, [](CWatchWindow*) {});
}
BENCHMARK(BM_WatchOpenFrame)->Unit(benchmark::kMicrosecond);

// The closing panel at its tenth update: every tile turning, the border half
// erased, the texts drifting off. The panel is put back to that state before
// each frame, so it never goes.
CWatchWindow* g_snapshot = nullptr;

void RestoreClosing(CWatchWindow* w) {
  std::memcpy(w->tileAlpha, g_snapshot->tileAlpha, sizeof w->tileAlpha);
  std::memcpy(w->lineAlpha, g_snapshot->lineAlpha, sizeof w->lineAlpha);
  std::memcpy(w->valueAlpha, g_snapshot->valueAlpha, sizeof w->valueAlpha);
  w->borderFrom = g_snapshot->borderFrom;
  w->borderAlpha = g_snapshot->borderAlpha;
}

void BM_WatchClosingFrame(benchmark::State& state) {
  WatchBench bench;
  CEventManager m(bench.Skin(), 0, "stand.dat");
  CWatchWindow w(&m, bench.Skin());
  CWatchWindow snapshot(&m, bench.Skin());
  for (CWatchWindow* p : {&w, &snapshot}) {
    for (int i = 0; i < 60; ++i) Frame(p);
    p->SetState(1);
    for (int i = 0; i < 10; ++i) Frame(p);
  }
  g_snapshot = &snapshot;
  TimeFrames(state, &w, RestoreClosing);
}
BENCHMARK(BM_WatchClosingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
