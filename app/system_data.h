#pragma once
// The settings that hold across plays (key assignments, full screen, the
// continue gauge and four script bits) live in SaveData\system.dat, an image
// of the flag store edited one value at a time; the plays themselves go to
// the twelve save files beside it.

#include <string>

#include "platform/kit_types.h"

constexpr const char* SYSTEM_DATA_FILE = "SaveData\\system.dat";
constexpr const char* SAVE_FILE_PREFIX = "SaveData\\svdata";
constexpr i32 SAVE_SLOT_COUNT = 12;

// Value types of SaveSysData and LoadSysData.
constexpr i8 SYSDATA_BIT = 0;
constexpr i8 SYSDATA_NUMBER = 1;

// The save file of slot 0..11: "SaveData\svdata01.dat" .. "SaveData\svdata12.dat".
std::string SaveFileName(i32 slot);

// Number SYS_GOGAGE := 0 in the live store, then the whole store becomes the
// new system.dat. A failure (no SaveData folder) is silent.
void CreateSystemData();

// Writes one value into system.dat, creating it first when it is missing or
// not an image of the store: type SYSDATA_BIT takes the first byte at value
// (not 0 sets the bit), SYSDATA_NUMBER the i32 at value. False when the file
// cannot be written; any other type is a fatal error.
bool SaveSysData(i8 type, i32 index, const void* value);

// One value of system.dat (created first like SaveSysData does): a bit as 0
// or 1 (0 without a file), or a number (-1 without a file). Any other type is
// a fatal error.
i32 LoadSysData(i8 type, i32 index);
