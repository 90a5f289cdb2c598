// The area overlay layers' picture of the test data set.

#include "tools/lib/testdata_overlay_layers.h"

#include "tools/lib/testdata_field.h"

Picture OverlayLayersPicture() {
  Picture pic(OVERLAY_LAYERS_PICTURE_SIZE, OVERLAY_LAYERS_PICTURE_SIZE);
  // The layers' corner: the strips' cell, which holds every scrolling cut.
  constexpr i32 kCornerW = 256;
  constexpr i32 kCornerH = 192;
  for (i32 y = 0; y < kCornerH; y += OVERLAY_LAYERS_CHECKER) {
    for (i32 x = 0; x < kCornerW; x += OVERLAY_LAYERS_CHECKER) {
      const bool odd = ((x + y) / OVERLAY_LAYERS_CHECKER) % 2 != 0;
      pic.Fill(x, y, OVERLAY_LAYERS_CHECKER, OVERLAY_LAYERS_CHECKER,
               odd ? OVERLAY_LAYERS_CHECKER_B : OVERLAY_LAYERS_CHECKER_A);
    }
  }
  for (const OverlayLayersCell& c : OVERLAY_LAYERS_CELLS) pic.Fill(c.x, c.y, c.w, c.h, c.rgb);
  for (i32 x = 128; x < 256; ++x) pic.Put(x, OVERLAY_LAYERS_EVENING_ROW, OverlayLayersEveningColor(x));
  return pic;
}

void AddOverlayLayerFiles(std::vector<PackItem>* items) {
  AddFixtureFile(items, "chara\\OvLayers.bmp", MakeBmp(OverlayLayersPicture()), true);
}
