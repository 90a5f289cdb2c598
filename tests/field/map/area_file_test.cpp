// The area file table and the area file reader: where each field lands, the
// short file and the values that would index past the game's tables.

#include "field/map/area_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "tools/lib/area_writer.h"

namespace {

// Returns the writer's bytes even when it fails; that failure is reported with the writer's error
// text, and the reader then sees whatever the writer left.
std::vector<u8> Bytes(const AreaDesc& desc) {
  std::vector<u8> bytes;
  std::string error;
  EXPECT_TRUE(MakeAreaFile(desc, &bytes, &error)) << error;
  return bytes;
}

// Blocks default to used; unused filler blocks in these tests pass an empty file and used false.
AreaBlockDesc Block(const char* file, u8 b1, u8 b2, bool used = true) {
  AreaBlockDesc b;
  b.file = file;
  b.b1 = b1;
  b.b2 = b2;
  b.used = used;
  return b;
}

// The text of the fatal error reading bytes throws, empty when none.
std::string ReadError(const std::vector<u8>& bytes, AreaData* out) {
  // The area code is always 0x40, so every expected message names code 40 and the table's file for
  // 0x40. Only FatalError is caught; any other exception ends the test.
  try {
    ReadAreaFile(0x40, bytes.data(), static_cast<u32>(bytes.size()), out);
  } catch (const FatalError& e) {
    return e.text;
  }
  return "";
}

// Empty names are skipped and not counted. Every other name must begin with its code as two
// lowercase hex digits: code 0x1A gives "1a", matching "1aTitle.dat".
TEST(AreaFileTable, NamesEightyTwoAreasByTheirCodes) {
  int named = 0;
  for (int code = 0; code < AREA_CODE_COUNT; ++code) {
    const char* name = AreaFileTable[code].data();
    if (name[0] == '\0') continue;
    ++named;
    // Two hex digits plus the terminator; %02x writes lowercase, so the table's prefixes must be
    // lowercase too.
    char prefix[3];
    std::snprintf(prefix, sizeof prefix, "%02x", code);
    EXPECT_EQ(std::string(name, 2), prefix) << name;
    const std::size_t length = std::strlen(name);
    // Asserted rather than expected, so a short name ends the test before name + length - 4 could
    // point before the string.
    ASSERT_GT(length, 6u) << name;
    EXPECT_STREQ(name + length - 4, ".dat") << name;
  }
  EXPECT_EQ(named, 82);
  EXPECT_STREQ(AreaFileTable[0x40].data(), "40Grass.dat");
  EXPECT_STREQ(AreaFileTable[0x1A].data(), "1aTitle.dat");
  EXPECT_STREQ(AreaFileTable[0xDD].data(), "ddD8Iris.dat");
  EXPECT_STREQ(AreaFileTable[0x93].data(), "");
}

// Fields are set at their first and last indices and at the largest values the reader accepts:
// entry 23, effect slot 23, effect type 31, music number 47, sound 15 and block 63, with long
// names.
TEST(AreaFileReader, EveryFieldLandsInItsPlace) {
  AreaDesc desc;
  desc.charas[0] = {0x31, "frm.dat", "mtn.dat"};
  desc.charas[23] = {0x99, std::string(31, 'f'), "m23.dat"};
  desc.music[0] = {-1, 4};
  desc.music[7] = {700, 47};
  desc.sounds[15] = {"bell.wav", 1};
  desc.effectSlot = 23;
  desc.effectType = 31;
  desc.tileset = "tiles.bmp";
  AreaBlockDesc first;
  first.file = "b0.mpf";
  first.b1 = 3;
  first.b2 = 2;
  first.condition = 512;
  first.flags = 0x12345;
  first.timeIndex = -2;
  first.clearType = 35;
  first.exits[AreaBlockDesc::LEFT] = {0x41, 7, 6, 2};
  first.gameoverLabel = 0xABCDEF;
  AreaBlockDesc last;
  last.file = std::string(19, 'z');
  last.b1 = 7;
  last.b2 = 7;
  last.timeIndex = 4;
  desc.blocks = {first};
  // Sixty-two unused fillers put the last block at index 63, the sixty-fourth.
  for (int i = 1; i < 63; ++i) desc.blocks.push_back(Block("", 0, 0, false));
  desc.blocks.push_back(last);

  AreaData data;
  ASSERT_EQ(ReadError(Bytes(desc), &data), "");
  EXPECT_EQ(data.entries[0].code, 0x31);
  EXPECT_STREQ(data.entries[0].frame_file, "frm.dat");
  EXPECT_STREQ(data.entries[0].motion_file, "mtn.dat");
  EXPECT_EQ(data.entries[23].code, 0x99);
  EXPECT_EQ(std::string(data.entries[23].frame_file), std::string(31, 'f'));
  EXPECT_STREQ(data.entries[23].motion_file, "m23.dat");
  EXPECT_EQ(data.music_condition[0], -1);
  EXPECT_EQ(data.music_number[0], 4u);
  EXPECT_EQ(data.music_condition[7], 700);
  EXPECT_EQ(data.music_number[7], 47u);
  EXPECT_STREQ(data.sound_file[15], "bell.wav");
  EXPECT_EQ(data.sound_flags[15], 1);
  EXPECT_STREQ(data.sound_file[0], "");
  EXPECT_EQ(data.effect_entry, 23u);
  EXPECT_EQ(data.effect_type, 31);
  EXPECT_STREQ(data.tileset, "tiles.bmp");

  const BlockEntry& b = data.blocks[0];
  EXPECT_EQ(b.condition, 512);
  EXPECT_STREQ(b.file, "b0.mpf");
  EXPECT_EQ(b.used, 1);
  EXPECT_EQ(b.flags, 0x12345u);
  EXPECT_EQ(b.time_index, -2);
  EXPECT_EQ(b.clear_type, 35);
  EXPECT_EQ(b.b1, 3);
  EXPECT_EQ(b.b2, 2);
  // The LEFT exit is read into index 3; index 0, left unset, reads as zero.
  EXPECT_EQ(b.exit_area[3], 0x41);
  EXPECT_EQ(b.exit_b1[3], 7);
  EXPECT_EQ(b.exit_b2[3], 6);
  EXPECT_EQ(b.exit_kind[3], 2);
  EXPECT_EQ(b.exit_area[0], 0);
  EXPECT_EQ(b.gameover_label, 0xABCDEFu);
  EXPECT_EQ(data.blocks[1].used, 0);
  EXPECT_EQ(std::string(data.blocks[63].file), std::string(19, 'z'));
  EXPECT_EQ(data.blocks[63].time_index, 4);
  EXPECT_EQ(data.blocks[63].b1, 7);
}

// Names that fill their whole field keep every byte and stay terminated.
TEST(AreaFileReader, NamesWithoutTerminatorKeepTheirWholeField) {
  // The fill covers each field's terminator position. The expected strings assume 32-byte names
  // and 20-byte block files, so the reader must terminate after the field itself.
  std::vector<u8> bytes = Bytes(AreaDesc{});
  std::memset(&bytes[AreaFile::TILESET], 'T', AREA_NAME_SIZE);
  std::memset(&bytes[AreaFile::ENTRIES + AreaFile::ENTRY_FRAME], 'F', AREA_NAME_SIZE);
  std::memset(&bytes[AreaFile::BLOCKS + AreaFile::BLOCK_FILE], 'B', AreaFile::BLOCK_FILE_SIZE);
  AreaData data;
  ASSERT_EQ(ReadError(bytes, &data), "");
  EXPECT_EQ(std::string(data.tileset), std::string(32, 'T'));
  EXPECT_EQ(std::string(data.entries[0].frame_file), std::string(32, 'F'));
  EXPECT_EQ(std::string(data.blocks[0].file), std::string(20, 'B'));
}

TEST(AreaFileReader, AShortFileCannotBeRead) {
  std::vector<u8> bytes = Bytes(AreaDesc{});
  bytes.pop_back();
  AreaData data;
  // A marker showing that a failed read writes nothing into the output.
  data.tileset[0] = 'x';
  EXPECT_EQ(ReadError(bytes, &data), "コード40, エリア.dat 40Grass.dat の読み込みに失敗しました。");
  EXPECT_EQ(data.tileset[0], 'x');  // the previous contents stay
  // An empty buffer also fails; only the message's presence is checked.
  EXPECT_NE(ReadError({}, &data), "");

  // A longer file is read up to its size.
  bytes.resize(AreaFile::SIZE + 10, 0xFF);
  // Trailing bytes past AreaFile::SIZE are ignored, even when they are 0xFF.
  EXPECT_EQ(ReadError(bytes, &data), "");
}

// Each case changes one field of a default description; an empty message means the file must be
// accepted. Block positions are checked only for used blocks, and the limits are exclusive: block
// 8, effect entry 24, effect type 32, music 48.
TEST(AreaFileReader, ValuesThatWouldIndexPastTheTablesAreFatal) {
  struct Case {
    const char* what;
    void (*change)(AreaDesc&);
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {"block column 8", [](AreaDesc& d) { d.blocks = {Block("a", 8, 0)}; },
       "コード40, エリア.dat 40Grass.dat のブロック位置が不正です。"},
      {"block row 8", [](AreaDesc& d) { d.blocks = {Block("a", 0, 8)}; },
       "コード40, エリア.dat 40Grass.dat のブロック位置が不正です。"},
      {"unused block off the grid", [](AreaDesc& d) { d.blocks = {Block("", 200, 0, false)}; }, ""},
      {"effect entry 24", [](AreaDesc& d) { d.effectSlot = 24; },
       "コード40, エリア.dat 40Grass.dat のエフェクトのエントリ番号が不正です。"},
      {"effect type 32", [](AreaDesc& d) { d.effectType = 32; },
       "コード40, エリア.dat 40Grass.dat のエフェクトの種類が不正です。"},
      {"music 48 always",
       [](AreaDesc& d) {
         d.music[3] = {-1, 48};
       },
       "コード40, エリア.dat 40Grass.dat のBGM番号が不正です。"},
      {"music 48 on a flag",
       [](AreaDesc& d) {
         d.music[3] = {5, 48};
       },
       "コード40, エリア.dat 40Grass.dat のBGM番号が不正です。"},
      {"music 48 in an unused pair",
       [](AreaDesc& d) {
         // A pair with condition 0 counts as unused, so its number goes unchecked, while -1
         // (always) and a flag number such as 5 are both checked.
         d.music[3] = {0, 48};
       },
       ""},
  };
  // Each case builds a fresh description and output, so no change carries over to the next case.
  for (const Case& c : cases) {
    AreaDesc desc;
    c.change(desc);
    AreaData data;
    EXPECT_EQ(ReadError(Bytes(desc), &data), c.message) << c.what;
  }
}

}  // namespace
