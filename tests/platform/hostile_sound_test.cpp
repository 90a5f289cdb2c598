// Sounds whose headers are malformed, ask the decoder for more than any
// sound the game plays or would grow far past their own bytes: the sound is
// missing (-1, silent), found from the header without the mixer decoding it.
// Sounds the decoder reads still load, those cut short too, and its largest
// allocation stays within what the check allowed for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "platform/sound_header.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/memory_files.h"
#include "tests/support/scoped_env.h"

namespace {

using KitInternal::DecodableSound;
using KitInternal::kSoundOutputChannels;
using KitInternal::SoundHeader;

using memfiles::Put16;
using memfiles::Put32;

// Appends a chunk declaring `declared` bytes and holding `bytes`, padded to
// an even length.
void Chunk(std::vector<u8>& out, const char* id, u32 declared, const std::vector<u8>& bytes) {
  const size_t at = out.size();
  out.resize(at + 8);
  std::memcpy(out.data() + at, id, 4);
  Put32(out, at + 4, declared);
  out.insert(out.end(), bytes.begin(), bytes.end());
  if (bytes.size() & 1) out.push_back(0);
}
void Chunk(std::vector<u8>& out, const char* id, const std::vector<u8>& bytes) {
  Chunk(out, id, static_cast<u32>(bytes.size()), bytes);
}

// A RIFF WAVE head; Finished sets its length to the bytes that follow it.
std::vector<u8> Riff() { return {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}; }
std::vector<u8> Finished(std::vector<u8> b) {
  Put32(b, 4, static_cast<u32>(b.size() - 8));
  return b;
}

struct Format {
  u16 encoding;
  u16 channels;
  u32 rate;
  u16 bits;
  u16 blockAlign;
};
constexpr Format kPcm16Stereo = {1, 2, 44100, 16, 4};
constexpr Format kPcm8Mono1Hz = {1, 1, 1, 8, 1};

// A fmt chunk's bytes; `extra` follows the 16 common ones.
std::vector<u8> Fmt(const Format& f, const std::vector<u8>& extra = {}) {
  std::vector<u8> b(16 + extra.size(), 0);
  Put16(b, 0, f.encoding);
  Put16(b, 2, f.channels);
  Put32(b, 4, f.rate);
  Put32(b, 8, f.rate * f.blockAlign);
  Put16(b, 12, f.blockAlign);
  Put16(b, 14, f.bits);
  std::copy(extra.begin(), extra.end(), b.begin() + 16);
  return b;
}

// A quiet pattern of `bytes` data bytes.
std::vector<u8> Samples(size_t bytes) {
  std::vector<u8> b(bytes);
  for (size_t i = 0; i < bytes; ++i) b[i] = static_cast<u8>(i * 7);
  return b;
}

// A WAV of one fmt chunk and one data chunk of `bytes` bytes.
std::vector<u8> Wav(const Format& f, size_t bytes) {
  std::vector<u8> b = Riff();
  Chunk(b, "fmt ", Fmt(f));
  Chunk(b, "data", Samples(bytes));
  return Finished(b);
}

// A WAV whose data chunk declares `declared` bytes and whose file ends after
// `held` of them, as a file cut short does.
std::vector<u8> CutShort(const Format& f, u32 declared, size_t held) {
  std::vector<u8> b = Wav(f, held);
  b.resize(b.size() - (held & 1));  // no pad byte: the file ends in the chunk
  Put32(b, b.size() - held - 4, declared);
  return Finished(b);
}

// A WAV of `bytes` data bytes left zero and untouched: the check reads the
// header alone, so a long tune costs address space here, not memory.
struct SparseWav {
  std::unique_ptr<u8, decltype(&std::free)> bytes{nullptr, &std::free};
  size_t size = 0;
};
SparseWav LongWav(const Format& f, size_t bytes) {
  std::vector<u8> head = Wav(f, 0);
  SparseWav wav;
  wav.size = head.size() + bytes;
  Put32(head, 4, static_cast<u32>(wav.size - 8));
  Put32(head, head.size() - 4, static_cast<u32>(bytes));
  wav.bytes.reset(static_cast<u8*>(std::calloc(wav.size, 1)));
  if (wav.bytes) std::memcpy(wav.bytes.get(), head.data(), head.size());
  return wav;
}

// The extensible header's extra bytes: its size, valid bits, channel mask
// and a sub-format identifier that begins with the format tag.
std::vector<u8> ExtensibleOf(u16 encoding, u16 bits) {
  std::vector<u8> b(24, 0);
  Put16(b, 0, 22);
  Put16(b, 2, bits);
  Put32(b, 4, 3);
  Put16(b, 8, encoding);
  static const u8 kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  std::memcpy(b.data() + 10, kGuidTail, sizeof kGuidTail);
  return b;
}

using memfiles::Files;

class HostileSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    KitTesting::UseHeadlessDrivers();
    Files().clear();
    SetFileLoader(memfiles::MemoryLoader);
    KitSound::SetMaxSounds(4);
    ASSERT_TRUE(KitSound::Initialize());
    ASSERT_TRUE(KitSound::IsAvailable()) << "the dummy audio driver did not open";
  }
  void TearDown() override {
    KitSound::Finalize();
    SetFileLoader(nullptr);
    KitTesting::TakeSoundEvents();
  }
};

struct SoundCase {
  const char* name;
  std::vector<u8> bytes;
};

TEST_F(HostileSounds, AreMissingSoundsFoundFromTheHeader) {
  std::vector<u8> dataFirst = Riff();
  Chunk(dataFirst, "data", Samples(16));
  Chunk(dataFirst, "fmt ", Fmt(kPcm16Stereo));
  std::vector<u8> noData = Riff();
  Chunk(noData, "fmt ", Fmt(kPcm16Stereo));
  Chunk(noData, "LIST", Samples(16));
  // Its length brings a 32-bit position back to the chunk's own head.
  std::vector<u8> wrapping = Riff();
  Chunk(wrapping, "fmt ", Fmt(kPcm16Stereo));
  Chunk(wrapping, "LIST", 0xFFFFFFF8, Samples(16));
  Chunk(wrapping, "data", Samples(16));
  const std::vector<u8> whole = Wav(kPcm16Stereo, 16);
  std::vector<u8> shortExtensible = Riff();
  Chunk(shortExtensible, "fmt ", Fmt({0xFFFE, 2, 44100, 16, 4}));
  Chunk(shortExtensible, "data", Samples(16));
  std::vector<u8> ogg = {'O', 'g', 'g', 'S', 0, 2};
  ogg.resize(64, 0);

  const SoundCase cases[] = {
      {"01.wav", Wav(kPcm8Mono1Hz, 3000)},                        // 3,044 bytes asking for 2 GB
      {"424_bytes_at_1hz.wav", Wav(kPcm8Mono1Hz, 380)},           // kept as 67 MB
      {"rate_5hz_stereo.wav", Wav({1, 2, 5, 16, 4}, 64 * 1024)},  // 2.3 GB
      {"rate_0.wav", Wav({1, 2, 0, 16, 4}, 16)},
      {"no_channels.wav", Wav({1, 0, 44100, 16, 4}, 16)},
      {"nine_channels.wav", Wav({1, 9, 44100, 16, 18}, 36)},
      {"bits_0.wav", Wav({1, 2, 44100, 0, 4}, 16)},
      {"bits_12.wav", Wav({1, 2, 44100, 12, 4}, 16)},
      {"block_align_0.wav", Wav({1, 2, 44100, 16, 0}, 16)},
      {"unknown_encoding.wav", Wav({0x55, 2, 44100, 16, 4}, 16)},
      {"short_extensible.wav", Finished(shortExtensible)},
      {"fmt_cut_short.wav", std::vector<u8>(whole.begin(), whole.begin() + 30)},
      {"fmt_of_8_bytes.wav",
       [] {
         std::vector<u8> b = Riff();
         Chunk(b, "fmt ", std::vector<u8>(8, 1));
         Chunk(b, "data", Samples(16));
         return Finished(b);
       }()},
      {"wrapping_chunk.wav", Finished(wrapping)},
      {"no_data.wav", Finished(noData)},
      {"data_before_fmt.wav", Finished(dataFirst)},
      {"riff_only.wav", std::vector<u8>(whole.begin(), whole.begin() + 12)},
      {"empty.wav", {}},
      {"not_riff.ogg", ogg},  // the mixer would try its music decoders on it
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoundHeader header;
    const char* why = nullptr;
    EXPECT_FALSE(DecodableSound(c.bytes.data(), c.bytes.size(), &header, &why));
    EXPECT_NE(why, nullptr);
    Files()[c.name] = c.bytes;
    AllocationWatch watch;
    EXPECT_EQ(KitSound::CreateFromFile(c.name, 1), -1);
    EXPECT_LT(watch.Largest(), size_t{1} << 20);
  }
  EXPECT_TRUE(KitTesting::TakeSoundEvents().empty());
}

TEST_F(HostileSounds, SoundsTheDecoderReadsLoadWithinWhatTheCheckAllowed) {
  std::vector<u8> listFirst = Riff();  // an odd chunk, padded, before the samples
  Chunk(listFirst, "fmt ", Fmt(kPcm16Stereo));
  Chunk(listFirst, "LIST", Samples(5));
  Chunk(listFirst, "data", Samples(4001));  // a byte past the last whole frame
  std::vector<u8> extensible = Riff();
  Chunk(extensible, "fmt ", Fmt({0xFFFE, 2, 44100, 16, 4}, ExtensibleOf(1, 16)));
  Chunk(extensible, "data", Samples(4000));
  // Cut short: the decoder would allocate the declared 2 GB before reading the
  // 4,002 bytes there are.
  std::vector<u8> pastTheFile = Riff();
  Chunk(pastTheFile, "fmt ", Fmt(kPcm16Stereo));
  Chunk(pastTheFile, "data", 0x7FFFFFF0, Samples(4002));

  const SoundCase cases[] = {
      {"output_format.wav", Wav(kPcm16Stereo, 4000)},  // kept as it is
      {"mono_22k.wav", Wav({1, 1, 22050, 16, 2}, 4000)},
      {"8bit_mono_11k.wav", Wav({1, 1, 11025, 8, 1}, 4000)},
      {"8bit_stereo.wav", Wav({1, 2, 44100, 8, 2}, 4000)},
      // Its block is no whole frame: the mixer converts a part frame at the end.
      {"3_channels_1_byte_blocks.wav", Wav({1, 3, 22050, 8, 1}, 4000)},
      // Its block is shorter than a frame: the decoder counts frames by blocks.
      {"24bit_8ch_2_byte_blocks.wav", Wav({1, 8, 100, 24, 2}, 51)},
      {"24bit_48k.wav", Wav({1, 2, 48000, 24, 6}, 6000)},
      {"float_32k.wav", Wav({3, 2, 32000, 32, 8}, 8000)},
      {"a_law.wav", Wav({6, 2, 44100, 8, 2}, 4000)},
      {"ima_adpcm.wav", Wav({0x11, 2, 44100, 4, 1024}, 4096)},
      {"ima_adpcm_mono_4k.wav", Wav({0x11, 1, 4000, 4, 256}, 4096)},  // grows 87 times
      {"8bit_mono_200hz.wav", Wav({1, 1, 200, 8, 1}, 1000)},          // 882 times
      {"rate_44099.wav", Wav({1, 2, 44099, 16, 4}, 4000)},            // the ratio rounds up to 2
      {"rate_100.wav", Wav({1, 1, 100, 16, 2}, 4000)},
      {"rate_1mhz_8ch.wav", Wav({1, 8, 1000000, 16, 16}, 4000)},  // the resampler's edge
      {"list_first.wav", Finished(listFirst)},
      {"extensible.wav", Finished(extensible)},
      {"data_past_the_file.wav", Finished(pastTheFile)},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoundHeader header;
    const char* why = nullptr;
    ASSERT_TRUE(DecodableSound(c.bytes.data(), c.bytes.size(), &header, &why)) << why;
    Files()[c.name] = c.bytes;
    AllocationWatch watch;
    const i32 sound = KitSound::CreateFromFile(c.name, 1);
    EXPECT_GE(sound, 0);
    EXPECT_GT(watch.Largest(), 0u);
    EXPECT_LE(watch.Largest(), static_cast<size_t>(header.decodeBytes));
    EXPECT_LE(KitTesting::SoundSamples(sound).size() * sizeof(i16),
              static_cast<size_t>(header.keptBytes));
    KitSound::Release(sound);
  }
}

// However the user has SDL's decoder treat a chunk that ends in a part block
// (SDL_WAVE_TRUNCATION: refuse it, decode its whole frames or drop it), the
// kit hands it the whole blocks held and no part block.
TEST_F(HostileSounds, ACutShortSoundPlaysTheWholeBlocksItHolds) {
  const struct {
    const char* name;
    Format format;
    u32 declared;
    size_t held;
    size_t blocks;  // the bytes held in whole blocks
    size_t frames;  // what they make at the output format
  } cases[] = {
      // Ten seconds of a tune whose chunk declares 1,000 bytes more than there are.
      {"tune_10s.wav", kPcm16Stereo, 1764000 + 1000, 1764000, 1764000, 441000},
      {"mono_22k.wav", {1, 1, 22050, 16, 2}, 8000, 4001, 4000, 4000},
      {"ima_adpcm.wav", {0x11, 2, 44100, 4, 1024}, 8192, 4196, 4096, 4068},
      // Not cut short, but its chunk ends in a part block.
      {"part_block.wav", {0x11, 2, 44100, 4, 1024}, 4196, 4196, 4096, 4068},
  };
  const char* const truncations[] = {nullptr, "strict", "dropframe", "dropblock"};
  ScopedEnv truncationSetting("SDL_WAVE_TRUNCATION");
  for (const char* truncation : truncations) {
    truncationSetting.Set(truncation);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", truncation " + (truncation ? truncation : "unset"));
      const std::vector<u8> cut = CutShort(c.format, c.declared, c.held);
      ASSERT_EQ(cut.size(), Wav(c.format, 0).size() + c.held);
      SoundHeader header;
      const char* why = nullptr;
      ASSERT_TRUE(DecodableSound(cut.data(), cut.size(), &header, &why)) << why;
      EXPECT_EQ(header.dataHeld, c.held);
      EXPECT_EQ(header.dataBytes, c.blocks);

      Files()["cut.wav"] = cut;
      Files()["whole.wav"] = Wav(c.format, c.blocks);
      AllocationWatch watch;
      const i32 sound = KitSound::CreateFromFile("cut.wav", 1);
      EXPECT_GE(sound, 0);
      EXPECT_LE(watch.Largest(), static_cast<size_t>(header.decodeBytes));
      const i32 whole = KitSound::CreateFromFile("whole.wav", 1);
      EXPECT_GE(whole, 0);
      const std::vector<i16> samples = KitTesting::SoundSamples(sound);
      EXPECT_EQ(samples.size(), c.frames * kSoundOutputChannels);
      EXPECT_TRUE(samples == KitTesting::SoundSamples(whole));
      KitSound::Release(sound);
      KitSound::Release(whole);
    }
  }
}

TEST(SoundHeaderTest, TheBoundsOfOneSound) {
  constexpr Format kPcm8Mono177Hz = {1, 1, 177, 8, 1};
  constexpr Format kPcm8Mono176Hz = {1, 1, 176, 8, 1};
  constexpr const char* kTooLarge = "decoding it would take more than 256 MiB";
  constexpr const char* kGrows =
      "at the output format it would grow to more than 1,000 times its data bytes";
  const struct {
    const char* name;
    Format format;
    size_t bytes;
    const char* why;  // null: it plays
    i64 decodeBytes;
    i64 keptBytes;
  } cases[] = {
      // The output format is kept as decoded: 10.6 MB a minute.
      {"25 minutes at the output format", kPcm16Stereo, 264600000, nullptr, 264600000, 264600000},
      {"256 MiB at the output format", kPcm16Stereo, 268435456, nullptr, 268435456, 268435456},
      {"a frame more", kPcm16Stereo, 268435460, kTooLarge, 0, 0},
      // Converted in floats, stereo, 250 times the frames, with the
      // resampler's scratch: 4,000 bytes a frame while it converts.
      {"8-bit mono at 177 Hz", kPcm8Mono177Hz, 1000, nullptr, 4000000, 996612},
      {"8-bit mono at 176 Hz", kPcm8Mono176Hz, 1000, kGrows, 0, 0},
      // 8-bit mono at 1 Hz: each frame becomes 44,100 stereo frames, converted
      // in floats with the resampler's scratch space: 705,600 bytes. The 380
      // frames of a 424-byte file take 268 MB while they convert, under the
      // bound above, but are kept as 67 MB.
      {"424 bytes at 1 Hz", kPcm8Mono1Hz, 380, kGrows, 0, 0},
      {"381 frames at 1 Hz", kPcm8Mono1Hz, 381, kTooLarge, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SparseWav wav = LongWav(c.format, c.bytes);
    ASSERT_NE(wav.bytes, nullptr);
    SoundHeader header;
    const char* why = nullptr;
    const bool decodable = DecodableSound(wav.bytes.get(), wav.size, &header, &why);
    EXPECT_EQ(decodable, c.why == nullptr);
    if (!decodable) {
      ASSERT_NE(why, nullptr);
      EXPECT_STREQ(why, c.why);
      continue;
    }
    EXPECT_EQ(header.decodeBytes, c.decodeBytes);
    EXPECT_EQ(header.keptBytes, c.keptBytes);
    EXPECT_EQ(header.dataBytes, c.bytes);
    EXPECT_EQ(header.rate, c.format.rate);
    EXPECT_EQ(header.channels, c.format.channels);
    EXPECT_EQ(header.bits, c.format.bits);
  }
}

}  // namespace
