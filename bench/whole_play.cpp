// The recorded play replayed headless on the real program, as the whole-play
// test runs it (the game's own loop, simulation and drawing, the software
// renderer on), reported as frames per second beside the 60 a player needs.
// The play must replay at least five times faster than it is played, so that
// the tests that run it stay short.

#include <benchmark/benchmark.h>

#include <string>

#include "app/game_hooks.h"
#include "field/field_hooks.h"
#include "tests/support/game_harness.h"
#include "tests/support/play_file.h"

#ifndef PLAY_DIR
#error "PLAY_DIR names the folder of the recorded plays"
#endif

namespace {

void BM_RecordedPlayReplay(benchmark::State& state) {
  Play play;
  std::string error;
  if (!LoadPlay(std::string(PLAY_DIR) + "/whole.play", &play, &error)) {
    return state.SkipWithError(error.c_str());
  }
  Hooks = GameHooks{};
  InstallFieldHooks();
  double frames = 0.0;
  for (auto _ : state) {
    GameHarness::Options options;
    options.saveData = true;  // the play saves and loads
    GameHarness harness(options);
    if (!harness.Start()) return state.SkipWithError("the program did not start");
    frames += RunPlay(harness, play);
  }
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["player_fps"] = 60;
}
BENCHMARK(BM_RecordedPlayReplay)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
