// The drawing device: the renderer and its 640x480 back buffer. Headless runs
// draw with the software renderer into a surface of their own; a window made
// for OpenGL gets the OpenGL renderer, any other the software one.

#include <SDL.h>

#include "platform/draw_internal.h"
#include "platform/kit_internal.h"

namespace KitDraw {

namespace {
Device g_device;
}

Device& Dev() { return g_device; }
bool DeviceReady() { return g_device.renderer != nullptr && g_device.backBuffer != nullptr; }

void SelectTarget(SDL_Texture* texture) {
  if (!g_device.renderer) return;
  SDL_SetRenderTarget(g_device.renderer, texture ? texture : g_device.backBuffer);
}

void RestoreTarget() {
  SDL_Texture* texture = nullptr;
  if (g_device.target) texture = SurfaceTexture(AsSurface(g_device.target));
  SelectTarget(texture);
}

bool ReadTarget(SDL_Texture* texture, i32 width, i32 height, std::vector<u32>& argb) {
  argb.clear();
  if (!DeviceReady() || !texture) return false;
  argb.assign(static_cast<size_t>(width) * height, 0);
  SelectTarget(texture);
  int rc = SDL_RenderReadPixels(g_device.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                                width * 4);
  RestoreTarget();
  if (rc != 0) {
    argb.clear();
    return false;
  }
  return true;
}

SDL_BlendMode BlendModeFor(i32 type) {
  switch (type) {
    case 2:
      return SDL_BLENDMODE_ADD;  // source scaled by its alpha, added
    case 4:
      return SDL_BLENDMODE_MUL;  // keeps alpha, so transparent texels change nothing
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

}  // namespace KitDraw

namespace KitInternal {

bool CreateDevice(SDL_Window* window, bool /*windowed*/) {
  ReleaseDevice();
  KitDraw::Device& d = KitDraw::Dev();
  d.window = window;
  d.headless = window == nullptr || Headless();
  if (d.headless) {
    d.headlessSurface = SDL_CreateRGBSurfaceWithFormat(
        0, KitDraw::kScreenWidth, KitDraw::kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (d.headlessSurface) d.renderer = SDL_CreateSoftwareRenderer(d.headlessSurface);
  } else {
    d.renderer = CreateWindowRenderer(window);
  }
  if (d.renderer) {
    d.backBuffer = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     KitDraw::kScreenWidth, KitDraw::kScreenHeight);
  }
  if (!d.backBuffer) {
    SDL_Log("drawing device: %s", SDL_GetError());
    ReleaseDevice();
    return false;
  }
  ++d.generation;
  // The back buffer is copied as it stands when shown; its alpha means nothing.
  SDL_SetTextureBlendMode(d.backBuffer, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(d.backBuffer, SDL_ScaleModeLinear);
  d.target = nullptr;
  KitDraw::SelectTarget(nullptr);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  Kit3D::SetDefaultRenderStates();
  return true;
}

void ReleaseDevice() {
  KitDraw::Device& d = KitDraw::Dev();
  // Destroying the renderer destroys every texture made with it; the handles
  // still alive notice by the generation and make new copies if drawn again.
  if (d.renderer) {
    SDL_SetRenderTarget(d.renderer, nullptr);
    if (d.backBuffer) SDL_DestroyTexture(d.backBuffer);
    SDL_DestroyRenderer(d.renderer);
  }
  if (d.headlessSurface) SDL_FreeSurface(d.headlessSurface);
  if (d.renderer) ++d.generation;
  d.renderer = nullptr;
  d.headlessSurface = nullptr;
  d.backBuffer = nullptr;
  d.window = nullptr;
  d.target = nullptr;
}

bool DeviceExists() { return KitDraw::DeviceReady(); }

SDL_Renderer* Renderer() { return KitDraw::Dev().renderer; }

// SDL keeps its textures when the screen mode changes: losing the device only
// needs the drawing queued so far carried out, and a reset sets the current
// render target again in case the renderer dropped it.
void OnLostDevice() {
  if (KitDraw::DeviceReady()) SDL_RenderFlush(KitDraw::Dev().renderer);
}

void OnResetDevice() {
  if (!KitDraw::DeviceReady()) return;
  KitDraw::RestoreTarget();
}

// Present fits the back buffer to the window's size each time; only the
// window's viewport needs resetting.
void OnWindowResized() {
  if (!KitDraw::DeviceReady()) return;
  SDL_SetRenderTarget(KitDraw::Dev().renderer, nullptr);
  SDL_RenderSetViewport(KitDraw::Dev().renderer, nullptr);
  KitDraw::RestoreTarget();
}

}  // namespace KitInternal
