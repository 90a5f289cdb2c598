#pragma once
// A world for the set-piece overlays: the test data's set-pieces picture (or
// the seven slides) as the overlay entry's textures, the effect started in a
// chosen block, and real field frames run under chosen map flags, flag-store
// bits and difficulty. Each frame hands back the overlay's quads, the sound
// effects it started and the sparkles (effect type 69) it spawned.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/sound.h"
#include "field/overlays/area_effect.h"
#include "field/map/map_flags.h"
#include "field/spawn/spawn.h"
#include "field/spawn/spawn_effects.h"
#include "platform/kit3d.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "tests/field/play_fixture.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/testdata_overlay_set_pieces.h"
#include "tools/lib/wav_writer.h"

namespace setpieces {

constexpr i8 kSlot = OVERLAY_ENTRY_SLOT;
constexpr u8 kSparkle = 69;

// One expected quad: the entry texture it draws from, where, what, how.
struct Quad {
  int texture = 0;
  RectF dst, src;
  u32 colour = 0xFFFFFFFF;
  i32 blend = 1;
  i32 filter = 1;  // -1: whatever the field left
  bool rotated = false;
  i32 angle = 0;
};

inline bool SameRect(const RectF& a, const RectF& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline std::string Str(const RectF& r) {
  std::ostringstream os;
  os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
  return os.str();
}

struct Spawned {
  i32 x, y;
  bool operator==(const Spawned&) const = default;
};
inline std::vector<Spawned> g_sparkles;
inline void SpySparkle(CChara*, i32) {
  g_sparkles.push_back(
      {static_cast<i32>(SpawnTemplate.pos_x), static_cast<i32>(SpawnTemplate.pos_y)});
}

// The sound files of the numbers the set pieces play.
inline const std::map<std::string, int>& SoundFiles() {
  static const std::map<std::string, int> files = {
      {"10_sword.wav", 0x10},      {"79_prin_lava.wav", 0x79}, {"a6_power.wav", 0xA6},
      {"a8_cliff_fall.wav", 0xA8}, {"b5_dynawind.wav", 0xB5},  {"70_pieo_kodou.wav", 0xB9},
  };
  return files;
}

struct FrameOut {
  std::vector<KitTesting::QuadRecord> quads;  // the overlay entry's quads
  std::vector<int> sounds;
};

class SetPieceTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlayTest::SetUp());
    Write("chara/" + std::string(SET_PIECES_PICTURE), MakeBmp(SetPiecesPicture()));
    saved_ = EffectTable[kSparkle];
    EffectTable[kSparkle] = SpySparkle;
    g_sparkles.clear();
    std::vector<u8> wav;
    ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
    for (const auto& [file, number] : SoundFiles()) Write("se/" + file, wav);
    SetFileLoader(&CFileSystem::LoadFile);
    KitSound::SetMaxSounds(256);
    ASSERT_TRUE(KitSound::Initialize());
    InitSound();
    KitTesting::TakeSoundEvents();
    KitTesting::SetRecording(true, false);
    // The tests read the quad list; rasterising full-screen quads frame
    // after frame would only cost time.
    KitTesting::SetRasterSkipped(true);
  }
  void TearDown() override {
    KitTesting::SetRasterSkipped(false);
    KitTesting::SetRecording(false, false);
    EffectTable[kSparkle] = saved_;
    KitSound::Finalize();
    SetFileLoader(nullptr);
    PlayTest::TearDown();
  }

  // The overlay's entry: texture 0 the set-pieces picture, or the slides
  // 0..count-1 as textures 0..count-1.
  void PictureEntry(u8 code = OVERLAY_ENTRY_CODE) {
    FrameFileDesc f;
    f.frames.push_back(charatest::Frame());
    f.textures[0] = SET_PIECES_PICTURE;
    Entry(code, kSlot, f);
  }
  void SlideEntry(int count = OVERLAY_SLIDE_COUNT, u8 code = OVERLAY_ENTRY_CODE) {
    FrameFileDesc f;
    f.frames.push_back(charatest::Frame());
    for (int n = 0; n < count; ++n) {
      const std::string name = "Slide" + std::to_string(n) + ".bmp";
      if (!slides_written_[n]) Write("chara/" + name, MakeBmp(SlidePicture(n)));
      slides_written_[n] = true;
      f.textures[n] = name;
    }
    Entry(code, kSlot, f);
  }

  CAreaEffect& effect() { return world().area_effect; }
  CMap& map() { return world().map; }

  // Starts the type as an area load into block (b1, b2) would.
  void Begin(u8 type, u8 b1 = 0, u8 b2 = 0) {
    map().b1 = b1;
    map().b2 = b2;
    effect().Start(type, static_cast<u8>(kSlot));
  }

  // One real field frame: its overlay quads (those drawn from the entry's
  // textures) and the sounds it started.
  FrameOut Frame() {
    const size_t before = KitTesting::CurrentQuads().size();
    RunFieldFrame();
    UpdateSE();
    FrameOut out;
    const auto& all = KitTesting::CurrentQuads();
    for (size_t i = before; i < all.size(); ++i) {
      if (TextureIndex(all[i].texture) >= 0) out.quads.push_back(all[i]);
    }
    for (const auto& e : KitTesting::TakeSoundEvents()) {
      if (e.kind != KitTesting::SoundEvent::PLAY) continue;
      const std::string file = e.path.substr(e.path.find_last_of("\\/") + 1);
      const auto it = SoundFiles().find(file);
      out.sounds.push_back(it == SoundFiles().end() ? -1 : it->second);
    }
    return out;
  }
  // n frames; the last one's output.
  FrameOut Frames(int n) {
    FrameOut last;
    for (int i = 0; i < n; ++i) last = Frame();
    return last;
  }

  // The entry texture k a quad drew from, -1 for any other.
  int TextureIndex(const CTexture* t) const {
    if (!t) return -1;
    for (int k = 0; k < ENTRY_TEXTURE_COUNT; ++k) {
      if (CharaEntries[kSlot].textures[k] == t) return k;
    }
    return -1;
  }

  void ExpectQuads(const std::vector<KitTesting::QuadRecord>& got, const std::vector<Quad>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("quad " + std::to_string(i));
      const auto& g = got[i];
      const Quad& w = want[i];
      EXPECT_EQ(TextureIndex(g.texture), w.texture);
      EXPECT_TRUE(SameRect(g.dst, w.dst)) << Str(g.dst) << " want " << Str(w.dst);
      EXPECT_TRUE(SameRect(g.src, w.src)) << Str(g.src) << " want " << Str(w.src);
      EXPECT_EQ(g.color, w.colour) << std::hex << g.color;
      EXPECT_EQ(g.blend, w.blend);
      if (w.filter >= 0) {
        EXPECT_EQ(g.filter, w.filter);
      }
      EXPECT_EQ(g.rotated, w.rotated);
      if (w.rotated) {
        EXPECT_EQ(g.angle, w.angle);
      }
    }
  }

 private:
  EffectSpawner saved_ = nullptr;
  bool slides_written_[OVERLAY_SLIDE_COUNT] = {};
};

}  // namespace setpieces
