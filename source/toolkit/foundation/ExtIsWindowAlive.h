// Whether a window handle names a window that still exists.
#pragma once
#include <windows.h>

inline bool IsWindowAlive(HWND hWnd) { return hWnd != NULL && ::IsWindow(hWnd); }
