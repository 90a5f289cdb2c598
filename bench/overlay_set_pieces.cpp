// The set-piece overlays, one frame each: the update and the quads handed to
// the kit's sprite (rasterising skipped, so the submission alone is timed),
// each in its heaviest state on the test data set: the slideshow of area
// 0x50 showing a picture of two parts while it slides, the closing tiles at
// full width (157 quads), the glow, the centre picture, the bands, the
// scenery with its 15 pieces trembling, lifting and sparkling at night, the
// rising object with its glow, and the veil. Budget 0.1 ms each, beside the
// 0.5 ms of the field frame's own parts.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/mode_request.h"
#include "bench/bench_game_folder.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "field/transitions/split_rect_set.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tools/lib/testdata_field.h"
#include "tools/lib/testdata_overlay_set_pieces.h"

namespace {

constexpr i8 kPiecesSlot = 10;
constexpr i8 kAllySlot = 11;
constexpr u8 kAllyCode = 4;

// Area 0x50 loaded from the data set, with the set pieces' entry beside the
// slideshow's and ally 4 standing in the block.
class OverlayWorld : public BenchGameFolder {
 public:
  OverlayWorld() : BenchGameFolder("set-pieces-bench") {
    GameFlags->ClearLive();
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    ResetGameRand();
    world_ = std::make_unique<CField>();
    world_->LoadArea(OVERLAY_AREA, 0, 0, 0);
    ClearModeRequests();
    LoadCharaEntry(SET_PIECES_ENTRY_CODE, SET_PIECES_FRAME_FILE, SET_PIECES_MOTION_FILE,
                   kPiecesSlot);
    LoadCharaEntry(kAllyCode, SET_PIECES_FRAME_FILE, SET_PIECES_MOTION_FILE, kAllySlot);
    if (!world_->CreateChara(kAllyCode, 0, 320, 300, 0, nullptr, 0)) std::abort();
    KitTesting::SetRecording(false, false);
    KitTesting::SetRasterSkipped(true);
  }

  CField& world() { return *world_; }

 private:
  std::unique_ptr<CField> world_;
};

OverlayWorld& World0x50() {
  static OverlayWorld w;
  return w;
}

struct Setup {
  u8 type;
  u8 b1, b2;
  u32 mapflug;
  bool night;
  int warmup;  // frames run before the timing
};

void RunOverlay(benchmark::State& state, const Setup& s) {
  CField& w = World0x50().world();
  CAreaEffect& fx = w.area_effect;
  w.map.b1 = s.b1;
  w.map.b2 = s.b2;
  GameFlags->SetBit(MAP_NIGHT, s.night);
  GameFlags->SetNum(NUM_difficult, 3);
  fx.Start(s.type, static_cast<u8>(s.type == 16 ? OVERLAY_ENTRY_SLOT : kPiecesSlot));
  if (s.type == 16) {
    fx.slides->state = 3;  // a picture of two parts, from two slides
    fx.slides->alpha = 128;
  }
  w.map.mapflug = s.mapflug;
  for (int i = 0; i < s.warmup; ++i) fx.Update(0);
  u32 quads = 0;
  for (auto _ : state) {
    w.map.mapflug = s.mapflug;
    fx.Update(0);
    quads = 0;
    fx.DrawBack(0, 0);
    if (AreaEffectBacks[s.type]) quads += CSprite2D::QueuedQuads(fx.sprite);
    fx.DrawFront(0, 0);
    if (AreaEffectFronts[s.type]) quads += CSprite2D::QueuedQuads(fx.sprite);
    benchmark::ClobberMemory();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
  // The quads of the last draw of each layer.
  state.counters["quads"] = quads;
  state.counters["budget_ms"] = 0.1;
}

void BM_Slideshow(benchmark::State& state) {
  RunOverlay(state, {16, 0, 0, MAPFLUG_EFFECT_B, false, 0});
}
void BM_ClosingTiles(benchmark::State& state) {
  RunOverlay(state, {17, 0, 0, MAPFLUG_EFFECT_A, false, 128});
}
void BM_BlockGlow(benchmark::State& state) { RunOverlay(state, {21, 4, 4, 0, false, 330}); }
void BM_CentrePicture(benchmark::State& state) { RunOverlay(state, {24, 0, 0, 0, false, 0}); }
void BM_Bands(benchmark::State& state) { RunOverlay(state, {25, 0, 1, 0, false, 0}); }
void BM_Scenery(benchmark::State& state) {
  RunOverlay(state, {29, 0, 0, MAPFLUG_MARKER | MAPFLUG_EFFECT_A | MAPFLUG_EFFECT_B, true, 0});
}
void BM_RisingObject(benchmark::State& state) {
  RunOverlay(state, {30, 0, 0, MAPFLUG_EFFECT_A, false, 200});
}
void BM_Veil(benchmark::State& state) {
  RunOverlay(state, {31, 0, 0, MAPFLUG_EFFECT_A, false, 256});
}

BENCHMARK(BM_Slideshow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClosingTiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockGlow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CentrePicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bands)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scenery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RisingObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Veil)->Unit(benchmark::kMicrosecond);

}  // namespace
