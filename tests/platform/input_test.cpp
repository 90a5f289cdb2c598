// The kit's keyboard and joystick snapshot: the DirectInput key table, the
// injected state the tests drive the game with, and the devices themselves.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/dik.h"
#include "platform/dik_scancodes.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "platform/virtual_pad.h"

namespace {

using KitInternal::DikKeyName;
using KitInternal::DikToScancode;

// Every code of platform/dik.h and the key SDL calls it.
const struct {
  int dik;
  const char* key;
} kKeys[] = {
    {DIK_ESCAPE, "Escape"},
    {DIK_1, "1"},
    {DIK_2, "2"},
    {DIK_3, "3"},
    {DIK_4, "4"},
    {DIK_5, "5"},
    {DIK_6, "6"},
    {DIK_7, "7"},
    {DIK_8, "8"},
    {DIK_9, "9"},
    {DIK_0, "0"},
    {DIK_MINUS, "-"},
    {DIK_EQUALS, "="},
    {DIK_BACK, "Backspace"},
    {DIK_TAB, "Tab"},
    {DIK_Q, "Q"},
    {DIK_W, "W"},
    {DIK_E, "E"},
    {DIK_R, "R"},
    {DIK_T, "T"},
    {DIK_Y, "Y"},
    {DIK_U, "U"},
    {DIK_I, "I"},
    {DIK_O, "O"},
    {DIK_P, "P"},
    {DIK_LBRACKET, "["},
    {DIK_RBRACKET, "]"},
    {DIK_RETURN, "Return"},
    {DIK_LCONTROL, "Left Ctrl"},
    {DIK_A, "A"},
    {DIK_S, "S"},
    {DIK_D, "D"},
    {DIK_F, "F"},
    {DIK_G, "G"},
    {DIK_H, "H"},
    {DIK_J, "J"},
    {DIK_K, "K"},
    {DIK_L, "L"},
    {DIK_SEMICOLON, ";"},
    {DIK_APOSTROPHE, "'"},
    {DIK_GRAVE, "`"},
    {DIK_LSHIFT, "Left Shift"},
    {DIK_BACKSLASH, "\\"},
    {DIK_Z, "Z"},
    {DIK_X, "X"},
    {DIK_C, "C"},
    {DIK_V, "V"},
    {DIK_B, "B"},
    {DIK_N, "N"},
    {DIK_M, "M"},
    {DIK_COMMA, ","},
    {DIK_PERIOD, "."},
    {DIK_SLASH, "/"},
    {DIK_RSHIFT, "Right Shift"},
    {DIK_MULTIPLY, "Keypad *"},
    {DIK_LMENU, "Left Alt"},
    {DIK_SPACE, "Space"},
    {DIK_CAPITAL, "CapsLock"},
    {DIK_F1, "F1"},
    {DIK_F2, "F2"},
    {DIK_F3, "F3"},
    {DIK_F4, "F4"},
    {DIK_F5, "F5"},
    {DIK_F6, "F6"},
    {DIK_F7, "F7"},
    {DIK_F8, "F8"},
    {DIK_F9, "F9"},
    {DIK_F10, "F10"},
    {DIK_NUMLOCK, "Numlock"},
    {DIK_SCROLL, "ScrollLock"},
    {DIK_NUMPAD7, "Keypad 7"},
    {DIK_NUMPAD8, "Keypad 8"},
    {DIK_NUMPAD9, "Keypad 9"},
    {DIK_SUBTRACT, "Keypad -"},
    {DIK_NUMPAD4, "Keypad 4"},
    {DIK_NUMPAD5, "Keypad 5"},
    {DIK_NUMPAD6, "Keypad 6"},
    {DIK_ADD, "Keypad +"},
    {DIK_NUMPAD1, "Keypad 1"},
    {DIK_NUMPAD2, "Keypad 2"},
    {DIK_NUMPAD3, "Keypad 3"},
    {DIK_NUMPAD0, "Keypad 0"},
    {DIK_DECIMAL, "Keypad ."},
    {DIK_F11, "F11"},
    {DIK_F12, "F12"},
    {DIK_NUMPADENTER, "Keypad Enter"},
    {DIK_RCONTROL, "Right Ctrl"},
    {DIK_DIVIDE, "Keypad /"},
    {DIK_RMENU, "Right Alt"},
    {DIK_HOME, "Home"},
    {DIK_UP, "Up"},
    {DIK_PRIOR, "PageUp"},
    {DIK_LEFT, "Left"},
    {DIK_RIGHT, "Right"},
    {DIK_END, "End"},
    {DIK_DOWN, "Down"},
    {DIK_NEXT, "PageDown"},
    {DIK_INSERT, "Insert"},
    {DIK_DELETE, "Delete"},
};

// Each listed code must read back its SDL key name and map to a scancode no other listed code
// uses. Every other code, from -1 up to and including kDikCodes, must map to scancode 0, so both
// ends just outside the table are probed too.
TEST(DikTableTest, EveryCodeReadsItsOwnKeyAndNoOtherCodeReadsAny) {
  std::set<int> codes, scancodes;
  for (const auto& k : kKeys) {
    EXPECT_STREQ(DikKeyName(k.dik), k.key) << "code 0x" << std::hex << k.dik;
    // std::set::insert returns false in .second when the value is already present, so two codes
    // sharing one scancode fail here and report the second code.
    EXPECT_TRUE(scancodes.insert(DikToScancode(k.dik)).second) << "code 0x" << std::hex << k.dik;
    codes.insert(k.dik);
  }
  for (int dik = -1; dik <= KitInternal::kDikCodes; ++dik) {
    if (!codes.count(dik)) {
      EXPECT_EQ(DikToScancode(dik), 0) << "code 0x" << std::hex << dik;
    }
  }
}

class InputTest : public ::testing::Test {
 protected:
  // Injection is switched on only after Initialize succeeds. The keys and joystick are then
  // emptied and a Refresh taken, so each test starts from an empty snapshot rather than one left
  // by an earlier test.
  void SetUp() override {
    ASSERT_TRUE(KitInput::Initialize());
    KitTesting::SetInjectedInput(true);
    KitTesting::ClearKeys();
    KitTesting::SetJoystick(nullptr);
    KitInput::Refresh();
  }
  // Injection is switched off and the injected state emptied before Finalize, so tests that read
  // the real devices do not inherit these keys or this pad.
  void TearDown() override {
    KitTesting::SetInjectedInput(false);
    KitTesting::ClearKeys();
    KitTesting::SetJoystick(nullptr);
    KitInput::Finalize();
  }
};

// KitTesting::SetKey only changes the injected state, while IsKeyDown reads the snapshot taken by
// the last Refresh. A key set after a Refresh therefore reads up until the next one.
TEST_F(InputTest, InjectedKeysAreSeenFromTheNextRefresh) {
  KitTesting::SetKey(DIK_LEFT, true);
  KitTesting::SetKey(DIK_RCONTROL, true);
  KitTesting::SetKey(-1, true);  // ignored
  KitTesting::SetKey(256, true);
  EXPECT_FALSE(KitInput::IsKeyDown(DIK_LEFT));
  KitInput::Refresh();
  EXPECT_TRUE(KitInput::IsKeyDown(DIK_LEFT));
  EXPECT_TRUE(KitInput::IsKeyDown(DIK_RCONTROL));
  EXPECT_FALSE(KitInput::IsKeyDown(DIK_LCONTROL));
  // 100000 probes far past the table, next to the two codes just outside it.
  for (int code : {-1, 256, 100000}) EXPECT_FALSE(KitInput::IsKeyDown(code)) << code;

  KitTesting::SetKey(DIK_LEFT, false);
  KitInput::Refresh();
  EXPECT_FALSE(KitInput::IsKeyDown(DIK_LEFT));
  EXPECT_TRUE(KitInput::IsKeyDown(DIK_RCONTROL));
  KitTesting::ClearKeys();
  EXPECT_TRUE(KitInput::IsKeyDown(DIK_RCONTROL));  // the snapshot holds until the next Refresh
  KitInput::Refresh();
  EXPECT_FALSE(KitInput::IsKeyDown(DIK_RCONTROL));
}

// The injected pad follows the same rule as the keys: GetJoystick reports it only after a Refresh
// has copied it into the snapshot, and stops reporting it after the Refresh that follows its
// removal.
TEST_F(InputTest, InjectedJoystickComesAndGoesWithRefresh) {
  JoystickState pad;
  pad.x = -65535;
  pad.y = 20000;
  pad.buttons[0] = 0x80;
  pad.buttons[15] = 0x80;
  JoystickState out;
  out.x = 7;

  KitTesting::SetJoystick(&pad);
  EXPECT_FALSE(KitInput::GetJoystick(0, &out));
  KitInput::Refresh();
  ASSERT_TRUE(KitInput::GetJoystick(0, &out));
  EXPECT_EQ(out.x, -65535);
  EXPECT_EQ(out.y, 20000);
  EXPECT_EQ(out.buttons[0], 0x80);
  EXPECT_EQ(out.buttons[1], 0);
  EXPECT_EQ(out.buttons[15], 0x80);
  // A null output pointer is accepted, so the return value alone tells whether pad 0 is present.
  EXPECT_TRUE(KitInput::GetJoystick(0, nullptr));

  // Only pad 0 exists; an absent pad reads all zero.
  for (i32 index : {1, -1}) {
    // out is first filled with the nonzero pad, so the zero checks prove GetJoystick cleared it
    // rather than leaving it untouched.
    out = pad;
    EXPECT_FALSE(KitInput::GetJoystick(index, &out)) << index;
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.buttons[0], 0);
  }
  KitTesting::SetJoystick(nullptr);
  KitInput::Refresh();
  out = pad;
  EXPECT_FALSE(KitInput::GetJoystick(0, &out));
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 0);
  EXPECT_EQ(out.buttons[15], 0);
}

// With injection off, Refresh reads the real keyboard, and every code below kDikCodes must read
// up, including the injected Space. UpdatePads is only run here; nothing it returns is checked.
TEST_F(InputTest, DevicesWithNothingPressedReadAllUp) {
  KitTesting::SetKey(DIK_SPACE, true);  // injected state no longer counts
  KitTesting::SetInjectedInput(false);
  KitInput::Refresh();
  for (int dik = 0; dik < KitInternal::kDikCodes; ++dik) {
    EXPECT_FALSE(KitInput::IsKeyDown(dik)) << dik;
  }
  KitInput::UpdatePads();
}

// The joystick path proper, over a pad that exists only inside SDL.
class DevicePadTest : public ::testing::Test {
 protected:
  // SetUp refuses to run when pad 0 is already present, so every pad these tests read is the
  // virtual one they attach.
  void SetUp() override {
    ASSERT_TRUE(KitInput::Initialize());
    KitInput::Refresh();
    ASSERT_FALSE(KitInput::GetJoystick(0, nullptr)) << "a real pad is plugged in";
  }
  void TearDown() override {
    // The virtual pad is detached in TearDown as well, so a test that fails before unplugging does
    // not leave a pad behind for the next test.
    KitInternal::DetachVirtualPad();
    KitInput::Finalize();
  }
  // EXPECT rather than ASSERT is used because gtest's ASSERT macros need a function returning
  // void, and Read returns the state.
  static JoystickState Read() {
    JoystickState out;
    EXPECT_TRUE(KitInput::GetJoystick(0, &out));
    return out;
  }
};

// Each axis is driven alone through the table, with the other held at 0, so a value leaking from
// one axis into the other is caught.
TEST_F(DevicePadTest, PlugInScaleAxesAndUnplug) {
  ASSERT_TRUE(KitInternal::AttachVirtualPad(false));
  const struct {
    i16 raw;
    i32 scaled;
  } axes[] = {{0, 0},         {2048, 0},        {-2048, 0},     {2049, 2},
              {16384, 30583}, {-16384, -30583}, {32767, 65535}, {-32768, -65535}};
  for (const auto& a : axes) {
    KitInternal::SetVirtualPadAxes(a.raw, 0);
    KitInput::Refresh();
    EXPECT_EQ(Read().x, a.scaled) << a.raw;
    EXPECT_EQ(Read().y, 0) << a.raw;
    KitInternal::SetVirtualPadAxes(0, a.raw);
    KitInput::Refresh();
    EXPECT_EQ(Read().x, 0) << a.raw;
    EXPECT_EQ(Read().y, a.scaled) << a.raw;
  }
  KitInternal::SetVirtualPadAxes(0, 0);
  KitInternal::SetVirtualPadButton(0, true);
  KitInternal::SetVirtualPadButton(15, true);
  // The stick is centred here, so the full deflection read below comes from the hat alone.
  KitInternal::SetVirtualPadHat(true, false, false, true);
  KitInput::Refresh();
  JoystickState pad = Read();
  EXPECT_EQ(pad.x, -65535);  // the hat pushes the stick all the way
  EXPECT_EQ(pad.y, 65535);
  // Only buttons 0 and 15 may read pressed, matching the two set above.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pad.buttons[i] != 0, i == 0 || i == 15) << i;

  KitInternal::DetachVirtualPad();
  KitInput::Refresh();
  // After unplugging, the call fails and clears the output, just as it does for an absent injected
  // pad.
  EXPECT_FALSE(KitInput::GetJoystick(0, &pad));
  EXPECT_EQ(pad.buttons[0], 0);
}

TEST_F(DevicePadTest, ControllerButtonsComeInDirectInputOrder) {
  // With true passed, the pad is attached as a controller rather than as a plain joystick.
  ASSERT_TRUE(KitInternal::AttachVirtualPad(true));
  // SDL's controller buttons: 0 A, 4 Back, 6 Start, 9 left shoulder, 14 d-pad right.
  for (int button : {0, 4, 6, 9, 14}) KitInternal::SetVirtualPadButton(button, true);
  KitInput::Refresh();
  const JoystickState pad = Read();
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(pad.buttons[i] != 0, i == 0 || i == 4 || i == 6 || i == 7) << i;
  EXPECT_EQ(pad.x, 65535);
  EXPECT_EQ(pad.y, 0);
}

}  // namespace
