#pragma once
// The real-window tests' own connection to the X server. Asked for just after
// another program under test closed its own, it has once come back empty; it
// is asked for again for up to two seconds before the test gives up.

#include <X11/Xlib.h>
#include <unistd.h>

inline Display* OpenTestDisplay() {
  for (int attempt = 0; attempt < 40; ++attempt) {
    if (Display* d = XOpenDisplay(nullptr)) return d;
    ::usleep(50 * 1000);
  }
  return nullptr;
}
