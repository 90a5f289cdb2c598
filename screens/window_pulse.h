#pragma once
// The pulse of a window's cursor highlight: a phase of GetSin that restarts
// at 1024 (the sine's crest, so a moved cursor lights up at once) whenever the
// cursor moves, and otherwise runs on by 32 a frame.

#include "platform/kit_types.h"

constexpr i32 CURSOR_PULSE_START = 1024;
constexpr i32 CURSOR_PULSE_STEP = 32;

// One frame of the pulse for the cursor's place now. When the cursor has
// moved since the last frame the phase restarts and prev takes the cursor;
// true then, the moment the window plays its cursor sound. Otherwise the
// phase runs on, kept within one turn of 2048 (the sine repeats, so nothing
// shows the wrap, and a window left open for days cannot overflow it).
inline bool StepCursorPulse(i32* phase, i32* prev, i32 cursor) {
  if (cursor != *prev) {
    *phase = CURSOR_PULSE_START;
    *prev = cursor;
    return true;
  }
  *phase = (*phase + CURSOR_PULSE_STEP) & 2047;
  return false;
}
