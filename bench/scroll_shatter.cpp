// One frame of the shatter transition, all 300 tiles of the old screen in
// play, at three moments: counter 150, every tile still flying and the magic
// scroll's item-name window open; counter 199, the height of the landings,
// about half landed, so the new block's three layers are drawn through the
// landed-cell mask with a hundred landing flashes; counter 230, every tile
// landed and the whole block drawn through the mask. The update (the tiles'
// flight, the characters' animation and the event's step; budget 0.05 ms)
// and the draw submission (the background, the tiles copied from the
// capture, the masked layers, the flashes, the characters, the status
// display and the event's window; budget 1 ms) are timed apart, each from
// the same saved state. The software renderer draws each batch as it is
// handed over, so the drawing's figure holds its rasterising too. Compare
// with the 16.7 ms of one frame at 60 per second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/mode_request.h"
#include "bench/bench_game_folder.h"
#include "field/field.h"
#include "field/transitions/scroll_manager.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tools/lib/testdata_field.h"

namespace {

// The field area loaded once; a shatter into its start block run up to the
// counter asked for, its tiles saved to start every iteration from.
class ShatterFrame : public BenchGameFolder {
 public:
  ShatterFrame() : BenchGameFolder("shatter-bench") {
    GameFlags->ClearLive();
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    GameFlags->SetNum(STAT_MAXHP, 240);
    GameFlags->SetNum(NUM_HP, 240);
    GameFlags->SetNum(NUM_HERO_DEST_MAP, MapCode(FIELD_AREA, 0, 0));
    ResetGameRand();
    world_ = std::make_unique<CField>();
    world_->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
  }

  void RunTo(i32 counter) {
    if (shatter_ && counter_ == counter) return;
    counter_ = counter;
    shatter_.reset();
    shatter_ = std::make_unique<CScrollManager>(
        world_->hud.skin, static_cast<u16>(MapCode(FIELD_AREA, 0, 0)), SCROLL_SHATTER, 4);
    while (shatter_->counter < counter_) shatter_->Update();
    std::memcpy(static_cast<void*>(saved_tiles_), shatter_->tiles, sizeof saved_tiles_);
    std::memcpy(saved_arrived_, shatter_->arrived, sizeof saved_arrived_);
  }

  void Restore() {
    std::memcpy(static_cast<void*>(shatter_->tiles), saved_tiles_, sizeof saved_tiles_);
    std::memcpy(shatter_->arrived, saved_arrived_, sizeof saved_arrived_);
    shatter_->counter = counter_;
  }

  CScrollManager& shatter() { return *shatter_; }

 private:
  i32 counter_ = 0;
  std::unique_ptr<CField> world_;
  std::unique_ptr<CScrollManager> shatter_;
  ScrollTile saved_tiles_[SCROLL_TILE_COLUMNS][SCROLL_TILE_ROWS];
  u8 saved_arrived_[SCROLL_TILE_COLUMNS][SCROLL_TILE_ROWS];
};

ShatterFrame& Frame(i32 counter) {
  static ShatterFrame frame;
  frame.RunTo(counter);
  return frame;
}

void CountTiles(benchmark::State& state, const CScrollManager& s) {
  i32 landed = 0;
  i32 flashes = 0;
  for (i32 i = 0; i < SCROLL_TILE_COLUMNS; ++i) {
    for (i32 j = 0; j < SCROLL_TILE_ROWS; ++j) {
      const ScrollTile& t = s.tiles[i][j];
      if (!s.arrived[t.target_column][t.target_row]) continue;
      ++landed;
      flashes += t.alpha > 0;
    }
  }
  state.counters["flashes"] = flashes;
  state.counters["landed"] = landed;
  state.counters["flying"] = SCROLL_TILE_COLUMNS * SCROLL_TILE_ROWS - landed;
}

void BM_ShatterUpdate(benchmark::State& state) {
  ShatterFrame& f = Frame(static_cast<i32>(state.range(0)));
  f.Restore();
  CountTiles(state, f.shatter());
  for (auto _ : state) {
    state.PauseTiming();
    f.Restore();
    state.ResumeTiming();
    benchmark::DoNotOptimize(f.shatter().Update());
    benchmark::ClobberMemory();
  }
  state.counters["budget_ms"] = 0.05;
}

// The drawing calls of one frame with their own work (tiles, masked layers,
// flashes, charas, status display, event windows) but without the software
// renderer's rasterising, which a GPU does beside the frame.
void BM_ShatterDrawSubmission(benchmark::State& state) {
  ShatterFrame& f = Frame(static_cast<i32>(state.range(0)));
  f.Restore();
  CountTiles(state, f.shatter());
  KitTesting::SetRasterSkipped(true);
  for (auto _ : state) {
    f.shatter().Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
  KitTesting::SetRasterSkipped(false);
  state.counters["budget_ms"] = 1.0;
}

// The same frame rasterised by the software renderer through to the present.
// No budget: it shows what a machine without a GPU spends.
void BM_ShatterRenderedToPresent(benchmark::State& state) {
  ShatterFrame& f = Frame(static_cast<i32>(state.range(0)));
  f.Restore();
  CountTiles(state, f.shatter());
  for (auto _ : state) {
    f.shatter().Draw();
    Kit3D::Present(nullptr);
  }
  state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}

BENCHMARK(BM_ShatterUpdate)->Arg(150)->Arg(199)->Arg(230)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShatterDrawSubmission)->Arg(150)->Arg(199)->Arg(230)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShatterRenderedToPresent)->Arg(150)->Arg(199)->Arg(230)->Unit(benchmark::kMicrosecond);

}  // namespace
