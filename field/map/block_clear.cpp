// The clear or fail sequence: the field stands still on its captured picture
// under a veil while the status display plays its banner; after a clear the
// room's reward is worked out and paid as experience orbs.

#include "field/map/block_clear.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/sound.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "platform/kit3d.h"
#include "screens/hud/status_hud.h"

namespace {

constexpr i32 kClearedFrames = 60;
constexpr i32 kFailedFrames = 95;
constexpr i32 kVeilStep = 50;  // the veil thins away over the last two frames
constexpr i32 kVeilAlpha = 96;
constexpr RectF kVeilSource{232.0f, 144.0f, 8.0f, 8.0f};
constexpr RectF kVeilDest{0.0f, 0.0f, 640.0f, 480.0f};
constexpr f32 kVeilZ = 32767.0f;

// The reward: the time left in whole steps, or a fixed base; each bonus bit
// doubles it, and the scenario number multiplies it.
constexpr i32 kTimerUnit = 120;
constexpr i32 kBaseWithoutTimer = 50;
constexpr i32 kBaseTimerType = 60;
constexpr u8 kClearByTimer = 3;
constexpr i32 kSePayOut = 25;
constexpr i32 kRandomAngle = -1;

// Where the reward's five sprays start, and the share of what is left each
// takes (the last takes the rest).
struct Spray {
  f32 x, y;
  i32 divisor;
};
constexpr Spray kSprays[] = {
    {150.0f, 100.0f, 5}, {490.0f, 100.0f, 4}, {320.0f, 240.0f, 3},
    {150.0f, 380.0f, 2}, {490.0f, 380.0f, 1},
};

i32 Factor(i32 bit) { return GameFlags->GetBit(bit) ? 2 : 1; }

// The figures go to the reward rows; the total is worked out in 64 bits and
// kept inside an i32, since the scenario number comes from saves and scripts.
void ComputeReward(CField* w) {
  ClearRewardFigures r;
  r.base = GameFlags->GetBit(BIT_ROOM_TIMER) ? GameFlags->GetNum(NUM_f_time) / kTimerUnit
                                             : kBaseWithoutTimer;
  if (w->map.CurrentBlock().clear_type == kClearByTimer) r.base = kBaseTimerType;
  r.factor83 = Factor(BIT_NO_DAMAGE);
  r.factor84 = Factor(BIT_NO_MAGIC);
  r.factor85 = Factor(BIT_REWARD_DOUBLE);
  r.scenario = GameFlags->GetNum(F_scenario);
  const int64_t total = static_cast<int64_t>(r.base) * r.factor83 * r.factor84 * r.factor85 *
                        static_cast<int64_t>(r.scenario);
  r.total = static_cast<i32>(
      std::clamp<int64_t>(total, std::numeric_limits<i32>::min(), std::numeric_limits<i32>::max()));
  ClearReward = r;
}

void PayOut(CField* w, i32 total) {
  if (total <= 0) return;
  i32 r = total;
  for (const Spray& s : kSprays) {
    const i32 share = r / s.divisor;
    w->ScatterDrops(s.x, s.y, share, kRandomAngle, FLUG_HIT_ENEMY);
    r -= share;
  }
}

}  // namespace

CBlockClear::CBlockClear(CSprite2D* sprite, u32 param)
    : skin(sprite), counter(param == 0 ? kClearedFrames : kFailedFrames) {
  World->Redraw(0);
  World->hud.StartBanner();
}

bool CBlockClear::Tick() {
  --counter;
  return counter < 1;
}

void CBlockClear::Draw() {
  Kit3D::BlitToBackBuffer(nullptr, CaptureSurface, nullptr);
  const i32 alpha = std::max(0, std::min(counter * kVeilStep, kVeilAlpha));
  CSprite2D::ClearQueue(skin);
  CSprite2D::QueueQuad(skin, kVeilDest, kVeilZ, kVeilSource,
                       static_cast<u32>(alpha) << 24 | 0xFFFFFFu);
  CSprite2D::FlushQueue(skin);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(1);
    Kit3D::SetTextureFilter(0);
    CSprite2D::Draw(skin);
    Kit3D::EndScene();
  }
}

bool CStatusHud::RunBlockClearMode(u32 param) {
  bool finished = false;
  block_clear.Run([&] { return new CBlockClear(skin, param); },
                  [&](CBlockClear& b) {
                    finished = b.Tick();
                    UpdateHudAtHeroine();
                    b.Draw();
                    Draw(0);
                    return finished;
                  });
  if (!finished) return false;

  CField* w = World;
  if (w->map.mapflug & MAPFLUG_CLEAR) {
    w->KillEnemies();
    w->ClearEnemyShots();
    ComputeReward(w);
    PayOut(w, ClearReward.total);
    PlaySE(kSePayOut);
  }
  GameFlags->SetBit(BIT_ROOM_TIMER, false);
  w->map.mapflug &= ~MAPFLUG_DESTINY;
  return true;
}
