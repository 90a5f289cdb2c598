#include "app/save_file_io.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "app/file_system.h"
#include "platform/sjis.h"

namespace {

bool (*SyncHook)(int fd) = nullptr;

// The files edited in place during the open batches, each once, still open.
struct PendingSync {
  dev_t device;
  ino_t inode;
  int fd;
};
int BatchDepth = 0;
std::vector<PendingSync> PendingSyncs;

bool SyncFile(int fd) {
  if (SyncHook) return SyncHook(fd);
  return ::fsync(fd) == 0;
}

bool SyncData(int fd) {
  if (SyncHook) return SyncHook(fd);
  return ::fdatasync(fd) == 0;
}

// Keeps an edited file's descriptor for the batch's sync, or closes it when
// the batch already holds the file.
void DeferSync(int fd, const struct stat& st) {
  for (const PendingSync& p : PendingSyncs) {
    if (p.device == st.st_dev && p.inode == st.st_ino) {
      ::close(fd);
      return;
    }
  }
  PendingSyncs.push_back({st.st_dev, st.st_ino, fd});
}

// The position of the last folder separator of a game path ('\' or '/', not
// the second byte of a double-byte character), or npos.
std::size_t LastSeparator(const char* path) {
  std::size_t last = std::string::npos;
  const u8* p = reinterpret_cast<const u8*>(path);
  for (std::size_t i = 0; p[i];) {
    if (IsSjisLead(p[i]) && p[i + 1]) {
      i += 2;
      continue;
    }
    if (p[i] == '\\' || p[i] == '/') last = i;
    ++i;
  }
  return last;
}

int OpenRegularForReading(const std::string& resolved, struct stat* st) {
  if (resolved.empty()) return -1;
  return OpenRegularFile(resolved.c_str(), true, st);
}

bool PreadExactly(int fd, void* buffer, u32 count, u64 offset) {
  u8* p = static_cast<u8*>(buffer);
  while (count > 0) {
    ssize_t n = ::pread(fd, p, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    count -= static_cast<u32>(n);
    offset += static_cast<u64>(n);
  }
  return true;
}

bool WriteExactly(int fd, const u8* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A new, empty temporary file beside target; -1 when none can be made.
int CreateTemporary(const std::string& folder, const std::string& base, std::string* tempPath) {
  static u32 counter = 0;
  for (int attempt = 0; attempt < 64; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(::getpid()), counter++);
    *tempPath = folder + "/." + base + suffix;
    int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

std::string ResolveExistingGameFile(const char* path) {
  if (!path || !*path) return {};
  return CFileSystem::ResolveLoosePath(path);
}

std::string ResolveGameFileForWriting(const char* path) {
  if (!path || !*path) return {};
  std::string existing = CFileSystem::ResolveLoosePath(path);
  if (!existing.empty()) return existing;
  std::string whole = path;
  std::size_t cut = LastSeparator(path);
  std::string folder, name;
  if (cut == std::string::npos) {
    folder = ".";  // the game directory itself
    name = whole;
  } else {
    folder = cut == 0 ? "/" : whole.substr(0, cut);
    name = whole.substr(cut + 1);
  }
  if (name.empty() || name == "." || name == "..") return {};
  std::string resolvedFolder = CFileSystem::ResolveLoosePath(folder.c_str());
  if (resolvedFolder.empty()) return {};
  struct stat st;
  if (::stat(resolvedFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  if (resolvedFolder.back() != '/') resolvedFolder += '/';
  return resolvedFolder + name;
}

namespace {

// Writes a new version of the file at a resolved path through a temporary
// file in the same folder: fill writes the whole content, which is flushed to
// disk and renamed over the old file. On any failure the temporary file is
// removed and the old file stays as it was.
template <typename Fill>
bool ReplaceThroughTemporary(const std::string& resolved, Fill fill) {
  if (resolved.empty()) return false;
  std::size_t slash = resolved.rfind('/');
  // (built with assign: gcc 12 warns falsely on short literals assigned here)
  std::string folder;
  if (slash == std::string::npos) {
    folder.assign(1, '.');
  } else if (slash == 0) {
    folder.assign(1, '/');
  } else {
    folder = resolved.substr(0, slash);
  }
  std::string base = slash == std::string::npos ? resolved : resolved.substr(slash + 1);

  struct stat old;
  bool existed = ::stat(resolved.c_str(), &old) == 0;
  if (existed && (!S_ISREG(old.st_mode) || ::access(resolved.c_str(), W_OK) != 0)) return false;

  std::string temp;
  int fd = CreateTemporary(folder, base, &temp);
  if (fd < 0) return false;
  bool ok = fill(fd);
  if (ok && existed) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && SyncFile(fd);
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), resolved.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself last; a folder that refuses this has done its best.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    SyncFile(dir);
    ::close(dir);
  }
  return true;
}

// Whether every span ends within the process's file-size limit: the system
// refuses a write that starts past the limit and cuts short one that crosses
// it, even over bytes the file already has.
bool SpansWithinSizeLimit(const std::vector<FileSpan>& spans) {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  for (const FileSpan& span : spans) {
    if (static_cast<u64>(span.offset) + span.count > limit.rlim_cur) return false;
  }
  return true;
}

// Reads the spans' bytes one after the other into bytes.
bool ReadSpans(int fd, const std::vector<FileSpan>& spans, u8* bytes) {
  for (const FileSpan& span : spans) {
    if (!PreadExactly(fd, bytes, span.count, span.offset)) return false;
    bytes += span.count;
  }
  return true;
}

// Writes each span back from bytes with one write; a write cut short fails.
bool WriteSpans(int fd, const std::vector<FileSpan>& spans, const u8* bytes) {
  for (const FileSpan& span : spans) {
    ssize_t n;
    do {
      n = ::pwrite(fd, bytes, span.count, static_cast<off_t>(span.offset));
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(span.count)) return false;
    bytes += span.count;
  }
  return true;
}

}  // namespace

bool ReplaceFileWhole(const std::string& resolved, const std::vector<u8>& data) {
  return ReplaceThroughTemporary(
      resolved, [&](int fd) { return WriteExactly(fd, data.data(), data.size()); });
}

bool EditFileInPlace(const std::string& resolved, u32 minSize, const std::vector<FileSpan>& spans,
                     const std::function<void(u8* bytes)>& edit) {
  u64 needed = minSize;
  std::size_t total = 0;
  for (const FileSpan& span : spans) {
    needed = std::max<u64>(needed, static_cast<u64>(span.offset) + span.count);
    total += span.count;
  }
  if (resolved.empty() || !SpansWithinSizeLimit(spans)) return false;
  struct stat st;
  int fd = OpenRegularFile(resolved.c_str(), false, &st);
  if (fd < 0) return false;
  std::vector<u8> bytes(total);
  bool ok = static_cast<u64>(st.st_size) >= needed && ReadSpans(fd, spans, bytes.data());
  if (ok) {
    edit(bytes.data());
    ok = WriteSpans(fd, spans, bytes.data());
    if (ok && BatchDepth > 0) {
      DeferSync(fd, st);
      return true;
    }
    ok = ok && SyncData(fd);
  }
  ok = (::close(fd) == 0) && ok;
  return ok;
}

FileSyncBatch::FileSyncBatch() { ++BatchDepth; }

FileSyncBatch::~FileSyncBatch() {
  if (--BatchDepth > 0) return;
  for (const PendingSync& p : PendingSyncs) {
    SyncData(p.fd);
    ::close(p.fd);
  }
  PendingSyncs.clear();
}

void SetFileSyncHookForTesting(bool (*hook)(int fd)) { SyncHook = hook; }

bool ReadFileStart(const std::string& resolved, u32 size, std::vector<u8>* data) {
  struct stat st;
  int fd = OpenRegularForReading(resolved, &st);
  if (fd < 0) return false;
  bool ok = st.st_size >= static_cast<off_t>(size);
  if (ok) {
    data->assign(size, 0);
    ok = PreadExactly(fd, data->data(), size, 0);
  }
  ::close(fd);
  return ok;
}

bool ReadFileAt(const std::string& resolved, u32 offset, u32 count, void* buffer) {
  struct stat st;
  int fd = OpenRegularForReading(resolved, &st);
  if (fd < 0) return false;
  bool ok = PreadExactly(fd, buffer, count, offset);
  ::close(fd);
  return ok;
}
