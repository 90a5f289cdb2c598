#pragma once
// Little-endian byte images of the game's fixed-layout records: each value
// goes at the packer's running offset (which then moves past it) or at an
// explicit offset (which leaves the running offset alone). Gaps are zero.
//
// A packer made with a size holds exactly that many bytes: a write past the
// end is dropped and recorded as an error, so a writer that lays out a file
// wrongly finds out instead of producing a longer file. A packer made without
// a size grows as values are written.

#include <cstddef>
#include <string>
#include <vector>

#include "app/data_reader.h"  // DASH_VALUE, the value written "-"
#include "platform/kit_types.h"

class StructPacker {
 public:
  StructPacker() = default;
  explicit StructPacker(std::size_t fixedSize) : bytes_(fixedSize, 0), fixed_(true) {}

  // The running offset.
  std::size_t Offset() const { return offset_; }
  StructPacker& Seek(std::size_t offset);
  // count zero bytes at the running offset.
  StructPacker& Pad(std::size_t count);

  // Integers must fit their field: 0..255 for U8, -128..127 for I8 and so
  // on; a value that does not is an error, never silently cut.
  StructPacker& U8(i64 v) { return Put(offset_, v, 1, false, true); }
  StructPacker& I8(i64 v) { return Put(offset_, v, 1, true, true); }
  StructPacker& U16(i64 v) { return Put(offset_, v, 2, false, true); }
  StructPacker& I16(i64 v) { return Put(offset_, v, 2, true, true); }
  StructPacker& U32(i64 v) { return Put(offset_, v, 4, false, true); }
  StructPacker& I32(i64 v) { return Put(offset_, v, 4, true, true); }
  StructPacker& F32(f32 v);
  // A char[size] field: the text and zero bytes after it. The text must
  // leave room for its terminating zero unless unterminated is allowed (a
  // field read up to its first zero or its whole width).
  StructPacker& Chars(const std::string& text, std::size_t size, bool unterminated = false);
  StructPacker& Raw(const std::vector<u8>& data);

  StructPacker& U8At(std::size_t at, i64 v) { return Put(at, v, 1, false, false); }
  StructPacker& I8At(std::size_t at, i64 v) { return Put(at, v, 1, true, false); }
  StructPacker& U16At(std::size_t at, i64 v) { return Put(at, v, 2, false, false); }
  StructPacker& I16At(std::size_t at, i64 v) { return Put(at, v, 2, true, false); }
  StructPacker& U32At(std::size_t at, i64 v) { return Put(at, v, 4, false, false); }
  StructPacker& I32At(std::size_t at, i64 v) { return Put(at, v, 4, true, false); }
  StructPacker& F32At(std::size_t at, f32 v);
  StructPacker& CharsAt(std::size_t at, const std::string& text, std::size_t size,
                        bool unterminated = false);

  // False once a write did not fit or a value did not fit its field.
  bool Ok() const { return error_.empty(); }
  // The first problem met, empty while Ok.
  const std::string& Error() const { return error_; }
  const std::vector<u8>& Bytes() const { return bytes_; }
  std::vector<u8> Take() { return std::move(bytes_); }

 private:
  StructPacker& Put(std::size_t at, i64 v, std::size_t width, bool isSigned, bool advance);
  StructPacker& PutChars(std::size_t at, const std::string& text, std::size_t size,
                         bool unterminated, bool advance);
  // Makes [at, at + count) writable; false (and an error) past a fixed end.
  bool Reserve(std::size_t at, std::size_t count);
  void Fail(const std::string& what);

  std::vector<u8> bytes_;
  bool fixed_ = false;
  std::size_t offset_ = 0;
  std::string error_;
};
