// The game over against its budget of 0.05 ms a frame: one update and the
// draw submission with all 611 sparks alive, and in the gauge state with the
// caption and its glyphs. The software renderer's rasterising at Present
// runs outside the timing.

#include "screens/game_over.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/flag_store.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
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
class GameOverBench {
 public:
  GameOverBench() {
    std::string pattern = (fs::temp_directory_path() / "gameover-bench-XXXXXX").string();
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
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~GameOverBench() {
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

// Every letter burst at once: 611 sparks alive, kept so by restoring their
// sizes each frame.
void BurstAll(CGameOver* go) {
  go->SetState(GAMEOVER_BURST);
  std::fill(std::begin(go->letterTurn), std::end(go->letterTurn), 512);
  std::fill(std::begin(go->letterShine), std::end(go->letterShine), 255);
  go->Update();
}

void BM_GameOverFrameWith611Sparks(benchmark::State& state) {
  GameOverBench bench;
  CEventManager m(bench.Skin(), 0, "stand.dat");
  CGameOver go(&m, bench.Skin());
  BurstAll(&go);
  if (go.sparkCount != 611) return state.SkipWithError("the letters did not burst");
  for (auto _ : state) {
    std::fill(std::begin(go.sparkSize), std::end(go.sparkSize), 12.0f);
    std::fill(std::begin(go.sparkAlive), std::end(go.sparkAlive), 1);
    go.Update();
    go.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameOverFrameWith611Sparks)->Unit(benchmark::kMicrosecond);

void BM_GameOverGaugeFrame(benchmark::State& state) {
  GameOverBench bench;
  CEventManager m(bench.Skin(), 0, "stand.dat");
  CGameOver go(&m, bench.Skin());
  BurstAll(&go);
  go.SetState(GAMEOVER_STORED);
  for (int i = 0; i < 120; ++i) go.Update();
  go.stepAdded = 1;
  for (auto _ : state) {
    go.Update();
    go.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GameOverGaugeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
