#pragma once
// The system's monotonic clock, for bounding how long a piece of work runs.
// It never goes back and no test replaces it: the frame clock tests replace
// stands still within a frame, and the calendar clock may be set back.

#include "platform/kit_types.h"

// Milliseconds since an unspecified start (CLOCK_MONOTONIC).
i64 MonotonicMilliseconds();
