// The weapon shop against its budget of 0.05 ms a frame: one update and the
// draw submission of the open shop with eight articles, at rest and while
// its money panel counts down. Nothing is rasterised: the highlight bar's
// change of filter would otherwise make the software renderer rasterise the
// frame so far inside the timing.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "bench/window_bench.h"
#include "event/event_manager.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "screens/windows/weapon_shop_window.h"
#include "tools/lib/testdata_shop.h"

namespace {

// The window benchmarks' game folder in chapter 4 with 5000 money and one
// article owned; the shop's own script (it answers every label) runs the
// window's manager.
class ShopBench : public WindowBench {
 public:
  ShopBench() {
    GameFlags->SetNum(F_scenario, 4);
    GameFlags->SetNum(NUM_money, 5000);
    GameFlags->SetBit(51, true);
  }
};

// The shop opened and past its opening animation.
void Open(CWeaponShopWindow* shop) {
  for (int i = 0; i < 60; ++i) shop->Update();
}

void BM_WeaponShopOpenFrame(benchmark::State& state) {
  ShopBench bench;
  CEventManager m(bench.Skin(), 0, SHOP_EVENT);
  CWeaponShopWindow shop(&m, bench.Skin());
  Open(&shop);
  for (auto _ : state) {
    shop.Update();
    shop.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WeaponShopOpenFrame)->Unit(benchmark::kMicrosecond);

// The panel counting down 2000 each frame, as after a purchase.
void BM_WeaponShopCountingFrame(benchmark::State& state) {
  ShopBench bench;
  CEventManager m(bench.Skin(), 0, SHOP_EVENT);
  CWeaponShopWindow shop(&m, bench.Skin());
  Open(&shop);
  GameFlags->SetNum(NUM_money, 3000);
  for (auto _ : state) {
    shop.frame.shownMoney = 5000;
    shop.Update();
    shop.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WeaponShopCountingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
