// Fuzzes the chara-code interpreter: the input is the code of every entry
// (shots, effects, the heroine and an area character), and the world runs it
// for a few hundred frames the way the field does: code, then animation.
// Any code either runs or ends in the game's fatal error: no read outside the
// code, no frame that never ends.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/fatal_error.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/mode_request.h"
#include "field/chara.h"
#include "field/field.h"
#include "fuzz_world.h"

namespace {

constexpr u8 kCode = 0x40;
constexpr int kFrames = 300;

void Put16(std::vector<u8>& b, u32 at, u32 v) {
  b[at] = static_cast<u8>(v);
  b[at + 1] = static_cast<u8>(v >> 8);
}

// Eight frames: a standing motion in four directions that allows every
// motion, a walk, a death that deletes, a frame that fires a shot and one
// that starts an effect.
std::vector<u8> FrameFileBytes() {
  constexpr u32 kCount = 8;
  std::vector<u8> b(FrameFile::FRAMES + kCount * FrameFile::FRAME_SIZE, 0);
  Put16(b, 96 + 2 * MOVEA, 4);
  Put16(b, 96 + 2 * DIE, 5);
  b[64] = 0;  // hitarea_cent 0.0
  for (u32 i = 0; i < kCount; ++i) {
    const u32 at = FrameFile::FRAMES + i * FrameFile::FRAME_SIZE;
    const bool standing = i < 4;
    b[at + 0] = standing ? static_cast<u8>(i) : 0;
    b[at + 1] = standing ? 4 : 1;
    b[at + 3] = 1;
    b[at + 4] = 1;
    b[at + 5] = standing ? STOPA : i == 5 ? DIE : MOVEA;
    Put16(b, at + 6, 0xCFFF);
    Put16(b, at + 10, i == 5 ? 0xFFFF : (i + 1) % kCount);
    b[at + 12] = static_cast<u8>(i % 3);
    if (i == 6) Put16(b, at + 26, 1);  // a shot of frame 1
    if (i == 7) b[at + 36] = 3;        // an effect
  }
  return b;
}

// The world with the eight frames as every entry's frame file.
struct Game : FuzzWorld {
  Game() : FuzzWorld("/tmp/fuzz_chara_XXXXXX") {
    const std::vector<u8> frames = FrameFileBytes();
    Write("frame/f.dat", frames.data(), frames.size());
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

// One field frame of the pools: code, then animation (fresh records wait).
void RunPool(CChara* pool, int size) {
  for (int i = 0; i < size; ++i) {
    if (pool[i].IsLive()) pool[i].RunCode();
  }
  for (int i = 0; i < size; ++i) {
    CChara& c = pool[i];
    if (!c.IsLive()) continue;
    if (c.fresh) {
      c.fresh = 0;
    } else {
      c.Animate(1);
    }
  }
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
  g.Write("motion/m.dat", data, size);

  try {
    LoadCharaEntry(CODE_SHOT, "f.dat", "m.dat", 0);
    LoadCharaEntry(CODE_EFFECT, "f.dat", "m.dat", 1);
    LoadCharaEntry(CODE_PLAYER, "f.dat", "m.dat", PLAYER_ENTRY_SLOT);
    LoadCharaEntry(kCode, "f.dat", "m.dat", 5);
    CChara* hero = w.CreateChara(CODE_PLAYER, 0, 320.0f, 240.0f, 0.0f, nullptr, 0);
    w.CreateChara(kCode, 1, 100.0f, 100.0f, 0.0f, hero, 0);
    w.CreateChara(kCode, 2, 500.0f, 400.0f, 0.0f, nullptr, 0);
    for (int frame = 0; frame < kFrames; ++frame) {
      RunPool(w.charas, CHARA_POOL_SIZE);
      RunPool(w.shots, SHOT_POOL_SIZE);
      RunPool(w.effects, EFFECT_POOL_SIZE);
    }
  } catch (const FatalError&) {
  }
  return 0;
}
