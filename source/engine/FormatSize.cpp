/*
 * Writes a byte count as text, choosing the unit by magnitude and the decimals by unit.
 */
#include "FormatSize.h"

#include <cstdio>

const wchar_t* FormatSize(const int64_t* bytes, STextBuffer& buffer)
{
    buffer.Clear();
    // A null pointer is written as "0 B".
    const int64_t count = bytes ? *bytes : 0;
    // The magnitude picks the unit; the printed number keeps the sign.
    const double magnitude = count < 0 ? -static_cast<double>(count) : static_cast<double>(count);
    // So -999999 becomes "-977 KB", and 999999999, still below the GB limit, rounds to "1000.00
    // MB".
    const double value = static_cast<double>(count);
    wchar_t text[64];
    if (magnitude < 1024.0)
        swprintf(text, 64, L"%.0f B", value);
    else if (magnitude < 1000000.0)
        swprintf(text, 64, L"%.0f KB", value / 1024.0);
    else if (magnitude < 1000000000.0)
        swprintf(text, 64, L"%.2f MB", value / 1000000.0);
    else
        swprintf(text, 64, L"%.2f GB", value / 1000000000.0);
    buffer.Append(text, static_cast<uint32_t>(wcslen(text)));
    return buffer.c_str();
}
