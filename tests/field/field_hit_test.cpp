// What one hit does (damage, experience orbs, the hit effect and sound,
// knock-back, marks, the DAMAGE motion), and who hits whom: bodies touching
// characters and shots reaching them.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/file_system.h"
#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "app/mode_request.h"
#include "app/sound.h"
#include "field/spawn/effect_param.h"
#include "field/spawn/spawn.h"
#include "platform/kit_app.h"
#include "platform/kit_sound.h"
#include "platform/kit_testing.h"
#include "tests/field/play_fixture.h"
#include "tools/lib/wav_writer.h"

namespace {

using playtest::BodyDesc;
using playtest::kBodyA;
using playtest::kBodyASlot;
using playtest::kBodyB;
using playtest::kBodyBSlot;

// flug_hit bits as the data sets them.
constexpr u16 kHitsFoes = 0x4, kHitsHeroine = 0x8, kWallDeath = 0x20, kFoeTarget = 0x40,
              kTarget = 0x80, kHeavy = 0x100, kOffscreenDeath = 0x200, kPaysExp = 0x400,
              kPiercing = 0x800, kClassA = 0x2000, kClassB = 0x4000;

// Effect spawners the tests put in place of the real ones: each call is
// recorded with its parent and the chara its param names.
struct SpawnCall {
  int type;
  CChara* parent;
  CChara* param;
  f32 x, y;
};
std::vector<SpawnCall> g_spawns;
template <int Type>
void Spy(CChara* parent, i32 param) {
  g_spawns.push_back(
      {Type, parent, EffectParamChara(param), SpawnTemplate.pos_x, SpawnTemplate.pos_y});
}

class FieldHit : public playtest::PlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlayTest::SetUp());
    for (int t : {2, kShotEffect}) saved_[t] = EffectTable[t];
    EffectTable[2] = Spy<2>;
    EffectTable[kShotEffect] = Spy<kShotEffect>;
    g_spawns.clear();
    // Victims, chara attackers and the heroine: plain bodies of radius 10;
    // each test gives its records the bits it needs. The shots' frame names
    // the spied effect and the area's first sound.
    Body(kBodyA, kBodyASlot, BodyDesc{});
    Body(kBodyB, kBodyBSlot, BodyDesc{});
    Body(CODE_PLAYER, PLAYER_ENTRY_SLOT, BodyDesc{});
    FrameDesc f = charatest::Frame();
    f.effectType = kShotEffect;
    f.se = EXTRA_SE_BASE;
    ShotEntry({f});
  }
  void TearDown() override {
    for (int t : {2, kShotEffect}) EffectTable[t] = saved_[t];
    PlayTest::TearDown();
  }

  // A victim (code A, hp 100) and a chara attacker (code B).
  CChara* Victim(u16 flug_hit, f32 x = 100, f32 y = 100, f32 cent = 0) {
    CChara* v = Place(kBodyA, x, y);
    v->flug_hit = flug_hit;
    v->hitarea_cent = cent;
    return v;
  }
  CChara* Attacker(u16 flug_hit, f32 x, f32 y, i32 attack = 20) {
    CChara* a = Place(kBodyB, x, y);
    a->flug_hit = flug_hit;
    a->attack = attack;
    return a;
  }
  // A shot of radius 4 standing at (x, y).
  CChara* ShotAt(u16 flug_hit, f32 x, f32 y, i32 attack = 20) {
    CChara* s = Shot(x, y);
    s->flug_hit = flug_hit;
    s->attack = attack;
    return s;
  }

  static constexpr int kShotEffect = 9;
  EffectSpawner saved_[EFFECT_TYPE_COUNT] = {};
};

// --- damage -----------------------------------------------------------------

TEST_F(FieldHit, DamageIsAttackOverDefenceClampedAndFilteredByClass) {
  const struct {
    const char* what;
    i32 attack, defence, hp;
    u16 victimBits, attackerBits;
    i32 damage;
  } cases[] = {
      {"far below zero is none", 10, 300, 100, 0, 0, 0},
      {"one below the floor is none", 10, 267, 100, 0, 0, 0},
      {"at the floor it is one", 10, 266, 100, 0, 0, 1},
      {"equal is one", 10, 10, 100, 0, 0, 1},
      {"plain", 50, 10, 100, 0, 0, 40},
      {"never above hp", 50, 10, 30, 0, 0, 30},
      {"class B victim, attacker without", 50, 10, 100, kClassB, 0, 0},
      {"class B on both", 50, 10, 100, kClassB, kClassB, 40},
      {"class A victim, attacker of class B only", 50, 10, 100, kClassA, kClassB, 0},
      {"both classes, both present", 50, 10, 100, kClassA | kClassB, kClassA | kClassB, 40},
      {"extremes do not overflow", INT_MAX, INT_MIN, 100, 0, 0, 100},
      {"extremes the other way", INT_MIN, INT_MAX, 100, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CChara* v = Victim(c.victimBits);
    CChara* a = Attacker(c.attackerBits, 50, 100);
    v->hp = c.hp;
    v->defence = c.defence;
    a->attack = c.attack;
    world().Hit(v, a);
    EXPECT_EQ(v->hp, c.hp - c.damage);
    EXPECT_EQ(v->nock_x != 0.0f, c.damage != 0) << "knock-back only with damage";
    v->Delete();
    a->Delete();
  }
}

TEST_F(FieldHit, ExperienceOrbsPayHalfTheDamageFromTheAttacker) {
  for (const auto& [attack, paid] : std::vector<std::pair<i32, i32>>{{41, 20}, {1, 1}, {-300, 0}}) {
    SCOPED_TRACE(attack);
    world().ClearDrops();
    CChara* v = Victim(0);
    CChara* a = Attacker(kPaysExp, 60, 90, attack);
    world().Hit(v, a);  // damage 41 pays 20, damage 1 pays 1, no damage pays nothing
    i32 total = 0;
    for (const CDrop& d : world().drops) {
      if (d.IsFree()) continue;
      total += d.value;
      EXPECT_EQ(d.x, 60.0f);
      EXPECT_EQ(d.y, 90.0f);
    }
    EXPECT_EQ(total, paid);
    v->Delete();
    a->Delete();
  }
}

// --- marks ------------------------------------------------------------------

TEST_F(FieldHit, MarksInvulnerabilityAndKnockBackByKindOfHit) {
  enum From { CHARA, HEAVY_SHOT, LIGHT_SHOT };
  const struct {
    const char* what;
    From from;
    bool onTarget;  // victim 0x80 and attacker 8
    bool heroine;
    bool damage;
    bool fatal;
    u8 stop, invi;
    f32 knock;
    bool spark;
  } cases[] = {
      {"body on the heroine", CHARA, true, true, true, false, 0x84, 60, 7.5f, true},
      {"body on another", CHARA, true, false, true, false, 0x84, 30, 7.5f, true},
      {"chara attack off target", CHARA, false, false, true, false, 0x84, 10, 7.5f, true},
      {"heavy shot", HEAVY_SHOT, true, false, true, false, 0x84, 30, 7.5f, true},
      {"heavy shot without damage", HEAVY_SHOT, true, false, false, false, 0x80, 30, 0.0f, false},
      {"light shot on the heroine", LIGHT_SHOT, true, true, true, false, 0x42, 45, 4.0f, false},
      {"light shot on another", LIGHT_SHOT, true, false, true, false, 0x42, 10, 4.0f, false},
      {"light shot off target", LIGHT_SHOT, false, false, true, false, 0x42, 1, 1.0f, false},
      {"light shot without damage", LIGHT_SHOT, false, false, false, false, 0x40, 1, 0.0f, false},
      {"a fatal hit leaves no invulnerability", CHARA, true, false, true, true, 0x84, 0, 7.5f,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_spawns.clear();
    const u16 victimBits = (c.onTarget ? kTarget : 0) | (c.damage ? 0 : kClassB);
    CChara* v = nullptr;
    if (c.heroine) {
      v = Place(CODE_PLAYER, 100, 100);
      ASSERT_EQ(v, PlayerChara);
      v->flug_hit = victimBits;
    } else {
      v = Victim(victimBits);
    }
    v->hp = c.fatal ? 5 : 100;
    // Every attacker stands or flies to the left of the victim, at its height.
    CChara* a = c.from == CHARA
                    ? Attacker(kHitsHeroine, 80, 100)
                    : ShotAt(kHitsHeroine | (c.from == HEAVY_SHOT ? kHeavy : 0), 80, 100);
    if (!c.onTarget) a->flug_hit &= static_cast<u16>(~kHitsHeroine);
    world().Hit(v, a);
    EXPECT_EQ(v->flug_stop, c.stop);
    EXPECT_EQ(v->flug_invi, c.invi);
    EXPECT_NEAR(v->nock_x, c.knock, 1e-4);  // pushed straight to the right
    EXPECT_NEAR(v->nock_y, 0.0f, 1e-4);
    bool spark = false;
    for (const SpawnCall& s : g_spawns) {
      if (s.type == 2) {
        spark = true;
        EXPECT_EQ(s.parent, v);
        EXPECT_EQ(s.x, v->pos_x);
        EXPECT_EQ(s.y, v->pos_y);
      }
    }
    EXPECT_EQ(spark, c.spark) << "the hit spark comes with a damaging body or heavy hit";
    v->Delete();
    a->Delete();
  }
}

TEST_F(FieldHit, KnockBackPushesAwayFromTheAttackerOrTheShotFromTheHitCentre) {
  // The attacker stands 10 pixels above the victim's feet, below its hit
  // centre 30 pixels up: a body pushes from the feet (down), a shot from the
  // hit centre (up).
  CChara* v = Victim(kTarget, 100, 100, 30);
  CChara* body = Attacker(kHitsHeroine, 100, 90);
  world().Hit(v, body);
  EXPECT_NEAR(v->nock_x, 0.0f, 1e-4);
  EXPECT_NEAR(v->nock_y, 7.5f, 1e-4);

  v->nock_y = 0;
  v->flug_invi = 0;
  CChara* shot = ShotAt(kHitsHeroine, 100, 90);
  world().Hit(v, shot);
  EXPECT_NEAR(v->nock_y, -4.0f, 1e-4);
}

TEST_F(FieldHit, AHurtVictimTurnsToItsDamageMotionFacingAgainstThePush) {
  // Four directions of standing and of DAMAGE; standing allows DAMAGE.
  constexpr u8 kTurner = 0x32;
  BodyDesc d;
  FrameFileDesc runs;
  charatest::AddRun(&runs, STOPA, 4, 1, FrameDesc::MASK_DIRECTIONAL | 1u << DAMAGE);
  charatest::AddRun(&runs, DAMAGE, 4, 1, FrameDesc::MASK_DIRECTIONAL);
  d.frames = runs.frames;
  for (u32 m = 0; m < MOTION_COUNT; ++m) d.motionFrame[m] = runs.header.motionFrame[m];
  Body(kTurner, 7, d);
  const u16 damageFirst = runs.header.motionFrame[DAMAGE];

  // A light shot off the heroine's side hurts nobody: the motion stays.
  CChara* v = Place(kTurner, 100, 100);
  v->flug_hit = kTarget;
  CChara* graze = ShotAt(kHitsFoes, 80, 100);
  world().Hit(v, graze);
  EXPECT_EQ(v->motion, STOPA);
  EXPECT_EQ(v->flug_stop, 0x42);

  // Hit from the left it is pushed right and faces left (index 3 of 4).
  v->flug_invi = 0;
  CChara* a = Attacker(kHitsHeroine, 80, 100);
  world().Hit(v, a);
  EXPECT_EQ(v->motion, DAMAGE);
  EXPECT_EQ(v->direc, 1536u);
  EXPECT_EQ(v->frame_num, damageFirst + 3);
}

TEST_F(FieldHit, AShotsHitShowsItsEffectAndSoundUnlessAPiercingShotDoesNoDamage) {
  // A sound the area brings with it, played through the kit.
  std::vector<u8> wav;
  ASSERT_TRUE(MakeWav(std::vector<i16>(2205, 1000), 22050, 1, &wav));
  Write("se/hit.wav", wav);
  SetFileLoader(&CFileSystem::LoadFile);
  KitTesting::UseHeadlessDrivers();
  KitSound::SetMaxSounds(16);
  ASSERT_TRUE(KitSound::Initialize());
  ASSERT_TRUE(KitSound::IsAvailable());
  LoadExtraSE(0, "hit.wav", 1);
  KitTesting::TakeSoundEvents();
  const auto played = [] {
    UpdateSE();
    bool any = false;
    for (const auto& e : KitTesting::TakeSoundEvents()) {
      any = any || e.kind == KitTesting::SoundEvent::PLAY;
    }
    return any;
  };

  const struct {
    const char* what;
    u16 shotBits;
    bool damage;
    bool shows;
  } cases[] = {
      {"plain shot, damage", kHitsHeroine, true, true},
      {"plain shot on a victim of another class", kHitsHeroine, false, true},
      {"piercing shot, damage", kHitsHeroine | kPiercing, true, true},
      {"piercing shot on a victim of another class", kHitsHeroine | kPiercing, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_spawns.clear();
    CChara* v = Victim(kTarget | (c.damage ? 0 : kClassB));
    CChara* s = ShotAt(c.shotBits, 97, 98);
    world().Hit(v, s);
    ASSERT_EQ(g_spawns.size() == 1, c.shows);
    if (c.shows) {
      EXPECT_EQ(g_spawns[0].type, kShotEffect);
      EXPECT_EQ(g_spawns[0].parent, s);
      EXPECT_EQ(g_spawns[0].param, v) << "the effect learns whom the shot hit";
      EXPECT_EQ(g_spawns[0].x, 97.0f);  // at the shot
      EXPECT_EQ(g_spawns[0].y, 98.0f);
    }
    EXPECT_EQ(played(), c.shows);
    if (!c.damage) {
      // Another class: a hit without its consequences, but marked and
      // invulnerable all the same.
      EXPECT_EQ(v->hp, 100);
      EXPECT_EQ(v->nock_x, 0.0f);
      EXPECT_EQ(v->nock_y, 0.0f);
      EXPECT_EQ(v->flug_stop, 0x40) << "no hit flash";
      EXPECT_EQ(v->flug_invi, 10);
    }
    v->Delete();
    s->Delete();
  }
  LoadExtraSE(0, "", 0);
  KitSound::Finalize();
  SetFileLoader(nullptr);
}

TEST_F(FieldHit, TheEffectParamNamesOnlyLiveCharasOfThePool) {
  CChara* v = Victim(0);
  const i32 p = EffectParamOf(v);
  EXPECT_EQ(EffectParamChara(p), v);
  EXPECT_EQ(EffectParamOf(nullptr), 0);
  CChara outside;
  EXPECT_EQ(EffectParamOf(&outside), 0);
  for (i32 bad : {0, -1, CHARA_POOL_SIZE + 1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(EffectParamChara(bad), nullptr) << bad;
  }
  v->Delete();
  EXPECT_EQ(EffectParamChara(p), nullptr) << "a freed slot names nobody";
}

// --- body contact -------------------------------------------------------------

TEST_F(FieldHit, BodiesTouchWhenTheirRadiiReachPastTheWholePixelDistance) {
  const struct {
    f32 dx, dy;
    bool hit;
  } cases[] = {
      {20, 0, false},    // radii 10 + 10 exactly at the distance: no contact
      {19, 0, true},     //
      {19.9f, 0, true},  // the difference counts in whole pixels
      {12, 16, false},   // 20 again, on a slant
      {12, 15, true},   {-19, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    CChara* v = Victim(kTarget);
    CChara* b = Attacker(kHitsHeroine, 100 + c.dx, 100 + c.dy);
    world().CollideCharas();
    EXPECT_EQ(v->hp < 100, c.hit);
    v->Delete();
    b->Delete();
  }
}

TEST_F(FieldHit, BodyContactHitsOnlyTargetsOnceAFrameAndDecaysTheMarks) {
  CChara* v = Victim(kTarget);
  v->flug_stop = 0xC3;  // last frame's marks and three frames of flash
  CChara* first = Attacker(kHitsHeroine, 105, 100, 30);
  CChara* second = Attacker(kHitsHeroine, 95, 100, 50);
  world().CollideCharas();
  EXPECT_EQ(v->hp, 70) << "only the first body in slot order hits";
  EXPECT_EQ(v->flug_stop, 0x84) << "marks of this hit";
  EXPECT_EQ(first->flug_stop, 0) << "the attacker was not hit";

  // Invulnerable now: the marks only decay.
  world().CollideCharas();
  EXPECT_EQ(v->hp, 70);
  EXPECT_EQ(v->flug_stop, 0x03);

  // No target bit, or no hurting bit on the body: no contact.
  v->flug_invi = 0;
  v->flug_hit = kFoeTarget;
  world().CollideCharas();
  EXPECT_EQ(v->hp, 70);
  v->flug_hit = kTarget;
  first->flug_hit = second->flug_hit = kHitsFoes;
  world().CollideCharas();
  EXPECT_EQ(v->hp, 70);
}

// --- shots ----------------------------------------------------------------------

TEST_F(FieldHit, APlainShotHitsTheFirstCharaAndAPiercingOneEveryTouchingChara) {
  for (bool piercing : {false, true}) {
    SCOPED_TRACE(piercing ? "piercing" : "plain");
    // Two victims at the same spot; the second can be hit both ways.
    CChara* v1 = Victim(kTarget);
    CChara* v2 = Place(kBodyA, 100, 100);
    v2->flug_hit = kTarget | kFoeTarget;
    CChara* s = ShotAt(kHitsHeroine | kHitsFoes | (piercing ? kPiercing : 0), 100, 100, 10);
    world().CollideShots(0);
    EXPECT_EQ(v1->hp, 90);
    EXPECT_EQ(v2->hp, piercing ? 80 : 100);
    EXPECT_EQ(s->IsLive(), piercing);
    v1->Delete();
    v2->Delete();
    s->Delete();
  }
}

TEST_F(FieldHit, ShotsAimAtTheHitCentreAndPassInvulnerableCharas) {
  CChara* v = Victim(kTarget, 100, 100, 30);     // hit centre at y 70
  CChara* low = ShotAt(kHitsHeroine, 100, 100);  // 30 below the centre: radii 14 miss
  world().CollideShots(0);
  EXPECT_TRUE(low->IsLive());
  EXPECT_EQ(v->hp, 100);

  v->flug_invi = 1;
  CChara* high = ShotAt(kHitsHeroine, 100, 75);
  world().CollideShots(0);
  EXPECT_TRUE(high->IsLive()) << "invulnerable";
  v->flug_invi = 0;
  world().CollideShots(0);
  EXPECT_FALSE(high->IsLive());
  EXPECT_EQ(v->hp, 80);
}

TEST_F(FieldHit, ShotsDieOnWallsAndOffTheAreaEvenWhenTheyMayNotHit) {
  world().map.blocks[0][0].attr[3][3] = 0x2;  // the cell at (96..127, 96..127)
  world().map.blocks[0][0].attr[3][4] = 0x1;
  const struct {
    const char* what;
    u16 bits;
    f32 x, y;
    bool dies;
  } cases[] = {
      {"wall of its class", kWallDeath, 100, 100, true},
      {"wall of the other class", kWallDeath, 130, 100, false},
      {"wall, shot without the bit", 0, 100, 100, false},
      {"right edge", kOffscreenDeath, 672, 512, false},
      {"past the right edge", kOffscreenDeath, 672.5f, 0, true},
      {"left edge", kOffscreenDeath, -32, -32, false},
      {"past the left edge", kOffscreenDeath, -32.5f, 0, true},
      {"past the bottom", kOffscreenDeath, 0, 512.5f, true},
      {"nowhere", kOffscreenDeath, NAN, 0, true},
      {"off the area, shot without the bit", 0, 1000, 1000, false},
  };
  for (u8 noHits : {1, 0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (noHits ? ", no hits" : ""));
      CChara* s = ShotAt(c.bits, c.x, c.y);
      world().CollideShots(noHits);
      EXPECT_EQ(s->IsLive(), !c.dies);
      s->Delete();
    }
  }
  // noHits spares the charas.
  CChara* v = Victim(kTarget, 300, 300);
  CChara* s = ShotAt(kHitsHeroine, 300, 300);
  world().CollideShots(1);
  EXPECT_EQ(v->hp, 100);
  EXPECT_TRUE(s->IsLive());
}

}  // namespace
