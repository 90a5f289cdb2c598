#pragma once
// The event manager inside its message window, frame by frame: the status
// display's world (status.bmp as the skin, the lookup tables, recorded
// quads), injected keys, and the event mode on a script written for the
// test. A frame is the game's: input, then the event mode's runner (four
// steps and updates while the skip key or the menu button is held and no
// window is shown, one otherwise) and the drawing.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/key_assign.h"
#include "app/mode_request.h"
#include "event/event_manager.h"
#include "platform/dik.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "tests/screens/hud/status_hud_fixture.h"
#include "tools/lib/event_asm.h"
#include "tools/lib/testdata.h"

namespace eventtest {

using fieldtest::FatalText;
using KitTesting::QuadRecord;

class EventWindowTest : public hudtest::HudTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HudTest::SetUp());
    KitTesting::SetInjectedInput(true);
    ReleaseInput();
    ResetKeyAssign();
  }
  void TearDown() override {
    hud().event.Reset();
    ClearModeRequests();
    ReleaseInput();
    KitTesting::SetInjectedInput(false);
    HudTest::TearDown();
  }

  static void ReleaseInput() {
    KitTesting::ClearKeys();
    KitTesting::SetJoystick(nullptr);
    KitInput::Refresh();
    ResetInput();
  }

  // Ends the running event, writes event\<name> and requests it as the
  // event mode. The manager the runner's first frame would make is made now,
  // so a test may set its state before the first frame.
  void Start(const evasm::EvAsm& script, const std::string& name = "test.dat") {
    hud().event.Reset();
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(script.Assemble(&bytes, &error)) << error;
    Write("event/" + name, bytes);
    ClearModeRequests();
    RequestMode(EV, static_cast<u32>(-1), 0, name.c_str());
    hud().event.Run([&] { return new CEventManager(hud().skin, -1, name.c_str()); },
                    [](CEventManager&) { return false; });
  }
  // The running event's manager; the runner deletes it in the frame its
  // script ends.
  CEventManager& m() {
    if (!hud().event) throw std::logic_error("no event is running");
    return *hud().event.Get();
  }

  // Holds a game button's key (or the skip key) from the next frame on.
  static void Hold(u8 button, bool down = true) { KitTesting::SetKey(GetKeyAssign(button), down); }
  static void HoldSkipKey(bool down = true) { KitTesting::SetKey(DIK_LCONTROL, down); }

  // One frame; true when the script has ended. The game then hands over to
  // the pending mode, and a later frame is a fault of the test.
  bool Frame() {
    if (CurrentRequest.mode != EV) {
      ADD_FAILURE() << "a frame after the event has ended";
      return true;
    }
    KitInput::Refresh();
    UpdateInput();
    const bool finished = hud().RunEventMode();
    Kit3D::Present(nullptr);
    if (finished) AdvanceModeRequest();
    return finished;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until the script ends, -1 after max.
  int FramesToEnd(int max = 200) {
    for (int n = 1; n <= max; ++n) {
      if (Frame()) return n;
    }
    return -1;
  }

  // Frames until the script stands at offset pc, -1 after max. A STOP there
  // keeps the manager for the test to read.
  int FramesToReach(u32 pc, int max = 200) {
    for (int n = 1; n <= max; ++n) {
      Frame();
      if (m().pc == pc) return n;
    }
    return -1;
  }

  // The last frame's quads taken from one texture.
  static std::vector<QuadRecord> DrawnFrom(const CTexture* texture) {
    std::vector<QuadRecord> out;
    for (const QuadRecord& q : KitTesting::LastFrameQuads()) {
      if (q.texture == texture) out.push_back(q);
    }
    return out;
  }
  CTexture* SkinTexture() { return CSprite2D::GetTexture(hud().skin, 0); }

  // The test data set's face pictures, as loose files.
  void WriteFaces() {
    std::vector<PackItem> items;
    AddFaceFiles(&items);
    for (const PackItem& item : items) {
      std::string name = item.name;
      for (char& c : name) c = c == '\\' ? '/' : c;
      Write(name, item.data);
    }
  }
};

}  // namespace eventtest
