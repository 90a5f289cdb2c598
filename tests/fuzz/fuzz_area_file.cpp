// Fuzzes the area file reader: it must never read past the data, must refuse
// exactly the files that are short or would index past the game's tables
// (decided here again straight from the bytes), must leave its output alone
// when it refuses, and must otherwise place each field where the layout says
// with every name terminated inside its field.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/fatal_error.h"
#include "app/sound.h"
#include "field/map/area_file.h"

namespace {

u32 Le(const u8* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<u32>(p[3]) << 24; }

// The text of a char[width] field as the game uses it: up to the first NUL.
bool SameText(const char* text, const u8* field, u32 width) {
  const std::size_t length = std::strlen(text);
  if (length > width) return false;
  if (std::memcmp(text, field, length) != 0) return false;
  return length == width || field[length] == 0;
}

bool ShouldRefuse(const u8* b, std::size_t size) {
  if (size < AreaFile::SIZE) return true;
  for (u32 i = 0; i < AREA_MUSIC_PAIRS; ++i) {
    if (Le(b + AreaFile::MUSIC_CONDITION + 4 * i) != 0 &&
        Le(b + AreaFile::MUSIC_NUMBER + 4 * i) >= static_cast<u32>(BGM_COUNT)) {
      return true;
    }
  }
  if (Le(b + AreaFile::EFFECT_ENTRY) >= 24 || b[AreaFile::EFFECT_TYPE] >= 32) return true;
  for (u32 i = 0; i < AREA_BLOCK_ENTRIES; ++i) {
    const u8* e = b + AreaFile::BLOCKS + i * AreaFile::BLOCK_SIZE;
    if (e[AreaFile::BLOCK_USED] != 0 &&
        (e[AreaFile::BLOCK_B1] >= 8 || e[AreaFile::BLOCK_B2] >= 8)) {
      return true;
    }
  }
  return false;
}

void Check(const AreaData& d, const u8* b) {
  for (u32 i = 0; i < AREA_ENTRY_COUNT; ++i) {
    const u8* e = b + AreaFile::ENTRIES + i * AreaFile::ENTRY_SIZE;
    if (d.entries[i].code != e[0] ||
        !SameText(d.entries[i].frame_file, e + AreaFile::ENTRY_FRAME, AREA_NAME_SIZE) ||
        !SameText(d.entries[i].motion_file, e + AreaFile::ENTRY_MOTION, AREA_NAME_SIZE)) {
      std::abort();
    }
  }
  for (u32 i = 0; i < AREA_MUSIC_PAIRS; ++i) {
    if (static_cast<u32>(d.music_condition[i]) != Le(b + AreaFile::MUSIC_CONDITION + 4 * i) ||
        d.music_number[i] != Le(b + AreaFile::MUSIC_NUMBER + 4 * i)) {
      std::abort();
    }
  }
  for (u32 i = 0; i < AREA_SOUND_COUNT; ++i) {
    if (!SameText(d.sound_file[i], b + AreaFile::SOUND_FILES + i * AREA_NAME_SIZE,
                  AREA_NAME_SIZE) ||
        d.sound_flags[i] != b[AreaFile::SOUND_FLAGS + i]) {
      std::abort();
    }
  }
  if (!SameText(d.tileset, b + AreaFile::TILESET, AREA_NAME_SIZE)) std::abort();
  for (u32 i = 0; i < AREA_BLOCK_ENTRIES; ++i) {
    const u8* e = b + AreaFile::BLOCKS + i * AreaFile::BLOCK_SIZE;
    const BlockEntry& k = d.blocks[i];
    if (static_cast<u32>(k.condition) != Le(e) ||
        !SameText(k.file, e + AreaFile::BLOCK_FILE, AreaFile::BLOCK_FILE_SIZE) ||
        k.used != e[AreaFile::BLOCK_USED] || k.flags != Le(e + AreaFile::BLOCK_FLAGS) ||
        k.time_index != static_cast<i8>(e[AreaFile::BLOCK_TIME_INDEX]) ||
        k.clear_type != e[AreaFile::BLOCK_CLEAR_TYPE] || k.b1 != e[AreaFile::BLOCK_B1] ||
        k.b2 != e[AreaFile::BLOCK_B2] ||
        k.gameover_label != Le(e + AreaFile::BLOCK_GAMEOVER_LABEL)) {
      std::abort();
    }
    for (u32 dir = 0; dir < 4; ++dir) {
      if (k.exit_area[dir] != e[AreaFile::BLOCK_EXIT_AREA + dir] ||
          k.exit_b1[dir] != e[AreaFile::BLOCK_EXIT_B1 + dir] ||
          k.exit_b2[dir] != e[AreaFile::BLOCK_EXIT_B2 + dir] ||
          k.exit_kind[dir] != e[AreaFile::BLOCK_EXIT_KIND + dir]) {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size heap copy, so any read past the end is caught. Inputs much
  // shorter than a file are padded from a template of zeros up to the file's
  // size half of the time, so that most runs reach the checks of the fields.
  std::size_t length = size;
  if (size > 0 && (data[0] & 1) && size < AreaFile::SIZE) length = AreaFile::SIZE;
  u8* bytes = static_cast<u8*>(std::malloc(length ? length : 1));
  std::memset(bytes, 0, length ? length : 1);
  if (size) std::memcpy(bytes, data, size < length ? size : length);

  static auto out = std::make_unique<AreaData>();
  *out = AreaData{};
  out->tileset[0] = '?';
  const u8 area = length > 0 ? bytes[0] : 0;
  bool refused = false;
  try {
    ReadAreaFile(area, bytes, static_cast<u32>(length), out.get());
  } catch (const FatalError&) {
    refused = true;
  }
  if (refused != ShouldRefuse(bytes, length)) std::abort();
  if (refused) {
    if (out->tileset[0] != '?') std::abort();
  } else {
    Check(*out, bytes);
  }
  std::free(bytes);
  return 0;
}
