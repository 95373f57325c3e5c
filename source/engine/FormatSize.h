// Byte counts for people: "1023 B", "977 KB", "1.00 MB", "2.50 GB".
#pragma once
#include <cstdint>

#include "TextBuffer.h"

// Clears the buffer, writes the count and returns the buffer's text.
const wchar_t* FormatSize(const int64_t* bytes, STextBuffer& buffer);
