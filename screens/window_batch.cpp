/*
 * Queues window quads at one fixed depth and draws a sprite's queue as one batch, with its own
 * blend and filter, inside a scene.
 */
#include "screens/window_batch.h"

#include <algorithm>

#include "platform/kit3d.h"

// Alpha 300 holds to 255, giving 0xFFFFFFFF; alpha -5 gives 0x00FFFFFF, which is fully transparent
// white.
u32 WindowWhite(i32 alpha) { return static_cast<u32>(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFF; }

void QueueWindowQuad(CSprite2D* sprite, f32 dx, f32 dy, f32 dw, f32 dh, f32 sx, f32 sy, f32 sw,
                     f32 sh, u32 color) {
  RectF dst;
  RectF src;
  dst.Set(dx, dy, dw, dh);
  src.Set(sx, sy, sw, sh);
  CSprite2D::QueueQuad(sprite, dst, WINDOW_QUAD_Z, src, color);
}

void DrawWindowBatch(CSprite2D* sprite, i32 blend, i32 filter) {
  CSprite2D::FlushQueue(sprite);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(blend);
    Kit3D::SetTextureFilter(filter);
    CSprite2D::Draw(sprite);
    Kit3D::EndScene();
  }
}
