#pragma once
// Golden frames: a 640x480 frame compared with a PNG picture kept with the
// tests. With UPDATE_GOLDEN set in the environment the frame is written as
// the picture first, for a change to the picture that is meant.
//
// On a mismatch the failure counts the differing pixels, names the first,
// and names two pictures written to the test's temporary folder:
// <stem>_actual.png (the frame as drawn) and <stem>_diff.png (see
// DifferenceImage).

#include <string>
#include <vector>

#include "platform/kit_types.h"

constexpr i32 GOLDEN_WIDTH = 640;
constexpr i32 GOLDEN_HEIGHT = 480;

// The colour of a differing pixel in a difference image.
constexpr u32 DIFF_MARKER = 0xFFFF00FFu;  // opaque magenta

// A picture of where two frames of the same size part: each differing pixel
// in DIFF_MARKER, each matching one as a dimmed grey of the expected pixel
// (its luminance divided by three), opaque.
std::vector<u32> DifferenceImage(const std::vector<u32>& expected, const std::vector<u32>& actual);

// Compares pixels (640x480, ARGB, row by row) with the PNG at goldenPath. A
// missing or unreadable picture, or one of another size, fails naming it.
void ExpectGoldenFrame(const std::vector<u32>& pixels, const std::string& goldenPath);
