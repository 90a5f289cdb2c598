#pragma once
// The area file (area\<name>): the chara entries an area needs, its music
// choices, its own sounds, its overlay effect, its tileset and the list of its
// blocks. AreaFileTable names the file of each area code; the last file read
// lives in LoadedAreaData.

#include <array>

#include "platform/kit_types.h"

constexpr i32 AREA_CODE_COUNT = 256;
constexpr u32 AREA_NAME_SIZE = 32;
constexpr i32 AREA_ENTRY_COUNT = 24;       // chara entry records, one per entry slot
constexpr i32 AREA_MUSIC_PAIRS = 8;        // condition and music number pairs
constexpr i32 AREA_SOUND_COUNT = 16;       // the area's own sounds, played as 0x100 + i
constexpr i32 AREA_BLOCK_ENTRIES = 64;     // block entries
constexpr u8 AREA_DEFAULT_BLOCK = 255;     // a block coordinate asking for the start block
constexpr u8 AREA_EFFECT_TYPE_COUNT = 32;  // overlay effect types 0..31 (0 none)

// Byte layout of the file, little-endian.
namespace AreaFile {
constexpr u32 ENTRIES = 0;  // 24 x 65 bytes: u8 code, char[32] frame file, char[32] motion file
constexpr u32 ENTRY_SIZE = 65;
constexpr u32 ENTRY_FRAME = 1;
constexpr u32 ENTRY_MOTION = 33;
constexpr u32 MUSIC_CONDITION = 1560;  // i32[8]: flag bit, 0 no pair, negative always
constexpr u32 MUSIC_NUMBER = 1592;     // u32[8]
constexpr u32 SOUND_FILES = 1624;      // char[16][32], in se\ .
constexpr u32 SOUND_FLAGS = 2136;      // u8[16]
constexpr u32 EFFECT_ENTRY = 2152;     // u32: chara entry slot the overlay effect draws from
constexpr u32 EFFECT_TYPE = 2156;      // u8; 2157-2159 unused
constexpr u32 TILESET = 2160;          // char[32], in map\ .
constexpr u32 BLOCKS = 2192;           // 64 block entries
constexpr u32 BLOCK_SIZE = 56;
constexpr u32 SIZE = 5776;

// Within a block entry.
constexpr u32 BLOCK_CONDITION = 0;  // i32
constexpr u32 BLOCK_FILE = 4;       // char[20], in mpf\ .
constexpr u32 BLOCK_FILE_SIZE = 20;
constexpr u32 BLOCK_USED = 24;  // u8; 25-27 unused
constexpr u32 BLOCK_FLAGS = 28;
constexpr u32 BLOCK_TIME_INDEX = 32;  // i8
constexpr u32 BLOCK_CLEAR_TYPE = 33;
constexpr u32 BLOCK_B1 = 34;
constexpr u32 BLOCK_B2 = 35;
constexpr u32 BLOCK_EXIT_AREA = 36;  // u8[4] each, by direction
constexpr u32 BLOCK_EXIT_B1 = 40;
constexpr u32 BLOCK_EXIT_B2 = 44;
constexpr u32 BLOCK_EXIT_KIND = 48;
constexpr u32 BLOCK_GAMEOVER_LABEL = 52;
}  // namespace AreaFile

// One chara entry record: meant for the entry slot of its index.
struct AreaCharaEntry {
  u8 code = 0;  // 0 = empty
  char frame_file[AREA_NAME_SIZE + 1] = {};
  char motion_file[AREA_NAME_SIZE + 1] = {};
};

// One block of the area. Only entries with `used` set are read into the map.
struct BlockEntry {
  i32 condition = 0;  // negative: always; else loaded only while this flag bit is set
  char file[AreaFile::BLOCK_FILE_SIZE + 1] = {};
  u8 used = 0;
  u32 flags = 0;       // the block's initial mapflug
  i32 time_index = 0;  // room timer index, negative none (an i8 in the file)
  u8 clear_type = 0;
  u8 b1 = 0;  // block column 0..7
  u8 b2 = 0;  // block row 0..7
  u8 exit_area[4] = {};
  u8 exit_b1[4] = {};
  u8 exit_b2[4] = {};
  u8 exit_kind[4] = {};
  u32 gameover_label = 0;
};

// The contents of an area file. Every name is kept NUL-terminated (a field
// that fills its whole width keeps all its bytes).
struct AreaData {
  AreaCharaEntry entries[AREA_ENTRY_COUNT];
  i32 music_condition[AREA_MUSIC_PAIRS] = {};
  u32 music_number[AREA_MUSIC_PAIRS] = {};
  char sound_file[AREA_SOUND_COUNT][AREA_NAME_SIZE + 1] = {};
  u8 sound_flags[AREA_SOUND_COUNT] = {};
  u32 effect_entry = 0;  // chara entry slot 0..23
  u8 effect_type = 0;    // 0..31, 0 none
  char tileset[AREA_NAME_SIZE + 1] = {};
  BlockEntry blocks[AREA_BLOCK_ENTRIES];
};

// The file name of each area code; empty for codes without an area.
using AreaFileNames = std::array<std::array<char, AREA_NAME_SIZE>, AREA_CODE_COUNT>;
extern const AreaFileNames AreaFileTable;

// The area file read last by CField::LoadArea.
extern AreaData LoadedAreaData;

// Reads the bytes of the area file of `area` into out. A file shorter than
// AreaFile::SIZE, or one whose contents would index past the game's tables (a
// used block entry outside the 8x8 grid, an overlay effect entry slot or type
// out of range, a music number of a pair in use that the music table does not
// have), is a fatal error naming the file; out is then left as it was. The
// start block (block entry 0's place) is checked where it is used.
void ReadAreaFile(u8 area, const u8* bytes, u32 size, AreaData* out);

// The fatal errors of an area file: it could not be read (missing, short, no
// name for the code), or `what` in it is out of range.
[[noreturn]] void ThrowAreaReadFailed(u8 area);
[[noreturn]] void ThrowBadAreaFile(u8 area, const char* what);
