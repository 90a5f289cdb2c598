// Quad sprites (placeholder definitions; filled in next).
#include "platform/kit3d.h"

CSprite2D* CSprite2D::Create(u32, u32, bool) { return nullptr; }
void CSprite2D::SetTexture(CSprite2D*, u32, CTexture*) {}
CTexture* CSprite2D::GetTexture(const CSprite2D*, u32) { return nullptr; }
void CSprite2D::ClearQueue(CSprite2D*) {}
void CSprite2D::QueueQuad(CSprite2D*, const RectF&, f32, const RectF&, u32, i32) {}
void CSprite2D::QueueQuadRotated(CSprite2D*, const RectF&, f32, const RectF&, u32, i32, i32) {}
void CSprite2D::FlushQueue(CSprite2D*) {}
void CSprite2D::Draw(CSprite2D*) {}
u32 CSprite2D::QueuedQuads(const CSprite2D*) { return 0; }
void CSprite2D::AddRef(CSprite2D*) {}
void CSprite2D::Release(CSprite2D*) {}
