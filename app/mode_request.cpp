/*
 * Holds the current and pending mode requests and the rules that fill them. A request replaces
 * only one of a lower mode, so in one frame DEATH (8) wins over EV (4). The pending slot waits
 * until AdvanceModeRequest moves it into the current one.
 */
#include "app/mode_request.h"

#include <cstring>

ModeRequest CurrentRequest;
ModeRequest PendingRequest;

namespace {
void Fill(ModeRequest& r, i32 mode, u32 param, i32 delay, const char* name) {
  r.mode = mode;
  r.param = param;
  r.delay = delay;
  if (name) {
    // Always terminated; a longer name is cut.
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.name[sizeof r.name - 1] = '\0';
  }
}
}  // namespace

void RequestMode(i32 mode, u32 param, i32 delay, const char* name) {
  if (mode > CurrentRequest.mode) Fill(CurrentRequest, mode, param, delay, name);
}

void QueueMode(i32 mode, u32 param, i32 delay, const char* name) {
  // While the field runs, any mode is taken at once, even one lower than the pending mode.
  if (CurrentRequest.mode == NONE) {
    Fill(CurrentRequest, mode, param, delay, name);
  } else if (mode > PendingRequest.mode) {
    Fill(PendingRequest, mode, param, delay, name);
  }
}

void AdvanceModeRequest() {
  CurrentRequest.mode = PendingRequest.mode;
  CurrentRequest.param = PendingRequest.param;
  CurrentRequest.delay = PendingRequest.delay;
  std::memcpy(CurrentRequest.name, PendingRequest.name, sizeof CurrentRequest.name);
  // Clearing after the copy leaves pending at NONE, so any later queued mode above 0 fills it.
  PendingRequest = ModeRequest{};
}

void ClearModeRequests() {
  CurrentRequest = ModeRequest{};
  PendingRequest = ModeRequest{};
}
