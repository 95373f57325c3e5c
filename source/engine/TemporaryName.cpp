#include "TemporaryName.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cwchar>
#include <random>

#include "TaskRecords.h"

namespace {

const wchar_t kPrefix[] = L"~qlm";
const wchar_t kTemporaryEnding[] = L".tmp";
const wchar_t kSetAsideEnding[] = L".old";
const wchar_t kOwnNameSeparator = L'.';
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

// The prefix, the digits and the ending: what every name of the program's own
// files starts with.
bool StartsAsOwnName(const wchar_t* name, size_t length, const wchar_t* ending)
{
    if (length < kPrefixLength + kDigits + kEndingLength || wmemcmp(name, kPrefix, kPrefixLength) != 0 ||
        wmemcmp(name + kPrefixLength + kDigits, ending, kEndingLength) != 0)
        return false;
    for (size_t i = kPrefixLength; i < kPrefixLength + kDigits; ++i)
        if (!IsLowerHexDigit(name[i]))
            return false;
    return true;
}

bool IsServer(uint8_t locationKind) { return locationKind == LOCATION_SFTP || locationKind == LOCATION_FTP; }

}  // namespace

std::wstring NewTemporaryName() { return NewName(kTemporaryEnding); }

std::wstring NewSetAsideName(const std::wstring& ownName)
{
    std::wstring name = NewName(kSetAsideEnding);
    if (!ownName.empty())
        name += kOwnNameSeparator + ownName;
    return name;
}

bool IsTemporaryName(const wchar_t* name, size_t length)
{
    return length == kPrefixLength + kDigits + kEndingLength && StartsAsOwnName(name, length, kTemporaryEnding);
}

bool IsSetAsideName(const wchar_t* name, size_t length, std::wstring* ownName)
{
    const size_t start = kPrefixLength + kDigits + kEndingLength;
    if (!StartsAsOwnName(name, length, kSetAsideEnding) ||
        (length > start && (length == start + 1 || name[start] != kOwnNameSeparator)))
        return false;
    if (ownName)
        ownName->assign(length > start ? name + start + 1 : name + length, length > start ? length - start - 1 : 0);
    return true;
}

EOwnFile OwnFileOf(uint8_t locationKind, const wchar_t* name, size_t length)
{
    if (locationKind != LOCATION_LOCAL && !IsServer(locationKind))
        return EOwnFile::None;
    if (IsTemporaryName(name, length))
        return EOwnFile::Temporary;
    // Only a replace on a server sets an old version aside: on a local
    // folder such a name is a user's file.
    return IsServer(locationKind) && IsSetAsideName(name, length) ? EOwnFile::SetAside : EOwnFile::None;
}
