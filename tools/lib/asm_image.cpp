/*
 * Keeps the byte image that an assembler builds. Append adds items at the current end, and Name
 * binds a name to that end. Fields that refer to a name are recorded as fixups, with offsets
 * rebased from the item to the whole image. Fail keeps only the first mistake. Resolve either
 * reports that mistake or patches each fixup into a copy of the image, so a name may be given
 * before or after its use.
 */
#include "tools/lib/asm_image.h"

#include <algorithm>
#include <cstddef>

void PutLittleEndian(std::vector<u8>& out, u64 v, u32 width) {
  for (u32 i = 0; i < width; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

bool PutTextField(std::vector<u8>& out, const std::string& text, u32 width) {
  if (text.size() > width || text.find('\0') != std::string::npos) return false;
  const std::size_t at = out.size();
  out.insert(out.end(), width, 0);
  // The text is copied over the zero-filled field, so shorter text leaves trailing NULs: "ab" in
  // width 4 becomes 'a', 'b', 0, 0.
  std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

void AsmImage::Name(const std::string& name) {
  if (name.empty()) {
    Fail("a " + noun_ + " needs a name");
  } else if (!names_.emplace(name, Here()).second) {
    Fail(noun_ + " \"" + name + "\" defined twice");
  }
}

bool AsmImage::Offset(const std::string& name, u32* out) const {
  auto it = names_.find(name);
  if (it == names_.end()) return false;
  if (out) *out = it->second;
  return true;
}

void AsmImage::Append(const std::vector<u8>& bytes, const std::vector<Fixup>& fixups) {
  const u32 start = Here();
  code_.insert(code_.end(), bytes.begin(), bytes.end());
  for (Fixup fix : fixups) {
    // Rebases from item start to image start: a fixup at 5 in an item appended at offset 12 is
    // patched at 17.
    fix.at += start;
    fixups_.push_back(std::move(fix));
  }
}

void AsmImage::Fail(const std::string& what) {
  if (error_.empty()) error_ = what;
}

bool AsmImage::Resolve(std::vector<u8>* out, std::string* error) const {
  if (!error_.empty()) {
    if (error) *error = error_;
    return false;
  }
  // Patching a copy keeps Resolve const, and out is assigned only after every fixup resolved.
  std::vector<u8> code = code_;
  for (const Fixup& fix : fixups_) {
    u32 target = 0;
    if (!Offset(fix.name, &target)) {
      if (error) *error = fix.where + ": unknown " + noun_ + " \"" + fix.name + "\"";
      return false;
    }
    for (u32 i = 0; i < 4; ++i) code[fix.at + i] = static_cast<u8>(target >> (8 * i));
  }
  *out = std::move(code);
  return true;
}
