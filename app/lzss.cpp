// The LZSS decoder of the data files.

#include "app/lzss.h"

#include <cstring>

namespace {

u32 ReadU32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}

// The most bytes a coded stream of the given length can produce: a flag byte
// and eight 2-byte copies of 18 give 144 bytes for every 17, so 9 per byte is
// a safe ceiling.
u64 MaxDecodedSize(std::size_t streamSize) { return static_cast<u64>(streamSize) * 9; }

}  // namespace

bool LzssHasMagic(const void* source, std::size_t sourceSize) {
  return source && sourceSize >= 4 && std::memcmp(source, "LZSS", 4) == 0;
}

i64 LzssGetDecodedSize(const void* source, std::size_t sourceSize) {
  if (!LzssHasMagic(source, sourceSize) || sourceSize < LZSS_HEADER_SIZE) return -1;
  u32 decoded = ReadU32(static_cast<const u8*>(source) + 4);
  if (decoded > MaxDecodedSize(sourceSize - LZSS_HEADER_SIZE)) return -1;
  return decoded;
}

bool LzssDecode(const void* source, std::size_t sourceSize, void* destination,
                std::size_t destinationSize) {
  i64 decoded = LzssGetDecodedSize(source, sourceSize);
  if (decoded < 0 || static_cast<u64>(decoded) > destinationSize) return false;

  const u8* in = static_cast<const u8*>(source) + LZSS_HEADER_SIZE;
  const u8* inEnd = static_cast<const u8*>(source) + sourceSize;
  u8* out = static_cast<u8*>(destination);
  u8* outEnd = out + decoded;

  u8 ring[LZSS_RING_SIZE] = {};
  u32 r = LZSS_RING_START;
  u32 flags = 0;  // the flag bits left, with a marker bit above them

  while (out < outEnd) {
    if ((flags & 0x100) == 0) {
      if (in >= inEnd) return false;
      flags = static_cast<u32>(*in++) | 0xFF00;  // eight bits, then the marker runs out
    }
    bool literal = flags & 1;
    flags >>= 1;
    if (literal) {
      if (in >= inEnd) return false;
      u8 c = *in++;
      *out++ = c;
      ring[r] = c;
      r = (r + 1) & (LZSS_RING_SIZE - 1);
    } else {
      if (inEnd - in < 2) return false;
      u32 b1 = in[0];
      u32 b2 = in[1];
      in += 2;
      u32 p = b1 | (b2 & 0xF0) << 4;
      u32 length = (b2 & 0x0F) + LZSS_MIN_MATCH;
      // A copy may read bytes it has just written, so it goes byte by byte.
      for (u32 k = 0; k < length && out < outEnd; ++k) {
        u8 c = ring[(p + k) & (LZSS_RING_SIZE - 1)];
        *out++ = c;
        ring[r] = c;
        r = (r + 1) & (LZSS_RING_SIZE - 1);
      }
    }
  }
  return true;
}
