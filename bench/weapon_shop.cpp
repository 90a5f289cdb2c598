// The weapon shop against its budget of 0.05 ms a frame: one update and the
// draw submission of the open shop with eight articles, at rest and while
// its money panel counts down. Nothing is rasterised: the highlight bar's
// change of filter would otherwise make the software renderer rasterise the
// frame so far inside the timing.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "screens/weapon_shop_window.h"
#include "tools/lib/testdata_field.h"
#include "tools/lib/testdata_shop.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace {

namespace fs = std::filesystem;

// A game folder with the test data set's pack, the world on its start block
// and the shop's script for the window's manager (it answers every label).
class ShopBench {
 public:
  ShopBench() {
    std::string pattern = (fs::temp_directory_path() / "shop-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    fs::create_symlink(fs::path(GAME_DATA_DIR) / "data1.bin", fs::path(dir_) / "data1.bin");
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(dir_.c_str());
    if (!CFileSystem::RegisterPack(0, "data1", "data1.bin")) std::abort();
    if (!KitTesting::OpenHeadlessDevice()) std::abort();
    LoadMathTables();
    GameFlags->ClearLive();
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    world_ = std::make_unique<CField>();
    world_->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
    GameFlags->SetNum(F_scenario, 4);
    GameFlags->SetNum(NUM_money, 5000);
    GameFlags->SetBit(51, true);
  }
  ~ShopBench() {
    world_.reset();
    KitTesting::CloseHeadlessDevice();
    KitTesting::SetExeDirectory(nullptr);
    CFileSystem::Reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  CSprite2D* Skin() { return world_->hud.skin; }

 private:
  std::string dir_;
  std::unique_ptr<CField> world_;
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
  KitTesting::SetRasterSkipped(true);
  for (auto _ : state) {
    shop.Update();
    shop.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
  KitTesting::SetRasterSkipped(false);
}
BENCHMARK(BM_WeaponShopOpenFrame)->Unit(benchmark::kMicrosecond);

// The panel counting down 2000 each frame, as after a purchase.
void BM_WeaponShopCountingFrame(benchmark::State& state) {
  ShopBench bench;
  CEventManager m(bench.Skin(), 0, SHOP_EVENT);
  CWeaponShopWindow shop(&m, bench.Skin());
  Open(&shop);
  GameFlags->SetNum(NUM_money, 3000);
  KitTesting::SetRasterSkipped(true);
  for (auto _ : state) {
    shop.frame.shownMoney = 5000;
    shop.Update();
    shop.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
  KitTesting::SetRasterSkipped(false);
}
BENCHMARK(BM_WeaponShopCountingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
