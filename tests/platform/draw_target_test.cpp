// Render surfaces, copies to the back buffer, clearing and the scene guard.

#include <gtest/gtest.h>

#include "tests/support/draw_fixture.h"

namespace {

using drawtest::DrawTest;
using drawtest::Picture;

using Targets = DrawTest;

// Clears the back buffer dark blue, then draws one red quad into the surface and one into the back
// buffer after the reset. Each recorded quad keeps the target it went to, with null standing for
// the back buffer.
TEST_F(Targets, DrawingIntoASurfaceLeavesTheBackBufferAlone) {
  ClearTo(0xFF000080);
  CSurface* surface = CSurface::CreateRenderTarget(640, 480, 0);
  CTexture* t = Load("dot.png", Picture(4, 4, 0xFFFF0000));

  ASSERT_TRUE(Kit3D::SetRenderTarget(surface));
  ClearTo(0xFF00FF00);
  DrawQuad(t, {10, 10, 4, 4}, {0, 0, 4, 4});
  Kit3D::ResetRenderTarget();
  DrawQuad(t, {100, 100, 4, 4}, {0, 0, 4, 4});

  const auto& quads = KitTesting::CurrentQuads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].target, surface);
  EXPECT_EQ(quads[1].target, nullptr);

  std::vector<u32> pixels;
  ASSERT_TRUE(KitTesting::ReadSurface(surface, pixels));
  // The surface is read row by row, 640 pixels wide, so pixel (11,11) is at index 11*640+11 =
  // 7051. The mask drops alpha before the compare.
  EXPECT_EQ(pixels[11 * 640 + 11] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x00FF00u);
  // (101,101) keeps the surface's green clear, because the second quad went only to the back
  // buffer.
  EXPECT_EQ(pixels[101 * 640 + 101] & 0xFFFFFF, 0x00FF00u);
  Read();
  // The back buffer keeps its blue at (11,11), because the first quad was drawn into the surface.
  EXPECT_EQ(Rgb(11, 11), 0x000080u);
  EXPECT_EQ(Rgb(101, 101), 0xFF0000u);
  ReleaseHandle(t);
  ReleaseHandle(surface);
}

TEST_F(Targets, BlitCopiesTheSurfaceToTheBackBuffer) {
  CSurface* surface = CSurface::CreateRenderTarget(640, 480, 0);
  CTexture* t = Load("stripes.png", [] {
    Picture p(2, 1, 0xFF000000);
    p.at(1, 0) = 0xFFFFFFFF;
    return p;
  }());
  ASSERT_TRUE(Kit3D::SetRenderTarget(surface));
  // A colour of no alpha: the copy takes the colour as it stands.
  ClearTo(0x00336699);
  // The stripes picture is black at x 0 and white at x 1, so it lands black at (20,30) and white
  // at (21,30).
  DrawQuad(t, {20, 30, 2, 1}, {0, 0, 2, 1});
  Kit3D::ResetRenderTarget();

  ClearTo(0xFFFFFFFF);
  // Null rectangles copy the whole surface over the whole back buffer, replacing the white clear.
  Kit3D::BlitToBackBuffer(nullptr, surface, nullptr);
  Read();
  EXPECT_EQ(Rgb(0, 0), 0x336699u);
  EXPECT_EQ(Rgb(639, 479), 0x336699u);
  EXPECT_EQ(Rgb(20, 30), 0u);
  EXPECT_EQ(Rgb(21, 30), 0xFFFFFFu);

  // A part, stretched four times: unfiltered, so no greys between the stripes.
  ClearTo(0xFF000000);
  // KitRect holds edges, not sizes. The source is 2x1 (20..22, 30..31) and the destination is 8x4,
  // so x 100..103 take the black stripe and x 104..107 take the white one.
  KitRect src{20, 30, 22, 31};
  KitRect dst{100, 200, 108, 204};
  Kit3D::BlitToBackBuffer(&dst, surface, &src);
  Read();
  for (int x = 100; x < 108; ++x) EXPECT_EQ(Rgb(x, 202), x < 104 ? 0u : 0xFFFFFFu) << x;
  // Right and bottom edges are exclusive, so x 108 and y 204 keep the black clear.
  EXPECT_EQ(Rgb(108, 202), 0u);
  EXPECT_EQ(Rgb(104, 204), 0u);
  ReleaseHandle(t);
  ReleaseHandle(surface);
}

// Blits are recorded next to the quads in call order. Present moves both lists into the last-frame
// records and empties the current ones.
TEST_F(Targets, BlitsAreRecordedInOrderAmongTheQuads) {
  CSurface* surface = CSurface::CreateRenderTarget(640, 480, 0);
  CTexture* t = Load("dot.png", Picture(4, 4, 0xFFFF0000));
  DrawQuad(t, {0, 0, 4, 4}, {0, 0, 4, 4});
  // Source 24..640 is 616 wide, the same as the destination, so this copy is not stretched.
  const KitRect src{24, 0, 640, 480};
  const KitRect dst{0, 0, 616, 480};
  Kit3D::BlitToBackBuffer(&dst, surface, &src);
  DrawQuad(t, {8, 8, 4, 4}, {0, 0, 4, 4});
  Kit3D::BlitToBackBuffer(nullptr, surface, nullptr);
  Kit3D::Present();

  const auto& blits = KitTesting::LastFrameBlits();
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_EQ(blits[0].surface, surface);
  EXPECT_FALSE(blits[0].whole_src);
  EXPECT_EQ(blits[0].src.left, 24);
  EXPECT_EQ(blits[0].src.right, 640);
  EXPECT_FALSE(blits[0].whole_dst);
  EXPECT_EQ(blits[0].dst.right, 616);
  EXPECT_EQ(blits[0].dst.bottom, 480);
  // quads_before counts the quads drawn before each blit: one before the first blit and two before
  // the second.
  EXPECT_EQ(blits[0].quads_before, 1u);
  EXPECT_TRUE(blits[1].whole_src);
  EXPECT_TRUE(blits[1].whole_dst);
  EXPECT_EQ(blits[1].quads_before, 2u);
  EXPECT_EQ(KitTesting::LastFrameQuads().size(), 2u);
  EXPECT_TRUE(KitTesting::CurrentBlits().empty());
  ReleaseHandle(t);
  ReleaseHandle(surface);
}

TEST_F(Targets, ClearFillsTheRectangleOrTheWholeTarget) {
  ClearTo(0xFF112233);
  KitRect r{10, 20, 30, 25};
  // With flag 1 the colour fills only the rectangle. Since its right and bottom edges are
  // exclusive, (29,24) changes while (30,24) and (29,25) do not.
  Kit3D::Clear(1, 0xFFAABBCC, 1.0f, 0, &r);
  Kit3D::Clear(0, 0xFFFFFFFF, 1.0f, 0);  // no colour flag: nothing
  Read();
  EXPECT_EQ(Rgb(10, 20), 0xAABBCCu);
  EXPECT_EQ(Rgb(29, 24), 0xAABBCCu);
  EXPECT_EQ(Rgb(30, 24), 0x112233u);
  EXPECT_EQ(Rgb(29, 25), 0x112233u);
  EXPECT_EQ(Rgb(9, 20), 0x112233u);
}

TEST_F(Targets, NothingDrawsWithoutADevice) {
  CSurface* surface = CSurface::CreateRenderTarget(640, 480, 0);
  // Without a device, BeginScene and SetRenderTarget fail and the back buffer cannot be read.
  KitTesting::CloseHeadlessDevice();
  EXPECT_FALSE(Kit3D::BeginScene());
  EXPECT_FALSE(Kit3D::SetRenderTarget(surface));
  Kit3D::BlitToBackBuffer(nullptr, surface, nullptr);
  Kit3D::Clear(1, 0, 1.0f, 0);
  Kit3D::Present();
  std::vector<u32> pixels;
  EXPECT_FALSE(KitTesting::ReadBackBuffer(pixels));
  // The surface lives on and works under the next device.
  ASSERT_TRUE(KitTesting::OpenHeadlessDevice());
  EXPECT_TRUE(Kit3D::SetRenderTarget(surface));
  ClearTo(0xFF010203);
  Kit3D::ResetRenderTarget();
  ASSERT_TRUE(KitTesting::ReadSurface(surface, pixels));
  // Index 5 is pixel (5,0), inside the surface's clear.
  EXPECT_EQ(pixels[5] & 0xFFFFFF, 0x010203u);
  ReleaseHandle(surface);
}


// Benchmarks time the drawing calls without the rasterising: with it skipped,
// quads and copies are still recorded, but no pixel changes.
TEST_F(Targets, SkippedRasterisingRecordsTheDrawingButChangesNoPixel) {
  CSurface* surface = CSurface::CreateRenderTarget(640, 480, 0);
  CTexture* t = Load("red.png", Picture(4, 4, 0xFFFF0000));
  ClearTo(0xFF000080);
  // While rasterising is skipped, the green clear and the red quad are recorded but leave every
  // pixel blue.
  KitTesting::SetRasterSkipped(true);
  ClearTo(0xFF00FF00);
  DrawQuad(t, {10, 10, 4, 4}, {0, 0, 4, 4});
  Kit3D::BlitToBackBuffer(nullptr, surface, nullptr);
  KitTesting::SetRasterSkipped(false);
  EXPECT_EQ(KitTesting::CurrentQuads().size(), 1u);
  EXPECT_EQ(KitTesting::CurrentBlits().size(), 1u);
  Read();
  EXPECT_EQ(Rgb(11, 11), 0x000080u);
  EXPECT_EQ(Rgb(0, 0), 0x000080u);

  // With rasterising back on, the same quad paints (11,11) red.
  DrawQuad(t, {10, 10, 4, 4}, {0, 0, 4, 4});
  Read();
  EXPECT_EQ(Rgb(11, 11), 0xFF0000u);
  ReleaseHandle(t);
  ReleaseHandle(surface);
}

}  // namespace
