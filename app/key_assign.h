#pragma once
// Which keyboard key (a DirectInput code) and which pad button drive each of
// the four game buttons, the swap rule that keeps them distinct, the capture
// of a new key or button for the key configuration and the repair of a stored
// assignment.

#include "platform/kit_types.h"

// Initial values V, C, X, Z.
extern u8 KeyAssign[4];
// Initial values 0, 1, 2, 3; a value of 16 or more is never held.
extern u8 PadAssign[4];

void ResetKeyAssign();  // both tables back to their initial values

i8 GetKeyAssign(u8 button);  // -1 for a button above 3
i8 GetPadAssign(u8 button);

// Gives the button the code; a button that already had it takes this
// button's old code. A button above 3 is ignored.
void SetKeyAssign(u8 button, u8 code);
void SetPadAssign(u8 button, u8 code);

// Keys a button may be assigned: the digit row, Q to P, A to L, Z to M.
bool IsAssignableKey(u8 code);

// The first held assignable key, scanning the rows in the order above; -1
// when none is held.
i8 CaptureKey();
// The lowest held button 0..15 of pad 0; -1 when none is held or no pad.
i8 CapturePadButton();

// Repairs eight stored values in place: a key that may not be assigned
// becomes the first of V, C, X, Z that none of the four keys holds; a pad
// value of 16 or more becomes the lowest of 0..14 that none of the four pad
// values holds. Without a free value the old one stays.
void ValidateKeyAssign(u8* key0, u8* key1, u8* key2, u8* key3, u8* pad0, u8* pad1, u8* pad2,
                       u8* pad3);
