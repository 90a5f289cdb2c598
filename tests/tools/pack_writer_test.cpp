// The pack tool's library: LZSS encoding that the game decodes, the pack
// layout the game reads, refused names, listing and extraction.

#include "tools/lib/pack_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/lzss.h"
#include "tools/lib/lzss_encoder.h"

namespace {

namespace fs = std::filesystem;

std::vector<u8> Bytes(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }

// Little-endian read with no bounds check; callers keep `at + 3` inside the vector.
u32 GetU32(const std::vector<u8>& v, std::size_t at) {
  return static_cast<u32>(v[at]) | static_cast<u32>(v[at + 1]) << 8 |
         static_cast<u32>(v[at + 2]) << 16 | static_cast<u32>(v[at + 3]) << 24;
}

// The fixed seed gives the same bytes on every run. alphabet limits values to 0..alphabet-1, so 4
// gives data that compresses and 256 gives data that hardly does.
std::vector<u8> Random(std::size_t n, u32 seed, int alphabet) {
  std::mt19937 gen(seed);
  std::vector<u8> v(n);
  for (u8& b : v) b = static_cast<u8>(gen() % alphabet);
  return v;
}

// Takes the size from the coded header first; a negative size fails the test and returns empty,
// which then cannot equal the input. It then decodes into exactly that many bytes.
std::vector<u8> Decode(const std::vector<u8>& coded) {
  i64 size = LzssGetDecodedSize(coded.data(), coded.size());
  EXPECT_GE(size, 0);
  if (size < 0) return {};
  std::vector<u8> out(static_cast<std::size_t>(size));
  EXPECT_TRUE(LzssDecode(coded.data(), coded.size(), out.data(), out.size()));
  return out;
}

TEST(LzssEncoderTest, RoundTripsThroughTheGamesDecoder) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "The quick brown fox " + std::to_string(i % 13) + ".\n";
  // The second half repeats the first at distance 4096; the 0.7 bound needs those repeats coded as
  // copies. At 4097 only the 1.2 bound set for random data is asked.
  std::vector<u8> period4096 = Random(4096, 7, 256);
  period4096.insert(period4096.end(), period4096.begin(), period4096.end());
  std::vector<u8> period4097 = Random(4097, 8, 256);
  period4097.insert(period4097.end(), period4097.begin(), period4097.end());
  std::vector<u8> zerosThenData(5000, 0);
  zerosThenData.push_back(1);
  std::vector<u8> allBytes(256 * 3);
  for (std::size_t i = 0; i < allBytes.size(); ++i) allBytes[i] = static_cast<u8>(i);

  struct Case {
    const char* what;
    std::vector<u8> data;
    double maxRatio;  // coded size / data size at most; 0: no check
  };
  const Case cases[] = {
      {"empty", {}, 0},
      {"one byte", {42}, 0},
      {"zeros from the ring's own zeros", std::vector<u8>(18, 0), 0},
      {"long zero run", std::vector<u8>(100000, 0), 0.12},
      {"run of one letter", std::vector<u8>(5000, 'a'), 0.13},
      {"text", Bytes(text), 0.3},
      {"random", Random(20000, 1, 256), 1.2},
      {"four symbols", Random(20000, 2, 4), 0.9},
      {"repeat at distance 4096", period4096, 0.7},
      {"repeat just out of reach", period4097, 1.2},
      {"zeros then data", zerosThenData, 0.2},
      {"every byte value", allBytes, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u8> coded;
    ASSERT_TRUE(LzssEncode(c.data.data(), c.data.size(), &coded));
    EXPECT_EQ(std::memcmp(coded.data(), "LZSS", 4), 0);
    // The coded form starts with "LZSS" and the u32 decoded size at 4.
    EXPECT_EQ(GetU32(coded, 4), c.data.size());
    EXPECT_EQ(Decode(coded), c.data);
    if (c.maxRatio > 0) {
      EXPECT_LE(coded.size(), c.data.size() * c.maxRatio);
    }
  }
  // Eighteen zeros are one copy out of the zero ring: header, flags, a pair.
  std::vector<u8> coded;
  std::vector<u8> zeros(18, 0);
  ASSERT_TRUE(LzssEncode(zeros.data(), zeros.size(), &coded));
  // 8 header bytes, 1 flag byte and a 2-byte pair give 11.
  EXPECT_EQ(coded.size(), 11u);
}

class PackWriterTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place, giving each test its own folder. Resetting CFileSystem
  // before and after keeps packs registered by one test from reaching another.
  void SetUp() override {
    char pattern[] = "/tmp/pack_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    CFileSystem::Reset();
  }
  void TearDown() override {
    CFileSystem::Reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing in TearDown.
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& rel) const { return dir_ + "/" + rel; }
  static std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // A missing file reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  std::string dir_;
};

TEST_F(PackWriterTest, LaysOutThePackTheGameReads) {
  std::string big(3000, 'q');
  const std::vector<PackItem> items = {
      {"event/start.dat", Bytes("script"), false},
      {"Face\\Hero.bmp", Bytes(big), true},
      {"\x83\x61.txt", Bytes("sjis"), false},
  };
  std::vector<u8> image;
  std::string error;
  ASSERT_TRUE(BuildPack(items, &image, &error)) << error;
  ASSERT_EQ(std::string(image.begin(), image.begin() + 4), "PACK");
  ASSERT_EQ(GetU32(image, 4), 3u);
  // Stored names are uppercased with '/' turned into '\'. The trail byte 0x61 after lead byte 0x83
  // keeps its value while ".txt" becomes ".TXT".
  const char* stored[] = {"EVENT\\START.DAT", "FACE\\HERO.BMP", "\x83\x61.TXT"};
  // Entries are 80 bytes: a 64-byte name, a CRC of the stored name at +64, zero at +68, the offset
  // at +72 and the size at +76. Data follows the 3 entries at 8 + 3 × 80 = 248.
  u32 expectedOffset = 8 + 3 * 80;
  for (int i = 0; i < 3; ++i) {
    std::size_t e = 8 + i * 80;
    EXPECT_STREQ(reinterpret_cast<const char*>(&image[e]), stored[i]);
    EXPECT_EQ(GetU32(image, e + 64), Crc32(stored[i], std::strlen(stored[i])));
    EXPECT_EQ(GetU32(image, e + 68), 0u);
    EXPECT_EQ(GetU32(image, e + 72), expectedOffset);
    // Each file's data starts where the previous one ends, so the last one must end at the image
    // size.
    expectedOffset += GetU32(image, e + 76);
  }
  EXPECT_EQ(expectedOffset, image.size());

  ASSERT_TRUE(WritePack(Path("p.bin").c_str(), items, &error)) << error;
  ASSERT_TRUE(CFileSystem::RegisterPack(0, "", Path("p.bin").c_str()));
  for (const PackItem& item : items) {
    void* buffer = nullptr;
    u32 size = 0;
    // Lookup by the original lowercase, slash-separated name finds the stored entry. The buffer is
    // released with std::free after the comparison.
    ASSERT_TRUE(CFileSystem::LoadFile(item.name.c_str(), &buffer, &size)) << item.name;
    EXPECT_EQ(std::vector<u8>(static_cast<u8*>(buffer), static_cast<u8*>(buffer) + size),
              item.data);
    std::free(buffer);
  }

  std::vector<PackListEntry> list;
  ASSERT_TRUE(ListPack(Path("p.bin").c_str(), &list, &error)) << error;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].name, "FACE\\HERO.BMP");
  EXPECT_TRUE(list[1].lzss);
  EXPECT_EQ(list[1].decodedSize, 3000u);
  // 3000 / 18 ≈ 167 pairs of 2 bytes is 334, plus about 21 flag bytes and the 8-byte header.
  EXPECT_LT(list[1].size, 400u);  // copies of 18 bytes, two bytes each
  EXPECT_FALSE(list[0].lzss);
  EXPECT_TRUE(list[0].inRange);
}

TEST_F(PackWriterTest, RefusesNamesTheGameCouldNotTellApart) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> inError;
  };
  // In each case every name listed in inError must appear in the message. Case and slash
  // differences both reduce to "SE\A.WAV". A 64-character name leaves no room for the zero in the
  // 64-byte field.
  const Case cases[] = {
      {"same CRC", {"a.txt", "FQV477DY", "b.txt", "wtw2rqrg"}, {"FQV477DY", "wtw2rqrg"}},
      {"same name but for case and slashes", {"se/A.WAV", "SE\\a.wav"}, {"se/A.WAV", "SE\\a.wav"}},
      {"empty name", {""}, {"bad entry name"}},
      {"too long", {std::string(64, 'n')}, {"longer than 63"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PackItem> items;
    for (const std::string& name : c.names) items.push_back({name, Bytes("x"), false});
    std::vector<u8> image;
    std::string error;
    EXPECT_FALSE(BuildPack(items, &image, &error));
    // A refused build leaves the image empty.
    EXPECT_TRUE(image.empty());
    for (const std::string& part : c.inError)
      EXPECT_NE(error.find(part), std::string::npos) << error;
  }
  std::vector<u8> image;
  std::string error;
  // 63 characters is the longest name accepted.
  EXPECT_TRUE(BuildPack({{std::string(63, 'n'), Bytes("x"), false}}, &image, &error)) << error;
}

// A file the game would count as missing is refused, from its size before it
// is read, naming it and the bound; one at the bound goes in whole.
TEST_F(PackWriterTest, RefusesFilesLargerThanTheGameLoads) {
  fs::create_directories(Path("in/bgm"));
  std::ofstream(Path("in/a.dat")) << "a";
  std::ofstream(Path("in/bgm/BIG.WAV")).close();
  // resize_file only sets the size, so no real data is written; the refusal comes from that size.
  fs::resize_file(Path("in/bgm/BIG.WAV"), u64{FS_MAX_DATA_SIZE} + 1);  // sparse
  std::vector<PackItem> items;
  std::string error;
  EXPECT_FALSE(CollectPackItems(Path("in").c_str(), {}, &items, &error));
  EXPECT_EQ(error,
            "\"bgm\\BIG.WAV\" is 268435457 bytes, more than the 268435456 bytes (256 MiB) the game "
            "loads");

  fs::resize_file(Path("in/bgm/BIG.WAV"), FS_MAX_DATA_SIZE);
  // The second call passes the pattern "*.wav". The file "BIG.WAV" comes back with compress set,
  // and the relative name uses '\'. Items are listed with "a.dat" first.
  ASSERT_TRUE(CollectPackItems(Path("in").c_str(), {"*.wav"}, &items, &error)) << error;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].name, "a.dat");
  EXPECT_EQ(items[1].name, "bgm\\BIG.WAV");
  EXPECT_EQ(items[1].data.size(), FS_MAX_DATA_SIZE);
  EXPECT_TRUE(items[1].compress);

  // Items made in memory are held to the same bound, before any encoding.
  // One item past the bound is alive at a time, made in place.
  for (const bool compress : {false, true}) {
    std::vector<u8> image;
    items.clear();
    // shrink_to_fit releases the previous item's buffer of about 256 MiB before the next one is
    // allocated.
    items.shrink_to_fit();
    items.push_back({"bgm\\big.wav", {}, compress});
    items[0].data.resize(u64{FS_MAX_DATA_SIZE} + 1);
    EXPECT_FALSE(BuildPack(items, &image, &error)) << compress;
    EXPECT_EQ(error,
              "\"bgm\\big.wav\" is 268435457 bytes, more than the 268435456 bytes (256 MiB) the "
              "game loads");
  }
}

TEST_F(PackWriterTest, ExtractsDecodedFilesIntoFolders) {
  const std::vector<PackItem> items = {
      {"event\\start.dat", Bytes("script"), false},
      {"face\\hero.bmp", Bytes(std::string(500, 'h')), true},
      {"top.txt", Bytes("top"), false},
  };
  std::string error;
  ASSERT_TRUE(WritePack(Path("p.bin").c_str(), items, &error)) << error;
  std::vector<std::string> written;
  // Folders are made from the '\' parts of each stored name, and files keep the stored uppercase
  // names.
  ASSERT_TRUE(ExtractPack(Path("p.bin").c_str(), Path("out").c_str(), &written, &error)) << error;
  EXPECT_EQ(written.size(), 3u);
  EXPECT_EQ(ReadText(Path("out/EVENT/START.DAT")), "script");
  EXPECT_EQ(ReadText(Path("out/FACE/HERO.BMP")), std::string(500, 'h'));
  EXPECT_EQ(ReadText(Path("out/TOP.TXT")), "top");
}

// A pack from elsewhere may carry names that climb out of the output folder.
TEST_F(PackWriterTest, ExtractionStaysInsideTheOutputFolder) {
  const char* names[] = {"..\\ESCAPE.TXT", "\\ROOT.TXT", "A\\..\\..\\UP.TXT", "SAFE.TXT"};
  // A pack built by hand: "PACK", a count of 4, and four 80-byte entries, each with its name's
  // CRC, an offset of 8 + 4 × 80 = 328 and a size of 1. All four entries point at the single 'z'
  // appended at 328.
  std::vector<u8> image(8 + 4 * 80, 0);
  std::memcpy(image.data(), "PACK", 4);
  image[4] = 4;
  for (int i = 0; i < 4; ++i) {
    std::size_t e = 8 + i * 80;
    std::memcpy(&image[e], names[i], std::strlen(names[i]));
    u32 fields[4] = {Crc32(names[i], std::strlen(names[i])), 0, static_cast<u32>(image.size()), 1};
    for (int f = 0; f < 4; ++f) {
      for (int k = 0; k < 4; ++k) image[e + 64 + f * 4 + k] = static_cast<u8>(fields[f] >> (8 * k));
    }
  }
  image.push_back('z');
  {
    std::ofstream f(Path("p.bin"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  }
  std::vector<std::string> written;
  std::string error;
  // The refused names do not stop later entries: SAFE.TXT, the last one, is still written, and it
  // is the only file written.
  EXPECT_FALSE(ExtractPack(Path("p.bin").c_str(), Path("out/in").c_str(), &written, &error));
  EXPECT_NE(error.find("ESCAPE"), std::string::npos) << error;
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(ReadText(Path("out/in/SAFE.TXT")), "z");
  EXPECT_FALSE(fs::exists(Path("out/ESCAPE.TXT")));
  EXPECT_FALSE(fs::exists(Path("UP.TXT")));
  EXPECT_FALSE(fs::exists("/ROOT.TXT"));
}

}  // namespace
