// A scheduled task's time windows per weekday, each with a repeat interval,
// and the once-a-second test whether the task is due.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

// One time window of a day; all four bounds -1 means the whole day.
struct SDuration {
    int8_t FromHour = -1;
    int8_t ToHour = -1;
    int8_t FromMinute = -1;
    int8_t ToMinute = -1;

    SDuration() = default;
    SDuration(int8_t fromHour, int8_t toHour, int8_t fromMinute, int8_t toMinute)
        : FromHour(fromHour), ToHour(toHour), FromMinute(fromMinute), ToMinute(toMinute)
    {
    }
    virtual ~SDuration() = default;
    SDuration(const SDuration&) = default;
    SDuration& operator=(const SDuration&) = default;

    // Makes other span both windows: it takes this window's start when this
    // one starts earlier, and its end when this one ends later.
    virtual void Widen(SDuration& other) const;

    bool IsWholeDay() const { return FromHour == -1 && ToHour == -1 && FromMinute == -1 && ToMinute == -1; }

    // Whether hour:minute lies inside the window, both ends included. A window
    // ending before it starts (across midnight) is never open.
    bool IsOpenAt(int hour, int minute) const;
};

// A window with its repeat interval and the time it last fired.
struct SDurInter : SDuration {
    int32_t Interval = 0;   // seconds between firings
    int64_t LastFired = 0;  // seconds since 1970; 0 = not seen yet

    SDurInter() = default;
    SDurInter(int8_t fromHour, int8_t toHour, int8_t fromMinute, int8_t toMinute, int32_t interval)
        : SDuration(fromHour, toHour, fromMinute, toMinute), Interval(interval)
    {
    }

    // Tests the window at now (local hour:minute given) and records firing
    // times: the first sight, or a clock set back, only records now.
    bool FiresAt(int64_t now, int hour, int minute);
};

// Day keys of a schedule: 0 = Sunday .. 6 = Saturday, -1 = every day.
const int8_t kEveryDay = -1;

class CTimeLimitsInter {
public:
    using WindowList = std::vector<SDurInter>;

    CTimeLimitsInter() = default;
    virtual ~CTimeLimitsInter() = default;
    CTimeLimitsInter(const CTimeLimitsInter&) = default;  // copies every window, firing times included
    CTimeLimitsInter& operator=(const CTimeLimitsInter&) = default;

    // Appends a window to a day's list (windows keep the order they came in).
    void Add(int8_t day, const SDurInter& window) { m_days[day].push_back(window); }
    void Clear() { m_days.clear(); }
    bool IsEmpty() const { return m_days.empty(); }

    const std::map<int8_t, WindowList>& Days() const { return m_days; }
    std::map<int8_t, WindowList>& Days() { return m_days; }

    // True when a window of today's list, or else of the every-day list,
    // fires at now (seconds since 1970, judged in local time).
    bool IsDue(int64_t now);

    // The same with the local weekday, hour and minute given (for tests and
    // callers that already converted the time).
    bool IsDueAt(int64_t now, int weekday, int hour, int minute);

private:
    std::map<int8_t, WindowList> m_days;
};
