#pragma once
// A world for the chara-command tests: the character fixture with all four
// math tables, injected input, and a runner that loads a listing as the code
// of one entry and makes a character of it at (100, 200).

#include <initializer_list>

#include "app/input.h"
#include "app/sound.h"
#include "field/chara/chara_code.h"
#include "field/spawn/spawn.h"
#include "field/chara/value_functions.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "tests/field/chara/chara_fixture.h"

namespace cmdtest {

using fieldtest::FatalText;

constexpr u8 kCode = 0x40;  // the code of the character under test
constexpr u8 kOther = 0x41;

// A listing that records which way a conditional went: statE := 1 when it
// went on, 2 when it jumped to "else". `cond` emits the conditional with the
// label "else".
template <typename F>
chasm::ChAsm Conditional(F cond) {
  chasm::ChAsm a;
  cond(a);
  a.Op(chasm::SET, chasm::V::statE, 1).Op(chasm::STOP);
  a.Label("else").Op(chasm::SET, chasm::V::statE, 2).Op(chasm::STOP);
  return a;
}

class CommandTest : public charatest::CharaTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CharaTest::SetUp());
    KitTesting::SetInjectedInput(true);
    ResetInput();
    Keys({});
  }
  void TearDown() override {
    KitTesting::ClearKeys();
    KitInput::Refresh();
    KitTesting::SetInjectedInput(false);
    ResetInput();
    ResetMusic();
    BossChara = nullptr;
    CharaTest::TearDown();
  }

  // One input frame with exactly these keys held.
  static void Keys(std::initializer_list<int> held) {
    KitTesting::ClearKeys();
    for (int k : held) KitTesting::SetKey(k, true);
    KitInput::Refresh();
    UpdateInput();
  }

  // A character of code kCode running `code` (its entry loaded afresh, which
  // removes the characters of the last one).
  CChara* Runner(const chasm::ChAsm& code) {
    FrameFileDesc frames;
    frames.frames.push_back(charatest::Frame());
    return Runner(code, frames);
  }
  CChara* Runner(const chasm::ChAsm& code, const FrameFileDesc& frames) {
    Entry(kCode, -1, frames, code);
    return Make(kCode);
  }
  // Another character at (x, y), of an entry that only stands.
  CChara* Other(f32 x, f32 y, u16 flugHit = 0) {
    if (world().FindEntry(kOther) < 0) Entry(kOther, -1);
    CChara* o = world().CreateChara(kOther, 0, x, y, 0.0f, nullptr, 0);
    EXPECT_NE(o, nullptr);
    if (o) CallValueFunc(o, VAL_flug_hit, flugHit);
    return o;
  }
  // The heroine, standing, at (x, y).
  CChara* Heroine(f32 x, f32 y) {
    Entry(CODE_PLAYER, PLAYER_ENTRY_SLOT);
    return world().CreateChara(CODE_PLAYER, 0, x, y, 0.0f, nullptr, 0);
  }
};

}  // namespace cmdtest
