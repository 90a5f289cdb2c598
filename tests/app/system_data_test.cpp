// system.dat: created from the live store on the first write, edited one
// value at a time, never loaded into the store; bad types are fatal.

#include "app/system_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"

namespace {

namespace fs = std::filesystem;

i32 Le32(const std::vector<u8>& v, std::size_t at) {
  return static_cast<i32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 |
                          static_cast<u32>(v[at + 3]) << 24);
}

// A fresh game directory with a SaveData folder; the game's store is put
// back as it was afterwards.
class SystemData : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sysdata-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    KitTesting::SetExeDirectory(dir_.c_str());
    ASSERT_EQ(std::string(GetExeDirectory()), dir_);
    ASSERT_TRUE(GameFlags->SaveFile("kept.dat"));
    GameFlags->ClearLive();
    fs::create_directory(dir_ + "/SaveData");
  }
  void TearDown() override {
    GameFlags->LoadFile("kept.dat");
    KitTesting::SetExeDirectory(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::vector<u8> Read(const std::string& rel) const {
    std::ifstream f(dir_ + "/" + rel, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(f), {});
  }

  std::string dir_;
};

TEST(SaveFileNames, SlotsAreNumberedFromOne) {
  EXPECT_EQ(SaveFileName(0), "SaveData\\svdata01.dat");
  EXPECT_EQ(SaveFileName(11), "SaveData\\svdata12.dat");
  EXPECT_STREQ(SYSTEM_DATA_FILE, "SaveData\\system.dat");
}

TEST_F(SystemData, FirstWriteCreatesTheFileFromTheLiveStore) {
  GameFlags->SetNum(SYS_GOGAGE, 57);
  GameFlags->SetNum(NUM_KEY_BUTTON_0, KEY_UNSET);
  GameFlags->SetNum(F_scenario, 4);
  GameFlags->SetBit(BIT_SYS_FULLSCREEN, true);

  const i32 key = 0x2C;
  ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0, &key));

  const std::vector<u8> f = Read("SaveData/system.dat");
  ASSERT_EQ(f.size(), FlagStoreFile::SIZE);
  EXPECT_TRUE(GameFlags->IsValidFile(SYSTEM_DATA_FILE));
  EXPECT_EQ(GameFlags->GetNum(SYS_GOGAGE), 0);  // reset in the live store as well
  EXPECT_EQ(Le32(f, FlagStoreFile::NUMBERS + 4 * SYS_GOGAGE), 0);
  EXPECT_EQ(Le32(f, FlagStoreFile::NUMBERS + 4 * NUM_KEY_BUTTON_0), 0x2C);
  EXPECT_EQ(Le32(f, FlagStoreFile::NUMBERS + 4 * F_scenario), 4);  // the rest as the store held it
  EXPECT_EQ(f[FlagStoreFile::BITS] & 1, 1);

  // Later writes edit the file and never the store.
  const u8 on = 1, off = 0;
  const i32 gauge = 80;
  ASSERT_TRUE(SaveSysData(SYSDATA_BIT, SYS_KITTEN, &on));
  ASSERT_TRUE(SaveSysData(SYSDATA_BIT, BIT_SYS_FULLSCREEN, &off));
  ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, SYS_GOGAGE, &gauge));
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, SYS_KITTEN), 1);
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, BIT_SYS_FULLSCREEN), 0);
  EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, SYS_GOGAGE), 80);
  EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0), 0x2C);
  EXPECT_FALSE(GameFlags->GetBit(SYS_KITTEN));
  EXPECT_EQ(GameFlags->GetNum(SYS_GOGAGE), 0);
  EXPECT_EQ(GameFlags->GetNum(NUM_KEY_BUTTON_0), KEY_UNSET);
}

// A file that is no image of the store is made anew from the live store on
// the first access; an image, also one with more bytes after it, is only
// edited, and those bytes stay.
TEST_F(SystemData, AFileThatIsNoImageIsReplacedAnImageEdited) {
  struct Case {
    const char* what;
    const char* id;
    i32 extra;  // bytes more (or fewer) than the image
    bool edited;
  } cases[] = {
      {"the store's image", FLAG_STORE_ID, 0, true},
      {"the image and four bytes more", FLAG_STORE_ID, 4, true},
      {"another store's image", "OTHERGAME", 0, false},
      {"one byte short of the image", FLAG_STORE_ID, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameFlags->SetNum(7, 11);
    std::vector<u8> file = GameFlags->BuildImage();
    std::strncpy(reinterpret_cast<char*>(file.data()), c.id, FLAG_STORE_ID_SIZE);
    file[FlagStoreFile::NUMBERS + 4 * 7] = 99;
    file.resize(file.size() + c.extra, 0xA5);
    {
      std::ofstream out(dir_ + "/SaveData/system.dat", std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(file.data()),
                static_cast<std::streamsize>(file.size()));
    }
    EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, 7), c.edited ? 99 : 11);

    const i32 value = 3;
    GameFlags->SetNum(7, 12);
    ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, 8, &value));
    EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, 7), c.edited ? 99 : 11);
    EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, 8), 3);
    const std::vector<u8> after = Read("SaveData/system.dat");
    ASSERT_EQ(after.size(), c.edited ? file.size() : FlagStoreFile::SIZE);
    if (c.edited) {
      EXPECT_TRUE(std::equal(after.begin() + FlagStoreFile::SIZE, after.end(),
                             file.begin() + FlagStoreFile::SIZE));
    }
  }
}

// A system.dat whose image is followed by a 2 GB hole: the screen-mode
// write and a number write change their bytes where they lie, so the file
// keeps its length and stays sparse, and no other file appears beside it.
TEST_F(SystemData, WritesIntoAHugeSparseFileTouchOnlyTheirBytes) {
  GameFlags->SetNum(SYS_GOGAGE, 57);
  ASSERT_TRUE(GameFlags->SaveFile(SYSTEM_DATA_FILE));
  std::vector<u8> expected = GameFlags->BuildImage();
  const std::string path = dir_ + "/SaveData/system.dat";
  const off_t length = static_cast<off_t>(FlagStoreFile::SIZE) + (off_t{2} << 30);
  ASSERT_EQ(truncate(path.c_str(), length), 0);

  const u8 fullScreen = 1;
  const i32 key = 0x2C;
  ASSERT_TRUE(SaveSysData(SYSDATA_BIT, BIT_SYS_FULLSCREEN, &fullScreen));
  ASSERT_TRUE(SaveSysData(SYSDATA_NUMBER, NUM_KEY_BUTTON_0, &key));

  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, length);
  EXPECT_LT(st.st_blocks * 512, 1 << 20);
  expected[FlagStoreFile::BITS] |= 1;
  for (int k = 0; k < 4; ++k) {
    expected[FlagStoreFile::NUMBERS + 4 * NUM_KEY_BUTTON_0 + k] = static_cast<u8>(key >> (8 * k));
  }
  std::vector<u8> image(FlagStoreFile::SIZE);
  std::ifstream(path, std::ios::binary)
      .read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
  EXPECT_EQ(image, expected);
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, BIT_SYS_FULLSCREEN), 1);
  EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, SYS_GOGAGE), 57);  // kept: the file was not made anew
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_ + "/SaveData")) {
    names.push_back(e.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"system.dat"});
}

TEST_F(SystemData, WithoutTheSaveDataFolderNothingIsWrittenAndNothingFails) {
  fs::remove(dir_ + "/SaveData");
  const i32 key = 1;
  EXPECT_FALSE(SaveSysData(SYSDATA_NUMBER, 5, &key));
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, 0), 0);
  EXPECT_EQ(LoadSysData(SYSDATA_NUMBER, 5), -1);
  EXPECT_EQ(LoadSysData(SYSDATA_BIT, -1), 1);  // an index that always holds
  EXPECT_FALSE(fs::exists(dir_ + "/SaveData"));
}

TEST_F(SystemData, AnUnknownTypeIsFatal) {
  const i32 value = 1;
  for (i8 type : {i8{2}, i8{-1}}) {
    try {
      LoadSysData(type, 0);
      ADD_FAILURE() << "LoadSysData accepted type " << int{type};
    } catch (const FatalError& e) {
      EXPECT_EQ(e.text, "SaveSysData関数で、不明なtype値が渡されました。");
    }
    try {
      SaveSysData(type, 0, &value);
      ADD_FAILURE() << "SaveSysData accepted type " << int{type};
    } catch (const FatalError& e) {
      EXPECT_EQ(e.text, "SaveSysData関数で、不明なtype値が渡されました。");
    }
  }
}

}  // namespace
