// Fuzzes the frame-file reader: any buffer either fills the entry with at
// most 1024 frames or ends in the game's fatal error, never a read outside
// the buffer. The input's first byte is the chara code.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/fatal_error.h"
#include "field/chara/chara.h"

namespace {

FrameInfo g_frames[FRAMES_PER_ENTRY];
char g_names[ENTRY_TEXTURE_COUNT][FrameFile::NAME_SIZE + 1];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  CharaEntry entry{};
  const u8 code = data[0];
  try {
    ReadFrameFile(data + 1, static_cast<u32>(size - 1), code, "fuzz.dat", &entry, g_frames,
                  g_names);
  } catch (const FatalError&) {
    return 0;
  }
  // A file that loads has whole records, and every name is terminated.
  const u32 body = static_cast<u32>(size - 1) - FrameFile::FRAMES;
  if (entry.code != code || entry.code_buf || entry.frame_count > FRAMES_PER_ENTRY ||
      entry.frame_count * FrameFile::FRAME_SIZE != body) {
    std::abort();
  }
  for (const char* name : g_names) {
    std::size_t n = 0;
    while (name[n] != '\0') ++n;
    if (n > FrameFile::NAME_SIZE) std::abort();
  }
  return 0;
}
