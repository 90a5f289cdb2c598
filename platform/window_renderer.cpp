// A window and its renderer made so that the window is made once. SDL's
// accelerated renderers destroy a window and make another when its flags
// differ from what they need, and so does a software renderer left to draw
// through a texture, which makes an accelerated renderer of its own on the
// window. The game's window and the question box's are both made this way.

#include <SDL.h>

#include <cstring>

#include "platform/kit_internal.h"

namespace {

int RenderDriverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

namespace KitInternal {

// OpenGL is asked for from the start; without it the window is a plain one
// for the software renderer.
SDL_Window* CreateHiddenWindow(const char* title, int x, int y, int width, int height, u32 flags) {
  flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* w = nullptr;
  if (!Headless()) w = SDL_CreateWindow(title, x, y, width, height, flags | SDL_WINDOW_OPENGL);
  if (!w) w = SDL_CreateWindow(title, x, y, width, height, flags);
  return w;
}

// The renderer is named, never left to SDL's choice: every other accelerated
// renderer (and one chosen by the environment's hint) would remake the
// window. An OpenGL window gets the OpenGL renderer; the software renderer is
// the fallback, drawing through the window's own X framebuffer rather than a
// texture one.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  constexpr Uint32 kFlags = SDL_RENDERER_TARGETTEXTURE;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) {
    const int gl = RenderDriverIndex("opengl");
    if (gl >= 0) {
      if (SDL_Renderer* r = SDL_CreateRenderer(window, gl, kFlags | SDL_RENDERER_ACCELERATED)) {
        return r;
      }
    }
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, RenderDriverIndex("software"), kFlags | SDL_RENDERER_SOFTWARE);
}

}  // namespace KitInternal
