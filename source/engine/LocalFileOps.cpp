#include "LocalFileOps.h"

#include <shellapi.h>
#include <aclapi.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <cwctype>
#include <ctime>
#include <memory>
#include <vector>

#include "OpenFileInfo.h"
#include "OwnChanges.h"
#include "WalkFolder.h"
#include "LiteralPath.h"
#include "TemporaryName.h"

const wchar_t kOldVersionsFolder[] = L"~fr_old";

namespace {

// Large enough that a copy is bound by the disks, small enough that skip and
// cancel answer at once.
const DWORD kCopyChunkSize = 1u << 20;

// The shell's file operation takes paths in a buffer of this many characters
// (two of them for its double terminator).
const size_t kShellPathCapacity = 4096;

class CHandle {
public:
    explicit CHandle(HANDLE handle) : m_handle(handle) {}
    ~CHandle() { Close(); }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    bool IsValid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    HANDLE Get() const { return m_handle; }
    // Closes now, keeping the thread's last error unless the close fails.
    bool Close()
    {
        bool closed = true;
        if (IsValid()) {
            DWORD error = GetLastError();
            closed = CloseHandle(m_handle) != FALSE;
            if (closed)
                SetLastError(error);
        }
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

bool IsSameDrive(const std::wstring& a, const std::wstring& b)
{
    if (a.empty() || b.empty())
        return a.empty() == b.empty();
    return std::towupper(a[0]) == std::towupper(b[0]);
}

std::wstring FolderOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return L".";
    if (slash == 0 || (slash == 2 && path[1] == L':'))
        return path.substr(0, slash + 1);  // a root keeps its separator
    return path.substr(0, slash);
}

std::wstring UpperHex(uint64_t value)
{
    std::wstring digits;
    do {
        digits.insert(digits.begin(), L"0123456789ABCDEF"[value & 15]);
        value >>= 4;
    } while (value);
    return digits;
}

// Seconds since 1970 from the system clock. The C library's time() reads the
// time-zone settings first, which under Wine are two file looks per call,
// once for every copied file.
uint64_t SecondsSince1970()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const uint64_t ticksAt1970 = 116444736000000000ull;  // 100 ns units from 1601 to 1970
    return ticks < ticksAt1970 ? 0 : (ticks - ticksAt1970) / 10000000u;
}

// Numbered names tried after the plain one before a unique name is given up.
const int kUniqueNameTries = 500;
// New temporary names tried before a folder counts as unwritable.
const int kTemporaryNameTries = 100;

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Attributes a file that stands in the way of a replacement must lose first.
const DWORD kProtectingAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Clears the protecting attributes of an existing file for a replacement;
// returns its attributes, or INVALID_FILE_ATTRIBUTES when there is none.
DWORD UnprotectExisting(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(LiteralPath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kProtectingAttributes) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        SetFileAttributesW(LiteralPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    return attributes;
}

// Whether UnprotectExisting changed the file's attributes (a failed
// replacement then still changed the file, twice).
bool WasUnprotected(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kProtectingAttributes) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RestoreAttributes(const std::wstring& path, DWORD attributes)
{
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DWORD error = GetLastError();
        SetFileAttributesW(LiteralPath(path).c_str(), attributes);
        SetLastError(error);
    }
}

// Calls close; false with the thread's last error saying why when it fails
// (a stream's close may fail without setting one).
bool CloseReportingFailure(const std::function<bool()>& close)
{
    SetLastError(ERROR_SUCCESS);
    if (close())
        return true;
    if (GetLastError() == ERROR_SUCCESS)
        SetLastError(ERROR_WRITE_FAULT);
    return false;
}

void DeleteKeepingError(const std::wstring& path)
{
    DWORD error = GetLastError();
    DeleteFileW(LiteralPath(path).c_str());
    SetLastError(error);
}

// Removes a new file whose content may be cut short, keeping the thread's
// last error. Where it cannot be removed it loses the source's time, so
// that no compare takes it for an equal copy.
void DeleteCutCopy(const std::wstring& path)
{
    const DWORD error = GetLastError();
    SetFileAttributesW(LiteralPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileW(LiteralPath(path).c_str())) {
        HANDLE file = CreateFileW(LiteralPath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            FILETIME now;
            GetSystemTimeAsFileTime(&now);
            SetFileTime(file, nullptr, nullptr, &now);
            CloseHandle(file);
        }
    }
    SetLastError(error);
}

// The attributes a replaced file ends with: those of the file it replaced,
// else the given ones, without those only the system sets.
DWORD AttributesAfterReplace(DWORD previous, DWORD attributes)
{
    if (previous != INVALID_FILE_ATTRIBUTES)
        attributes = previous;
    attributes &= ~(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_COMPRESSED |
                    FILE_ATTRIBUTE_ENCRYPTED | FILE_ATTRIBUTE_SPARSE_FILE);
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// Renames an open file (opened with delete access) to path, replacing a file
// there when replace is set. Done through the handle, the file is not looked
// up, opened and closed once more by its name.
bool RenameOpenFile(HANDLE file, const std::wstring& path, bool replace)
{
    // The rename takes the system's own form of the path, "\??\C:\...".
    std::wstring target = LiteralPath(path);
    if (target.size() < 4 || target[0] != L'\\' || target[1] != L'\\' || target[3] != L'\\' ||
        (target[2] != L'?' && target[2] != L'.')) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    target[1] = L'?';
    target[2] = L'?';
    const DWORD nameBytes = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::vector<char> block(offsetof(FILE_RENAME_INFO, FileName) + nameBytes + sizeof(wchar_t), 0);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
    rename->ReplaceIfExists = replace ? TRUE : FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = nameBytes;
    memcpy(rename->FileName, target.data(), nameBytes);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(block.size())) != FALSE;
}

// Sets the attributes of an open file (opened with write access).
bool SetOpenFileAttributes(HANDLE file, DWORD attributes)
{
    FILE_BASIC_INFO basic = {};  // times of zero stay as they are
    basic.FileAttributes = attributes;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != FALSE;
}

// The buffer kept between copies; freed with the program.
struct SSpareCopyBuffer {
    std::atomic<char*> Buffer{nullptr};
    ~SSpareCopyBuffer() { delete[] Buffer.exchange(nullptr); }
} g_spareCopyBuffer;

// The chunk buffer of one copy. A fresh buffer of this size is mapped anew by
// the heap, and every read into it touches its pages again; under Wine that
// cost ten times the copy of a small file itself. So the last buffer is kept
// for the next copy; copies running at once each get their own.
class CCopyBuffer {
public:
    CCopyBuffer() : m_buffer(g_spareCopyBuffer.Buffer.exchange(nullptr))
    {
        if (!m_buffer)
            m_buffer = new (std::nothrow) char[kCopyChunkSize];
    }
    ~CCopyBuffer()
    {
        char* none = nullptr;
        if (m_buffer && !g_spareCopyBuffer.Buffer.compare_exchange_strong(none, m_buffer))
            delete[] m_buffer;
    }
    CCopyBuffer(const CCopyBuffer&) = delete;
    CCopyBuffer& operator=(const CCopyBuffer&) = delete;
    char* Get() const { return m_buffer; }

private:
    char* m_buffer;
};

// Writes all of source's content into target; false on a read or write
// failure, or when progress cancelled (ERROR_REQUEST_ABORTED).
bool CopyContent(HANDLE source, HANDLE target, int64_t total, LocalProgressCallback progress, void* data)
{
    int64_t done = 0;
    if (progress && progress(&total, &done, data) != kProgressContinue) {
        SetLastError(ERROR_REQUEST_ABORTED);
        return false;
    }
    CCopyBuffer buffer;
    if (!buffer.Get()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(source, buffer.Get(), kCopyChunkSize, &got, nullptr))
            return false;
        if (got == 0)
            return true;
        DWORD written = 0;
        if (!WriteFile(target, buffer.Get(), got, &written, nullptr))
            return false;
        if (written != got) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += got;
        if (total < done)
            total = done;  // the source grew while it was read
        if (progress && progress(&total, &done, data) != kProgressContinue) {
            SetLastError(ERROR_REQUEST_ABORTED);
            return false;
        }
    }
}

struct SMoveProgressContext {
    LocalProgressCallback Progress;
    void* Data;
};

DWORD CALLBACK MoveProgressRoutine(LARGE_INTEGER total, LARGE_INTEGER done, LARGE_INTEGER, LARGE_INTEGER, DWORD,
                                   DWORD, HANDLE, HANDLE, LPVOID context)
{
    auto* move = static_cast<SMoveProgressContext*>(context);
    int64_t totalBytes = total.QuadPart;
    int64_t doneBytes = done.QuadPart;
    if (move->Progress && move->Progress(&totalBytes, &doneBytes, move->Data) != kProgressContinue)
        return PROGRESS_CANCEL;
    return PROGRESS_CONTINUE;
}

// The system's move, replacing an existing destination; a read-only one
// keeps its attributes when the move fails.
bool SystemMove(const std::wstring& source, const std::wstring& destination, DWORD flags,
                LocalProgressCallback progress, void* data)
{
    DWORD previous = (flags & MOVEFILE_REPLACE_EXISTING) ? UnprotectExisting(destination) : INVALID_FILE_ATTRIBUTES;
    SMoveProgressContext context = {progress, data};
    if (MoveFileWithProgressW(LiteralPath(source).c_str(), LiteralPath(destination).c_str(), MoveProgressRoutine,
                              &context, flags)) {
        NoteOwnChange(source);
        NoteOwnChange(destination);
        return true;
    }
    RestoreAttributes(destination, previous);
    if (WasUnprotected(previous))
        NoteOwnChange(destination);
    return false;
}

bool CopyThenDeleteSource(const std::wstring& source, const std::wstring& destination,
                          LocalProgressCallback progress, void* data)
{
    if (!CopyFileWithProgress(source, destination, progress, data))
        return false;
    SetFileAttributesW(LiteralPath(source).c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(LiteralPath(source).c_str());
    NoteOwnChange(source);
    return true;
}

struct SFolderMove {
    std::wstring Source;
    std::wstring Destination;
    bool Replace;
    MoveFolderNotify Notify;
    void* Data;
    DWORD Error = ERROR_SUCCESS;  // the first reason something stayed in the source

    void Failed(DWORD error)
    {
        if (Error == ERROR_SUCCESS)
            Error = error;
    }
};

int Notify(const SFolderMove& move, const std::wstring& path, int64_t value, bool folder)
{
    int64_t total = value, done = value;
    return move.Notify ? move.Notify(path, &total, &done, folder, move.Data) : 0;
}

struct SFileCopyNotify {
    const SFolderMove* Move;
    const std::wstring* Destination;
};

int FileCopyProgress(const int64_t* total, const int64_t* done, void* data)
{
    auto* copy = static_cast<SFileCopyNotify*>(data);
    if (!copy->Move->Notify)
        return kProgressContinue;
    return copy->Move->Notify(*copy->Destination, total, done, false, copy->Move->Data) ? kProgressCancel
                                                                                        : kProgressContinue;
}

bool MoveFolderEntry(const std::wstring& path, const WIN32_FIND_DATAW& entry, void* context)
{
    auto* move = static_cast<SFolderMove*>(context);
    std::wstring target = move->Destination;
    if (!target.empty() && target.back() == L'\\')
        target.pop_back();
    target += path.substr(move->Source.size());

    const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isLink = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (isLink) {
        // A link cannot be carried to another drive; entering it would move
        // (and delete) what it points to. It stays where it is.
        move->Failed(ERROR_NOT_SAME_DEVICE);
        return Notify(*move, target, -1, isFolder) == 0;
    }
    if (isFolder) {
        if (!MoveFolder(path, target, move->Replace, move->Notify, move->Data)) {
            move->Failed(GetLastError());
            return false;
        }
        RemoveDirectoryW(LiteralPath(path).c_str());
        NoteOwnChange(path);
        return true;
    }
    if (!move->Replace && GetFileAttributesW(LiteralPath(target).c_str()) != INVALID_FILE_ATTRIBUTES) {
        SetLastError(ERROR_FILE_EXISTS);
    } else {
        SFileCopyNotify copy = {move, &target};
        if (CopyFileWithProgress(path, target, FileCopyProgress, &copy)) {
            SetFileAttributesW(LiteralPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!DeleteFileW(LiteralPath(path).c_str()))
                move->Failed(GetLastError());
            NoteOwnChange(path);
            return true;
        }
    }
    // The source file stays: it was not copied.
    DWORD error = GetLastError();
    move->Failed(error);
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_FILE_NOT_FOUND || error == ERROR_REQUEST_ABORTED)
        return false;
    return Notify(*move, target, -1, false) == 0;
}

// Creates path anew, opened for writing and for deleting (so that the open
// file can be renamed into another's place) and shared with no one: a scan
// of another run cannot remove it while it is written. Each name is tried by
// creating it at once: a look for a missing name first would cost one more
// listing of the folder on file systems that match names without regard to
// case. On failure taken tells whether a file or folder has the name.
HANDLE CreateNewFile(const std::wstring& path, bool& taken)
{
    // No read-ahead hint: the file is only written (under Wine the hint is
    // one more call per file in its server).
    HANDLE file = CreateFileW(LiteralPath(path).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        return file;
    const DWORD error = GetLastError();
    // Taken by a file, or by a folder (which refuses to be opened as a file).
    taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
            (error == ERROR_ACCESS_DENIED && GetFileAttributesW(LiteralPath(path).c_str()) != INVALID_FILE_ATTRIBUTES);
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// Creates the first free one of count names (nameOf(0), nameOf(1), ...) as
// CreateNewFile does; its path goes into path.
template <typename NameOf>
HANDLE CreateFirstFreeFile(int count, NameOf nameOf, std::wstring& path)
{
    for (int i = 0; i < count; ++i) {
        path = nameOf(i);
        bool taken = false;
        HANDLE file = CreateNewFile(path, taken);
        if (file != INVALID_HANDLE_VALUE || !taken)
            return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

HANDLE CreateTemporaryFileBeside(const std::wstring& destination, std::wstring& tempPath)
{
    const std::wstring folder = FolderOf(destination);
    HANDLE file = CreateFirstFreeFile(
        kTemporaryNameTries, [&](int) { return JoinLocalPath(folder, NewTemporaryName()); }, tempPath);
    if (file != INVALID_HANDLE_VALUE)
        NoteOwnTemporaryFile(tempPath);
    return file;
}

HANDLE CreateUniqueFile(const std::wstring& folder, const std::wstring& name, std::wstring& path)
{
    const std::wstring base = name + L"_" + UpperHex(SecondsSince1970());
    return CreateFirstFreeFile(
        kUniqueNameTries + 1,
        [&](int i) { return JoinLocalPath(folder, i == 0 ? base : base + std::to_wstring(i - 1)); }, path);
}

bool ReplaceWithTemporary(const std::wstring& tempPath, const std::wstring& destination, DWORD attributes)
{
    const DWORD previous = UnprotectExisting(destination);
    // The rename itself is on the disk once this returns.
    if (!MoveFileExW(LiteralPath(tempPath).c_str(), LiteralPath(destination).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        RestoreAttributes(destination, previous);
        DeleteKeepingError(tempPath);
        if (WasUnprotected(previous))
            NoteOwnChange(destination);
        return false;
    }
    SetFileAttributesW(LiteralPath(destination).c_str(), AttributesAfterReplace(previous, attributes));
    NoteOwnChange(destination);
    SetLastError(ERROR_SUCCESS);
    return true;
}

bool CopyFileWithProgress(const std::wstring& source, const std::wstring& destination,
                          LocalProgressCallback progress, void* data)
{
    CHandle input(CreateFileW(LiteralPath(source).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!input.IsValid())
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!ReadOpenFileInfo(input.Get(), info))
        return false;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const int64_t size = (static_cast<int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;

    std::wstring tempPath;
    CHandle output(CreateTemporaryFileBeside(destination, tempPath));
    if (!output.IsValid())
        return false;
    bool copied = CopyContent(input.Get(), output.Get(), size, progress, data) &&
                  SetFileTime(output.Get(), nullptr, nullptr, &info.ftLastWriteTime);
    input.Close();
    if (!copied) {
        output.Close();
        DeleteKeepingError(tempPath);
        return false;
    }

    return PlaceOpenTemporary(output.Get(), tempPath, destination, info.dwFileAttributes,
                              [&] { return output.Close(); });
}

bool PlaceOpenTemporary(HANDLE file, const std::wstring& tempPath, const std::wstring& destination, DWORD attributes,
                        const std::function<bool()>& close)
{
    // A new destination is tried first: that costs one look for a missing
    // name less (on file systems that match names without regard to case, a
    // listing of the folder), and with no file there, there are no
    // attributes to keep, and no old version to lose.
    if (RenameOpenFile(file, destination, false)) {
        // The new file is the run's own, whether it stays or goes.
        COwnChangeAtEnd note(destination);
        // Set through the open handle (no second lookup of the name), all
        // but read-only: a file whose close fails must still be deletable.
        const DWORD wanted = AttributesAfterReplace(INVALID_FILE_ATTRIBUTES, attributes);
        const DWORD first = wanted & ~FILE_ATTRIBUTE_READONLY;
        SetOpenFileAttributes(file, first ? first : FILE_ATTRIBUTE_NORMAL);
        if (!CloseReportingFailure(close)) {
            // What the close could not write is missing: the file is not
            // whole, and it is none but this copy's.
            DeleteCutCopy(destination);
            return false;
        }
        // Read-only only once the content is known to be whole.
        if (wanted & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(LiteralPath(destination).c_str(), wanted);
        SetLastError(ERROR_SUCCESS);
        return true;
    }
    // The new content is on the disk before the rename that drops the old
    // version: after a power cut a file system may keep a rename and lose
    // data still in the cache, leaving a short file where a good one was.
    // Where the flush or the close fails (a share's delayed write that
    // failed), the content may already be short: the old version stays.
    const bool flushed = FlushFileBuffers(file) != FALSE;
    const DWORD flushError = GetLastError();
    const bool closed = CloseReportingFailure(close);
    if (!flushed || !closed) {
        if (!flushed)
            SetLastError(flushError ? flushError : ERROR_WRITE_FAULT);
        DeleteKeepingError(tempPath);
        return false;
    }
    return ReplaceWithTemporary(tempPath, destination, attributes);
}

bool CopyFileSecurity(const std::wstring& source, const std::wstring& destination, bool folder)
{
    EnableSecurityPrivilege();
    const DWORD flags = folder ? FILE_FLAG_BACKUP_SEMANTICS : 0;
    CHandle input(CreateFileW(LiteralPath(source).c_str(), ACCESS_SYSTEM_SECURITY | READ_CONTROL, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, flags, nullptr));
    if (!input.IsValid())
        return false;
    // Read access too: a new discretionary list is merged with what the
    // destination inherits from its folder.
    CHandle output(CreateFileW(LiteralPath(destination).c_str(),
                               ACCESS_SYSTEM_SECURITY | WRITE_OWNER | WRITE_DAC | READ_CONTROL, FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, flags, nullptr));
    if (!output.IsValid())
        return false;
    PSID owner = nullptr, group = nullptr;
    PACL dacl = nullptr, sacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const SECURITY_INFORMATION parts =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | SACL_SECURITY_INFORMATION;
    DWORD error = GetSecurityInfo(input.Get(), SE_FILE_OBJECT, parts, &owner, &group, &dacl, &sacl, &descriptor);
    if (error == ERROR_SUCCESS) {
        error = SetSecurityInfo(output.Get(), SE_FILE_OBJECT, parts, owner, group, dacl, sacl);
        LocalFree(descriptor);
    }
    output.Close();
    if (error == ERROR_SUCCESS)
        NoteOwnChange(destination);
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

bool CopyFileTimes(const std::wstring& source, const std::wstring& destination, bool folder)
{
    const DWORD flags = folder ? FILE_FLAG_BACKUP_SEMANTICS : 0;
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Attribute rights only, so that read-only files take their time too.
    CHandle input(
        CreateFileW(LiteralPath(source).c_str(), FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING, flags, nullptr));
    if (!input.IsValid())
        return false;
    CHandle output(CreateFileW(LiteralPath(destination).c_str(), FILE_WRITE_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                               flags, nullptr));
    if (!output.IsValid())
        return false;
    FILETIME lastWrite;
    if (!GetFileTime(input.Get(), nullptr, nullptr, &lastWrite) || !SetFileTime(output.Get(), nullptr, nullptr, &lastWrite))
        return false;
    output.Close();
    NoteOwnChange(destination);
    return true;
}

bool MoveFileOrCopy(const std::wstring& source, const std::wstring& destination, LocalProgressCallback progress,
                    void* data)
{
    if (!IsSameDrive(source, destination))
        return CopyThenDeleteSource(source, destination, progress, data);
    if (SystemMove(source, destination, MOVEFILE_REPLACE_EXISTING, progress, data))
        return true;
    // One drive letter can hold several volumes (mounted folders).
    if (GetLastError() == ERROR_NOT_SAME_DEVICE)
        return CopyThenDeleteSource(source, destination, progress, data);
    return false;
}

bool MoveFolder(const std::wstring& source, const std::wstring& destination, bool replace, MoveFolderNotify notify,
                void* data)
{
    SFolderMove move = {source, destination, replace, notify, data};
    if (IsSameDrive(source, destination)) {
        if (SystemMove(source, destination, replace ? MOVEFILE_REPLACE_EXISTING : 0, nullptr, nullptr)) {
            Notify(move, destination, 0, true);
            return true;
        }
        if (GetLastError() != ERROR_NOT_SAME_DEVICE) {
            DWORD error = GetLastError();
            Notify(move, destination, -1, true);
            SetLastError(error);
            return false;
        }
    }
    if (!CreateDirectoryExW(LiteralPath(source).c_str(), LiteralPath(destination).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
        DWORD error = GetLastError();
        Notify(move, destination, -1, true);
        SetLastError(error);
        return false;
    }
    NoteOwnChange(destination);
    CopyFileTimes(source, destination, true);
    if (Notify(move, destination, 0, true) != 0) {
        SetLastError(ERROR_REQUEST_ABORTED);
        return false;
    }
    WalkFolder(MoveFolderEntry, &move, source, L"*.*", false);
    if (move.Error != ERROR_SUCCESS) {
        SetLastError(move.Error);
        return false;
    }
    if (!RemoveDirectoryW(LiteralPath(source).c_str()))
        return false;
    NoteOwnChange(source);
    return true;
}

bool CreateFolderTree(const std::wstring& path)
{
    std::wstring folder = path;
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    if (CreateDirectoryW(LiteralPath(folder).c_str(), nullptr)) {
        NoteOwnChange(folder);
        return true;
    }
    if (GetLastError() != ERROR_PATH_NOT_FOUND)
        return false;
    const std::wstring parent = FolderOf(folder);
    if (parent.size() >= folder.size() || parent == L".")
        return false;
    if (!CreateFolderTree(parent) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    if (!CreateDirectoryW(LiteralPath(folder).c_str(), nullptr))
        return false;
    NoteOwnChange(folder);
    return true;
}

namespace {

// The first of stem + "_<hex seconds>" [+ number 0..499] + ending that names
// nothing in folder.
bool FindFreeName(const std::wstring& folder, const std::wstring& stem, const std::wstring& ending,
                  std::wstring& fullPath, std::wstring& newName)
{
    const std::wstring base = stem + L"_" + UpperHex(SecondsSince1970());
    for (int number = -1; number < kUniqueNameTries; ++number) {
        std::wstring candidate = (number < 0 ? base : base + std::to_wstring(number)) + ending;
        std::wstring path = JoinLocalPath(folder, candidate);
        if (GetFileAttributesW(LiteralPath(path).c_str()) == INVALID_FILE_ATTRIBUTES && IsMissing(GetLastError())) {
            fullPath = path;
            newName = candidate;
            return true;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return false;
}

}  // namespace

bool MakeUniqueName(const std::wstring& folder, std::wstring& fullPath, const std::wstring& name,
                    std::wstring& newName)
{
    return FindFreeName(folder, name, std::wstring(), fullPath, newName);
}

bool MakeUniqueFileName(const std::wstring& folder, std::wstring& fullPath, const std::wstring& name,
                        std::wstring& newName)
{
    const size_t dot = std::min(name.find(L'.'), name.size());
    return FindFreeName(folder, name.substr(0, dot), name.substr(dot), fullPath, newName);
}

bool GetLastPathPart(const wchar_t* path, std::wstring& text, wchar_t separator)
{
    text.clear();
    if (!path)
        return false;
    std::wstring copy = path;
    while (!copy.empty() && (copy.back() == L'/' || copy.back() == L'\\'))
        copy.pop_back();
    size_t at = copy.rfind(separator);
    if (at == std::wstring::npos)
        return false;
    text = copy.substr(at + 1);
    return true;
}

bool EnableSecurityPrivilege()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token))
        return false;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    bool enabled = false;
    if (LookupPrivilegeValueW(nullptr, L"SeSecurityPrivilege", &privileges.Privileges[0].Luid) &&
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr))
        enabled = GetLastError() == ERROR_SUCCESS;  // ERROR_NOT_ALL_ASSIGNED: not held
    CloseHandle(token);
    return enabled;
}

const std::wstring& FormatSystemError(DWORD code, std::wstring& text)
{
    text.clear();
    wchar_t* message = nullptr;
    DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT) /* 1024 */,
                                  reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (length && message)
        text.assign(message, length);
    if (message)
        LocalFree(message);
    return text;
}

DWORD DeleteLocalFile(const std::wstring& path, uint8_t deleteType)
{
    if (deleteType == 0)
        return ERROR_SUCCESS;
    // Gone or not, the run has been at the file.
    COwnChangeAtEnd note(path);
    if (deleteType == 1) {
        if (path.size() > kShellPathCapacity - 2)
            return ERROR_BUFFER_OVERFLOW;
        // The shell takes plain paths only: a name they would rewrite is
        // refused rather than another file sent to the bin in its place.
        if (!PlainPathIsFaithful(path))
            return ERROR_INVALID_NAME;
        std::vector<wchar_t> from(path.begin(), path.end());
        from.push_back(L'\0');
        from.push_back(L'\0');  // the list of paths ends with an empty one
        SHFILEOPSTRUCTW operation = {};
        operation.wFunc = FO_DELETE;
        operation.pFrom = from.data();
        operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI | FOF_NOCONFIRMMKDIR |
                           FOF_NORECURSION;
        int result = SHFileOperationW(&operation);
        if (result == 0 && operation.fAnyOperationsAborted)
            return ERROR_CANCELLED;
        return static_cast<DWORD>(result);
    }
    // A link is removed itself (a folder link by removing the folder entry),
    // never what it points to.
    DWORD attributes = GetFileAttributesW(LiteralPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError();
    const std::wstring literal = LiteralPath(path);
    SetFileAttributesW(literal.c_str(), FILE_ATTRIBUTE_NORMAL);
    BOOL removed =
        (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(literal.c_str()) : DeleteFileW(literal.c_str());
    if (removed)
        return ERROR_SUCCESS;
    DWORD error = GetLastError();
    SetFileAttributesW(LiteralPath(path).c_str(), attributes);
    return error;
}
