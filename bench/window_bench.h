#pragma once
// What the benchmarks of the event windows share: the game folder with the
// world on the field area's start block (its status display's skin is the
// windows' skin), a script that only stands, for a window's manager, and the
// software renderer's rasterising skipped, so that a window's update and draw
// submission are what is timed.

#include "app/flag_store.h"
#include "bench/bench_game_folder.h"
#include "platform/kit_testing.h"
#include "tools/lib/event_asm.h"

// The standing script's name, under event\.
constexpr const char* WINDOW_BENCH_SCRIPT = "stand.dat";

class WindowBench : public BenchGameFolder {
 public:
  WindowBench() : BenchGameFolder("window-bench") {
    KitTesting::SetRasterSkipped(true);
    GameFlags->ClearLive();
    LoadField();
    PutScript(WINDOW_BENCH_SCRIPT, evasm::EvAsm().Op(evasm::STOP));
  }
};
