/*
 * Tracks which popup menus exist, creates them on request and closes the tracked tree.
 * Construction enters a menu in a process-wide list and destruction takes it out, so a stored
 * pointer can be tested before use. The shared site holds the tracked top menu and a map of counts
 * through which a tracker notices that its menu was destroyed during a call. Creation offers the
 * choice to the window and its parents before falling back to the given class.
 */
#include "ExtPopupMenuWnd.h"
#include "AfxFrameWnd.h"
#include "ExtPopupMenuSite.h"
#include "ExtToolControlBar.h"

IMPLEMENT_DYNCREATE(CExtPopupMenuWnd, CExtPopupBaseWnd)
IMPLEMENT_DYNCREATE(CExtPopupColorMenuWnd, CExtPopupMenuWnd)

bool CExtPopupMenuWnd::g_bMenuHideRarelyUsed = false;

CExtPopupMenuWnd::CExtPopupMenuWnd() : m_sizeMenuCaption(0, 0)
{
    ResetTrackingState();
    g_listExtPopupMenus.AddTail(this);
}

CExtPopupMenuWnd::~CExtPopupMenuWnd()
{
    // Leaving the list first makes IsMenuAlive answer false for this menu throughout the teardown
    // below.
    if (POSITION pos = g_listExtPopupMenus.Find(this))
        g_listExtPopupMenus.RemoveAt(pos);
    if (GetInputMenu() == this)
        ReleaseInput();
    if (m_hWnd != NULL) {
        m_nFadeOutSteps = -1;
        DestroyWindow();
    }
    if (m_hRgnWindow != NULL)
        ::DeleteObject(m_hRgnWindow);
    ShowRibbonButtonKeyTips(false, 0, NULL);
    RemoveItem(-1);
    GetSite().ForgetMenu(this);
    // Drops the entry whatever its count, so trackers still on the stack see that the menu is
    // gone.
    GetSite().m_mapMenus.RemoveKey(this);
}

bool CExtPopupMenuWnd::IsMenuAlive(const CExtPopupMenuWnd* pMenu)
{
    // Only the address is compared, so the pointer may belong to a menu already deleted.
    return pMenu != NULL && g_listExtPopupMenus.Find(const_cast<CExtPopupMenuWnd*>(pMenu)) != NULL;
}

CExtPopupMenuWnd::ItemFocusTracker_t::ItemFocusTracker_t(CExtPopupMenuWnd* pMenu) : m_pMenu(pMenu)
{
    void* pCount = NULL;
    GetSite().m_mapMenus.Lookup(pMenu, pCount);
    // The count is kept in the pointer value itself: a failed lookup leaves NULL, so the first
    // tracker stores 1 and a nested one 2.
    GetSite().m_mapMenus.SetAt(pMenu, (void*)((INT_PTR)pCount + 1));
}

CExtPopupMenuWnd::ItemFocusTracker_t::~ItemFocusTracker_t()
{
    void* pCount = NULL;
    // The menu was destroyed meanwhile; writing a count now would bring its entry back.
    if (!GetSite().m_mapMenus.Lookup(m_pMenu, pCount))
        return;
    if ((INT_PTR)pCount <= 1)
        GetSite().m_mapMenus.RemoveKey(m_pMenu);
    else
        GetSite().m_mapMenus.SetAt(m_pMenu, (void*)((INT_PTR)pCount - 1));
}

bool CExtPopupMenuWnd::ItemFocusTracker_t::IsAlive() const
{
    void* pCount = NULL;
    return GetSite().m_mapMenus.Lookup(m_pMenu, pCount) != FALSE;
}

void CExtPopupMenuWnd::ResetTrackingState()
{
    m_nCombineFlags &= ~combinePainted;
    m_bHasHiddenItems = false;
    m_bExpanded = false;
    m_nCurIndex = -1;
    // Callback and cookie belong to one opening and must not carry over to the next.
    m_pCbPaintCombinedCookie = NULL;
    m_pCbPaintCombinedContent = NULL;
    m_bCookieIsObject = false;
    ResetSelectionState();
    PrepareAnimation();
}

bool CExtPopupMenuWnd::g_bMenuShadows = true;

void CExtPopupMenuWnd::RaiseTreeInCustomizeMode()
{
    for (CExtPopupMenuWnd* pMenu = this; pMenu != NULL; pMenu = pMenu->m_pWndParentMenu) {
        if (pMenu->m_hWnd == NULL)
            continue;
        ::SetWindowPos(pMenu->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::RedrawWindow(pMenu->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

CExtPopupMenuSite& CExtPopupMenuWnd::GetSite()
{
    return g_ExtPopupMenuSite;
}

CExtPopupMenuWnd* CExtPopupMenuWnd::InstantiatePopupMenu(HWND hWndTrack, CRuntimeClass* pRuntimeClass,
                                                         CObject* pQuerySrc, LPARAM lParam)
{
    if (pRuntimeClass == NULL)
        pRuntimeClass = RUNTIME_CLASS(CExtPopupMenuWnd);
    // The body advances the handle. From a view in an MDI child it asks the view, the child frame,
    // the MDI client and the main frame, then stops.
    for (HWND hWnd = hWndTrack; hWnd != NULL && ::IsWindow(hWnd);) {
        InstantiatePopupMenuData data = {pRuntimeClass, pQuerySrc, lParam, NULL};
        ::SendMessageW(hWnd, g_nMsgInstantiatePopupMenu, (WPARAM)&data, 0);
        if (data.m_pResult != NULL)
            return data.m_pResult;
        // The handler may have destroyed the window it was asked through.
        if (!::IsWindow(hWnd))
            break;
        if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
            hWnd = ::GetParent(hWnd);
            continue;
        }
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            break;
        CFrameWnd* pParentFrame = pWnd->GetParentFrame();
        hWnd = pParentFrame != NULL ? pParentFrame->GetSafeHwnd() : NULL;
    }
    CObject* pObject = pRuntimeClass->CreateObject();
    if (pObject == NULL)
        return NULL;
    // The cast below is valid only for this class or one derived from it.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd))) {
        delete pObject;
        return NULL;
    }
    return static_cast<CExtPopupMenuWnd*>(pObject);
}

bool CExtPopupMenuWnd::IsTrackingActive()
{
    return GetSite().GetTopMenu() != NULL;
}

void CExtPopupMenuWnd::CloseTrackedMenus()
{
    CExtPopupMenuSite& site = GetSite();
    // A tear-off drag keeps the menus open, and a call made while the site is closing must not
    // start a second reset.
    if (site.GetTopMenu() == NULL || site.IsClosing() || g_pTearOffNotification != NULL)
        return;
    site.Reset();
    // A bar whose button opened the menu leaves its menu tracking, or its
    // next click on that button would be taken for one on an open menu.
    CExtToolControlBar::BroadcastMenuClosed();
    if (CExtToolControlBar::g_bMenuTracking)
        CExtToolControlBar::CancelAllTracking();
}

static bool IsVisibleOrPopup(HWND hWnd)
{
    return (::GetWindowLongW(hWnd, GWL_STYLE) & (WS_VISIBLE | WS_POPUP)) != 0;
}

bool CExtPopupMenuWnd::CanTrackHover(HWND hWnd, HWND hWndTop, bool bCheckEnabled, bool bCheckVisible,
                                     bool bNoMenuTracking)
{
    if (hWnd == NULL || hWndTop == NULL || !::IsWindow(hWnd) || !::IsWindow(hWndTop))
        return false;
    if (bCheckEnabled && (!::IsWindowEnabled(hWnd) || !::IsWindowEnabled(hWndTop)))
        return false;
    // Tests each window's own style bit, so a hidden parent does not fail it here.
    if (bCheckVisible && ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_VISIBLE) == 0 ||
                          (::GetWindowLongW(hWndTop, GWL_STYLE) & WS_VISIBLE) == 0))
        return false;
    if (bNoMenuTracking && IsTrackingActive())
        return false;
    // The search starts above the window, so one without parent or owner fails. GetParent gives a
    // popup's owner, so a button on a floating bar owned by the frame matches when the frame is
    // the top window.
    for (HWND hAncestor = ::GetParent(hWnd); hAncestor != NULL; hAncestor = ::GetParent(hAncestor)) {
        if (!IsVisibleOrPopup(hAncestor))
            continue;
        for (HWND hTop = hWndTop; hTop != NULL; hTop = ::GetParent(hTop))
            if (hTop == hAncestor && IsVisibleOrPopup(hTop))
                return true;
    }
    return false;
}
