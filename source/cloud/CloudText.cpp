/*
 * Pure text, time and file helpers that keep no state between calls. Time stamps pass through
 * ParseServiceTime, which checks the fields, converts them and then shifts by the zone offset.
 * Address checks compare the origin first and the path second. Bad input gives an empty or zero
 * value, false or a general text, not an exception.
 */
#include "CloudText.h"

#include <io.h>

#include <cctype>
#include <cstdio>
#include <cwchar>

#include "jsonxx.h"

std::string FormValue(const std::string& value)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps isalnum within its valid range and makes c >> 4 a digit index of 0
    // to 15. A UTF-8 "é" (C3 A9) becomes "%C3%A9".
    for (unsigned char c : value) {
        if (isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

namespace {

bool ToFileTime(int year, int month, int day, int hour, int minute, int second, FILETIME& out)
{
    // File times start in 1601 and SYSTEMTIME ends at 30827. Second 60 is let through for leap
    // seconds and stored as 59 below.
    if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 60)
        return false;
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second > 59 ? 59 : second);
    // Days the month does not have, such as 30 February, pass the range check and are refused
    // here.
    return SystemTimeToFileTime(&st, &out) != FALSE;
}

}  // namespace

FILETIME ParseServiceTime(const std::wstring& text)
{
    FILETIME time = {0, 0};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n does not count as a field, so six means that all the numbers were read. used is then the
    // index just after the seconds, where the fraction or zone begins.
    if (swscanf(text.c_str(), L"%d-%d-%dT%d:%d:%d%n", &year, &month, &day, &hour, &minute, &second, &used) != 6)
        return time;
    if (!ToFileTime(year, month, day, hour, minute, second, time))
        return FILETIME{0, 0};
    size_t at = static_cast<size_t>(used);
    if (at < text.size() && text[at] == L'.')
        for (++at; at < text.size() && iswdigit(text[at]); ++at) {
        }
    // A numeric offset: local time = UTC + offset.
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) {
        int offsetHours = 0, offsetMinutes = 0;
        // "+02:00" matches the first form. "+0200" stops there at the missing colon with one field
        // and is read by the second.
        if (swscanf(text.c_str() + at + 1, L"%2d:%2d", &offsetHours, &offsetMinutes) == 2 ||
            swscanf(text.c_str() + at + 1, L"%2d%2d", &offsetHours, &offsetMinutes) == 2) {
            // File times count units of 100 ns, 10,000,000 a second. For "+02:00" the offset is
            // 72,000,000,000 units and is subtracted, so 10:20 becomes 08:20 UTC.
            const int64_t offset = (offsetHours * 60LL + offsetMinutes) * 60LL * 10000000LL;
            int64_t units = (static_cast<int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
            units += text[at] == L'+' ? -offset : offset;
            if (units < 0)
                return FILETIME{0, 0};
            time.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(units) >> 32);
            time.dwLowDateTime = static_cast<DWORD>(units);
        }
    }
    return time;
}

std::string FormatServiceTime(const SYSTEMTIME& time)
{
    char text[40];
    std::snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02dZ", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute, time.wSecond);
    return text;
}

std::wstring WithoutQuery(const std::wstring& url) { return url.substr(0, url.find_first_of(L"?#")); }

namespace {

// "scheme://host:port" of an address, lower case.
std::wstring Origin(const std::wstring& url)
{
    const size_t scheme = url.find(L"://");
    if (scheme == std::wstring::npos)
        return std::wstring();
    const size_t end = url.find_first_of(L"/?#", scheme + 3);
    std::wstring origin = url.substr(0, end);
    for (wchar_t& c : origin) c = towlower(c);
    return origin;
}

}  // namespace

bool IsOnBase(const std::wstring& url, const std::wstring& base)
{
    const std::wstring origin = Origin(base);
    if (origin.empty() || Origin(url) != origin)
        return false;
    // The base's own path, if it has one, must lead the url's.
    const std::wstring basePath = base.substr(origin.size());
    if (basePath.empty())
        return true;
    const std::wstring rest = url.substr(origin.size());
    return rest.compare(0, basePath.size(), basePath) == 0 &&
           (rest.size() == basePath.size() || basePath.back() == L'/' || wcschr(L"/?#", rest[basePath.size()]));
}

uint64_t LeadingNumber(const std::wstring& text)
{
    uint64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + static_cast<uint64_t>(c - L'0');
    }
    return value;
}

bool RewindAndTruncate(FILE* file, int64_t start)
{
    // _chsize_s works on the descriptor beneath the stream, so buffered bytes must be out first or
    // they could land after the cut.
    if (!file || fflush(file) != 0 || _fseeki64(file, start, SEEK_SET) != 0)
        return false;
    return _chsize_s(_fileno(file), start) == 0;
}

std::wstring TokenFailureText(const std::string& answer)
{
    jsonxx::Object json;
    std::wstring text = L"Authorization Error";
    if (!json.parse(answer))
        return text;
    // The most specific text wins. "error" may be a plain string or an object with a "message"; an
    // answer that is not JSON gives the general text alone.
    if (json.has<jsonxx::WString>("error_description"))
        return text + L": " + json.get<jsonxx::WString>("error_description");
    if (json.has<jsonxx::WString>("error"))
        return text + L": " + json.get<jsonxx::WString>("error");
    if (json.has<jsonxx::Object>("error") && json.get<jsonxx::Object>("error").has<jsonxx::WString>("message"))
        return text + L": " + json.get<jsonxx::Object>("error").get<jsonxx::WString>("message");
    return text;
}

std::wstring LongNameText(const std::wstring& folder, const std::wstring& name)
{
    return L"Skipped an entry whose name is longer than Windows allows: \"" + name + L"\" in \"" + folder + L"\"";
}
