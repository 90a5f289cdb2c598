// Filling the effect pool from empty with three of the largest bursts: the
// big blast (type 12, 106 effects), the screen-wide beams and streaks (41,
// 98) and the spray of sparks (38, 24), on the test data set's start block.
// Emptying the pool between iterations is not timed. Target: under 0.1 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/file_system.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "field/field.h"
#include "field/spawn.h"
#include "platform/kit_testing.h"
#include "tools/lib/testdata_field.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace {

class StartBlock {
 public:
  StartBlock() {
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(GAME_DATA_DIR);
    if (!CFileSystem::RegisterPack(0, "data1", "data1.bin")) std::abort();
    if (!KitTesting::OpenHeadlessDevice()) std::abort();
    LoadMathTables();
    GameFlags->ClearLive();
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    ResetGameRand();
    world_ = std::make_unique<CField>();
    world_->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
  }
  CField& world() { return *world_; }

 private:
  std::unique_ptr<CField> world_;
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
