#include "TemporaryName.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cwchar>
#include <random>

namespace {

const wchar_t kPrefix[] = L"~qlm";
const wchar_t kTemporaryEnding[] = L".tmp";
const wchar_t kSetAsideEnding[] = L".old";
const size_t kPrefixLength = 4;
const size_t kDigits = 8;
const size_t kEndingLength = 4;

// Names made at the same moment, by other threads, other processes or other
// machines writing into the same server folder, must differ: a random start
// per process, then a counter, mixed so that neighbours share no digits. The
// mix is a one-to-one map of 32-bit numbers, so a process never makes the
// same name twice in 2^32 names (a 64-bit mix cut to 32 bits did, about once
// in a hundred runs of 10 000 names).
uint32_t NextNumber()
{
    static const uint32_t start = [] {
        std::random_device device;
        const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device() ^ GetTickCount64() ^
                              (static_cast<uint64_t>(GetCurrentProcessId()) << 20);
        return static_cast<uint32_t>(seed ^ (seed >> 32));
    }();
    static std::atomic<uint32_t> counter{0};
    uint32_t x = start + counter.fetch_add(1);
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
}

std::wstring NewName(const wchar_t* ending)
{
    wchar_t digits[kDigits + 1];
    swprintf(digits, kDigits + 1, L"%08x", NextNumber());
    return std::wstring(kPrefix) + digits + ending;
}

bool IsLowerHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'); }

}  // namespace

std::wstring NewTemporaryName() { return NewName(kTemporaryEnding); }

std::wstring NewSetAsideName() { return NewName(kSetAsideEnding); }

bool IsTemporaryName(const wchar_t* name, size_t length)
{
    if (length != kPrefixLength + kDigits + kEndingLength || wmemcmp(name, kPrefix, kPrefixLength) != 0 ||
        wmemcmp(name + kPrefixLength + kDigits, kTemporaryEnding, kEndingLength) != 0)
        return false;
    for (size_t i = kPrefixLength; i < kPrefixLength + kDigits; ++i)
        if (!IsLowerHexDigit(name[i]))
            return false;
    return true;
}
