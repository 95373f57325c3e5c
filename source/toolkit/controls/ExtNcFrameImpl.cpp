/*
 * Supplies the state and services behind a skinned window frame: whether skinning applies,
 * placement, cached hit rectangles, caption tips and icon, and window size from client size. Most
 * decisions start at IsSkinningActive, and IsDwmMode narrows that to desktop composition.
 * AttachToWindow must run once the host handle exists, and DetachFromWindow resets the per-window
 * state so that the object can be attached again. Other windows reach the frame by a registered
 * message, which FindNcFrameImpl sends up the window chain and FilterRegisteredMessage answers.
 */
#include "ExtNcFrameImpl.h"

#include "AfxFrameWnd.h"
#include "AfxMDI.h"
#include "ExtControlBar.h"
#include "ExtPaintManager.h"

// The 10 is the block size by which the map grows, not a limit on its entries.
CExtNcFrameImpl::CExtNcFrameImpl() : m_mapHitAreaRects(10), m_bridgeNC(this)
{
    ::memset(&m_mmiLast, 0, sizeof(m_mmiLast));
    m_wndTip.SetTipStyle(4);
    m_wndTip.SetTipShadowSize(0);
}

CExtNcFrameImpl::~CExtNcFrameImpl()
{
    m_wndTip.Hide();
    if (m_wndTip.GetSafeHwnd() != NULL)
        m_wndTip.DestroyWindow();
    // The bridge member outlives this destructor body, so its back pointer is cleared before the
    // rest is torn down.
    m_bridgeNC.m_pNcFrameImpl = NULL;
    EmptyHitAreaCache();
}

bool CExtNcFrameImpl::IsFrameLocked() const { return m_nLockCount != 0; }

// Locks nest, so calls must be paired: after two locks and one unlock the count is 1 and
// RecalcFrame still refuses.
void CExtNcFrameImpl::LockFrame(bool bLock)
{
    if (bLock)
        ++m_nLockCount;
    else
        --m_nLockCount;
}

DWORD CExtNcFrameImpl::GetCachedStyle() const { return DWORD(m_dwCachedStyle); }

DWORD CExtNcFrameImpl::GetCachedExStyle() const { return DWORD(m_dwCachedExStyle); }

// FromHandle may return a temporary object that MFC discards at idle time, so use the pointer at
// once and don't store it.
CWnd* CExtNcFrameImpl::GetHostWindow()
{
    const HWND hWnd = GetHostHwnd();
    return hWnd != NULL ? CWnd::FromHandle(hWnd) : NULL;
}

CWnd* CExtNcFrameImpl::ForwardToHostWindowGetter() const { return const_cast<CExtNcFrameImpl*>(this)->GetHostWindow(); }

CExtPaintManager* CExtNcFrameImpl::GetPaintManager() { return m_bridgeNC.GetPaintManager(); }

// Not a pure query: when an OLE item is active in place, it also removes the window region.
// CExtNCW calls it for each message that passes the registered-message filter and still has a live
// window.
bool CExtNcFrameImpl::IsSkinningActive()
{
    if ((m_nOptions & optionEnabled) == 0)
        return false;
    const HWND hWnd = GetHostHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd))
        return false;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL || !pPM->NcFrameIsSupported(GetHostWindow(), 0))
        return false;
    // An in-place active OLE item draws into the frame: the system frame
    // comes back, without the region.
    CWnd* pWndPermanent = CWnd::FromHandlePermanent(hWnd);
    // Only a permanent object has the window's real C++ type; a temporary one is a plain CWnd and
    // could not be cast to CFrameWnd.
    if (pWndPermanent != NULL && pWndPermanent->IsKindOf(RUNTIME_CLASS(CFrameWnd)) &&
        CExtControlBar::IsOleInPlaceActive(static_cast<CFrameWnd*>(pWndPermanent))) {
        if ((m_nState & stateRegionSet) != 0) {
            // Cleared before SetWindowRgn, which sends position messages to the window; those lead
            // back into this method and must find the flag already off.
            m_nState &= BYTE(~stateRegionSet);
            ::SetWindowRgn(hWnd, NULL, FALSE);
        }
        return false;
    }
    return true;
}

bool CExtNcFrameImpl::IsDwmMode()
{
    return IsSkinningActive() && g_PaintManagerHolder.m_DWM.IsCompositionEnabled() &&
           (m_nOptions & optionUseDwm) != 0;
}

// Needs composition mode plus a bridge whose window exists, is visible and reports support for the
// caption.
bool CExtNcFrameImpl::IsDwmCaptionBridged()
{
    if (!IsDwmMode() || m_pBridge == NULL)
        return false;
    const HWND hWndBridge = m_pBridge->NcFrameImplBridge_GetSafeHwnd();
    return hWndBridge != NULL && ::IsWindow(hWndBridge) && ::IsWindowVisible(hWndBridge) &&
           m_pBridge->NcFrameImplBridge_IsDwmCaptionSupported();
}

bool CExtNcFrameImpl::QueryDwmMode() { return IsDwmMode(); }

void CExtNcFrameImpl::GetDwmFrameMargins(RECT* pRect)
{
    if (pRect != NULL)
        ::SetRectEmpty(pRect);
}

bool CExtNcFrameImpl::IsActiveCaption() { return GetHostHwnd() != NULL && (m_nState & stateCaptionActive) != 0; }

// Outside composition mode the region flag is dropped; the window's actual region is not touched.
// Returns whether composition mode is on.
bool CExtNcFrameImpl::RefreshRegionFlag()
{
    const bool bDwm = IsDwmMode();
    if (!bDwm)
        m_nState &= BYTE(~stateRegionSet);
    return bDwm;
}

bool CExtNcFrameImpl::UsesPlacementForSizing()
{
    // Asks for composition itself rather than IsDwmMode, so the answer is false whenever the
    // desktop is composed, even if this frame doesn't use it.
    if (!IsSkinningActive() || g_PaintManagerHolder.m_DWM.IsCompositionEnabled())
        return false;
    if ((m_nState & statePlacementSizing) != 0)
        return true;
    CWnd* pWndPermanent = CWnd::FromHandlePermanent(GetHostHwnd());
    // MDI child windows use placement even without the state flag.
    return pWndPermanent != NULL && pWndPermanent->IsKindOf(RUNTIME_CLASS(CMDIChildWnd));
}

// SWP_FRAMECHANGED makes the system recalculate the non-client area although neither size nor
// position changes. Does nothing while the frame is locked.
bool CExtNcFrameImpl::RecalcFrame()
{
    if (IsFrameLocked())
        return false;
    const HWND hWnd = GetHostHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd))
        return false;
    ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    return true;
}

bool CExtNcFrameImpl::FilterRegisteredMessage(LRESULT* pResult, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // An id that is still zero would otherwise match WM_NULL.
    if (nMessage == 0)
        return false;
    if (nMessage == g_PaintManagerHolder.m_nMsgPaintManagerChanged) {
        m_bridgeNC.OnPaintManagerChanged(g_PaintManagerHolder.GetPaintManager());
        if (pResult != NULL)
            *pResult = 0;
        return true;
    }
    // The sender passes the address of its result pointer in wParam and its bridge in lParam. The
    // bridge is replaced each time, so a search with a null bridge clears the stored one. The
    // frame doesn't own it.
    if (nMessage == g_nMsgFindExtNcFrameImpl) {
        CExtNcFrameImpl** ppFound = reinterpret_cast<CExtNcFrameImpl**>(wParam);
        if (ppFound != NULL)
            *ppFound = this;
        m_pBridge = reinterpret_cast<IExtNcFrameImplBridge*>(lParam);
        return true;
    }
    return false;
}

// Walks upwards and asks each window that is not a child. For a button in a dialog owned by a main
// frame, the button is skipped, the dialog is asked, and if it doesn't answer, GetParent yields
// its owner, the main frame.
CExtNcFrameImpl* CExtNcFrameImpl::FindNcFrameImpl(HWND hWnd, IExtNcFrameImplBridge* pBridge)
{
    for (HWND hWndWalk = hWnd; hWndWalk != NULL && ::IsWindow(hWndWalk); hWndWalk = ::GetParent(hWndWalk)) {
        if ((::GetWindowLongW(hWndWalk, GWL_STYLE) & WS_CHILD) != 0)
            continue;
        CExtNcFrameImpl* pFound = NULL;
        ::SendMessageW(hWndWalk, g_nMsgFindExtNcFrameImpl, reinterpret_cast<WPARAM>(&pFound),
                       reinterpret_cast<LPARAM>(pBridge));
        if (pFound != NULL)
            return pFound;
    }
    return NULL;
}

// Sets up the frame for a new host. CExtNCW calls it from PreSubclassWindow, after the window
// class's own step.
void CExtNcFrameImpl::AttachToWindow()
{
    ::memset(&m_mmiLast, 0, sizeof(m_mmiLast));
    const HWND hWnd = GetHostHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    // The cast through DWORD stops sign extension: WS_POPUP sets the top bit, which would
    // otherwise fill the upper half of the 64-bit field.
    m_dwCachedStyle = ULONGLONG(DWORD(::GetWindowLongW(hWnd, GWL_STYLE)));
    m_dwCachedExStyle = ULONGLONG(DWORD(::GetWindowLongW(hWnd, GWL_EXSTYLE)));
    const DWORD dwStyle = GetCachedStyle();
    if ((dwStyle & WS_CHILD) != 0)
        m_nOptions &= BYTE(~optionUseDwm);
    // The first non-client button-down outside composition mode turns the
    // own loops on again.
    if ((m_nOptions & optionUseDwm) != 0)
        m_nOptions &= BYTE(~(optionOwnSizeLoop | optionOwnMoveLoop));
    if ((dwStyle & (WS_BORDER | WS_DLGFRAME)) != 0 && IsSkinningActive())
        RefreshRegionFlag();
    // Rectangles from an earlier attachment would give wrong hits, so they go before the frame is
    // recalculated.
    EmptyHitAreaCache();
    RecalcFrame();
    const HWND hWndMdiClient = CExtControlBar::FindMdiClientWindow(hWnd);
    if (hWndMdiClient != NULL && ::IsWindow(hWndMdiClient)) {
        const LONG lStyle = ::GetWindowLongW(hWndMdiClient, GWL_STYLE);
        if ((lStyle & WS_BORDER) != 0)
            ::SetWindowLongW(hWndMdiClient, GWL_STYLE, lStyle & ~WS_BORDER);
        const LONG lEdges = WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
        const LONG lExStyle = ::GetWindowLongW(hWndMdiClient, GWL_EXSTYLE);
        // Any mix of edges is reduced to the client edge alone: static plus client edge becomes
        // client edge. A window with no edge, or with just the client edge, is left as it is.
        if ((lExStyle & lEdges) != 0 && (lExStyle & lEdges) != WS_EX_CLIENTEDGE)
            ::SetWindowLongW(hWndMdiClient, GWL_EXSTYLE, (lExStyle & ~lEdges) | WS_EX_CLIENTEDGE);
    }
    m_nOptions &= BYTE(~(optionSizeLoopRunning | optionMoveLoopRunning));
}

// Forgets what belonged to the old window. With the handle gone IsDwmMode is false, so
// RefreshRegionFlag clears the region flag. The hit rectangles stay until the next attachment or
// the destructor.
void CExtNcFrameImpl::DetachFromWindow()
{
    ::memset(&m_mmiLast, 0, sizeof(m_mmiLast));
    m_pBridge = NULL;
    RefreshRegionFlag();
    ClearCursorMemory();
    m_iconCaption.Empty();
    m_nRuntime &= BYTE(~runtimeFirstNcActivateDone);
    m_nOptions &= BYTE(~(optionSizeLoopRunning | optionMoveLoopRunning));
}

void CExtNcFrameImpl::ClearCursorMemory()
{
    m_lastCursorLParam = 0;
    // A position far from ordinary screen coordinates, so the next real one differs and is not
    // dropped as a repeat.
    m_ptLastCursor.x = m_ptLastCursor.y = -32767;
}

// Sends WM_SETCURSOR only when the position or the hit-test value changed since the last call. If
// skinning is off, composition is in use or another window lies under the point, the memory is
// cleared instead.
void CExtNcFrameImpl::RefreshCursor(POINT pt, LPARAM lParamHitTest, bool bCheckWindowUnderPoint)
{
    POINT ptCursor;
    const HWND hWnd = GetHostHwnd();
    if (IsSkinningActive() && !IsDwmMode() && ::GetCursorPos(&ptCursor) &&
        (!bCheckWindowUnderPoint || ::WindowFromPoint(pt) == hWnd)) {
        if (pt.x == m_ptLastCursor.x && pt.y == m_ptLastCursor.y && lParamHitTest == m_lastCursorLParam)
            return;
        // Stored before the send, so a nested call with the same values returns early.
        m_ptLastCursor = pt;
        m_lastCursorLParam = lParamHitTest;
        ::SendMessageW(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), lParamHitTest);
        return;
    }
    ClearCursorMemory();
}

bool CExtNcFrameImpl::GetPlacement(WINDOWPLACEMENT* pwp)
{
    if (pwp == NULL)
        return false;
    ::memset(pwp, 0, sizeof(WINDOWPLACEMENT));
    // GetWindowPlacement requires the length to be set beforehand.
    pwp->length = sizeof(WINDOWPLACEMENT);
    const HWND hWnd = GetHostHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd))
        return false;
    return ::GetWindowPlacement(hWnd, pwp) != FALSE;
}

// The caller must have set the length field; a structure filled by GetPlacement already has it.
bool CExtNcFrameImpl::SetPlacement(const WINDOWPLACEMENT* pwp)
{
    const HWND hWnd = GetHostHwnd();
    if (pwp == NULL || hWnd == NULL || !::IsWindow(hWnd))
        return false;
    return ::SetWindowPlacement(hWnd, pwp) != FALSE;
}

bool CExtNcFrameImpl::SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pwp)
{
    if (hWnd == NULL || pwp == NULL || !::IsWindow(hWnd))
        return false;
    ::memset(pwp, 0, sizeof(WINDOWPLACEMENT));
    pwp->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(hWnd, pwp) != FALSE;
}

bool CExtNcFrameImpl::SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pwp)
{
    if (hWnd == NULL || pwp == NULL || !::IsWindow(hWnd))
        return false;
    return ::SetWindowPlacement(hWnd, pwp) != FALSE;
}

bool CExtNcFrameImpl::GetPlacementOf(CExtNcFrameImpl* pImpl, WINDOWPLACEMENT* pwp)
{
    return pImpl != NULL && pImpl->GetPlacement(pwp);
}

bool CExtNcFrameImpl::GetPlacementOf(CExtNcFrameImpl* pImpl, WINDOWPLACEMENT& wp) { return GetPlacementOf(pImpl, &wp); }

bool CExtNcFrameImpl::SetPlacementOf(CExtNcFrameImpl* pImpl, const WINDOWPLACEMENT* pwp)
{
    return pImpl != NULL && pImpl->SetPlacement(pwp);
}

bool CExtNcFrameImpl::SetPlacementOf(CExtNcFrameImpl* pImpl, const WINDOWPLACEMENT& wp)
{
    return SetPlacementOf(pImpl, &wp);
}

// The map owns a heap copy of each rectangle, keyed by the hit-test code itself stored as a
// pointer value. Storing HTCLOSE twice leaves one entry, the second rectangle.
void CExtNcFrameImpl::StoreHitAreaRect(UINT nHitTest, const RECT& rc)
{
    void* pKey = reinterpret_cast<void*>(UINT_PTR(nHitTest));
    void* pOld = NULL;
    if (m_mapHitAreaRects.Lookup(pKey, pOld))
        delete static_cast<RECT*>(pOld);
    m_mapHitAreaRects.SetAt(pKey, new RECT(rc));
}

// On a miss rc keeps its former contents, so check the result before using it.
bool CExtNcFrameImpl::LookupHitAreaRect(UINT nHitTest, RECT& rc) const
{
    void* pValue = NULL;
    if (!const_cast<CMapPtrToPtr&>(m_mapHitAreaRects).Lookup(reinterpret_cast<void*>(UINT_PTR(nHitTest)), pValue) ||
        pValue == NULL)
        return false;
    rc = *static_cast<const RECT*>(pValue);
    return true;
}

void CExtNcFrameImpl::EmptyHitAreaCache()
{
    POSITION pos = m_mapHitAreaRects.GetStartPosition();
    while (pos != NULL) {
        void* pKey = NULL;
        void* pValue = NULL;
        m_mapHitAreaRects.GetNextAssoc(pos, pKey, pValue);
        // Only the values are heap memory; the keys are plain numbers and must not be deleted.
        delete static_cast<RECT*>(pValue);
    }
    m_mapHitAreaRects.RemoveAll();
}

// Tells whether a caption command makes sense now. Commands without a case of their own count as
// available.
bool CExtNcFrameImpl::IsSysCommandAvailable(UINT nSysCmd)
{
    const HWND hWnd = GetHostHwnd();
    if (hWnd == NULL || !::IsWindow(hWnd))
        return false;
    const DWORD dwStyle = DWORD(::GetWindowLongW(hWnd, GWL_STYLE));
    switch (nSysCmd) {
    case SC_CLOSE: {
        HMENU hMenu = ::GetSystemMenu(hWnd, FALSE);
        if (hMenu == NULL)
            return false;
        const UINT nState = ::GetMenuState(hMenu, SC_CLOSE, MF_BYCOMMAND);
        // A state of -1 means that the system menu has no close item.
        return nState != UINT(-1) && (nState & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    case SC_MINIMIZE:
        return (dwStyle & WS_MINIMIZEBOX) != 0;
    case SC_MAXIMIZE:
    case SC_RESTORE: {
        if (nSysCmd == SC_MAXIMIZE && (dwStyle & WS_MAXIMIZEBOX) == 0)
            return false;
        // Starts from the last known limits, which GetMinMaxInfo may then overwrite.
        MINMAXINFO mmi = m_mmiLast;
        GetMinMaxInfo(&mmi);
        if (nSysCmd == SC_RESTORE) {
            WINDOWPLACEMENT wp;
            if (!GetPlacement(&wp))
                return false;
            // A window in its normal state has nothing to restore.
            if (wp.showCmd != SW_SHOWMINIMIZED && wp.showCmd != SW_SHOWMAXIMIZED &&
                wp.showCmd != SW_SHOWMINNOACTIVE && wp.showCmd != SW_RESTORE)
                return false;
        }
        // The window must be resizable in both directions: limits of 300 to 800 across but 200 to
        // 200 down give false.
        return mmi.ptMinTrackSize.x < mmi.ptMaxTrackSize.x && mmi.ptMinTrackSize.y < mmi.ptMaxTrackSize.y;
    }
    default:
        return true;
    }
}

// Picks the tip by what the button would do now, so a maximized window gets the restore text for
// its maximize button. Each text is looked up once and then reused from its member string.
LPCTSTR CExtNcFrameImpl::GetCaptionButtonTip(UINT nSysCmd)
{
    // An empty close rectangle is taken to mean that the caption has not been laid out yet.
    if (::IsRectEmpty(&m_rcClose))
        RecalcCaptionLayout();
    const HWND hWnd = GetHostHwnd();
    const bool bHost = hWnd != NULL && ::IsWindow(hWnd);
    const bool bIconic = bHost && ::IsIconic(hWnd);
    const bool bZoomed = bHost && ::IsZoomed(hWnd);
    CString* pTip = NULL;
    UINT nMenuCmd = 0;
    LPCTSTR lpszFixed = NULL;
    switch (nSysCmd) {
    case SC_MINIMIZE:
        if (bIconic) {
            pTip = &m_strTipRestore, nMenuCmd = SC_RESTORE, lpszFixed = L"Restore";
        } else {
            pTip = &m_strTipMinimize, nMenuCmd = SC_MINIMIZE, lpszFixed = L"Minimize";
        }
        break;
    case SC_MAXIMIZE:
    case SC_RESTORE:
        if (bZoomed) {
            pTip = &m_strTipRestore, nMenuCmd = SC_RESTORE, lpszFixed = L"Restore";
        } else {
            pTip = &m_strTipMaximize, nMenuCmd = SC_MAXIMIZE, lpszFixed = L"Maximize";
        }
        break;
    case SC_CLOSE:
        pTip = &m_strTipClose, nMenuCmd = SC_CLOSE, lpszFixed = L"Close";
        break;
    case SC_CONTEXTHELP:
        pTip = &m_strTipHelp, nMenuCmd = SC_CONTEXTHELP, lpszFixed = L"Help";
        break;
    default:
        return NULL;
    }
    if (pTip->IsEmpty()) {
        HMENU hMenu = bHost ? ::GetSystemMenu(hWnd, FALSE) : NULL;
        if (hMenu != NULL) {
            wchar_t szText[512] = L"";
            ::GetMenuStringW(hMenu, nMenuCmd, szText, 511, MF_BYCOMMAND);
            CString strText(szText);
            // Menu text can carry a shortcut after a tab and an ampersand before the access key:
            // "&Close", a tab and "Alt+F4" become "Close".
            const int nTab = strText.Find(L'\t');
            if (nTab >= 0)
                strText = strText.Left(nTab);
            strText.Remove(L'&');
            *pTip = strText;
        }
        // Covers a missing host, system menu or menu item.
        if (pTip->IsEmpty())
            *pTip = lpszFixed;
    }
    // The pointer refers to the member string and is valid only until that string changes.
    return *pTip;
}

// The window's own icons are preferred to those of its class, small before big in both. If none is
// found nothing is cached, so the next call searches again.
void CExtNcFrameImpl::GetCaptionIcon(CExtCmdIcon& icon)
{
    icon.Empty();
    const HWND hWnd = GetHostHwnd();
    if (m_iconCaption.IsEmpty() && hWnd != NULL && ::IsWindow(hWnd)) {
        HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0));
        if (hIcon == NULL)
            hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0));
        if (hIcon == NULL)
            hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM));
        if (hIcon == NULL)
            hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON));
        if (hIcon != NULL) {
            m_iconCaption.AssignFromIconHandle(hIcon, true);
            const CSize size = m_iconCaption.GetSize();
            if (size.cx != 16 || size.cy != 16)
                m_iconCaption.Scale(CSize(16, 16));
        }
    }
    icon.AssignFromCmdIcon(m_iconCaption);
}

// Grows a client rectangle to the window size. Without skinning, or in composition mode, the
// system's own metrics apply; otherwise the paint manager's do.
void CExtNcFrameImpl::CalcFrameWindowRect(RECT* pRect, UINT nAdjustType)
{
    const HWND hWnd = GetHostHwnd();
    if (pRect == NULL || hWnd == NULL || !::IsWindow(hWnd))
        return;
    CExtPaintManager* pPM = GetPaintManager();
    if (pPM == NULL || !IsSkinningActive() || IsDwmMode()) {
        DWORD dwExStyle = DWORD(::GetWindowLongW(hWnd, GWL_EXSTYLE));
        // Type 0 is CWnd::adjustBorder, for which the client edge is not counted.
        if (nAdjustType == 0)
            dwExStyle &= ~WS_EX_CLIENTEDGE;
        ::AdjustWindowRectEx(pRect, DWORD(::GetWindowLongW(hWnd, GWL_STYLE)), FALSE, dwExStyle);
        return;
    }
    CWnd* pWnd = GetHostWindow();
    RECT rcBorders = {0, 0, 0, 0}, rcBordersMaximized = {0, 0, 0, 0};
    pPM->GetNcFrameBorderRects(rcBorders, rcBordersMaximized, pWnd, 0);
    const int nCaption = pPM->NcFrameGetCaptionMetric(IsActiveCaption(), pWnd, 0);
    // With borders of 4 and a caption of 26, a client area of 0,0,400,300 becomes -4,-30,404,304.
    pRect->left -= rcBorders.left;
    pRect->right += rcBorders.right;
    pRect->bottom += rcBorders.bottom;
    pRect->top -= rcBorders.top + nCaption;
}

void CExtNcFrameImpl::OnPaintManagerChanging(CExtPaintManager* pPM, bool bAfter)
{
    (void)pPM;
    (void)bAfter;
}
