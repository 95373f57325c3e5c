// The tabbed container and its inner dock bar: the strip along the bottom
// edge and the stacked pages above it, the caption and caption buttons taken
// from the selected page, adopting pages and the drop preview, a page shown
// or hidden, and the container's sizes.
#include "ExtDynTabControlBar.h"

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtMiniDockFrameWnd.h"
#include "ExtPaintManager.h"

#include <algorithm>

// Keeps two lists in step: the bars docked in the inner dock bar and the items of the tab strip,
// each page item carrying a pointer to its bar. Adopting a bar docks it first and then gives it a
// tab; CollapseContainers later drops tabs whose bar has left. Changes to pages end in
// OnRepositionSingleChild, which places strip and dock bar, marks a full re-layout and has
// LayoutPages stretch the pages over one rectangle. Questions about caption, buttons, focus and
// the hide flag go to the page of the selected item. The strip object can exist before its window,
// so methods test both.
IMPLEMENT_DYNCREATE(CExtDockDynTabBar, CExtDockDynBar)
IMPLEMENT_DYNCREATE(CExtDynTabControlBar, CExtDynControlBar)

namespace {
const UINT kStripId = 0x7FFE;
const DWORD kStripStyle = CExtTabWnd::tabNoScrolling;
// The one value serves as style bits in Create, as the argument of SetOrientation and as the key
// for QueryTabStripMetric, so a change has to suit all three.
const int kStripOrientationBottom = 1;

// Paints at once what has been invalidated. Removing WM_PAINT from the queue does not validate a
// window, so the loop ends only because the dispatched handlers validate their windows.
void DispatchPendingPaints()
{
    MSG msg;
    while (::PeekMessageW(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

// Sets the dock bar's layout lock for a scope when it was not set.
class LayoutLockScope {
public:
    // Only the scope that really set the lock stores a handle. A nested scope on the same dock bar
    // finds it locked, keeps m_hWnd NULL and so leaves the unlocking to the outer one.
    explicit LayoutLockScope(CDockBar* pDockBar)
    {
        CExtDockBar* pExt = DYNAMIC_DOWNCAST(CExtDockBar, pDockBar);
        if (pExt != NULL && pExt->GetSafeHwnd() != NULL && !pExt->IsLayoutLocked()) {
            // The handle is stored, not the pointer, because the dock bar may be destroyed within
            // the scope; the destructor's lookup in the permanent map then yields NULL and nothing
            // is touched.
            m_hWnd = pExt->m_hWnd;
            pExt->SetLayoutLocked(true);
        }
    }
    ~LayoutLockScope()
    {
        CExtDockBar* pExt = m_hWnd != NULL ? DYNAMIC_DOWNCAST(CExtDockBar, CWnd::FromHandlePermanent(m_hWnd)) : NULL;
        if (pExt != NULL)
            pExt->SetLayoutLocked(false);
    }

private:
    HWND m_hWnd = NULL;
};
} // namespace

// ---- the inner dock bar of pages ----

CExtDynTabControlBar* CExtDockDynTabBar::GetTabContainer() const
{
    return DYNAMIC_DOWNCAST(CExtDynTabControlBar, GetContainer());
}

// The strip sees the message before the base class, so a page switch key pressed in a page is
// consumed here and not handled twice.
BOOL CExtDockDynTabBar::PreTranslateMessage(MSG* pMsg)
{
    CExtDynTabControlBar* pContainer = GetTabContainer();
    CExtDynTabWnd* pStrip = pContainer != NULL ? pContainer->GetTabWndIfAny() : NULL;
    if (pStrip != NULL && pStrip->GetSafeHwnd() != NULL && pStrip->HandlePageSwitchKey(pMsg))
        return TRUE;
    return CExtDockDynBar::PreTranslateMessage(pMsg);
}

// Sets size to the current window size in every case, even when it returns early. Pages are moved
// if m_bFullRelayout is set or at least one bar has a pending layout.
void CExtDockDynTabBar::LayoutPages(CSize& size, bool bNotify)
{
    CRect rcWnd;
    GetWindowRect(&rcWnd);
    size = rcWnd.Size();
    bool bWanted = m_bFullRelayout;
    CArray<CControlBar*, CControlBar*> arrBars;
    // The qualified call goes past this class's own CollectBars, which returns just the bars that
    // have a tab, in tab order.
    CExtDockDynBar::CollectBars(arrBars);
    for (INT_PTR i = 0; i < arrBars.GetSize() && !bWanted; i++) {
        CExtControlBar* pExt = DYNAMIC_DOWNCAST(CExtControlBar, arrBars[i]);
        bWanted = pExt != NULL && IsPendingLayout(pExt);
    }
    // With no bars the method leaves before m_bFullRelayout is cleared, so the request stays open
    // until there is a page to lay out.
    if (!bWanted || arrBars.GetSize() == 0)
        return;
    // Cleared before the moves, so that a request raised while the pages are being moved survives
    // for the next call.
    m_bFullRelayout = false;
    CRect rcClient;
    GetClientRect(&rcClient);
    // The suspend flag covers the whole batch of moves. It is taken off each bar further down,
    // just before that bar lays out its child once at the final size.
    if (bNotify)
        for (INT_PTR i = 0; i < arrBars.GetSize(); i++)
            if (CExtControlBar* pExt = DYNAMIC_DOWNCAST(CExtControlBar, arrBars[i]))
                pExt->m_nStateFlagsExt |= CExtControlBar::stateSuspendSizing;
    HDWP hDWP = ::BeginDeferWindowPos((int)arrBars.GetSize());
    for (INT_PTR i = 0; i < arrBars.GetSize(); i++) {
        if (hDWP != NULL)
            hDWP = ::DeferWindowPos(hDWP, arrBars[i]->m_hWnd, NULL, rcClient.left, rcClient.top, rcClient.Width(),
                                    rcClient.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        if (hDWP == NULL)
            arrBars[i]->MoveWindow(&rcClient, TRUE);
        if (CExtControlBar* pExt = DYNAMIC_DOWNCAST(CExtControlBar, arrBars[i]))
            ClearPendingLayout(pExt);
    }
    if (hDWP != NULL)
        ::EndDeferWindowPos(hDWP);
    if (bNotify)
        for (INT_PTR i = 0; i < arrBars.GetSize(); i++)
            if (CExtControlBar* pExt = DYNAMIC_DOWNCAST(CExtControlBar, arrBars[i])) {
                pExt->m_nStateFlagsExt &= ~CExtControlBar::stateSuspendSizing;
                if (pExt->GetSafeHwnd() != NULL)
                    pExt->OnRepositionSingleChild(-1, -1, true);
            }
}

// Both arguments are ignored: the container decides the size of this bar, so the answer is the
// size the window already has. Pages are moved without being told to lay out their children.
CSize CExtDockDynTabBar::CalcFixedLayout(BOOL, BOOL)
{
    CSize size;
    LayoutPages(size, false);
    return size;
}

void CExtDockDynTabBar::SyncPageSizes(bool bCopySizes, bool bSelectTopPage)
{
    CExtDynTabControlBar* pContainer = GetTabContainer();
    if (pContainer == NULL)
        return;
    // The pages share the container's place, so each gets its docked and floated sizes; a page
    // that later leaves the container then carries the sizes it was last shown with.
    CArray<CControlBar*, CControlBar*> arrBars;
    CExtDockDynBar::CollectBars(arrBars);
    if (bCopySizes)
        for (INT_PTR i = 0; i < arrBars.GetSize(); i++)
            if (CExtControlBar* pExt = DYNAMIC_DOWNCAST(CExtControlBar, arrBars[i])) {
                pExt->m_sizeDockedH = pContainer->m_sizeDockedH;
                pExt->m_sizeDockedV = pContainer->m_sizeDockedV;
                pExt->m_sizeFloated = pContainer->m_sizeFloated;
            }
    CExtDynTabWnd* pStrip = pContainer->GetTabWndIfAny();
    // A top page is chosen only when the strip has at least two items and none is selected; an
    // existing selection is never replaced here.
    if (!bSelectTopPage || pStrip == NULL || pStrip->GetSafeHwnd() == NULL || pStrip->GetItemCount() <= 1 ||
        pStrip->GetCurSel() >= 0)
        return;
    // GW_CHILD starts at the top of the z-order, so the first child that also has a tab is the
    // topmost page.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CExtControlBar* pBar = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(hChild));
        if (pBar != NULL && pStrip->FindBarItem(pBar) >= 0) {
            pStrip->SelectBar(pBar);
            break;
        }
    }
}

void CExtDockDynTabBar::RecalcNestedLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    CExtDockDynBar::RecalcNestedLayout();
    // The window is tested again because the base layout can destroy it. While the layout is
    // locked the sizes are not copied, as they may still be in flux.
    if (GetSafeHwnd() != NULL && !m_bLockedLayout)
        SyncPageSizes(true, false);
}

void CExtDockDynTabBar::CollapseContainers()
{
    // Pages that left the dock bar leave the strip too.
    CExtDynTabControlBar* pContainer = GetTabContainer();
    CExtDynTabWnd* pStrip = pContainer != NULL ? pContainer->GetTabWndIfAny() : NULL;
    if (pStrip != NULL && pStrip->GetSafeHwnd() != NULL) {
        bool bRemoved = false;
        // Runs backwards so that a deletion does not shift the items still to be visited. GetBarAt
        // with true gives null for drop previews, which therefore stay although their bars are not
        // docked here.
        for (int i = pStrip->GetItemCount() - 1; i >= 0; i--) {
            CExtControlBar* pBar = pStrip->GetBarAt(i, true);
            if (pBar != NULL && FindBar(pBar) < 0) {
                pStrip->DeleteItems(i, 1, false);
                bRemoved = true;
            }
        }
        if (bRemoved)
            pStrip->InvalidateLayout(false);
    }
    // The base call may destroy this bar, object included. The handle is kept in a local so that
    // the test after the call reads no member of a deleted object.
    const HWND hWnd = m_hWnd;
    CExtDockDynBar::CollapseContainers();
    if (hWnd != NULL && ::IsWindow(hWnd))
        SyncPageSizes(false, true);
}

// Returns the pages in tab order and leaves out previews. Until the strip has a window there is no
// such order, and the base class's list is used.
void CExtDockDynTabBar::CollectBars(CArray<CControlBar*, CControlBar*>& arrBars)
{
    CExtDynTabControlBar* pContainer = GetTabContainer();
    CExtDynTabWnd* pStrip = pContainer != NULL ? pContainer->GetTabWndIfAny() : NULL;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL) {
        CExtDockDynBar::CollectBars(arrBars);
        return;
    }
    for (int i = 0; i < pStrip->GetItemCount(); i++) {
        CExtControlBar* pBar = pStrip->GetBarAt(i, true);
        // MFC's CDockBar keeps a NULL entry at index 0 of its bar array, so a docked bar is found
        // at 1 or above and -1 means it is not here.
        if (pBar != NULL && FindBar(pBar) > 0)
            arrBars.Add(pBar);
    }
}

// ---- the container ----

CExtDynTabControlBar::CExtDynTabControlBar() : m_pWndTabSwitcher(NULL) {}

// The strip object belongs to the container: GetTabWnd creates it on first need and it is deleted
// here.
CExtDynTabControlBar::~CExtDynTabControlBar()
{
    delete m_pWndTabSwitcher;
    m_pWndTabSwitcher = NULL;
}

CExtDynTabWnd* CExtDynTabControlBar::GetTabWnd()
{
    if (m_pWndTabSwitcher == NULL)
        m_pWndTabSwitcher = new CExtDynTabWnd;
    return m_pWndTabSwitcher;
}

// GetTabDockBar downcasts to this type; with another class it would return null, and pages would
// be neither laid out nor adopted.
CExtDockDynBar* CExtDynTabControlBar::CreateInnerDockBar() { return new CExtDockDynTabBar; }

CExtDockDynTabBar* CExtDynTabControlBar::GetTabDockBar() const
{
    return DYNAMIC_DOWNCAST(CExtDockDynTabBar, m_pWndDynDocker);
}

bool CExtDynTabControlBar::OnTabSelectionChange(int, int, bool) { return true; }

// Null before the strip has its window or when nothing is selected. Passing false to GetBarAt
// means a selected preview item also yields its bar, unlike in GetPagesInOrder.
CExtControlBar* CExtDynTabControlBar::GetSelectedBar() const
{
    if (m_pWndTabSwitcher == NULL || m_pWndTabSwitcher->GetSafeHwnd() == NULL)
        return NULL;
    return m_pWndTabSwitcher->GetBarAt(m_pWndTabSwitcher->GetCurSel(), false);
}

void CExtDynTabControlBar::GetPagesInOrder(CArray<CExtControlBar*, CExtControlBar*>& arrPages) const
{
    arrPages.RemoveAll();
    if (m_pWndTabSwitcher == NULL || m_pWndTabSwitcher->GetSafeHwnd() == NULL)
        return;
    for (int i = 0; i < m_pWndTabSwitcher->GetItemCount(); i++)
        if (CExtControlBar* pPage = m_pWndTabSwitcher->GetBarAt(i, true))
            arrPages.Add(pPage);
}

LRESULT CExtDynTabControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // The base class creates its part first, and the strip then becomes a child of the
        // finished window. Returning -1 from WM_CREATE makes the creation of the whole container
        // fail.
        if (CExtDynControlBar::WindowProc(message, wParam, lParam) == -1)
            return -1;
        CRect rcClient;
        GetClientRect(&rcClient);
        // A provisional rectangle, at least 10 pixels wide even if the client area is still empty;
        // OnRepositionSingleChild sets the real one.
        CRect rcStrip(rcClient.left, rcClient.bottom - 14, std::max(rcClient.right, rcClient.left + 10),
                      rcClient.bottom);
        CExtDynTabWnd* pStrip = GetTabWnd();
        if (pStrip == NULL || !pStrip->Create(this, rcStrip, kStripId, WS_CHILD | WS_VISIBLE,
                                              kStripStyle | kStripOrientationBottom))
            return -1;
        return 0;
    }
    case WM_NCCALCSIZE:
        // In a floating frame the non-client area is just a one-pixel border, and the base class
        // is not asked. The cast holds for both values of wParam, since the plain RECT sent with
        // FALSE lies where rgrc[0] does. Layout code takes off a further pixel per side.
        if (IsInFloatingDockBar()) {
            NCCALCSIZE_PARAMS* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
            ::InflateRect(&p->rgrc[0], -1, -1);
            return 0;
        }
        break;
    // Focus given to the container is passed on to the selected page, after the base class has
    // handled the message. A hidden page, or one CanMoveFocusTo refuses, leaves the focus where it
    // is.
    case WM_SETFOCUS: {
        const LRESULT lResult = CExtDynControlBar::WindowProc(message, wParam, lParam);
        CExtControlBar* pPage = GetSelectedBar();
        if (pPage != NULL && pPage->GetSafeHwnd() != NULL && pPage->IsWindowVisible() &&
            CanMoveFocusTo(pPage->m_hWnd))
            pPage->SetFocus();
        return lResult;
    }
    default: break;
    }
    return CExtDynControlBar::WindowProc(message, wParam, lParam);
}

BOOL CExtDynTabControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_pWndTabSwitcher != NULL && m_pWndTabSwitcher->GetSafeHwnd() != NULL &&
        m_pWndTabSwitcher->HandlePageSwitchKey(pMsg))
        return TRUE;
    return CExtDynControlBar::PreTranslateMessage(pMsg);
}

CSize CExtDynTabControlBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    return CExtDynControlBar::CalcDynamicLayout(nLength, nMode);
}

bool CExtDynTabControlBar::HasCaption(bool* pbCaptionAtTop, bool* pbTextOnCaption) const
{
    // The floating frame's own caption serves a container alone in it.
    const bool bCaption = !IsSingleBarInFloatingFrame();
    if (pbCaptionAtTop != NULL)
        *pbCaptionAtTop = bCaption;
    if (pbTextOnCaption != NULL)
        *pbTextOnCaption = bCaption;
    return bCaption;
}

bool CExtDynTabControlBar::GetHideExtraFlag() const
{
    CExtControlBar* pPage = GetSelectedBar();
    return pPage != NULL ? pPage->GetHideExtraFlag() : CExtDynControlBar::GetHideExtraFlag();
}

void CExtDynTabControlBar::ShowBar(bool bShow, bool bDelay, bool bExtra)
{
    if (!bShow && bExtra) {
        // Hides only the selected page.
        CExtControlBar* pPage = GetSelectedBar();
        // With no selected page or no dock site the request is dropped; it does not fall back to
        // hiding the whole container.
        if (pPage == NULL || m_pDockSite == NULL)
            return;
        pPage->ShowBar(false, bDelay, false);
        // The TRUE asks the frame to delay its layout, so a caller that does not want a delay gets
        // the explicit RecalcLayout below.
        m_pDockSite->ShowControlBar(pPage, FALSE, TRUE);
        if (!bDelay) {
            CFrameWnd* pFrame = GetParentFrame();
            if (pFrame != NULL)
                pFrame->RecalcLayout();
        }
        return;
    }
    CExtDynControlBar::ShowBar(bShow, bDelay, bExtra);
}

// Pages lie on top of each other, so the widest minimum counts, not the sum. If the container's
// own is 40, two visible panes need 120 and 80 and a hidden one 200, the result is 120.
INT CExtDynTabControlBar::GetMinWidth() const
{
    INT nMin = CExtControlBar::GetMinWidth();
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        if (arrPanes[i]->IsVisible())
            nMin = std::max(nMin, arrPanes[i]->GetMinWidth());
    return nMin;
}

INT CExtDynTabControlBar::GetMinHeight() const
{
    INT nMin = CExtControlBar::GetMinHeight();
    CArray<CExtControlBar*, CExtControlBar*> arrPanes;
    CollectPanes(arrPanes);
    for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
        if (arrPanes[i]->IsVisible())
            nMin = std::max(nMin, arrPanes[i]->GetMinHeight());
    return nMin;
}

void CExtDynTabControlBar::CalcContentSize(CSize& size) const
{
    size = CSize(GetMinWidth(), GetMinHeight());
}

void CExtDynTabControlBar::GetCaptionText(INT nPurpose, CString& strText) const
{
    strText.Empty();
    if (m_pWndTabSwitcher == NULL || m_pWndTabSwitcher->GetSafeHwnd() == NULL ||
        m_pWndTabSwitcher->GetItemCount() == 0)
        return;
    // A page is asked with a different purpose than the container was: 0 becomes 2, 1 becomes 3,
    // and other values pass unchanged.
    const INT nPagePurpose = nPurpose == 0 ? 2 : nPurpose == 1 ? 3 : nPurpose;
    CExtControlBar* pPage = GetSelectedBar();
    // Without a selection the topmost bar in the dock bar supplies the text, so the caption is not
    // blank while the strip has items.
    if (pPage == NULL && m_pWndDynDocker != NULL && m_pWndDynDocker->GetSafeHwnd() != NULL) {
        for (HWND hChild = ::GetWindow(m_pWndDynDocker->m_hWnd, GW_CHILD); hChild != NULL && pPage == NULL;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            pPage = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(hChild));
    }
    if (pPage != NULL)
        pPage->GetCaptionText(nPagePurpose, strText);
}

// The caption buttons act on the selected page.
bool CExtDynTabControlBar::OnNcAreaButtonClick(CExtBarNcAreaButton* pButton, CPoint point)
{
    // This and the handlers below return false when no page is selected, leaving their reference
    // arguments untouched.
    CExtControlBar* pPage = GetSelectedBar();
    return pPage != NULL && pPage->OnNcAreaButtonClick(pButton, point);
}
void CExtDynTabControlBar::OnNcAreaButtonClickDone(CExtBarNcAreaButton* pButton, CPoint point)
{
    if (CExtControlBar* pPage = GetSelectedBar())
        pPage->OnNcAreaButtonClickDone(pButton, point);
}
bool CExtDynTabControlBar::OnNcAreaButtonQueryVisibility(bool& bVisible, CExtBarNcAreaButton* pButton)
{
    CExtControlBar* pPage = GetSelectedBar();
    return pPage != NULL && pPage->OnNcAreaButtonQueryVisibility(bVisible, pButton);
}
bool CExtDynTabControlBar::OnNcAreaButtonPaint(CDC& dc, CExtBarNcAreaButton* pButton)
{
    CExtControlBar* pPage = GetSelectedBar();
    return pPage != NULL && pPage->OnNcAreaButtonPaint(dc, pButton);
}
bool CExtDynTabControlBar::OnNcAreaButtonHoverTest(UINT& nHitTest, CPoint point, CExtBarNcAreaButton* pButton)
{
    CExtControlBar* pPage = GetSelectedBar();
    return pPage != NULL && pPage->OnNcAreaButtonHoverTest(nHitTest, point, pButton);
}
bool CExtDynTabControlBar::OnNcAreaButtonQueryCursor(HCURSOR& hCursor, CPoint point, CExtBarNcAreaButton* pButton)
{
    CExtControlBar* pPage = GetSelectedBar();
    return pPage != NULL && pPage->OnNcAreaButtonQueryCursor(hCursor, point, pButton);
}
bool CExtDynTabControlBar::OnNcAreaButtonLayout(CExtBarNcAreaButton* pButton, CExtBarNcAreaButton* pPrevVisibleButton)
{
    CExtControlBar* pPage = GetSelectedBar();
    return pPage != NULL && pPage->OnNcAreaButtonLayout(pButton, pPrevVisibleButton);
}
bool CExtDynTabControlBar::OnNcAreaButtonToolHitTest(INT_PTR& nResult, CPoint point, TOOLINFO* pTI,
                                                     CExtBarNcAreaButton* pButton) const
{
    CExtControlBar* pPage = GetSelectedBar();
    return pPage != NULL && pPage->OnNcAreaButtonToolHitTest(nResult, point, pTI, pButton);
}

// ---- layout ----

int CExtDynTabControlBar::GetTabStripHeight()
{
    // Measures the items in the current client area, not in a size about to be applied, and adds
    // the paint manager's metric plus 2. An item height of 20 with the default metric of 4 gives
    // 26. The result is 0 until the strip has a window.
    CExtDynTabWnd* pStrip = m_pWndTabSwitcher;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return 0;
    CRect R;
    GetClientRect(&R);
    if (IsInFloatingDockBar())
        R.DeflateRect(1, 1);
    CRect rcOut(0, 0, 0, 0);
    pStrip->CalcLayoutInRect(rcOut, R);
    int nMetric = 4;
    CExtPaintManager* pPM = GetPaintManager();
    // The metric is set again on failure because the query takes it by reference and may have
    // changed it.
    if (pPM == NULL || !pPM->QueryTabStripMetric(kStripOrientationBottom, nMetric, this))
        nMetric = 4;
    return rcOut.Height() + nMetric + 2;
}

void CExtDynTabControlBar::OnRepositionSingleChild(int cx, int cy, bool bRedraw)
{
    CExtDynTabWnd* pStrip = m_pWndTabSwitcher;
    if (GetSafeHwnd() == NULL || pStrip == NULL || pStrip->GetSafeHwnd() == NULL || m_pWndDynDocker == NULL ||
        m_pWndDynDocker->GetSafeHwnd() == NULL)
        return;
    if (pStrip->GetOrientation() != kStripOrientationBottom)
        pStrip->SetOrientation(kStripOrientationBottom);
    CRect R(0, 0, cx, cy);
    // A negative size, the default, means the present client area.
    if (cx < 0 || cy < 0)
        GetClientRect(&R);
    if (IsInFloatingDockBar())
        R.DeflateRect(1, 1);
    // The strip takes H + 1 pixels. For a docked container of 300 by 200 with H = 26, it starts at
    // 200 - 26 - 1 = 173 and is 27 high, and the pages end at 173.
    const int H = GetTabStripHeight();
    pStrip->MoveWindow(R.left, R.bottom - H - 1, R.Width(), H + 1, bRedraw ? TRUE : FALSE);
    CRect rcPages = R;
    // A single visible page needs no tabs: the strip is hidden and the pages keep the full height.
    if (pStrip->GetVisibleItemCount() > 1) {
        if (!pStrip->IsWindowVisible())
            pStrip->ShowWindow(SW_SHOW);
        rcPages.bottom -= H + 1;
    } else if (pStrip->IsWindowVisible()) {
        pStrip->ShowWindow(SW_HIDE);
    }
    CRect rcDocker;
    m_pWndDynDocker->GetWindowRect(&rcDocker);
    ScreenToClient(&rcDocker);
    if (rcDocker != rcPages)
        m_pWndDynDocker->MoveWindow(&rcPages, bRedraw ? TRUE : FALSE);
    // Set even if the dock bar kept its rectangle, as LayoutPages would otherwise return early
    // unless a page has a pending layout of its own.
    m_pWndDynDocker->SetFullRelayout(true);
    CSize size;
    if (CExtDockDynTabBar* pTabDocker = GetTabDockBar())
        pTabDocker->LayoutPages(size, true);
    pStrip->InvalidateLayout(false);
    pStrip->Invalidate();
    // Laying out the pages can run their handlers, hence the new window test. The qualified call
    // goes past CExtDockDynTabBar's override, so no sizes are copied into the pages here.
    if (bRedraw && m_pWndDynDocker->GetSafeHwnd() != NULL)
        m_pWndDynDocker->CExtDockBar::RecalcNestedLayout();
}

// ---- pages ----

void CExtDynTabControlBar::SelectVisibleTab(int n, bool bEnsureVisible, bool bUpdate)
{
    CExtDynTabWnd* pStrip = m_pWndTabSwitcher;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return;
    // n counts visible items only. With items A, B (hidden) and C, n = 1 skips B and selects C at
    // index 2.
    int nVisible = 0;
    for (int i = 0; i < pStrip->GetItemCount(); i++) {
        CExtTabWnd::TAB_ITEM_INFO* pItem = pStrip->GetItem(i);
        if ((pItem->GetStyle() & CExtDynTabWnd::itemHidden) != 0)
            continue;
        if (nVisible == n) {
            pStrip->SetCurSel(i, bEnsureVisible, bUpdate);
            return;
        }
        nVisible++;
    }
    // When there are too few visible items, n is taken as a plain index, which can select a hidden
    // item: with A visible and B hidden, n = 1 selects B.
    if (n >= 0 && n < pStrip->GetItemCount())
        pStrip->SetCurSel(n, bEnsureVisible, bUpdate);
}

void CExtDynTabControlBar::RemoveSelectedTab()
{
    CExtDynTabWnd* pStrip = m_pWndTabSwitcher;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL || pStrip->GetCurSel() < 0)
        return;
    // Takes away the tab only; this method neither undocks nor hides the page's bar.
    pStrip->DeleteItems(pStrip->GetCurSel(), 1, false);
}

void CExtDynTabControlBar::RemoveBarTab(CExtControlBar* pBar)
{
    CExtDynTabWnd* pStrip = m_pWndTabSwitcher;
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return;
    const int nIndex = pStrip->FindBarItem(pBar);
    if (nIndex >= 0)
        pStrip->DeleteItems(nIndex, 1, false);
}

void CExtDynTabControlBar::ShowDropPreview(CExtControlBar* pBar, int nIndex, bool bUpdate)
{
    CExtDynTabWnd* pStrip = m_pWndTabSwitcher;
    if (pBar == NULL || pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return;
    // An index outside the items means append at the end.
    if (nIndex < 0 || nIndex >= pStrip->GetItemCount())
        nIndex = pStrip->GetItemCount();
    struct Adder {
        CExtDynTabWnd* pStrip;
        // Calls itself for containers within containers, so each leaf pane gets its own preview.
        // nIndex is a reference and moves on with every insert: panes P and Q dropped at index 1
        // land at 1 and 2.
        void Add(CExtControlBar* pBar, int& nIndex)
        {
            CExtDynControlBar* pContainer = DYNAMIC_DOWNCAST(CExtDynControlBar, pBar);
            if (pContainer != NULL) {
                CArray<CExtControlBar*, CExtControlBar*> arrPanes;
                pContainer->CollectPanes(arrPanes);
                for (INT_PTR i = 0; i < arrPanes.GetSize(); i++)
                    if (arrPanes[i]->IsVisible() && arrPanes[i]->IsCountedInTabbedLayout())
                        Add(arrPanes[i], nIndex);
                return;
            }
            DWORD dwStyle = CExtDynTabWnd::itemPreview;
            if (!pBar->IsVisible())
                dwStyle |= CExtDynTabWnd::itemHidden;
            // The item holds the bar's pointer while the bar is still docked elsewhere, so
            // AdoptBars removes the previews before the real tabs go in.
            pStrip->InsertItem(NULL, NULL, dwStyle, nIndex, (LPARAM)pBar, false);
            nIndex++;
        }
    } adder{pStrip};
    adder.Add(pBar, nIndex);
    pStrip->InvalidateLayout(bUpdate);
}

void CExtDynTabControlBar::AdoptOneBar(CExtControlBar* pBar, int& nIndex)
{
    // Locks the dock bar the page is leaving. pBar must not be null, and docking changes its
    // m_pDockBar, but the scope remembers the old bar's handle and unlocks that one.
    LayoutLockScope lockOld(pBar->m_pDockBar);
    CExtDynControlBar* pContainer = DYNAMIC_DOWNCAST(CExtDynControlBar, pBar);
    if (pContainer != NULL) {
        CExtDockDynBar* pInner = pContainer->GetInnerDockBar();
        if (pInner == NULL || pInner->GetSafeHwnd() == NULL)
            return;
        pInner->RemoveAllPlaceHolders(false);
        // The pages are gathered in a separate array first, because each adoption takes a page out
        // of the dock bar being emptied.
        CArray<CControlBar*, CControlBar*> arrBars;
        pInner->CollectBars(arrBars);
        for (INT_PTR i = 0; i < arrBars.GetSize(); i++) {
            CExtControlBar* pPage = DYNAMIC_DOWNCAST(CExtControlBar, arrBars[i]);
            if (pPage != NULL && IsLiveExtBar(pPage)) {
                // Held around the recursive call, whose own scope finds the dock bar already
                // locked and does nothing.
                LayoutLockScope lockInner(pPage->m_pDockBar);
                AdoptOneBar(pPage, nIndex);
            }
        }
        return;
    }
    CExtDynTabWnd* pStrip = m_pWndTabSwitcher;
    CExtDockDynTabBar* pInner = GetTabDockBar();
    if (pStrip == NULL || pInner == NULL)
        return;
    bool bHidden = false;
    const bool bWasVisible = pBar->IsWindowVisible() != FALSE;
    // A visible page is hidden while it changes parent and size, so it does not flash at its old
    // place; it is shown again below without being activated.
    if (bWasVisible && pBar->IsCountedInTabbedLayout()) {
        pBar->ShowWindow(SW_HIDE);
        bHidden = true;
    }
    pInner->DockControlBar(pBar, NULL, false, false);
    SyncOleControlContainerFlag(m_pDockSite);
    if (!pInner->IsLayoutLocked() && pBar->GetSafeHwnd() != NULL) {
        CRect rcClient;
        pInner->GetClientRect(&rcClient);
        // A hidden strip has not yet taken its room from the dock bar, so the room is deducted
        // here: a height of 200 with a strip height of 26 leaves 173. When the strip is visible,
        // the client area is already shorter.
        if (bWasVisible && !pStrip->IsWindowVisible())
            rcClient.bottom -= GetTabStripHeight() + 1;
        pBar->MoveWindow(&rcClient, FALSE);
        pBar->OnRepositionSingleChild(-1, -1, true);
    }
    if (bHidden && pBar->GetSafeHwnd() != NULL)
        pBar->ShowWindow(SW_SHOWNA);
    pInner->RemovePlaceHolder(pBar, true);
    // The tab comes after the docking, since CollapseContainers deletes tabs whose bar the dock
    // bar does not hold. The raised index puts the next page of a dropped container right after
    // this one.
    pStrip->InsertBarTab(pBar, nIndex, false, false);
    nIndex++;
}

void CExtDynTabControlBar::AdoptBars(CExtControlBar* pBar, int nIndex, bool bRecalc)
{
    CExtDynTabWnd* pStrip = m_pWndTabSwitcher;
    if (pBar == NULL || pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return;
    // Previews go before the index is checked. With two pages and one preview, an append would
    // otherwise resolve to 3, past the end once the preview is gone.
    pStrip->RemovePreviewItems(false);
    if (nIndex < 0 || nIndex >= pStrip->GetItemCount())
        nIndex = pStrip->GetItemCount();
    AdoptOneBar(pBar, nIndex);
    pStrip->InvalidateLayout(bRecalc);
    // Without bRecalc the container is not repositioned, so a caller can adopt several bars and
    // lay out once with the last.
    if (bRecalc) {
        // Cleaning up the dock site can destroy windows, so the container's own is tested before
        // it is laid out.
        CExtDockBar::RemoveEmptyRings(m_pDockSite);
        if (GetSafeHwnd() != NULL)
            OnRepositionSingleChild(-1, -1, true);
        DispatchPendingPaints();
    }
}

// Brings the page's tab in line with its visibility. Nothing happens if the container sits
// directly in a floating dock bar or the bar has no tab here.
void CExtDynTabControlBar::OnPageVisibilityChanged(CExtControlBar* pPage)
{
    CExtDynTabWnd* pStrip = m_pWndTabSwitcher;
    if (pPage == NULL || pStrip == NULL || pStrip->GetSafeHwnd() == NULL || m_pDockBar == NULL ||
        m_pDockBar->m_bFloating)
        return;
    const int nIndex = pStrip->FindBarItem(pPage);
    if (nIndex < 0)
        return;
    const bool bVisible = pPage->IsVisible() && pPage->IsCountedInTabbedLayout();
    CExtTabWnd::TAB_ITEM_INFO* pItem = pStrip->GetItem(nIndex);
    const bool bWasHidden = (pItem->GetStyle() & CExtDynTabWnd::itemHidden) != 0;
    if (!bVisible && pStrip->GetCurSel() == nIndex) {
        // The next sibling in z-order that is a visible page takes over.
        int nNext = -1;
        // The search goes down the z-order from the page and does not wrap. If no page is found,
        // nNext stays -1 and the strip is left without a selection.
        for (HWND h = ::GetWindow(pPage->m_hWnd, GW_HWNDNEXT); h != NULL && nNext < 0; h = ::GetWindow(h, GW_HWNDNEXT)) {
            CExtControlBar* pBar = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(h));
            if (pBar != NULL && pBar->IsVisible() && pBar->IsCountedInTabbedLayout())
                nNext = pStrip->FindBarItem(pBar);
        }
        // Marked hidden before the selection moves, so that code run by SetCurSel already sees the
        // item as hidden.
        pItem->ModifyStyle(0, CExtDynTabWnd::itemHidden);
        pStrip->SetCurSel(nNext, false, false);
    }
    // Fetched again because the selection change may have altered the items.
    pItem = pStrip->GetItem(nIndex);
    if (pItem == NULL)
        return;
    if (bVisible) {
        pItem->ModifyStyle(CExtDynTabWnd::itemHidden, 0);
        // Only a page that was hidden until now is brought to the front; a repeated call for a
        // visible page leaves the user's selection alone.
        if (bWasHidden)
            pStrip->SetCurSel(nIndex, false, false);
    } else {
        pItem->ModifyStyle(0, CExtDynTabWnd::itemHidden);
    }
    pStrip->InvalidateLayout(true);
    CFrameWnd* pParentFrame = GetParentFrame();
    // A mini frame is asked to recalculate later, not from within this call.
    if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pParentFrame->DelayRecalcLayout();
    OnRepositionSingleChild(-1, -1, true);
}

// ---- floating at the remembered position ----

void FloatBarAtRecentPosition(CExtControlBar* pBar, DWORD dwAlignStyle)
{
    // A null bar or one without a window is left alone. The position is passed on as stored, with
    // no check here that it lies on a screen.
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    pBar->FloatControlBar(pBar->m_ptFloatPos, dwAlignStyle);
}
