// LZSS encoding by hash chains over the decoder's 4096-byte ring.
//
// The decoder's ring starts all zero and writes its first byte at 0xFF0, so
// the encoder sees the input behind 4096 zero bytes: a match may start
// anywhere in the 4096 bytes before the current one (zeros included) and the
// ring position of history byte j is (j + 0xFF0) mod 4096, counting j from the
// start of that zero prefix.

#include "tools/lib/lzss_encoder.h"

#include <algorithm>
#include <cstring>

#include "app/lzss.h"

namespace {

constexpr i32 kWindow = LZSS_RING_SIZE;  // a match may reach back this far
constexpr i32 kHashBits = 14;
constexpr i32 kMaxChain = 256;  // candidates looked at per position

u32 Hash3(const u8* p) {
  u32 v = static_cast<u32>(p[0]) << 16 | static_cast<u32>(p[1]) << 8 | p[2];
  return (v * 2654435761u) >> (32 - kHashBits);
}

class Matcher {
 public:
  explicit Matcher(const std::vector<u8>& history)
      : x_(history), head_(1u << kHashBits, -1), prev_(history.size(), -1) {}

  // Adds position j to its hash chain (positions need three bytes behind them).
  void Insert(i32 j) {
    if (static_cast<std::size_t>(j) + 3 > x_.size()) return;
    u32 h = Hash3(&x_[j]);
    prev_[j] = head_[h];
    head_[h] = j;
  }

  // The longest match for position i (at most maxLength bytes); 0 when
  // nothing of at least three bytes matches.
  i32 Longest(i32 i, i32 maxLength, i32* from) const {
    if (maxLength < static_cast<i32>(LZSS_MIN_MATCH)) return 0;
    i32 best = 0;
    i32 chain = kMaxChain;
    for (i32 j = head_[Hash3(&x_[i])]; j >= 0 && i - j <= kWindow && chain-- > 0; j = prev_[j]) {
      i32 n = 0;
      // Bytes past i are compared too: the decoder copies byte by byte, so
      // an overlapping match repeats what it has just written.
      while (n < maxLength && x_[j + n] == x_[i + n]) ++n;
      if (n > best) {
        best = n;
        *from = j;
        if (n == maxLength) break;
      }
    }
    return best >= static_cast<i32>(LZSS_MIN_MATCH) ? best : 0;
  }

 private:
  const std::vector<u8>& x_;
  std::vector<i32> head_;
  std::vector<i32> prev_;
};

// Collects items eight to a flag byte.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<u8>* out) : out_(out) {}
  void Literal(u8 c) {
    Flag(true);
    out_->push_back(c);
  }
  void Copy(u32 position, u32 length) {
    Flag(false);
    out_->push_back(static_cast<u8>(position & 0xFF));
    out_->push_back(static_cast<u8>((position >> 4 & 0xF0) | (length - LZSS_MIN_MATCH)));
  }

 private:
  void Flag(bool literal) {
    if (bit_ == 8) {
      flagAt_ = out_->size();
      out_->push_back(0);
      bit_ = 0;
    }
    if (literal) (*out_)[flagAt_] |= static_cast<u8>(1u << bit_);
    ++bit_;
  }
  std::vector<u8>* out_;
  std::size_t flagAt_ = 0;
  u32 bit_ = 8;
};

}  // namespace

bool LzssEncode(const void* data, std::size_t size, std::vector<u8>* out) {
  if (size > 0xFFFFFFFFu) return false;
  const i32 prefix = kWindow;
  std::vector<u8> x(prefix + size, 0);
  if (size) std::memcpy(x.data() + prefix, data, size);

  std::vector<u8> coded = {'L', 'Z', 'S', 'S'};
  for (int k = 0; k < 4; ++k) coded.push_back(static_cast<u8>(size >> (8 * k)));
  CodeWriter writer(&coded);

  Matcher matcher(x);
  i32 inserted = 0;  // positions below this one are in the hash chains
  auto insertUpTo = [&](i32 limit) {
    while (inserted < limit) matcher.Insert(inserted++);
  };

  const i32 end = static_cast<i32>(x.size());
  i32 i = prefix;
  while (i < end) {
    insertUpTo(i);
    i32 from = 0;
    i32 length = matcher.Longest(i, std::min<i32>(LZSS_MAX_MATCH, end - i), &from);
    if (length > 0 && i + 1 < end) {
      // One step of lazy matching: a longer match one byte later is worth a
      // literal now.
      insertUpTo(i + 1);
      i32 nextFrom = 0;
      i32 next = matcher.Longest(i + 1, std::min<i32>(LZSS_MAX_MATCH, end - i - 1), &nextFrom);
      if (next > length) length = 0;
    }
    if (length == 0) {
      writer.Literal(x[i]);
      ++i;
      continue;
    }
    writer.Copy(static_cast<u32>(from + LZSS_RING_START) & (LZSS_RING_SIZE - 1),
                static_cast<u32>(length));
    i += length;
  }
  *out = std::move(coded);
  return true;
}
