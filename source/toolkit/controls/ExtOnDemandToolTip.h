// A window's own tooltip control, made the first time a tip is to be shown
// rather than with the window: each is a top-level window, and a frame full
// of tab strips would otherwise make and place dozens nobody ever hovers.
#pragma once
#include <afxwin.h>

// The tip control of pOwner, created (parent pOwner, style 0) and activated
// when it does not exist yet; false when there is none and none can be made.
inline bool ExtEnsureToolTip(CToolTipCtrl& wndTip, CWnd* pOwner)
{
    if (wndTip.m_hWnd != NULL)
        return ::IsWindow(wndTip.m_hWnd) != FALSE;
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL || !wndTip.Create(pOwner, 0))
        return false;
    wndTip.Activate(TRUE);
    return true;
}
