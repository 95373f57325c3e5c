// The program's icon in the notification area, with its balloon.
#pragma once
#include <windows.h>
#include <shellapi.h>

enum : UINT {
    // Size of the icon record with the balloon fields and without the icon
    // GUID (NOTIFYICONDATAW_V2_SIZE on x64).
    kTrayRecordSize = 952,
    kTrayIconId = 124,
};

// Fills the record anew (window, id 124, WM_TRAY_NOTIFY, icon resource 128,
// the tip cut to 127 characters) and adds the icon; true on success.
bool AddTrayIcon(NOTIFYICONDATAW& record, HWND hWnd, LPCWSTR pszTip);
// Shows the balloon (title cut to 63 characters, text to 255) for 5 s; true
// when the notification area accepted it.
bool ShowTrayBalloon(NOTIFYICONDATAW& record, LPCWSTR pszTitle, LPCWSTR pszText);
// Deletes the icon when one was added (the record names a window).
void RemoveTrayIcon(NOTIFYICONDATAW& record);
