// The flag store: index checks, strings, snapshot, the file image byte for
// byte, and the file operations' refusals and failed writes.

#include "app/flag_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/kit_app.h"
#include "platform/kit_testing.h"

namespace {

namespace fs = std::filesystem;

// The text GetStr returns for any string index it cannot serve; the tests compare against it for
// out-of-range slots and for a store with no strings.
constexpr const char* kBadStringText = "文字列フラグエラーなのだ";

// A store shaped like the game's.
struct GameShapedStore : CFlagStore {
  // Built from the game's own constants, so its geometry matches GameFlags and
  // FlagStoreFile::SIZE; the file tests rely on this for every offset they check by hand.
  GameShapedStore()
      : CFlagStore(FLAG_BIT_COUNT, FLAG_NUM_COUNT, FLAG_STR_COUNT, FLAG_STR_LENGTH, FLAG_STORE_ID,
                   GAME_VERSION_TEXT) {}
};

// Reads a little-endian 32-bit value out of a file image. The top byte is widened to u32 before
// the 24-bit shift, because shifting a promoted int 0x80 or more left by 24 would overflow a
// signed int.
i32 Le32(const std::vector<u8>& v, std::size_t at) {
  return static_cast<i32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 |
                          static_cast<u32>(v[at + 3]) << 24);
}
// Writes x into four bytes at `at`, lowest byte first, mirroring Le32, so expected images can be
// patched the way the file edits patch them.
void PutLe32(std::vector<u8>& v, std::size_t at, i32 x) {
  for (int k = 0; k < 4; ++k) v[at + k] = static_cast<u8>(static_cast<u32>(x) >> (8 * k));
}

// Each test has its own game directory with a SaveData folder.
class FlagStoreFileTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX of the pattern in place, so pattern is the created directory
  // afterwards. The store resolves its relative names under the exe directory, so pointing that at
  // the temporary directory keeps every test's files apart.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "flagstore-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directory(dir_ + "/SaveData");
    KitTesting::SetExeDirectory(dir_.c_str());
    ASSERT_EQ(std::string(GetExeDirectory()), dir_);
  }
  // Resets the exe directory before removing the folder. The error_code overload keeps a failed
  // removal from throwing out of TearDown.
  void TearDown() override {
    KitTesting::SetExeDirectory(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The store is given backslash names such as "SaveData\\x.dat", while the test reaches the same
  // file through these slash paths under dir_.
  std::string Path(const std::string& rel) const { return dir_ + "/" + rel; }
  // A missing file yields an empty vector, since the stream fails at once.
  std::vector<u8> Read(const std::string& rel) const {
    std::ifstream f(Path(rel), std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(f), {});
  }
  void Write(const std::string& rel, const std::vector<u8>& bytes) const {
    std::ofstream f(Path(rel), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  }
  // The files left in SaveData (a failed write must leave no temporary behind).
  std::vector<std::string> SaveDataEntries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ + "/SaveData")) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

  std::string dir_;
};

// Layout of the 10018 bytes: 16 bytes of id and 16 of version, then live and snapshot bits (129
// bytes each), live and snapshot numbers (4096 each) and live and snapshot strings (768 each, 32
// slots of 24). That is 32 + 2 × (129 + 4096 + 768) = 10018.
TEST(FlagStore, GameStoreHasTheImageGeometry) {
  ASSERT_NE(GameFlags, nullptr);
  EXPECT_STREQ(GameFlags->id, "YULMERA_02");
  EXPECT_STREQ(GameFlags->version, "0.04");
  EXPECT_EQ(GameFlags->bitBytes, 129u);
  EXPECT_EQ(GameFlags->numBytes, 4096u);
  EXPECT_EQ(GameFlags->strBytes, 768u);
  EXPECT_EQ(GameFlags->strStride, 24);
  EXPECT_EQ(GameFlags->ImageSize(), 10018u);
  EXPECT_EQ(GameFlags->ImageSize(), FlagStoreFile::SIZE);
}

TEST(FlagStore, EmptyKindsHaveNoArraysAndIgnoreEverything) {
  // A zero string length leaves no string slots, even with a count of 5 asked for, so strCount
  // comes out 0 and the image is just the 32-byte header.
  CFlagStore s(0, 0, 5, 0, nullptr, nullptr);
  EXPECT_EQ(s.bits, nullptr);
  EXPECT_EQ(s.numbers, nullptr);
  EXPECT_EQ(s.strings, nullptr);
  EXPECT_EQ(s.snapStrings, nullptr);
  EXPECT_EQ(s.bitBytes + s.numBytes + s.strBytes, 0u);
  EXPECT_EQ(s.strCount, 0);
  EXPECT_EQ(s.ImageSize(), 32u);
  // Each call below must be a harmless no-op on the null arrays.
  s.SetBit(0, true);
  s.AddNum(0, 1);
  s.SetStr(0, "x");
  s.SaveSnapshot();
  s.RestoreSnapshot();
  s.ClearLive();
  // Index -1 reads as true even with no bit array at all.
  EXPECT_TRUE(s.GetBit(-1));
  EXPECT_FALSE(s.GetBit(0));
  EXPECT_EQ(s.GetNum(0), 0);
  EXPECT_STREQ(s.GetStr(0), kBadStringText);
}

TEST(FlagStore, IndicesOutsideTheArraysAreIgnored) {
  GameShapedStore s;
  const std::vector<u8> before = s.BuildImage();
  // With 1024 bits, 1024 numbers and 32 strings, each of these values lies outside every array.
  // Strings use 32 as their first bad positive index.
  for (i32 bad : {-1, 1024, INT_MIN, INT_MAX}) {
    s.SetBit(bad, true);
    s.SetNum(bad, 5);
    s.AddNum(bad, 5);
    s.SetStr(bad < 0 ? bad : 32, "x");
    EXPECT_EQ(s.GetNum(bad), 0);
    EXPECT_STREQ(s.GetStr(bad < 0 ? bad : 32), kBadStringText);
  }
  // Comparing whole images proves none of the bad writes reached any byte.
  EXPECT_EQ(s.BuildImage(), before);
  EXPECT_TRUE(s.GetBit(-1));  // a condition that always holds
  EXPECT_FALSE(s.GetBit(1024));

  // 0 and 1023 are the first and last bits, and 31 the last string slot, so the bounds are
  // exclusive only at the top.
  s.SetBit(1023, true);
  s.SetBit(0, true);
  s.SetBit(0, false);
  EXPECT_TRUE(s.GetBit(1023));
  EXPECT_FALSE(s.GetBit(0));
  s.SetStr(31, "last");
  EXPECT_STREQ(s.GetStr(31), "last");
}

// AddNum saturates instead of wrapping. INT_MAX - 1 + 5 stops at INT_MAX, and INT_MIN + 1 +
// INT_MIN stops at INT_MIN.
TEST(FlagStore, AddNumStopsAtTheLimits) {
  GameShapedStore s;
  s.SetNum(3, 10);
  s.AddNum(3, -15);
  EXPECT_EQ(s.GetNum(3), -5);
  s.SetNum(3, INT_MAX - 1);
  s.AddNum(3, 5);
  EXPECT_EQ(s.GetNum(3), INT_MAX);
  s.SetNum(3, INT_MIN + 1);
  s.AddNum(3, INT_MIN);
  EXPECT_EQ(s.GetNum(3), INT_MIN);
}

struct StrCase {
  const char* text;
  const char* stored;
};

// Google Test prints a parameter through this overload. Showing only the byte count keeps the raw
// double-byte text out of test names and failure messages.
void PrintTo(const StrCase& c, std::ostream* os) { *os << std::strlen(c.text) << "-byte text"; }

class SetStrCut : public ::testing::TestWithParam<StrCase> {};

// "\x82\xA0" is one double-byte character; a slot keeps 23 bytes of text.
TEST_P(SetStrCut, KeepsAtMost23BytesAndWholeCharacters) {
  // The slot first holds a longer text, truncated to 23 bytes, so the check below can see whether
  // a shorter text leaves its old bytes behind.
  GameShapedStore s;
  s.SetStr(4, "a longer text than the next one fills");
  s.SetStr(4, GetParam().text);
  EXPECT_STREQ(s.GetStr(4), GetParam().stored);
  // The rest of the slot is cleared, so images do not keep old text.
  const char* slot = s.GetStr(4);
  for (std::size_t i = std::strlen(slot); i < 24; ++i) EXPECT_EQ(slot[i], '\0') << i;
}

// Worked cuts: 30 ASCII bytes keep 23. 21 bytes plus one double-byte character make exactly 23 and
// stay. 22 plus one would need 24, so the whole character goes and 22 remain. Twelve double-byte
// characters (24 bytes) keep eleven (22 bytes).
INSTANTIATE_TEST_SUITE_P(
    Texts, SetStrCut,
    ::testing::Values(StrCase{"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvw"},
                      StrCase{"abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstuvw"},
                      StrCase{"abcdefghijklmnopqrstu\x82\xA0", "abcdefghijklmnopqrstu\x82\xA0"},
                      StrCase{"abcdefghijklmnopqrstuv\x82\xA0", "abcdefghijklmnopqrstuv"},
                      StrCase{"\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0"
                              "\x82\xA0\x82\xA0\x82\xA0\x82\xA0",
                              "\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0"
                              "\x82\xA0\x82\xA0\x82\xA0"},
                      StrCase{"ab\x82", "ab\x82"},  // a lone lead byte at the end stays
                      StrCase{"Frm01Yul.dat", "Frm01Yul.dat"}, StrCase{"", ""}));

// The second call's source points three bytes into slot 2 itself, so SetStr must cope with
// overlapping source and destination. Null stores an empty string.
TEST(FlagStore, SetStrTakesNullAndItsOwnSlot) {
  GameShapedStore s;
  s.SetStr(2, "Mtn01Yul.dat");
  s.SetStr(2, s.GetStr(2) + 3);
  EXPECT_STREQ(s.GetStr(2), "01Yul.dat");
  s.SetStr(2, nullptr);
  EXPECT_STREQ(s.GetStr(2), "");
}

TEST(FlagStore, SnapshotIsTheRestartPoint) {
  // The snapshot holds bit 85, number 43 = 300 and string 1. The live values changed after it must
  // not reach it.
  GameShapedStore s;
  s.SetBit(85, true);
  s.SetNum(43, 300);
  s.SetStr(1, "Frm01Yul.dat");
  s.SaveSnapshot();
  s.SetNum(43, 12);
  s.SetBit(86, true);
  s.SetStr(1, "other");

  s.ClearLive();  // a new game: the snapshot survives
  EXPECT_EQ(s.GetNum(43), 0);
  EXPECT_FALSE(s.GetBit(85));
  EXPECT_STREQ(s.GetStr(1), "");

  // Restoring copies every part back: bit 86, set only after the snapshot, is false again.
  s.RestoreSnapshot();
  EXPECT_EQ(s.GetNum(43), 300);
  EXPECT_TRUE(s.GetBit(85));
  EXPECT_FALSE(s.GetBit(86));
  EXPECT_STREQ(s.GetStr(1), "Frm01Yul.dat");
}

TEST_F(FlagStoreFileTest, ImageHasEveryPartAtItsOffset) {
  // Snapshot and live values are made to differ (bit 9, number 0, string 0), so each offset check
  // below proves which copy lands where.
  GameShapedStore s;
  s.SetBit(9, true);
  s.SetNum(0, -2);
  s.SetStr(0, "snap");
  s.SaveSnapshot();
  s.SetBit(9, false);
  s.SetNum(0, 12);
  s.SetBit(0, true);
  s.SetBit(1023, true);
  s.SetNum(131, 0x01020304);
  s.SetNum(1023, 77);
  s.SetStr(0, "Frm01Yul.dat");
  s.SetStr(31, "end");
  // SaveFile reports success and writes the whole image to SaveData/svdata01.dat under the game
  // directory.
  ASSERT_TRUE(s.SaveFile("SaveData\\svdata01.dat"));

  const std::vector<u8> f = Read("SaveData/svdata01.dat");
  ASSERT_EQ(f.size(), 10018u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[0]), 16),
            std::string("YULMERA_02\0\0\0\0\0\0", 16));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[16]), 16),
            std::string("0.04\0\0\0\0\0\0\0\0\0\0\0\0", 16));
  // Bits pack lowest-first within a byte: bit n is bit n % 8 of byte 32 + n / 8. So bit 1023 is
  // 0x80 at byte 159, and snapshot bit 9 is 0x02 at 161 + 1.
  EXPECT_EQ(f[32], 0x01);        // live bit 0: lowest bit of byte 32
  EXPECT_EQ(f[32 + 127], 0x80);  // live bit 1023
  EXPECT_EQ(f[32 + 128], 0x00);  // the 129th byte carries nothing
  EXPECT_EQ(f[161 + 1], 0x02);   // snapshot bit 9
  EXPECT_EQ(f[161], 0x00);
  // Number n lives at 290 + 4n. Number 131 is at 290 + 524 = 814, and the snapshot numbers start
  // 4096 bytes after the live ones, at 4386.
  EXPECT_EQ(Le32(f, 290), 12);          // live number 0
  EXPECT_EQ(Le32(f, 814), 0x01020304);  // live number 131
  EXPECT_EQ(f[814], 0x04);              // little-endian
  EXPECT_EQ(Le32(f, 290 + 4 * 1023), 77);
  EXPECT_EQ(Le32(f, 4386), -2);  // snapshot number 0
  // String slot k starts at 8482 + 24k; the snapshot slots follow 768 bytes later, at 9250.
  EXPECT_STREQ(reinterpret_cast<const char*>(&f[8482]), "Frm01Yul.dat");
  EXPECT_STREQ(reinterpret_cast<const char*>(&f[8482 + 31 * 24]), "end");
  EXPECT_STREQ(reinterpret_cast<const char*>(&f[9250]), "snap");
  EXPECT_EQ(f, s.BuildImage());

  // Loading the saved file into a fresh store must reproduce the image exactly.
  GameShapedStore back;
  ASSERT_TRUE(back.LoadFile("SaveData\\svdata01.dat"));
  EXPECT_EQ(back.BuildImage(), f);
}

TEST_F(FlagStoreFileTest, ValidityNeedsAWholeImageAndTheId) {
  GameShapedStore s;
  const std::vector<u8> good = s.BuildImage();
  // Replaces only the 16 id bytes of an otherwise good image.
  auto withHeader = [&](const char* header16) {
    std::vector<u8> v = good;
    std::memcpy(v.data(), header16, 16);
    return v;
  };
  std::vector<u8> otherVersion = good;
  std::memcpy(&otherVersion[16], "9.99", 4);
  std::vector<u8> shortFile(good.begin(), good.end() - 1);
  std::vector<u8> longFile = good;
  longFile.insert(longFile.end(), {'t', 'a', 'i', 'l'});

  // Per these cases, validity checks the id up to its terminator and a length of at least one
  // image. The version, bytes after the id's terminator and any trailing data are ignored.
  struct Case {
    const char* what;
    std::vector<u8> bytes;
    bool valid;
  } cases[] = {
      {"the store's image", good, true},
      {"another version", otherVersion, true},
      {"bytes after the id's terminator", withHeader("YULMERA_02\0junk!"), true},
      {"a foreign id", withHeader("YULMERA_03\0\0\0\0\0\0"), false},
      {"the id without its terminator", withHeader("YULMERA_02X\0\0\0\0\0"), false},
      {"one byte short", shortFile, false},
      {"bytes after the image", longFile, true},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    Write("SaveData/system.dat", c.bytes);
    EXPECT_EQ(s.IsValidFile("SaveData\\system.dat"), c.valid) << c.what;
  }
  // A missing file is invalid rather than an error.
  EXPECT_FALSE(s.IsValidFile("SaveData\\missing.dat"));
}

TEST_F(FlagStoreFileTest, LoadTakesTheImageAtTheStartOfAFileAndRefusesLess) {
  GameShapedStore source;
  source.SetNum(5, 123);
  std::vector<u8> image = source.BuildImage();

  GameShapedStore s;
  // These values must survive each refused load unchanged.
  s.SetNum(5, 9);
  s.SetNum(1000, 8);
  // 5000 bytes is less than one image, so the load is refused.
  Write("SaveData/svdata02.dat", std::vector<u8>(image.begin(), image.begin() + 5000));
  EXPECT_FALSE(s.LoadFile("SaveData\\svdata02.dat"));
  EXPECT_FALSE(s.LoadFile("SaveData\\svdata03.dat"));
  EXPECT_EQ(s.GetNum(5), 9);  // nothing half-loaded
  EXPECT_EQ(s.GetNum(1000), 8);

  // The id is not compared on loading; bytes after the image are not read.
  std::memcpy(image.data(), "SOMETHING_ELSE", 14);
  // After the id is overwritten and 600 trailing bytes added, the load still succeeds. Number 1000
  // is reset to the file's 0, so the load replaces the whole store, not just the nonzero values.
  image.insert(image.end(), 600, 0xEE);
  Write("SaveData/svdata02.dat", image);
  EXPECT_TRUE(s.LoadFile("SaveData\\svdata02.dat"));
  EXPECT_EQ(s.GetNum(5), 123);
  EXPECT_EQ(s.GetNum(1000), 0);
  EXPECT_EQ(s.BuildImage(), source.BuildImage());
  // Loading leaves the file itself untouched.
  EXPECT_EQ(Read("SaveData/svdata02.dat"), image);
}

TEST_F(FlagStoreFileTest, LoadedStringsAreTerminatedOnAWholeCharacter) {
  std::vector<u8> image = GameShapedStore().BuildImage();
  // Slot 0 gets 24 bytes with no terminator, which the load must cut to 23.
  std::memset(&image[FlagStoreFile::STRINGS], 'A', 24);  // slot 0 without a terminator
  std::memset(&image[FlagStoreFile::STRINGS + 24], 'B', 24);
  // Slot 1 puts a lead byte at index 22, followed by a trail byte at 23 that the terminator
  // replaces. The load drops the lead byte, keeping 22 whole characters.
  image[FlagStoreFile::STRINGS + 24 + 22] = '\x82';  // slot 1: a lead byte in the last place
  std::memset(&image[FlagStoreFile::SNAP_STRINGS + 31 * 24], 'C', 24);  // the last slot of all
  Write("SaveData/svdata01.dat", image);

  GameShapedStore s;
  ASSERT_TRUE(s.LoadFile("SaveData\\svdata01.dat"));
  EXPECT_EQ(std::string(s.GetStr(0)), std::string(23, 'A'));
  EXPECT_EQ(std::string(s.GetStr(1)), std::string(22, 'B'));
  s.RestoreSnapshot();
  EXPECT_EQ(std::string(s.GetStr(31)), std::string(23, 'C'));
}

// Bytes that differ from their neighbours, so a tail copied out of order shows.
std::vector<u8> Tail(std::size_t n) {
  std::vector<u8> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<u8>(i * 7 % 251);
  return v;
}

// Over an image and over a longer file, whose bytes after the image stay.
class FlagStoreEditTest : public FlagStoreFileTest,
                          public ::testing::WithParamInterface<std::vector<u8>> {};

// Parameterised by what follows the image in the file: nothing, 4 bytes, or 70000 bytes, so an
// edit that rewrote or truncated the file would show.
TEST_P(FlagStoreEditTest, EditsInAFileChangeOnlyTheirValue) {
  GameShapedStore s;
  s.SetNum(7, 70);
  s.SetBit(5, true);
  s.SaveSnapshot();
  std::vector<u8> expected = s.BuildImage();
  expected.insert(expected.end(), GetParam().begin(), GetParam().end());
  // A file of a foreign id and version: SetNumInFile stamps the store's own.
  std::memcpy(expected.data(), "OLDID\0\0\0\0\0\0\0\0\0\0\0old version\0\0\0\0\0", 32);
  Write("SaveData/system.dat", expected);

  // Bit 12 is 0x10 in byte 33 of the live bits, and bit 5 is 0x20 in byte 32.
  ASSERT_TRUE(s.SetBitInFile("SaveData\\system.dat", 12, true));
  expected[32 + 1] |= 0x10;
  EXPECT_EQ(Read("SaveData/system.dat"), expected);
  ASSERT_TRUE(s.SetBitInFile("SaveData\\system.dat", 5, false));
  expected[32] &= static_cast<u8>(~0x20);
  EXPECT_EQ(Read("SaveData/system.dat"), expected);

  // Number edits also rewrite the header with the store's own id and version, so expected takes
  // the store's header at this point.
  ASSERT_TRUE(s.SetNumInFile("SaveData\\system.dat", 131, -7));
  std::memcpy(expected.data(), s.BuildImage().data(), 32);
  PutLe32(expected, 814, -7);
  EXPECT_EQ(Read("SaveData/system.dat"), expected);
  // Number 7 is at 290 + 28. AddNumInFile adds to the file's 70, giving 75, not to the store's
  // value.
  ASSERT_TRUE(s.AddNumInFile("SaveData\\system.dat", 7, 5));
  PutLe32(expected, 290 + 28, 75);
  EXPECT_EQ(Read("SaveData/system.dat"), expected);
  ASSERT_TRUE(s.SetNumInFile("SaveData\\system.dat", 7, INT_MAX));
  // Adding in the file saturates as AddNum does: INT_MAX + 1 stays INT_MAX.
  ASSERT_TRUE(s.AddNumInFile("SaveData\\system.dat", 7, 1));
  EXPECT_EQ(s.GetNumFromFile("SaveData\\system.dat", 7), INT_MAX);
  PutLe32(expected, 290 + 28, INT_MAX);
  EXPECT_EQ(Read("SaveData/system.dat"), expected);

  EXPECT_TRUE(s.GetBitFromFile("SaveData\\system.dat", 12));
  EXPECT_FALSE(s.GetBitFromFile("SaveData\\system.dat", 5));
  EXPECT_EQ(s.GetNumFromFile("SaveData\\system.dat", 131), -7);
  // All the edits go to the file only; the store's own number 131 stays 0.
  EXPECT_EQ(s.GetNum(131), 0);  // the store itself is untouched
}

INSTANTIATE_TEST_SUITE_P(AfterTheImage, FlagStoreEditTest,
                         ::testing::Values(Tail(0), Tail(4), Tail(70000)));

TEST_F(FlagStoreFileTest, BadIndicesMissingAndShortFiles) {
  GameShapedStore s;
  const std::vector<u8> image = s.BuildImage();
  Write("SaveData/system.dat", image);
  // Out-of-range indices are refused before the file is touched. A bad number read gives 0,
  // whether or not the file exists.
  for (i32 bad : {-1, 1024}) {
    EXPECT_FALSE(s.SetBitInFile("SaveData\\system.dat", bad, true)) << bad;
    EXPECT_FALSE(s.SetNumInFile("SaveData\\system.dat", bad, 1)) << bad;
    EXPECT_FALSE(s.AddNumInFile("SaveData\\system.dat", bad, 1)) << bad;
    EXPECT_EQ(s.GetNumFromFile("SaveData\\system.dat", bad), 0) << bad;
    EXPECT_EQ(s.GetNumFromFile("SaveData\\nothing.dat", bad), 0) << bad;
  }
  // A bit read at -1 is true even for a missing file, matching GetBit(-1).
  EXPECT_TRUE(s.GetBitFromFile("SaveData\\nothing.dat", -1));
  EXPECT_FALSE(s.GetBitFromFile("SaveData\\system.dat", 1024));
  EXPECT_EQ(Read("SaveData/system.dat"), image);

  // A missing file is neither created nor edited. A valid-index number read from it gives -1,
  // while a bad index gives 0.
  EXPECT_FALSE(s.SetBitInFile("SaveData\\nothing.dat", 1, true));
  EXPECT_FALSE(s.SetNumInFile("SaveData\\nothing.dat", 1, 1));
  EXPECT_FALSE(s.GetBitFromFile("SaveData\\nothing.dat", 1));
  EXPECT_EQ(s.GetNumFromFile("SaveData\\nothing.dat", 1), -1);
  EXPECT_FALSE(fs::exists(Path("SaveData/nothing.dat")));

  // A short file is not edited (it is no image to edit); single reads take
  // what is there.
  const std::vector<u8> shortFile(image.begin(), image.begin() + 400);
  // 400 bytes hold number 1 (at 294) but not number 500 (at 2290). The reads return 0 for the
  // first and -1 for the second.
  Write("SaveData/system.dat", shortFile);
  EXPECT_FALSE(s.SetBitInFile("SaveData\\system.dat", 1, true));
  EXPECT_FALSE(s.SetNumInFile("SaveData\\system.dat", 1, 1));
  EXPECT_FALSE(s.AddNumInFile("SaveData\\system.dat", 1, 1));
  EXPECT_EQ(Read("SaveData/system.dat"), shortFile);
  EXPECT_EQ(s.GetNumFromFile("SaveData\\system.dat", 1), 0);
  EXPECT_EQ(s.GetNumFromFile("SaveData\\system.dat", 500), -1);  // past the end

  // A pipe or a folder in a file's place is no file to edit (nor to wait on).
  ASSERT_EQ(::mkfifo(Path("SaveData/pipe.dat").c_str(), 0600), 0);
  fs::create_directory(Path("SaveData/folder.dat"));
  for (const char* name : {"SaveData\\pipe.dat", "SaveData\\folder.dat"}) {
    EXPECT_FALSE(s.SetBitInFile(name, 1, true)) << name;
    EXPECT_FALSE(s.SetNumInFile(name, 1, 1)) << name;
    EXPECT_FALSE(s.AddNumInFile(name, 1, 1)) << name;
  }
  EXPECT_TRUE(fs::is_fifo(Path("SaveData/pipe.dat")));
  EXPECT_TRUE(fs::is_empty(Path("SaveData/folder.dat")));
}

TEST_F(FlagStoreFileTest, FoldersAndFilesAreFoundWhateverTheirCase) {
  GameShapedStore s;
  s.SetNum(1, 11);
  // The test fixture's SaveData folder is replaced by an upper-case one. The store must find it
  // rather than create a second folder.
  fs::remove(Path("SaveData"));
  fs::create_directory(Path("SAVEDATA"));
  ASSERT_TRUE(s.SaveFile("SaveData\\system.dat"));
  EXPECT_TRUE(fs::exists(Path("SAVEDATA/system.dat")));

  // With the file renamed to mixed case, the next save must overwrite System.DAT instead of adding
  // a lower-case system.dat beside it.
  fs::rename(Path("SAVEDATA/system.dat"), Path("SAVEDATA/System.DAT"));
  s.SetNum(1, 22);
  ASSERT_TRUE(s.SaveFile("SaveData\\system.dat"));
  EXPECT_EQ(Le32(Read("SAVEDATA/System.DAT"), 290 + 4), 22);  // replaced, not duplicated
  EXPECT_FALSE(fs::exists(Path("SAVEDATA/system.dat")));
  EXPECT_EQ(s.GetNumFromFile("SaveData\\SYSTEM.dat", 1), 22);
}

// Without the folder, SaveFile fails and creates neither the folder nor any file in the game
// directory.
TEST_F(FlagStoreFileTest, NoSaveDataFolderSavesNothing) {
  fs::remove(Path("SaveData"));
  GameShapedStore s;
  EXPECT_FALSE(s.SaveFile("SaveData\\svdata01.dat"));
  EXPECT_FALSE(fs::exists(Path("SaveData")));
  EXPECT_TRUE(fs::is_empty(dir_));
}

// Under a file-size limit inside the image (the limit stops a write as a
// full disk would): a whole image fails and leaves the previous file and no
// temporary file behind. An edit writes over bytes the file already has, so
// one below the limit succeeds; one whose bytes reach past the limit, or
// across it, fails before writing anything, its id stamp included.
TEST_F(FlagStoreFileTest, FailedWritesLeaveTheOldFileWhole) {
  // The file on disk holds number 9 = 100 and a different version, while the store now holds 5.
  // That makes it visible whether a failed save wrote anything.
  GameShapedStore s;
  s.SetNum(9, 100);
  std::vector<u8> expected = s.BuildImage();
  std::memcpy(&expected[16], "old version", 11);
  Write("SaveData/system.dat", expected);
  s.SetNum(9, 5);

  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of killing the
  // test process.
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
  struct rlimit small = saved;
  // A 4096-byte limit sits inside the 10018-byte image, so a whole-image save must fail.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved_ok = s.SaveFile("SaveData\\system.dat");
  // Results are kept in variables and checked only after the limit and signal handler are
  // restored, so no assertion runs under the limit.
  const bool past_ok = s.SetNumInFile("SaveData\\system.dat", 1000, 7);  // at 4290
  // Number 951 spans bytes 4094 to 4097, across the 4096 limit; number 1000 at 4290 lies wholly
  // past it.
  const bool across_ok = s.AddNumInFile("SaveData\\system.dat", 951, -1);  // 4094 to 4097
  const std::vector<u8> afterFailures = Read("SaveData/system.dat");
  // Number 9 at 326 and bit 4 in byte 32 lie below the limit, so these in-place edits succeed.
  const bool set_ok = s.SetNumInFile("SaveData\\system.dat", 9, 7);
  const bool bit_ok = s.SetBitInFile("SaveData\\system.dat", 4, true);
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_FALSE(saved_ok);
  EXPECT_FALSE(past_ok);
  EXPECT_FALSE(across_ok);
  EXPECT_EQ(afterFailures, expected);
  EXPECT_TRUE(set_ok);
  EXPECT_TRUE(bit_ok);
  // The successful number edit stamped the store's header over the old version.
  std::memcpy(expected.data(), s.BuildImage().data(), 32);
  PutLe32(expected, FlagStoreFile::NUMBERS + 4 * 9, 7);
  expected[FlagStoreFile::BITS] |= 0x10;
  EXPECT_EQ(Read("SaveData/system.dat"), expected);
  // Only the original file remains: the failed save left no temporary file in the folder.
  EXPECT_EQ(SaveDataEntries(), std::vector<std::string>{"system.dat"});
}

// The program under a file-size limit smaller than a save (a shell's
// "ulimit -f 8"): the save fails like any failed write and the program goes
// on. Run in a child process, which the limit would otherwise kill.
TEST_F(FlagStoreFileTest, UnderAFileSizeLimitTheProgramsSaveFailsAndItGoesOn) {
  GameShapedStore s;
  s.SetNum(9, 100);
  ASSERT_TRUE(s.SaveFile("SaveData\\svdata01.dat"));
  const std::vector<u8> old = Read("SaveData/svdata01.dat");

  // The forked child does the save. Under the default SIGXFSZ action, a program that did not
  // handle the limit would die, and the parent would see that as a signal.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Restores the default action, in case the test runner left it ignored, so the child depends
    // on what KitMain itself sets up.
    signal(SIGXFSZ, SIG_DFL);
    KitGameCallbacks game;
    // The program's own start, up to the game's set-up, which saves.
    game.init = [] {
      struct rlimit small;
      getrlimit(RLIMIT_FSIZE, &small);
      small.rlim_cur = 8 * 1024;
      setrlimit(RLIMIT_FSIZE, &small);
      GameShapedStore store;
      store.SetNum(9, 5);
      _exit(store.SaveFile("SaveData\\svdata01.dat") ? 1 : 0);
      // Never reached, since _exit ends the child; it gives the lambda its bool return type.
      return true;
    };
    char name[] = "marigold";
    char* argv[] = {name, nullptr};
    KitMain(1, argv, game);
    // Reached only if KitMain returns without running init.
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save succeeded; 2: set-up never ran";
  // The failed save in the child left the parent's earlier file byte for byte, with no extra entry
  // in the folder.
  EXPECT_EQ(Read("SaveData/svdata01.dat"), old);
  EXPECT_EQ(SaveDataEntries(), std::vector<std::string>{"svdata01.dat"});
}

TEST_F(FlagStoreFileTest, ReplacedFileKeepsItsPermissions) {
  GameShapedStore s;
  ASSERT_TRUE(s.SaveFile("SaveData\\svdata05.dat"));
  // Per the test, a save replaces the file with a new one renamed over it, so the new file must be
  // given the old one's 0640 mode. The in-place edit must keep it too.
  fs::permissions(Path("SaveData/svdata05.dat"), fs::perms(0640));
  ASSERT_TRUE(s.SaveFile("SaveData\\svdata05.dat"));  // a new file renamed over the old
  EXPECT_EQ(fs::status(Path("SaveData/svdata05.dat")).permissions(), fs::perms(0640));
  ASSERT_TRUE(s.SetNumInFile("SaveData\\svdata05.dat", 3, 3));
  EXPECT_EQ(fs::status(Path("SaveData/svdata05.dat")).permissions(), fs::perms(0640));
}

}  // namespace
