// Fonts (placeholder definitions; filled in next).
#include "platform/kit3d.h"

CFont* CFont::Create(const char*, i32, i32, i32) { return nullptr; }
void CFont::SetTarget(CFont*, CTexture*) {}
bool CFont::Begin(CFont*, i32) { return false; }
void CFont::DrawText(i32, i32, u32, const char*, ...) {}
void CFont::End() {}
i32 CFont::GetSize(const CFont*) { return 0; }
void CFont::AddRef(CFont*) {}
void CFont::Release(CFont*) {}
