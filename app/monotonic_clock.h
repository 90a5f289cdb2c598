#pragma once
// The clocks that bound how long a piece of work runs. Neither goes back and
// no test replaces them: the frame clock tests replace stands still within a
// frame, and the calendar clock may be set back.

#include "platform/kit_types.h"

// Milliseconds since an unspecified start (CLOCK_MONOTONIC): time as it
// passes, whether the thread runs or waits.
i64 MonotonicMilliseconds();

// Milliseconds of processor time the calling thread has used, in the program
// and in the system on its behalf (CLOCK_THREAD_CPUTIME_ID). It stands still
// while the thread waits: for a disk, another program or the scheduler.
i64 ThreadProcessorMilliseconds();
