#pragma once
// The area overlay set pieces in the test data set.
//
// SetPieces.bmp (512x512): every cell the set-piece overlay types cut, each
// in a colour of its own with a lighter outline, painted from the largest to
// the smallest so that where cells overlap the smaller one stays whole: the
// backdrop of type 29 (0, 0, 288, 480) with its last 64 columns' cut (0, 0,
// 64, 480) in a shade of their own, its four piece cuts and the evening and
// night cells (496, 480) and (496, 496); type 24's darkening (128, 0, 128,
// 96), its eight animation frames (40 x 64 from (0, 128)) and its picture
// (96, 192, 64, 64); type 25's band (0, 160, 128, 48); type 17's tile (96,
// 192, 32, 32); type 21's glow (130, 34, 12, 12); type 30's object (0, 0, 20,
// 48) and glow (21, 1, 2, 2); type 31's veil (25, 1, 2, 2).
//
// Slide0.bmp .. Slide6.bmp (512x480, stored with LZSS): the slideshow's seven
// textures, each a flat colour of its own (SlideColour) with its number drawn
// large in white at SLIDE_NUMBER_X, SLIDE_NUMBER_Y.
//
// Frm51SetPieces.dat / Mtn51SetPieces.dat: an entry of one standing frame
// whose texture 0 is SetPieces.bmp, for whoever starts a set-piece type from
// the data set (no area loads it).
//
// Area 0x50 ("50Nwood.dat"): one block (0, 0) of grass with a wall along the
// top and bottom rows (map layer 1, over the slideshow) and overlay type 16
// drawn from the entry in OVERLAY_ENTRY_SLOT (code OVERLAY_ENTRY_CODE), whose
// textures 0-6 are the seven slides. Entering the block starts its start
// event stt_5000.dat, which sets mapflug 0x20 (SET_MAPFLUG 5); the cell at
// OVERLAY_STEP_COLUMN, OVERLAY_STEP_ROW holds step event 1 (fld_5000_01.dat),
// which clears the cell's event and sets mapflug 0x20 again. Its left edge
// leads to the road (area 0x30), its right edge to the first destiny room.

#include <vector>

#include "platform/kit_types.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/pack_writer.h"

constexpr u8 OVERLAY_AREA = 0x50;
constexpr const char* OVERLAY_AREA_FILE = "50Nwood.dat";
constexpr u8 OVERLAY_ENTRY_CODE = 0x50;
constexpr i8 OVERLAY_ENTRY_SLOT = 9;
constexpr i32 OVERLAY_SLIDE_COUNT = 7;
constexpr const char* SET_PIECES_PICTURE = "SetPieces.bmp";
constexpr u8 SET_PIECES_ENTRY_CODE = 0x51;
constexpr const char* SET_PIECES_FRAME_FILE = "Frm51SetPieces.dat";
constexpr const char* SET_PIECES_MOTION_FILE = "Mtn51SetPieces.dat";
constexpr i32 OVERLAY_STEP_COLUMN = 10;  // the cell at x 320..351, y 320..351
constexpr i32 OVERLAY_STEP_ROW = 10;
constexpr u8 OVERLAY_STEP_EVENT = 0x01;
constexpr i32 SLIDE_NUMBER_X = 192;
constexpr i32 SLIDE_NUMBER_Y = 144;

// The flat colour of slide n (0..6), 0xRRGGBB.
u32 SlideColour(i32 n);
Picture SlidePicture(i32 n);
Picture SetPiecesPicture();

void AddOverlaySetPieceFiles(std::vector<PackItem>* items);
