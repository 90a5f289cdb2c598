// The check on file names taken from data.

#include "app/data_name.h"

#include <cstring>

bool IsNameInsideGame(const char* name) {
  if (!name || !*name) return false;
  if (name[0] == '\\' || name[0] == '/') return false;
  if (std::strchr(name, ':')) return false;
  const char* part = name;
  // Each part between separators is checked once the next separator or the end is reached. So
  // "a\..\b" and a trailing ".." fail, while "..x" and "a.." pass.
  for (const char* p = name;; ++p) {
    if (*p == '\\' || *p == '/' || *p == '\0') {
      if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
      if (*p == '\0') return true;
      part = p + 1;
    }
  }
}
