#pragma once
// The LZSS writer for the packs: output the game's decoder reads back
// ("LZSS", the u32 decoded size, the coded stream).

#include <cstddef>
#include <vector>

#include "platform/kit_types.h"

// Encodes data into a whole LZSS file image. False (and out untouched) only
// when the data is too large for the u32 size field.
bool LzssEncode(const void* data, std::size_t size, std::vector<u8>* out);
