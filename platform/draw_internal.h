#pragma once
// What the drawing files share among themselves: the device state and the
// objects behind the CTexture, CSurface, CSprite2D and CFont handles. Only
// the drawing files of platform/ include it.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/kit3d.h"
#include "platform/kit_testing.h"

namespace KitDraw {

constexpr i32 kScreenWidth = 640;
constexpr i32 kScreenHeight = 480;

struct Device {
  SDL_Renderer* renderer = nullptr;
  SDL_Window* window = nullptr;            // null when headless
  bool headless = false;                   // software renderer into headlessSurface
  SDL_Surface* headlessSurface = nullptr;  // what the software renderer draws into
  SDL_Texture* backBuffer = nullptr;       // 640x480 target texture
  // Bumped for every renderer made: GPU copies made under an older one are gone.
  u32 generation = 0;
  CSurface* target = nullptr;  // the current render target; null: the back buffer
  i32 blend = 1;
  i32 filter = 0;
  bool alphaTest = true;
};
Device& Dev();
bool DeviceReady();

// Points the renderer at a texture (null: the back buffer).
void SelectTarget(SDL_Texture* texture);
// Points the renderer back at the current render target.
void RestoreTarget();
// Reads a whole render target texture as ARGB rows.
bool ReadTarget(SDL_Texture* texture, i32 width, i32 height, std::vector<u32>& argb);

SDL_BlendMode BlendModeFor(i32 type);

// A texture keeps its pixels on the CPU (ARGB) and makes the renderer's copy
// when first drawn, so font text can be drawn into it and a new renderer can
// take it over.
struct Texture : CTexture {
  std::string key;  // name cache key; empty for blank textures
  i32 refs = 1;
  SDL_Surface* pixels = nullptr;  // ARGB8888; null: draws nothing
  SDL_Texture* gpu = nullptr;
  u32 gpuGeneration = 0;
  bool dirty = true;  // pixels changed since the last upload
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
};
// The renderer's copy of the texture, made or refreshed as needed; null when
// the texture draws nothing.
SDL_Texture* Upload(Texture* texture);
// Sets the scale mode the next draw of the texture uses, flushing drawing
// already queued with the old mode.
void SetScaleMode(Texture* texture, SDL_ScaleMode mode);

struct Surface : CSurface {
  i32 refs = 1;
  i32 width = 0;
  i32 height = 0;
  SDL_Texture* gpu = nullptr;
  u32 gpuGeneration = 0;
};
// The surface's target texture under the current renderer (made blank when
// missing); null when it cannot be made.
SDL_Texture* SurfaceTexture(Surface* surface);

inline Texture* AsTexture(CTexture* t) { return static_cast<Texture*>(t); }
inline const Texture* AsTexture(const CTexture* t) { return static_cast<const Texture*>(t); }
inline Surface* AsSurface(CSurface* s) { return static_cast<Surface*>(s); }

// Recording (draw_record.cpp).
bool RecordingQuads();
// Benchmarks time the drawing calls apart from the renderer's rasterising.
bool RasterSkipped();
void RecordQuad(const KitTesting::QuadRecord& quad);
// A copy to the back buffer (null rectangles: whole), while quads are recorded.
void RecordBlit(const CSurface* surface, const KitRect* dst, const KitRect* src);
void RecordPresent();  // moves the frame's quads and, when asked, its pixels
void ResetRecording();

}  // namespace KitDraw
