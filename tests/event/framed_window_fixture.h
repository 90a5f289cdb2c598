#pragma once
// The event mode over the test data set's field: a temporary game folder
// holding the data set (status.bmp, the EvDestiny pictures, the start block
// with the heroine), the headless device with quads recorded, and a world
// whose start block is loaded. A test writes a script, requests it as the
// game's event and runs the event mode's runner frame by frame, reading what
// each frame drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/fatal_error.h"
#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/game_rand.h"
#include "app/math_tables.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/field.h"
#include "field/game_globals.h"
#include "platform/kit_app.h"
#include "platform/kit_testing.h"
#include "screens/hud/status_hud.h"
#include "tests/support/field_world_fixture.h"
#include "tests/support/temp_game_folder.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata_field.h"
#include "tools/lib/testdata_status.h"

namespace windowtest {

// A drawn quad as the tests compare it.
struct Quad {
  f32 dx, dy, dw, dh;
  f32 sx, sy, sw, sh;
  u32 alpha;
  i32 angle;
  bool operator==(const Quad&) const = default;
};

inline void PrintTo(const Quad& q, std::ostream* os) {
  *os << "dst(" << q.dx << "," << q.dy << "," << q.dw << "," << q.dh << ") src(" << q.sx << ","
      << q.sy << "," << q.sw << "," << q.sh << ") a" << q.alpha << " turn " << q.angle;
}

inline Quad ToQuad(const KitTesting::QuadRecord& r) {
  return {r.dst.x, r.dst.y,     r.dst.width,  r.dst.height,  r.src.x,
          r.src.y, r.src.width, r.src.height, r.color >> 24, r.rotated ? r.angle : 0};
}

// Places and sizes agree to a thousandth of a pixel (bar lengths are
// fractions), alpha and turn exactly.
inline bool Near(const Quad& a, const Quad& b) {
  const f32 fa[] = {a.dx, a.dy, a.dw, a.dh, a.sx, a.sy, a.sw, a.sh};
  const f32 fb[] = {b.dx, b.dy, b.dw, b.dh, b.sx, b.sy, b.sw, b.sh};
  for (int i = 0; i < 8; ++i) {
    if (std::abs(fa[i] - fb[i]) > 1e-3f) return false;
  }
  return a.alpha == b.alpha && a.angle == b.angle;
}

// The drawn quads, in order, are the expected ones.
inline void ExpectQuads(const std::vector<Quad>& drawn, const std::vector<Quad>& expected) {
  ASSERT_EQ(drawn.size(), expected.size()) << ::testing::PrintToString(drawn);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_TRUE(Near(drawn[i], expected[i]))
        << "quad " << i << ": " << ::testing::PrintToString(drawn[i]) << ", expected "
        << ::testing::PrintToString(expected[i]);
  }
}

// The source lies inside the skin region (a mirrored one covers the same
// pixels as the plain one).
inline bool Inside(const Quad& q, const SkinRegion& r) {
  const f32 x0 = std::min(q.sx, q.sx + q.sw), x1 = std::max(q.sx, q.sx + q.sw);
  const f32 y0 = std::min(q.sy, q.sy + q.sh), y1 = std::max(q.sy, q.sy + q.sh);
  return x0 >= static_cast<f32>(r.x) && y0 >= static_cast<f32>(r.y) &&
         x1 <= static_cast<f32>(r.x + r.w) && y1 <= static_cast<f32>(r.y + r.h);
}

class FramedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.CopyTestData();
    SetFileLoader(&CFileSystem::LoadFile);
    ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
    LoadMathTables();
    ResetGameGlobals();
    SetFieldStart(0, FIELD_HEROINE_X, FIELD_HEROINE_Y);
    world_ = std::make_unique<CField>();
    world_->LoadArea(FIELD_AREA, 255, 255, 60);
    ASSERT_TRUE(Heroine().IsLive());
    KitTesting::SetRecording(true, false);
  }
  void TearDown() override {
    KitTesting::SetRecording(false, false);
    fieldtest::CloseFieldWorld(world_);
    SetFileLoader(nullptr);
  }

  // Writes event\<name> and requests it as the game's event.
  void Start(const evasm::EvAsm& listing, const char* name = "window.dat") {
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(listing.Assemble(&bytes, &error)) << error;
    ASSERT_TRUE(game_.Write(std::string("event\\") + name, bytes));
    RequestMode(EV, static_cast<u32>(-1), 0, name);
  }

  // One frame of the event mode: the runner steps, updates and draws the
  // event. True in the frame the script finishes.
  bool Frame() {
    const std::size_t before = KitTesting::CurrentQuads().size();
    const bool finished = world_->hud.RunEventMode();
    const auto& all = KitTesting::CurrentQuads();
    drawn_.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    return finished;
  }
  // Runs frames until the script finishes, at most limit; the frames run
  // (limit + 1 when it never finished).
  int FramesToEnd(int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      if (Frame()) return n;
    }
    return limit + 1;
  }
  // The message of the fatal error the next frames throw, at most limit.
  std::string FatalOfFrames(int limit = 100) {
    return fieldtest::FatalText([&] {
      for (int n = 0; n < limit; ++n) Frame();
    });
  }

  CEventManager* Manager() { return world_->hud.event.Get(); }
  CChara& Heroine() { return world_->charas[0]; }

  // What the last frame drew onto the screen (not into the capture) from the
  // skin with a source inside one of the regions, in drawing order.
  std::vector<Quad> Drawn(std::initializer_list<const char*> regions) const {
    std::vector<Quad> out;
    for (const auto& r : drawn_) {
      if (r.target != nullptr || r.texture != world_->hud.texture) continue;
      const Quad q = ToQuad(r);
      for (const char* name : regions) {
        if (Inside(q, StatusRegion(name))) {
          out.push_back(q);
          break;
        }
      }
    }
    return out;
  }
  // The framed windows' parts as the last frame drew them.
  std::vector<Quad> WindowTiles() const {
    return Drawn({"window tile 0", "window tile 1", "window corner"});
  }
  std::vector<Quad> BoxBorder() const {
    return Drawn({"border corner", "border bar", "border side"});
  }
  std::vector<Quad> ItemTiles() const { return Drawn({"item tile 0", "item tile 1"}); }
  std::vector<Quad> ItemBorder() const {
    return Drawn({"item corner 0", "item edge 0", "item bar 0", "item corner 1", "item edge 1",
                  "item bar 1"});
  }
  // What the last frame drew from a texture other than the skin's onto the
  // screen: the picture window's pieces and underline.
  std::vector<Quad> DrawnFrom(const CTexture* texture) const {
    std::vector<Quad> out;
    for (const auto& r : drawn_) {
      if (r.target == nullptr && r.texture == texture && texture) out.push_back(ToQuad(r));
    }
    return out;
  }

  TempGameFolder game_;
  std::unique_ptr<CField> world_;
  std::vector<KitTesting::QuadRecord> drawn_;
};

}  // namespace windowtest
