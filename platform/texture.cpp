// Textures (placeholder definitions; filled in next).
#include "platform/kit3d.h"
#include "platform/kit_testing.h"

CTexture* CTexture::CreateFromFile(const char*, i32, u32, i32) { return nullptr; }
CTexture* CTexture::Create(i32, i32, i32, i32) { return nullptr; }
void CTexture::Fill(CTexture*, u32) {}
i32 CTexture::GetWidth(const CTexture*) { return 0; }
i32 CTexture::GetHeight(const CTexture*) { return 0; }
void CTexture::AddRef(CTexture*) {}
void CTexture::Release(CTexture*) {}

namespace KitTesting {
bool ReadTexture(CTexture*, std::vector<u32>&) { return false; }
}  // namespace KitTesting
