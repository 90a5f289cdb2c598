#pragma once
// A stand-in runner for SCROLL in runs of the real game loop: the end of a
// screen transition at once. It loads the area and block that the request's
// parameter names (area << 16 | b2 << 12 | b1 << 8 | kind << 4 | direction)
// and finishes in the same frame, so an area whose block starts an event
// hands over to it in the next frame, as the transition would at its end.
// Every parameter it was given is kept, oldest first, for the tests to read.

#include <vector>

#include "field/field.h"
#include "platform/kit_types.h"

namespace scrollstandin {

inline std::vector<u32>& Requests() {
  static std::vector<u32> requests;
  return requests;
}

inline u8 AreaOf(u32 param) { return static_cast<u8>((param >> 16) & 0xFF); }
inline u8 ColumnOf(u32 param) { return static_cast<u8>((param >> 8) & 0xF); }  // b1
inline u8 RowOf(u32 param) { return static_cast<u8>((param >> 12) & 0xF); }    // b2

// The runner: install it as Hooks.runners[SCROLL].
inline bool LoadRequestedArea(u32 param) {
  Requests().push_back(param);
  World->LoadArea(AreaOf(param), ColumnOf(param), RowOf(param), 0);
  return true;
}

}  // namespace scrollstandin
