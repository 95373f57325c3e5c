// The one millisecond clock that popup timing reads (animation steps, menu
// delays). It counts from the process's first reading and never goes back.
// Tests set the reading so that the tick-counting rules run without waiting.
#pragma once
#include <windows.h>

class CExtPopupClock {
public:
    // Milliseconds since the clock was first read, or the test's value.
    static int GetMilliseconds();

    // Test entry points: a fixed reading, moved forward by hand, until reset.
    static void SetTestMilliseconds(int nMilliseconds);
    static void AdvanceTestMilliseconds(int nDelta);
    static void ResetTestMilliseconds();
};
