#pragma once
// The event manager inside its message window, frame by frame: the status
// display's world (status.bmp as the skin, the lookup tables, recorded
// quads), injected keys, and a manager on a script written for the test. A
// frame is what the event mode's runner does once: input, one step, the
// update and the drawing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input.h"
#include "app/key_assign.h"
#include "event/event_manager.h"
#include "platform/dik.h"
#include "platform/kit_input.h"
#include "platform/kit_testing.h"
#include "tests/screens/status_hud_fixture.h"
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
    manager_.reset();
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

  // Writes event\<name> and makes a manager on it with the display's skin.
  void Start(const evasm::EvAsm& script, const std::string& name = "test.dat") {
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(script.Assemble(&bytes, &error)) << error;
    Write("event/" + name, bytes);
    manager_ = std::make_unique<CEventManager>(hud().skin, -1, name.c_str());
  }
  CEventManager& m() { return *manager_; }

  // Holds a game button's key (or the skip key) from the next frame on.
  static void Hold(u8 button, bool down = true) { KitTesting::SetKey(GetKeyAssign(button), down); }
  static void HoldSkipKey(bool down = true) { KitTesting::SetKey(DIK_LCONTROL, down); }

  // One frame; true when the script has ended.
  bool Frame() {
    KitInput::Refresh();
    UpdateInput();
    const bool finished = m().Step() != 0;
    m().Update();
    m().Draw();
    Kit3D::Present(nullptr);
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

  std::unique_ptr<CEventManager> manager_;
};

}  // namespace eventtest
