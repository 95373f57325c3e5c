// Whether the program's notification area icon exists: the shell accepts a
// change to it only then.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include "TrayIcon.h"

inline bool TrayIconExists(HWND hFrame)
{
    NOTIFYICONDATAW record = {};
    record.cbSize = sizeof record;
    record.hWnd = hFrame;
    record.uID = kTrayIconId;
    return ::Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
}
