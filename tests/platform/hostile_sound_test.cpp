// Sounds whose headers are malformed or ask the decoder for more than any
// sound the game plays: the sound is missing (-1, silent), found from the
// header without the mixer decoding it. Sounds the decoder reads still load,
// and its largest allocation stays within what the check allowed for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "platform/sound_header.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/memory_files.h"

namespace {

using KitInternal::DecodableSound;
using KitInternal::SoundHeader;

// The device format the kit asks for; the dummy driver opens it as asked.
constexpr u32 kOutRate = 44100;
constexpr u32 kOutChannels = 2;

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
  std::vector<u8> pastTheFile = Riff();
  Chunk(pastTheFile, "fmt ", Fmt(kPcm16Stereo));
  Chunk(pastTheFile, "data", 0x7FFFFFF0, Samples(16));  // the decoder would allocate it first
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
      {"rate_5hz_stereo.wav", Wav({1, 2, 5, 16, 4}, 64 * 1024)},  // 2.3 GB
      {"rate_0.wav", Wav({1, 2, 0, 16, 4}, 16)},
      {"no_channels.wav", Wav({1, 0, 44100, 16, 4}, 16)},
      {"nine_channels.wav", Wav({1, 9, 44100, 16, 18}, 36)},
      {"bits_0.wav", Wav({1, 2, 44100, 0, 4}, 16)},
      {"bits_12.wav", Wav({1, 2, 44100, 12, 4}, 16)},
      {"block_align_0.wav", Wav({1, 2, 44100, 16, 0}, 16)},
      {"unknown_encoding.wav", Wav({0x55, 2, 44100, 16, 4}, 16)},
      {"short_extensible.wav", Finished(shortExtensible)},
      {"data_past_the_file.wav", Finished(pastTheFile)},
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
    EXPECT_FALSE(
        DecodableSound(c.bytes.data(), c.bytes.size(), kOutRate, kOutChannels, &header, &why));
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

  const SoundCase cases[] = {
      {"output_format.wav", Wav(kPcm16Stereo, 4000)},  // kept as it is
      {"mono_22k.wav", Wav({1, 1, 22050, 16, 2}, 4000)},
      {"8bit_mono_11k.wav", Wav({1, 1, 11025, 8, 1}, 4000)},
      {"8bit_stereo.wav", Wav({1, 2, 44100, 8, 2}, 4000)},
      // Its block is no whole frame: the mixer converts a part frame at the end.
      {"3_channels_1_byte_blocks.wav", Wav({1, 3, 22050, 8, 1}, 4000)},
      // Its block is shorter than a frame: the decoder counts frames by blocks.
      {"24bit_8ch_2_byte_blocks.wav", Wav({1, 8, 1, 24, 2}, 51)},
      {"24bit_48k.wav", Wav({1, 2, 48000, 24, 6}, 6000)},
      {"float_32k.wav", Wav({3, 2, 32000, 32, 8}, 8000)},
      {"a_law.wav", Wav({6, 2, 44100, 8, 2}, 4000)},
      {"ima_adpcm.wav", Wav({0x11, 2, 44100, 4, 1024}, 4096)},
      {"rate_44099.wav", Wav({1, 2, 44099, 16, 4}, 4000)},  // the ratio rounds up to 2
      {"rate_100.wav", Wav({1, 1, 100, 16, 2}, 4000)},
      {"rate_1mhz_8ch.wav", Wav({1, 8, 1000000, 16, 16}, 4000)},  // the resampler's edge
      {"list_first.wav", Finished(listFirst)},
      {"extensible.wav", Finished(extensible)},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoundHeader header;
    const char* why = nullptr;
    ASSERT_TRUE(
        DecodableSound(c.bytes.data(), c.bytes.size(), kOutRate, kOutChannels, &header, &why))
        << why;
    Files()[c.name] = c.bytes;
    AllocationWatch watch;
    const i32 sound = KitSound::CreateFromFile(c.name, 1);
    EXPECT_GE(sound, 0);
    EXPECT_GT(watch.Largest(), 0u);
    EXPECT_LE(watch.Largest(), static_cast<size_t>(header.decodeBytes));
    KitSound::Release(sound);
  }
}

TEST(SoundHeaderTest, TheBoundLiesBetweenTwoLengthsOfASoundAtOneHertz) {
  // 8-bit mono at 1 Hz: each frame becomes 44,100 stereo frames, converted
  // in floats with the resampler's scratch space: 705,600 bytes.
  const struct {
    size_t frames;
    bool decodable;
  } cases[] = {{380, true}, {381, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    const std::vector<u8> bytes = Wav(kPcm8Mono1Hz, c.frames);
    SoundHeader header;
    const char* why = nullptr;
    EXPECT_EQ(DecodableSound(bytes.data(), bytes.size(), kOutRate, kOutChannels, &header, &why),
              c.decodable);
    if (c.decodable) {
      EXPECT_EQ(header.decodeBytes, static_cast<i64>(c.frames) * 705600);
      EXPECT_LE(header.decodeBytes, KitInternal::kSoundDecodeBytesMax);
      EXPECT_EQ(header.rate, 1u);
      EXPECT_EQ(header.channels, 1u);
      EXPECT_EQ(header.bits, 8u);
      EXPECT_EQ(header.dataBytes, c.frames);
    }
  }
}

}  // namespace
