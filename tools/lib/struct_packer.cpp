// The packer's writes: every value lands byte by byte, low byte first.

#include "tools/lib/struct_packer.h"

#include <cstdint>
#include <cstring>

// On a fixed packer, seeking exactly to the end is allowed, but any write there fails. A growing
// packer may seek past its end, and the next write zero-fills the gap through Reserve.
StructPacker& StructPacker::Seek(std::size_t offset) {
  if (fixed_ && offset > bytes_.size()) {
    Fail("seek to " + std::to_string(offset) + " past the end " + std::to_string(bytes_.size()));
    return *this;
  }
  offset_ = offset;
  return *this;
}

StructPacker& StructPacker::Pad(std::size_t count) {
  if (Reserve(offset_, count)) offset_ += count;
  return *this;
}

// Writes the float's bit pattern as an unsigned 4-byte value; for example, 1.0f is 0x3F800000,
// stored as 00 00 80 3F.
StructPacker& StructPacker::F32(f32 v) {
  u32 bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return Put(offset_, bits, 4, false, true);
}

StructPacker& StructPacker::F32At(std::size_t at, f32 v) {
  u32 bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return Put(at, bits, 4, false, false);
}

StructPacker& StructPacker::Chars(const std::string& text, std::size_t size, bool unterminated) {
  return PutChars(offset_, text, size, unterminated, true);
}

StructPacker& StructPacker::CharsAt(std::size_t at, const std::string& text, std::size_t size,
                                    bool unterminated) {
  return PutChars(at, text, size, unterminated, false);
}

StructPacker& StructPacker::Raw(const std::vector<u8>& data) {
  if (!Reserve(offset_, data.size())) return *this;
  if (!data.empty()) std::memcpy(bytes_.data() + offset_, data.data(), data.size());
  offset_ += data.size();
  return *this;
}

StructPacker& StructPacker::Put(std::size_t at, i64 v, std::size_t width, bool isSigned,
                                bool advance) {
  const i64 bits = static_cast<i64>(width * 8);
  const i64 lo = isSigned ? -(i64{1} << (bits - 1)) : 0;
  // The range of the field's width: width 2 gives -32768..32767 signed and 0..65535 unsigned.
  const i64 hi = isSigned ? (i64{1} << (bits - 1)) - 1 : (i64{1} << bits) - 1;
  // A value out of range writes nothing and leaves the running offset where it was.
  if (v < lo || v > hi) {
    Fail(std::to_string(v) + " does not fit " + (isSigned ? "i" : "u") + std::to_string(bits) +
         " at " + std::to_string(at));
    return *this;
  }
  if (!Reserve(at, width)) return *this;
  // The shift of a negative value keeps its sign bits, so -1 as I16 is stored as FF FF.
  for (std::size_t i = 0; i < width; ++i) bytes_[at + i] = static_cast<u8>(v >> (8 * i));
  if (advance) offset_ = at + width;
  return *this;
}

StructPacker& StructPacker::PutChars(std::size_t at, const std::string& text, std::size_t size,
                                     bool unterminated, bool advance) {
  // A terminated char[4] holds at most "abc", while an unterminated one also holds "abcd". A size
  // of 0 holds only empty text.
  const std::size_t room = unterminated ? size : (size == 0 ? 0 : size - 1);
  // An embedded zero is refused because a reader would stop at it.
  if (text.size() > room || text.find('\0') != std::string::npos) {
    Fail("\"" + text + "\" does not fit a char[" + std::to_string(size) + "] field");
    return *this;
  }
  if (!Reserve(at, size)) return *this;
  // The whole field is zeroed first, so bytes left over from an earlier write do not show after
  // the text.
  std::memset(bytes_.data() + at, 0, size);
  if (!text.empty()) std::memcpy(bytes_.data() + at, text.data(), text.size());
  if (advance) offset_ = at + size;
  return *this;
}

bool StructPacker::Reserve(std::size_t at, std::size_t count) {
  // Checks whether at + count would wrap before it is computed.
  if (at > SIZE_MAX - count) {
    Fail("offset overflow");
    return false;
  }
  if (at + count > bytes_.size()) {
    if (fixed_) {
      Fail(std::to_string(count) + " bytes at " + std::to_string(at) + " run past the end " +
           std::to_string(bytes_.size()));
      return false;
    }
    bytes_.resize(at + count, 0);
  }
  return true;
}

void StructPacker::Fail(const std::string& what) {
  // Only the first error is kept, and later failures do not replace it.
  if (error_.empty()) error_ = what;
}
