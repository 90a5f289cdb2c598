// The world object: construction, destruction, the globals and the snapshot
// table.

#include "field/field.h"

#include "app/fatal_error.h"
#include "app/mode_request.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"

CField* World = nullptr;
CMap* WorldMap = nullptr;
CChara* PlayerChara = nullptr;
CChara* EvPntChara = nullptr;
CChara* BossChara = nullptr;
u8 LastStepEvent = 0;
CChara* AllyCharas[CODE_ALLY_END] = {};
CSurface* CaptureSurface = nullptr;

namespace {

constexpr i32 kSnapshotCount = MAP_GRID * MAP_GRID * CHARA_POOL_SIZE;

}  // namespace

// The members are built in their declared order: the map, the three pools,
// the overlay effect, the drops and the status display.
CField::CField() {
  World = this;
  WorldMap = &map;
  PlayerChara = &charas[0];

  // The captured picture starts opaque black.
  ReleaseHandle(CaptureSurface);
  CaptureSurface = CSurface::CreateRenderTarget(640, 480, 7);
  Kit3D::SetRenderTarget(CaptureSurface);
  Kit3D::Clear(1, 0xFF000000, 1.0f, 0);
  Kit3D::ResetRenderTarget();

  ClearModeRequests();
  game_speed = NORMAL_GAME_SPEED;
  shake = 0;

  for (CChara& c : charas) c.Init(KIND_CHARA);
  for (CChara& c : shots) c.Init(KIND_SHOT);
  for (CChara& c : effects) c.Init(KIND_EFFECT);

  // Every block of the grid gets its own empty record per chara slot.
  snapshots = std::make_unique<CChara[]>(kSnapshotCount);
}

// The snapshots go first, then the members in reverse order (the overlay
// effect releases its sprite). The globals that reached into this world are
// cleared so nothing outlives it pointing at it.
CField::~CField() {
  snapshots.reset();
  ReleaseHandle(CaptureSurface);
  if (World == this) {
    World = nullptr;
    WorldMap = nullptr;
    PlayerChara = nullptr;
    EvPntChara = nullptr;
    BossChara = nullptr;
    for (CChara*& ally : AllyCharas) ally = nullptr;
  }
}

CChara& CField::Snapshot(u8 b1, u8 b2, i32 slot) {
  if (b1 >= MAP_GRID || b2 >= MAP_GRID || slot < 0 || slot >= CHARA_POOL_SIZE) {
    ThrowFatal("ブロック(%d, %d) のキャラ %d は範囲外です。", b1, b2, slot);
  }
  return snapshots[(b1 * MAP_GRID + b2) * CHARA_POOL_SIZE + slot];
}

void CField::SetSpeed(u32 fps) {
  game_speed = fps;
  SetFrameRate(fps);
}
