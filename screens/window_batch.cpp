#include "screens/window_batch.h"

#include "platform/kit3d.h"

void DrawWindowBatch(CSprite2D* sprite, i32 blend, i32 filter) {
  CSprite2D::FlushQueue(sprite);
  if (Kit3D::BeginScene()) {
    Kit3D::SetBlendType(blend);
    Kit3D::SetTextureFilter(filter);
    CSprite2D::Draw(sprite);
    Kit3D::EndScene();
  }
}
