#pragma once
// Which key of SDL's keyboard state each DirectInput key code reads.

namespace KitInternal {

constexpr int kDikCodes = 256;  // DirectInput key codes are one byte

// The SDL scancode of a key code from platform/dik.h; 0 (no key) for any
// other number.
int DikToScancode(int dik);

// SDL's name of that key ("Up", "Left Ctrl"), "" for no key.
const char* DikKeyName(int dik);

}  // namespace KitInternal
