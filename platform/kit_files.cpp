// The loader through which the kit reads pictures and sounds.

#include "platform/kit_app.h"

namespace {
KitFileLoader g_loader = nullptr;
}

void SetFileLoader(KitFileLoader loader) { g_loader = loader; }

bool KitLoadFile(const char* name, void** buffer, u32* size) {
  *buffer = nullptr;
  *size = 0;
  if (!g_loader || !name) return false;
  return g_loader(name, buffer, size);
}
