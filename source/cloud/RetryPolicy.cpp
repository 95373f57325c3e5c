/*
 * Decides whether a broken transfer may be repeated and how long to wait before the next attempt.
 * RetryAfterMs turns the service's Retry-After text into milliseconds or -1, and RetryWaitMs takes
 * that number as askedMs, backing off by itself when it is negative. Nothing is kept between
 * calls: clock, policy and jitter are all passed in.
 */
#include "RetryPolicy.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <cstring>

// Codes not listed, time-outs and failed connects among them, count as final.
bool IsBrokenTransfer(int32_t transferResult)
{
    switch (transferResult) {
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2_STREAM:
    // A reused connection died under a body the library cannot send again
    // by itself; the connector can.
    case CURLE_SEND_FAIL_REWIND:
        return true;
    default:
        return false;
    }
}

namespace {

// 1 to 12 in any letter case, or 0 for an unknown name, which RetryAfterMs rejects.
int MonthOf(const char* name)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (_stricmp(name, months[i]) == 0)
            return i + 1;
    return 0;
}

uint64_t Units(const FILETIME& time) { return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

}  // namespace

int64_t RetryAfterMs(const std::string& value, const FILETIME& now)
{
    size_t begin = 0, end = value.size();
    while (begin < end && isspace(static_cast<unsigned char>(value[begin]))) ++begin;
    while (end > begin && isspace(static_cast<unsigned char>(value[end - 1]))) --end;
    const std::string text = value.substr(begin, end - begin);
    if (text.empty())
        return -1;
    // "120" gives 120000. Ten digits or more skip stoll, which could throw, and become a huge wait
    // that RetryWaitMs cuts to the cap.
    if (text.find_first_not_of("0123456789") == std::string::npos)
        return text.size() > 9 ? INT64_MAX / 2 : std::stoll(text) * 1000;
    // "Wed, 21 Oct 2015 07:28:00 GMT"
    char weekday[4] = {}, month[4] = {}, zone[4] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (sscanf(text.c_str(), "%3s, %d %3s %d %d:%d:%d %3s", weekday, &day, month, &year, &hour, &minute, &second,
               zone) != 8 ||
        _stricmp(zone, "GMT") != 0 || MonthOf(month) == 0)
        return -1;
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(MonthOf(month));
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    FILETIME at;
    if (year < 1601 || !SystemTimeToFileTime(&st, &at))
        return -1;
    // FILETIME counts 100 ns units, so 10000 make a millisecond; the comparison first keeps the
    // unsigned difference from wrapping.
    const uint64_t then = Units(at), current = Units(now);
    return then > current ? static_cast<int64_t>((then - current) / 10000) : 0;
}

uint32_t RetryWaitMs(const SRetryPolicy& policy, int retry, int64_t askedMs, double jitter)
{
    double wait;
    if (askedMs >= 0) {
        wait = static_cast<double>(askedMs);
    } else {
        wait = policy.FirstBackoffMs;
        // Retry 3 from 1000 ms doubles twice to 4000; jitter 0.5 then adds 1000.
        for (int i = 1; i < retry && wait < policy.MaxWaitMs; ++i) wait *= 2;
        wait += wait * 0.5 * jitter;
    }
    return wait > policy.MaxWaitMs ? policy.MaxWaitMs : static_cast<uint32_t>(wait);
}
