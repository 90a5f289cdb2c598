// The dungeon title card against the windows' budget of 0.05 ms a frame: one
// update and the draw submission in the reveal, with the darkening, the three
// bands, the glow and all 360 sparks alive. The software renderer's
// rasterising at Present runs outside the timing.

#include "screens/windows/dungeon_title.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/window_bench.h"
#include "event/event_manager.h"
#include "platform/kit3d.h"

namespace {

void BM_DungeonTitleFrameWith360Sparks(benchmark::State& state) {
  WindowBench bench;
  CEventManager m(bench.Skin(), 0, WINDOW_BENCH_SCRIPT);
  CDungeonTitle card(&m, bench.Skin(), 1);
  // Past the intro and into the reveal, with the glow still showing.
  for (int i = 0; i < 60; ++i) card.Update();
  std::fill(std::begin(card.alive), std::end(card.alive), 1);
  for (auto _ : state) {
    // Kept alive and on the screen: every spark as large as when it spawned.
    std::fill(std::begin(card.sparkBaseSize), std::end(card.sparkBaseSize), 24.0f);
    std::fill(std::begin(card.sparkX), std::end(card.sparkX), 320.0f);
    std::fill(std::begin(card.sparkY), std::end(card.sparkY), 240.0f);
    // And the reveal held where the bands are half open and the glow shows.
    card.clock = 70;
    card.glowAlpha = 215;
    card.Update();
    card.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
  if (std::count(std::begin(card.alive), std::end(card.alive), 1) != DUNGEON_SPARK_MAX) {
    state.SkipWithError("a spark died");
  }
}
BENCHMARK(BM_DungeonTitleFrameWith360Sparks)->Unit(benchmark::kMicrosecond);

}  // namespace
