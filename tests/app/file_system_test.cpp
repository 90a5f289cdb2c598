// The file system: lookup order over loose folders and packs, name folding,
// CRC lookups, LZSS on whole-file loads, streams, damaged packs, the bound
// on data sizes and the kept listings of crowded folders.

#include "app/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/folder_listing.h"
#include "app/lzss.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "tools/lib/pack_writer.h"

namespace {

namespace fs = std::filesystem;

std::vector<u8> Bytes(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }

void PutU32(std::vector<u8>& v, std::size_t at, u32 x) {
  for (int k = 0; k < 4; ++k) v[at + k] = static_cast<u8>(x >> (8 * k));
}

// A pack image written by hand, for directories the writer would never make.
struct RawEntry {
  u32 crc;
  u32 offset;
  u32 size;
};
std::vector<u8> RawPack(i32 count, const std::vector<RawEntry>& entries,
                        const std::string& data = "") {
  std::vector<u8> v(8 + entries.size() * 80, 0);
  std::memcpy(v.data(), "PACK", 4);
  PutU32(v, 4, static_cast<u32>(count));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    PutU32(v, 8 + i * 80 + 64, entries[i].crc);
    PutU32(v, 8 + i * 80 + 72, entries[i].offset);
    PutU32(v, 8 + i * 80 + 76, entries[i].size);
  }
  v.insert(v.end(), data.begin(), data.end());
  return v;
}

// Each test runs in a fresh game directory with no slots registered.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fs_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(dir_.c_str());
  }
  void TearDown() override {
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Relative names below resolve in the game directory; the tests that use
  // them check first that the frame reports the test's directory.
  void RequireGameDirectory() {
    const char* exe = GetExeDirectory();
    ASSERT_TRUE(exe && dir_ == exe) << "GetExeDirectory() does not report the directory set "
                                       "with KitTesting::SetExeDirectory";
  }

  std::string Path(const std::string& rel) const { return dir_ + "/" + rel; }

  void Write(const std::string& rel, const std::vector<u8>& bytes) {
    fs::path p = Path(rel);
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::string& rel, const std::string& text) { Write(rel, Bytes(text)); }
  void WritePackFile(const std::string& rel, const std::vector<PackItem>& items) {
    std::vector<u8> image;
    std::string error;
    ASSERT_TRUE(BuildPack(items, &image, &error)) << error;
    Write(rel, image);
  }

  // The whole file as LoadFile gives it; nullopt when it fails.
  static std::optional<std::string> Load(const char* name) {
    void* buffer = reinterpret_cast<void*>(1);
    u32 size = 1234;
    if (!CFileSystem::LoadFile(name, &buffer, &size)) {
      EXPECT_EQ(buffer, nullptr);
      EXPECT_EQ(size, 0u);
      return std::nullopt;
    }
    std::string s(static_cast<const char*>(buffer), size);
    std::free(buffer);
    return s;
  }

  // The whole stream as OpenFile and ReadFile give it; nullopt when it does not open.
  static std::optional<std::string> Stream(const char* name) {
    FileRecord* r = CFileSystem::OpenFile(name, true);
    if (!r) return std::nullopt;
    std::string s(CFileSystem::GetFileSize(r), '\0');
    u32 n = CFileSystem::ReadFile(r, static_cast<u32>(s.size()) + 10, s.data());
    CFileSystem::CloseFile(r);
    s.resize(n);
    return s;
  }

  std::string dir_;
};

TEST_F(FileSystemTest, LoaderFitsTheKitHook) {
  KitFileLoader loader = &CFileSystem::LoadFile;
  EXPECT_NE(loader, nullptr);
}

TEST_F(FileSystemTest, SlotsTakeTheirLooseFolderThenTheirPackThenTheBareName) {
  ASSERT_NO_FATAL_FAILURE(RequireGameDirectory());
  ASSERT_TRUE(CFileSystem::RegisterPack(0, "data1", "data1.bin"));
  ASSERT_TRUE(CFileSystem::RegisterPack(1, "data2", "data2.bin"));
  Write("data1/EVENT/X.DAT", "loose1");
  WritePackFile("data1.bin", {{"EVENT\\X.DAT", Bytes("pack1"), false}});
  Write("data2/event/x.dat", "loose2");
  WritePackFile("data2.bin", {{"event/x.dat", Bytes("pack2"), false}});
  Write("EVENT/X.DAT", "bare");

  struct Stage {
    const char* expect;
    const char* foundAs;  // what FindFile reports
    const char* removeAfter;
  };
  const Stage stages[] = {
      {"loose1", "data1\\EVENT\\X.DAT", "data1/EVENT/X.DAT"},
      {"pack1", "EVENT\\X.DAT", "data1.bin"},
      {"loose2", "data2\\EVENT\\X.DAT", "data2/event/x.dat"},
      {"pack2", "EVENT\\X.DAT", "data2.bin"},
      {"bare", "EVENT\\X.DAT", "EVENT/X.DAT"},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.expect);
    EXPECT_EQ(Load("EVENT\\X.DAT"), s.expect);
    EXPECT_EQ(Stream("EVENT\\X.DAT"), s.expect);
    char found[FS_PATH_SIZE] = "junk";
    EXPECT_TRUE(CFileSystem::FindFile(found, "EVENT\\X.DAT"));
    EXPECT_STREQ(found, s.foundAs);
    fs::remove(Path(s.removeAfter));
  }
  char found[FS_PATH_SIZE] = "junk";
  EXPECT_FALSE(CFileSystem::FindFile(found, "EVENT\\X.DAT"));
  EXPECT_STREQ(found, "");
  EXPECT_EQ(Load("EVENT\\X.DAT"), std::nullopt);
  EXPECT_EQ(CFileSystem::OpenFile("EVENT\\X.DAT", true), nullptr);
}

TEST_F(FileSystemTest, RootDirectoryGoesBetweenSlotAndNameButNotOnTheBareName) {
  ASSERT_NO_FATAL_FAILURE(RequireGameDirectory());
  ASSERT_TRUE(CFileSystem::RegisterPack(0, "data1", "data1.bin"));
  ASSERT_TRUE(CFileSystem::SetRootDirectory("se"));
  EXPECT_STREQ(CFileSystem::GetRootDirectory(), "se\\");
  WritePackFile("data1.bin", {{"se\\01.wav", Bytes("packed"), false}});
  Write("02.wav", "bare");
  Write("se/03.wav", "rooted");  // an empty slot's loose candidate is root + name
  EXPECT_EQ(Load("01.wav"), "packed");
  EXPECT_EQ(Load("02.wav"), "bare");
  EXPECT_EQ(Load("03.wav"), "rooted");
  EXPECT_EQ(Stream("01.wav"), "packed");
  ASSERT_TRUE(CFileSystem::SetRootDirectory(nullptr));
  EXPECT_STREQ(CFileSystem::GetRootDirectory(), "");
  EXPECT_EQ(Load("01.wav"), std::nullopt);
}

TEST_F(FileSystemTest, SlotSettingsAreChecked) {
  EXPECT_TRUE(CFileSystem::RegisterPack(15, "data/", "p.bin"));
  EXPECT_STREQ(CFileSystem::GetSlot(15).directory, "data/");
  EXPECT_TRUE(CFileSystem::RegisterPack(3, "d", ""));
  EXPECT_STREQ(CFileSystem::GetSlot(3).directory, "d\\");
  EXPECT_TRUE(CFileSystem::RegisterPack(4, "", "x.bin"));
  EXPECT_STREQ(CFileSystem::GetSlot(4).directory, "");
  // A folder ending in a Shift-JIS character whose second byte is '\' still
  // needs its separator.
  EXPECT_TRUE(CFileSystem::RegisterPack(5, "\x95\x5C", ""));
  EXPECT_STREQ(CFileSystem::GetSlot(5).directory, "\x95\x5C\\");
  EXPECT_FALSE(CFileSystem::RegisterPack(16, "d", "p"));
  EXPECT_FALSE(CFileSystem::RegisterPack(-1, "d", "p"));
  EXPECT_FALSE(CFileSystem::RegisterPack(0, std::string(259, 'a').c_str(), ""));
  EXPECT_STREQ(CFileSystem::GetSlot(0).directory, "");
}

TEST(NormalizePackNameTest, FoldsCaseAndSlashesButNotShiftJis) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"se/01.wav", "SE\\01.WAV"},
      {"Face\\Ab.bmp", "FACE\\AB.BMP"},
      {"\x83\x61"
       "a",
       "\x83\x61"
       "A"},                          // the trail byte 0x61 is no letter
      {"\x95\x5C/x", "\x95\x5C\\X"},  // nor is the trail byte 0x5C a separator
      {"\xE0\x2F", "\xE0\x2F"},       // nor 0x2F after a lead byte
      {"ab\x81", "AB\x81"},           // a lead byte at the end stands alone
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizePackName(c.in), c.out) << c.in;
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(PackNameCrc("se/01.wav"), Crc32("SE\\01.WAV", 9));
}

TEST_F(FileSystemTest, NamesMatchWhateverTheirCaseAndSeparators) {
  ASSERT_TRUE(
      CFileSystem::RegisterPack(0, (dir_ + "/Data1").c_str(), (dir_ + "/DATA1.BIN").c_str()));
  WritePackFile("DATA1.BIN", {{"Se/Mixed.Wav", Bytes("entry"), false}});
  Write("Data1/Event/Mixed.Dat", "loose");
  Write("Data1/\x95\x5C/a.txt", "sjis");  // a folder named with a trail byte 0x5C
  // Of two names that differ only in case, the exact one is taken.
  Write("Data1/twin.txt", "lower");
  Write("Data1/TWIN.TXT", "upper");

  struct Case {
    const char* name;
    const char* expect;
  };
  const Case cases[] = {
      {"se\\mixed.wav", "entry"},    {"SE/MIXED.WAV", "entry"},    {"sE\\mIxEd.WaV", "entry"},
      {"event\\mixed.dat", "loose"}, {"EVENT/MIXED.DAT", "loose"}, {"Event\\Mixed.Dat", "loose"},
      {"\x95\x5C\\A.TXT", "sjis"},   {"twin.txt", "lower"},        {"TWIN.TXT", "upper"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.name), c.expect) << c.name;
    EXPECT_EQ(Stream(c.name), c.expect) << c.name;
  }
  // The pack file's own name is found whatever its case too.
  ASSERT_TRUE(CFileSystem::RegisterPack(0, "", (dir_ + "/data1.bin").c_str()));
  EXPECT_EQ(Load("se\\mixed.wav"), "entry");
}

TEST_F(FileSystemTest, FoldersAreNoFiles) {
  ASSERT_TRUE(CFileSystem::RegisterPack(0, dir_.c_str(), ""));
  fs::create_directories(Path("FOLDER.DAT"));
  EXPECT_EQ(Load("FOLDER.DAT"), std::nullopt);
  EXPECT_EQ(CFileSystem::OpenFile("FOLDER.DAT", true), nullptr);
  EXPECT_FALSE(CFileSystem::FindFile(nullptr, "FOLDER.DAT"));
}

// A pipe where a loose file or a pack should be is no candidate, and opening
// it does not wait for a writer.
TEST_F(FileSystemTest, PipesAreNoFiles) {
  ASSERT_TRUE(CFileSystem::RegisterPack(0, dir_.c_str(), Path("p.bin").c_str()));
  ASSERT_EQ(::mkfifo(Path("PIPE.DAT").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(Path("p.bin").c_str(), 0600), 0);
  for (const char* name : {"PIPE.DAT", "ENTRY.DAT"}) {
    EXPECT_EQ(Load(name), std::nullopt) << name;
    EXPECT_EQ(Stream(name), std::nullopt) << name;
    EXPECT_FALSE(CFileSystem::FindFile(nullptr, name)) << name;
  }
  struct stat st;
  EXPECT_EQ(OpenRegularFile(Path("PIPE.DAT").c_str(), true, &st), -1);
  EXPECT_EQ(OpenRegularFile(Path("PIPE.DAT").c_str(), false, &st), -1);
}

// A name from data that would leave the game's folders (a ".." folder, a
// start at the root) is missing, even where a file lies at the end
// of it; every other name is looked for as it stands.
TEST_F(FileSystemTest, NamesLeavingTheGameFolderAreMissing) {
  ASSERT_NO_FATAL_FAILURE(RequireGameDirectory());
  ASSERT_TRUE(CFileSystem::RegisterPack(0, "data1", ""));
  Write("secret.dat", "secret");
  Write("data1/frame/f.dat", "frame");
  Write("\x95\x5C.dat", "sjis");  // a '\' as the second byte of a character
  struct Case {
    std::string name;
    std::optional<std::string> expect;
  };
  const Case cases[] = {
      {"frame\\f.dat", "frame"},
      {"secret.dat", "secret"},
      {"\x95\x5C.dat", "sjis"},
      {"..\\secret.dat", std::nullopt},  // data1\..\secret.dat
      {"frame\\..\\..\\secret.dat", std::nullopt},
      {"frame/../../secret.dat", std::nullopt},
      {dir_ + "/secret.dat", std::nullopt},
      {"\\secret.dat", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.name.c_str()), c.expect) << c.name;
    EXPECT_EQ(Stream(c.name.c_str()), c.expect) << c.name;
    EXPECT_EQ(CFileSystem::FindFile(nullptr, c.name.c_str()), c.expect.has_value()) << c.name;
  }
}

// "FQV477DY" and "WTW2RQRG" have the same CRC-32: the first entry answers for both.
TEST_F(FileSystemTest, EntriesAreFoundByCrcAloneFirstEntryWins) {
  u32 crc = PackNameCrc("FQV477DY");
  ASSERT_EQ(crc, PackNameCrc("WTW2RQRG"));
  std::vector<u8> pack = RawPack(2, {{crc, 168, 5}, {crc, 173, 6}}, "firstsecond");
  Write("p.bin", pack);
  ASSERT_TRUE(CFileSystem::RegisterPack(0, "", Path("p.bin").c_str()));
  EXPECT_EQ(Load("fqv477dy"), "first");
  EXPECT_EQ(Load("WTW2RQRG"), "first");
  EXPECT_EQ(Stream("WTW2RQRG"), "first");
}

TEST_F(FileSystemTest, WholeLoadsDecodeLzssButStreamsGiveTheStoredBytes) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i % 7) + "\n";
  WritePackFile("p.bin", {{"T.TXT", Bytes(text), true}, {"PLAIN.TXT", Bytes("plain"), false}});
  ASSERT_TRUE(CFileSystem::RegisterPack(0, "", Path("p.bin").c_str()));

  EXPECT_EQ(Load("t.txt"), text);
  std::optional<std::string> raw = Stream("t.txt");
  ASSERT_TRUE(raw);
  EXPECT_LT(raw->size(), text.size());
  EXPECT_EQ(raw->substr(0, 4), "LZSS");
  EXPECT_EQ(Load("plain.txt"), "plain");

  // A loose LZSS file decodes the same way.
  ASSERT_NO_FATAL_FAILURE(RequireGameDirectory());
  Write("loose.lz", Bytes(*raw));
  EXPECT_EQ(Load("loose.lz"), text);
}

TEST_F(FileSystemTest, ADamagedLzssFileFailsTheLoadWithoutFallingThrough) {
  // Decoded size 100 from a stream of three literals.
  std::vector<u8> bad = {'L', 'Z', 'S', 'S', 100, 0, 0, 0, 0xFF, 'a', 'b', 'c'};
  std::vector<u8> header = {'L', 'Z', 'S', 'S', 1};  // cut inside the header
  std::vector<u8> huge = {'L', 'Z', 'S', 'S', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
  for (const auto& data : {bad, header, huge}) {
    Write("a/X.DAT", data);
    Write("b/X.DAT", "good");
    ASSERT_TRUE(CFileSystem::RegisterPack(0, Path("a").c_str(), ""));
    ASSERT_TRUE(CFileSystem::RegisterPack(1, Path("b").c_str(), ""));
    EXPECT_EQ(Load("X.DAT"), std::nullopt);
    EXPECT_EQ(Stream("X.DAT"), std::string(data.begin(), data.end()));
  }
}

// A loose file or pack entry larger than any data file may be is missing,
// decided from its size alone: the sparse files below are never read (a
// read would take gigabytes). The lookup goes on to the next candidate, as
// for a damaged pack. At the bound a file is still found.
TEST_F(FileSystemTest, FilesPastTheSizeBoundAreMissing) {
  const u32 crc = PackNameCrc("X.DAT");
  struct Case {
    const char* what;
    bool packed;
    u64 size;
    bool found;
  };
  const Case cases[] = {
      {"loose file of 4,000,000,000 bytes", false, 4000000000u, false},
      {"loose file one byte past the bound", false, u64{FS_MAX_DATA_SIZE} + 1, false},
      {"loose file at the bound", false, FS_MAX_DATA_SIZE, true},
      {"pack entry one byte past the bound", true, u64{FS_MAX_DATA_SIZE} + 1, false},
      {"pack entry of 0xFFFFFFFF bytes", true, 0xFFFFFFFFu, false},
      {"pack entry at the bound", true, FS_MAX_DATA_SIZE, true},
  };
  Write("fallback/X.DAT", "fallback");
  ASSERT_TRUE(CFileSystem::RegisterPack(0, Path("a").c_str(), Path("p.bin").c_str()));
  ASSERT_TRUE(CFileSystem::RegisterPack(1, Path("fallback").c_str(), ""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Path("a/X.DAT"));
    fs::remove(Path("p.bin"));
    if (c.packed) {
      Write("p.bin", RawPack(1, {{crc, 88, static_cast<u32>(c.size)}}));
      ASSERT_EQ(::truncate(Path("p.bin").c_str(), static_cast<off_t>(88 + c.size)), 0);
    } else {
      Write("a/X.DAT", "");
      ASSERT_EQ(::truncate(Path("a/X.DAT").c_str(), static_cast<off_t>(c.size)), 0);
    }
    // Which candidate answers is asked first: where the bound fails, the
    // loads below would read gigabytes.
    char found[FS_PATH_SIZE] = "";
    ASSERT_TRUE(CFileSystem::FindFile(found, "X.DAT"));
    if (c.found) {
      EXPECT_STREQ(found, c.packed ? "X.DAT" : (Path("a") + "\\X.DAT").c_str());
      FileRecord* r = CFileSystem::OpenFile("X.DAT", true);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(CFileSystem::GetFileSize(r), c.size);
      CFileSystem::CloseFile(r);
    } else {
      ASSERT_EQ(found, Path("fallback") + "\\X.DAT");
      EXPECT_EQ(Load("X.DAT"), "fallback");
      EXPECT_EQ(Stream("X.DAT"), "fallback");
    }
  }
}

// An LZSS file that would decode to more than the bound fails to load, as a
// damaged one does, though its stream is sound: decoded, it would fill
// 256 MiB and one byte. A stream still gives the stored bytes.
TEST_F(FileSystemTest, AnLzssFileDecodingPastTheBoundFailsToLoad) {
  const u32 decoded = FS_MAX_DATA_SIZE + 1;
  // Groups of a flag byte 0 and eight copies of 18 bytes from the ring: 144
  // bytes each, the most a coded stream can give.
  const std::size_t groups = (decoded + 143) / 144;
  std::vector<u8> lzss(LZSS_HEADER_SIZE + groups * 17, 0);
  std::memcpy(lzss.data(), "LZSS", 4);
  PutU32(lzss, 4, decoded);
  for (std::size_t g = 0; g < groups; ++g) {
    for (int k = 0; k < 8; ++k) lzss[LZSS_HEADER_SIZE + g * 17 + 2 + 2 * k] = 0x0F;
  }
  ASSERT_EQ(LzssGetDecodedSize(lzss.data(), lzss.size()), decoded);
  Write("a/X.DAT", lzss);
  Write("b/X.DAT", "good");
  ASSERT_TRUE(CFileSystem::RegisterPack(0, Path("a").c_str(), ""));
  ASSERT_TRUE(CFileSystem::RegisterPack(1, Path("b").c_str(), ""));
  // (Not through Load: a fault would print the 256 MiB it loaded.)
  void* buffer = nullptr;
  u32 size = 0;
  EXPECT_FALSE(CFileSystem::LoadFile("X.DAT", &buffer, &size));
  EXPECT_EQ(size, 0u);
  std::free(buffer);
  FileRecord* r = CFileSystem::OpenFile("X.DAT", true);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(CFileSystem::GetFileSize(r), lzss.size());
  CFileSystem::CloseFile(r);
}

// A folder of many files is listed once for the lookups that miss their
// exact name, whether they find a name in another letter case or nothing;
// once the folder changes, it is listed again and a file added since is found.
TEST_F(FileSystemTest, ACrowdedFolderIsListedOnceUntilItChanges) {
  fs::create_directories(Path("crowd"));
  for (int i = 0; i < 2000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "crowd/file%04d.dat", i);
    std::ofstream(Path(name), std::ios::binary).put('x');
  }
  // Of two names alike but for their case, the first in byte order answers.
  Write("crowd/mixed.dat", "lower");
  Write("crowd/MIXED.dat", "upper");
  ASSERT_TRUE(CFileSystem::RegisterPack(0, Path("crowd").c_str(), ""));

  const u64 listed = FolderListingsForTesting();
  for (int i = 0; i < 500; ++i) {
    char name[32];
    const bool present = i % 2 == 0;
    std::snprintf(name, sizeof name, present ? "FILE%04d.DAT" : "none%04d.dat", i * 4);
    EXPECT_EQ(CFileSystem::ResolveLoosePath(Path("crowd/" + std::string(name)).c_str()).empty(),
              !present)
        << name;
  }
  EXPECT_EQ(CFileSystem::ResolveLoosePath(Path("crowd/Mixed.DAT").c_str()),
            Path("crowd/MIXED.dat"));
  EXPECT_EQ(FolderListingsForTesting() - listed, 1u);

  // The folder's time is set as well, so the change shows on a file system
  // whose times are coarse.
  Write("crowd/added.dat", "added");
  const timespec times[2] = {{0, UTIME_OMIT}, {1000000, 5}};
  ASSERT_EQ(utimensat(AT_FDCWD, Path("crowd").c_str(), times, 0), 0);
  EXPECT_EQ(Load("ADDED.DAT"), "added");
  EXPECT_EQ(FolderListingsForTesting() - listed, 2u);
  EXPECT_EQ(Load("Added.Dat"), "added");
  EXPECT_EQ(FolderListingsForTesting() - listed, 2u);
}

class StreamTest : public FileSystemTest {
 protected:
  void SetUp() override {
    FileSystemTest::SetUp();
    WritePackFile("p.bin", {{"A", Bytes("0123456789"), false}, {"B", Bytes("abcdef"), false}});
    ASSERT_TRUE(CFileSystem::RegisterPack(0, "", Path("p.bin").c_str()));
    record_ = CFileSystem::OpenFile("A", true);
    ASSERT_NE(record_, nullptr);
  }
  void TearDown() override {
    CFileSystem::CloseFile(record_);
    FileSystemTest::TearDown();
  }
  std::string Read(u32 count) {
    std::string s(count, '\0');
    s.resize(CFileSystem::ReadFile(record_, count, s.data()));
    return s;
  }
  FileRecord* record_ = nullptr;
};

TEST_F(StreamTest, ReadsStopAtTheEndOfTheEntry) {
  EXPECT_EQ(record_->inPack, 1u);
  EXPECT_EQ(CFileSystem::GetFileSize(record_), 10u);
  EXPECT_EQ(Read(4), "0123");
  EXPECT_EQ(Read(100), "456789");
  EXPECT_EQ(Read(100), "");
  EXPECT_EQ(CFileSystem::GetFileSize(nullptr), 0u);
  char c;
  EXPECT_EQ(CFileSystem::ReadFile(nullptr, 1, &c), 0u);
  EXPECT_FALSE(CFileSystem::SeekFile(nullptr, 0, 1));
  CFileSystem::CloseFile(nullptr);
}

TEST_F(StreamTest, SeeksStayInsideTheEntry) {
  struct Case {
    i32 offset;
    i32 origin;
    bool ok;
    const char* next;  // the bytes read after the seek; the position starts at 3
  };
  const Case cases[] = {
      {2, 0, true, "56"},
      {-3, 0, true, "01"},
      {-4, 0, false, "34"},
      {8, 0, false, "34"},
      {7, 0, true, ""},
      {0, 1, true, "01"},
      {9, 1, true, "9"},
      {10, 1, true, ""},
      {11, 1, false, "34"},
      {-1, 1, false, "34"},
      {0, 2, true, ""},
      {1, 2, false, "34"},
      {-2, 2, true, "89"},
      {-10, 2, true, "01"},
      {-11, 2, false, "34"},
      {5, 7, true, "34"},  // any other origin keeps the position
      {INT32_MIN, 1, false, "34"},
      {INT32_MAX, 2, false, "34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
    ASSERT_TRUE(CFileSystem::SeekFile(record_, 3, 1));
    EXPECT_EQ(CFileSystem::SeekFile(record_, c.offset, c.origin), c.ok);
    EXPECT_EQ(Read(2), c.next);
  }
}

TEST_F(FileSystemTest, PacksOpenReadOnlyAndLooseFilesAsAsked) {
  WritePackFile("p.bin", {{"IN.PACK", Bytes("x"), false}});
  Write("loose.txt", "y");
  ASSERT_TRUE(CFileSystem::RegisterPack(0, dir_.c_str(), Path("p.bin").c_str()));
  struct Case {
    const char* name;
    bool readOnly;
    int mode;
  };
  const Case cases[] = {{"IN.PACK", false, O_RDONLY},
                        {"IN.PACK", true, O_RDONLY},
                        {"loose.txt", false, O_RDWR},
                        {"loose.txt", true, O_RDONLY}};
  for (const Case& c : cases) {
    FileRecord* r = CFileSystem::OpenFile(c.name, c.readOnly);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(fcntl(r->file, F_GETFL) & O_ACCMODE, c.mode) << c.name << " " << c.readOnly;
    CFileSystem::CloseFile(r);
  }
}

TEST_F(FileSystemTest, ClosingPutsTheFileTimesBack) {
  Write("t.txt", "times");
  WritePackFile("p.bin", {{"E", Bytes("entry"), false}});
  ASSERT_TRUE(CFileSystem::RegisterPack(0, dir_.c_str(), Path("p.bin").c_str()));
  const timespec old[2] = {{1000000, 5}, {2000000, 7}};  // access, write
  for (const char* file : {"t.txt", "p.bin"}) {
    ASSERT_EQ(utimensat(AT_FDCWD, Path(file).c_str(), old, 0), 0);
  }
  for (const char* name : {"t.txt", "E"}) {
    FileRecord* r = CFileSystem::OpenFile(name, true);
    ASSERT_NE(r, nullptr);
    char buf[8];
    CFileSystem::ReadFile(r, sizeof buf, buf);
    CFileSystem::CloseFile(r);
  }
  for (const char* file : {"t.txt", "p.bin"}) {
    struct stat st;
    ASSERT_EQ(stat(Path(file).c_str(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, old[0].tv_sec) << file;
    EXPECT_EQ(st.st_mtim.tv_sec, old[1].tv_sec) << file;
    EXPECT_EQ(st.st_mtim.tv_nsec, old[1].tv_nsec) << file;
  }
}

// A damaged pack is no candidate: the lookup goes on to the next one.
TEST_F(FileSystemTest, DamagedPacksAreNoCandidates) {
  u32 crc = PackNameCrc("X.DAT");
  struct Case {
    const char* what;
    std::vector<u8> pack;
  };
  std::vector<u8> badMagic = RawPack(1, {{crc, 88, 4}}, "data");
  badMagic[0] = 'Q';
  std::vector<u8> shortFile = {'P', 'A', 'C', 'K', 1, 0};
  const Case cases[] = {
      {"no magic", badMagic},
      {"header cut short", shortFile},
      {"empty file", {}},
      {"no entries", RawPack(0, {{crc, 88, 4}}, "data")},
      {"negative count", RawPack(-1, {{crc, 88, 4}}, "data")},
      {"count past the end", RawPack(0x7FFFFFFF, {{crc, 88, 4}}, "data")},
      {"directory cut short", RawPack(2, {{crc, 168, 4}}, "data")},
      {"data past the end", RawPack(1, {{crc, 88, 5}}, "data")},
      {"offset past the end", RawPack(1, {{crc, 0xFFFFFF00u, 4}}, "data")},
      {"offset and size wrap", RawPack(1, {{crc, 0xFFFFFFF0u, 0x20}}, "data")},
      {"size alone past the end", RawPack(1, {{crc, 0, 0xFFFFFFFFu}}, "data")},
  };
  Write("fallback/X.DAT", "fallback");
  ASSERT_TRUE(CFileSystem::RegisterPack(0, "", Path("p.bin").c_str()));
  ASSERT_TRUE(CFileSystem::RegisterPack(1, Path("fallback").c_str(), ""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("p.bin", c.pack);
    EXPECT_EQ(Load("X.DAT"), "fallback");
    EXPECT_EQ(Stream("X.DAT"), "fallback");
    EXPECT_FALSE(CFileSystem::ReadPackedFile("X.DAT", Path("p.bin").c_str(), nullptr, nullptr));
  }
  // The same entry in range is found (the fixture itself is sound).
  Write("p.bin", RawPack(1, {{crc, 88, 4}}, "data"));
  EXPECT_EQ(Load("X.DAT"), "data");
}

}  // namespace
