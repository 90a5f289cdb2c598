// The area overlay effect's dispatch, with handlers of the test's own in the
// tables: when each runs, with what, where its layers fall in the field's
// picture, the buffers a type owns and the textures it draws from.

#include "field/overlays/area_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "event/event_manager.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"
#include "tests/field/play_fixture.h"
#include "tools/lib/event_asm.h"

namespace {

using KitTesting::QuadRecord;
using playtest::BodyDesc;
using playtest::kBodyA;
using playtest::kBodyASlot;

constexpr u8 kOverlaySlot = 9;

// One handler call: 'i' init, 'u' update (a = paused), 'f' front and 'b'
// back (a, b = the draw offset), with the type the effect had.
struct Call {
  char kind = 0;
  int type = 0;
  int a = 0, b = 0;
  bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << c.kind << "(type " << c.type << ", " << c.a << ", " << c.b << ")";
}

std::vector<Call> g_calls;

std::vector<Call> CallsOf(char kind) {
  std::vector<Call> out;
  std::copy_if(g_calls.begin(), g_calls.end(), std::back_inserter(out),
               [kind](const Call& c) { return c.kind == kind; });
  return out;
}

// The draw handlers queue one quad at the offset they get, as a type draws;
// the source x tells the two layers apart.
constexpr f32 kBackMark = 1000.0f;
constexpr f32 kFrontMark = 2000.0f;

void DrawMarked(CAreaEffect* e, i32 x, i32 y, f32 mark) {
  CSprite2D::ClearQueue(e->sprite);
  e->dest.Set(static_cast<f32>(x), static_cast<f32>(y), 16.0f, 16.0f);
  e->src.Set(mark, 0.0f, 16.0f, 16.0f);
  CSprite2D::QueueQuad(e->sprite, e->dest, 32767.0f, e->src, 0xFFFFFFFF, 1);
  CSprite2D::FlushQueue(e->sprite);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(1);
    CSprite2D::Draw(e->sprite);
    Kit3D::EndScene();
  }
}

void RecordInit(CAreaEffect* e) { g_calls.push_back({'i', e->type}); }
void RecordUpdate(CAreaEffect* e, u8 paused) { g_calls.push_back({'u', e->type, paused}); }
void RecordFront(CAreaEffect* e, i32 x, i32 y) {
  g_calls.push_back({'f', e->type, x, y});
  DrawMarked(e, x, y, kFrontMark);
}
void RecordBack(CAreaEffect* e, i32 x, i32 y) {
  g_calls.push_back({'b', e->type, x, y});
  DrawMarked(e, x, y, kBackMark);
}

// Buffers the test hands to the effect: stand-in addresses (never read) whose
// free only counts.
int g_freed = 0;
std::max_align_t g_tokens[6];
template <class T>
void CountFree(T*) {
  ++g_freed;
}
template <class T>
OverlayBuffer<T> Counted(int token) {
  return OverlayBuffer<T>(reinterpret_cast<T*>(&g_tokens[token]), {CountFree<T>});
}
void AllocateAll(CAreaEffect* e) {
  e->motes = Counted<OverlayMotes>(0);
  e->sparks = Counted<OverlaySparks>(1);
  e->pieces = Counted<OverlayPieces>(2);
  e->drops = Counted<OverlayDrops>(3);
  e->slides = Counted<CSplitRectSet>(4);
  e->glows = Counted<OverlayGlows>(5);
}
int BuffersHeld(const CAreaEffect& e) {
  return (e.motes != nullptr) + (e.sparks != nullptr) + (e.pieces != nullptr) +
         (e.drops != nullptr) + (e.slides != nullptr) + (e.glows != nullptr);
}

class AreaEffect : public playtest::PlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlayTest::SetUp());
    g_calls.clear();
    g_freed = 0;
    KitTesting::SetRecording(true, false);
  }
  void TearDown() override {
    KitTesting::SetRecording(false, false);
    FillAreaEffectTables();
    PlayTest::TearDown();
  }

  // Every slot, 0 included, gets the recording handlers: only the dispatch
  // decides what runs.
  static void RecordEverySlot() {
    for (int t = 0; t < AREA_EFFECT_TYPE_COUNT; ++t) {
      AreaEffectInits[t] = RecordInit;
      AreaEffectUpdates[t] = RecordUpdate;
      AreaEffectFronts[t] = RecordFront;
      AreaEffectBacks[t] = RecordBack;
    }
  }

  // The overlay's entry: one frame, texture 0 the picture named.
  void OverlayEntry(u8 code, const std::string& picture) {
    FrameFileDesc f;
    f.frames.push_back(charatest::Frame());
    f.textures[0] = picture;
    Entry(code, kOverlaySlot, f);
  }

  CAreaEffect& effect() { return world().area_effect; }

  // The quads drawn while `draw` runs.
  template <class F>
  static std::vector<QuadRecord> QuadsOf(F draw) {
    const size_t before = KitTesting::CurrentQuads().size();
    draw();
    const auto& all = KitTesting::CurrentQuads();
    return std::vector<QuadRecord>(all.begin() + static_cast<long>(before), all.end());
  }
};

TEST_F(AreaEffect, InitRunsOnEveryStartAndOnlyXAndYStartOver) {
  RecordEverySlot();
  effect().x = 9.0f;
  effect().y = 9.0f;
  effect().vx = 1.5f;
  effect().timer = 77;
  effect().alpha = -5;
  effect().extra = 3;
  effect().Start(5, kOverlaySlot);
  effect().Start(5, kOverlaySlot);  // the same type again: a fresh init
  effect().Start(31, kOverlaySlot);
  EXPECT_EQ(g_calls, (std::vector<Call>{{'i', 5}, {'i', 5}, {'i', 31}}));
  EXPECT_EQ(effect().type, 31);
  EXPECT_EQ(effect().x, 0.0f);
  EXPECT_EQ(effect().y, 0.0f);
  EXPECT_EQ(effect().vx, 1.5f);
  EXPECT_EQ(effect().timer, 77);
  EXPECT_EQ(effect().alpha, -5);
  EXPECT_EQ(effect().extra, 3);
}

TEST_F(AreaEffect, NoneAndTypesOutsideTheTablesRunNothingButTheFrontSwitchesLinearFiltering) {
  RecordEverySlot();
  for (const int type : {0, 32, 40, 255}) {
    SCOPED_TRACE(type);
    effect().Start(3, kOverlaySlot);
    g_calls.clear();
    effect().Start(static_cast<u8>(type), kOverlaySlot);
    EXPECT_EQ(effect().type, 0);
    Kit3D::SetTextureFilter(0);
    const auto quads = QuadsOf([&] {
      effect().Update(0);
      effect().DrawBack(0, 0);
      effect().DrawFront(0, 0);
    });
    EXPECT_EQ(g_calls, std::vector<Call>{});
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(Kit3D::GetTextureFilter(), 1);
  }
}

TEST_F(AreaEffect, ScrollMovesTheAnchorAgainstTheSlide) {
  effect().Start(0, kOverlaySlot);
  effect().Scroll(0, -480);
  EXPECT_EQ(effect().x, 0.0f);
  EXPECT_EQ(effect().y, 480.0f);
  effect().Scroll(640, 480);
  EXPECT_EQ(effect().x, -640.0f);
  EXPECT_EQ(effect().y, 0.0f);
}

TEST_F(AreaEffect, BuffersAreFreedAtTheNextStartOnReleaseAndAtTheEnd) {
  auto fx = std::make_unique<CAreaEffect>();  // fills the tables: handlers go in after it
  AreaEffectInits[7] = AllocateAll;
  fx->Start(7, kOverlaySlot);
  EXPECT_EQ(BuffersHeld(*fx), 6);
  EXPECT_EQ(g_freed, 0);

  fx->Start(7, kOverlaySlot);  // the old six go before the init makes new ones
  EXPECT_EQ(g_freed, 6);
  EXPECT_EQ(BuffersHeld(*fx), 6);

  fx->Start(0, kOverlaySlot);
  EXPECT_EQ(g_freed, 12);
  EXPECT_EQ(BuffersHeld(*fx), 0);

  fx->Start(7, kOverlaySlot);
  fx->ReleaseBuffers();
  fx->ReleaseBuffers();  // nothing left to free twice
  EXPECT_EQ(g_freed, 18);
  EXPECT_EQ(BuffersHeld(*fx), 0);

  fx->Start(7, kOverlaySlot);
  fx.reset();
  EXPECT_EQ(g_freed, 24);

  // A type's own records come zeroed and go with their destructor.
  static int destroyed = 0;
  struct Records {
    int values[512];
    ~Records() { ++destroyed; }
  };
  {
    OverlayBuffer<Records> r = MakeOverlayBuffer<Records>();
    EXPECT_TRUE(
        std::all_of(std::begin(r->values), std::end(r->values), [](int v) { return v == 0; }));
  }
  EXPECT_EQ(destroyed, 1);
}

TEST_F(AreaEffect, TheFieldFrameAndTheEventFrameUpdateItUnpaused) {
  RecordEverySlot();
  effect().Start(3, kOverlaySlot);
  g_calls.clear();
  RunFieldFrame();
  EXPECT_EQ(CallsOf('u'), (std::vector<Call>{{'u', 3, 0}}));

  std::vector<u8> script;
  std::string error;
  ASSERT_TRUE(evasm::EvAsm().Op(evasm::END).Assemble(&script, &error)) << error;
  Write("event/overlay.dat", script);
  CEventManager manager(nullptr, -1, "overlay.dat");
  g_calls.clear();
  manager.Update();
  EXPECT_EQ(CallsOf('u'), (std::vector<Call>{{'u', 3, 0}}));
}

TEST_F(AreaEffect, TheBackLiesBetweenMapLayersTwoAndOneTheFrontBetweenEffectsAndShots) {
  BodyDesc body;
  body.texture = "body.bmp";
  body.frames[0].Cell(0, 0, 16, 16);
  Body(kBodyA, kBodyASlot, body);
  FrameDesc f = charatest::Frame();
  f.Cell(0, 0, 8, 8);
  ShotEntry({f});
  EffectEntry({f});
  OverlayEntry(0x50, "overlay.bmp");

  // One tile per layer, each from its own tileset cell: layer n shows cell n + 1.
  CMap& map = world().map;
  map.area = 1;
  map.sprite = CSprite2D::Create(4800, 1, false);
  for (int layer = 0; layer < 3; ++layer) map.blocks[0][0].tiles[layer][2][2] = layer + 1;
  Place(kBodyA, 100, 100);
  Shot(50, 50);
  Effect(60, 60);
  RecordEverySlot();
  effect().Start(3, kOverlaySlot);
  g_calls.clear();

  // A shake of 3 moves the field by the first two random numbers, 41 and
  // 18467: 41 % 7 - 3 = 3 and 18467 % 7 - 3 = -2.
  world().shake = 3;
  ResetGameRand();
  const auto quads = QuadsOf([&] { world().Draw(5, -5); });
  std::string order;
  for (const QuadRecord& q : quads) {
    if (q.src.x == kBackMark || q.src.x == kFrontMark) {
      order += q.src.x == kBackMark ? "back " : "front ";
      EXPECT_EQ(q.dst.x, 8.0f);
      EXPECT_EQ(q.dst.y, -7.0f);
      EXPECT_EQ(q.texture, CharaEntries[kOverlaySlot].textures[0]);
    } else if (q.texture == CharaEntries[kBodyASlot].textures[0]) {
      order += "chara ";
    } else if (q.rotated) {
      order += q.src.y >= 256 ? "effect " : "shot ";
    } else {
      order += "layer" + std::to_string(static_cast<int>(q.src.x) / 32 - 1) + " ";
    }
  }
  EXPECT_EQ(order, "layer2 back layer1 chara layer0 effect front shot ");
  EXPECT_EQ(g_calls, (std::vector<Call>{{'b', 3, 8, -7}, {'f', 3, 8, -7}}));
}

TEST_F(AreaEffect, ItDrawsFromTheTexturesItsEntrySlotHoldsNow) {
  OverlayEntry(0x50, "overlay_a.bmp");
  RecordEverySlot();
  effect().Start(3, kOverlaySlot);
  CTexture* first = CharaEntries[kOverlaySlot].textures[0];
  auto quads = QuadsOf([&] { effect().DrawFront(0, 0); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].texture, first);

  // A later load puts another entry into the slot and lets the first one's
  // textures go.
  UnloadCharaEntry(kOverlaySlot);
  OverlayEntry(0x51, "overlay_b.bmp");
  CTexture* second = CharaEntries[kOverlaySlot].textures[0];
  ASSERT_NE(second, first);
  EXPECT_EQ(effect().Entry(), &CharaEntries[kOverlaySlot]);
  EXPECT_EQ(effect().Texture(0), second);
  EXPECT_EQ(effect().Texture(10), nullptr);

  for (const bool front : {false, true}) {
    SCOPED_TRACE(front ? "front" : "back");
    quads = QuadsOf([&] { front ? effect().DrawFront(0, 0) : effect().DrawBack(0, 0); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, second);
    EXPECT_EQ(CSprite2D::GetTexture(effect().sprite, 0), second) << "the old texture is let go";
  }
}

}  // namespace
