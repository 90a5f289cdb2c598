#pragma once
// Shift-JIS (CP932) byte classes shared by everything that walks game text.

#include "platform/kit_types.h"

// The first byte of a double-byte character.
inline bool IsSjisLead(u8 c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
