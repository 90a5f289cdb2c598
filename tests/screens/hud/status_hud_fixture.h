#pragma once
// A world for the status display's tests: a fresh game directory holding the
// test data set's status.bmp, the headless device reading it through the file
// system, the four lookup tables, the random sequence from its start, a
// cleared flag store and a CField whose display has just been reset. Drawn
// quads are recorded; a test may also start the sound effects the display
// plays.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/sound.h"
#include "field/field.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "screens/hud/status_hud.h"
#include "tests/support/field_world_fixture.h"
#include "tools/lib/bmp_writer.h"
#include "tests/support/written_math_tables.h"
#include "tools/lib/testdata_status.h"
#include "tools/lib/wav_writer.h"

namespace hudtest {

// One recorded quad as the tests compare it: destination, source and alpha.
struct Quad {
  f32 dx, dy, dw, dh;
  f32 sx, sy, sw, sh;
  u32 alpha;
  bool operator==(const Quad&) const = default;
};

inline void PrintTo(const Quad& q, std::ostream* os) {
  *os << "dst(" << q.dx << "," << q.dy << "," << q.dw << "," << q.dh << ") src(" << q.sx << ","
      << q.sy << "," << q.sw << "," << q.sh << ") a" << q.alpha;
}

inline Quad ToQuad(const KitTesting::QuadRecord& r) {
  return {r.dst.x, r.dst.y,     r.dst.width,  r.dst.height, r.src.x,
          r.src.y, r.src.width, r.src.height, r.color >> 24};
}

// The player where no element fades: every anchor is more than 192 pixels
// away (the minimap's fade is at its top, 0.875).
constexpr f32 kFarX = 320.0f;
constexpr f32 kFarY = 240.0f;

class HudTest : public fieldtest::FieldWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenGame("/tmp/status_hud_test_XXXXXX"));
    SetFileLoader(&CFileSystem::LoadFile);
    ResetGameRand();
    LoadTables();
    Write("status.bmp", MakeBmp(StatusPicture()));
    MakeWorld();
    hud().Reset();
    BannerTimer = 0;
    hud().banner_on = 0;
    ClearReward = {};
    KitTesting::SetRecording(true, false);
  }
  void TearDown() override {
    KitTesting::SetRecording(false, false);
    if (sounds_) KitSound::Finalize();
    SetFileLoader(nullptr);
    FieldWorldTest::TearDown();
  }

  // The tables as the data set carries them, made once for the program.
  static void LoadTables() { fieldtest::LoadWrittenMathTables(); }

  CStatusHud& hud() { return world().hud; }

  // Updates frames times with the heroine at (x, y).
  void Run(i32 frames, f32 x = kFarX, f32 y = kFarY) {
    for (i32 i = 0; i < frames; ++i) hud().Update(x, y);
  }

  // Draws the display once; every quad it drew, with its batch's states.
  std::vector<KitTesting::QuadRecord> DrawRecords(u8 dim = 0) {
    const std::size_t before = KitTesting::CurrentQuads().size();
    hud().Draw(dim);
    const auto& all = KitTesting::CurrentQuads();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
  std::vector<Quad> DrawQuads(u8 dim = 0) {
    std::vector<Quad> out;
    for (const auto& r : DrawRecords(dim)) out.push_back(ToQuad(r));
    return out;
  }

  // The drawn quads whose source lies inside a region of status.bmp.
  static std::vector<Quad> From(const std::vector<Quad>& quads, const char* region) {
    const SkinRegion& r = StatusRegion(region);
    std::vector<Quad> out;
    for (const Quad& q : quads) {
      if (q.sx >= static_cast<f32>(r.x) && q.sy >= static_cast<f32>(r.y) &&
          q.sx + q.sw <= static_cast<f32>(r.x + r.w) &&
          q.sy + q.sh <= static_cast<f32>(r.y + r.h)) {
        out.push_back(q);
      }
    }
    return out;
  }

  // The sound effects the display plays, from WAVs written here.
  void StartSounds() {
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    for (const char* name : {"se/18_destinyov.wav", "se/1a_boss_hp_up.wav", "se/1d_timeup3.wav"}) {
      Write(name, wav);
    }
    KitSound::SetMaxSounds(256);
    ASSERT_TRUE(KitSound::Initialize());
    ASSERT_TRUE(KitSound::IsAvailable());
    sounds_ = true;
    InitSound();
    KitTesting::TakeSoundEvents();
  }
  // The effects started at the end of this frame, by file.
  static std::vector<std::string> Played() {
    UpdateSE();
    std::vector<std::string> out;
    for (const auto& e : KitTesting::TakeSoundEvents()) {
      if (e.kind == KitTesting::SoundEvent::PLAY) out.push_back(e.path);
    }
    return out;
  }

  bool sounds_ = false;
};

}  // namespace hudtest
