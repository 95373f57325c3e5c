// Pictures of windows and of the screen: a window (and its children)
// printed into a bitmap, and a copy of screen pixels.
#pragma once
#include <windows.h>

// A 32-bit DIB section of the window's size (with PRF_NONCLIENT in the
// flags) or of its client size, into which the window prints itself through
// the message (WM_PRINT or WM_PRINTCLIENT) with the flags. When a source DC
// and a non-empty source rectangle are given, that rectangle of the source
// is copied in first as the background. The caller deletes the bitmap;
// null when it cannot be made.
HBITMAP PrintWindowToBitmap(HWND hWnd, UINT nMessage, DWORD dwPrintFlags, HDC hSourceDC = NULL,
                            const RECT* pSourceRect = NULL);
// Sends the message with the DC to every visible child of the window, bottom
// of the z-order first, with the DC's origin at the child's origin (its
// window with PRF_NONCLIENT, else its client area); with bRecursive into
// their children as well.
void PrintChildWindows(HWND hWnd, UINT nMessage, HDC hDC, DWORD dwPrintFlags, bool bRecursive);
// The screen's pixels of the rectangle (screen coordinates) in a 32-bit
// top-down DIB section; *ppPixels receives its pixels. Null for an empty
// rectangle or when it cannot be made. The caller deletes the bitmap.
HBITMAP CaptureScreenRect(const RECT& rect, DWORD** ppPixels = NULL);
