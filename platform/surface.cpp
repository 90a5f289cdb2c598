// Render surfaces (placeholder definitions; filled in next).
#include "platform/kit3d.h"
#include "platform/kit_testing.h"

CSurface* CSurface::CreateRenderTarget(i32, i32, i32) { return nullptr; }
void CSurface::AddRef(CSurface*) {}
void CSurface::Release(CSurface*) {}

namespace KitTesting {
bool ReadSurface(CSurface*, std::vector<u32>&) { return false; }
}  // namespace KitTesting
