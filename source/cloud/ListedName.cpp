/*
 * Turns listed bytes into wide text. DecodeListedName first has IsValidUtf8 judge the whole name,
 * since that answer decides whether a '\' is escaped, and then walks the bytes again. Both step
 * with SequenceAt, whose 0 means that no valid character starts at that byte.
 */
#include "ListedName.h"

#include <cstdint>

namespace {

// The length of the UTF-8 sequence at bytes[at] and its code point; 0 when
// no complete, shortest-form sequence of a valid code point starts there.
size_t SequenceAt(const std::string& bytes, size_t at, uint32_t& point)
{
    const auto lead = static_cast<uint8_t>(bytes[at]);
    size_t more;
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        point = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is refused before its missing bytes are read.
    if (at + more >= bytes.size())
        return 0;
    for (size_t k = 1; k <= more; ++k) {
        const auto next = static_cast<uint8_t>(bytes[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (next & 0x3F);
    }
    // Two-byte forms need no test here: the leads C0 and C1, which could only start overlong ones,
    // were refused above.
    if ((more == 2 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
        (more == 3 && (point < 0x10000 || point > 0x10FFFF)))
        return 0;
    return more + 1;
}

void AppendPoint(uint32_t point, std::wstring& out)
{
    if (point < 0x10000) {
        out += static_cast<wchar_t>(point);
        return;
    }
    // U+1F600 becomes 0xF600 here and then the surrogates D83D and DE00.
    point -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (point >> 10));
    out += static_cast<wchar_t>(0xDC00 + (point & 0x3FF));
}

void AppendEscaped(uint8_t byte, std::wstring& out)
{
    const wchar_t* const digits = L"0123456789ABCDEF";
    out += L"\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

}  // namespace

bool IsValidUtf8(const std::string& bytes)
{
    uint32_t point;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = SequenceAt(bytes, at, point);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

bool DecodeListedName(const std::string& bytes, std::wstring& name)
{
    name.clear();
    const bool utf8 = IsValidUtf8(bytes);
    uint32_t point;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = SequenceAt(bytes, at, point);
        // A final E9 is a lead byte with nothing after it, so it is written as \xE9. Only one byte
        // is passed, so the next one is tried afresh.
        if (length == 0 || (!utf8 && point == '\\')) {
            AppendEscaped(static_cast<uint8_t>(bytes[at]), name);
            ++at;
        } else {
            AppendPoint(point, name);
            at += length;
        }
    }
    return utf8;
}
