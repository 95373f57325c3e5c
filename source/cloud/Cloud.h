// The remote-storage interface every connector implements, and the callback
// fields through which a connector reports listed entries, transfer
// progress, errors and newly obtained tokens.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "XEvent.h"

// Result codes of every connector operation that returns one.
enum ECloudResult : int32_t {
    CLOUD_OK = 0,
    // The sign-in wait ended through AbortEvent; from a cloud connector's
    // ListFolder: ListCallback returned false. Nothing is reported.
    CLOUD_ABORTED = 1,
    // Failure, time-out, not supported, or a cancelled transfer (a cancel is
    // never reported through ErrorCallback).
    CLOUD_FAILED = 2,
    // A request of the REST base ended by Cancel; connectors turn it into 2.
    CLOUD_REQUEST_CANCELLED = 42,
    // From ListFolder: the server answered, but the folder's content cannot
    // be read (reported); it is never an empty folder.
    CLOUD_FOLDER_UNREADABLE = 1000,
    // Any other value is a transfer-library code passed up unchanged.
};

// Called once per listed entry: the entry's name, or its remote id when the
// record is marked so (IsRemoteIdEntry); false stops the listing.
using CloudListCallback = bool (*)(const std::wstring& entry, WIN32_FIND_DATAW* record, void* listData);
// Called as a transfer moves; false aborts the transfer.
using CloudProgressCallback = bool (*)(uint64_t bytesExpected, uint64_t bytesSoFar, void* progressData);
// Reports a failure text (the code is always 0 from connectors).
using CloudErrorCallback = void (*)(int32_t code, const std::wstring& message, void* callbackData);
// Reports something the user should know that is not a failure (a new SSH
// host key accepted on first use).
using CloudNoticeCallback = void (*)(const std::wstring& message, void* callbackData);
// Reports the tokens a sign-in, a code exchange or a refresh produced.
using CloudTokenCallback = void (*)(const std::string& firstToken, const std::string& secondToken,
                                    void* callbackData);

// The first character of a listing record's cAlternateFileName that marks
// the entry argument as the entry's remote id instead of its name.
const wchar_t kRemoteIdMark = L'|';

inline bool IsRemoteIdEntry(const WIN32_FIND_DATAW& record) { return record.cAlternateFileName[0] == kRemoteIdMark; }

// Fills a listing record as every connector reports an entry: all zero, then
// the attributes (16 folder, 128 file), the name cut to 259 characters, the
// size and the modification time (UTC); remoteIdMark puts '|' into
// cAlternateFileName.
inline void FillListRecord(WIN32_FIND_DATAW& record, const std::wstring& name, bool isFolder, uint64_t size,
                           const FILETIME& modified, bool remoteIdMark = false)
{
    ZeroMemory(&record, sizeof record);
    record.dwFileAttributes = isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    const size_t length = name.size() < MAX_PATH - 1 ? name.size() : MAX_PATH - 1;
    wmemcpy(record.cFileName, name.data(), length);
    record.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    record.nFileSizeLow = static_cast<DWORD>(size);
    record.ftLastWriteTime = modified;
    if (remoteIdMark)
        record.cAlternateFileName[0] = kRemoteIdMark;
}

// How precise a listed entry's modification time is, for listings that do not
// give it to the second or better: 1 whole seconds, 2 minutes, 3 days (the
// time is the span's start). 0, as every record starts, is as precise as the
// location keeps times.
inline void SetListedTimePrecision(WIN32_FIND_DATAW& record, uint8_t precision) { record.dwReserved1 = precision; }
inline uint8_t ListedTimePrecision(const WIN32_FIND_DATAW& record)
{
    return static_cast<uint8_t>(record.dwReserved1);
}

// The server's identity of a listed folder, for listings that give one (FTP's
// "unique" fact): two folders of one identity are one folder, the second
// reached through a link. A digest of the server's text, never 0; 0 (as every
// record starts) is none. Kept in the creation-time field, which remote
// records leave unset.
inline void SetListedFolderIdentity(WIN32_FIND_DATAW& record, uint64_t identity)
{
    record.ftCreationTime.dwLowDateTime = static_cast<DWORD>(identity);
    record.ftCreationTime.dwHighDateTime = static_cast<DWORD>(identity >> 32);
}
inline uint64_t ListedFolderIdentity(const WIN32_FIND_DATAW& record)
{
    return (static_cast<uint64_t>(record.ftCreationTime.dwHighDateTime) << 32) | record.ftCreationTime.dwLowDateTime;
}

// Marks a listed entry whose name the server gave in bytes that are not
// UTF-8: the record's name is their readable form (DecodeListedName), by
// which nothing on the server can be named. Read from a connector's record
// only: a local record's field means something else.
inline void MarkNameNotUtf8(WIN32_FIND_DATAW& record) { record.dwReserved0 = 1; }
inline bool ListedNameNotUtf8(const WIN32_FIND_DATAW& record) { return record.dwReserved0 == 1; }

// The connector's callback fields; all null until the creator sets them. The
// creator owns what the user-data pointers point to.
class CNotifyBase {
public:
    CloudListCallback ListCallback = nullptr;
    CloudProgressCallback ProgressCallback = nullptr;
    CloudErrorCallback ErrorCallback = nullptr;
    CloudTokenCallback TokenCallback = nullptr;
    void* CallbackData = nullptr;  // of ErrorCallback and TokenCallback
    void* ListData = nullptr;
    void* ProgressData = nullptr;
    std::atomic<bool> Aborted{false};  // set by Cancel; cleared when a transfer starts
    CXEvent* AbortEvent = nullptr;     // ends the sign-in wait (the task's cancel event)
    CloudNoticeCallback NoticeCallback = nullptr;  // CallbackData is its user data
    // Reports each wait before a request goes again (the service throttles
    // or had trouble): a line for the run's log. CallbackData is its user data.
    CloudNoticeCallback RetryCallback = nullptr;
};

// One remote location. All operations of one connector run on one thread at
// a time; Cancel is the only one another thread may call meanwhile. Remote
// paths use '/', local paths '\'.
class CCloud : public CNotifyBase {
public:
    CCloud() = default;
    virtual ~CCloud() = default;
    CCloud(const CCloud&) = delete;
    CCloud& operator=(const CCloud&) = delete;

    // 0 the redirect arrived, 1 AbortEvent was signalled, 2 time-out.
    virtual int32_t WaitForAuthorization() { return CLOUD_OK; }
    virtual void StopListener() {}
    // Makes the running operation end with its cancel result.
    virtual void Cancel() { Aborted = true; }
    // Joins name to path (changed in place) and returns it.
    virtual std::wstring& JoinPath(std::wstring& path, const std::wstring& name) = 0;
    virtual void AppendPath(std::wstring& path, const std::wstring& child) = 0;
    // Append the converted path to out.
    virtual void ToLocalPath(std::wstring& out, const std::wstring& remotePath) = 0;
    virtual void ToRemotePath(std::wstring& out, const std::wstring& localPath) = 0;
    // Client id and secret are null for FTP and SFTP.
    virtual void Initialize(const char* clientId, const char* clientSecret, uint32_t redirectPort) = 0;
    // The credentials are read and rewritten (the kind's own order).
    virtual int32_t Authorize(std::vector<std::string>& credentials, bool nonInteractive) = 0;
    // newId may be null.
    virtual int32_t CreateFolder(const std::wstring& pathOrName, const wchar_t* parentId, std::wstring* newId) = 0;
    virtual int32_t SetProperty(const std::wstring& itemId, const std::string& key, const std::string& value)
    {
        (void)itemId;
        (void)key;
        (void)value;
        return CLOUD_OK;
    }
    // Writes bytes firstByte..lastByte (all ones: the whole file) into the
    // open byte-mode stream.
    virtual int32_t Download(const std::wstring& pathOrId, FILE* target, uint64_t firstByte, uint64_t lastByte) = 0;
    // name may carry "|" and the remote id of the file it replaces.
    virtual int32_t Upload(const std::wstring& parentIdOrPath, const std::wstring& name, FILE* source,
                           const SYSTEMTIME* modified) = 0;
    // Gives a file of a server folder another name in that folder (paths in
    // the connector's form); the services without the program's own files
    // beside a user's have nothing to rename.
    virtual int32_t Rename(const std::wstring& path, const std::wstring& newPath)
    {
        (void)path;
        (void)newPath;
        return CLOUD_FAILED;
    }
    // remoteId may be null.
    virtual int32_t Delete(const wchar_t* remoteId, const std::wstring& path, bool isFolder, bool toTrash) = 0;
    // Reports every entry of the folder (a path or a folder id) to ListCallback.
    virtual int32_t ListFolder(const std::wstring& folder) = 0;
    // Whether names that differ only in case are two items here: false
    // where Report.txt and report.txt name one item (as in Windows folders,
    // Dropbox and OneDrive), true where a folder may hold both (SFTP and FTP
    // servers, Google Drive, which even allows equal names).
    virtual bool NamesCaseSensitive() const { return false; }
    // The modification time (UTC) of a listed file to the second, for
    // connectors whose listings may give less (SetListedTimePrecision);
    // false when it cannot be had.
    virtual bool ExactModifiedTime(const std::wstring& path, FILETIME& time)
    {
        (void)path;
        (void)time;
        return false;
    }
    // A folder about to be deleted with everything in it, on a server that
    // may show a link as a folder: its entry alone is removed when the
    // server lets it go without its content (a link, a junction; an empty
    // folder), and true; what a link leads to stays. False, nothing said,
    // for a folder that must be emptied first.
    virtual bool RemoveFolderEntry(const std::wstring& folder)
    {
        (void)folder;
        return false;
    }
    // The identity (as SetListedFolderIdentity gives it) of a folder, for
    // connectors whose listings give identities; false when it cannot be had.
    virtual bool FolderIdentity(const std::wstring& folder, uint64_t& identity)
    {
        (void)folder;
        (void)identity;
        return false;
    }
};

// Last byte argument of Download that asks for the whole file.
const uint64_t kWholeFile = ~0ull;
