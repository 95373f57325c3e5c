// Quillmere's entry point. The start-up grows here as the main window's parts land.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    return 0;
}
