#pragma once
// A bounded view of a data buffer that every file and script reader goes
// through. Each read names its offset; a read that would run past the end
// gives 0 (or an empty string) and marks the reader as failed, so a reader
// can fetch all fields of a record and check once that they were all there.
// Multi-byte numbers are little-endian and need no alignment.

#include "platform/kit_types.h"

// The script and data value written "-": keep the current value or take the
// default.
constexpr i32 DASH_VALUE = -32768;

class DataReader {
 public:
  DataReader(const void* data, u32 size) : data_(static_cast<const u8*>(data)), size_(size) {}

  u32 Size() const { return size_; }
  // True while every read so far lay inside the buffer.
  bool Ok() const { return ok_; }
  // Whether count bytes at offset lie inside the buffer (no overflow).
  bool Has(u32 offset, u32 count) const { return offset <= size_ && count <= size_ - offset; }

  u8 U8(u32 offset);
  i8 I8(u32 offset);
  u16 U16(u32 offset);
  i16 I16(u32 offset);
  u32 U32(u32 offset);
  i32 I32(u32 offset);
  f32 F32(u32 offset);
  // Copies count raw bytes to out; past the end out is zero-filled.
  void Bytes(u32 offset, u32 count, void* out);
  // A char[count] field: out (count + 1 bytes) gets the text up to the first
  // NUL or the whole field, always terminated.
  void Text(u32 offset, u32 count, char* out);

 private:
  // The bytes at offset when count of them are there; null (and failed) else.
  const u8* At(u32 offset, u32 count);

  const u8* data_;
  u32 size_;
  bool ok_ = true;
};
