// The event manager against the 16.7 ms of one frame at 60 per second: the
// label search over a 64 KiB script to its last label, one event frame with
// the message window, three lines, two faces, a choice and the key-wait
// cursor (update and draw submission; the software renderer's rasterising at
// Present runs outside the timing), and a 132-character page printed in one
// step.

#include <benchmark/benchmark.h>
#include <stdlib.h>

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

constexpr u32 kLastLabel = 0x7FFF0001;

// A game folder with the test data set's pack, the world on its start block
// and the scripts of the benchmarks as loose files.
class EventBench {
 public:
  EventBench() {
    std::string pattern = (fs::temp_directory_path() / "event-bench-XXXXXX").string();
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
  }
  ~EventBench() {
    world_.reset();
    KitTesting::CloseHeadlessDevice();
    KitTesting::SetExeDirectory(nullptr);
    CFileSystem::Reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  void Put(const std::string& name, const EvAsm& a) {
    std::vector<u8> bytes;
    std::string error;
    if (!a.Assemble(&bytes, &error)) std::abort();
    fs::create_directories(dir_ + "/event");
    std::ofstream out(dir_ + "/event/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  CSprite2D* Skin() { return world_->hud.skin; }

 private:
  std::string dir_;
  std::unique_ptr<CField> world_;
};

// Text, commands, two-byte characters and labels up to 64 KiB, the label
// searched for last.
EvAsm BigScript() {
  EvAsm a;
  u32 code = 1;
  while (a.Here() < 64 * 1024 - 64) {
    a.Text("Half-width text, then \x82\xA0\x82\xA2\x82\xA4.");
    a.Op(NEWLINE).Op(WAIT, 1).Op(TEXT_COLOR, 1, 2, 3).Label(code++);
  }
  a.Label(kLastLabel).Op(END);
  return a;
}

void BM_CtrlGotoLastLabelOf64KiB(benchmark::State& state) {
  EventBench bench;
  bench.Put("big.dat", BigScript());
  CEventManager m(bench.Skin(), 0, "big.dat");
  for (auto _ : state) {
    m.CtrlGoto(kLastLabel);
    benchmark::DoNotOptimize(m.pc);
  }
  state.counters["bytes"] = static_cast<double>(m.scriptSize);
}
BENCHMARK(BM_CtrlGotoLastLabelOf64KiB)->Unit(benchmark::kMicrosecond);

void BM_EventFrameWithWindowFacesChoiceAndCursor(benchmark::State& state) {
  EventBench bench;
  bench.Put("frame.dat", EvAsm()
                             .Op(MSG_OPEN)
                             .Op(FACE, LEFT, NO_TRANS, NO_MOVE, POS_NORMAL, "heroine")
                             .Op(FACE, RIGHT, TRANS, NO_MOVE, POS_NORMAL, "villager")
                             .Op(TEXT_SPEED, 0.0)
                             .Text("\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD")
                             .Op(NEWLINE)
                             .Op(CHOICE_BEGIN)
                             .Text("\x82\xCD\x82\xA2")
                             .Op(CHOICE_ADD, "yes")
                             .Text("\x82\xA2\x82\xA2\x82\xA6")
                             .Op(CHOICE_ADD, "no")
                             .Op(CHOICE_WAIT)
                             .Mark("yes")
                             .Mark("no")
                             .Op(END));
  CEventManager m(bench.Skin(), 0, "frame.dat");
  // Open the window, let the faces come in and the choice light up.
  for (int i = 0; i < 60; ++i) {
    m.Step();
    m.Update();
  }
  m.cursorActive = 1;  // the key-wait cursor turning beside the choice
  for (auto _ : state) {
    m.Update();
    m.Draw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EventFrameWithWindowFacesChoiceAndCursor)->Unit(benchmark::kMicrosecond);

void BM_PageOf132CharactersInOneStep(benchmark::State& state) {
  EventBench bench;
  // Three lines of 44 columns: 22 full-width characters each, then STOP.
  EvAsm a;
  a.Op(TEXT_SPEED, 0.0);
  const u32 start = a.Here();
  for (int l = 0; l < 3; ++l) {
    std::string line;
    for (int c = 0; c < 22; ++c) line += "\x82\xA0";
    a.Text(line).Op(NEWLINE);
  }
  a.Op(STOP);
  bench.Put("page.dat", a);
  CEventManager m(bench.Skin(), 0, "page.dat");
  m.Step();
  for (auto _ : state) {
    state.PauseTiming();
    m.pc = start;
    m.column = 0;
    m.line = 0;
    m.ClearText();
    state.ResumeTiming();
    m.Step();
  }
}
BENCHMARK(BM_PageOf132CharactersInOneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
