// The test data set as the build made it: the pack's entries, the tables read
// back through the game's file system, and the sounds played from the pack.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/sound.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "tools/lib/math_table_writer.h"
#include "tools/lib/pack_writer.h"

#ifndef GAME_DATA_DIR
#error "GAME_DATA_DIR names the folder the build writes the test data set to"
#endif

namespace {

// Shared by both tests: the pack must hold these files, and PlaySE is called with each name's
// leading hex digits, e.g. "1f_hp_danger.wav" gives 0x1f = 31 and "03_cancel.wav" gives 3.
const char* const kEffects[] = {"01.wav",          "02.wav",          "03_cancel.wav",
                                "05_error.wav",    "09_lvok.wav",     "10_sword.wav",
                                "13_swordhit.wav", "1f_hp_danger.wav"};

// rfind starting at position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

TEST(TestDataPack, HoldsTheTablesAndSoundsStoredPlain) {
  std::vector<PackListEntry> entries;
  std::string error;
  ASSERT_TRUE(ListPack(GAME_DATA_DIR "/data1.bin", &entries, &error)) << error;

  std::set<std::string> names;
  for (const PackListEntry& e : entries) {
    SCOPED_TRACE(e.name);
    names.insert(e.name);
    EXPECT_TRUE(e.inRange);
    // The game reads these as streams of the stored bytes.
    if (StartsWith(e.name, "DAT\\") || StartsWith(e.name, "SE\\") || StartsWith(e.name, "BGM\\")) {
      EXPECT_FALSE(e.lzss);
    }
  }
  std::vector<std::string> expected = {"DAT\\DIR.DAT", "DAT\\DIS.DAT", "DAT\\SIN.DAT",
                                       "DAT\\COS.DAT", "BGM\\A_TITLE.WAV"};
  // Effect names go through NormalizePackName so they compare like the listed names.
  for (const char* effect : kEffects) expected.push_back("SE\\" + NormalizePackName(effect));
  for (const std::string& name : expected) EXPECT_TRUE(names.count(name)) << name;
}

class TestDataGame : public ::testing::Test {
 protected:
  // The exe directory must point at the data folder before RegisterPack, which is given only
  // "data1.bin". TearDown undoes both so later tests start from an empty file system.
  void SetUp() override {
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(GAME_DATA_DIR);
    ASSERT_TRUE(CFileSystem::RegisterPack(0, "data1", "data1.bin"));
  }
  void TearDown() override {
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(nullptr);
  }
};

TEST_F(TestDataGame, TablesReadBackThroughTheFileSystem) {
  const struct {
    const char* name;
    std::vector<u8> bytes;
  } tables[] = {{"dat\\dir.dat", MakeDirectionTable()},
                {"dat\\dis.dat", MakeDistanceTable()},
                {"dat\\sin.dat", MakeSinTable()},
                {"dat\\cos.dat", MakeCosTable()}};
  for (const auto& table : tables) {
    SCOPED_TRACE(table.name);
    FileRecord* file = CFileSystem::OpenFile(table.name, true);
    ASSERT_NE(file, nullptr);
    // The file must be served from the pack, with inPack set to 1.
    EXPECT_EQ(file->inPack, 1u);
    std::vector<u8> read(CFileSystem::GetFileSize(file));
    EXPECT_EQ(CFileSystem::ReadFile(file, static_cast<u32>(read.size()), read.data()), read.size());
    CFileSystem::CloseFile(file);
    EXPECT_EQ(read, table.bytes);
  }
}

TEST_F(TestDataGame, SoundsAndMusicPlayFromThePack) {
  // Headless drivers are selected before KitSound::Initialize, so the audio opens without a
  // device.
  KitTesting::UseHeadlessDrivers();
  SetFileLoader(&CFileSystem::LoadFile);
  KitSound::SetMaxSounds(256);
  ASSERT_TRUE(KitSound::Initialize());
  ASSERT_TRUE(KitSound::IsAvailable()) << "the dummy audio driver did not open";
  InitSound();
  // This discards the events produced during setup, so only the plays below are compared.
  KitTesting::TakeSoundEvents();

  // strtol reads base 16 and stops at the first '_', leaving the sound number.
  for (const char* effect : kEffects) PlaySE(static_cast<i32>(std::strtol(effect, nullptr, 16)));
  UpdateSE();
  RequestBGM(1, 0);
  UpdateBGM();
  std::vector<std::string> played;
  for (const auto& e : KitTesting::TakeSoundEvents()) {
    if (e.kind == KitTesting::SoundEvent::PLAY) played.push_back(e.path);
  }
  std::vector<std::string> expected(std::begin(kEffects), std::end(kEffects));
  // The expected list uses the paths as the sound code requests them, lower case for effects and
  // "bgm\\A_Title.wav" for the music, not the pack's upper-case names. Effects come first, in
  // kEffects order.
  expected.push_back("bgm\\A_Title.wav");
  EXPECT_EQ(played, expected);

  // Finalize and the reset of the loader keep later tests from using this test's sound state.
  KitSound::Finalize();
  SetFileLoader(nullptr);
}

}  // namespace
