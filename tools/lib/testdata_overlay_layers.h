#pragma once
// The picture of the area overlay's layers and tints in the test data set,
// chara\OvLayers.bmp (512x512), for an overlay entry's texture 0: a frame
// file naming "OvLayers.bmp" as texture 0, in the area's overlay entry slot,
// lets any area play types 1-14, 22, 23, 27 and 28 from it.
//
// The scrolling layers and the swaying strips cut from the top-left corner
// (up to 256x192, the strips' cell): a 16-pixel checker of two colours, so a
// frame shows how far a layer has moved. Every small cell a tint names is
// painted over it in a colour of its own, in the order of the table below,
// so where two cells overlap the later one keeps its whole cell. The row of
// the evening tint of type 28 (x 128..255, y 192) has a colour of its own for
// every column: red = the column, green 0x60, blue 0x30.

#include <vector>

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/pack_writer.h"

constexpr i32 OVERLAY_LAYERS_PICTURE_SIZE = 512;

struct OverlayLayersCell {
  i32 x, y, w, h;
  u32 rgb;
};
// The tints' cells, in painting order.
constexpr OverlayLayersCell OVERLAY_LAYERS_CELLS[] = {
    {1, 1, 78, 58, 0x7080F0},       // type 1, between the map layers
    {65, 49, 14, 14, 0x102060},     // type 12, night from the start
    {96, 64, 32, 32, 0x203070},     // type 14, night
    {228, 76, 4, 4, 0x60F060},      // type 10
    {64, 192, 32, 32, 0x304080},    // type 13, night
    {0, 208, 64, 48, 0xE0E0F0},     // type 28, mist
    {4, 196, 8, 8, 0xFFF0A0},       // type 8, the marker cell stepped on in block (4, 7)
    {4, 248, 4, 4, 0xF0A060},       // type 11, evening
    {496, 480, 16, 16, 0xF08040},   // types 27, 28 (and the set pieces), evening
    {496, 496, 16, 16, 0x203060},   // the same at night
};
constexpr i32 OVERLAY_LAYERS_CHECKER = 16;
constexpr u32 OVERLAY_LAYERS_CHECKER_A = 0xC0D0E0;
constexpr u32 OVERLAY_LAYERS_CHECKER_B = 0xA0B0C0;
constexpr i32 OVERLAY_LAYERS_EVENING_ROW = 192;

// The colour of column x (128..255) of the evening row.
constexpr u32 OverlayLayersEveningColor(i32 x) {
  return static_cast<u32>(x) << 16 | 0x6030u;
}

Picture OverlayLayersPicture();

void AddOverlayLayerFiles(std::vector<PackItem>* items);
