// Sprite quads drawn headless by the software renderer: 32x32 quads plain,
// turned, and with a source repeating the picture (four tiles each). Each
// iteration is one frame of 512 quads from queueing to Present.

#include <benchmark/benchmark.h>

#include "platform/kit3d.h"
#include "platform/kit_testing.h"

namespace {

constexpr int kQuadsPerFrame = 512;

enum Kind { kPlain, kRotated, kRepeated };

void DrawQuads(benchmark::State& state, Kind kind) {
  if (!KitTesting::OpenHeadlessDevice()) {
    state.SkipWithError("no headless device");
    return;
  }
  CTexture* texture = CTexture::Create(32, 32, 14, 0);
  CTexture::Fill(texture, 0xFF40C080);
  CSprite2D* sprite = CSprite2D::Create(kQuadsPerFrame * 6, 1, false);
  CSprite2D::SetTexture(sprite, 0, texture);
  Kit3D::SetDefaultRenderStates();
  const RectF src = kind == kRepeated ? RectF{16, 16, 32, 32} : RectF{0, 0, 32, 32};
  i64 quads = 0;
  for (auto _ : state) {
    CSprite2D::ClearQueue(sprite);
    for (int i = 0; i < kQuadsPerFrame; ++i) {
      RectF dst{static_cast<f32>(i * 37 % 600), static_cast<f32>(i * 53 % 440), 32, 32};
      if (kind == kRotated) {
        CSprite2D::QueueQuadRotated(sprite, dst, 32767.0f, src, 0xC0FFFFFF, i * 1000);
      } else {
        CSprite2D::QueueQuad(sprite, dst, 32767.0f, src, 0xC0FFFFFF);
      }
    }
    CSprite2D::FlushQueue(sprite);
    if (Kit3D::BeginScene()) {
      CSprite2D::Draw(sprite);
      Kit3D::EndScene();
    }
    Kit3D::Present();
    quads += kQuadsPerFrame;
  }
  // Quads a second; read "165k/s" as 165 quads a millisecond.
  state.SetItemsProcessed(quads);
  ReleaseHandle(sprite);
  ReleaseHandle(texture);
  KitTesting::CloseHeadlessDevice();
}

void BM_QuadsAxisAligned(benchmark::State& state) { DrawQuads(state, kPlain); }
void BM_QuadsRotated(benchmark::State& state) { DrawQuads(state, kRotated); }
void BM_QuadsRepeatedSource(benchmark::State& state) { DrawQuads(state, kRepeated); }

BENCHMARK(BM_QuadsAxisAligned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadsRotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuadsRepeatedSource)->Unit(benchmark::kMillisecond);

}  // namespace
