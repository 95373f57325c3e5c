/*
 * Extends the framework's status bar with per-pane overrides, controls hosted in panes, tips, a
 * grip hit test and the bars menu. PaneRect is the common source of pane geometry: hit testing,
 * tips and the layout of hosted controls all use it and so agree with each other. Overrides and
 * hosted controls are keyed by pane id, not by index. Colours are cached by RefreshColors when the
 * window is created and again after colour and setting changes. The records in m_arrPaneControls
 * belong to the bar, while a hosted window is destroyed on removal only if it was added that way.
 */
#include "ExtStatusControlBar.h"

#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtDockBar.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtToolControlBar.h"
#include "AfxMiniFrame.h"

#include <new>

IMPLEMENT_DYNCREATE(CExtStatusControlBar, CStatusBar)

BEGIN_MESSAGE_MAP(CExtStatusControlBar, CStatusBar)
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_CREATE()
    ON_WM_CONTEXTMENU()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_DISPLAYCHANGE()
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {
// The pane-background colour index of the status bar and its second text
// and disabled text colours.
const int kStatusBkColor = 1000;
const int kDisabledTextColor = 1017;
// Positions a pane control without z-order change or activation.
const UINT kPaneControlPosFlags = SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW;
// The event kind of the bars menu built for a status bar.
const SHORT kStatusBarMenuEventKind = 3;
// Tracks the bars menu at the cursor.
const UINT kBarsMenuTrackFlags = 0x800;
}  // namespace

// The 10 is the map's allocation block size, not a limit on the number of entries.
CExtStatusControlBar::CExtStatusControlBar() : m_mapExtendedData(10)
{
    AttachToPaintManager(true);
}

CExtStatusControlBar::~CExtStatusControlBar()
{
    // The records are freed while this class's members still exist. A window destroyed later, by a
    // base destructor, would no longer reach this class's PostNcDestroy.
    RemoveAllPaneControls();
    DetachFromPaintManager();
}

// ---- panes ----

BOOL CExtStatusControlBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // Both kinds of allocation failure become a plain FALSE, before any pane is touched.
    try {
        if (!AllocElements(nIDCount))
            return FALSE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    // Without ids the panes are only allocated; their ids, texts and widths are left for later
    // calls.
    if (lpIDArray == NULL)
        return TRUE;
    bool bResult = true;
    // Text is measured in the control's own font. Before the window exists, or when it reports no
    // font, the screen DC's default font is used.
    HFONT hFont = m_hWnd != NULL ? (HFONT)::SendMessageW(m_hWnd, WM_GETFONT, 0, 0) : NULL;
    HDC hScreen = ::GetDC(NULL);
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(hScreen, hFont) : NULL;
    for (int i = 0; i < nIDCount; i++) {
        AFX_STATUSPANE* pPane = _GetPanePtr(i);
        pPane->nID = lpIDArray[i];
        pPane->nFlags |= SBPF_UPDATE;
        if (pPane->nID != 0) {
            CString strText;
            if (!g_ResourceManager->LoadString(strText, pPane->nID))
                strText.Empty();
            // A string that cannot be loaded counts as empty: the pane gets width 0 and no text,
            // and the loop goes on.
            SIZE size = {0, 0};
            if (!strText.IsEmpty())
                ::GetTextExtentPoint32W(hScreen, strText, strText.GetLength(), &size);
            pPane->cxText = size.cx;
            if (!SetPaneText(i, strText, FALSE)) {
                // Leaves the loop rather than the method, so the font is still put back, the DC
                // released and the panes updated before FALSE is returned.
                bResult = false;
                break;
            }
        } else {
            // Id 0 has no string to measure, so the pane takes a quarter of the screen width, 480
            // on a screen 1920 pixels wide. Only the first pane is also stretched and loses its
            // border.
            pPane->cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            if (i == 0)
                pPane->nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
        }
    }
    if (hOldFont != NULL)
        ::SelectObject(hScreen, hOldFont);
    ::ReleaseDC(NULL, hScreen);
    UpdateAllPanes(TRUE, TRUE);
    return bResult ? TRUE : FALSE;
}

void CExtStatusControlBar::SetPaneWidth(int nIndex, int nWidth)
{
    if (_GetPanePtr(nIndex) == NULL)
        return;
    UINT nID = 0, nStyle = 0;
    int cxWidth = 0;
    // SetPaneInfo writes id, style and width together, so the current id and style are read first
    // and passed back unchanged; the text is then set again with an update.
    GetPaneInfo(nIndex, nID, nStyle, cxWidth);
    const CString strText = GetPaneText(nIndex);
    SetPaneInfo(nIndex, nID, nStyle, nWidth);
    SetPaneText(nIndex, strText, TRUE);
}

void CExtStatusControlBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    // The framework's method is not virtual, so a call through a CStatusBar pointer skips the step
    // below, which makes hosted controls follow the pane's SBPS_DISABLED style. Controls are
    // matched against the new id, not the one the pane had before.
    CStatusBar::SetPaneInfo(nIndex, nID, nStyle, cxWidth);
    const bool bEnable = (nStyle & SBPS_DISABLED) == 0;
    for (INT_PTR i = 0; i < m_arrPaneControls.GetSize(); i++) {
        _STATUSBAR_PANE_CTRL_* pCtrl = m_arrPaneControls[i];
        if (pCtrl->m_nPaneID == nID && ::IsWindow(pCtrl->m_hWnd))
            ::EnableWindow(pCtrl->m_hWnd, bEnable ? TRUE : FALSE);
    }
}

bool CExtStatusControlBar::LookupExtendedData(int nIndex, _ED_& data) const
{
    if (_GetPanePtr(nIndex) == NULL)
        return false;
    // The key is the pane's id, so panes that share an id, such as several with id 0, share one
    // set of overrides.
    return m_mapExtendedData.Lookup(GetItemID(nIndex), data) != FALSE;
}

UINT CExtStatusControlBar::GetPaneDrawTextFlags(int nIndex) const
{
    _ED_ data;
    // Stored flags of 0 count as not set and give way to the bar's default.
    if (LookupExtendedData(nIndex, data) && data.m_nDrawTextFlags != 0)
        return data.m_nDrawTextFlags;
    return m_nDefaultDrawTextFlags;
}

int CExtStatusControlBar::GetPaneKind(int nIndex) const
{
    // An index without a pane is reported as an indicator. For a real pane a stored non-zero kind
    // wins; otherwise id 0 means the message area and any other id the indicator area.
    if (_GetPanePtr(nIndex) == NULL)
        return 2;
    _ED_ data;
    if (LookupExtendedData(nIndex, data) && data.m_nPaneKind != 0)
        return data.m_nPaneKind;
    return GetItemID(nIndex) != 0 ? 2 : 1;
}

COLORREF CExtStatusControlBar::GetPaneTextColor(int nIndex, bool bEnabled) const
{
    _ED_ data;
    // The value -1 tells the caller that the pane has no colour of its own. An entry that leaves
    // the colour unset gives the same answer.
    if (!LookupExtendedData(nIndex, data))
        return COLORREF(-1);
    return bEnabled ? data.m_clrTextEnabled : data.m_clrTextDisabled;
}

COLORREF CExtStatusControlBar::GetPaneBkColor(int nIndex) const
{
    _ED_ data;
    return LookupExtendedData(nIndex, data) ? data.m_clrBk : COLORREF(-1);
}

CString CExtStatusControlBar::GetPaneTipText(int nIndex) const
{
    _ED_ data;
    return LookupExtendedData(nIndex, data) ? data.m_strTipText : CString();
}

CRect CExtStatusControlBar::PaneRect(int nIndex) const
{
    CRect rc;
    GetItemRect(nIndex, &rc);
    // The native control may keep vertical part edges from a time the bar
    // had no height (it does not lay its parts out again for unchanged
    // widths): the panes span the client height inside the borders.
    if (m_hWnd != NULL) {
        CRect rcClient;
        GetClientRect(&rcClient);
        // SB_GETBORDERS fills in three widths: horizontal, vertical and between parts. The
        // vertical one insets top and bottom, so a client height of 23 with a border of 2 gives
        // panes from 2 to 21.
        int borders[3] = {0, 0, 0};
        ::SendMessageW(m_hWnd, SB_GETBORDERS, 0, (LPARAM)borders);
        rc.top = rcClient.top + borders[1];
        rc.bottom = rcClient.bottom - borders[1];
    }
    // The last pane's right edge is computed here instead of taken from the control. With an edge
    // of 2 and a small icon width of 16, a stretched pane in an 800 pixel client ends at 782 if
    // there is a size grip. A fixed pane starting at 700 with cxText 50 ends at 700 + 6 + 50 =
    // 756.
    if (nIndex == m_nCount - 1 && m_nCount > 0) {
        const AFX_STATUSPANE* pPane = _GetPanePtr(nIndex);
        if (pPane->nStyle & SBPS_STRETCH) {
            CRect rcClient;
            GetClientRect(&rcClient);
            rc.right = rcClient.right;
            if (GetStyle() & SBARS_SIZEGRIP)
                rc.right -= ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXSMICON);
        } else {
            rc.right = rc.left + 3 * ::GetSystemMetrics(SM_CXEDGE) + pPane->cxText;
        }
    }
    return rc;
}

int CExtStatusControlBar::HitTestPane(const POINT& ptClient) const
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || m_nCount <= 0)
        return -1;
    POINT ptScreen = ptClient;
    ::ClientToScreen(m_hWnd, &ptScreen);
    // Rejects a point where another window lies over the bar. Hosted controls are children of the
    // bar, so a point over one of them still finds its pane.
    const HWND hWndUnder = ::WindowFromPoint(ptScreen);
    if (hWndUnder != m_hWnd && !::IsChild(m_hWnd, hWndUnder))
        return -1;
    for (int i = 0; i < m_nCount; i++) {
        const CRect rc = PaneRect(i);
        if (rc.PtInRect(ptClient))
            return i;
    }
    return -1;
}

// ---- pane controls ----

bool CExtStatusControlBar::AddPaneControl(HWND hWndCtrl, UINT nPaneID, bool bDestroyOnRemove)
{
    // The pane must exist before its control is added, so SetIndicators or SetPaneInfo has to come
    // first.
    if (m_hWnd == NULL || !::IsWindow(hWndCtrl) || CommandToIndex(nPaneID) < 0)
        return false;
    // Keeps at most one control for each pane id, which lets RemovePaneControl stop at its first
    // match.
    RemovePaneControl(nPaneID);
    _STATUSBAR_PANE_CTRL_* pCtrl = new _STATUSBAR_PANE_CTRL_;
    pCtrl->m_hWnd = hWndCtrl;
    pCtrl->m_nPaneID = nPaneID;
    pCtrl->m_bDestroyOnRemove = bDestroyOnRemove;
    m_arrPaneControls.Add(pCtrl);
    // RepositionPaneControls places the controls in the bar's client coordinates, which is only
    // right for children of the bar.
    if (::GetParent(hWndCtrl) != m_hWnd)
        ::SetParent(hWndCtrl, m_hWnd);
    RepositionPaneControls(true);
    return true;
}

bool CExtStatusControlBar::RemovePaneControl(UINT nPaneID)
{
    for (INT_PTR i = 0; i < m_arrPaneControls.GetSize(); i++) {
        _STATUSBAR_PANE_CTRL_* pCtrl = m_arrPaneControls[i];
        if (pCtrl->m_nPaneID != nPaneID)
            continue;
        // A window that is already gone leaves just its record to free. One added without the
        // destroy flag is hidden and remains a child of the bar; destroying it is left to its
        // owner.
        if (::IsWindow(pCtrl->m_hWnd)) {
            ::ShowWindow(pCtrl->m_hWnd, SW_HIDE);
            if (pCtrl->m_bDestroyOnRemove)
                ::DestroyWindow(pCtrl->m_hWnd);
        }
        m_arrPaneControls.RemoveAt(i);
        delete pCtrl;
        return true;
    }
    return false;
}

void CExtStatusControlBar::RemoveAllPaneControls()
{
    // The id comes from the first record, so each call finds a match and shortens the array, and
    // the loop ends.
    while (m_arrPaneControls.GetSize() > 0)
        RemovePaneControl(m_arrPaneControls[0]->m_nPaneID);
}

void CExtStatusControlBar::RepositionPaneControls(bool bRedraw)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    const INT_PTR nCount = m_arrPaneControls.GetSize();
    if (nCount > 0) {
        const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
        const bool bSeparators = OnQueryDrawPaneSeparators();
        HDWP hDWP = ::BeginDeferWindowPos((int)nCount);
        for (INT_PTR i = 0; i < nCount; i++) {
            _STATUSBAR_PANE_CTRL_* pCtrl = m_arrPaneControls[i];
            const int nIndex = CommandToIndex(pCtrl->m_nPaneID);
            // A record whose pane id no longer exists, or whose window was destroyed elsewhere, is
            // skipped but kept.
            if (nIndex < 0 || !::IsWindow(pCtrl->m_hWnd))
                continue;
            CRect rc = PaneRect(nIndex);
            // The inset leaves room for the pane's frame. With an edge of 2, a pane from (100, 2)
            // to (200, 21) gives its control (102, 4) to (198, 19) when framed, and (102, 3) to
            // (198, 20) when borderless or between separators.
            if ((GetPaneStyle(nIndex) & SBPS_NOBORDERS) || bSeparators)
                rc.DeflateRect(cxEdge, 1);
            else
                rc.DeflateRect(cxEdge, cxEdge);
            // DeferWindowPos may return a different handle, so the result replaces the old one.
            // After a failure it is NULL; the remaining controls are then skipped and the batch is
            // not ended.
            if (hDWP != NULL)
                hDWP = ::DeferWindowPos(hDWP, pCtrl->m_hWnd, NULL, rc.left, rc.top, rc.Width(), rc.Height(),
                                        kPaneControlPosFlags);
        }
        if (hDWP != NULL)
            ::EndDeferWindowPos(hDWP);
    }
    // UpdateWindow paints at once instead of waiting for the next WM_PAINT.
    if (bRedraw) {
        Invalidate();
        UpdateWindow();
    }
}

void CExtStatusControlBar::EnablePaneControl(int nIndex, bool bEnable)
{
    if (_GetPanePtr(nIndex) == NULL)
        return;
    // Works on the hosted windows only; the pane's own SBPS_DISABLED style stays as it is.
    const UINT nID = GetItemID(nIndex);
    for (INT_PTR i = 0; i < m_arrPaneControls.GetSize(); i++) {
        _STATUSBAR_PANE_CTRL_* pCtrl = m_arrPaneControls[i];
        if (pCtrl->m_nPaneID == nID && ::IsWindow(pCtrl->m_hWnd))
            ::EnableWindow(pCtrl->m_hWnd, bEnable ? TRUE : FALSE);
    }
    if (m_hWnd != NULL) {
        Invalidate();
        UpdateWindow();
    }
}

// ---- colours ----

void CExtStatusControlBar::RefreshColors()
{
    CExtPaintManager* pPM = GetPaintManager();
    // Without a paint manager the colours cached before stay in use.
    if (pPM == NULL)
        return;
    const COLORREF clrOldBk = m_clrStatusBk;
    m_clrStatusBk = pPM->GetColor(kStatusBkColor, this);
    m_clrTextIn = pPM->GetColor(CExtPaintManager::CLR_TEXT_IN, this);
    // Outside paint manager mode the border takes the background colour and so does not stand out.
    m_clrBorder = IsPaintManagerMode() ? pPM->GetColor(COLOR_BTNSHADOW, this) : m_clrStatusBk;
    m_clrPaneText = pPM->GetColor(COLOR_BTNTEXT, this);
    m_clrDisabledText = pPM->GetColor(kDisabledTextColor, this);
    // The native control is told only of a real change, and only once it has a window. OnCreate
    // therefore calls this method after the base class has created the control.
    if (m_clrStatusBk != clrOldBk && m_hWnd != NULL)
        ::SendMessageW(m_hWnd, SB_SETBKCOLOR, 0, (LPARAM)m_clrStatusBk);
}

// ---- window life ----

int CExtStatusControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CStatusBar::OnCreate(lpcs) == -1)
        return -1;
    EnableToolTips();
    // Keeps the bar's own painting from drawing over the controls hosted in its panes.
    ModifyStyle(0, WS_CLIPCHILDREN);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOREDRAW);
    RefreshColors();
    return 0;
}

void CExtStatusControlBar::PostNcDestroy()
{
    // The hosted windows went down with the bar, so usually only the records are left to free.
    // This must come before the base call, which may delete the bar object.
    RemoveAllPaneControls();
    CStatusBar::PostNcDestroy();
}

LRESULT CExtStatusControlBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // No exception leaves through the window procedure: a failing handler
    // leaves the message unhandled.
    try {
        switch (nMsg) {
        case WM_NCLBUTTONDOWN:
            // A press on the grip sizes the parent. The native control posts
            // the press on, and the parent's sizing then starts from where
            // the pointer is when the post is made: a pointer already moving
            // on (the thread busy a moment) loses that first stretch. Sent
            // now, the sizing starts from the message being handled, the
            // press itself.
            if ((wParam == HTBOTTOMRIGHT || wParam == HTBOTTOMLEFT) && GetParent() != NULL) {
                GetParent()->SendMessage(WM_NCLBUTTONDOWN, wParam, lParam);
                return 0;
            }
            break;
        case WM_PRINT:
        case WM_PRINTCLIENT:
            // In paint manager mode the bar draws itself into the caller's DC, each part only if
            // its PRF_ flag asks for it. Otherwise the message goes to the base class.
            if (IsPaintManagerMode()) {
                CDC* pDC = CDC::FromHandle((HDC)wParam);
                if ((lParam & PRF_NONCLIENT) != 0 && nMsg == WM_PRINT)
                    PaintNcBorders(*pDC);
                if ((lParam & (PRF_CLIENT | PRF_ERASEBKGND)) != 0) {
                    POINT ptOld = {0, 0};
                    // A WM_PRINT DC starts at the window's corner, while DoPaint draws in client
                    // coordinates. With the window at x 100 and its client area at x 102, the
                    // origin moves right by 2. WM_PRINTCLIENT needs no shift; its origin is only
                    // saved, so that one restore serves both.
                    if (nMsg == WM_PRINT) {
                        CRect rcWindow, rcClient;
                        GetWindowRect(&rcWindow);
                        GetClientRect(&rcClient);
                        ClientToScreen(&rcClient);
                        ::OffsetViewportOrgEx(pDC->GetSafeHdc(), rcClient.left - rcWindow.left,
                                              rcClient.top - rcWindow.top, &ptOld);
                    } else {
                        ::GetViewportOrgEx(pDC->GetSafeHdc(), &ptOld);
                    }
                    DoPaint(pDC);
                    ::SetViewportOrgEx(pDC->GetSafeHdc(), ptOld.x, ptOld.y, NULL);
                }
                if ((lParam & PRF_CHILDREN) != 0) {
                    // Each visible child prints itself with the origin moved to its own corner.
                    // The origin is put back after each one, so the offsets do not add up.
                    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL;
                         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
                        if (!::IsWindowVisible(hChild))
                            continue;
                        CRect rcChild;
                        ::GetWindowRect(hChild, &rcChild);
                        ScreenToClient(&rcChild);
                        POINT ptOld = {0, 0};
                        ::OffsetViewportOrgEx(pDC->GetSafeHdc(), rcChild.left, rcChild.top, &ptOld);
                        ::SendMessageW(hChild, WM_PRINT, wParam, lParam | PRF_CLIENT | PRF_NONCLIENT);
                        ::SetViewportOrgEx(pDC->GetSafeHdc(), ptOld.x, ptOld.y, NULL);
                    }
                }
                // Returning here keeps the native control from printing its own look over the
                // result.
                return 1;
            }
            break;
        default:
            break;
        }
        return CStatusBar::WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // Reached only after an exception. The failed handler may have destroyed the window, so it is
    // checked before default processing.
    return m_hWnd != NULL && ::IsWindow(m_hWnd) ? DefWindowProc(nMsg, wParam, lParam) : 0;
}

void CExtStatusControlBar::OnSize(UINT nType, int cx, int cy)
{
    CStatusBar::OnSize(nType, cx, cy);
    // Runs after the base class has handled the new size, because PaneRect reads the part edges
    // from the control.
    RepositionPaneControls(true);
}

LRESULT CExtStatusControlBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CStatusBar::OnSizeParent(wParam, lParam);
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return lResult;
}

BOOL CExtStatusControlBar::OnEraseBkgnd(CDC* pDC)
{
    // Claiming the background as erased stops the native control from filling it first, which
    // would flicker.
    if (IsPaintManagerMode())
        return TRUE;
    return CStatusBar::OnEraseBkgnd(pDC);
}

void CExtStatusControlBar::OnCancelMode()
{
    // Something else is taking over input, such as a dialog being opened, so open menus and
    // tooltips must not stay up.
    CExtPopupMenuWnd::CloseTrackedMenus();
    CWnd::CancelToolTips();
    Default();
}

// ---- system changes ----

void CExtStatusControlBar::OnSysColorChange()
{
    CStatusBar::OnSysColorChange();
    // The holder is told first and the command manager second, with the paint manager fetched
    // after that. The cached colours are read last, so they come from a paint manager that has
    // already seen the change. OnSettingChange keeps the same order.
    g_PaintManagerHolder.OnSysColorChange(this);
    g_CmdManager.OnSysColorChange(GetPaintManager(), this);
    RefreshColors();
}

void CExtStatusControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CStatusBar::OnSettingChange(uFlags, lpszSection);
    g_PaintManagerHolder.OnSettingChange(this, uFlags, lpszSection);
    g_CmdManager.OnSettingChange(GetPaintManager(), this, uFlags, lpszSection);
    RefreshColors();
}

void CExtStatusControlBar::OnDisplayChange(UINT nDepthBPP, int cxScreen, int cyScreen)
{
    CStatusBar::OnDisplayChange(nDepthBPP, cxScreen, cyScreen);
    g_PaintManagerHolder.OnDisplayChange(this, (INT)nDepthBPP, CPoint(cxScreen, cyScreen));
    g_CmdManager.OnDisplayChange(GetPaintManager(), this, (INT)nDepthBPP, CPoint(cxScreen, cyScreen));
}

LRESULT CExtStatusControlBar::OnThemeChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    g_PaintManagerHolder.OnThemeChanged(this, wParam, lParam);
    g_CmdManager.OnThemeChanged(GetPaintManager(), this, wParam, lParam);
    return lResult;
}

// ---- the size gripper's hit test ----

bool CExtStatusControlBar::IsGripperVisible() const
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return true;
    return (pParent->GetStyle() & WS_THICKFRAME) != 0;
}

bool CExtStatusControlBar::IsParentResizable() const
{
    HWND hParent = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL;
    if (hParent == NULL || ::IsZoomed(hParent))
        return false;
    // The limits are filled in before the parent is asked, because its handler may change only
    // some of them and leave the others as they were sent.
    MINMAXINFO mmi = {};
    mmi.ptMinTrackSize.x = ::GetSystemMetrics(SM_CXMINTRACK);
    mmi.ptMinTrackSize.y = ::GetSystemMetrics(SM_CYMINTRACK);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    // The work area of the parent's monitor is the default upper limit; the system's tracking
    // metrics serve only when the monitor cannot be queried.
    if (::GetMonitorInfoW(::MonitorFromWindow(hParent, MONITOR_DEFAULTTONEAREST), &mi)) {
        mmi.ptMaxTrackSize.x = mi.rcWork.right - mi.rcWork.left;
        mmi.ptMaxTrackSize.y = mi.rcWork.bottom - mi.rcWork.top;
    } else {
        mmi.ptMaxTrackSize.x = ::GetSystemMetrics(SM_CXMAXTRACK);
        mmi.ptMaxTrackSize.y = ::GetSystemMetrics(SM_CYMAXTRACK);
    }
    mmi.ptMaxSize = mmi.ptMaxTrackSize;
    // A non-zero answer from the parent counts as not resizable.
    if (::SendMessageW(hParent, WM_GETMINMAXINFO, 0, (LPARAM)&mmi) != 0)
        return false;
    // One free direction is enough: limits of 400 x 300 and 400 x 900 still allow the height to
    // change.
    return mmi.ptMinTrackSize.x < mmi.ptMaxTrackSize.x || mmi.ptMinTrackSize.y < mmi.ptMaxTrackSize.y;
}

LRESULT CExtStatusControlBar::OnNcHitTest(CPoint point)
{
    const bool bGripper = IsGripperVisible();
    const bool bResizable = bGripper && IsParentResizable();
    if (bResizable) {
        CRect rcClient;
        GetClientRect(&rcClient);
        // The grip is a box the size of a scroll bar corner. For an 800 x 23 client area and
        // metrics of 17 it covers x from 783 to 799 and y from 6 to 22, as PtInRect leaves out the
        // right and bottom edges.
        CRect rcGrip(rcClient.right - ::GetSystemMetrics(SM_CXVSCROLL),
                     rcClient.bottom - ::GetSystemMetrics(SM_CYVSCROLL), rcClient.right, rcClient.bottom);
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        // In a right-to-left layout client coordinates are mirrored, so the same box lies at the
        // left on the screen and must size the other corner.
        if (rcGrip.PtInRect(ptClient))
            return (GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    }
    const LRESULT lResult = CStatusBar::OnNcHitTest(point);
    // When the parent has no sizing border, the whole bar answers as client area.
    if (!bGripper && lResult != HTCLIENT)
        return HTCLIENT;
    // The native control's own grip answer would resize a maximized frame
    // or one that cannot be resized.
    if (!bResizable && (lResult == HTBOTTOMRIGHT || lResult == HTBOTTOMLEFT))
        return HTCLIENT;
    return lResult;
}

// ---- tips ----

INT_PTR CExtStatusControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // No tooltip may appear while a menu is being tracked. OnMouseMove has a similar check for the
    // toolkit's tip window.
    if (CExtToolControlBar::g_bMenuTracking || CExtPopupMenuWnd::IsTrackingActive())
        return -1;
    // The two kinds of tip exclude each other: standard tooltips work only with shape 0, and
    // OnMouseMove shows the tip window only with any other shape.
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || m_nScreenTipShape != 0)
        return -1;
    const int nIndex = HitTestPane(point);
    if (nIndex < 0)
        return -1;
    const UINT nID = GetItemID(nIndex);
    if (pTI != NULL) {
        const CRect rc = PaneRect(nIndex);
        pTI->hwnd = m_hWnd;
        pTI->uId = nID;
        pTI->rect = rc;
        const CString strTip = GetPaneTipText(nIndex);
        // Without a tip text of its own, the pane lets the tooltip ask for the text when it is
        // about to show.
        if (strTip.IsEmpty()) {
            pTI->lpszText = LPSTR_TEXTCALLBACKW;
        } else {
            // The framework frees the text with free().
            const size_t nBytes = (size_t)(strTip.GetLength() + 1) * sizeof(WCHAR);
            LPWSTR lpsz = (LPWSTR)malloc(nBytes);
            if (lpsz == NULL)
                return -1;
            memcpy(lpsz, (LPCWSTR)strTip, nBytes);
            pTI->lpszText = lpsz;
        }
    }
    return (INT_PTR)nID;
}

CExtPopupMenuTipWnd* CExtStatusControlBar::GetScreenTipWnd()
{
    return CExtPopupMenuWnd::GetSite().GetTipWnd();
}

void CExtStatusControlBar::ShowPaneScreenTip(CExtPopupMenuTipWnd* pTipWnd, const RECT& rcScreen, LPCTSTR lpszText)
{
    if (pTipWnd == NULL)
        return;
    pTipWnd->SetText(lpszText);
    pTipWnd->SetTipStyle(m_nScreenTipShape);
    pTipWnd->Show(this, rcScreen);
}

void CExtStatusControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CStatusBar::OnMouseMove(nFlags, point);
    if (CExtPopupMenuWnd::IsTrackingActive() || m_nScreenTipShape == 0)
        return;
    CExtPopupMenuTipWnd* pTipWnd = GetScreenTipWnd();
    if (pTipWnd == NULL)
        return;
    const int nIndex = HitTestPane(point);
    if (nIndex < 0)
        return;
    const CString strTip = GetPaneTipText(nIndex);
    // Unlike the standard tooltip, the tip window has no later request for text, so a pane without
    // a tip text shows nothing.
    if (strTip.IsEmpty())
        return;
    CRect rc = PaneRect(nIndex);
    ClientToScreen(&rc);
    ShowPaneScreenTip(pTipWnd, rc, strTip);
}

// ---- the bars menu ----

void CExtStatusControlBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (CExtControlBar::IsInHelpMode(this))
        return;
    CFrameWnd* pFrame = GetParentFrame();
    // In a floating mini frame the menu has to list the bars of the frame that owns it. The owner
    // may be that frame or a window inside it.
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
        CWnd* pOwner = pFrame->GetOwner();
        pFrame = pOwner != NULL ? (pOwner->IsFrameWnd() ? (CFrameWnd*)pOwner : pOwner->GetParentFrame()) : NULL;
    }
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL) {
        CStatusBar::OnContextMenu(pWnd, point);
        return;
    }
    // The owner becomes the menu's command window and gets the focus before tracking; the parent
    // stands in when no owner is set.
    CWnd* pOwner = GetOwner();
    if (pOwner == NULL)
        pOwner = GetParent();
    CExtPopupMenuWnd* pPopup =
        CExtPopupMenuWnd::InstantiatePopupMenu(m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this);
    if (pPopup == NULL)
        return;
    // The menu object belongs to this method until tracking starts, so every failing path from
    // here on deletes it. An exception during filling leaves bFilled false and ends in the same
    // cleanup.
    bool bFilled = false;
    if (pPopup->CreateRootMenu(pOwner != NULL ? pOwner->m_hWnd : NULL)) {
        try {
            bFilled = CExtDockBar::FillBarsListMenu(pFrame, pPopup, kStatusBarMenuEventKind, this, WM_CONTEXTMENU,
                                                    NULL);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    // A menu that was filled without error but has no items is not shown either.
    if (!bFilled || pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return;
    }
    if (pOwner != NULL)
        pOwner->SetFocus();
    // The menu opens at the cursor, not at the message's point, which is (-1, -1) when the
    // keyboard asked for the menu. That point is used only if the cursor cannot be read.
    CPoint ptCursor;
    if (!::GetCursorPos(&ptCursor))
        ptCursor = point;
    // Only a refused call deletes the menu here; once tracking has been accepted, this method no
    // longer touches it.
    if (!pPopup->TrackPopupMenu(kBarsMenuTrackFlags, ptCursor.x, ptCursor.y, NULL, this, NULL, NULL, true))
        delete pPopup;
}
