// One frame of the area overlay's picture layers and tints: the update and
// the draw submission of the gusting layer (type 2), the swaying strips
// (type 8, eight quads), a drifting look (type 3) and the evening tint of
// type 28, each drawn from the test data set's overlay picture with the
// software renderer's rasterising skipped. Budget 0.1 ms a frame each,
// beside the field frame's 0.5 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "bench/bench_game_folder.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"

namespace {

constexpr u8 kSlot = 9;

// A world without an area whose overlay entry holds the overlay picture.
class OverlayWorld : public BenchGameFolder {
 public:
  OverlayWorld() : BenchGameFolder("overlay-layers-bench") {
    GameFlags->ClearLive();
    ResetGameRand();
    world_ = std::make_unique<CField>();
    CharaEntries[kSlot].textures[0] =
        CTexture::CreateFromFile("chara\\OvLayers.bmp", 14, 0xFF000000u, 0);
  }

  CAreaEffect& Start(u8 type) {
    GameFlags->SetBit(MAP_EVENING, type == 28);
    world_->area_effect.Start(type, kSlot);
    return world_->area_effect;
  }

 private:
  std::unique_ptr<CField> world_;
};

OverlayWorld& World0() {
  static OverlayWorld world;
  return world;
}

void BM_OverlayLayerFrame(benchmark::State& state) {
  CAreaEffect& e = World0().Start(static_cast<u8>(state.range(0)));
  KitTesting::SetRasterSkipped(true);
  for (auto _ : state) {
    e.Update(0);
    e.DrawBack(0, 0);
    e.DrawFront(0, 0);
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
  KitTesting::SetRasterSkipped(false);
  state.counters["budget_ms"] = 0.1;
}

BENCHMARK(BM_OverlayLayerFrame)->Arg(2)->Arg(3)->Arg(8)->Arg(28)->Unit(benchmark::kMicrosecond);

}  // namespace
