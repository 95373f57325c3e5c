// Keeps Wine's desktop process up for a whole test run. Without a window of
// its own the desktop ends a moment after the last one closes, and the next
// tests that need it start it again in parallel; such starts have hung test
// programs and held their output open. Started by scripts/test.sh before the
// tests and ended with the wineserver. With a file name as argument it creates
// that file once its window exists, so the script knows the desktop is up.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"QuillmereTestDesktopKeeper";
    if (!RegisterClassW(&windowClass))
        return 1;
    // Never shown, so it never takes the focus or the foreground from a test.
    if (!CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                         nullptr))
        return 1;
    if (commandLine && *commandLine) {
        FILE* ready = fopen(commandLine, "w");
        if (ready)
            fclose(ready);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
