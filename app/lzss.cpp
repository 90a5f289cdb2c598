// The LZSS decoder of the data files.

#include "app/lzss.h"
#include "app/byte_order.h"

#include <algorithm>
#include <cstring>

namespace {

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
  u32 decoded = LoadU32(static_cast<const u8*>(source) + 4);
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
  const u64 total = static_cast<u64>(decoded);
  u64 t = 0;      // bytes written so far
  u32 flags = 0;  // the flag bits left, with a marker bit above them

  // The ring is not kept: ring position q, while byte t is written at
  // (0xFF0 + t) mod 4096, holds the byte written "distance" bytes back, where
  // distance = (write position - q) mod 4096, 4096 for 0; before the first
  // byte every position holds 0. So a copy reads the output itself, or zeros
  // where it reaches back past the start.
  while (t < total) {
    if ((flags & 0x100) == 0) {
      if (in >= inEnd) return false;
      flags = static_cast<u32>(*in++) | 0xFF00;  // eight bits, then the marker runs out
    }
    bool literal = flags & 1;
    flags >>= 1;
    if (literal) {
      if (in >= inEnd) return false;
      out[t++] = *in++;
      continue;
    }
    if (inEnd - in < 2) return false;
    u32 b1 = in[0];
    u32 b2 = in[1];
    in += 2;
    u32 p = b1 | (b2 & 0xF0) << 4;
    u64 length = std::min<u64>((b2 & 0x0F) + LZSS_MIN_MATCH, total - t);
    u32 r = static_cast<u32>((LZSS_RING_START + t) & (LZSS_RING_SIZE - 1));
    u64 distance = ((r - p - 1) & (LZSS_RING_SIZE - 1)) + 1;
    if (distance >= length && distance <= t) {
      std::memcpy(out + t, out + t - distance, static_cast<std::size_t>(length));
      t += length;
      continue;
    }
    // Overlapping or reaching into the zeros before the start: byte by byte,
    // as a copy may read what it has just written.
    for (u64 k = 0; k < length; ++k, ++t) out[t] = t >= distance ? out[t - distance] : 0;
  }
  return true;
}
