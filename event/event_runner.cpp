// The runners of the event and death modes. The event runner makes the
// manager on an event's first frame, steps, updates and draws it every frame
// and deletes it when the script ends or a command changed the mode.

#include <cstring>

#include "app/mode_request.h"
#include "event/event_manager.h"
#include "field/event_world.h"
#include "screens/hud/status_hud.h"

namespace {

// Steps a frame runs while the skip input is held and no window is shown.
constexpr int kSkipSteps = 4;
constexpr i32 kDeathShake = 15;
constexpr const char* kDeathEvent = "etc_death.dat";

}  // namespace

bool CStatusHud::RunEventMode() {
  bool finished = false;
  event.Run(
      [&] {
        // The request's name fills its field, possibly without an end.
        char name[sizeof CurrentRequest.name + 1] = {};
        std::memcpy(name, CurrentRequest.name, sizeof CurrentRequest.name);
        return new CEventManager(skin, static_cast<i32>(CurrentRequest.param), name);
      },
      [&](CEventManager& m) {
        const int steps = (m.IsSkipHeld() && m.GetWindowKind() == WINDOW_NONE) ? kSkipSteps : 1;
        for (int i = 0; i < steps; ++i) {
          finished = m.Step() != 0;
          m.Update();
          if (finished || CurrentRequest.mode != EV || m.GetWindowKind() != WINDOW_NONE) break;
        }
        m.Draw();
        return finished || CurrentRequest.mode != EV;
      });
  return finished;
}

// One frame of the field shaking, then the death event.
bool CStatusHud::RunDeathMode() {
  EventWorld::SetShake(kDeathShake);
  PendingRequest = ModeRequest{};
  PendingRequest.mode = EV;
  PendingRequest.param = static_cast<u32>(-1);
  std::strncpy(PendingRequest.name, kDeathEvent, sizeof PendingRequest.name);
  EventWorld::DrawField();
  EventWorld::DrawHud(0);
  return true;
}
