// The warp destination window against the windows' budget of 0.05 ms a
// frame: one update and the draw submission of the open map with every
// destination's marker and the cursor's bar. The software renderer's
// rasterising at Present runs outside the timing.

#include "screens/windows/anc_window.h"

#include <benchmark/benchmark.h>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "bench/window_bench.h"
#include "event/event_manager.h"
#include "platform/kit3d.h"

namespace {

void BM_AncWindowOpenFrame(benchmark::State& state) {
  WindowBench bench;
  for (i32 i = 0; i < 7; ++i) GameFlags->SetBit(GOD_CLR_0 + i, true);
  CEventManager m(bench.Skin(), 0, WINDOW_BENCH_SCRIPT);
  CAncWindow anc(&m, bench.Skin());
  // The standing script has no help labels: the start's help counts as
  // asked for.
  anc.helpCursor = anc.cursor;
  for (int i = 0; i < 40; ++i) anc.Update();
  for (auto _ : state) {
    anc.Update();
    anc.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AncWindowOpenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
