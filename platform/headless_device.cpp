// The drawing device without a window, for tests and benchmarks.

#include <SDL.h>

#include "platform/draw_internal.h"
#include "platform/kit_internal.h"
#include "platform/kit_testing.h"

namespace {
bool g_startedVideo = false;  // OpenHeadlessDevice started the video system itself
}

namespace KitTesting {

// SDL reads these hints when the video system starts and the renderer is made, so they must be set
// before either.
void UseHeadlessDrivers() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

void UseDisplayDrivers() {
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

bool OpenHeadlessDevice() {
  UseHeadlessDrivers();
  // Video is started here only when nobody has started it, so CloseHeadlessDevice quits only what
  // it started.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (!Kit3D::Initialize()) return false;
    g_startedVideo = true;
  }
  // Each new headless device starts with no recorded frames and a present count of zero.
  KitDraw::ResetRecording();
  return KitInternal::CreateDevice(nullptr, true);
}

void CloseHeadlessDevice() {
  KitInternal::ReleaseDevice();
  if (g_startedVideo) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_startedVideo = false;
  }
}

}  // namespace KitTesting
