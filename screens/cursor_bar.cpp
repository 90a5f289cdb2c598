/*
 * Replaces whatever the shared skin had queued with a single bar quad, then flushes it and draws
 * it at once in a scene of its own.
 */
#include "screens/cursor_bar.h"

#include "field/field.h"
#include "platform/kit3d.h"

void DrawCursorBar(i32 alpha, f32 x, f32 y, f32 width, f32 yMin, f32 yMax) {
  if (alpha <= 0 || y < yMin || y > yMax || !World) return;
  CSprite2D* skin = World->hud.skin;
  Kit3D::SetTextureFilter(1);
  CSprite2D::ClearQueue(skin);
  const RectF dst = RectF{}.Set(x, y, width, 32);
  const RectF src = RectF{}.Set(256, 64, 128, 32);
  CSprite2D::QueueQuad(skin, dst, 32767.0f, src, static_cast<u32>(alpha & 0xFF) << 24 | 0xFFFFFF);
  CSprite2D::FlushQueue(skin);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(2);
    CSprite2D::Draw(skin);
    Kit3D::EndScene();
  }
}
