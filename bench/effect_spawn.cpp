// Filling the effect pool from empty with three of the largest bursts: the
// big blast (type 12, 106 effects), the screen-wide beams and streaks (41,
// 98) and the spray of sparks (38, 24), on the test data set's start block.
// Emptying the pool between iterations is not timed. Target: under 0.1 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/mode_request.h"
#include "bench/bench_game_folder.h"
#include "field/field.h"
#include "field/spawn/spawn.h"
#include "platform/kit_testing.h"
#include "tools/lib/testdata_field.h"

namespace {

// The world on the data set's start block.
class StartBlock : public BenchGameFolder {
 public:
  StartBlock() : BenchGameFolder("spawn-bench") {
    GameFlags->ClearLive();
    ResetGameRand();
    LoadField();
  }
  CField& world() { return World(); }
};

void BM_FillEffectPool(benchmark::State& state) {
  static StartBlock block;
  CField& w = block.world();
  CChara* heroine = &w.charas[0];
  i32 live = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.ClearEffects();
    state.ResumeTiming();
    SpawnEffect(12, heroine, 0, -1, -1, 0);
    SpawnEffect(41, heroine, 0, -1, -1, 0);
    SpawnEffect(38, heroine, 0, -1, -1, 0);
    benchmark::ClobberMemory();
  }
  for (const CChara& e : w.effects) live += e.IsLive();
  state.counters["effects"] = live;
  state.counters["target_ms"] = 0.1;
}

BENCHMARK(BM_FillEffectPool)->Unit(benchmark::kMicrosecond);

}  // namespace
