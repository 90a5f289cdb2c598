// The field fixture of the test data set hangs together: every file its area
// and frame files name is in the pack, stored as the game reads it, and the
// frame numbers that the game itself names exist.

#include "tools/lib/testdata_field.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "tools/lib/testdata.h"

namespace {

class FieldFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (PackItem& item : MakeTestDataItems()) {
      files_[NormalizePackName(item.name.c_str())] = std::move(item);
    }
  }
  static void TearDownTestSuite() { files_.clear(); }

  // The file, checked to be present and stored as the game reads it: files
  // read as streams plain, pictures either way.
  static const std::vector<u8>& File(const std::string& folder, const std::string& name) {
    static const std::vector<u8> none;
    const std::string key = NormalizePackName((folder + "\\" + name).c_str());
    auto it = files_.find(key);
    if (it == files_.end()) {
      ADD_FAILURE() << key << " is not in the pack";
      return none;
    }
    if (folder != "chara" && folder != "map") {
      EXPECT_FALSE(it->second.compress) << key;
    }
    return it->second.data;
  }
  static std::string Text(const std::vector<u8>& b, std::size_t at, std::size_t size) {
    std::string s;
    for (std::size_t i = at; i < at + size && i < b.size() && b[i] != 0; ++i) s += char(b[i]);
    return s;
  }
  static u32 U16At(const std::vector<u8>& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8;
  }

  // The frame file and the files it leads to; its number of frames.
  static std::size_t CheckEntry(const std::string& frame, const std::string& motion) {
    SCOPED_TRACE(frame);
    EXPECT_FALSE(File("motion", motion).empty());
    const std::vector<u8>& f = File("frame", frame);
    if (f.size() < 440) return 0;
    EXPECT_EQ((f.size() - 440) % 44, 0u);
    for (int t = 0; t < 10; ++t) {
      const std::string texture = Text(f, 120 + 32 * t, 32);
      if (!texture.empty()) File("chara", texture);
    }
    for (std::size_t at = 440; at + 44 <= f.size(); at += 44) {
      EXPECT_GE(f[at + 1], 1) << "frame " << (at - 440) / 44 << ": every frame has a direction";
    }
    return (f.size() - 440) / 44;
  }

  static std::map<std::string, PackItem> files_;
};
std::map<std::string, PackItem> FieldFixture::files_;

TEST_F(FieldFixture, AreaNamesItsTilesetBlocksAndEntries) {
  const std::vector<u8>& area = File("area", FIELD_AREA_FILE);
  ASSERT_EQ(area.size(), 5776u);
  File("map", Text(area, 2160, 32));
  int blocks = 0;
  for (int i = 0; i < 64; ++i) {
    const std::size_t at = 2192 + 56 * i;
    if (area[at + 24] == 0) continue;
    ++blocks;
    EXPECT_EQ(File("mpf", Text(area, at + 4, 20)).size(), 3456u);
  }
  EXPECT_EQ(blocks, 4)
      << "the start block, the east block, the one below the start and the village";
  EXPECT_EQ(area[2226], 0) << "starts in block (0, 0)";
  int entries = 0;
  for (int i = 0; i < 24; ++i) {
    if (area[65 * i] == 0) continue;
    ++entries;
    EXPECT_GT(CheckEntry(Text(area, 65 * i + 1, 32), Text(area, 65 * i + 33, 32)), 0u);
  }
  EXPECT_EQ(entries, 7) << "the enemy, the villager, the shopkeeper and the village's four";
}

TEST_F(FieldFixture, EntriesEveryAreaLoadsHoldTheFramesTheGameNames) {
  EXPECT_GE(CheckEntry("0bFrm10blet.dat", "0bMtn10blet.dat"), 161u) << "the swing is shot 160";
  EXPECT_GE(CheckEntry("0aFrm11efct.dat", "0aMtn11efct.dat"), 661u)
      << "spawners name effects up to 660";
  EXPECT_GT(CheckEntry("Frm12ArtA.dat", "Mtn12ArtA.dat"), 0u);
  EXPECT_GT(CheckEntry("Frm13ArtB.dat", "Mtn13ArtB.dat"), 0u);
  for (const char* frame : {"Frm01Yul.dat", "Frm01Yul_.dat"}) {
    EXPECT_GT(CheckEntry(frame, "Mtn01Yul.dat"), 0u);
    // A block exit in direction d sets her frame to 2d: standing frames
    // 0..7 face the eight directions in turn.
    const std::vector<u8>& f = File("frame", frame);
    EXPECT_EQ(U16At(f, 96), 0u) << "frame_stopA";
    for (int d = 0; d < 8; ++d) {
      EXPECT_EQ(f.at(440 + 44 * d), d);
      EXPECT_EQ(f.at(440 + 44 * d + 1), 8);
      EXPECT_EQ(f.at(440 + 44 * d + 5), 0) << "STOPA";
    }
  }
}

}  // namespace
