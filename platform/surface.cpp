// CSurface: an off-screen render target the size of the screen, drawn into
// with Kit3D::SetRenderTarget and copied to the back buffer unfiltered.

#include <SDL.h>

#include "platform/draw_internal.h"
#include "platform/kit3d.h"
#include "platform/kit_testing.h"

namespace KitDraw {

SDL_Texture* SurfaceTexture(Surface* surface) {
  Device& d = Dev();
  if (!DeviceReady() || surface->width <= 0 || surface->height <= 0) return nullptr;
  if (surface->gpu && surface->gpuGeneration == d.generation) return surface->gpu;
  // Made under an older renderer (or never): that copy went with it.
  surface->gpu = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   surface->width, surface->height);
  surface->gpuGeneration = d.generation;
  if (!surface->gpu) return nullptr;
  // Copied as it stands, pixel for pixel.
  SDL_SetTextureBlendMode(surface->gpu, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(surface->gpu, SDL_ScaleModeNearest);
  SDL_Texture* previous = SDL_GetRenderTarget(d.renderer);
  SDL_SetRenderTarget(d.renderer, surface->gpu);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  SDL_SetRenderTarget(d.renderer, previous);
  return surface->gpu;
}

}  // namespace KitDraw

CSurface* CSurface::CreateRenderTarget(i32 width, i32 height, i32 /*format*/) {
  auto* surface = new KitDraw::Surface;
  surface->width = width;
  surface->height = height;
  KitDraw::SurfaceTexture(surface);
  return surface;
}

void CSurface::AddRef(CSurface* surface) {
  if (surface) ++KitDraw::AsSurface(surface)->refs;
}

void CSurface::Release(CSurface* surface) {
  if (!surface) return;
  KitDraw::Surface* s = KitDraw::AsSurface(surface);
  if (--s->refs > 0) return;
  KitDraw::Device& d = KitDraw::Dev();
  if (d.target == surface) Kit3D::ResetRenderTarget();
  if (s->gpu && s->gpuGeneration == d.generation && d.renderer) SDL_DestroyTexture(s->gpu);
  delete s;
}

namespace KitTesting {

bool ReadSurface(CSurface* surface, std::vector<u32>& argb) {
  argb.clear();
  if (!surface) return false;
  KitDraw::Surface* s = KitDraw::AsSurface(surface);
  return KitDraw::ReadTarget(KitDraw::SurfaceTexture(s), s->width, s->height, argb);
}

}  // namespace KitTesting
