// The area file table and the reader of the area file.

#include "field/map/area_file.h"

#include "app/data_reader.h"
#include "app/fatal_error.h"
#include "app/sound.h"
#include "field/map/map.h"

namespace {

// Pairs an area code with its file name; the list below is turned into the code-indexed table when
// the program is built.
struct AreaName {
  u8 code;
  const char* name;
};

// Codes absent from this list get an empty name in AreaFileTable.
constexpr AreaName kAreaNames[] = {
    {0x01, "01System.dat"},  {0x02, "02System.dat"},  {0x11, "11Level.dat"},
    {0x12, "12Dista.dat"},   {0x13, "13Dista.dat"},   {0x14, "14Dista.dat"},
    {0x15, "15Ep.dat"},      {0x16, "16Ending.dat"},  {0x17, "17Diff.dat"},
    {0x18, "18Srio.dat"},    {0x19, "19key.dat"},     {0x1A, "1aTitle.dat"},
    {0x20, "20Desert.dat"},  {0x28, "28D7Prin.dat"},  {0x30, "30Road.dat"},
    {0x38, "38D9Ryu.dat"},   {0x39, "39D9Ryu.dat"},   {0x3A, "3aD9Ryu.dat"},
    {0x3B, "3bD9Ryu.dat"},   {0x40, "40Grass.dat"},   {0x48, "48D3Pieo.dat"},
    {0x49, "49D3Pieo.dat"},  {0x4A, "4aD3Pieo.dat"},  {0x50, "50Nwood.dat"},
    {0x58, "58D4War.dat"},   {0x59, "59D4War.dat"},   {0x5A, "5aD4War.dat"},
    {0x5B, "5bD4War.dat"},   {0x5C, "5cD4War.dat"},   {0x5D, "5dD4War.dat"},
    {0x5E, "5eD4War.dat"},   {0x5F, "5fD4War.dat"},   {0x60, "60Swood.dat"},
    {0x61, "61Swood.dat"},   {0x68, "68D1Mayoi.dat"}, {0x69, "69D1Mayoi.dat"},
    {0x70, "70Mount.dat"},   {0x71, "71Mount.dat"},   {0x78, "78DaGenma.dat"},
    {0x79, "79DaGenma.dat"}, {0x7A, "7aDaGenma.dat"}, {0x80, "80Beach.dat"},
    {0x81, "81Beach.dat"},   {0x90, "90City.dat"},    {0x91, "91City.dat"},
    {0x92, "92City.dat"},    {0x94, "94City.dat"},    {0x98, "98D2Fest.dat"},
    {0x99, "99D2Fest.dat"},  {0x9A, "9aD2Fest.dat"},  {0x9B, "9bD2Fest.dat"},
    {0x9C, "9cD2Fest.dat"},  {0x9D, "9dD2Fest.dat"},  {0x9E, "9eD2Fest.dat"},
    {0xA0, "a0Castle.dat"},  {0xA1, "a1Castle.dat"},  {0xA2, "a2Castle.dat"},
    {0xA3, "a3Castle.dat"},  {0xA4, "a4Castle.dat"},  {0xA5, "a5Castle.dat"},
    {0xA6, "a6Castle.dat"},  {0xA8, "a8D6Nana.dat"},  {0xA9, "a9D6Nana.dat"},
    {0xAA, "aaD6Nana.dat"},  {0xAB, "abD6Nana.dat"},  {0xB0, "b0Town.dat"},
    {0xB1, "b1Town.dat"},    {0xB2, "b2Town.dat"},    {0xB3, "b3Town.dat"},
    {0xB4, "b4Town.dat"},    {0xB8, "b8D5Tosyo.dat"}, {0xB9, "b9D5Tosyo.dat"},
    {0xBA, "baD5Tosyo.dat"}, {0xC0, "c0Villg.dat"},   {0xD0, "d0Ny.dat"},
    {0xD1, "d1Ny.dat"},      {0xD8, "d8D8Iris.dat"},  {0xD9, "d9D8Iris.dat"},
    {0xDA, "daD8Iris.dat"},  {0xDB, "dbD8Iris.dat"},  {0xDC, "dcD8Iris.dat"},
    {0xDD, "ddD8Iris.dat"},
};

// Each code's row is filled from the list and every other row stays zeroed, so an unlisted code
// yields an empty string.
constexpr AreaFileNames BuildAreaFileTable() {
  AreaFileNames table{};
  for (const AreaName& entry : kAreaNames) {
    // The bound i + 1 < AREA_NAME_SIZE never writes the row's last byte, so each name stays
    // NUL-terminated; a 40-character name would keep only its first 31.
    for (u32 i = 0; entry.name[i] != '\0' && i + 1 < AREA_NAME_SIZE; ++i) {
      table[entry.code][i] = entry.name[i];
    }
  }
  return table;
}

// Reads one block entry whose offsets are relative to base, the entry's first byte within the
// file.
void ReadBlockEntry(DataReader& in, u32 base, BlockEntry* block) {
  block->condition = in.I32(base + AreaFile::BLOCK_CONDITION);
  in.Text(base + AreaFile::BLOCK_FILE, AreaFile::BLOCK_FILE_SIZE, block->file);
  block->used = in.U8(base + AreaFile::BLOCK_USED);
  block->flags = in.U32(base + AreaFile::BLOCK_FLAGS);
  // The file's signed byte widens to the i32 field, so a negative index still reads as none.
  block->time_index = in.I8(base + AreaFile::BLOCK_TIME_INDEX);
  block->clear_type = in.U8(base + AreaFile::BLOCK_CLEAR_TYPE);
  block->b1 = in.U8(base + AreaFile::BLOCK_B1);
  block->b2 = in.U8(base + AreaFile::BLOCK_B2);
  // Each exit array holds four consecutive bytes, one per direction: 0 up, 1 right, 2 down, 3
  // left.
  for (u32 d = 0; d < 4; ++d) {
    block->exit_area[d] = in.U8(base + AreaFile::BLOCK_EXIT_AREA + d);
    block->exit_b1[d] = in.U8(base + AreaFile::BLOCK_EXIT_B1 + d);
    block->exit_b2[d] = in.U8(base + AreaFile::BLOCK_EXIT_B2 + d);
    block->exit_kind[d] = in.U8(base + AreaFile::BLOCK_EXIT_KIND + d);
  }
  block->gameover_label = in.U32(base + AreaFile::BLOCK_GAMEOVER_LABEL);
}

}  // namespace

const AreaFileNames AreaFileTable = BuildAreaFileTable();

// For a code with no listed area the file name in the message is empty.
void ThrowAreaReadFailed(u8 area) {
  ThrowFatal("コード%x, エリア.dat %s の読み込みに失敗しました。", area,
             AreaFileTable[area].data());
}

void ThrowBadAreaFile(u8 area, const char* what) {
  ThrowFatal("コード%x, エリア.dat %s の%sが不正です。", area, AreaFileTable[area].data(), what);
}

AreaData LoadedAreaData;

// Everything is read into a local AreaData and copied to out only after every check has passed, so
// a fatal error leaves out as it was.
void ReadAreaFile(u8 area, const u8* bytes, u32 size, AreaData* out) {
  // Once the buffer is at least AreaFile::SIZE bytes, every fixed offset read below lies inside
  // it.
  if (!bytes || size < AreaFile::SIZE) ThrowAreaReadFailed(area);
  DataReader in(bytes, size);
  AreaData data;
  for (u32 i = 0; i < AREA_ENTRY_COUNT; ++i) {
    // Entry i starts at i * 65, so entry 2 starts at 130 and its frame name at 131.
    const u32 base = AreaFile::ENTRIES + i * AreaFile::ENTRY_SIZE;
    AreaCharaEntry& entry = data.entries[i];
    entry.code = in.U8(base);
    in.Text(base + AreaFile::ENTRY_FRAME, AREA_NAME_SIZE, entry.frame_file);
    in.Text(base + AreaFile::ENTRY_MOTION, AREA_NAME_SIZE, entry.motion_file);
  }
  for (u32 i = 0; i < AREA_MUSIC_PAIRS; ++i) {
    data.music_condition[i] = in.I32(AreaFile::MUSIC_CONDITION + 4 * i);
    data.music_number[i] = in.U32(AreaFile::MUSIC_NUMBER + 4 * i);
  }
  for (u32 i = 0; i < AREA_SOUND_COUNT; ++i) {
    in.Text(AreaFile::SOUND_FILES + i * AREA_NAME_SIZE, AREA_NAME_SIZE, data.sound_file[i]);
    data.sound_flags[i] = in.U8(AreaFile::SOUND_FLAGS + i);
  }
  data.effect_entry = in.U32(AreaFile::EFFECT_ENTRY);
  data.effect_type = in.U8(AreaFile::EFFECT_TYPE);
  in.Text(AreaFile::TILESET, AREA_NAME_SIZE, data.tileset);
  for (u32 i = 0; i < AREA_BLOCK_ENTRIES; ++i) {
    ReadBlockEntry(in, AreaFile::BLOCKS + i * AreaFile::BLOCK_SIZE, &data.blocks[i]);
  }

  // Values that index the game's tables are checked here, once, so the loader
  // and the map can use them as they stand.
  for (u32 i = 0; i < AREA_MUSIC_PAIRS; ++i) {
    // A pair whose condition is 0 is not in use, so its music number may hold anything.
    if (data.music_condition[i] != 0 && data.music_number[i] >= static_cast<u32>(BGM_COUNT)) {
      ThrowBadAreaFile(area, "BGM番号");
    }
  }
  // The effect entry slot must be one of the 24 chara entry slots, 0..23.
  if (data.effect_entry >= static_cast<u32>(AREA_ENTRY_COUNT)) {
    ThrowBadAreaFile(area, "エフェクトのエントリ番号");
  }
  if (data.effect_type >= AREA_EFFECT_TYPE_COUNT) ThrowBadAreaFile(area, "エフェクトの種類");
  for (const BlockEntry& block : data.blocks) {
    // Unused block entries may hold any coordinates; only used ones must lie inside the grid,
    // whose columns and rows run 0..7.
    if (block.used != 0 && (block.b1 >= MAP_GRID || block.b2 >= MAP_GRID)) {
      ThrowBadAreaFile(area, "ブロック位置");
    }
  }
  *out = data;
}
