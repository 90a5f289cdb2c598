// Fuzzes the sound loader: the header check, and the mixer's decoding of what
// it lets through, over SDL's dummy audio driver. Nothing may be read out of
// bounds, and no input may make the mixer ask for a block larger than the
// check allowed for (its figure, or the file itself for the chunks the
// decoder copies, or a few KB for its own records), whatever the data chunk
// declares past the end of the file, nor keep more of a sound than the check
// counted; a refused sound takes no slot.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "platform/sound_header.h"
#include "tests/support/allocation_watch.h"

namespace {

const uint8_t* g_data = nullptr;
size_t g_size = 0;

bool LoadInput(const char*, void** buffer, u32* size) {
  *size = static_cast<u32>(g_size);
  *buffer = std::malloc(g_size ? g_size : 1);
  if (g_size) std::memcpy(*buffer, g_data, g_size);
  return true;
}

bool OpenOnce() {
  KitTesting::UseHeadlessDrivers();
  SetFileLoader(LoadInput);
  KitSound::SetMaxSounds(1);
  // The audio thread stops before the slots go with the program's end.
  std::atexit(KitSound::Finalize);
  return KitSound::Initialize() && KitSound::IsAvailable();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool open = OpenOnce();
  if (!open || size > UINT32_MAX) std::abort();
  g_data = data;
  g_size = size;

  KitInternal::SoundHeader header;
  const char* why = nullptr;
  const bool decodable = KitInternal::DecodableSound(data, size, &header, &why);
  if (decodable && (header.decodeBytes > KitInternal::kSoundDecodeBytesMax ||
                    header.keptBytes > KitInternal::kSoundGrowthMax * header.dataBytes)) {
    std::abort();
  }

  size_t largest = 0;
  i32 sound = -1;
  {
    AllocationWatch watch;
    sound = KitSound::CreateFromFile("fuzz.wav", 1);
    largest = watch.Largest();
  }
  if (!decodable && sound != -1) std::abort();
  // Besides the samples the mixer keeps a few small records of its own.
  constexpr size_t kRecords = 4096;
  if (decodable && largest > kRecords && largest > static_cast<size_t>(header.decodeBytes) &&
      largest > size) {
    std::fprintf(stderr, "the mixer asked for %zu bytes; the check allowed for %lld\n", largest,
                 static_cast<long long>(header.decodeBytes));
    std::abort();
  }
  const size_t kept = KitTesting::SoundSamples(sound).size() * sizeof(i16);
  if (kept > static_cast<size_t>(header.keptBytes)) {
    std::fprintf(stderr, "the mixer kept %zu bytes; the check counted %lld\n", kept,
                 static_cast<long long>(header.keptBytes));
    std::abort();
  }
  KitSound::Release(sound);
  return 0;
}
