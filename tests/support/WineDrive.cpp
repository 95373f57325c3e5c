/*
 * Defines and removes drive letters by sending Wine's mount manager one packed request. TestDrive
 * turns its folder into a Unix path, tries letters until a request succeeds, and sends another
 * request for that letter when it is destroyed. The lock is a separate named mutex that TestDrive
 * neither takes nor checks, so a caller has to hold it from before the letter is picked until the
 * drive is gone.
 */
#include "WineDrive.h"

#include <winioctl.h>

namespace qlmtest {

namespace {

// Wine's mount-manager request that defines or removes a drive letter.
const DWORD kMountMgrType = 0x6D;
const DWORD kDefineUnixDrive = CTL_CODE(kMountMgrType, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

// Field order and widths have to match what Wine reads; the offsets count bytes from the start of
// this header.
struct SWineUnixDrive {
    ULONG size;
    ULONG type;
    ULONG fs_type;
    DWORD serial;
    ULONGLONG unix_dev;
    WCHAR letter;
    USHORT mount_point_offset;
    USHORT device_offset;
    USHORT label_offset;
};

bool DefineWineDrive(wchar_t letter, const std::string& unixPath, UINT type)
{
    // Header, path and closing zero byte share one block; zero filling leaves the unset fields and
    // offsets at 0.
    std::string request(sizeof(SWineUnixDrive) + unixPath.size() + 1, '\0');
    SWineUnixDrive* drive = reinterpret_cast<SWineUnixDrive*>(&request[0]);
    drive->size = static_cast<ULONG>(request.size());
    drive->type = type;
    drive->letter = static_cast<WCHAR>(towlower(letter));
    if (!unixPath.empty()) {
        drive->mount_point_offset = sizeof(SWineUnixDrive);
        request.replace(sizeof(SWineUnixDrive), unixPath.size(), unixPath);
    }
    HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    BOOL ok = DeviceIoControl(manager, kDefineUnixDrive, &request[0], static_cast<DWORD>(request.size()), nullptr, 0,
                              &returned, nullptr);
    CloseHandle(manager);
    return ok != FALSE;
}

}  // namespace

std::string UnixPathOf(const std::wstring& windowsPath)
{
    using UnixFileName = char*(CDECL*)(const WCHAR*);
    auto toUnix = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return std::string();
    char* unixName = toUnix(windowsPath.c_str());
    std::string result = unixName ? unixName : "";
    // Wine allocates the name on the process heap, so it is freed there once copied.
    HeapFree(GetProcessHeap(), 0, unixName);
    return result;
}

DriveLettersLock::DriveLettersLock() : m_mutex(CreateMutexW(nullptr, FALSE, L"QuillmereTestDriveLetters"))
{
    if (m_mutex) {
        DWORD wait = WaitForSingleObject(m_mutex, 60000);
        // An abandoned mutex also belongs to this thread: its last owner ended without releasing
        // it, as a crashed test would.
        m_held = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
}

DriveLettersLock::~DriveLettersLock()
{
    if (m_held)
        ReleaseMutex(m_mutex);
    if (m_mutex)
        CloseHandle(m_mutex);
}

TestDrive::TestDrive(const std::wstring& folder, UINT type)
{
    for (wchar_t c = L'P'; c <= L'Y'; ++c) {
        // Bit 0 is drive A, so P tests bit 15.
        if (!(GetLogicalDrives() & (1u << (c - L'A'))) && DefineWineDrive(c, UnixPathOf(folder), type)) {
            m_letter = c;
            break;
        }
    }
}

TestDrive::~TestDrive()
{
    if (m_letter)
        DefineWineDrive(m_letter, "", DRIVE_NO_ROOT_DIR);
}

}  // namespace qlmtest
