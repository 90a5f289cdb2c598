// The WAVE writer: the sizes in its header and the sample streams it refuses.
// (That the kit decodes its files is shown by the test data set's own test.)

#include "tools/lib/wav_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

u32 U32At(const std::vector<u8>& v, std::size_t at) {
  return v[at] | v[at + 1] << 8 | v[at + 2] << 16 | static_cast<u32>(v[at + 3]) << 24;
}

TEST(WavWriter, StereoSamplesFollowTheirHeader) {
  std::vector<u8> wav;
  ASSERT_TRUE(MakeWav({1, -1, 0x1234, -0x1234}, 44100, 2, &wav));
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(U32At(wav, 4), wav.size() - 8);
  EXPECT_EQ(U32At(wav, 24), 44100u);
  EXPECT_EQ(U32At(wav, 28), 44100u * 4);  // bytes a second
  EXPECT_EQ(U32At(wav, 40), 8u);          // data bytes
  EXPECT_EQ(std::vector<u8>(wav.begin() + 44, wav.end()),
            (std::vector<u8>{0x01, 0x00, 0xFF, 0xFF, 0x34, 0x12, 0xCC, 0xED}));
}

TEST(WavWriter, RefusesStreamsItCannotDescribe) {
  const struct {
    const char* what;
    std::vector<i16> samples;
    u32 rate;
    u16 channels;
  } cases[] = {
      {"half a stereo frame", {1, 2, 3}, 22050, 2},
      {"three channels", {1, 2, 3}, 22050, 3},
      {"no channels", {}, 22050, 0},
      {"rate 0", {1}, 0, 1},
  };
  for (const auto& c : cases) {
    std::vector<u8> wav = {7};
    EXPECT_FALSE(MakeWav(c.samples, c.rate, c.channels, &wav)) << c.what;
    EXPECT_EQ(wav, std::vector<u8>{7}) << c.what;
  }
}

}  // namespace
