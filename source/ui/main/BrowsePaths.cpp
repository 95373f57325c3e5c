/*
 * Builds and takes apart the addresses used for browsing FTP and SFTP servers, Google Drive,
 * Dropbox and OneDrive. The Build functions turn a chain of item texts, ordered from the chosen
 * item up to the root, into one address. The listing functions cut such an address down to the
 * path below the service's root, and the remaining ones check or normalise what was typed or
 * listed. All work on their arguments alone and keep no state.
 */
#include "BrowsePaths.h"

#include <cwchar>
#include <cwctype>

#include "ProviderConfig.h"

namespace {

void TrimTrailing(std::wstring& text, wchar_t c)
{
    while (!text.empty() && text.back() == c) text.pop_back();
}

// The length test comes first so that the loop never reads past a text shorter than the prefix.
bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(text[i]) != std::towlower(prefix[i]))
            return false;
    return true;
}

bool EqualsNoCase(const std::wstring& a, const std::wstring& b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

}  // namespace

namespace {

// The scheme of a server kind's addresses.
const wchar_t* ServerScheme(unsigned char kind) { return kind == kBrowseSftp ? L"sftp://" : L"ftp://"; }

}  // namespace

std::wstring ServerAddressExpected(unsigned char kind)
{
    const wchar_t* name = kind == kBrowseSftp ? L"an SFTP" : L"an FTP";
    return std::wstring(L"Not ") + name + L" location. Type the address as " + ServerScheme(kind) + L"host/folder.";
}

std::wstring GoogleDriveRootAddress() { return QLM_GDRIVE_ROOT_URL; }
std::wstring DropboxRootAddress() { return QLM_DROPBOX_ROOT_URL; }
std::wstring OneDriveRootAddress() { return std::wstring(QLM_ONEDRIVE_ROOT_URL) + L"/root"; }
std::wstring OneDrivePrefix() { return QLM_ONEDRIVE_ROOT_URL; }

std::wstring RootAddressOf(unsigned char kind)
{
    switch (kind) {
    case kBrowseGoogleDrive:
        return GoogleDriveRootAddress();
    case kBrowseDropbox:
        return DropboxRootAddress();
    case kBrowseOneDrive:
        return OneDriveRootAddress();
    default:
        return L"";
    }
}

std::wstring BuildServerPath(const std::vector<std::wstring>& textsToRoot)
{
    std::wstring path;
    // A separator goes between two texts unless one is already there.
    for (const std::wstring& text : textsToRoot) {
        if (!path.empty() && path[0] != L'/' && (text.empty() || text.back() != L'/'))
            path.insert(0, 1, L'/');
        path.insert(0, text);
    }
    TrimTrailing(path, L'/');
    path += L'/';
    return path;
}

// A root text of "/" adds only the separator already inserted: "b", "a", "/" gives "/a/b", and "/"
// alone gives an empty path.
std::wstring BuildDropboxPath(const std::vector<std::wstring>& textsToRoot)
{
    std::wstring path;
    for (const std::wstring& text : textsToRoot) {
        if (!path.empty())
            path.insert(0, 1, L'/');
        if (text != L"/")
            path.insert(0, text);
    }
    return path;
}

// OneDrive puts a colon between the root and the path below it. With R as the root address, "b",
// "a", R gives "R:/a/b"; the root is recognised in any letter case and with trailing slashes.
std::wstring BuildOneDrivePath(const std::vector<std::wstring>& textsToRoot)
{
    std::wstring path;
    for (std::wstring text : textsToRoot) {
        if (!path.empty())
            path.insert(0, 1, L'/');
        TrimTrailing(text, L'/');
        if (EqualsNoCase(text, OneDriveRootAddress()))
            path.insert(0, 1, L':');
        path.insert(0, text);
    }
    if (path.find(L'/') == std::wstring::npos)
        TrimTrailing(path, L':');
    return path;
}

std::wstring DropboxListingPath(const std::wstring& address)
{
    std::wstring path = address;
    const std::wstring root = DropboxRootAddress();
    if (StartsWithNoCase(path, root))
        path.erase(0, root.size());
    // The root has two spellings, empty and "/", and both leave here as the empty path.
    if (path == L"/")
        path.clear();
    return path;
}

std::wstring OneDriveListingPath(const std::wstring& address)
{
    std::wstring path = address;
    const std::wstring prefix = OneDrivePrefix();
    if (StartsWithNoCase(path, prefix)) {
        // With P as the prefix, "P/root:/a" becomes "root:/a"; the slashes after the prefix go
        // too. P alone leaves nothing and becomes "root".
        size_t end = prefix.size();
        while (end < path.size() && path[end] == L'/') ++end;
        path.erase(0, end);
    }
    if (path.empty())
        path = L"root";
    return path;
}

std::wstring RootItemText(const std::wstring& address)
{
    std::wstring text = address;
    // Slashes must go before colons: in "root:/" the colon is at the end only once the slash is
    // gone.
    TrimTrailing(text, L'/');
    TrimTrailing(text, L':');
    return text;
}

std::wstring ServerRootAddress(const std::wstring& address)
{
    std::wstring root = address;
    const size_t scheme = root.find(L"://");
    if (scheme != std::wstring::npos) {
        const size_t slash = root.find(L'/', scheme + 3);
        if (slash != std::wstring::npos)
            root.erase(slash);
    }
    TrimTrailing(root, L'/');
    root += L'/';
    return root;
}

bool IsServerAddress(unsigned char kind, const std::wstring& address)
{
    const wchar_t* scheme = ServerScheme(kind);
    if (!IsServerKind(kind) || !StartsWithNoCase(address, scheme))
        return false;
    // A host after any user name: something before the first '/'.
    const size_t start = wcslen(scheme);
    const size_t slash = address.find(L'/', start);
    std::wstring host = address.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
    const size_t at = host.rfind(L'@');
    if (at != std::wstring::npos)
        host.erase(0, at + 1);
    return !host.empty();
}

bool IsShowableEntryName(const std::wstring& name, bool server)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    // A slash inside a name would read as a separator once the name is joined into a path. A
    // backslash is refused for servers only.
    if (name.find(L'/') != std::wstring::npos)
        return false;
    if (server && name.find(L'\\') != std::wstring::npos)
        return false;
    return true;
}
