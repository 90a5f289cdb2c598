// Writing, listing and extracting PACK archives.

#include "tools/lib/pack_writer.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/file_system.h"
#include "app/lzss.h"
#include "tools/lib/lzss_encoder.h"

namespace {

// Writes v little-endian with byte k taking bits 8k to 8k+7, so 0x11223344 is stored as 44 33 22
// 11.
void PutU32(u8* p, u32 v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<u8>(v >> (8 * k));
}

// Reads four bytes in the order PutU32 writes them.
u32 GetU32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}

// Keeps the message only when the caller gave somewhere to put it, and returns false so callers
// can write `return Fail(...)`.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// Eight upper-case hex digits after "0x"; for example, 255 gives "0x000000FF".
std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

// The refusal of a file the game would count as missing.
std::string TooLarge(const std::string& name, const char* what, u64 size) {
  // `what` goes between the quoted name and this text, so " encoded" reports the encoded size
  // rather than the file's size.
  char text[160];
  std::snprintf(text, sizeof text, " is %llu bytes, more than the %u bytes (256 MiB) the game loads",
                static_cast<unsigned long long>(size), FS_MAX_DATA_SIZE);
  return "\"" + name + "\"" + what + text;
}


// The folders of an entry name, split at '\' (not at the second byte of a
// Shift-JIS character). Empty when the name would leave the output folder.
std::vector<std::string> SafeParts(const std::string& name) {
  // Starts with one empty part so the first character has a part to join.
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < name.size();) {
    u8 c = static_cast<u8>(name[i]);
    // A lead byte takes the byte after it along, so a trail byte equal to '\\' stays inside its
    // character. A lead byte that is the last byte of the name is taken alone.
    if (IsPackNameLead(c) && i + 1 < name.size()) {
      parts.back() += name.substr(i, 2);
      i += 2;
    } else if (c == '\\' || c == '/') {
      if (parts.back().empty()) return {};  // absolute or doubled separator
      parts.emplace_back();
      ++i;
    } else {
      parts.back() += name[i++];
    }
  }
  for (const std::string& part : parts) {
    // A trailing separator leaves an empty last part, and "." or ".." would stay in or climb out
    // of the folder, so any of these refuses the name. For example, "a\\..\\b" splits into a, ..,
    // b and is refused.
    if (part.empty() || part == "." || part == "..") return {};
  }
  return parts;
}

}  // namespace

bool BuildPack(const std::vector<PackItem>& items, std::vector<u8>* image, std::string* error) {
  // Maps each CRC to the first name that had it, so a collision message can name both entries.
  std::map<u32, std::string> crcs;
  std::vector<std::vector<u8>> stored(items.size());
  std::vector<std::string> names(items.size());
  // Counted in u64 so the 4 GiB check below cannot wrap. It starts with the header and the whole
  // directory.
  u64 total = PACK_HEADER_SIZE + static_cast<u64>(items.size()) * PACK_ENTRY_SIZE;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PackItem& item = items[i];
    names[i] = NormalizePackName(item.name.c_str());
    // A name whose length normalisation changes is refused, as is an empty one, so the stored name
    // always has the caller's length.
    if (names[i].empty() || names[i].size() != item.name.size()) {
      return Fail(error, "bad entry name \"" + item.name + "\"");
    }
    // Keeps at least one zero byte at the end of the zero-filled name field, which is read up to
    // its first zero.
    if (names[i].size() >= PACK_ENTRY_NAME_SIZE) {
      return Fail(error, "entry name longer than 63 bytes: \"" + item.name + "\"");
    }
    u32 crc = Crc32(names[i].data(), names[i].size());
    auto [it, added] = crcs.emplace(crc, item.name);
    if (!added) {
      return Fail(error,
                  "\"" + it->second + "\" and \"" + item.name + "\" have the same CRC " + Hex(crc));
    }
    // The raw size is checked before encoding, so an oversized file fails without being encoded.
    if (item.data.size() > FS_MAX_DATA_SIZE) {
      return Fail(error, TooLarge(item.name, "", item.data.size()));
    }
    if (item.compress) {
      if (!LzssEncode(item.data.data(), item.data.size(), &stored[i])) {
        return Fail(error, "too large to encode: \"" + item.name + "\"");
      }
      // Encoding can produce more bytes than the input, so the stored size is checked again.
      if (stored[i].size() > FS_MAX_DATA_SIZE) {
        return Fail(error, TooLarge(item.name, " encoded", stored[i].size()));
      }
    } else {
      stored[i] = item.data;
    }
    total += stored[i].size();
  }
  // Offsets and sizes are u32 fields, so data ending past 0xFFFFFFFF could not be addressed.
  if (total > 0xFFFFFFFFu) return Fail(error, "pack larger than 4 GiB");

  // Zero-filled, so the name bytes after each name stay zero.
  std::vector<u8> out(PACK_HEADER_SIZE + items.size() * PACK_ENTRY_SIZE, 0);
  std::memcpy(out.data(), "PACK", 4);
  PutU32(&out[4], static_cast<u32>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    u8* entry = &out[PACK_HEADER_SIZE + i * PACK_ENTRY_SIZE];
    std::memcpy(entry, names[i].data(), names[i].size());
    // The same CRC over the same normalised bytes that the duplicate check used.
    PutU32(entry + PACK_ENTRY_CRC, Crc32(names[i].data(), names[i].size()));
    PutU32(entry + PACK_ENTRY_VALUE, 0);
    // out.size() before the insert below is where this entry's data begins. With two items, the
    // first offset is PACK_HEADER_SIZE + 2 * PACK_ENTRY_SIZE, and the second starts that many
    // bytes plus the first's stored size.
    PutU32(entry + PACK_ENTRY_OFFSET, static_cast<u32>(out.size()));
    PutU32(entry + PACK_ENTRY_SIZE_FIELD, static_cast<u32>(stored[i].size()));
    out.insert(out.end(), stored[i].begin(), stored[i].end());
  }
  *image = std::move(out);
  return true;
}

bool WritePack(const char* path, const std::vector<PackItem>& items, std::string* error) {
  std::vector<u8> image;
  // BuildPack runs first, so an item that is refused leaves any existing file at path untouched.
  if (!BuildPack(items, &image, error)) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
  file.close();
  // The stream state after close covers a failed open, write or close alike.
  if (!file) return Fail(error, std::string("cannot write ") + path);
  return true;
}

bool CollectPackItems(const char* dir, const std::vector<std::string>& lzssGlobs,
                      std::vector<PackItem>* items, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Every filesystem call takes ec, so its failures become messages instead of exceptions.
  if (!fs::is_directory(dir, ec)) return Fail(error, std::string(dir) + " is not a folder");
  std::vector<std::string> files;
  // An error set by the iterator, or by is_regular_file or relative inside the loop, ends the walk
  // and is reported after it.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir, ec).generic_string());
  }
  if (ec) return Fail(error, std::string("cannot read ") + dir + ": " + ec.message());
  // Sorting makes the pack's order independent of the order the folder is listed in.
  std::sort(files.begin(), files.end());

  items->clear();
  for (const std::string& rel : files) {
    PackItem item;
    item.name = rel;
    std::replace(item.name.begin(), item.name.end(), '/', '\\');
    for (const std::string& glob : lzssGlobs) {
      // Every glob is tried and any match sets compress. Matching uses the '/' path, and without
      // FNM_PATHNAME a '*' also matches '/'.
      if (fnmatch(glob.c_str(), rel.c_str(), FNM_CASEFOLD) == 0) item.compress = true;
    }
    // Opened at its end (ate), so tellg gives the size without reading.
    std::ifstream file(fs::path(dir) / rel, std::ios::binary | std::ios::ate);
    if (!file) return Fail(error, "cannot read " + rel);
    // Its size, read from the open file, before any of it is read.
    const std::streamoff size = file.tellg();
    if (size < 0) return Fail(error, "cannot read " + rel);
    if (static_cast<u64>(size) > FS_MAX_DATA_SIZE) {
      return Fail(error, TooLarge(item.name, "", static_cast<u64>(size)));
    }
    file.seekg(0);
    item.data.resize(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(item.data.data()), size);
    // A file that shrank after its size was taken gives a short read and fails.
    if (file.gcount() != size) return Fail(error, "cannot read " + rel);
    items->push_back(std::move(item));
  }
  return true;
}

bool ListPack(const char* path, std::vector<PackListEntry>* entries, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, std::string("cannot open ") + path);
  // The whole file is read into memory, and the entries are taken from this copy.
  std::vector<u8> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (image.size() < PACK_HEADER_SIZE || std::memcmp(image.data(), "PACK", 4) != 0) {
    return Fail(error, std::string("not a pack: ") + path);
  }
  i32 count = static_cast<i32>(GetU32(&image[4]));
  // A count with its top bit set becomes negative as i32 and is treated as zero, so nothing is
  // listed.
  if (count < 0) count = 0;
  // Computed in u64 so a large count cannot wrap past the check.
  if (PACK_HEADER_SIZE + static_cast<u64>(count) * PACK_ENTRY_SIZE > image.size()) {
    return Fail(error, "the directory of " + std::string(path) + " runs past the end");
  }
  entries->clear();
  for (i32 i = 0; i < count; ++i) {
    const u8* e = &image[PACK_HEADER_SIZE + static_cast<std::size_t>(i) * PACK_ENTRY_SIZE];
    PackListEntry entry;
    entry.name.assign(reinterpret_cast<const char*>(e),
                      strnlen(reinterpret_cast<const char*>(e), PACK_ENTRY_NAME_SIZE));
    entry.crc = GetU32(e + PACK_ENTRY_CRC);
    entry.value = GetU32(e + PACK_ENTRY_VALUE);
    entry.offset = GetU32(e + PACK_ENTRY_OFFSET);
    entry.size = GetU32(e + PACK_ENTRY_SIZE_FIELD);
    // Summed in u64 so offset + size cannot wrap. An out-of-range entry is still listed, but its
    // data is not examined.
    entry.inRange = static_cast<u64>(entry.offset) + entry.size <= image.size();
    if (entry.inRange) {
      const u8* data = image.data() + entry.offset;
      entry.lzss = LzssHasMagic(data, entry.size);
      // The decoded size comes from bytes 4 to 7 of the LZSS header, and is read only when the
      // whole header lies within the stored size.
      if (entry.lzss && entry.size >= LZSS_HEADER_SIZE) entry.decodedSize = GetU32(data + 4);
    }
    entries->push_back(entry);
  }
  return true;
}

bool ExtractPack(const char* packPath, const char* outDir, std::vector<std::string>* written,
                 std::string* error) {
  std::vector<PackListEntry> entries;
  // The listing supplies names and CRCs, and each entry's data is then read through
  // CFileSystem::ReadPackedFile.
  if (!ListPack(packPath, &entries, error)) return false;
  // The game's reader resolves relative paths against the game directory; the
  // tool's paths are the user's, so they go in absolute.
  std::error_code ec;
  std::string pack = std::filesystem::absolute(packPath, ec).string();
  std::filesystem::path root(outDir);
  std::string problems;
  std::map<u32, std::string> seen;
  // Each problem skips only its own entry. All problems are gathered and returned as one message
  // at the end.
  for (const PackListEntry& entry : entries) {
    std::vector<std::string> parts = SafeParts(entry.name);
    if (parts.empty()) {
      problems += "skipped an entry with an unusable name \"" + entry.name + "\" (CRC " +
                  Hex(entry.crc) + ")\n";
      continue;
    }
    // The game finds entries by CRC alone: a name that does not give its CRC,
    // or a CRC an earlier entry already has, would extract other data.
    if (PackNameCrc(entry.name.c_str()) != entry.crc) {
      problems += "skipped \"" + entry.name + "\": its CRC field does not match the name\n";
      continue;
    }
    auto [earlier, added] = seen.emplace(entry.crc, entry.name);
    if (!added) {
      problems += "skipped \"" + entry.name + "\": hidden by \"" + earlier->second +
                  "\" with the same CRC\n";
      continue;
    }
    void* data = nullptr;
    u32 size = 0;
    // The buffer handed back in data is released with std::free once it has been written out.
    if (!CFileSystem::ReadPackedFile(entry.name.c_str(), pack.c_str(), &data, &size)) {
      problems += "cannot read \"" + entry.name + "\"\n";
      continue;
    }
    std::filesystem::path target = root;
    for (const std::string& part : parts) target /= part;
    // A folder that cannot be made shows up as the write failure reported below.
    std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), size);
    file.close();
    std::free(data);
    if (!file) {
      problems += "cannot write " + target.string() + "\n";
      continue;
    }
    if (written) written->push_back(target.string());
  }
  if (!problems.empty()) {
    // Drops the newline after the last problem.
    problems.pop_back();
    return Fail(error, problems);
  }
  return true;
}
