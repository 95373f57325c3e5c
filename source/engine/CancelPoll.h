// A cheap look at a cancel event for loops over many items. Testing the
// event itself costs a call into the system (under Wine a round trip to its
// server, several microseconds), which a scan of 100 000 entries would pay
// for every entry; this looks at the event once per clock tick and at least
// every 64 calls, and remembers a cancel once seen. Callers test the event
// itself once more at the end of their loop.
#pragma once
#include <windows.h>

#include "XEvent.h"

class CCancelPoll {
public:
    explicit CCancelPoll(const CXEvent& event) : m_event(event) {}

    bool IsSet()
    {
        if (m_set)
            return true;
        const DWORD tick = GetTickCount();
        if (tick == m_tick && ++m_calls < kCallsPerLook)
            return false;
        m_tick = tick;
        m_calls = 0;
        m_set = m_event.IsSet();
        return m_set;
    }

private:
    static const int kCallsPerLook = 64;
    const CXEvent& m_event;
    DWORD m_tick = 0;
    int m_calls = kCallsPerLook;  // the first call looks
    bool m_set = false;
};
