#pragma once
// The destiny rooms of the test data set: area 0x48 ("48D3Pieo.dat"), three
// grass blocks in a row, each a room that is won or lost.
//
// Block (0, 0): a destiny room with the sequence and its block-clear event
// (mapflug 0x400 | 0x800 | 0x200), time index 0 (119 frames) and clear type
// 1: a fierce slime (the field's enemy code 0x20 from the fierce frame file)
// stands in its far corner, and the room is lost when the time runs out
// with it alive. Entering it starts field_destiny.dat, which makes her place
// the restart point; deciding it queues clr_4800.dat, which only ends.
// Block (1, 0): a destiny room with the sequence (0x400 | 0x800), time index
// 10 (1319 frames), clear type 3: won by lasting until the time is up.
// Block (2, 0): the sequence only (0x800), no timer, clear type 2: won by
// stepping on the switch cell at DESTINY_SWITCH_COLUMN, DESTINY_SWITCH_ROW.
// Another fierce slime guards it from its lower left corner: one who walks
// straight on along the path outruns it, one who lingers is bitten.
// The blocks lead into each other left and right; block (0, 0)'s left edge
// leads back to the overlay area (0x50).
//
// The adventure's end lies at the far end of block (2, 0): a marked cell at
// DESTINY_ENDING_COLUMN, DESTINY_ENDING_ROW holds step event
// DESTINY_ENDING_STEP (waiting while the room is undecided), whose event
// DESTINY_ENDING_EVENT says farewell, writes system bit SYS_EXELLE into
// system.dat (the title's hardest difficulty opens) and returns to the title
// with a cut.

#include <vector>

#include "tools/lib/pack_writer.h"

constexpr u8 DESTINY_AREA = 0x48;
constexpr const char* DESTINY_AREA_FILE = "48D3Pieo.dat";
constexpr i32 DESTINY_ENEMY_X = 560;
constexpr i32 DESTINY_ENEMY_Y = 400;
constexpr i32 DESTINY_GUARD_X = 64;
constexpr i32 DESTINY_GUARD_Y = 400;
constexpr i32 DESTINY_SWITCH_COLUMN = 12;  // the cell at x 384..415, y 224..255
constexpr i32 DESTINY_SWITCH_ROW = 7;
constexpr i32 DESTINY_ENDING_COLUMN = 18;  // the cell at x 576..607, y 224..255
constexpr i32 DESTINY_ENDING_ROW = 7;
constexpr u8 DESTINY_ENDING_STEP = 0x10;
constexpr const char* DESTINY_ENDING_EVENT = "fld_4802_10.dat";

void AddDestinyRoomFiles(std::vector<PackItem>* items);
