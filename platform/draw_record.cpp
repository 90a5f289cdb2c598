// Recording of drawn quads and frames for tests (placeholder definitions).
#include "platform/kit_testing.h"

namespace KitTesting {
namespace {
std::vector<QuadRecord> g_empty;
std::vector<u32> g_pixels;
}  // namespace
void SetRecording(bool, bool) {}
const std::vector<QuadRecord>& LastFrameQuads() { return g_empty; }
const std::vector<QuadRecord>& CurrentQuads() { return g_empty; }
const std::vector<u32>& LastFramePixels() { return g_pixels; }
i32 PresentCount() { return 0; }
bool ReadBackBuffer(std::vector<u32>&) { return false; }
}  // namespace KitTesting
