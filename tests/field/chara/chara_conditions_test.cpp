// The conditional chara commands: comparisons of values (by direction for
// angles), motions, frame flags, map flags and attributes, keys, the magic's
// MP cost, the heroine's frame and facing; and the fatal errors of naming a
// target that is not there or a key that does not exist.

#include "app/flag_layout.h"
#include "app/flag_store.h"
#include "platform/dik.h"
#include "tests/field/chara/chara_commands_fixture.h"

namespace {

using namespace chasm;
using namespace cmdtest;

// Runs `code` once on c from its start; true when the conditional went on.
bool WentOn(CChara* c) {
  c->pc = 0;
  c->statE = 0;
  c->RunCode();
  EXPECT_NE(c->statE, 0);
  return c->statE == 1;
}

TEST_F(CommandTest, IfComparesValuesAndAnglesByDirection) {
  struct Case {
    const char* what;
    Operand id;
    i32 value;
    u8 cmp;
    i32 a;
    bool on;
  };
  const Case cases[] = {
      {"3 < 5", Self(V::statA), 3, LT, 5, true},
      {"5 < 5", Self(V::statA), 5, LT, 5, false},
      {"5 == 5", Self(V::statA), 5, EQ, 5, true},
      {"-6 > 5", Self(V::statA), -6, GT, 5, false},
      {"6 > 5", Self(V::statA), 6, GT, 5, true},
      {"5 != 5", Self(V::statA), 5, NE, 5, false},
      {"any other comparison is !=", Self(V::statA), 4, 9, 5, true},
      {"the target's value", Tgt(V::statA), 3, LT, 5, true},
      {"2000 lies behind angle 100", Self(V::angle), 100, GT, 2000, true},
      {"so not ahead of it", Self(V::angle), 100, LT, 2000, false},
      {"300 lies ahead of angle 100", Self(V::angle), 100, LT, 300, true},
      {"angles compare numbers for ==", Self(V::angle), 100, EQ, 100, true},
      {"and for !=", Self(V::angle), 100, NE, 2148, true},
      {"direc orders by direction too", Self(V::direc), 1900, LT, 100, true},
      {"and so does the target's angle", Tgt(V::angle), 100, GT, 2000, true},
      {"and the target's direc", Tgt(V::direc), 1900, LT, 100, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CChara* c = Runner(Conditional([&](ChAsm& a) { a.Op(IF, k.id, k.cmp, k.a, "else"); }));
    CChara* o = Other(0, 0);
    c->target = o;
    CChara* subject = (k.id.kind & 0x80) ? o : c;
    subject->statA = k.value;
    subject->angle = static_cast<u32>(k.value);
    subject->direc = static_cast<u32>(k.value);
    EXPECT_EQ(WentOn(c), k.on);
  }
}

TEST_F(CommandTest, IfMotionComparesTheMotion) {
  FrameFileDesc frames;
  frames.frames.push_back(charatest::Frame(::ACTIONA));
  struct Case {
    u8 motion;
    u8 cmp;
    bool on;
  };
  for (Case k :
       {Case{ACTIONA, MOTION_IS, true}, Case{ACTIONB, MOTION_IS, false},
        Case{ACTIONB, MOTION_IS_NOT, true}, Case{OF_TARGET | STOPA, MOTION_IS, true},
        Case{OF_TARGET | ACTIONA, MOTION_IS, false}}) {
    CChara* c =
        Runner(Conditional([&](ChAsm& a) { a.Op(IF_MOTION, k.motion, k.cmp, "else"); }), frames);
    c->target = Other(0, 0);
    EXPECT_EQ(WentOn(c), k.on) << int(k.motion) << " " << int(k.cmp);
  }
}

// Frame flags of the record or, with 0x80 on the operand's kind, of its
// target (the bit number still read on the record itself).
TEST_F(CommandTest, FrameFlagConditions) {
  FrameFileDesc frames;
  frames.frames.push_back(charatest::Frame(::STOPA, 0, 10, 0x0040));
  frames.frames[0].actionFlags = 0x0020;
  struct Case {
    const char* what;
    Cmd cmd;
    Operand bit;
    bool fresh;
    i16 time;
    bool on;
  };
  const Case cases[] = {
      {"first tick", IF_FRAMEFLAG, {0, 5}, false, 0, true},
      {"a fresh record", IF_FRAMEFLAG, {0, 5}, true, 0, false},
      {"a later tick", IF_FRAMEFLAG, {0, 5}, false, 1, false},
      {"another bit", IF_FRAMEFLAG, {0, 6}, false, 0, false},
      {"any tick", IF_FRAMEFLAG2, {0, 5}, true, 3, true},
      {"bit 37 counts as bit 5", IF_FRAMEFLAG2, {0, 37}, false, 0, true},
      {"motion mask", IF_MOTION_OK, {0, 6}, false, 0, true},
      {"not in the motion mask", IF_MOTION_OK, {0, 5}, false, 0, false},
      {"the target's first tick, bit by the record's statA", IF_FRAMEFLAG, Tgt(V::statA), true, 1,
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CChara* c = Runner(Conditional([&](ChAsm& a) { a.Op(k.cmd, k.bit, "else"); }), frames);
    c->fresh = k.fresh;
    c->frame_time = k.time;
    c->statA = 5;
    // The target stands on a frame of the same entry, on its first tick.
    CChara* o = Make(kCode);
    o->fresh = 0;
    o->statA = 99;
    c->target = o;
    EXPECT_EQ(WentOn(c), k.on);
  }
}

TEST_F(CommandTest, MapFlagAndAttributeConditions) {
  CChara* c = Runner(Conditional([](ChAsm& a) { a.Op(IF_MAPFLUG, 45, "else"); }));
  world().map.mapflug = 1u << 13;
  EXPECT_TRUE(WentOn(c));  // 45 counts as bit 13
  world().map.mapflug = 1u << 12;
  EXPECT_FALSE(WentOn(c));

  // The attributes under the box's corners: only the right ones reach the
  // marked cell.
  world().map.CurrentBlock().attr[200 / 32][140 / 32] = 0x10;
  for (i32 bit : {4, 5}) {
    c = Runner(Conditional([&](ChAsm& a) { a.Op(IF_MAPATTR, bit, "else"); }));
    EXPECT_FALSE(WentOn(c));
    c->hitrect_ex = 40;
    EXPECT_EQ(WentOn(c), bit == 4);
  }
}

// Held matches a fresh press, up a fresh release, and the direction's
// repeat pulse counts as held.
TEST_F(CommandTest, IfKeyMatchesTheStateOfAKey) {
  auto keyTest = [&](u8 key, u8 state) {
    return Runner(Conditional([&](ChAsm& a) { a.Op(IF_KEY, key, state, "else"); }));
  };
  const u8 button0 = KEY_BUTTON0;
  Keys({DIK_V});  // button 0 pressed this frame
  EXPECT_TRUE(WentOn(keyTest(button0, KEY_HELD)));
  EXPECT_TRUE(WentOn(keyTest(button0, KEY_PRESSED)));
  EXPECT_FALSE(WentOn(keyTest(button0 + 1, KEY_HELD)));
  Keys({DIK_V});  // held
  EXPECT_FALSE(WentOn(keyTest(button0, KEY_PRESSED)));
  EXPECT_TRUE(WentOn(keyTest(button0, KEY_HELD)));
  Keys({});  // released this frame
  EXPECT_TRUE(WentOn(keyTest(button0, KEY_UP)));
  EXPECT_TRUE(WentOn(keyTest(button0, KEY_RELEASED)));
  EXPECT_FALSE(WentOn(keyTest(button0, KEY_HELD)));

  for (int frame = 0; frame < 19; ++frame) Keys({DIK_LEFT});
  ASSERT_EQ(GetDirState(), INPUT_REPEAT);
  EXPECT_TRUE(WentOn(keyTest(KEY_DIRECTION, KEY_HELD)));
  EXPECT_FALSE(WentOn(keyTest(KEY_DIRECTION, KEY_PRESSED)));
}

// The sword's magic costs the heroine its MP (sword 3: 12), through her mp
// value; short of it, or in a block of free magic, nothing is paid.
TEST_F(CommandTest, UseMpPaysTheSwordsMagic) {
  CChara* hero = Heroine(300, 200);
  GameFlags->SetNum(NUM_eq_sword, 3);
  CChara* c = Runner(Conditional([](ChAsm& a) { a.Op(USE_MP, "else"); }));
  GameFlags->SetBit(BIT_NO_MAGIC, true);
  hero->mp = 20;
  EXPECT_TRUE(WentOn(c));
  EXPECT_EQ(hero->mp, 8);
  EXPECT_EQ(GameFlags->GetNum(NUM_MP), 8);
  EXPECT_EQ(GameFlags->GetNum(NUM_MP_USED), 12);
  EXPECT_FALSE(GameFlags->GetBit(BIT_NO_MAGIC));

  EXPECT_FALSE(WentOn(c));  // 8 is short of 12
  EXPECT_EQ(hero->mp, 8);

  world().map.mapflug |= MAPFLUG_FREE_MAGIC;
  EXPECT_TRUE(WentOn(c));
  EXPECT_EQ(hero->mp, 8);
}

TEST_F(CommandTest, IfPlayerFrameflagJumpsWhileTheHeroineHasIt) {
  FrameFileDesc frames;
  frames.frames.push_back(charatest::Frame());
  frames.frames.push_back(charatest::Frame());
  frames.frames[1].actionFlags = 0x100;
  Entry(CODE_PLAYER, PLAYER_ENTRY_SLOT, frames);
  CChara* hero = Make(CODE_PLAYER);
  CChara* c = Runner(Conditional([](ChAsm& a) { a.Op(IF_PLAYER_FRAMEFLAG, "else"); }));
  EXPECT_TRUE(WentOn(c));
  hero->SetFrame(1, 1);
  EXPECT_FALSE(WentOn(c));
}

// Goes on while the target faces the record within the half-angle; jumps
// without a target.
TEST_F(CommandTest, IfFacingLooksAtTheTargetsFacing) {
  CChara* c = Runner(Conditional([](ChAsm& a) { a.Op(IF_FACING, 256, "else"); }));
  EXPECT_FALSE(WentOn(c));
  CChara* o = Other(200, 200);  // right of the record
  c->target = o;
  struct Case {
    u32 direc;
    bool on;
  };
  for (Case k :
       {Case{1536, true}, Case{1536 + 200, true}, Case{1536 - 300, false}, Case{512, false}}) {
    o->direc = k.direc;
    EXPECT_EQ(WentOn(c), k.on) << k.direc;
  }
}

// Naming a target that is not there, or a key or state that does not
// exist, is the game's fatal error.
TEST_F(CommandTest, ConditionsOnWhatIsNotThereAreFatal) {
  struct Case {
    const char* what;
    ChAsm code;
    const char* text;
  };
  const Case cases[] = {
      {"IF on the target's value",
       Conditional([](ChAsm& a) { a.Op(IF, Tgt(V::statA), LT, 0, "else"); }),
       "IF命令で対象を指定しましたが、対象がいません。キャラ40, アドレス0"},
      {"IF_MOTION on the target's motion",
       Conditional([](ChAsm& a) { a.Op(IF_MOTION, OF_TARGET, MOTION_IS, "else"); }),
       "IF_MOTION命令で対象を指定しましたが、対象がいません。キャラ40, アドレス0"},
      {"IF_FRAMEFLAG on the target's frame", Conditional([](ChAsm& a) {
         a.Op(IF_FRAMEFLAG, Operand{0x80, 1}, "else");
       }),
       "IF_FRAMEFLAG命令で対象を指定しましたが、対象がいません。キャラ40, アドレス0"},
      {"IF_FRAMEFLAG2 on the target's frame", Conditional([](ChAsm& a) {
         a.Op(IF_FRAMEFLAG2, Operand{0x80, 1}, "else");
       }),
       "IF_FRAMEFLAG2命令で対象を指定しましたが、対象がいません。キャラ40, アドレス0"},
      {"IF_MOTION_OK on the target's frame", Conditional([](ChAsm& a) {
         a.Op(IF_MOTION_OK, Operand{0x80, 1}, "else");
       }),
       "IF_MOTION_OK命令で対象を指定しましたが、対象がいません。キャラ40, アドレス0"},
      {"IF_KEY of key 2", Conditional([](ChAsm& a) { a.Op(IF_KEY, 2, 1, "else"); }),
       "IF_KEY命令で指定したキー 2, 状態 1 がおかしいです。キャラ40, アドレス0"},
      {"IF_KEY of key 8", Conditional([](ChAsm& a) { a.Op(IF_KEY, 8, 1, "else"); }),
       "IF_KEY命令で指定したキー 8, 状態 1 がおかしいです。キャラ40, アドレス0"},
      {"IF_KEY of state 5", Conditional([](ChAsm& a) { a.Op(IF_KEY, 4, 5, "else"); }),
       "IF_KEY命令で指定したキー 4, 状態 5 がおかしいです。キャラ40, アドレス0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CChara* c = Runner(k.code);
    EXPECT_EQ(FatalText([&] { c->RunCode(); }), k.text);
  }
}

}  // namespace
