#pragma once
// A world for the world object's tests: a fresh game directory for the frame,
// motion, block and area files a test writes, the headless drawing device, a
// cleared flag store, the random sequence from its start and a CField.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_rand.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "tests/support/field_world_fixture.h"
#include "tools/lib/struct_packer.h"

namespace worldtest {

// One frame record of a test entry.
struct FrameDesc {
  u8 motion = STOPA;
  u16 mask = 0;  // motions the frame may change to, MOTION_MASK_* bits
  u8 direc_idx = 0;
  u8 direc_max = 1;
  u32 effect_code_start = 0;
};

// An entry's defaults beside its frames.
struct EntryDesc {
  u16 flug_hit = 0x30;
  u16 first[MOTION_COUNT] = {};  // frame_stopA .. frame_die
  std::vector<FrameDesc> frames = {FrameDesc{}};
};

// A frame file: the header, no texture names, the frame records (each one
// looping on itself for 10 ticks).
inline std::vector<u8> FrameFileBytes(const EntryDesc& desc) {
  StructPacker p(FrameFile::FRAMES + desc.frames.size() * FrameFile::FRAME_SIZE);
  p.U16At(2, desc.flug_hit);
  for (u32 m = 0; m < MOTION_COUNT; ++m) p.U16At(96 + 2 * m, desc.first[m]);
  for (u32 i = 0; i < desc.frames.size(); ++i) {
    const FrameDesc& f = desc.frames[i];
    const u32 at = FrameFile::FRAMES + i * FrameFile::FRAME_SIZE;
    p.U8At(at + 0, f.direc_idx);
    p.U8At(at + 1, f.direc_max);
    p.U8At(at + 3, 1);  // one frame per direction
    p.U8At(at + 4, 1);
    p.U8At(at + 5, f.motion);
    p.U16At(at + 6, f.mask);
    p.U16At(at + 10, i);
    p.U8At(at + 12, 10);
    p.U32At(at + 40, f.effect_code_start);
  }
  EXPECT_TRUE(p.Ok()) << p.Error();
  return p.Take();
}

// Chara codes the tests use.
constexpr u8 kNpc = 0x31;
constexpr u8 kEnemy = 0x30;
constexpr u8 kAlly = 5;

class WorldTest : public fieldtest::FieldWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenGame("/tmp/world_test_XXXXXX"));
    ResetGameRand();
    WriteEntry("plain.dat", EntryDesc{});
    Write("motion/m.dat", std::vector<u8>(8, 0));
    MakeWorld();
  }

  void WriteEntry(const std::string& frameFile, const EntryDesc& desc) {
    Write("frame/" + frameFile, FrameFileBytes(desc));
  }
  // An entry of the plain frame file (or another one written before).
  static void Load(u8 code, i8 slot, const char* frameFile = "plain.dat") {
    LoadCharaEntry(code, frameFile, "m.dat", slot);
  }

  // The codes of the pool by slot, trailing free slots dropped.
  static std::vector<int> Codes(const CChara* pool, int size) {
    std::vector<int> codes;
    for (int i = 0; i < size; ++i) codes.push_back(pool[i].stay);
    while (!codes.empty() && codes.back() == 0) codes.pop_back();
    return codes;
  }
};

using fieldtest::FatalText;

}  // namespace worldtest
