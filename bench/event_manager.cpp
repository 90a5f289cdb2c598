// The event manager against the 16.7 ms of one frame at 60 per second: the
// label search over a 64 KiB script to its last label, one event frame with
// the message window, three lines, two faces, a choice and the key-wait
// cursor (update and draw submission; the software renderer's rasterising is
// skipped), and a 132-character page printed in one
// step.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/flag_store.h"
#include "app/mode_request.h"
#include "bench/bench_game_folder.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "tools/lib/event_asm.h"

namespace {

using namespace evasm;

constexpr u32 kLastLabel = 0x7FFF0001;

// The game folder with the world on its start block and the scripts of the
// benchmarks as loose files.
class EventBench : public BenchGameFolder {
 public:
  EventBench() : BenchGameFolder("event-bench") {
    KitTesting::SetRasterSkipped(true);
    GameFlags->ClearLive();
    LoadField();
  }
  void Put(const std::string& name, const EvAsm& a) const { PutScript(name, a); }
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
