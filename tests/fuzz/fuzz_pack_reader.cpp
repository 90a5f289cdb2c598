// Fuzzes the pack reader: the input is written as a pack file, registered,
// and a few names are loaded, opened, read and seeked. Bad directories,
// offsets, sizes and LZSS data must fail cleanly.
//
// Random CRCs never match a name, so the first byte picks an entry whose CRC
// is set to that of "A" before the file is written.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/file_system.h"

namespace {

// One folder for the whole run, removed at exit.
struct TempPack {
  TempPack() {
    char pattern[] = "/tmp/fuzz_pack_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir = pattern;
    path = dir + "/fuzz.bin";
  }
  ~TempPack() {
    unlink(path.c_str());
    rmdir(dir.c_str());
  }
  std::string dir;
  std::string path;
};

const std::string& PackPath() {
  static const TempPack pack;
  return pack.path;
}

void Exercise(const char* name, const u8* script, std::size_t scriptSize) {
  void* buffer = nullptr;
  u32 size = 0;
  if (CFileSystem::LoadFile(name, &buffer, &size)) {
    volatile u8 sink = 0;
    for (u32 i = 0; i < size; i += 97) sink = sink + static_cast<u8*>(buffer)[i];
    std::free(buffer);
  } else if (buffer || size) {
    std::abort();
  }
  char found[FS_PATH_SIZE];
  CFileSystem::FindFile(found, name);

  FileRecord* r = CFileSystem::OpenFile(name, true);
  if (!r) return;
  u32 total = CFileSystem::GetFileSize(r);
  std::vector<u8> data(256);
  for (std::size_t i = 0; i + 2 < scriptSize && i < 48; i += 3) {
    i32 offset = static_cast<i8>(script[i]) * 7;
    i32 origin = script[i + 1] % 4;
    CFileSystem::SeekFile(r, offset, origin);
    u32 n = CFileSystem::ReadFile(r, script[i + 2], data.data());
    if (n > script[i + 2] || n > total) std::abort();
  }
  CFileSystem::CloseFile(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size < 1) return 0;
  std::vector<u8> pack(input + 1, input + size);
  u32 crc = PackNameCrc("A");
  std::size_t at = 8 + static_cast<std::size_t>(input[0] % 4) * 80 + 64;
  if (pack.size() >= at + 4) std::memcpy(&pack[at], &crc, 4);

  FILE* f = std::fopen(PackPath().c_str(), "wb");
  if (!f) std::abort();
  if (!pack.empty()) std::fwrite(pack.data(), 1, pack.size(), f);
  std::fclose(f);

  CFileSystem::Reset();
  CFileSystem::RegisterPack(0, "", PackPath().c_str());
  const u8* script = input + 1;
  std::size_t scriptSize = size - 1;
  for (const char* name : {"A", "a", "B.DAT"}) Exercise(name, script, scriptSize);
  return 0;
}
