#pragma once
// A world for the map's tests: a fresh game directory holding the block,
// frame and motion files a test writes, the headless drawing device, a
// cleared flag store and a CField with the chara entries the tests place.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "field/map/area_file.h"
#include "field/chara/chara.h"
#include "field/field.h"
#include "field/map/map.h"
#include "app/game_rand.h"
#include "tests/support/field_world_fixture.h"
#include "tools/lib/area_writer.h"
#include "tools/lib/block_writer.h"
#include "tools/lib/frame_writer.h"

namespace maptest {

// Chara codes the tests place: an enemy (counted by the map), a plain
// character, a second enemy and the code whose stats a save restores.
constexpr u8 kEnemy = 0x30;
constexpr u8 kNpc = 0x31;
constexpr u8 kEnemy2 = 0x32;
constexpr u8 kStatChara = 0x72;
constexpr u8 kArt = 18;
constexpr u8 kAlly = 5;

// Frames of every test entry: 0 stands (STOPA), 1 walks (MOVEA) and may turn
// to STOPA, 2 walks but may not.
constexpr u16 kStand = 0;
constexpr u16 kWalk = 1;
constexpr u16 kStuck = 2;

// A frame file of three one-direction frames with the enemy flag or not.
inline std::vector<u8> FrameFileBytes(u16 flug_hit) {
  FrameFileDesc file;
  file.header.flugHit = flug_hit;
  file.header.motionFrame[STOPA] = kStand;
  file.header.motionFrame[MOVEA] = kWalk;
  const u16 masks[] = {1u << STOPA | 1u << MOVEA, 1u << STOPA, 0};
  const u8 motions[] = {STOPA, MOVEA, MOVEA};
  for (u16 i = 0; i < 3; ++i) {
    FrameDesc f;
    f.motion = motions[i];
    f.motionMask = masks[i];
    f.next = i;  // loops on itself
    f.duration = 10;
    file.frames.push_back(f);
  }
  std::vector<u8> bytes;
  std::string error;
  EXPECT_TRUE(MakeFrameFile(file, &bytes, &error)) << error;
  return bytes;
}

class MapWorldTest : public fieldtest::FieldWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenGame("/tmp/map_test_XXXXXX"));
    ResetGameRand();  // every test draws the same random sequence, whatever ran before

    Write("frame/Frm01Yul.dat", FrameFileBytes(0x30));
    Write("frame/enemy.dat", FrameFileBytes(0x1000 | 0x30));
    Write("frame/plain.dat", FrameFileBytes(0x30));
    Write("motion/m.dat", std::vector<u8>(8, 0));
    MakeWorld();
    // The heroine's own slot, as every area load fills it.
    GameFlags->SetStr(STR_ALLY_FRAME + CODE_PLAYER, PLAYER_FRAME_FILE);
    GameFlags->SetStr(STR_ALLY_MOTION + CODE_PLAYER, "m.dat");
    LoadCharaEntry(CODE_PLAYER, PLAYER_FRAME_FILE, "m.dat", PLAYER_ENTRY_SLOT);
    LoadCharaEntry(kArt, "plain.dat", "m.dat", 2);
    LoadAreaEntries();
  }

  // The entries of the area's own characters, which every new area reloads.
  static void LoadAreaEntries() {
    LoadCharaEntry(kEnemy, "enemy.dat", "m.dat", 5);
    LoadCharaEntry(kNpc, "plain.dat", "m.dat", 6);
    LoadCharaEntry(kEnemy2, "enemy.dat", "m.dat", 7);
    LoadCharaEntry(kStatChara, "plain.dat", "m.dat", 8);
    LoadCharaEntry(kAlly, "plain.dat", "m.dat", 9);
  }

  // The world emptied for a new area (snapshots too), the entries back.
  void NewArea() {
    world_->ClearArea();
    LoadAreaEntries();
  }

  void WriteBlock(const std::string& name, const BlockDesc& block) {
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(MakeBlockFile(block, &bytes, &error)) << error;
    Write("mpf/" + name, bytes);
  }

  // The area file's contents as the game reads them.
  static AreaData Area(const AreaDesc& desc) {
    std::vector<u8> bytes;
    std::string error;
    EXPECT_TRUE(MakeAreaFile(desc, &bytes, &error)) << error;
    AreaData data;
    ReadAreaFile(0x40, bytes.data(), static_cast<u32>(bytes.size()), &data);
    return data;
  }

  // Loads an area of the given blocks, each written to its file first.
  void LoadArea(const std::vector<std::pair<AreaBlockDesc, BlockDesc>>& blocks, u8 area = 0x40) {
    AreaDesc desc;
    desc.tileset = "tiles.bmp";
    for (const auto& [entry, block] : blocks) {
      WriteBlock(entry.file, block);
      desc.blocks.push_back(entry);
    }
    const AreaData data = Area(desc);
    map().LoadBlocks(area, &data);
  }

  static AreaBlockDesc Entry(const std::string& file, u8 b1, u8 b2, u32 flags = 0) {
    AreaBlockDesc e;
    e.file = file;
    e.b1 = b1;
    e.b2 = b2;
    e.flags = flags;
    return e;
  }

  CMap& map() { return world_->map; }
  // The codes of the live charas by slot (0 for a free slot).
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const CChara& c : world_->charas) codes.push_back(c.stay);
    while (!codes.empty() && codes.back() == 0) codes.pop_back();
    return codes;
  }
};

}  // namespace maptest
