/*
 * Reads a local folder's volume serial and file index through an open handle and compares such
 * readings. LookAtFolderAgain takes a fresh reading with LocalFolderIdentity and judges it against
 * an earlier one with SameFolderAs; FolderAgainText words the verdict.
 */
#include "FolderIdentity.h"

#include "LiteralPath.h"

bool SFolderIdentity::SameFolderAs(const SFolderIdentity& other) const
{
    // Two readings that found nothing are not the same folder either.
    if (!Found || !other.Found)
        return false;
    if (Volume != 0 && other.Volume != 0 && Volume != other.Volume)
        return false;
    // An index of 0 on either side matches, so volumes 5 and 5 with indexes 0 and 9 count as the
    // same folder.
    return Index == 0 || other.Index == 0 || Index == other.Index;
}

SFolderIdentity LocalFolderIdentity(const std::wstring& path, DWORD* error)
{
    SFolderIdentity identity;
    DWORD failure = ERROR_SUCCESS;
    // A drive named without its root ("E:") is its root here.
    const std::wstring folder = path.size() == 2 && path[1] == L':' ? path + L"\\" : path;
    // Backup semantics open a folder; sharing everything disturbs no one.
    HANDLE handle = ::CreateFileW(LiteralPath(folder).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failure = ::GetLastError();
    } else {
        BY_HANDLE_FILE_INFORMATION info = {};
        if (!::GetFileInformationByHandle(handle, &info)) {
            failure = ::GetLastError();
        } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            failure = ERROR_DIRECTORY;
        } else {
            identity.Found = true;
            identity.Volume = info.dwVolumeSerialNumber;
            identity.Index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        }
        ::CloseHandle(handle);
    }
    // Written on success too, as ERROR_SUCCESS; a failure's code was saved before CloseHandle,
    // which could change the thread's last error.
    if (error != nullptr)
        *error = failure;
    return identity;
}

EFolderAgain LookAtFolderAgain(const std::wstring& path, const SFolderIdentity& seen)
{
    const SFolderIdentity now = LocalFolderIdentity(path);
    // Any failed reading ends here, a file at the path or a refused open included.
    if (!now.Found)
        return EFolderAgain::kGone;
    return !seen.Found || now.SameFolderAs(seen) ? EFolderAgain::kSame : EFolderAgain::kAnother;
}

std::wstring FolderAgainText(const std::wstring& which, const std::wstring& path, EFolderAgain change,
                             const wchar_t* since, const wchar_t* consequence, const wchar_t* goOn)
{
    // Any verdict but kAnother gets the wording for a gone folder, so kSame has no text of its
    // own.
    const bool another = change == EFolderAgain::kAnother;
    return which + (another ? std::wstring(L" is not the folder ") + since + L" saw, "
                            : std::wstring(L" is gone since ") + since + L", ") +
           consequence + L": \"" + path + L"\" (" +
           (another ? L"another folder has taken its place, or a drive is not mounted there"
                    : L"renamed, removed, or its drive or share is not there") +
           L"). " + goOn;
}
