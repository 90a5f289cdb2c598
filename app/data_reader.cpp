/*
 * Implements the bounded reads. Each typed read asks At for its bytes; when they do not all lie
 * inside the buffer, At marks the reader failed and returns null, and the read then gives 0,
 * zero-fills or writes an empty string. Signed and float reads take the bits of the unsigned reads
 * of the same width.
 */
#include "app/data_reader.h"

#include "app/byte_order.h"

#include <cstring>

const u8* DataReader::At(u32 offset, u32 count) {
  // A null buffer fails every read, even one of count 0; otherwise Has rejects ranges without
  // overflow, so offset 0xFFFFFFF0 with count 32 fails.
  if (!data_ || !Has(offset, count)) {
    ok_ = false;
    return nullptr;
  }
  return data_ + offset;
}

u8 DataReader::U8(u32 offset) {
  const u8* p = At(offset, 1);
  return p ? p[0] : 0;
}

i8 DataReader::I8(u32 offset) { return static_cast<i8>(U8(offset)); }

u16 DataReader::U16(u32 offset) {
  const u8* p = At(offset, 2);
  return p ? LoadU16(p) : 0;
}

i16 DataReader::I16(u32 offset) { return static_cast<i16>(U16(offset)); }

u32 DataReader::U32(u32 offset) {
  const u8* p = At(offset, 4);
  return p ? LoadU32(p) : 0;
}

i32 DataReader::I32(u32 offset) { return static_cast<i32>(U32(offset)); }

f32 DataReader::F32(u32 offset) {
  u32 bits = U32(offset);
  f32 value;
  // Copying the bits reinterprets them without breaking aliasing rules; a failed read gives 0
  // bits, which is +0.0f.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void DataReader::Bytes(u32 offset, u32 count, void* out) {
  const u8* p = At(offset, count);
  if (p) {
    std::memcpy(out, p, count);
  } else {
    std::memset(out, 0, count);
  }
}

void DataReader::Text(u32 offset, u32 count, char* out) {
  const u8* p = At(offset, count);
  u32 n = 0;
  if (p) {
    while (n < count && p[n] != 0) {
      out[n] = static_cast<char>(p[n]);
      ++n;
    }
  }
  out[n] = '\0';
}
