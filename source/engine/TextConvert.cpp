#include "TextConvert.h"

#include <windows.h>

namespace {

// Length of the sequence a lead byte starts, 0 for a continuation byte and
// -1 for a byte that never starts one.
int SequenceLength(unsigned char b)
{
    if (b < 0x80)
        return 1;
    if (b < 0xC0)
        return 0;
    if (b < 0xE0)
        return 2;
    if (b < 0xF0)
        return 3;
    if (b < 0xF8)
        return 4;
    return -1;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

void Utf8ToWide(const char* bytes, int32_t length, std::wstring& out)
{
    if (!bytes || length <= 0)
        return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    int32_t i = 0;
    while (i < length) {
        const unsigned char b = p[i];
        const int32_t remaining = length - i;
        const int len = SequenceLength(b);
        if (len == 1) {
            out.push_back(static_cast<wchar_t>(b));
            ++i;
            continue;
        }
        if (len == 0) {  // a continuation byte where a sequence should start
            ++i;
            continue;
        }
        bool complete = len > 0 && remaining >= len;
        for (int k = 1; complete && k < len; ++k)
            complete = IsContinuation(p[i + k]);
        if (!complete) {
            // Truncated or malformed: keep the byte as a unit of the same value
            // and go on with the next byte, so no valid character is swallowed.
            out.push_back(static_cast<wchar_t>(b));
            ++i;
            continue;
        }
        uint32_t cp = 0;
        if (len == 2)
            cp = ((b & 0x1Fu) << 6) | (p[i + 1] & 0x3Fu);
        else if (len == 3)
            cp = ((b & 0x0Fu) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
        else
            cp = ((b & 0x07u) << 18) | ((p[i + 1] & 0x3Fu) << 12) | ((p[i + 2] & 0x3Fu) << 6) | (p[i + 3] & 0x3Fu);
        // An overlong form ("C0 AF" for '/') would smuggle separators and
        // NULs past checks made on the bytes: keep its lead as a plain unit.
        static const uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[len]) {
            out.push_back(static_cast<wchar_t>(b));
            ++i;
            continue;
        }
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else if (cp > 0x10FFFF) {
            out.push_back(static_cast<wchar_t>(0xFFFD));
        } else {
            // Includes the 3-byte forms of surrogates, which the older writer
            // produced for each half of a pair: they join up again here.
            out.push_back(static_cast<wchar_t>(cp));
        }
        i += len;
    }
}

void WideToUtf8(const wchar_t* units, int32_t count, std::string& out)
{
    if (!units || count <= 0)
        return;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t u = static_cast<uint16_t>(units[i]);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
            uint32_t low = static_cast<uint16_t>(units[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                uint32_t cp = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
                out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
                ++i;
                continue;
            }
        }
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
}

std::wstring Utf8ToWide(const std::string& bytes)
{
    std::wstring out;
    Utf8ToWide(bytes.data(), static_cast<int32_t>(bytes.size()), out);
    return out;
}

std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    WideToUtf8(text.data(), static_cast<int32_t>(text.size()), out);
    return out;
}

void TrimTrailingChar(std::wstring& text, wchar_t ch)
{
    size_t end = text.find_last_not_of(ch);
    if (end == std::wstring::npos)
        text.clear();
    else
        text.erase(end + 1);
}

void TrimLeadingCharA(std::string& text, char ch)
{
    size_t start = text.find_first_not_of(ch);
    if (start == std::string::npos)
        text.clear();
    else
        text.erase(0, start);
}

void TrimLeadingSlashes(std::wstring& text)
{
    if (!text.empty() && text[0] == L'/') {
        size_t start = text.find_first_not_of(L'/');
        text.erase(0, start == std::wstring::npos ? text.size() : start);
    }
}

namespace {

// The invariant locale's mapping: the same answer on every system language.
// Plain ASCII text, most names, is mapped here without the system call.
std::wstring MapCase(const std::wstring& text, DWORD flag)
{
    std::wstring mapped(text);
    const bool upper = flag == LCMAP_UPPERCASE;
    for (wchar_t& c : mapped) {
        if (c >= 0x80) {
            LCMapStringW(LOCALE_INVARIANT, flag, text.data(), static_cast<int>(text.size()), &mapped[0],
                         static_cast<int>(mapped.size()));
            break;
        }
        if (upper && c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
        else if (!upper && c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return mapped;
}

}  // namespace

std::wstring ToLowerText(const std::wstring& text) { return MapCase(text, LCMAP_LOWERCASE); }

std::wstring ToUpperText(const std::wstring& text) { return MapCase(text, LCMAP_UPPERCASE); }
