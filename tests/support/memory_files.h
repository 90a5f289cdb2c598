#pragma once
// Files made in memory and served by the kit's file loader, and the
// little-endian writers that tests use to lay out a file's header byte by byte.

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/kit_types.h"

namespace memfiles {

// The files the loader serves, by the name the kit asks for.
inline std::map<std::string, std::vector<u8>>& Files() {
  static std::map<std::string, std::vector<u8>> files;
  return files;
}

// A KitFileLoader over Files(): a copy in a std::malloc buffer, as the game's
// loader gives (an empty file too).
inline bool MemoryLoader(const char* name, void** buffer, u32* size) {
  auto it = Files().find(name);
  if (it == Files().end()) return false;
  *size = static_cast<u32>(it->second.size());
  *buffer = std::malloc(it->second.empty() ? 1 : it->second.size());
  if (!it->second.empty()) std::memcpy(*buffer, it->second.data(), it->second.size());
  return true;
}

inline void Put16(std::vector<u8>& b, size_t at, u32 v) {
  b[at] = static_cast<u8>(v);
  b[at + 1] = static_cast<u8>(v >> 8);
}

inline void Put32(std::vector<u8>& b, size_t at, u32 v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

}  // namespace memfiles
