// The adventure record against its budget of 0.05 ms a frame: one update and
// the draw submission of the open panel (99 tiles, the border, the texts and
// the values) and of the panel while it spins away. The software renderer's
// rasterising is skipped: the submission alone is timed.

#include "screens/windows/watch_window.h"

#include <benchmark/benchmark.h>

#include <cstring>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "bench/bench_game_folder.h"
#include "event/event_manager.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "tools/lib/event_asm.h"

namespace {

using namespace evasm;

// The game folder with the world on its start block, a script that only
// stands, for the window's manager, and every record with eight digits, the
// play time below 1000 hours.
class WatchBench : public BenchGameFolder {
 public:
  WatchBench() : BenchGameFolder("watch-bench") {
    KitTesting::SetRasterSkipped(true);
    GameFlags->ClearLive();
    LoadField();
    PutScript("stand.dat", EvAsm().Op(STOP));
    for (i32 n = NUM_cnt_walk; n <= NUM_SAVE_COUNT; ++n) GameFlags->SetNum(n, 87654321);
    GameFlags->SetNum(NUM_PLAY_TIME, 1234567);
  }
};

void Frame(CWatchWindow* w) {
  w->Update();
  w->Draw();
}

// Times frames of the window, presenting each outside the timing.
void TimeFrames(benchmark::State& state, CWatchWindow* w, void (*before)(CWatchWindow*)) {
  for (auto _ : state) {
    before(w);
    Frame(w);
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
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
