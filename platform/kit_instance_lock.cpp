// The single-instance guard: an exclusive lock on a file named after the
// application, in the user's runtime directory. The lock goes with the
// process, so a crashed copy never blocks the next start.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/kit_frame_state.h"
#include "platform/kit_internal.h"

namespace {
int g_lockFd = -1;

std::string LockDirectory() {
  const KitFrameState& f = Frame();
  if (!f.lockDirectoryOverride.empty()) return f.lockDirectoryOverride;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return runtime;
  return "/tmp";
}

// The application name as a file name: UTF-8, with nothing that could leave
// the directory or confuse a shell.
std::string LockFileName(const char* name) {
  std::string utf8 = KitInternal::SjisToUtf8(name);
  for (char& c : utf8) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ' ') c = '_';
  }
  if (utf8.empty() || utf8 == "." || utf8 == "..") utf8.assign(1, '_');
  return utf8 + ".lock";
}
}  // namespace

bool AcquireInstanceLock(const char* name) {
  ReleaseInstanceLock();
  std::string path = LockDirectory() + "/" + LockFileName(name);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // Without a lock file the guard cannot work; the program still runs.
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  g_lockFd = fd;
  return true;
}

void ReleaseInstanceLock() {
  if (g_lockFd >= 0) close(g_lockFd);
  g_lockFd = -1;
}
