// The game over against its budget of 0.05 ms a frame: one update and the
// draw submission with all 611 sparks alive, and in the gauge state with the
// caption and its glyphs. The software renderer's rasterising is skipped:
// the submission alone is timed.

#include "screens/windows/game_over.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/flag_store.h"
#include "app/mode_request.h"
#include "bench/window_bench.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"

namespace {



// Every letter burst at once: 611 sparks alive, kept so by restoring their
// sizes each frame.
void BurstAll(CGameOver* go) {
  go->SetState(GAMEOVER_BURST);
  std::fill(std::begin(go->letterTurn), std::end(go->letterTurn), 512);
  std::fill(std::begin(go->letterShine), std::end(go->letterShine), 255);
  go->Update();
}

void BM_GameOverFrameWith611Sparks(benchmark::State& state) {
  WindowBench bench;
  CEventManager m(bench.Skin(), 0, WINDOW_BENCH_SCRIPT);
  CGameOver go(&m, bench.Skin());
  BurstAll(&go);
  if (go.sparkCount != 611) return state.SkipWithError("the letters did not burst");
  for (auto _ : state) {
    std::fill(std::begin(go.sparkSize), std::end(go.sparkSize), 12.0f);
    std::fill(std::begin(go.sparkAlive), std::end(go.sparkAlive), 1);
    go.Update();
    go.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameOverFrameWith611Sparks)->Unit(benchmark::kMicrosecond);

void BM_GameOverGaugeFrame(benchmark::State& state) {
  WindowBench bench;
  CEventManager m(bench.Skin(), 0, WINDOW_BENCH_SCRIPT);
  CGameOver go(&m, bench.Skin());
  BurstAll(&go);
  go.SetState(GAMEOVER_STORED);
  for (int i = 0; i < 120; ++i) go.Update();
  go.stepAdded = 1;
  for (auto _ : state) {
    go.Update();
    go.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameOverGaugeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
