// Keeps child windows out of a parent's painting: their rectangles are
// excluded from the DC's clip region.
#pragma once
#include <windows.h>

// Answers true for a child that stays inside the clip region.
typedef bool (*ChildClipFilter)(HDC hDC, HWND hWndParent, HWND hWndChild, LPARAM lParam);

// Excludes every visible child window (WS_CHILD) of the window from the
// DC's clip region, the window's client coordinates being the DC's, except
// those the filter keeps.
void ExcludeChildWindowsFromClip(HDC hDC, HWND hWnd, ChildClipFilter pfnKeep = NULL, LPARAM lParam = 0);

// Controls that show their parent's background through: size grippers,
// tab controls, track bars, statics and buttons. Owner-drawn and other
// self-painting buttons (types 8 and 10 to 15) are not, unless the theme's
// task-band colours are known.
bool IsTransparentChildWindow(HWND hWndChild);
// The same as a filter of ExcludeChildWindowsFromClip.
bool IsTransparentChildWindow(HDC hDC, HWND hWndParent, HWND hWndChild, LPARAM lParam);
