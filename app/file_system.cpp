// The file system over loose folders and PACK archives.

#include "app/file_system.h"
#include "app/byte_order.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/data_name.h"
#include "app/folder_listing.h"
#include "app/lzss.h"
#include "platform/kit_app.h"

namespace {

PackSlot g_slots[PACK_SLOT_COUNT] = {};
char g_root[FS_PATH_SIZE] = {};

// What one candidate of the lookup came to: absent lets the lookup go on,
// found and failed end it.
enum class Probe { kAbsent, kFound, kFailed };

constexpr u32 kPage = 4096;


// True when the last character (not a Shift-JIS trail byte) is '\' or '/'.
bool EndsWithSeparator(const char* s) {
  bool last = false;
  for (const u8* p = reinterpret_cast<const u8*>(s); *p;) {
    if (IsPackNameLead(*p) && p[1]) {
      last = false;
      p += 2;
    } else {
      last = *p == '\\' || *p == '/';
      ++p;
    }
  }
  return last;
}

// Stores a folder name with a trailing '\' (nothing for an empty name).
bool StoreFolder(char (&dst)[FS_PATH_SIZE], const char* src) {
  std::string folder = src ? src : "";
  if (!folder.empty() && !EndsWithSeparator(folder.c_str())) folder += '\\';
  if (folder.size() >= FS_PATH_SIZE) return false;
  std::memcpy(dst, folder.c_str(), folder.size() + 1);
  return true;
}

// Splits a data-file path into folder names: '\' and '/' both separate, a '\'
// that is the second byte of a Shift-JIS character does not.
std::vector<std::string> SplitPath(const char* path) {
  std::vector<std::string> parts(1);
  for (const u8* p = reinterpret_cast<const u8*>(path); *p;) {
    if (IsPackNameLead(*p) && p[1]) {
      parts.back() += static_cast<char>(p[0]);
      parts.back() += static_cast<char>(p[1]);
      p += 2;
    } else if (*p == '\\' || *p == '/') {
      if (!parts.back().empty()) parts.emplace_back();
      ++p;
    } else {
      parts.back() += static_cast<char>(*p++);
    }
  }
  if (parts.back().empty()) parts.pop_back();
  return parts;
}

std::string GameDirectory() {
  const char* dir = GetExeDirectory();
  if (!dir || !*dir) return ".";
  std::string s = dir;
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// A buffer for size bytes in whole pages, from std::malloc.
void* AllocatePages(u64 size) {
  u64 rounded = std::max<u64>(kPage, (size + kPage - 1) / kPage * kPage);
  if (rounded > SIZE_MAX) return nullptr;
  return std::malloc(static_cast<std::size_t>(rounded));
}

bool PreadAll(int fd, void* buffer, u32 size, u64 offset) {
  u8* p = static_cast<u8*>(buffer);
  while (size > 0) {
    ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<u32>(n);
    offset += static_cast<u64>(n);
  }
  return true;
}

// OpenRegularFile, with a data file's size bound: a loose data file larger
// than FS_MAX_DATA_SIZE is refused before anything is read (a pack may be
// larger: its entries say where to read, and each entry is bounded).
int OpenRegular(const std::string& path, bool readOnly, bool dataFile, struct stat* st) {
  int fd = OpenRegularFile(path.c_str(), readOnly, st);
  if (fd >= 0 && dataFile && st->st_size > static_cast<off_t>(FS_MAX_DATA_SIZE)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void CaptureTimes(FileRecord* record, const struct stat& st) {
  record->lastAccess = st.st_atim;
  record->lastWrite = st.st_mtim;
  record->timesKnown = true;
}

// Reads a whole open file or pack entry into a page-granular buffer and
// decodes it when it is LZSS.
Probe ReadWhole(int fd, u64 offset, u32 size, void** buffer, u32* outSize) {
  void* data = AllocatePages(size);
  if (!data) return Probe::kFailed;
  if (!PreadAll(fd, data, size, offset)) {
    std::free(data);
    return Probe::kFailed;
  }
  u32 dataSize = size;
  if (!CFileSystem::DecodeIfCompressed(&data, &dataSize)) return Probe::kFailed;
  *buffer = data;
  *outSize = dataSize;
  return Probe::kFound;
}

Probe ProbeLooseRead(const char* path, void** buffer, u32* size) {
  std::string resolved = CFileSystem::ResolveLoosePath(path);
  if (resolved.empty()) return Probe::kAbsent;
  struct stat st;
  int fd = OpenRegular(resolved, true, true, &st);
  if (fd < 0) return Probe::kAbsent;
  Probe result = Probe::kFound;
  if (buffer) {
    result = ReadWhole(fd, 0, static_cast<u32>(st.st_size), buffer, size);
  } else if (size) {
    *size = static_cast<u32>(st.st_size);
  }
  ::close(fd);
  return result;
}

// One entry of a pack, opened read-only: the pack's descriptor (closed by the
// caller), where it was found on disk and its times, and the entry's place.
struct PackEntryHandle {
  int fd = -1;
  std::string resolved;
  struct stat st {};
  u32 offset = 0;
  u32 size = 0;
};

// entryName: root + name, not yet normalised. False, with nothing left open,
// when the pack or the entry is missing.
bool OpenPackEntry(const std::string& entryName, const char* packPath, PackEntryHandle* h) {
  if (!packPath || !*packPath) return false;
  h->resolved = CFileSystem::ResolveLoosePath(packPath);
  if (h->resolved.empty()) return false;
  h->fd = OpenRegular(h->resolved, true, false, &h->st);
  if (h->fd < 0) return false;
  std::string normalised = NormalizePackName(entryName.c_str());
  u32 value = 0;
  if (!CFileSystem::FindPackEntry(h->fd, normalised.c_str(), &h->offset, &h->size, &value)) {
    ::close(h->fd);
    h->fd = -1;
    return false;
  }
  return true;
}

Probe ProbePackedRead(const std::string& entryName, const char* packPath, void** buffer,
                      u32* size) {
  PackEntryHandle h;
  if (!OpenPackEntry(entryName, packPath, &h)) return Probe::kAbsent;
  Probe result = Probe::kFound;
  if (buffer) {
    result = ReadWhole(h.fd, h.offset, h.size, buffer, size);
  } else if (size) {
    *size = h.size;
  }
  ::close(h.fd);
  return result;
}

Probe ProbeLooseOpen(const char* path, bool readOnly, FileRecord** out) {
  std::string resolved = CFileSystem::ResolveLoosePath(path);
  if (resolved.empty()) return Probe::kAbsent;
  struct stat st;
  int fd = OpenRegular(resolved, readOnly, true, &st);
  if (fd < 0) return Probe::kAbsent;
  FileRecord* record = new FileRecord;
  record->file = fd;
  record->inPack = 0;
  record->start = 0;
  record->size = static_cast<u32>(st.st_size);
  CaptureTimes(record, st);
  record->path = resolved;
  *out = record;
  return Probe::kFound;
}

// Packs are only ever read, whatever the caller asks for.
Probe ProbePackedOpen(const std::string& entryName, const char* packPath, FileRecord** out) {
  PackEntryHandle h;
  if (!OpenPackEntry(entryName, packPath, &h)) return Probe::kAbsent;
  if (::lseek(h.fd, h.offset, SEEK_SET) != static_cast<off_t>(h.offset)) {
    ::close(h.fd);
    return Probe::kAbsent;
  }
  FileRecord* record = new FileRecord;
  record->file = h.fd;
  record->inPack = 1;
  record->start = h.offset;
  record->size = h.size;
  CaptureTimes(record, h.st);
  record->path = h.resolved;
  *out = record;
  return Probe::kFound;
}

// Runs the lookup order: for each slot its loose file, then its pack entry;
// the bare name last. A loose candidate already tried (empty slots all give
// root + name) is not tried again.
//
// The name comes from data (an area's chara list, a save, a frame file): one
// that would leave the game's folders is no candidate anywhere, a missing file
// for every reader, and never reaches the disk.
template <typename Loose, typename Packed>
Probe Lookup(const char* name, Loose loose, Packed packed) {
  if (!IsNameInsideGame(name)) return Probe::kAbsent;
  std::vector<std::string> tried;
  auto tryLoose = [&](const std::string& path) {
    if (std::find(tried.begin(), tried.end(), path) != tried.end()) return Probe::kAbsent;
    tried.push_back(path);
    return loose(path);
  };
  std::string rooted = std::string(g_root) + name;
  for (const PackSlot& slot : g_slots) {
    Probe p = tryLoose(std::string(slot.directory) + rooted);
    if (p != Probe::kAbsent) return p;
    if (slot.packPath[0]) {
      p = packed(rooted, slot.packPath);
      if (p != Probe::kAbsent) return p;
    }
  }
  return tryLoose(name);
}

const std::array<u32, 256> kCrcTable = [] {
  std::array<u32, 256> table{};
  for (u32 i = 0; i < 256; ++i) {
    u32 c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

}  // namespace

int OpenRegularFile(const char* path, bool readOnly, struct stat* st) {
  if (!path || !st) return -1;
  // Non-blocking, so that opening a pipe with no writer returns at once; the
  // flag means nothing to a regular file and is taken off again.
  int fd = ::open(path, (readOnly ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
    ::close(fd);
    return -1;
  }
  return fd;
}

u32 Crc32(const void* data, std::size_t size) {
  const u8* p = static_cast<const u8*>(data);
  u32 crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string NormalizePackName(const char* source) {
  std::string out;
  if (!source) return out;
  for (const u8* p = reinterpret_cast<const u8*>(source); *p;) {
    if (IsPackNameLead(*p) && p[1]) {
      out += static_cast<char>(p[0]);
      out += static_cast<char>(p[1]);
      p += 2;
    } else if (*p >= 'a' && *p <= 'z') {
      out += static_cast<char>(*p++ - 32);
    } else if (*p == '/') {
      out += '\\';
      ++p;
    } else {
      out += static_cast<char>(*p++);
    }
  }
  return out;
}

u32 PackNameCrc(const char* name) {
  std::string normalised = NormalizePackName(name);
  return Crc32(normalised.data(), normalised.size());
}

bool CFileSystem::RegisterPack(i32 slot, const char* directory, const char* packPath) {
  if (slot < 0 || slot >= PACK_SLOT_COUNT) return false;
  PackSlot s = {};
  if (!StoreFolder(s.directory, directory)) return false;
  std::string pack = packPath ? packPath : "";
  if (pack.size() >= FS_PATH_SIZE) return false;
  std::memcpy(s.packPath, pack.c_str(), pack.size() + 1);
  g_slots[slot] = s;
  return true;
}

bool CFileSystem::SetRootDirectory(const char* path) {
  char root[FS_PATH_SIZE] = {};
  if (!StoreFolder(root, path)) return false;
  std::memcpy(g_root, root, sizeof(g_root));
  return true;
}

const PackSlot& CFileSystem::GetSlot(i32 slot) { return g_slots[slot]; }

const char* CFileSystem::GetRootDirectory() { return g_root; }

void CFileSystem::Reset() {
  std::memset(g_slots, 0, sizeof(g_slots));
  std::memset(g_root, 0, sizeof(g_root));
  ForgetFolderListings();
}

std::string CFileSystem::ResolveLoosePath(const char* path) {
  if (!path || !*path) return {};
  bool absolute = path[0] == '/';
  std::string current = absolute ? "" : GameDirectory();
  for (const std::string& part : SplitPath(path)) {
    std::string found;
    if (!FindInFolder(current.empty() ? "/" : current, part, &found)) return {};
    current += "/" + found;
  }
  return current.empty() ? "/" : current;
}

bool CFileSystem::LoadFile(const char* name, void** buffer, u32* size) {
  if (buffer) *buffer = nullptr;
  if (size) *size = 0;
  if (!name || !buffer || !size) return false;
  Probe p = Lookup(
      name, [&](const std::string& path) { return ProbeLooseRead(path.c_str(), buffer, size); },
      [&](const std::string& entry, const char* pack) {
        return ProbePackedRead(entry, pack, buffer, size);
      });
  return p == Probe::kFound;
}

bool CFileSystem::FindFile(char* outPath, const char* name) {
  if (outPath) outPath[0] = '\0';
  if (!name) return false;
  std::string hit;
  Probe p = Lookup(
      name,
      [&](const std::string& path) {
        Probe r = ProbeLooseRead(path.c_str(), nullptr, nullptr);
        if (r == Probe::kFound) hit = path;
        return r;
      },
      [&](const std::string& entry, const char* pack) {
        Probe r = ProbePackedRead(entry, pack, nullptr, nullptr);
        if (r == Probe::kFound) hit = entry;
        return r;
      });
  if (p != Probe::kFound) return false;
  if (outPath) {
    std::size_t n = std::min<std::size_t>(hit.size(), FS_PATH_SIZE - 1);
    std::memcpy(outPath, hit.data(), n);
    outPath[n] = '\0';
  }
  return true;
}

FileRecord* CFileSystem::OpenFile(const char* name, bool readOnly) {
  if (!name) return nullptr;
  FileRecord* record = nullptr;
  Lookup(
      name,
      [&](const std::string& path) { return ProbeLooseOpen(path.c_str(), readOnly, &record); },
      [&](const std::string& entry, const char* pack) {
        return ProbePackedOpen(entry, pack, &record);
      });
  return record;
}

u32 CFileSystem::GetFileSize(FileRecord* record) { return record ? record->size : 0; }

u32 CFileSystem::ReadFile(FileRecord* record, u32 count, void* buffer) {
  if (!record || record->file < 0 || !buffer) return 0;
  off_t pos = ::lseek(record->file, 0, SEEK_CUR);
  i64 end = static_cast<i64>(record->start) + record->size;
  if (pos < 0 || pos >= end) return 0;
  u32 want = static_cast<u32>(std::min<i64>(count, end - pos));
  u8* p = static_cast<u8*>(buffer);
  u32 done = 0;
  while (done < want) {
    ssize_t n = ::read(record->file, p + done, want - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<u32>(n);
  }
  return done;
}

bool CFileSystem::SeekFile(FileRecord* record, i32 offset, i32 origin) {
  if (!record || record->file < 0) return false;
  off_t pos = ::lseek(record->file, 0, SEEK_CUR);
  if (pos < 0) return false;
  i64 start = record->start;
  i64 end = start + record->size;
  i64 target = pos;
  switch (origin) {
    case 0:
      target = static_cast<i64>(pos) + offset;
      break;
    case 1:
      target = start + offset;
      break;
    case 2:
      target = end + offset;
      break;
    default:
      break;
  }
  if (target < start || target > end) return false;
  return ::lseek(record->file, static_cast<off_t>(target), SEEK_SET) == target;
}

void CFileSystem::CloseFile(FileRecord* record) {
  if (!record) return;
  if (record->file >= 0) {
    if (record->timesKnown) {
      // Reading leaves the file's times as they were; where the OS refuses
      // (not the owner, read-only mount) they simply stay as they are.
      timespec times[2] = {record->lastAccess, record->lastWrite};
      ::futimens(record->file, times);
    }
    ::close(record->file);
  }
  delete record;
}

bool CFileSystem::ReadLooseFile(const char* path, void** buffer, u32* size) {
  if (buffer) *buffer = nullptr;
  if (size) *size = 0;
  if (!path) return false;
  return ProbeLooseRead(path, buffer, size) == Probe::kFound;
}

bool CFileSystem::ReadPackedFile(const char* name, const char* packPath, void** buffer, u32* size) {
  if (buffer) *buffer = nullptr;
  if (size) *size = 0;
  if (!name) return false;
  return ProbePackedRead(std::string(g_root) + name, packPath, buffer, size) == Probe::kFound;
}

FileRecord* CFileSystem::OpenLooseFile(const char* path, bool readOnly) {
  FileRecord* record = nullptr;
  if (path) ProbeLooseOpen(path, readOnly, &record);
  return record;
}

FileRecord* CFileSystem::OpenPackedFile(const char* name, const char* packPath, bool) {
  FileRecord* record = nullptr;
  if (name) ProbePackedOpen(std::string(g_root) + name, packPath, &record);
  return record;
}

bool CFileSystem::FindPackEntry(int pack, const char* normalisedName, u32* offset, u32* size,
                                u32* value) {
  if (pack < 0 || !normalisedName) return false;
  struct stat st;
  if (::fstat(pack, &st) != 0) return false;
  u64 fileSize = static_cast<u64>(st.st_size);
  u8 header[PACK_HEADER_SIZE];
  if (!PreadAll(pack, header, sizeof(header), 0) || std::memcmp(header, "PACK", 4) != 0) {
    return false;
  }
  i32 count = static_cast<i32>(LoadU32(header + 4));
  if (count <= 0) return false;
  // A directory that runs past the end of the file is a damaged pack.
  if (PACK_HEADER_SIZE + static_cast<u64>(count) * PACK_ENTRY_SIZE > fileSize) return false;

  u32 crc = Crc32(normalisedName, std::strlen(normalisedName));
  // The directory is read in chunks and not kept: every search reads it anew
  // (a chunk of 512 entries keeps that to a few system calls).
  constexpr i32 kChunk = 512;
  std::vector<u8> chunk(static_cast<std::size_t>(std::min(kChunk, count)) * PACK_ENTRY_SIZE);
  for (i32 first = 0; first < count; first += kChunk) {
    u32 n = static_cast<u32>(std::min<i32>(kChunk, count - first));
    if (!PreadAll(pack, chunk.data(), n * PACK_ENTRY_SIZE,
                  PACK_HEADER_SIZE + static_cast<u64>(first) * PACK_ENTRY_SIZE)) {
      return false;
    }
    for (u32 i = 0; i < n; ++i) {
      const u8* e = chunk.data() + i * PACK_ENTRY_SIZE;
      if (LoadU32(e + PACK_ENTRY_CRC) != crc) continue;
      u32 entryOffset = LoadU32(e + PACK_ENTRY_OFFSET);
      u32 entrySize = LoadU32(e + PACK_ENTRY_SIZE_FIELD);
      // The first entry with the CRC decides; one whose data lies outside the
      // file, or is larger than any data file may be, makes the name absent
      // from this pack.
      if (static_cast<u64>(entryOffset) + entrySize > fileSize) return false;
      if (entrySize > FS_MAX_DATA_SIZE) return false;
      if (offset) *offset = entryOffset;
      if (size) *size = entrySize;
      if (value) *value = LoadU32(e + PACK_ENTRY_VALUE);
      return true;
    }
  }
  return false;
}

bool CFileSystem::DecodeIfCompressed(void** buffer, u32* size) {
  if (!buffer || !size) return false;
  if (!*buffer || !LzssHasMagic(*buffer, *size)) return true;
  // A decoded size past the data bound fails like a damaged header, before
  // anything is allocated for it.
  i64 decoded = LzssGetDecodedSize(*buffer, *size);
  if (decoded > static_cast<i64>(FS_MAX_DATA_SIZE)) decoded = -1;
  void* out = decoded >= 0 ? AllocatePages(static_cast<u64>(decoded)) : nullptr;
  bool ok = out && LzssDecode(*buffer, *size, out, static_cast<std::size_t>(decoded));
  std::free(*buffer);
  if (!ok) {
    std::free(out);
    *buffer = nullptr;
    *size = 0;
    return false;
  }
  *buffer = out;
  *size = static_cast<u32>(decoded);
  return true;
}
