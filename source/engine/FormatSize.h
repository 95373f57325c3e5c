// Byte counts for people: "1023 B", "977 KB", "1.00 MB", "2.50 GB".
#pragma once
#include <cstdint>
#include <string>

#include "TextBuffer.h"

// Clears the buffer, writes the count and returns the buffer's text.
const wchar_t* FormatSize(const int64_t* bytes, STextBuffer& buffer);

// The same text as a string of its own.
inline std::wstring SizeText(int64_t bytes)
{
    STextBuffer buffer(64);
    return FormatSize(&bytes, buffer);
}
