#include "LocationPassword.h"

#include <windows.h>

#include "TaskRecords.h"
#include "TextConvert.h"

namespace {

// The span ":password" of the path: from the colon after the user name to
// the '@' before the host; false when the path holds no password.
bool FindPassword(const std::wstring& path, size_t& colon, size_t& at)
{
    const size_t scheme = path.find(L"://");
    if (scheme == std::wstring::npos)
        return false;
    const size_t hostEnd = LocationHostEnd(path);
    at = path.rfind(L'@', hostEnd == std::wstring::npos ? std::wstring::npos : hostEnd);
    if (at == std::wstring::npos || at < scheme + 3 || (hostEnd != std::wstring::npos && at > hostEnd))
        return false;
    colon = path.find(L':', scheme + 3);
    return colon != std::wstring::npos && colon < at;
}

bool MoveSidePassword(std::wstring& path, std::string& cred1, std::string& cred2)
{
    std::wstring user, password;
    if (!TakeLocationPassword(path, user, password))
        return false;
    if (cred1.empty() && cred2.empty()) {
        cred1 = WideToUtf8(user);
        cred2 = WideToUtf8(password);
    }
    SecureZeroMemory(&password[0], password.size() * sizeof(wchar_t));
    return true;
}

}  // namespace

size_t LocationHostEnd(const std::wstring& path)
{
    const size_t scheme = path.find(L"://");
    return path.find(L'/', scheme == std::wstring::npos ? 0 : scheme + 3);
}

std::wstring MaskLocationPassword(const std::wstring& path)
{
    size_t colon = 0, at = 0;
    if (!FindPassword(path, colon, at))
        return path;
    return path.substr(0, colon + 1) + L"***" + path.substr(at);
}

bool TakeLocationPassword(std::wstring& path, std::wstring& user, std::wstring& password)
{
    size_t colon = 0, at = 0;
    if (!FindPassword(path, colon, at))
        return false;
    const size_t start = path.find(L"://") + 3;
    user = path.substr(start, colon - start);
    password = path.substr(colon + 1, at - colon - 1);
    SecureZeroMemory(&path[colon], (at - colon) * sizeof(wchar_t));
    path.erase(colon, at - colon);
    return true;
}

std::wstring WithoutLocationPassword(const std::wstring& path)
{
    std::wstring bare = path, user, password;
    TakeLocationPassword(bare, user, password);
    return bare;
}

bool MoveLocationPasswords(STask& task)
{
    const bool left = MoveSidePassword(task.LeftPath, task.LeftCred1, task.LeftCred2);
    const bool right = MoveSidePassword(task.RightPath, task.RightCred1, task.RightCred2);
    return left || right;
}
