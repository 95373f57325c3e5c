// Compiles alone: also compiled into the toolkit's controls library; as an
// object of its own in both, a program linking both takes one copy.
#include "LiteralPath.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

const wchar_t kLiteralPrefix[] = L"\\\\?\\";
const wchar_t kLiteralSharePrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const wchar_t* start)
{
    return text.compare(0, wcslen(start), start) == 0;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The current folder of the process, or of drive "X:" when given.
std::wstring CurrentFolder(const wchar_t* drive)
{
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = drive ? GetFullPathNameW(drive, static_cast<DWORD>(buffer.size()), buffer.data(), nullptr)
                                   : GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return std::wstring();
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

// The parts of text separated by '\' or '/', with empty and "." parts
// dropped and ".." taking the part before it away (never the root).
std::vector<std::wstring> Parts(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        std::wstring part = text.substr(start, end - start);
        if (part == L"..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    return parts;
}

std::wstring Joined(std::wstring result, const std::vector<std::wstring>& parts)
{
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            result += L'\\';
        result += parts[i];
    }
    return result;
}

}  // namespace

std::wstring LiteralPath(const std::wstring& path)
{
    if (path.empty() || StartsWith(path, kLiteralPrefix) || StartsWith(path, L"\\\\.\\"))
        return path;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // A share: \\server\share\rest. Server and share are the root; ".."
        // never climbs above them.
        std::wstring root = kLiteralSharePrefix;
        size_t at = 2;
        for (int part = 0; part < 2; ++part) {
            while (at < path.size() && IsSeparator(path[at]))
                ++at;
            const size_t end = std::min(path.find_first_of(L"\\/", at), path.size());
            if (end > at)
                root += path.substr(at, end - at) + L'\\';
            at = end;
        }
        return Joined(root, Parts(path.substr(std::min(at, path.size()))));
    }
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == L':') {
        if (path.size() >= 3 && IsSeparator(path[2]))
            return Joined(std::wstring(kLiteralPrefix) + path.substr(0, 2) + L'\\', Parts(path.substr(3)));
        // "X:name": relative to that drive's current folder.
        const std::wstring drive = path.substr(0, 2);
        const std::wstring folder = CurrentFolder(drive.c_str());
        if (folder.empty())
            return path;
        return LiteralPath(folder + L'\\' + path.substr(2));
    }
    if (IsSeparator(path[0])) {
        // Rooted on the current drive or share, whose root "\\" names.
        const std::wstring root = CurrentFolder(L"\\");
        return root.empty() ? path : LiteralPath(root + path.substr(1));
    }
    const std::wstring current = CurrentFolder(nullptr);
    return current.empty() ? path : LiteralPath(current + L'\\' + path);
}

bool PlainPathIsFaithful(const std::wstring& path)
{
    size_t start = StartsWith(path, kLiteralPrefix) ? wcslen(kLiteralPrefix) : 0;
    if (path.find_first_of(L"*?", start) != std::wstring::npos)
        return false;
    while (start < path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::wstring part = path.substr(start, end - start);
        if (!part.empty() && part != L"." && part != L".." && (part.back() == L' ' || part.back() == L'.'))
            return false;
        start = end + 1;
    }
    return true;
}
