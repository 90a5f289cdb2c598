// Fuzzes the chara-code interpreter: the input is the code of every entry
// (shots, effects, the heroine and an area character), and the world runs it
// for a few hundred field frames (code, movement, animation, body contact,
// shot hits, triggers), drawing the last one. Whatever positions, boxes and
// flags the code writes, it either runs or ends in the game's fatal error:
// no read outside the code, no frame that never ends.
//
// The input's length also picks the equipped sword and the current block, so
// that the sword, the magic's cost and the block-bound commands find what
// they look up. Its last bytes (when there are enough) also set the room:
// the effect type of the characters' effect frames, an effect started every
// few frames with its type and param, the block's clear type, initial flags
// and time index; and whether the clear or fail sequence runs in place of the
// field frames when the clear check asks for it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/mode_request.h"
#include "field/map/block_clear.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/map/map_flags.h"
#include "field/spawn/spawn.h"
#include "fuzz_world.h"
#include "platform/kit3d.h"

namespace {

constexpr u8 kCode = 0x40;
constexpr int kFrames = 300;

void Put16(std::vector<u8>& b, u32 at, u32 v) {
  b[at] = static_cast<u8>(v);
  b[at + 1] = static_cast<u8>(v >> 8);
}

// Eight frames, repeated up to `count`: a standing motion in four directions
// that allows every motion, a walk, a death that deletes, a frame that fires
// a shot and one that starts an effect. Every other frame lets the sword
// swing and carries the flag tested on the heroine.
std::vector<u8> FrameFileBytes(u32 count, u8 effectType = 3) {
  std::vector<u8> b(FrameFile::FRAMES + count * FrameFile::FRAME_SIZE, 0);
  Put16(b, 96 + 2 * MOVEA, 4);
  Put16(b, 96 + 2 * DIE, 5);
  b[64] = 0;  // hitarea_cent 0.0
  for (u32 n = 0; n < count; ++n) {
    const u32 i = n % 8;
    const u32 at = FrameFile::FRAMES + n * FrameFile::FRAME_SIZE;
    const bool standing = i < 4;
    b[at + 0] = standing ? static_cast<u8>(i) : 0;
    b[at + 1] = standing ? 4 : 1;
    b[at + 3] = 1;
    b[at + 4] = 1;
    b[at + 5] = standing ? STOPA : i == 5 ? DIE : MOVEA;
    Put16(b, at + 6, 0xCFFF);
    Put16(b, at + 8, n % 2 == 0 ? 0x0104 : 0x00F0);
    Put16(b, at + 10, i == 5 ? 0xFFFF : (n + 1) % count);
    b[at + 12] = static_cast<u8>(i % 3);
    if (i == 6) Put16(b, at + 26, 1);     // a shot of frame 1
    if (i == 7) b[at + 36] = effectType;  // an effect
  }
  return b;
}

// The shots' entry holds the frames of every sword's magic shot and of the
// swing (160).
constexpr u32 kShotFrames = 168;
// Blocks where MAPSTAYCHARA and ITEMBOX_CHARA have something to do, and one
// where they have not.
constexpr u8 kBlocks[][3] = {{0x20, 0, 1}, {0x20, 0, 2}, {0x50, 3, 0}, {0x12, 3, 4}};

// The world with the long file for the shots; the eight frames for the
// characters and effects are written by each input.
struct Game : FuzzWorld {
  Game() : FuzzWorld("/tmp/fuzz_chara_XXXXXX") {
    const std::vector<u8> shots = FrameFileBytes(kShotFrames);
    Write("frame/s.dat", shots.data(), shots.size());
  }
  ~Game() { unlink((dir + "/frame/s.dat").c_str()); }
};

// The room and effect settings read from the input's last bytes.
struct Room {
  u8 frameEffect = 3;  // effect type of the effect frames
  u8 effectType = 0;   // started every kEffectEvery frames; 0 none
  i32 effectParam = 0;
  u8 clearType = 0;
  u32 flags = 0;  // the block's initial mapflug
  i8 timeIndex = -1;
  bool sequence = false;  // run DISTINYOVER when requested
};
constexpr size_t kRoomBytes = 12;
constexpr int kEffectEvery = 16;

Room ReadRoom(const uint8_t* data, size_t size) {
  Room r;
  if (size < kRoomBytes) return r;
  const uint8_t* p = data + size - kRoomBytes;
  r.frameEffect = p[0];
  r.effectType = p[1];
  r.effectParam = static_cast<i32>(static_cast<u32>(p[2]) | static_cast<u32>(p[3]) << 8 |
                                   static_cast<u32>(p[4]) << 16 | static_cast<u32>(p[5]) << 24);
  r.clearType = p[6];
  r.flags = static_cast<u32>(p[7]) | static_cast<u32>(p[8]) << 8 | static_cast<u32>(p[9]) << 16;
  r.timeIndex = static_cast<i8>(p[10]);
  r.sequence = (p[11] & 1) != 0;
  return r;
}

// The block as an entry sets it up: its flags, and the room timer in an
// undecided destiny block with a time index.
void EnterRoom(CField& w, const Room& r) {
  CMapBlock& block = w.map.CurrentBlock();
  block.clear_type = r.clearType;
  block.time_index = r.timeIndex;
  block.flags = r.flags;
  w.map.mapflug = r.flags;
  const bool timer =
      r.timeIndex >= 0 && (r.flags & MAPFLUG_DESTINY) && !(r.flags & MAPFLUG_DECIDED);
  GameFlags->SetBit(BIT_ROOM_TIMER, timer);
  GameFlags->SetNum(NUM_f_time, timer ? r.timeIndex * 120 + 119 : 0);
}

Game& TheGame() {
  static Game game;
  return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Game& g = TheGame();
  CField& w = *g.world;
  for (CChara& c : w.charas) c.Delete();
  for (CChara& c : w.shots) c.Delete();
  for (CChara& c : w.effects) c.Delete();
  for (i8 s = 0; s < CHARA_ENTRY_COUNT; ++s) UnloadCharaEntry(s);
  GameFlags->ClearLive();
  ClearModeRequests();
  ResetGameRand();
  w.map.enemy_count = 0;
  w.map.mapflug = 0;
  w.ClearDrops();
  w.scroll_left = 0.0f;
  w.hud.block_clear.Reset();
  BossChara = nullptr;
  const u8* block = kBlocks[size % 4];
  w.map.area = block[0];
  w.map.b1 = block[1];
  w.map.b2 = block[2];
  GameFlags->SetNum(NUM_eq_sword, static_cast<i32>(size % 11));
  g.Write("motion/m.dat", data, size);
  const Room room = ReadRoom(data, size);
  const std::vector<u8> frames = FrameFileBytes(8, room.frameEffect);
  g.Write("frame/f.dat", frames.data(), frames.size());
  EnterRoom(w, room);

  try {
    LoadCharaEntry(CODE_SHOT, "s.dat", "m.dat", SHOT_ENTRY_SLOT);
    LoadCharaEntry(CODE_EFFECT, "f.dat", "m.dat", EFFECT_ENTRY_SLOT);
    LoadCharaEntry(CODE_PLAYER, "f.dat", "m.dat", PLAYER_ENTRY_SLOT);
    LoadCharaEntry(kCode, "f.dat", "m.dat", 5);
    CChara* hero = w.CreateChara(CODE_PLAYER, 0, 320.0f, 240.0f, 0.0f, nullptr, 0);
    w.CreateChara(kCode, 1, 100.0f, 100.0f, 0.0f, hero, 0);
    w.CreateChara(kCode, 2, 500.0f, 400.0f, 0.0f, nullptr, 0);
    for (int frame = 0; frame < kFrames; ++frame) {
      if (room.sequence && CurrentRequest.mode == DISTINYOVER && CurrentRequest.delay <= 0) {
        if (w.hud.RunBlockClearMode(CurrentRequest.param)) AdvanceModeRequest();
        continue;
      }
      if (room.effectType != 0 && frame % kEffectEvery == 0) {
        CChara* parent = w.charas[0].IsLive() ? &w.charas[0] : nullptr;
        SpawnEffect(room.effectType, parent, room.effectParam, -1, -1, 0);
      }
      FieldFrameUpdate();
    }
    FieldFrameDraw();
    Kit3D::Present(nullptr);
  } catch (const FatalError&) {
  }
  return 0;
}
