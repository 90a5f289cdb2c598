// One frame of field play with every pool full: 64 characters, 512 shots,
// 256 effects and 512 drops (coins bouncing, orbs homing) on the test data
// set's start block. The simulation (code, movement, animation, drops, hits,
// triggers) and the drawing (the map layers, the pools, the drops and the
// status display handed to the kit's sprites) are timed apart, each starting
// from the same full pools. The software renderer draws each batch as it is
// handed over, so the drawing's figure holds its rasterising too; the whole
// scene rendered through to the Present is reported beside it. The drops'
// own share is timed alone: their movement and pick-up, and their quads
// queued for their one render (budget 0.5 ms each). Compare the frame's
// figures with the 16.7 ms of one frame at 60 per second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/mode_request.h"
#include "bench/bench_game_folder.h"
#include "field/chara/chara.h"
#include "field/drops/drop.h"
#include "field/field.h"
#include "field/spawn/spawn.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tools/lib/testdata_field.h"

namespace {

constexpr u16 kBoltFrame = 8;  // a magic shot of the shots' entry

// The world with full pools, and a copy of them to start every iteration from.
class FullField : public BenchGameFolder {
 public:
  FullField() : BenchGameFolder("field-bench") {
    GameFlags->ClearLive();
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    GameFlags->SetNum(STAT_MAXHP, 240);
    GameFlags->SetNum(NUM_HP, 240);
    GameFlags->SetBit(BIT_HAS_MINIMAP, true);
    ResetGameRand();
    world_ = std::make_unique<CField>();
    LoadDropSprites();
    world_->LoadArea(FIELD_AREA, 0, 0, 0);
    ClearModeRequests();
    Fill();
    FillDrops();
    std::memcpy(static_cast<void*>(saved_drops_), world_->drops, sizeof saved_drops_);
    std::memcpy(static_cast<void*>(saved_charas_), world_->charas, sizeof saved_charas_);
    std::memcpy(static_cast<void*>(saved_shots_), world_->shots, sizeof saved_shots_);
    std::memcpy(static_cast<void*>(saved_effects_), world_->effects, sizeof saved_effects_);
    saved_enemies_ = world_->map.enemy_count;
  }

  // Back to the full pools: the records, the ally pointers and the enemy
  // count they keep, the drops they scattered and the requests they made.
  void Restore() {
    std::memcpy(static_cast<void*>(world_->charas), saved_charas_, sizeof saved_charas_);
    std::memcpy(static_cast<void*>(world_->shots), saved_shots_, sizeof saved_shots_);
    std::memcpy(static_cast<void*>(world_->effects), saved_effects_, sizeof saved_effects_);
    for (CChara*& ally : AllyCharas) ally = nullptr;
    for (CChara& c : world_->charas) {
      if (c.IsLive() && c.stay < CODE_ALLY_END) AllyCharas[c.stay] = &c;
    }
    world_->map.enemy_count = saved_enemies_;
    RestoreDrops();
    GameFlags->SetNum(NUM_HP, 240);
    ClearModeRequests();
  }

  // Back to the full drop pool alone.
  void RestoreDrops() {
    std::memcpy(static_cast<void*>(world_->drops), saved_drops_, sizeof saved_drops_);
  }

  CField& world() { return *world_; }

 private:
  // Half the pool coins of every worth bouncing and sliding out over the
  // block, half orbs homing on the heroine from all round her.
  void FillDrops() {
    CField& w = *world_;
    for (i32 i = 0; i < DROP_POOL_SIZE; ++i) {
      CDrop& d = w.drops[i];
      d = CDrop{};
      const f32 x = static_cast<f32>(40 + i % 32 * 18);
      const f32 y = static_cast<f32>(48 + i / 32 * 24);
      static constexpr i32 kCoinValues[3] = {100, 10, 1};
      static constexpr i32 kOrbValues[3] = {20, 5, 1};
      if (i % 2 == 0) {
        d.Init(DROP_COIN, kCoinValues[i % 3], x, y, static_cast<u32>(i * 131 % 2048),
               static_cast<f32>(2 + i % 5));
        d.height = static_cast<f32>(i % 24);
        d.anim = i % COIN_GLINT_FRAMES;
      } else {
        const u8 type = i % 4 == 1 ? DROP_ORB_A : DROP_ORB_B;
        d.Init(type, kOrbValues[i % 3], x, y, static_cast<u32>(i * 73 % 2048),
               static_cast<f32>(4 + i % 8));
      }
    }
  }

  // Enemies on a grid over the block's open ground, bolts flying out from
  // the middle and effects standing everywhere.
  void Fill() {
    CField& w = *world_;
    for (i32 i = 0; w.CreateChara(FIELD_ENEMY_CODE, 0, static_cast<f32>(48 + i % 9 * 64),
                                  static_cast<f32>(80 + i / 9 * 48), 0, nullptr, 0);
         ++i) {
    }
    CChara* source = &w.charas[0];
    for (i32 i = 0; i < SHOT_POOL_SIZE; ++i) {
      SpawnShot(kBoltFrame, 0, source, static_cast<f32>(i % 32 * 16 - 256),
                static_cast<f32>(i / 32 * 16 - 128), static_cast<u32>(i * 37 % 2048), 0.5f);
    }
    for (i32 i = 0; i < EFFECT_POOL_SIZE; ++i) {
      CChara tmpl;
      tmpl.stay = CODE_EFFECT;
      tmpl.frame_num = static_cast<i16>(i % 8);
      tmpl.pos_x = static_cast<f32>(i % 16 * 40);
      tmpl.pos_y = static_cast<f32>(i / 16 * 30);
      tmpl.wide_x = tmpl.wide_y = 1.0f;
      tmpl.trans = 255;
      w.CreateEffect(&tmpl);
    }
  }

  std::unique_ptr<CField> world_;
  CChara saved_charas_[CHARA_POOL_SIZE];
  CChara saved_shots_[SHOT_POOL_SIZE];
  CChara saved_effects_[EFFECT_POOL_SIZE];
  CDrop saved_drops_[DROP_POOL_SIZE];
  i32 saved_enemies_ = 0;
};

FullField& Field() {
  static FullField field;
  return field;
}

void CountLive(benchmark::State& state, CField& w) {
  i32 charas = 0, shots = 0, effects = 0;
  for (const CChara& c : w.charas) charas += c.IsLive();
  for (const CChara& c : w.shots) shots += c.IsLive();
  for (const CChara& c : w.effects) effects += c.IsLive();
  state.counters["charas"] = charas;
  state.counters["shots"] = shots;
  state.counters["effects"] = effects;
  i32 drops = 0;
  for (const CDrop& d : w.drops) drops += !d.IsFree();
  state.counters["drops"] = drops;
}

void BM_FieldFrameSimulation(benchmark::State& state) {
  FullField& f = Field();
  CField& w = f.world();
  f.Restore();
  CountLive(state, w);
  for (auto _ : state) {
    state.PauseTiming();
    f.Restore();
    state.ResumeTiming();
    FieldFrameUpdate();
    benchmark::ClobberMemory();
  }
  state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}

void BM_FieldFrameDrawSubmission(benchmark::State& state) {
  FullField& f = Field();
  CField& w = f.world();
  f.Restore();
  CountLive(state, w);
  for (auto _ : state) {
    FieldFrameDraw();
    state.PauseTiming();
    Kit3D::Present(nullptr);
    state.ResumeTiming();
  }
  state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}

// The drops alone: their movement and the pick-up, and their quads queued
// into the drop sprite for its one render; each within 0.5 ms.
void BM_DropsSimulation(benchmark::State& state) {
  FullField& f = Field();
  CField& w = f.world();
  f.Restore();
  CountLive(state, w);
  for (auto _ : state) {
    state.PauseTiming();
    f.RestoreDrops();
    state.ResumeTiming();
    w.UpdateDrops();
    w.PickUpDrops();
    benchmark::ClobberMemory();
  }
  state.counters["budget_ms"] = 0.5;
}

void BM_DropsDrawSubmission(benchmark::State& state) {
  FullField& f = Field();
  CField& w = f.world();
  f.Restore();
  CountLive(state, w);
  for (auto _ : state) {
    w.QueueDrops(0, 0);
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = CSprite2D::QueuedQuads(DropSprite);
  state.counters["budget_ms"] = 0.5;
}

// The whole scene drawn and shown: the submission and the software
// renderer's rasterising at Present. No budget: it shows what a machine
// without a graphics card spends on a full frame.
void BM_FieldFrameRenderedToPresent(benchmark::State& state) {
  FullField& f = Field();
  CField& w = f.world();
  f.Restore();
  CountLive(state, w);
  for (auto _ : state) {
    FieldFrameDraw();
    Kit3D::Present(nullptr);
  }
  state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}

BENCHMARK(BM_FieldFrameSimulation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldFrameDrawSubmission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropsSimulation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DropsDrawSubmission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldFrameRenderedToPresent)->Unit(benchmark::kMicrosecond);

}  // namespace
