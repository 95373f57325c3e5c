// Where another window's client area lies in a window's client or window
// coordinates: the part of a window that a background painter continues
// from the window it reached walking up through the parents.
#pragma once

#include <afxwin.h>

inline CRect ExtWindowAreaIn(CWnd& wndReached, CWnd& wnd, bool bClientArea)
{
    CRect rcArea;
    wndReached.GetClientRect(&rcArea);
    wndReached.ClientToScreen(&rcArea);
    if (bClientArea) {
        wnd.ScreenToClient(&rcArea);
    } else {
        CRect rcWindow;
        wnd.GetWindowRect(&rcWindow);
        rcArea.OffsetRect(-rcWindow.TopLeft());
    }
    return rcArea;
}
