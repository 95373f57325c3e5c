/* What the visual-styles stand-in was asked, for the tests to read. */
#pragma once
#include <windows.h>

typedef struct ThemeStandInLogTag {
    LONG nOpens;
    LONG nCloses;
    HANDLE hLastOpened;
    HANDLE hLastClosed;
    HWND hLastOpenWindow;
    WCHAR strLastClassList[MAX_PATH];
} ThemeStandInLog;

/* The stand-in's own log (exported as "ThemeStandInGetLog"); tests may
   clear it. */
typedef ThemeStandInLog*(WINAPI* ThemeStandInGetLogFn)(void);
