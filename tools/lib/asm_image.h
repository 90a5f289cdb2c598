#pragma once
// What the script assemblers share: the growing byte image of a listing, the
// offsets named in it, the u32 fields that wait for a named offset, and the
// first mistake met. A name may be used before or after it is given.

#include <map>
#include <string>
#include <vector>

#include "platform/kit_types.h"

// Appends v little-endian in width bytes.
void PutLittleEndian(std::vector<u8>& out, u64 v, u32 width);
// Appends a char[width] field holding text, zero-filled; false, and nothing
// appended, when the text is longer or holds a NUL.
bool PutTextField(std::vector<u8>& out, const std::string& text, u32 width);

class AsmImage {
 public:
  // noun names a named offset in messages ("label", "mark").
  explicit AsmImage(const char* noun) : noun_(noun) {}

  u32 Here() const { return static_cast<u32>(code_.size()); }
  // Names the current offset.
  void Name(const std::string& name);
  bool Offset(const std::string& name, u32* out) const;
  // A u32 field at `at` that takes the offset of `name`; where names the
  // command in the message when the name is never given.
  struct Fixup {
    u32 at;
    std::string name;
    std::string where;
  };
  // One item's bytes with the fields in it that wait for names (their `at`
  // counted from the item's start).
  void Append(const std::vector<u8>& bytes, const std::vector<Fixup>& fixups = {});
  // Keeps the first mistake; later ones follow from it.
  void Fail(const std::string& what);
  // The image with every name resolved; false with the first problem met,
  // out untouched.
  bool Resolve(std::vector<u8>* out, std::string* error) const;

 private:
  std::string noun_;
  std::vector<u8> code_;
  std::map<std::string, u32> names_;
  std::vector<Fixup> fixups_;
  std::string error_;
};
