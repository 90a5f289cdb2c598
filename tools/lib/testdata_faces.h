#pragma once
// The face portraits of the test data set (face\*.bmp, 256x256), each marked
// with a band of FACE_MARK_RGB along its left edge so a drawn frame shows
// whether the picture was mirrored.

#include "platform/kit_types.h"

constexpr const char* FACE_VILLAGER = "villager";  // the name a FACE command gives
constexpr const char* FACE_VILLAGER_FILE = "face\\villager.bmp";
constexpr const char* FACE_HEROINE = "heroine";
constexpr const char* FACE_HEROINE_FILE = "face\\heroine.bmp";
constexpr i32 FACE_MARK_WIDTH = 16;
constexpr u32 FACE_MARK_RGB = 0xFFE000;
