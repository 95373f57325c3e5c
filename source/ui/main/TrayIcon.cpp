/*
 * Adds, changes and deletes one notification-area icon through a record that the caller keeps
 * between calls. AddTrayIcon fills in the window and id by which the two other functions find the
 * icon, so it has to run first.
 */
#include "TrayIcon.h"

#include "ProgramMessages.h"

#include <cstring>
#include <cwchar>

static_assert(sizeof(NOTIFYICONDATAW) >= kTrayRecordSize, "the record holds the balloon fields");

namespace {

// Copies at most nMax characters and zeroes the rest of the field.
template <size_t N>
void CopyCut(wchar_t (&field)[N], LPCWSTR pszText, size_t nMax)
{
    // The copy stops at the smaller of nMax and N - 1, so the zeroed last element still ends a cut
    // text. Null leaves the field empty.
    std::memset(field, 0, sizeof field);
    if (pszText != nullptr)
        wcsncpy(field, pszText, nMax < N - 1 ? nMax : N - 1);
}

}  // namespace

bool AddTrayIcon(NOTIFYICONDATAW& record, HWND hWnd, LPCWSTR pszTip)
{
    std::memset(&record, 0, sizeof record);
    record.cbSize = kTrayRecordSize;
    record.hWnd = hWnd;
    record.uID = kTrayIconId;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = WM_TRAY_NOTIFY;
    record.hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128));
    CopyCut(record.szTip, pszTip, 127);
    return ::Shell_NotifyIconW(NIM_ADD, &record) != FALSE;
}

bool ShowTrayBalloon(NOTIFYICONDATAW& record, LPCWSTR pszTitle, LPCWSTR pszText)
{
    record.uFlags = NIF_ICON | NIF_TIP | NIF_INFO;
    record.uTimeout = 5000;
    record.dwInfoFlags = NIIF_INFO;
    CopyCut(record.szInfoTitle, pszTitle, 63);
    CopyCut(record.szInfo, pszText, 255);
    return ::Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
}

void RemoveTrayIcon(NOTIFYICONDATAW& record)
{
    if (record.hWnd == nullptr)
        return;
    ::Shell_NotifyIconW(NIM_DELETE, &record);
}
