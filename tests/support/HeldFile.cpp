/*
 * Starts a second process that holds a file open, and steers it through two named events: the
 * child signals "-held", the destructor signals "-release". The event names carry the process id
 * and a counter, so several objects can live side by side.
 */
#include "HeldFile.h"

#include "TestSupport.h"

namespace qlmtest {

namespace {

// Where the build put the holder (compiled in as a path of the Linux side).
std::wstring HolderProgram() { return UnixToWindowsPath(QLM_FILE_HOLDER_PROGRAM); }

}  // namespace

CHeldFile::CHeldFile(const std::wstring& path)
{
    static LONG counter = 0;
    const std::wstring events = L"qlm-held-file-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(InterlockedIncrement(&counter));
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, (events + L"-held").c_str());
    m_release = CreateEventW(nullptr, TRUE, FALSE, (events + L"-release").c_str());
    const std::wstring program = HolderProgram();
    std::wstring command = L"\"" + program + L"\" \"" + path + L"\" " + events;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (CreateProcessW(program.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &m_process)) {
        // Waiting on the process as well ends the wait early if the holder quits without the file.
        // Only the first handle, the event, counts as held; a timeout doesn't.
        const HANDLE either[] = {held, m_process.hProcess};
        m_held = WaitForMultipleObjects(2, either, FALSE, 30000) == WAIT_OBJECT_0;
    }
    CloseHandle(held);
}

CHeldFile::~CHeldFile()
{
    SetEvent(m_release);
    if (m_process.hProcess != nullptr) {
        WaitForSingleObject(m_process.hProcess, 30000);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    CloseHandle(m_release);
}

}  // namespace qlmtest
