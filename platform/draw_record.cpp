// What tests watch of the drawing: the quads drawn each frame and the frame's
// pixels at Present.

#include "platform/draw_internal.h"
#include "platform/kit_testing.h"

namespace {

// Whether each frame's quads and blits are kept; RecordBlit checks this itself, while RecordQuad
// appends unconditionally and relies on its callers asking RecordingQuads first.
bool g_quads = false;
bool g_skipRaster = false;
bool g_pixels = false;
// The frame being drawn now; at each Present it becomes g_last, the frame tests read.
std::vector<KitTesting::QuadRecord> g_current;
std::vector<KitTesting::QuadRecord> g_last;
std::vector<KitTesting::BlitRecord> g_currentBlits;
std::vector<KitTesting::BlitRecord> g_lastBlits;
std::vector<u32> g_lastPixels;
i32 g_presents = 0;

}  // namespace

namespace KitDraw {

bool RecordingQuads() { return g_quads; }

bool RasterSkipped() { return g_skipRaster; }

void RecordQuad(const KitTesting::QuadRecord& quad) { g_current.push_back(quad); }

void RecordBlit(const CSurface* surface, const KitRect* dst, const KitRect* src) {
  if (!g_quads) return;
  KitTesting::BlitRecord b;
  b.surface = surface;
  b.whole_dst = dst == nullptr;
  if (dst) b.dst = *dst;
  b.whole_src = src == nullptr;
  if (src) b.src = *src;
  // Places the blit among the quads in drawing order: a blit made after three quads of the frame
  // gets 3.
  b.quads_before = g_current.size();
  g_currentBlits.push_back(b);
}

void RecordPresent() {
  ++g_presents;
  if (g_quads) {
    // Swapping hands the old last frame's storage back as the new current buffer, which is then
    // emptied.
    g_last.swap(g_current);
    g_current.clear();
    g_lastBlits.swap(g_currentBlits);
    g_currentBlits.clear();
  }
  // Present calls this after flushing the renderer, so the read sees the finished frame; a failed
  // read leaves g_lastPixels empty.
  if (g_pixels) KitTesting::ReadBackBuffer(g_lastPixels);
}

// The recording switches and the raster skip stay as they were.
void ResetRecording() {
  g_current.clear();
  g_last.clear();
  g_currentBlits.clear();
  g_lastBlits.clear();
  g_lastPixels.clear();
  g_presents = 0;
}

}  // namespace KitDraw

namespace KitTesting {

void SetRasterSkipped(bool skipped) { g_skipRaster = skipped; }

void SetRecording(bool quads, bool pixels) {
  g_quads = quads;
  g_pixels = pixels;
  // Switching quads off drops the frame in progress but keeps the last finished one.
  if (!quads) {
    g_current.clear();
    g_currentBlits.clear();
  }
}

const std::vector<QuadRecord>& LastFrameQuads() { return g_last; }
const std::vector<QuadRecord>& CurrentQuads() { return g_current; }
const std::vector<BlitRecord>& LastFrameBlits() { return g_lastBlits; }
const std::vector<BlitRecord>& CurrentBlits() { return g_currentBlits; }
const std::vector<u32>& LastFramePixels() { return g_lastPixels; }
i32 PresentCount() { return g_presents; }

bool ReadBackBuffer(std::vector<u32>& argb) {
  return KitDraw::ReadTarget(KitDraw::Dev().backBuffer, KitDraw::kScreenWidth,
                             KitDraw::kScreenHeight, argb);
}

}  // namespace KitTesting
