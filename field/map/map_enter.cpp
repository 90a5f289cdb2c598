// Entering and leaving a block: the room snapshots, the placed objects, the
// allies that stay in the block, the block's start event and room timer.

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/math_utils.h"
#include "app/mode_request.h"
#include "field/field.h"
#include "field/map/map.h"

namespace {

constexpr u8 kFirstSnapshotCode = 19;  // charas of these codes live on in the snapshots
constexpr u8 kArtCode = 18;            // the objects placed also when a save is restored
constexpr u8 kStatCode = 0x72;         // its statA/statB come back with a save
constexpr i32 kDifficultyCount = 4;
constexpr i32 kTimerUnit = 120;  // frames per step of a block's time index
constexpr u32 kEventParam = static_cast<u32>(-1);

// Whether placed object condition `cond` lets the object be there: below 16 a
// mask of difficulties, else it stays until flag bit 512 + cond is set.
bool IsPresent(u8 cond, i32 difficulty) {
  if (cond < 16) {
    return difficulty >= 0 && difficulty < kDifficultyCount && ((cond >> difficulty) & 1) != 0;
  }
  return !GameFlags->GetBit(BIT_STAYCHARA + cond);
}

// A chara code or frame number kept in the flag store (by a save or by the
// allies' bookkeeping): one that does not fit is a damaged save.
i32 StoredValue(i32 index, i32 max) {
  const i32 v = GameFlags->GetNum(index);
  if (v < 0 || v > max) ThrowFatal("セーブデータの値が不正です。(変数 %d = %d)", index, v);
  return v;
}

void PlaceObject(CField* world, const CMapBlock& block, i32 i) {
  world->CreateChara(block.obj_code[i], block.obj_frame[i], static_cast<f32>(block.obj_x[i]),
                     static_cast<f32>(block.obj_y[i]), 0.0f, nullptr, 0);
}

}  // namespace

void CMap::EnterBlock(u8 block_b1, u8 block_b2) {
  if (block_b1 >= MAP_GRID || block_b2 >= MAP_GRID) {
    ThrowFatal("ブロック座標 (%d, %d) は範囲外です。", block_b1, block_b2);
  }
  CField* world = World;
  enemy_count = 0;
  counter = 0;
  b1 = block_b1;
  b2 = block_b2;
  const CMapBlock& block = CurrentBlock();
  const i32 difficulty = GameFlags->GetNum(NUM_difficult);

  if (GameFlags->GetNum(NUM_RESTORE_MAPFLUG) == -1) {
    mapflug = block.flags;
    for (i32 i = 0; i < CHARA_POOL_SIZE; ++i) {
      CChara& snapshot = world->Snapshot(b1, b2, i);
      if (!snapshot.IsLive()) continue;
      world->charas[i].Setup(&snapshot, 1);
      snapshot = CChara{};
    }
    for (i32 i = 0; i < BLOCK_OBJECT_COUNT; ++i) {
      if (block.obj_code[i] != 0 && IsPresent(block.obj_cond[i], difficulty)) {
        PlaceObject(world, block, i);
      }
    }
  } else {
    // A loaded save: the block's flag word and its charas as the save kept
    // them; of the block's own objects only the art set's are placed.
    mapflug = static_cast<u32>(GameFlags->GetNum(NUM_RESTORE_MAPFLUG));
    GameFlags->SetNum(NUM_RESTORE_MAPFLUG, -1);
    for (i32 i = 0; i < CHARA_POOL_SIZE; ++i) {
      const i32 code = StoredValue(NUM_SAVED_CODE + i, 0xFF);
      if (code != 0) {
        CChara* c = world->CreateChara(
            static_cast<u8>(code), static_cast<u16>(StoredValue(NUM_SAVED_FRAME + i, 0xFFFF)),
            static_cast<f32>(GameFlags->GetNum(NUM_SAVED_X + i)),
            static_cast<f32>(GameFlags->GetNum(NUM_SAVED_Y + i)),
            static_cast<f32>(GameFlags->GetNum(NUM_SAVED_Z + i)), nullptr, 0);
        if (c && c->stay == kStatCode && c->frame_num == 1) {
          c->statA = GameFlags->GetNum(NUM_SAVED_STATA + i);
          c->statB = GameFlags->GetNum(NUM_SAVED_STATB + i);
        }
      }
      if (block.obj_code[i] == kArtCode && IsPresent(block.obj_cond[i], difficulty)) {
        PlaceObject(world, block, i);
      }
    }
  }

  // The allies who stay in this block; code 1 is the heroine at her
  // destination.
  const i32 here = MapCode(area, b1, b2);
  for (i32 c = CODE_PLAYER; c < CODE_ALLY_END; ++c) {
    if (GameFlags->GetNum(NUM_ALLY_MAP + c) != here) continue;
    world->CreateChara(static_cast<u8>(c),
                       static_cast<u16>(StoredValue(NUM_ALLY_FRAME + c, 0xFFFF)),
                       static_cast<f32>(GameFlags->GetNum(NUM_ALLY_X + c)),
                       static_cast<f32>(GameFlags->GetNum(NUM_ALLY_Y + c)), 0.0f, nullptr,
                       static_cast<u32>(GameFlags->GetNum(NUM_ALLY_FLUG_EV + c)));
  }

  world->ApplyPlayerSetup();
  mapflug |= MAPFLUG_ITEM_GET;
  world->SetSpeed(NORMAL_GAME_SPEED);

  if (mapflug & MAPFLUG_START_EVENT) {
    char name[32];
    std::snprintf(name, sizeof(name), "stt_%02x%d%d.dat", area, b2, b1);
    QueueMode(EV, kEventParam, 0, name);
    mapflug &= ~MAPFLUG_START_EVENT;
  } else if (mapflug & MAPFLUG_DESTINY) {
    QueueMode(EV, kEventParam, 0, "field_destiny.dat");
  }

  // The room timer runs in an undecided destiny block with a time index.
  if (block.time_index >= 0 && (mapflug & MAPFLUG_DESTINY) && !(mapflug & MAPFLUG_DECIDED)) {
    GameFlags->SetBit(BIT_ROOM_TIMER, true);
    GameFlags->SetNum(NUM_f_time, block.time_index * kTimerUnit + kTimerUnit - 1);
  } else {
    GameFlags->SetBit(BIT_ROOM_TIMER, false);
    GameFlags->SetNum(NUM_f_time, 0);
  }
  GameFlags->SetBit(BIT_NO_DAMAGE, true);
  GameFlags->SetBit(BIT_NO_MAGIC, true);
}

void CMap::LeaveBlock() {
  CField* world = World;
  CMapBlock& block = CurrentBlock();
  // Charas that live on in the snapshot are no longer placed by the block;
  // one destroyed here stays gone until the area is loaded again.
  for (u8& code : block.obj_code) {
    if (code >= kFirstSnapshotCode) code = 0;
  }
  const i32 here = MapCode(area, b1, b2);
  for (i32 i = 0; i < CHARA_POOL_SIZE; ++i) {
    CChara& snapshot = world->Snapshot(b1, b2, i);
    snapshot = CChara{};
    CChara& c = world->charas[i];
    if (!c.IsLive()) continue;
    const u8 code = c.stay;
    if (code > CODE_PLAYER && code < CODE_ALLY_END &&
        GameFlags->GetNum(NUM_ALLY_MAP + code) == here) {
      GameFlags->SetNum(NUM_ALLY_FRAME + code, c.frame_num);
      GameFlags->SetNum(NUM_ALLY_X + code, TruncateToI32(c.pos_x));
      GameFlags->SetNum(NUM_ALLY_Y + code, TruncateToI32(c.pos_y));
      GameFlags->SetNum(NUM_ALLY_FLUG_EV + code, c.flug_ev);
    } else if (code >= kFirstSnapshotCode) {
      c.ChangeMotion(STOPA, 0);
      snapshot = c;
    }
    c.Delete();
  }
}
