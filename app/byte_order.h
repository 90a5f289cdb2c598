#pragma once
// Little-endian numbers at unaligned places in the game's files and code.

#include "platform/kit_types.h"

inline u16 LoadU16(const u8* p) { return static_cast<u16>(p[0] | p[1] << 8); }

inline u32 LoadU32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}
