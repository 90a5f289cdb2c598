// The menu-cursor step every menu and window shares.

#include "app/input.h"

i32 MoveCursor(i32* cursor, i32 count, bool horizontal, bool reversed) {
  i32 d = horizontal ? GetInputX() : GetInputY();
  if (reversed) d = -d;
  const u8 state = GetDirState();
  // Wrapping around only on a fresh press lets a held direction stop at the
  // ends; over one or two entries a wrap would just flip, so it steps.
  if (state == INPUT_PRESSED && count > 2) {
    *cursor = (*cursor + d + count) % count;
  } else if (state == INPUT_PRESSED || state == INPUT_REPEAT) {
    if (d < 0 && *cursor > 0) --*cursor;
    if (d > 0 && *cursor < count - 1) ++*cursor;
  }
  return *cursor;
}
