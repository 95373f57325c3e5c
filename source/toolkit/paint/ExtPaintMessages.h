// Lets waiting repaints happen at once: the queued WM_NCPAINT, WM_ERASEBKGND
// and WM_PAINT messages are taken out of the queue and dispatched.
#pragma once
#include <windows.h>

// For the window only; answers how many messages were dispatched.
UINT DispatchWindowPaintMessages(HWND hWnd, bool bNcPaint = true, bool bEraseBk = true, bool bPaint = true);
