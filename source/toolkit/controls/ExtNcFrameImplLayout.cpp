// The skinned frame's geometry: hit areas, caption layout and buttons, the
// window region and the maximised size.
#include "ExtNcFrameImpl.h"

#include <shellapi.h>

#include "ExtPaintManager.h"

RECT CExtNcFrameImpl::GetHitAreaRect(UINT nHitTest, bool bScreen, bool bActive, bool bZoomed,
                                     const MINMAXINFO* pMinMaxInfo, const RECT* prcWindow)
{
    RECT rc = {0, 0, 0, 0};
    // A rectangle taken over by the bridge is returned as it is: it is neither cached nor shifted,
    // so the bridge has to honour bScreen itself.
    if (m_pBridge != NULL &&
        m_pBridge->NcFrameImplBridge_OverrideHitAreaRect(nHitTest, bScreen, bActive, bZoomed, pMinMaxInfo, prcWindow,
                                                          rc))
        return rc;
    // The cache key is the hit-test code alone. A rectangle stored for one active or zoomed state
    // is also returned for the other until EmptyHitAreaCache runs, so a change of state or size
    // has to empty the cache.
    if (!LookupHitAreaRect(nHitTest, rc)) {
        CExtPaintManager* pPM = GetPaintManager();
        if (pPM == NULL)
            return rc;
        CExtCmdIcon icon;
        GetCaptionIcon(icon);
        rc = pPM->GetNcFrameHitAreaRect(nHitTest, bScreen, bActive, bZoomed, &icon, GetHostWindow(), pMinMaxInfo, 0);
        StoreHitAreaRect(nHitTest, rc);
    }
    // One rule for fresh and cached rectangles: screen = window + origin.
    if (bScreen) {
        RECT rcWindow = {0, 0, 0, 0};
        const HWND hWnd = GetHostHwnd();
        // A caller that already has the window rectangle passes it in and saves the query. For a
        // window at (200, 100), an area starting at (0, 4) becomes (200, 104).
        if (prcWindow != NULL)
            rcWindow = *prcWindow;
        else if (hWnd != NULL)
            ::GetWindowRect(hWnd, &rcWindow);
        ::OffsetRect(&rc, rcWindow.left, rcWindow.top);
    }
    return rc;
}

RECT CExtNcFrameImpl::GetCaptionButtonRect(UINT nSysCmd)
{
    // The close rectangle doubles as the sign of a valid layout: SetupWindowRegion empties it, and
    // the next request recalculates all the buttons.
    if (::IsRectEmpty(&m_rcClose))
        RecalcCaptionLayout();
    RECT rc = {0, 0, 0, 0};
    // The bridge's rectangle is also stored in the member, so that code reading the members
    // directly sees the same position.
    if (m_pBridge != NULL && m_pBridge->NcFrameImplBridge_OverrideCaptionButtonRect(nSysCmd, rc)) {
        switch (nSysCmd) {
        case SC_MINIMIZE:
            m_rcMinimize = rc;
            break;
        case SC_MAXIMIZE:
        // Maximize and restore are one button in two states and share a rectangle.
        case SC_RESTORE:
            m_rcMaximize = rc;
            break;
        case SC_CLOSE:
            m_rcClose = rc;
            break;
        case SC_CONTEXTHELP:
            m_rcHelp = rc;
            break;
        }
        return rc;
    }
    const HWND hWnd = GetHostHwnd();
    switch (nSysCmd) {
    case SC_MINIMIZE:
        return m_rcMinimize;
    case SC_CLOSE:
        return m_rcClose;
    case SC_RESTORE:
        // On a minimised window the restore command belongs to the minimize button, matching
        // PreLButtonUp, which turns SC_MINIMIZE into SC_RESTORE there.
        return hWnd != NULL && ::IsIconic(hWnd) ? m_rcMinimize : m_rcMaximize;
    case SC_MAXIMIZE:
        return m_rcMaximize;
    case SC_CONTEXTHELP:
        return m_rcHelp;
    default:
        return rc;
    }
}

void CExtNcFrameImpl::RecalcCaptionLayout()
{
    const HWND hWnd = GetHostHwnd();
    CExtPaintManager* pPM = GetPaintManager();
    // On this early return the old rectangles stay as they were.
    if (hWnd == NULL || !::IsWindow(hWnd) || pPM == NULL)
        return;
    CExtCmdIcon icon;
    GetCaptionIcon(icon);
    CString strText;
    CWnd* pWnd = GetHostWindow();
    pWnd->GetWindowText(strText);
    // The paint manager fills the icon, text and button rectangles in one call; the bridge then
    // replaces single buttons, so its answers take precedence.
    pPM->GetNcFrameButtonRects(&icon, strText, 4, m_rcIcon, m_rcText, m_rcHelp, m_rcMinimize, m_rcMaximize,
                               m_rcClose, pWnd, &m_mmiLast, 0);
    if (m_pBridge == NULL)
        return;
    // Not initialised, so it may be read only after the bridge has returned true.
    RECT rc;
    if (m_pBridge->NcFrameImplBridge_OverrideCaptionButtonRect(SC_CLOSE, rc))
        m_rcClose = rc;
    if (m_pBridge->NcFrameImplBridge_OverrideCaptionButtonRect(SC_MAXIMIZE, rc))
        m_rcMaximize = rc;
    if (m_pBridge->NcFrameImplBridge_OverrideCaptionButtonRect(SC_MINIMIZE, rc))
        m_rcMinimize = rc;
    if (m_pBridge->NcFrameImplBridge_OverrideCaptionButtonRect(SC_CONTEXTHELP, rc))
        m_rcHelp = rc;
}

void CExtNcFrameImpl::SetupWindowRegion(const WINDOWPOS* pWndPos)
{
    const HWND hWnd = GetHostHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    // In composition mode a null region removes any region set earlier and gives the window back
    // its full shape.
    if (IsDwmMode()) {
        ::SetWindowRgn(hWnd, NULL, TRUE);
        return;
    }
    if (IsFrameLocked())
        return;
    m_nState |= stateRegionSet;
    ClearCursorMemory();
    // The cached style is asked because PreNcHitTest takes WS_CAPTION, which includes WS_BORDER,
    // off the live one. A window without a border gets no region.
    if ((GetCachedStyle() & WS_BORDER) == 0)
        return;
    RECT rcWnd = {0, 0, 0, 0};
    if (pWndPos != NULL) {
        // With SWP_NOSIZE the cx and cy fields carry no size, and the present region still fits.
        if ((pWndPos->flags & SWP_NOSIZE) != 0)
            return;
        // Window regions are relative to the window's own corner, so left and top stay 0: a size
        // of 300 by 200 gives (0, 0, 300, 200).
        rcWnd.right = pWndPos->cx;
        rcWnd.bottom = pWndPos->cy;
    } else {
        ::GetWindowRect(hWnd, &rcWnd);
        ::OffsetRect(&rcWnd, -rcWnd.left, -rcWnd.top);
    }
    ::SetRectEmpty(&m_rcHelp);
    ::SetRectEmpty(&m_rcMinimize);
    ::SetRectEmpty(&m_rcMaximize);
    ::SetRectEmpty(&m_rcClose);
    CExtPaintManager* pPM = GetPaintManager();
    HRGN hRgn = pPM != NULL ? pPM->NcFrameGetRegion(rcWnd, GetHostWindow(), 0) : NULL;
    if (m_pBridge != NULL) {
        HRGN hRgnBridge = m_pBridge->NcFrameImplBridge_GetRegionToMerge();
        if (hRgnBridge != NULL) {
            RECT rcBox = {0, 0, 0, 0};
            ::GetRgnBox(hRgnBridge, &rcBox);
            // Without a region from the paint manager, the whole window rectangle is the base to
            // merge into.
            if (hRgn == NULL)
                hRgn = ::CreateRectRgnIndirect(&rcWnd);
            // Adding the bridge region's bounding box and then applying XOR with the region itself
            // cuts the region out of the window. If the box is 10 by 10 and the region covers only
            // its corner pixels, those pixels are removed and the rest of the box belongs to the
            // window.
            HRGN hRgnBox = ::CreateRectRgnIndirect(&rcBox);
            if (hRgn != NULL && hRgnBox != NULL) {
                ::CombineRgn(hRgn, hRgn, hRgnBox, RGN_OR);
                ::CombineRgn(hRgn, hRgn, hRgnBridge, RGN_XOR);
            }
            if (hRgnBox != NULL)
                ::DeleteObject(hRgnBox);
            ::DeleteObject(hRgnBridge);
        }
    }
    // The window owns the region from here on.
    m_nState |= stateSettingRegion;
    ::SetWindowRgn(hWnd, hRgn, TRUE);
    // The flag is set only during the call, because SetWindowRgn sends position messages to the
    // host before it returns and their handlers can tell them by it.
    m_nState &= BYTE(~stateSettingRegion);
}

namespace {

// Called once for each monitor; TRUE continues the enumeration. UnionRect ignores an empty
// rectangle, so the zeroed start value adds nothing to the result.
BOOL CALLBACK UniteMonitorRect(HMONITOR, HDC, LPRECT prcMonitor, LPARAM lParam)
{
    RECT* prcUnion = reinterpret_cast<RECT*>(lParam);
    ::UnionRect(prcUnion, prcUnion, prcMonitor);
    return TRUE;
}

} // namespace

bool CExtNcFrameImpl::GetMinMaxInfo(MINMAXINFO* pMMI)
{
    if (pMMI == NULL || !IsSkinningActive())
        return false;
    // From here on true can also mean that nothing was written: composition windows and child
    // windows keep the limits they came with.
    if (IsDwmMode())
        return true;
    const HWND hWnd = GetHostHwnd();
    if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        return true;
    pMMI->ptMaxPosition.x = pMMI->ptMaxPosition.y = 0;
    if ((g_PaintManagerHolder.m_nPlatformFlags & CExtPaintManager::CExtPaintManagerAutoPtr::platformWin98) != 0 ||
        g_PaintManagerHolder.IsWin2000OrLater()) {
        RECT rcUnion = {0, 0, 0, 0};
        const RECT rcAll = {-32767, -32767, 32767, 32767};
        ::EnumDisplayMonitors(NULL, &rcAll, UniteMonitorRect, reinterpret_cast<LPARAM>(&rcUnion));
        // Two monitors side by side, 1920 and 1280 wide, give 3200. The tracking limit keeps this
        // value, so the window can be stretched over all monitors, while the maximised size is
        // replaced below by that of one monitor.
        pMMI->ptMaxSize.x = pMMI->ptMaxTrackSize.x = rcUnion.right - rcUnion.left;
        pMMI->ptMaxSize.y = pMMI->ptMaxTrackSize.y = rcUnion.bottom - rcUnion.top;
    }
    MONITORINFO mi;
    ::memset(&mi, 0, sizeof(mi));
    // GetMonitorInfo fails unless the structure's size is filled in first.
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &mi)) {
        // One pixel short of the work area's height.
        pMMI->ptMaxSize.x = mi.rcWork.right - mi.rcWork.left;
        pMMI->ptMaxSize.y = mi.rcWork.bottom - mi.rcWork.top - 1;
    }
    // An auto-hide, always-on-top taskbar keeps one pixel on its edge free,
    // so that the pointer can still reveal it.
    APPBARDATA abd;
    ::memset(&abd, 0, sizeof(abd));
    abd.cbSize = sizeof(abd);
    // Both state bits must be set, and no others; a taskbar that only hides itself does not match.
    if (::SHAppBarMessage(ABM_GETSTATE, &abd) == (ABS_AUTOHIDE | ABS_ALWAYSONTOP) &&
        ::SHAppBarMessage(ABM_GETTASKBARPOS, &abd) != 0) {
        // On the left and top the window also moves by one pixel; on the right and bottom
        // shrinking is enough. A work area 1080 high with the taskbar at the bottom gives 1079
        // above and 1078 here.
        switch (abd.uEdge) {
        case ABE_LEFT:
            pMMI->ptMaxPosition.x += 1;
            pMMI->ptMaxSize.x -= 1;
            break;
        case ABE_TOP:
            pMMI->ptMaxPosition.y += 1;
            pMMI->ptMaxSize.y -= 1;
            break;
        case ABE_RIGHT:
            pMMI->ptMaxSize.x -= 1;
            break;
        case ABE_BOTTOM:
            pMMI->ptMaxSize.y -= 1;
            break;
        }
    }
    return true;
}
