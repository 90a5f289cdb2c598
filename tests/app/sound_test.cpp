// Sound effects and music over the kit's sound slots on SDL's dummy audio
// driver, with WAVs written here into a temporary game directory and read
// through the file system as loose files.

#include "app/sound.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "tools/lib/tone_synth.h"
#include "tools/lib/wav_writer.h"

namespace {

namespace fs = std::filesystem;
using Event = KitTesting::SoundEvent;
using Kind = KitTesting::SoundEvent::Kind;

// Long enough to be still playing whenever a test looks (the dummy driver
// plays in real time).
const std::vector<i16>& LongTone() {
  static const std::vector<i16> samples =
      RenderNotes({{Waveform::SINE, 440.0f, 440.0f, 4000, 0.2f, false}}, 22050);
  return samples;
}

// What the kit was asked to do, one line an event: "play 10_sword.wav 0 0",
// "stop ...", "volume ... 66.7".
std::vector<std::string> Describe(const std::vector<Event>& events) {
  std::vector<std::string> lines;
  for (const Event& e : events) {
    std::string line = e.kind == Kind::PLAY ? "play " : e.kind == Kind::STOP ? "stop " : "volume ";
    line += e.path;
    if (e.kind == Kind::PLAY) {
      line += " " + std::to_string(e.loopCount) + " " + std::to_string(e.loopStart);
    }
    if (e.kind == Kind::VOLUME) {
      char volume[32];
      std::snprintf(volume, sizeof volume, " %g", e.volume);
      line += volume;
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> TakeEvents() { return Describe(KitTesting::TakeSoundEvents()); }

using Lines = std::vector<std::string>;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sound_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (const char* name :
         {"se/01.wav", "se/10_sword.wav", "se/1f_hp_danger.wav", "se/70_pieo_kodou.wav",
          "se/door.wav", "se/bell.wav", "secret.wav", "bgm/A_Title.wav", "bgm/W1World.wav"}) {
      Write(name);
    }
    CFileSystem::Reset();
    KitTesting::SetExeDirectory(dir_.c_str());
    KitTesting::UseHeadlessDrivers();
    SetFileLoader(&CFileSystem::LoadFile);
    KitSound::SetMaxSounds(256);
    ASSERT_TRUE(KitSound::Initialize());
    ASSERT_TRUE(KitSound::IsAvailable()) << "the dummy audio driver did not open";
    InitSound();
    KitTesting::TakeSoundEvents();
  }
  void TearDown() override {
    KitSound::Finalize();
    SetFileLoader(nullptr);
    KitTesting::SetExeDirectory(nullptr);
    CFileSystem::Reset();
    KitTesting::TakeSoundEvents();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Write(const std::string& rel) {
    const fs::path path = fs::path(dir_) / rel;
    fs::create_directories(path.parent_path());
    std::string error;
    ASSERT_TRUE(WriteWav(path.c_str(), LongTone(), 22050, 1, &error)) << error;
  }

  // Starts the title music as the game's first frames do; its sound number.
  static i32 StartTitle() {
    RequestBGM(1, 0);
    UpdateBGM();
    const auto events = KitTesting::TakeSoundEvents();
    EXPECT_EQ(Describe(events),
              (Lines{"volume bgm\\A_Title.wav 100", "play bgm\\A_Title.wav 65535 0"}));
    return events.empty() ? -1 : events.back().sound;
  }

  static Lines UpdateMusic(int frames) {
    for (int i = 0; i < frames; ++i) UpdateBGM();
    return TakeEvents();
  }

  std::string dir_;
};

TEST_F(SoundTest, EffectsStartOnceAtTheEndOfTheFrame) {
  EXPECT_STREQ(CFileSystem::GetRootDirectory(), "");  // the effects' folder is not left behind
  PlaySE(0x10);
  PlaySE(1);
  PlaySE(0x10);
  EXPECT_TRUE(TakeEvents().empty());  // nothing starts at the request
  UpdateSE();
  EXPECT_EQ(TakeEvents(), (Lines{"play 01.wav 0 0", "play 10_sword.wav 0 0"}));
  UpdateSE();  // the requests went with the frame
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(SoundTest, RestartFlagDecidesWhetherAPlayingEffectStartsAgain) {
  const struct {
    i32 number;
    const char* file;
    bool restarts;
  } cases[] = {
      {0x10, "10_sword.wav", true},
      {0x1F, "1f_hp_danger.wav", false},
      {0x70, "70_pieo_kodou.wav", false},
      {0xB9, "70_pieo_kodou.wav", true},  // the same file, its own slot and flag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string play = std::string("play ") + c.file + " 0 0";
    PlaySE(c.number);
    UpdateSE();
    EXPECT_EQ(TakeEvents(), Lines{play});
    PlaySE(c.number);
    UpdateSE();
    EXPECT_EQ(TakeEvents(), c.restarts ? (Lines{std::string("stop ") + c.file, play}) : Lines{});
  }
}

TEST_F(SoundTest, ExtraSlotsPlayTheAreasOwnSoundsAndReloadStopsTheOld) {
  LoadExtraSE(0, "door.wav", 1);
  LoadExtraSE(15, "bell.wav", 0);
  PlaySE(0x100);
  PlaySE(0x10F);
  UpdateSE();
  EXPECT_EQ(TakeEvents(), (Lines{"play se\\door.wav 0 0", "play se\\bell.wav 0 0"}));

  LoadExtraSE(0, "bell.wav", 0);  // the next area: the door still plays
  PlaySE(0x100);
  PlaySE(0x100);
  UpdateSE();
  EXPECT_EQ(TakeEvents(), (Lines{"stop se\\door.wav", "play se\\bell.wav 0 0"}));
  PlaySE(0x100);  // restart flag 0 now
  UpdateSE();
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(SoundTest, NamesFromDataCannotLeaveTheGameDirectory) {
  const std::string absolute = dir_ + "/secret.wav";
  for (const char* name : {"..\\secret.wav", "../secret.wav", "sub\\..\\..\\secret.wav",
                           absolute.c_str(), "\\secret.wav", "C:secret.wav", ""}) {
    SCOPED_TRACE(name);
    LoadExtraSE(3, name, 1);
    PlaySE(0x103);
    UpdateSE();
    EXPECT_TRUE(TakeEvents().empty());
  }
}

TEST_F(SoundTest, NumbersOutsideTheTablesAreIgnored) {
  LoadExtraSE(16, "door.wav", 1);
  LoadExtraSE(-1, "door.wav", 1);
  for (i32 n : {-1, 0, 0x110, 0x1000, -0x100}) PlaySE(n);
  UpdateSE();
  EXPECT_TRUE(TakeEvents().empty());

  StartTitle();
  for (i32 n : {-1, 48, 1000}) RequestBGM(n, 0);
  EXPECT_EQ(GetBGM(), 1);
  EXPECT_TRUE(UpdateMusic(3).empty());
}

TEST_F(SoundTest, TrackChangeFadesOutThenStartsTheNewTrackAtItsVolume) {
  StartTitle();
  RequestBGM(4, 60);
  EXPECT_EQ(GetBGM(), 4);
  // 59 frames of falling volume on the old track.
  f32 last = 100.0f;
  for (int frame = 1; frame < 60; ++frame) {
    UpdateBGM();
    const auto events = KitTesting::TakeSoundEvents();
    ASSERT_EQ(events.size(), 1u) << frame;
    EXPECT_EQ(events[0].kind, Kind::VOLUME);
    EXPECT_EQ(events[0].path, "bgm\\A_Title.wav");
    EXPECT_LT(events[0].volume, last);
    EXPECT_GT(events[0].volume, 0.0f);
    last = events[0].volume;
  }
  // The 60th reaches silence, and the switch follows in the same frame; the
  // loop start is passed halved.
  EXPECT_EQ(UpdateMusic(1),
            (Lines{"volume bgm\\A_Title.wav 0", "stop bgm\\A_Title.wav",
                   "volume bgm\\W1World.wav 100", "play bgm\\W1World.wav 65535 833428"}));
  EXPECT_EQ(GetBGM(), 4);
  EXPECT_TRUE(UpdateMusic(5).empty());
}

TEST_F(SoundTest, RequestingWhatPlaysOrIsPendingChangesNothing) {
  StartTitle();
  RequestBGM(1, 30);
  EXPECT_TRUE(UpdateMusic(40).empty());

  RequestBGM(4, 60);
  EXPECT_EQ(UpdateMusic(50).size(), 50u);
  RequestBGM(4, 200);  // already pending: the fade keeps its 10 frames
  RequestBGM(0, 90);   // another track: a running fade that is shorter goes on
  EXPECT_EQ(GetBGM(), 0);
  EXPECT_EQ(UpdateMusic(9).size(), 9u);
  EXPECT_EQ(UpdateMusic(1), (Lines{"volume bgm\\A_Title.wav 0", "stop bgm\\A_Title.wav"}));
}

TEST_F(SoundTest, MusicZeroStopsAndReleasesTheTrack) {
  const i32 title = StartTitle();
  ASSERT_TRUE(KitSound::IsPlaying(title));
  RequestBGM(0, 10);
  EXPECT_EQ(UpdateMusic(9).size(), 9u);
  EXPECT_EQ(UpdateMusic(1), (Lines{"volume bgm\\A_Title.wav 0", "stop bgm\\A_Title.wav"}));
  EXPECT_EQ(GetBGM(), 0);
  EXPECT_FALSE(KitSound::IsPlaying(title));
  // Its slot is free again: the next sound created takes it.
  EXPECT_EQ(KitSound::CreateFromFile("se\\door.wav", 1), title);
  EXPECT_TRUE(UpdateMusic(5).empty());
}

TEST_F(SoundTest, VolumeFadeWaitsItsDelayAndLandsOnTheTarget) {
  StartTitle();
  SetBGMVolume(66.7f, 0, 1);
  EXPECT_EQ(UpdateMusic(1), Lines{"volume bgm\\A_Title.wav 66.7"});
  EXPECT_TRUE(UpdateMusic(3).empty());

  SetBGMVolume(100.0f, 2, 3);
  EXPECT_TRUE(UpdateMusic(2).empty());  // the delay
  const auto events = [] {
    UpdateBGM();
    UpdateBGM();
    UpdateBGM();
    return KitTesting::TakeSoundEvents();
  }();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_GT(events[0].volume, 66.7f);
  EXPECT_LT(events[1].volume, 100.0f);
  EXPECT_EQ(events[2].volume, 100.0f);

  SetBGMVolume(50.0f, 0, 0);  // a fade of 0 frames takes one
  EXPECT_EQ(UpdateMusic(1), Lines{"volume bgm\\A_Title.wav 50"});
  SetBGMVolume(20.0f, 5, 1);
  SetBGMVolume(80.0f, 2, 1);  // louder than now: the longer delay that runs stays
  EXPECT_TRUE(UpdateMusic(5).empty());
  EXPECT_EQ(UpdateMusic(1), Lines{"volume bgm\\A_Title.wav 80"});
  SetBGMVolume(10.0f, 4, 1);
  SetBGMVolume(30.0f, 1, 1);  // quieter than now: its own delay
  EXPECT_TRUE(UpdateMusic(1).empty());
  EXPECT_EQ(UpdateMusic(1), Lines{"volume bgm\\A_Title.wav 30"});
}

}  // namespace
