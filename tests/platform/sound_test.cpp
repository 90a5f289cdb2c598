// The kit's sound slots: restarts at the loop start, mixing, and the slots
// over SDL's dummy audio driver with WAVs built here.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "platform/sound_voice.h"
#include "tests/platform/audio_device_48k.h"
#include "tests/support/memory_files.h"
#include "tests/support/scoped_env.h"
#include "tools/lib/wav_writer.h"

namespace {

using KitInternal::kLoopForever;
using KitInternal::SoundVoice;
using Kind = KitTesting::SoundEvent::Kind;

// --- Restarts and mixing, without a device ------------------------------------

struct LoopCase {
  // Test name shown in the SCOPED_TRACE on failure.
  const char* name;
  // Number of extra passes after the first, or kLoopForever.
  u32 loopCount;
  // Frame index each extra pass restarts from.
  u32 loopStart;
  std::vector<i16> expected;  // 12 frames mixed into silence
  bool playingAfter;
};

// Worked example: "twice more from 1" plays frames 1..4, then restarts at frame 1 twice, giving
// 2,3,4,2,3,4, then silence. A loop start at or past the 4-frame end (4 or 1000) restarts from
// frame 0, as the last two rows expect.
TEST(SoundVoiceTest, RestartsAtTheLoopStartTheGivenNumberOfTimes) {
  const std::vector<i16> samples = {1, 2, 3, 4};  // each frame names itself
  const LoopCase cases[] = {
      {"once", 0, 0, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, false},
      {"twice more from 1", 2, 1, {1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 0, 0}, false},
      {"once more from 0", 1, 0, {1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 0, 0}, false},
      {"last frame", 3, 3, {1, 2, 3, 4, 4, 4, 4, 0, 0, 0, 0, 0}, false},
      {"for ever from 2", kLoopForever, 2, {1, 2, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4}, true},
      {"start at the end", 1, 4, {1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 0, 0}, false},
      {"start far past the end", 1, 1000, {1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 0, 0}, false},
  };
  for (const LoopCase& c : cases) {
    // The audio thread mixes in buffers of any size; the result must not depend on it.
    for (u32 piece : {1u, 5u, 12u}) {
      // Labels any failure with the case name and piece size.
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      SoundVoice voice;
      voice.samples = samples.data();
      voice.frames = 4;
      voice.channels = 1;
      // StartVoice is what sets playing; MixVoice on a voice that was never started would be
      // expected to add nothing.
      KitInternal::StartVoice(voice, c.loopCount, c.loopStart);
      ASSERT_TRUE(voice.playing);
      std::vector<i16> out(12, 0);
      // The last piece is cut to what remains. With pieces of 5, the 12 frames are mixed as 5, 5
      // and 2.
      for (u32 at = 0; at < out.size(); at += piece) {
        KitInternal::MixVoice(voice, out.data() + at, std::min<u32>(piece, out.size() - at));
      }
      EXPECT_EQ(out, c.expected);
      EXPECT_EQ(voice.playing, c.playingAfter);
    }
  }
}

// At half volume each sample is halved and added to what is already there. 100+5000 gives 5100 and
// 100-5000 gives -4900. 30000+10000 saturates to 32767 and -30000-10000 to -32768. The third frame
// lies past the 2-frame sound, so its 7s stay and the voice stops.
TEST(SoundVoiceTest, MixesStereoScaledByVolumeAndSaturates) {
  const std::vector<i16> samples = {10000, -10000, 20000, -20000};  // two stereo frames
  SoundVoice voice;
  voice.samples = samples.data();
  voice.frames = 2;
  voice.channels = 2;
  voice.volume = KitInternal::kFullVolume / 2;
  KitInternal::StartVoice(voice, 0, 0);
  std::vector<i16> out = {100, 100, 30000, -30000, 7, 7};
  // The count is in frames: 3 stereo frames span all 6 samples.
  KitInternal::MixVoice(voice, out.data(), 3);
  EXPECT_EQ(out, (std::vector<i16>{5100, -4900, 32767, -32768, 7, 7}));
  EXPECT_FALSE(voice.playing);
}

// A default voice has no frames, so even kLoopForever leaves it stopped, and mixing it leaves the
// buffer unchanged.
TEST(SoundVoiceTest, AnEmptySoundDoesNotPlay) {
  SoundVoice voice;
  KitInternal::StartVoice(voice, kLoopForever, 0);
  EXPECT_FALSE(voice.playing);
  i16 out[4] = {};
  KitInternal::MixVoice(voice, out, 2);
  EXPECT_EQ(out[0], 0);
}

// --- The slots over the dummy driver -----------------------------------------

// A 16-bit PCM RIFF WAVE of a quiet square wave.
std::vector<u8> MakeWav(u32 rate, u16 channels, u32 frames) {
  // The frame count is widened to size_t before multiplying by channels, so a large count cannot
  // wrap in u32.
  std::vector<i16> samples(static_cast<size_t>(frames) * channels);
  // A square wave that flips sign every 16 samples.
  for (u32 i = 0; i < samples.size(); ++i) samples[i] = (i / 16) % 2 ? 0x0400 : -0x0400;
  std::vector<u8> wav;
  ::MakeWav(samples, rate, channels, &wav);
  return wav;
}

using memfiles::Files;

// Must match the SetMaxSounds call in SetUp; the slot tests expect exactly this many slots.
constexpr i32 kSlots = 8;

class SoundSlotTest : public ::testing::Test {
 protected:
  // Order matters here. Headless drivers and the slot count are set before Initialize, and the
  // in-memory files and their loader before any CreateFromFile. The events recorded while starting
  // up are drained so each test sees only its own.
  void SetUp() override {
    KitTesting::UseHeadlessDrivers();
    Files().clear();
    // The keys carry backslashes exactly as the tests pass them to CreateFromFile.
    Files()["se\\long.wav"] = MakeWav(44100, 2, 44100);  // one second
    Files()["se\\short.wav"] = MakeWav(44100, 2, 441);   // ten milliseconds
    Files()["bgm\\mono22k.wav"] = MakeWav(22050, 1, 2205);
    SetFileLoader(memfiles::MemoryLoader);
    KitSound::SetMaxSounds(kSlots);
    ASSERT_TRUE(KitSound::Initialize());
    ASSERT_TRUE(KitSound::IsAvailable()) << "the kit is silent: the device did not open, or not at the output format";
    KitTesting::TakeSoundEvents();
  }
  // The loader is reset and leftover events drained, so the next test inherits neither.
  void TearDown() override {
    KitSound::Finalize();
    SetFileLoader(nullptr);
    KitTesting::TakeSoundEvents();
  }

  // Waits (in real time: the dummy driver plays at the device's pace) until
  // the sound stops or two seconds have passed.
  static bool WaitUntilStopped(i32 sound) {
    // 200 polls of 10 ms make the two-second limit.
    for (int i = 0; i < 200 && KitSound::IsPlaying(sound); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !KitSound::IsPlaying(sound);
  }
};

// The event log records volume, play and stop, each with its slot and file path. TakeSoundEvents
// empties the log, so a second call right after returns nothing.
TEST_F(SoundSlotTest, LoadsPlaysStopsAndRecordsWithThePath) {
  const i32 sound = KitSound::CreateFromFile("se\\long.wav", 1);
  ASSERT_GE(sound, 0);
  // A second load must land in a different slot.
  EXPECT_NE(KitSound::CreateFromFile("bgm\\mono22k.wav", 1), sound);
  EXPECT_EQ(KitSound::GetVolume(sound), 100.0f);
  EXPECT_FALSE(KitSound::IsPlaying(sound));

  KitSound::SetVolume(sound, 66.7f);
  KitSound::Play(sound, kLoopForever, 1234);
  EXPECT_TRUE(KitSound::IsPlaying(sound));
  EXPECT_EQ(KitSound::GetVolume(sound), 66.7f);  // the volume belongs to the slot
  KitSound::Stop(sound);
  EXPECT_FALSE(KitSound::IsPlaying(sound));

  const auto events = KitTesting::TakeSoundEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, Kind::VOLUME);
  EXPECT_EQ(events[0].volume, 66.7f);
  EXPECT_EQ(events[1].kind, Kind::PLAY);
  EXPECT_EQ(events[1].loopCount, kLoopForever);
  EXPECT_EQ(events[1].loopStart, 1234u);
  EXPECT_EQ(events[2].kind, Kind::STOP);
  for (const auto& e : events) {
    EXPECT_EQ(e.sound, sound);
    EXPECT_EQ(e.path, "se\\long.wav");
  }
  EXPECT_TRUE(KitTesting::TakeSoundEvents().empty());
}

// The device offers 48 kHz to any caller that lets it change the rate; the
// kit allows no change, so SDL converts its 44.1 kHz for the device.
TEST_F(SoundSlotTest, MixesAtTheOutputFormatOnADeviceThatOffers48kHz) {
  // The 48 kHz device was opened at least once and never handed 48 kHz, so the kit's open asked
  // for its own rate without allowing a change.
  EXPECT_GE(AudioDevice48k::Opened(), 1);
  EXPECT_EQ(AudioDevice48k::GivenFortyEightKilohertz(), 0);
  const KitTesting::SoundFormat format = KitTesting::SoundOutputFormat();
  EXPECT_EQ(format.rate, 44100);
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.bits, 16);
  // A sound is decoded into it: 2,205 frames of 22.05 kHz mono become 4,410
  // stereo frames.
  const i32 sound = KitSound::CreateFromFile("bgm\\mono22k.wav", 1);
  ASSERT_GE(sound, 0);
  // 2,205 frames at 22,050 Hz is 0.1 s, which is 4,410 frames at 44,100 Hz, or 8,820 samples once
  // stereo.
  EXPECT_EQ(KitTesting::SoundSamples(sound).size(), 4410u * 2);
}

// Values above 100 clamp to 100, negatives to 0, and NaN is kept as 0.
TEST_F(SoundSlotTest, VolumeIsKeptWithinZeroToHundred) {
  const i32 sound = KitSound::CreateFromFile("se\\long.wav", 1);
  const struct {
    f32 given, kept;
  } cases[] = {{0.0f, 0.0f},     {50.5f, 50.5f}, {100.0f, 100.0f},
               {150.0f, 100.0f}, {-3.0f, 0.0f},  {NAN, 0.0f}};
  for (const auto& c : cases) {
    KitSound::SetVolume(sound, c.given);
    EXPECT_EQ(KitSound::GetVolume(sound), c.kept) << c.given;
  }
}

// The three slots load the same 441-frame file, 10 ms at 44.1 kHz. A loop count of 0 plays it
// once, 1 plays it twice, and kLoopForever never ends on its own.
TEST_F(SoundSlotTest, PlayOnceEndsWhileLoopsRunTheirCourse) {
  const i32 once = KitSound::CreateFromFile("se\\short.wav", 1);
  const i32 twice = KitSound::CreateFromFile("se\\short.wav", 1);
  const i32 endless = KitSound::CreateFromFile("se\\short.wav", 1);
  ASSERT_GE(endless, 0);
  KitSound::Play(endless, kLoopForever, 100);
  KitSound::Play(twice, 1, 0);
  KitSound::Play(once, 0, 0);
  EXPECT_TRUE(WaitUntilStopped(once));
  EXPECT_TRUE(WaitUntilStopped(twice));
  // Mixed in the same passes as the others, it has gone past its end twice by now.
  EXPECT_TRUE(KitSound::IsPlaying(endless));
  KitSound::Play(once, 0, 0);  // a finished sound plays again
  EXPECT_TRUE(KitSound::IsPlaying(once));
}

// The numbers tried are none (-1), a released slot, a slot never created, one past the last slot,
// and numbers far out either way. Each call on them must do nothing: volume reads 0, nothing
// plays, and no event is recorded.
TEST_F(SoundSlotTest, InvalidNumbersAreIgnored) {
  const i32 released = KitSound::CreateFromFile("se\\long.wav", 1);
  KitSound::Release(released);
  KitTesting::TakeSoundEvents();
  for (i32 sound : {-1, released, 5, kSlots, 1000, -1000}) {
    SCOPED_TRACE(sound);
    KitSound::Play(sound, 0, 0);
    KitSound::SetVolume(sound, 50.0f);
    EXPECT_FALSE(KitSound::IsPlaying(sound));
    EXPECT_EQ(KitSound::GetVolume(sound), 0.0f);
    KitSound::Stop(sound);
    KitSound::Release(sound);
  }
  EXPECT_TRUE(KitTesting::TakeSoundEvents().empty());
}

// Slots are handed out from 0 upward, and the ninth load gets -1. Releasing a playing slot stops
// it. A new load reuses the freed number with a fresh volume of 100 and its own path.
TEST_F(SoundSlotTest, SlotsRunOutAndAReleasedSlotIsReused) {
  std::vector<i32> sounds;
  for (i32 i = 0; i < kSlots; ++i) sounds.push_back(KitSound::CreateFromFile("se\\short.wav", 1));
  for (i32 i = 0; i < kSlots; ++i) EXPECT_EQ(sounds[i], i);
  EXPECT_EQ(KitSound::CreateFromFile("se\\short.wav", 1), -1);

  KitSound::SetVolume(3, 10.0f);
  KitSound::Play(3, kLoopForever, 0);
  KitSound::Release(3);  // while playing
  EXPECT_FALSE(KitSound::IsPlaying(3));
  EXPECT_EQ(KitSound::CreateFromFile("se\\long.wav", 1), 3);
  EXPECT_FALSE(KitSound::IsPlaying(3));
  EXPECT_EQ(KitSound::GetVolume(3), 100.0f);
  KitTesting::TakeSoundEvents();
  KitSound::Play(3, 0, 0);
  EXPECT_EQ(KitTesting::TakeSoundEvents().at(0).path, "se\\long.wav");
}

TEST_F(SoundSlotTest, BadFilesGiveMinusOneAndRecordNothing) {
  std::vector<u8> noFormat = MakeWav(44100, 2, 10);
  std::memcpy(noFormat.data() + 12, "junk", 4);
  std::vector<u8> noChannels = MakeWav(44100, 2, 10);
  noChannels[22] = 0;
  std::vector<u8> hugeChunk = MakeWav(44100, 2, 10);
  std::memset(hugeChunk.data() + 16, 0xFF, 4);  // fmt chunk longer than the file
  const std::vector<u8> whole = MakeWav(44100, 2, 10);

  Files()["empty.wav"] = {};
  Files()["text.wav"] = {'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'};
  Files()["header.wav"] = std::vector<u8>(whole.begin(), whole.begin() + 12);
  Files()["cut.wav"] = std::vector<u8>(whole.begin(), whole.begin() + 30);
  Files()["noformat.wav"] = noFormat;
  Files()["nochannels.wav"] = noChannels;
  Files()["hugechunk.wav"] = hugeChunk;
  for (const char* name : {"empty.wav", "text.wav", "header.wav", "cut.wav", "noformat.wav",
                           "nochannels.wav", "hugechunk.wav", "missing.wav"}) {
    const i32 sound = KitSound::CreateFromFile(name, 1);
    EXPECT_EQ(sound, -1) << name;
    // Play on -1 must be ignored, so a failed load can be played without harm.
    KitSound::Play(sound, 0, 0);
  }
  // A null path fails like any bad file.
  EXPECT_EQ(KitSound::CreateFromFile(nullptr, 1), -1);
  EXPECT_TRUE(KitTesting::TakeSoundEvents().empty());
  EXPECT_EQ(KitSound::CreateFromFile("se\\short.wav", 1), 0);  // no slot was used up
}

// SDL_AUDIODRIVER names a driver that does not exist, so no device opens. Initialize still
// succeeds, but the kit reports itself unavailable with a zero output rate. Every load then gives
// -1, calls on -1 do nothing, and no event is recorded.
TEST(SoundNoDeviceTest, RunsSilentWithoutError) {
  ScopedEnv driver("SDL_AUDIODRIVER");
  driver.Set("no-such-driver");
  Files()["se\\short.wav"] = MakeWav(44100, 2, 441);
  SetFileLoader(memfiles::MemoryLoader);
  KitSound::SetMaxSounds(kSlots);

  EXPECT_TRUE(KitSound::Initialize());
  EXPECT_FALSE(KitSound::IsAvailable());
  EXPECT_EQ(KitTesting::SoundOutputFormat().rate, 0);
  const i32 sound = KitSound::CreateFromFile("se\\short.wav", 1);
  EXPECT_EQ(sound, -1);
  KitSound::Play(sound, 0, 0);
  KitSound::SetVolume(sound, 10.0f);
  EXPECT_FALSE(KitSound::IsPlaying(sound));
  KitSound::Stop(sound);
  KitSound::Release(sound);
  EXPECT_TRUE(KitTesting::TakeSoundEvents().empty());
  KitSound::Finalize();

  // Resets the loader so later tests do not inherit the in-memory files.
  SetFileLoader(nullptr);
}

}  // namespace
