// System menus opened by the menu bar: a window's system menu shown as a
// toolkit popup menu (the frame's from Alt+Space and caption clicks, the
// maximized MDI child's through its document button or directly).
#include "ExtMenuControlBar.h"

#include "ExtBarButton.h"
#include "ExtBarMdiDocButton.h"
#include "ExtPopupMenuWnd.h"

// Copies the window's system menu into a new toolkit popup and shows it; true means the menu is
// open. Until TrackPopupMenu succeeds the popup belongs to this method, so each failure after its
// creation has to delete it.
bool CExtMenuControlBar::TrackWindowSystemMenu(HWND hWnd, const POINT* pPoint, bool bFromKeyboard,
                                               const RECT* pRectExclude, int nTrackFlags, bool bBarOwned)
{
    LeaveHotItemMode(true);
    // Both values are read before CancelAllTracking can reset them; they are needed below for the
    // flags and for restoring the tracked button.
    const bool bWasTracking = g_bMenuTracking;
    const int nTracked = m_nTrackingButtonIndex;
    CancelAllTracking();
    if (!IsBarWindowAlive() || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    // FALSE asks for the window's current menu; TRUE would reset it to the default one.
    const HMENU hSysMenu = ::GetSystemMenu(hWnd, FALSE);
    if (hSysMenu == NULL || !::IsMenu(hSysMenu))
        return false;
    CExtPopupMenuWnd* pPopup =
        CExtPopupMenuWnd::InstantiatePopupMenu(m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this);
    if (pPopup == NULL)
        return false;
    if (!pPopup->CreatePopupMenu(hWnd)) {
        delete pPopup;
        return false;
    }
    CMenu menu;
    menu.Attach(hSysMenu);
    const bool bLoaded = pPopup->UpdateFromMenu(hWnd, &menu, false, true, true);
    // The destructor of CMenu destroys a handle it still holds, so Detach has to come before the
    // early return below.
    menu.Detach(); // the window's own
    if (!bLoaded) {
        delete pPopup;
        return false;
    }
    const bool bRTL = (::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    CPoint point;
    if (pPoint != NULL)
        point = *pPoint;
    else {
        // Without a given point the menu opens at the top of the client area, on the left, or on
        // the right for a right-to-left window, moved inwards by cxFrame. With cxFrame 4, a left
        // edge at 100 gives 104 and a right edge at 900 gives 896.
        CRect rcClient;
        ::GetClientRect(hWnd, &rcClient);
        ::ClientToScreen(hWnd, &rcClient.TopLeft());
        ::ClientToScreen(hWnd, &rcClient.BottomRight());
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        GetWindowPlacement(&wp);
        const int cxFrame = wp.showCmd == SW_SHOWMAXIMIZED ? 0 : ::GetSystemMetrics(SM_CXFRAME);
        point.y = rcClient.top;
        point.x = bRTL ? rcClient.right - cxFrame : rcClient.left + cxFrame;
    }
    // -1 stands for no flags and must not be cast as it is, since that would set every bit. If the
    // low four bits are empty they get a default by reading direction. A left-to-right menu owned
    // by the bar and opened from the keyboard, with no earlier tracking, ends up as 0x40000863.
    DWORD dwFlags = nTrackFlags == -1 ? 0 : DWORD(nTrackFlags);
    if ((dwFlags & 0x0F) == 0)
        dwFlags |= bRTL ? 4 : 3;
    if (bFromKeyboard)
        dwFlags |= 0x40;
    if (bWasTracking)
        dwFlags |= 0x100;
    if (bBarOwned)
        dwFlags |= 0x20;
    dwFlags |= 0x800 | 0x40000000;
    if (nTracked >= 0)
        SetTrackingButton(this, nTracked);
    CWnd* pTarget = m_pDockSite != NULL ? static_cast<CWnd*>(m_pDockSite) : GetParent();
    const HWND hWndBar = m_hWnd;
    // SendMessage returns only after the receiver has finished, so whatever it does to the popup
    // is done before the menu shows. The handler may also destroy the bar, hence the check after
    // it.
    if (pTarget != NULL && pTarget->GetSafeHwnd() != NULL)
        pTarget->SendMessage(g_nMsgPrepareSystemMenu, (WPARAM)pPopup, (LPARAM)hWnd);
    if (!::IsWindow(hWndBar)) {
        delete pPopup;
        return false;
    }
    // Without a rectangle to keep clear, an empty one at the menu's point is passed.
    const CRect rcExclude = pRectExclude != NULL ? CRect(*pRectExclude) : CRect(point, point);
    if (bBarOwned)
        pPopup->m_hWndNotifyMenuClosed = hWndBar;
    CExtBarButton::g_bMenuExpanded = false;
    if (!pPopup->TrackPopupMenu(dwFlags, point.x, point.y, &rcExclude, bBarOwned ? this : NULL, NULL, NULL,
                                bBarOwned)) {
        delete pPopup;
        if (::IsWindow(hWndBar))
            CancelAllTracking();
        return false;
    }
    // Set only once the popup is open, so a failed attempt does not leave the toolkit believing
    // that a menu is tracked.
    g_bMenuTracking = true;
    return true;
}

// Shows the menu of the top-level window above the dock site, which need not be the dock site
// itself. With the option off, or without a dock site, it returns false and a key that asked for
// the menu is passed on.
bool CExtMenuControlBar::TrackFrameSystemMenu(const POINT* pPoint, bool bFromKeyboard)
{
    if ((m_nMenuBarOptions & optionFrameSystemMenu) == 0 || m_pDockSite == NULL)
        return false;
    const HWND hWndTop = FindTopLevelWindow(m_pDockSite->GetSafeHwnd());
    const HWND hWndBar = m_hWnd;
    const bool bOpened = TrackWindowSystemMenu(hWndTop, pPoint, bFromKeyboard, NULL, 0, true);
    // The bar may have been destroyed meanwhile, so the mode bit is touched only if its window
    // still exists. A failure clears the bit, which an earlier menu may have left set.
    if (::IsWindow(hWndBar)) {
        if (bOpened)
            m_nMenuBarMode |= modeSystemMenuTracked;
        else
            m_nMenuBarMode &= BYTE(~modeSystemMenuTracked);
    }
    return bOpened;
}

// Prefers the document button, whose menu opens at the button, so pPoint is not used then.
// Otherwise the active child's system menu is shown directly, whether or not that child is
// maximized; the Alt+minus step has already tested for that before calling.
bool CExtMenuControlBar::TrackMdiChildSystemMenu(const POINT* pPoint, bool bFromKeyboard)
{
    if ((m_nMenuBarOptions2 & option2MdiChildSystemMenu) == 0 || !IsMdiSupportEnabled())
        return false;
    if (FindMdiDocButton() != NULL) {
        CancelModeOfFocus();
        return CExtToolControlBar::TrackButtonMenu(0, true, false, bFromKeyboard);
    }
    int nMaximized = 0;
    const HWND hWndChild = GetActiveMdiChild(nMaximized);
    if (hWndChild == NULL)
        return false;
    const HWND hWndBar = m_hWnd;
    const bool bOpened = TrackWindowSystemMenu(hWndChild, pPoint, bFromKeyboard, NULL, 0, true);
    if (::IsWindow(hWndBar)) {
        if (bOpened)
            m_nMenuBarMode |= modeSystemMenuTracked;
        else
            m_nMenuBarMode &= BYTE(~modeSystemMenuTracked);
    }
    return bOpened;
}
