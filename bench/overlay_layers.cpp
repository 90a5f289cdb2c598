// One frame of the area overlay's picture layers and tints: the update and
// the draw submission of the gusting layer (type 2), the swaying strips
// (type 8, eight quads), a drifting look (type 3) and the evening tint of
// type 28, each drawn from the test data set's overlay picture with the
// software renderer's rasterising skipped. Budget 0.1 ms a frame each,
// beside the field frame's 0.5 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "field/chara.h"
#include "field/field.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace {

constexpr u8 kSlot = 9;

// A world without an area whose overlay entry holds the overlay picture.
class OverlayWorld {
 public:
  OverlayWorld() {
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(GAME_DATA_DIR);
    if (!CFileSystem::RegisterPack(0, "data1", "data1.bin")) std::abort();
    SetFileLoader(&CFileSystem::LoadFile);
    if (!KitTesting::OpenHeadlessDevice()) std::abort();
    LoadMathTables();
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
