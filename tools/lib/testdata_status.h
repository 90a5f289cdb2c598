#pragma once
// The window skin of the test data set, status.bmp: every rectangle the
// status display reads (and the few the field and the windows share) filled
// with a colour of its own, so a drawn frame shows which rectangle each quad
// took; digits carry a white glyph and icons a white mark inside a margin
// that keeps each rectangle's corners in its own colour.

#include <string>
#include <vector>

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"

constexpr i32 STATUS_PICTURE_SIZE = 512;

struct SkinRegion {
  std::string name;
  i32 x, y, w, h;
  u32 rgb;  // distinct for every region, never black
};

// The regions in a fixed order; no two overlap.
const std::vector<SkinRegion>& StatusRegions();
// The region of that name; the build stops on a name that is not there.
const SkinRegion& StatusRegion(const char* name);

Picture StatusPicture();

// The status menu's picture, menu.bmp, made the same way.
constexpr i32 MENU_PICTURE_SIZE = 512;
const std::vector<SkinRegion>& MenuRegions();
const SkinRegion& MenuRegion(const char* name);
Picture MenuPicture();
