// Kit3D: scenes, clearing, showing the back buffer, render states and targets.

#include "platform/kit3d.h"

#include <SDL.h>

#include <algorithm>

#include "platform/draw_internal.h"
#include "platform/kit_internal.h"

namespace {

SDL_Rect ToSdlRect(const KitRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The part of the window the 640x480 picture fills when scaled to fit with
// black bars on the sides that are left over.
SDL_Rect Letterbox(int outW, int outH) {
  using KitDraw::kScreenHeight;
  using KitDraw::kScreenWidth;
  SDL_Rect r{0, 0, outW, outH};
  if (outW * kScreenHeight > outH * kScreenWidth) {
    r.w = outH * kScreenWidth / kScreenHeight;
    r.x = (outW - r.w) / 2;
  } else {
    r.h = outW * kScreenHeight / kScreenWidth;
    r.y = (outH - r.h) / 2;
  }
  return r;
}

}  // namespace

namespace Kit3D {

bool Initialize() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_Log("video: %s", SDL_GetError());
    return false;
  }
  return true;
}

void Finalize() {
  KitInternal::ReleaseDevice();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // SDL keeps per-thread storage (its error text) that only threads SDL
  // started free by themselves; the program may run on a thread of its own.
  SDL_TLSCleanup();
}

bool BeginScene() { return KitDraw::DeviceReady(); }

void EndScene() {}

void Clear(u32 flags, u32 color, f32 /*z*/, u32 /*stencil*/, const KitRect* rect) {
  if (!(flags & 1) || !KitDraw::DeviceReady() || KitDraw::RasterSkipped()) return;
  SDL_Renderer* r = KitDraw::Dev().renderer;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, color >> 24);
  if (rect) {
    SDL_Rect area = ToSdlRect(*rect);
    if (area.w > 0 && area.h > 0) SDL_RenderFillRect(r, &area);
  } else {
    SDL_RenderClear(r);
  }
}

void Present(const KitRect* /*rect*/) {
  if (!KitDraw::DeviceReady()) return;
  KitDraw::Device& d = KitDraw::Dev();
  // The frame's drawing is carried out now, not left queued in the renderer.
  SDL_RenderFlush(d.renderer);
  KitDraw::RecordPresent();
  if (d.headless) return;
  SDL_SetRenderTarget(d.renderer, nullptr);
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(d.renderer, &w, &h) == 0 && w > 0 && h > 0) {
    SDL_Rect dst = Letterbox(w, h);
    SDL_RenderCopy(d.renderer, d.backBuffer, nullptr, &dst);
  }
  SDL_RenderPresent(d.renderer);
  KitDraw::RestoreTarget();
}

void SetBlendType(i32 type) { KitDraw::Dev().blend = type; }
i32 GetBlendType() { return KitDraw::Dev().blend; }
void SetTextureFilter(i32 filter) { KitDraw::Dev().filter = filter; }
i32 GetTextureFilter() { return KitDraw::Dev().filter; }
void SetAlphaTest(bool on) { KitDraw::Dev().alphaTest = on; }

void SetDefaultRenderStates() {
  KitDraw::Device& d = KitDraw::Dev();
  d.blend = 1;
  d.filter = 0;
  d.alphaTest = true;
}

bool SetRenderTarget(CSurface* surface) {
  if (!surface || !KitDraw::DeviceReady()) return false;
  SDL_Texture* texture = KitDraw::SurfaceTexture(KitDraw::AsSurface(surface));
  if (!texture) return false;
  KitDraw::Dev().target = surface;
  KitDraw::SelectTarget(texture);
  return true;
}

void ResetRenderTarget() {
  KitDraw::Dev().target = nullptr;
  KitDraw::SelectTarget(nullptr);
}

void BlitToBackBuffer(const KitRect* dst, CSurface* surface, const KitRect* src) {
  if (!surface || !KitDraw::DeviceReady()) return;
  KitDraw::RecordBlit(surface, dst, src);
  SDL_Texture* texture = KitDraw::SurfaceTexture(KitDraw::AsSurface(surface));
  if (!texture) return;
  SDL_Renderer* r = KitDraw::Dev().renderer;
  SDL_Rect s{};
  SDL_Rect t{};
  if (src) s = ToSdlRect(*src);
  if (dst) t = ToSdlRect(*dst);
  if ((src && (s.w <= 0 || s.h <= 0)) || (dst && (t.w <= 0 || t.h <= 0))) return;
  if (KitDraw::RasterSkipped()) return;
  KitDraw::SelectTarget(nullptr);
  SDL_RenderCopy(r, texture, src ? &s : nullptr, dst ? &t : nullptr);
  KitDraw::RestoreTarget();
}

}  // namespace Kit3D
