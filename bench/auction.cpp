// The auction window's frame: one update and the draw submission of the open
// window on the player's turn (frame, cursor row with the editor, the three
// panels), and of a frame whose shown price is still counting up. The
// software renderer's rasterising at Present runs outside the timing; the
// cursor bar's change to linear filtering flushes the batches before it,
// so their rasterising is inside.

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
#include "screens/auction_window.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace {

namespace fs = std::filesystem;
using namespace evasm;

// A game folder with the test data set's pack, the world on its start block
// and a script that only stands, for the window's manager.
class AuctionBench {
 public:
  AuctionBench() {
    std::string pattern = (fs::temp_directory_path() / "auction-bench-XXXXXX").string();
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
    std::vector<u8> bytes;
    std::string error;
    if (!EvAsm().Op(STOP).Assemble(&bytes, &error)) std::abort();
    fs::create_directories(dir_ + "/event");
    std::ofstream out(dir_ + "/event/stand.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // An auction day: the watch is up, with money for it.
    GameFlags->SetBit(AUCTION_DAY, true);
    GameFlags->SetNum(F_scenario, 14);
    GameFlags->SetNum(NUM_AUCTION_CURSOR, 5);
    GameFlags->SetNum(NUM_money, 50000);
  }
  ~AuctionBench() {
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

// The window opened fully, the editor loaded, the panels lit.
void Open(CAuctionWindow* w) {
  w->SetState(AUCTION_STATE_INPUT);
  for (int i = 0; i < 60; ++i) w->Update();
  if (!w->IsFinished()) std::abort();
}

void BM_AuctionOpenFrame(benchmark::State& state) {
  AuctionBench bench;
  CEventManager m(bench.Skin(), 0, "stand.dat");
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
  CEventManager m(bench.Skin(), 0, "stand.dat");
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
