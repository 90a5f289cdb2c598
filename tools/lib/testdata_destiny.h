#pragma once
// The clear-type pictures of the test data set, EvDestiny\00.bmp and
// EvDestiny\01.bmp: the picture window's eight pieces (two rows of 64
// pixels) and the two halves of its underline, each filled with a colour of
// its own on the black colour key, so a drawn frame shows which piece and
// which picture each quad took.

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"

constexpr i32 DESTINY_PICTURE_COUNT = 2;
constexpr i32 DESTINY_PIECE_COUNT = 8;
constexpr i32 DESTINY_PICTURE_WIDTH = 256;
constexpr i32 DESTINY_PICTURE_HEIGHT = 192;

struct DestinyRect {
  i32 x, y, w, h;
};
// Piece i (0..7) and then the underline's left (8) and right (9) halves.
DestinyRect DestinyPart(i32 part);
// The colour of that part in picture n (0xRRGGBB, never black).
u32 DestinyColor(i32 picture, i32 part);

Picture DestinyPicture(i32 picture);
