// A block's own operations: loading it from its area's block entry and block
// file, and clearing a step event from its attribute words.

#include <cstdio>
#include <vector>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "field/map/area_file.h"
#include "field/map/map.h"
#include "field/map/map_block_file.h"

namespace {

[[noreturn]] void ThrowBlockFile(const char* name) {
  ThrowFatal("mpfファイル %s の読み込みに失敗しました。", name);
}

// The first MpfFile::SIZE bytes of mpf\<name>. A name that would leave the
// game's folders (the file system finds no such file), a missing file and a
// short one all fail alike.
std::vector<u8> ReadBlockBytes(const char* name) {
  char path[FS_PATH_SIZE];
  std::snprintf(path, sizeof(path), "mpf\\%s", name);
  FileRecord* file = CFileSystem::OpenFile(path, true);
  if (!file) ThrowBlockFile(name);
  std::vector<u8> bytes(MpfFile::SIZE);
  const u32 read = CFileSystem::ReadFile(file, MpfFile::SIZE, bytes.data());
  CFileSystem::CloseFile(file);
  if (read < MpfFile::SIZE) ThrowBlockFile(name);
  return bytes;
}

}  // namespace

void CMapBlock::LoadFile(const AreaData* data, u32 entry) {
  if (entry >= static_cast<u32>(AREA_BLOCK_ENTRIES))
    ThrowFatal("ブロック番号 %u は範囲外です。", entry);
  const BlockEntry& e = data->blocks[entry];
  const std::vector<u8> bytes = ReadBlockBytes(e.file);
  flags = e.flags;
  clear_type = e.clear_type;
  time_index = e.time_index;
  for (i32 d = 0; d < EXIT_DIRECTION_COUNT; ++d) {
    exit_area[d] = e.exit_area[d];
    exit_b1[d] = e.exit_b1[d];
    exit_b2[d] = e.exit_b2[d];
    exit_kind[d] = e.exit_kind[d];
  }
  gameover_label = e.gameover_label;
  if (!ReadBlockFile(this, bytes.data(), static_cast<u32>(bytes.size()))) ThrowBlockFile(e.file);
}

void CMapBlock::ClearStepEvent(u8 n) {
  for (auto& row : attr) {
    for (u16& cell : row) {
      if ((cell >> 8) == n) cell &= static_cast<u16>(~ATTR_STEP_EVENT);
    }
  }
}
