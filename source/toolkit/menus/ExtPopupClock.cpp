/*
 * Gives popup timing an int millisecond reading: the system tick count less its first reading, or
 * the test value while the flag below is set.
 */
#include "ExtPopupClock.h"

namespace {

bool g_bTestClock = false;
int g_nTestMilliseconds = 0;

ULONGLONG ClockOrigin()
{
    static const ULONGLONG s_nOrigin = ::GetTickCount64();
    return s_nOrigin;
}

} // namespace

int CExtPopupClock::GetMilliseconds()
{
    if (g_bTestClock)
        return g_nTestMilliseconds;
    return (int)(::GetTickCount64() - ClockOrigin());
}

void CExtPopupClock::SetTestMilliseconds(int nMilliseconds)
{
    g_bTestClock = true;
    g_nTestMilliseconds = nMilliseconds;
}

void CExtPopupClock::AdvanceTestMilliseconds(int nDelta)
{
    // Without a test value, the advance starts from the current real reading.
    if (!g_bTestClock)
        SetTestMilliseconds(GetMilliseconds());
    g_nTestMilliseconds += nDelta;
}

void CExtPopupClock::ResetTestMilliseconds() { g_bTestClock = false; }
