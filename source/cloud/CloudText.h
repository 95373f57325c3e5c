// Texts the REST connectors build and read: form and URL encoding, the
// services' time stamps, and addresses cut for reports.
#pragma once
#include <windows.h>

#include <string>

// Form (and URL component) encoding: letters, digits and "-._~" stay, every
// other byte becomes %XX.
std::string FormValue(const std::string& value);
// "2024-05-01T10:20:30.123Z" or "...+02:00" as a UTC file time; fractions of
// a second are dropped and a numeric zone offset is applied. 0 when the text
// holds no valid time.
FILETIME ParseServiceTime(const std::wstring& text);
// "YYYY-MM-DDTHH:MM:SSZ" of a UTC time, whole seconds.
std::string FormatServiceTime(const SYSTEMTIME& time);
// The address without its query and fragment: links the server gives carry
// short-lived credentials there, and reports must not show them.
std::wstring WithoutQuery(const std::wstring& url);
// True when url lies on base: same scheme, host and port, and the path
// continues at a '/' (or the url is the base itself).
bool IsOnBase(const std::wstring& url, const std::wstring& base);
// Leading decimal digits as a number; 0 when there are none.
uint64_t LeadingNumber(const std::wstring& text);
// Sets the file back to byte start and cuts everything after it: a repeated
// download starts over without what the failed attempt wrote.
bool RewindAndTruncate(FILE* file, int64_t start);
// "Authorization Error", followed by the token endpoint's error text (its
// "error_description", or its "error" when that is all) when it sent one.
std::wstring TokenFailureText(const std::string& answer);
// The name of a listed entry cannot be kept whole (more than 259
// characters): the report that it is skipped.
std::wstring LongNameText(const std::wstring& folder, const std::wstring& name);
