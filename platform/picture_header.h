#pragma once
// What a picture file declares about itself, read from its header before any
// decoder sees it: a decoder allocates the whole declared picture first, so a
// few header bytes could otherwise ask for gigabytes.

#include <cstddef>

#include "platform/kit_types.h"

namespace KitDraw {

// Far beyond any picture the game draws (its largest is a 640x480 screen).
constexpr i64 kPictureSideMax = 4096;

// The decoder's name for the picture ("BMP", "PNG", "JPG" or "TGA") when it
// may be decoded: its format is one of these (TGA, which has no magic
// number, only when the file is named so), its header declares no side
// longer than kPictureSideMax, and an uncompressed BMP or TGA holds all its
// pixels. Otherwise null, with what is wrong in *why.
const char* DecodablePicture(const u8* data, size_t size, bool namedTga, const char** why);

}  // namespace KitDraw
