// The drawing device (placeholder definitions; filled in next).
#include "platform/kit3d.h"

#include "platform/kit_internal.h"
#include "platform/kit_testing.h"

namespace Kit3D {
bool Initialize() { return true; }
void Finalize() {}
bool BeginScene() { return false; }
void EndScene() {}
void Clear(u32, u32, f32, u32, const KitRect*) {}
void Present(const KitRect*) {}
void SetBlendType(i32) {}
i32 GetBlendType() { return 1; }
void SetTextureFilter(i32) {}
i32 GetTextureFilter() { return 0; }
void SetAlphaTest(bool) {}
void SetDefaultRenderStates() {}
bool SetRenderTarget(CSurface*) { return false; }
void ResetRenderTarget() {}
void BlitToBackBuffer(const KitRect*, CSurface*, const KitRect*) {}
}  // namespace Kit3D

namespace KitInternal {
bool CreateDevice(SDL_Window*, bool) { return false; }
void ReleaseDevice() {}
bool DeviceExists() { return false; }
SDL_Renderer* Renderer() { return nullptr; }
void OnLostDevice() {}
void OnResetDevice() {}
void OnWindowResized() {}
}  // namespace KitInternal

namespace KitTesting {
void UseHeadlessDrivers() {}
bool OpenHeadlessDevice() { return false; }
void CloseHeadlessDevice() {}
}  // namespace KitTesting
