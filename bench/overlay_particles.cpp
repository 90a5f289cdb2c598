// One frame of each particle overlay that keeps a buffer, at its fullest:
// the 128 falling particles under their veil (type 15), the flock of 96
// flyers in flight (type 19), the glows of type 20 with their area picture
// and type 26 with all 512 sparks flying under a flash. Each iteration starts
// from the same records, runs the update and hands the quads to the kit with
// rasterising skipped, so the figure is the overlay's own work (budget
// 0.1 ms each, beside the 0.5 ms of the field frame's parts). The records'
// copy is timed with it; the Present that empties the kit's batches is not.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/flag_store.h"
#include "app/game_rand.h"
#include "bench/bench_game_folder.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/overlays/overlay_particles.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tools/lib/testdata_overlay_particles.h"

namespace {

constexpr u8 kSlot = 9;

// A world whose entry slot 9 holds the particle overlays' picture.
class OverlayWorld : public BenchGameFolder {
 public:
  OverlayWorld() : BenchGameFolder("overlay-particles-bench") {
    GameFlags->ClearLive();
    ResetGameRand();
    world_ = std::make_unique<CField>();
    const std::string path = std::string("chara\\") + OVERLAY_PARTICLES_PICTURE;
    CharaEntries[kSlot].textures[0] = CTexture::CreateFromFile(path.c_str(), 14, 0xFF000000u, 0);
    KitTesting::SetRasterSkipped(true);
  }
  ~OverlayWorld() {
    world_.reset();
    ReleaseHandle(CharaEntries[kSlot].textures[0]);
  }

  CField& world() { return *world_; }
  CAreaEffect& fx() { return world_->area_effect; }

  void StartIn(u8 type, u8 area, u8 b1, u8 b2) {
    world_->map.area = area;
    world_->map.b1 = b1;
    world_->map.b2 = b2;
    world_->map.mapflug = 0;
    world_->map.enemy_count = 1;
    fx().Start(type, kSlot);
  }

  // The frame: update, then the type's layers as the field draws them.
  void Frame() {
    fx().Update(0);
    fx().DrawBack(0, 0);
    fx().DrawFront(0, 0);
  }

 private:
  std::unique_ptr<CField> world_;
};

// Runs the frame from the same records each time.
template <class T>
void TimeFrames(benchmark::State& state, OverlayWorld& w, T* records) {
  const auto saved = std::make_unique<T>(*records);
  const i32 timer = w.fx().timer, alpha = w.fx().alpha;
  for (auto _ : state) {
    std::memcpy(static_cast<void*>(records), saved.get(), sizeof(T));
    w.fx().timer = timer;
    w.fx().alpha = alpha;
    w.Frame();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
  state.counters["budget_ms"] = 0.1;
}

void BM_FallingParticles(benchmark::State& state) {
  OverlayWorld w;
  w.StartIn(OVERLAY_FALLING, 0x30, 0, 0);
  TimeFrames(state, w, w.fx().drops.get());
}
BENCHMARK(BM_FallingParticles)->Unit(benchmark::kMicrosecond);

void BM_Flock(benchmark::State& state) {
  OverlayWorld w;
  w.StartIn(OVERLAY_FLOCK, 0x30, 7, 7);
  // In flight, all on the screen.
  for (int i = 0; i < 100; ++i) w.fx().Update(0);
  for (int i = 0; i < FLYER_COUNT; ++i) {
    Flyer& f = w.fx().motes->f[i];
    f.active = 1;
    f.x = static_cast<f32>(i % 12 * 50);
    f.y = static_cast<f32>(i / 12 * 50);
  }
  TimeFrames(state, w, w.fx().motes.get());
}
BENCHMARK(BM_Flock)->Unit(benchmark::kMicrosecond);

void BM_Glows(benchmark::State& state) {
  OverlayWorld w;
  w.StartIn(OVERLAY_GLOWS, GLOW_AREA_GLOWS, 0, 0);
  TimeFrames(state, w, w.fx().glows.get());
}
BENCHMARK(BM_Glows)->Unit(benchmark::kMicrosecond);

void BM_FlashWithAllSparks(benchmark::State& state) {
  OverlayWorld w;
  w.StartIn(OVERLAY_FLASHES, 0x30, 0, 0);
  // Every record flying, long-lived, spread round the screen; the flash lit.
  for (int i = 0; i < SPARK_COUNT; ++i) {
    Spark& s = w.fx().sparks->s[i];
    s = {1, static_cast<f32>(64 + i % 32 * 16), static_cast<f32>(64 + i / 32 * 20),
         static_cast<u32>(i * 4 % 2048), 4.0f, 120, i};
  }
  w.fx().alpha = 20;
  w.fx().timer = 100;
  TimeFrames(state, w, w.fx().sparks.get());
}
BENCHMARK(BM_FlashWithAllSparks)->Unit(benchmark::kMicrosecond);

}  // namespace
