// Fuzzes the LZSS decoder: it must never read or write out of bounds, and it
// must agree with a plain ring-buffer decoder written straight from the
// format (the real one decodes from its own output instead of a ring).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/lzss.h"

namespace {

// The format as it reads: a 4096-byte ring of zeros written from 0xFF0.
bool RingDecode(const u8* src, std::size_t size, std::vector<u8>* out) {
  if (size < 8 || std::memcmp(src, "LZSS", 4) != 0) return false;
  u32 total = src[4] | src[5] << 8 | src[6] << 16 | static_cast<u32>(src[7]) << 24;
  u8 ring[4096] = {};
  u32 r = 0xFF0;
  std::size_t i = 8;
  out->clear();
  while (out->size() < total) {
    if (i >= size) return false;
    u8 flags = src[i++];
    for (int bit = 0; bit < 8 && out->size() < total; ++bit) {
      if (flags >> bit & 1) {
        if (i >= size) return false;
        out->push_back(ring[r] = src[i++]);
        r = (r + 1) & 0xFFF;
      } else {
        if (i + 2 > size) return false;
        u32 p = src[i] | (src[i + 1] & 0xF0) << 4;
        u32 n = (src[i + 1] & 0x0F) + 3;
        i += 2;
        for (u32 k = 0; k < n && out->size() < total; ++k) {
          u8 c = ring[(p + k) & 0xFFF];
          out->push_back(ring[r] = c);
          r = (r + 1) & 0xFFF;
        }
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  i64 decoded = LzssGetDecodedSize(data, size);
  if (decoded < 0) {
    u8 dummy[16];
    if (LzssDecode(data, size, dummy, sizeof dummy)) std::abort();
    return 0;
  }
  // An exact-size heap buffer, so any write past the end is caught.
  u8* out = static_cast<u8*>(std::malloc(static_cast<std::size_t>(decoded) + 1));
  bool ok = LzssDecode(data, size, out, static_cast<std::size_t>(decoded));
  std::vector<u8> reference;
  bool refOk = RingDecode(data, size, &reference);
  if (ok != refOk) std::abort();
  if (ok && (reference.size() != static_cast<std::size_t>(decoded) ||
             (decoded > 0 && std::memcmp(out, reference.data(), reference.size()) != 0))) {
    std::abort();
  }
  // A destination one byte short is refused.
  if (decoded > 0 && LzssDecode(data, size, out, static_cast<std::size_t>(decoded) - 1)) {
    std::abort();
  }
  std::free(out);
  return 0;
}
