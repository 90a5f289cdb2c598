#pragma once
// The kit's drawing: the device with its back buffer and render targets,
// textured-quad sprites, textures, the 640x480 render surface and fonts.
// All handles are reference counted and released with ReleaseHandle.

#include "platform/kit_types.h"

class CTexture;
class CSurface;

namespace Kit3D {
bool Initialize();  // before the window: starts the video system
void Finalize();

bool BeginScene();  // false when nothing can be drawn (drawing is skipped)
void EndScene();
// flags bit 1 clears the colour; rect null clears the whole target.
void Clear(u32 flags, u32 color, f32 z, u32 stencil, const KitRect* rect = nullptr);
// Shows the back buffer.
void Present(const KitRect* rect = nullptr);

void SetBlendType(i32 type);  // 1 alpha, 2 additive (scaled by alpha), 4 multiply
i32 GetBlendType();
void SetTextureFilter(i32 filter);  // 0 point, 1 linear
i32 GetTextureFilter();
void SetAlphaTest(bool on);
void SetDefaultRenderStates();  // blend 1, point filter

bool SetRenderTarget(CSurface* surface);
void ResetRenderTarget();  // back to the back buffer
// Unfiltered copy from a surface to the back buffer; null rectangles mean whole.
void BlitToBackBuffer(const KitRect* dst, CSurface* surface, const KitRect* src);
}  // namespace Kit3D

class CTexture {
 public:
  // A picture read through the file system (BMP, PNG, JPEG, TGA). colorKey
  // 0xFF000000 makes opaque black transparent; 0 keeps every pixel. The same
  // name returns the same texture with one more reference. A missing or bad
  // picture still returns a handle, which draws nothing.
  static CTexture* CreateFromFile(const char* name, i32 format, u32 colorKey, i32 mipLevels);
  // A blank texture (transparent black).
  static CTexture* Create(i32 width, i32 height, i32 format, i32 flags);
  static void Fill(CTexture* texture, u32 color);
  static i32 GetWidth(const CTexture* texture);
  static i32 GetHeight(const CTexture* texture);
  static void AddRef(CTexture* texture);
  static void Release(CTexture* texture);
};

class CSurface {
 public:
  static CSurface* CreateRenderTarget(i32 width, i32 height, i32 format);
  static void AddRef(CSurface* surface);
  static void Release(CSurface* surface);
};

class CSprite2D {
 public:
  // capacity in vertices, 6 per quad; quads past it are dropped.
  static CSprite2D* Create(u32 capacity, u32 stages, bool sort);
  static void SetTexture(CSprite2D* sprite, u32 stage, CTexture* texture);
  static CTexture* GetTexture(const CSprite2D* sprite, u32 stage);
  static void ClearQueue(CSprite2D* sprite);
  // dst in screen pixels, src in picture pixels; a negative source or
  // destination width or height mirrors; a source past the picture's edge
  // repeats it. color is ARGB and modulates the texel.
  static void QueueQuad(CSprite2D* sprite, const RectF& dst, f32 z, const RectF& src, u32 color,
                        i32 stages = 1);
  // The same, turned about the destination's centre by angle (65536 a turn,
  // clockwise on screen).
  static void QueueQuadRotated(CSprite2D* sprite, const RectF& dst, f32 z, const RectF& src,
                               u32 color, i32 angle, i32 stages = 1);
  static void FlushQueue(CSprite2D* sprite);  // fixes the queue for drawing
  static void Draw(CSprite2D* sprite);        // draws the flushed quads in queue order
  static u32 QueuedQuads(const CSprite2D* sprite);
  static void AddRef(CSprite2D* sprite);
  static void Release(CSprite2D* sprite);
};

class CFont {
 public:
  // face is a Shift-JIS font name; the kit draws every face with its own
  // Japanese Gothic font at size pixels.
  static CFont* Create(const char* face, i32 size, i32 weight, i32 flags);
  static void SetTarget(CFont* font, CTexture* target);
  static bool Begin(CFont* font, i32 mode);
  // printf-style Shift-JIS text; half-width characters take size/2 pixels,
  // full-width ones size. The glyph's grey level is the alpha, color's RGB
  // the colour.
  static void DrawText(i32 x, i32 y, u32 color, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  static void End();
  static i32 GetSize(const CFont* font);
  static void AddRef(CFont* font);
  static void Release(CFont* font);
};

// Releases one reference and clears the handle.
inline void ReleaseHandle(CTexture*& h) {
  if (h) CTexture::Release(h);
  h = nullptr;
}
inline void ReleaseHandle(CSurface*& h) {
  if (h) CSurface::Release(h);
  h = nullptr;
}
inline void ReleaseHandle(CSprite2D*& h) {
  if (h) CSprite2D::Release(h);
  h = nullptr;
}
inline void ReleaseHandle(CFont*& h) {
  if (h) CFont::Release(h);
  h = nullptr;
}
