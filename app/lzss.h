#pragma once
// The LZSS format of compressed data files: "LZSS", the u32 decoded size, then
// the coded stream. The decoder's ring starts all zero with the write position
// at 0xFF0; flag bits are taken from bit 0 up, 1 a literal byte, 0 a 12-bit
// ring position and a length of 3..18.

#include <cstddef>

#include "platform/kit_types.h"

// Size of the header in front of the coded stream.
constexpr u32 LZSS_HEADER_SIZE = 8;
// The ring of the coder and where its first byte is written.
constexpr u32 LZSS_RING_SIZE = 4096;
constexpr u32 LZSS_RING_START = 0xFF0;
constexpr u32 LZSS_MIN_MATCH = 3;
constexpr u32 LZSS_MAX_MATCH = 18;

// True when the buffer begins with the magic "LZSS".
bool LzssHasMagic(const void* source, std::size_t sourceSize);

// The decoded size in the header; -1 when the magic is missing, the header is
// cut short, or the size is more than the coded stream could ever produce
// (so a damaged header never makes the loader allocate gigabytes).
i64 LzssGetDecodedSize(const void* source, std::size_t sourceSize);

// Decodes a whole LZSS buffer (header included) into destination, which holds
// destinationSize bytes. Writes exactly the decoded size and stops there, also
// in the middle of a copy. Fails (false) on a missing magic, a decoded size
// larger than destinationSize or than the stream could produce, or a stream
// that ends before the decoded size is reached. Never reads past the source
// nor writes past the destination.
bool LzssDecode(const void* source, std::size_t sourceSize, void* destination,
                std::size_t destinationSize);
