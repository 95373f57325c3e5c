// A program of the tests that holds a file open as another program would
// hold it (an open mail store or spreadsheet): shared with no one, so no
// other process can read, replace or delete it meanwhile.
//   qlm_file_holder <path> <event name>
// Opens the file, sets the event "<event name>-held" and keeps the file
// until "<event name>-release" is set (or ten minutes have passed). Exits
// with 1 when the file cannot be opened.
#include <windows.h>

#include <shellapi.h>

#include <string>

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 3)
        return 2;
    const std::wstring events = arguments[2];
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, (events + L"-held").c_str());
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, (events + L"-release").c_str());
    HANDLE file = CreateFileW(arguments[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    SetEvent(held);
    WaitForSingleObject(release, 10 * 60 * 1000);
    CloseHandle(file);
    CloseHandle(held);
    CloseHandle(release);
    LocalFree(arguments);
    return 0;
}
