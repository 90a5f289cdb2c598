// The auction window's frame: one update and the draw submission of the open
// window on the player's turn (frame, cursor row with the editor, the three
// panels), and of a frame whose shown price is still counting up. Nothing is
// rasterised: the cursor bar's change to linear filtering would otherwise
// make the software renderer rasterise the frame so far inside the timing.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "bench/window_bench.h"
#include "event/event_manager.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "screens/windows/auction_window.h"

namespace {


// The window benchmarks' game folder on an auction day: the watch is up,
// with money for it.
class AuctionBench : public WindowBench {
 public:
  AuctionBench() {
    GameFlags->SetBit(AUCTION_DAY, true);
    GameFlags->SetNum(F_scenario, 14);
    GameFlags->SetNum(NUM_AUCTION_CURSOR, 5);
    GameFlags->SetNum(NUM_money, 50000);
  }
};

// The window opened fully, the editor loaded, the panels lit.
void Open(CAuctionWindow* w) {
  w->SetState(AUCTION_STATE_INPUT);
  for (int i = 0; i < 60; ++i) w->Update();
  if (!w->IsFinished()) std::abort();
}

void BM_AuctionOpenFrame(benchmark::State& state) {
  AuctionBench bench;
  CEventManager m(bench.Skin(), 0, WINDOW_BENCH_SCRIPT);
  CAuctionWindow w(&m, bench.Skin());
  Open(&w);
  for (auto _ : state) {
    w.Update();
    w.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AuctionOpenFrame)->Unit(benchmark::kMicrosecond);

void BM_AuctionCountingFrame(benchmark::State& state) {
  AuctionBench bench;
  CEventManager m(bench.Skin(), 0, WINDOW_BENCH_SCRIPT);
  CAuctionWindow w(&m, bench.Skin());
  Open(&w);
  GameFlags->SetNum(F_AUCTION_PRICE, 999999);
  for (auto _ : state) {
    w.shownPrice = 0;
    w.Update();
    w.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AuctionCountingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
