/*
 * Turns the tool box window into a ribbon gallery that works both in a ribbon row and inside a
 * gallery popup. Messages enter through WindowProc, which runs GuardedWindowProc inside the
 * exception guard; the tool box then calls back into the overrides for layout, measuring, painting
 * and item events. Item events go to the owner button when there is one, otherwise to a page found
 * through the parent window. In place, the scroll position lives in the in-place bar and
 * CalcLayout shifts the items by it, so a scroll step there needs a fresh layout before the
 * repaint.
 */
#include "ExtRibbonGalleryWnd.h"

#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonGuardedCall.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonPage.h"

IMPLEMENT_DYNCREATE(CExtRibbonGalleryWnd, CExtToolBoxWnd)

typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;

CExtRibbonGalleryWnd::CExtRibbonGalleryWnd()
{
    // Gallery items stand closer together than tool box items.
    m_sizeItemMargins = CSize(3, 3);
}

bool CExtRibbonGalleryWnd::IsOwnerKeyboardHot() const
{
    if (!IsInplaceMode() || m_pOwnerButton == NULL)
        return false;
    CExtMenuControlBar* pBar = DYNAMIC_DOWNCAST(CExtMenuControlBar, m_pOwnerButton->GetBar());
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !pBar->IsHotItemMode())
        return false;
    // A negative index is ruled out before it can reach GetButton.
    const int nHot = pBar->GetHotItemIndex();
    return nHot >= 0 && pBar->GetButton(nHot) == m_pOwnerButton;
}

bool CExtRibbonGalleryWnd::OnInplaceScrollButton(int nButton, bool bPressed)
{
    // The popup opens on the release, so the press is reported as unhandled, as are the other
    // buttons and a gallery without an owner button.
    if (bPressed || nButton != CExtRibbonGalleryInplaceScrollBar::buttonPopup || m_pOwnerButton == NULL)
        return false;
    m_pOwnerButton->OnTrackPopup(CPoint(CExtRibbonButtonGallery::kCoverGalleryPoint,
                                        CExtRibbonButtonGallery::kCoverGalleryPoint),
                                 false, false);
    return true;
}

CExtRibbonGalleryPopupMenuWnd* CExtRibbonGalleryWnd::GetGalleryPopup() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    // FromHandlePermanent and the cast both give null for a foreign window, so a gallery that sits
    // in a ribbon row gets null here.
    return DYNAMIC_DOWNCAST(CExtRibbonGalleryPopupMenuWnd, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

CExtRibbonPage* CExtRibbonGalleryWnd::FindNotifiedPage() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, pParent))
        return pPage;
    CExtRibbonGalleryPopupMenuWnd* pPopup = DYNAMIC_DOWNCAST(CExtRibbonGalleryPopupMenuWnd, pParent);
    // The popup keeps its owner only as a window handle, which may outlive the window, so it is
    // tested before it is mapped to an object.
    if (pPopup == NULL || pPopup->m_hWndOwnerWnd == NULL || !::IsWindow(pPopup->m_hWndOwnerWnd))
        return NULL;
    CExtRibbonPage* pOwnerPage =
        DYNAMIC_DOWNCAST(CExtRibbonPage, CWnd::FromHandlePermanent(pPopup->m_hWndOwnerWnd));
    if (pOwnerPage == NULL)
        return NULL;
    return pOwnerPage->IsPopupHosted() ? pOwnerPage->FindRootPage() : pOwnerPage;
}

// Items can change before the window is created or after it is gone; the event methods ask here
// first and drop the notification in those states.
bool CExtRibbonGalleryWnd::CanNotify() const
{
    if (GetSafeHwnd() == NULL)
        return false;
    const HWND hWndParent = ::GetParent(m_hWnd);
    return hWndParent != NULL && ::IsWindow(hWndParent);
}

// ---- scrolling and layout ----

CScrollBar* CExtRibbonGalleryWnd::GetScrollBarCtrl(int nBar) const
{
    if (!IsInplaceMode())
        return CExtToolBoxWnd::GetScrollBarCtrl(nBar);
    // In place there is no horizontal bar, and before CreateScrollBar has run there is no vertical
    // one either: callers must accept null.
    if (nBar != SB_VERT || GetSafeHwnd() == NULL || m_wndScrollBarInplace.GetSafeHwnd() == NULL)
        return NULL;
    return const_cast<CExtRibbonGalleryInplaceScrollBar*>(&m_wndScrollBarInplace);
}

// Fills the caller's rectangle and returns that same one. Whatever the paint manager changes here
// also moves the items, because CalcLayout takes its offset from the left and top of this
// rectangle.
CRect& CExtRibbonGalleryWnd::GetViewRect(CRect& rcView)
{
    CExtToolBoxWnd::GetViewRect(rcView);
    if (CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager())
        pPM->AdjustRibbonGalleryRect(&rcView, this);
    return rcView;
}

bool CExtRibbonGalleryWnd::IsBarHiddenWhenUnneeded(bool bHorz)
{
    // The in-place bar carries the popup button: it always shows.
    if (IsInplaceMode() && !bHorz)
        return false;
    return CExtToolBoxWnd::IsBarHiddenWhenUnneeded(bHorz);
}

bool CExtRibbonGalleryWnd::CreateScrollBar()
{
    if (!IsInplaceMode())
        return CExtToolBoxWnd::CreateScrollBar();
    // A repeated call keeps the existing bar and still reports success.
    if (m_wndScrollBarInplace.GetSafeHwnd() != NULL)
        return true;
    m_wndScrollBarInplace.m_nOrientationCode = 3;
    if (!m_wndScrollBarInplace.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, CRect(0, 0, 0, 0), this, 1))
        return false;
    m_wndScrollBarInplace.SyncMetrics();
    return true;
}

bool CExtRibbonGalleryWnd::ScrollBy(CSize sizeDelta, bool bDoScroll)
{
    const bool bResult = CExtToolBoxWnd::ScrollBy(sizeDelta, bDoScroll);
    // Posted, not sent: the bar refreshes its buttons from the message queue, after the scroll
    // that is running now has returned.
    if (IsInplaceMode() && m_wndScrollBarInplace.GetSafeHwnd() != NULL)
        m_wndScrollBarInplace.PostMessage(CExtRibbonGalleryInplaceScrollBar::kMsgRefreshStates);
    return bResult;
}

void CExtRibbonGalleryWnd::UpdateScrollBars()
{
    CExtToolBoxWnd::UpdateScrollBars();
    if (IsInplaceMode() && m_wndScrollBarInplace.GetSafeHwnd() != NULL)
        m_wndScrollBarInplace.PostMessage(CExtRibbonGalleryInplaceScrollBar::kMsgRefreshStates);
}

bool CExtRibbonGalleryWnd::OnScrollRequest(UINT nFlags, short zDelta, CPoint point)
{
    // The constructor's default flags include this bit, so the tool box sees a request only after
    // someone has cleared it.
    if ((m_dwGalleryFlags & galleryNoScrollRequests) != 0)
        return false;
    return CExtToolBoxWnd::OnScrollRequest(nFlags, zDelta, point);
}

// The caller's action is dropped and a fixed one passed on, which keeps the groups in line with
// IsGroupExpanded, whose answer is true for any group.
bool CExtRibbonGalleryWnd::ExpandGroup(Item* pItem, int, bool bRedraw, bool bEnsureVisible)
{
    return CExtToolBoxWnd::ExpandGroup(pItem, 2, bRedraw, bEnsureVisible);
}

bool CExtRibbonGalleryWnd::ExpandAllGroups(int, bool bRedraw, bool bEnsureVisible)
{
    return CExtToolBoxWnd::ExpandAllGroups(2, bRedraw, bEnsureVisible);
}

bool CExtRibbonGalleryWnd::IsGroupExpanded(const Item*) const { return true; }

void CExtRibbonGalleryWnd::FocusWindow()
{
    // Inside a popup the menu keeps the focus.
    if (IsInplaceMode())
        CExtToolBoxWnd::FocusWindow();
}

void CExtRibbonGalleryWnd::CalcLayout(bool bEnsureSelectionVisible, int nPass)
{
    // Read before the tool box call, which can clear the flag. Due before and not due after is the
    // sign that a layout really ran; a call that placed nothing must not shift the items a second
    // time.
    const bool bDue = (m_nWindowFlags & wndLayoutDue) != 0;
    // The tool box may come back into this method while it lays out. The counter is above zero
    // after an inner call, so the inner one leaves the shift to the outermost.
    ++m_nLayoutDepth;
    CExtToolBoxWnd::CalcLayout(bEnsureSelectionVisible, nPass);
    --m_nLayoutDepth;
    // Only a layout that ran (and only the outermost one) placed the items
    // afresh.
    const bool bRan = bDue && (m_nWindowFlags & wndLayoutDue) == 0;
    if (!bRan || m_nLayoutDepth != 0 || m_pRoot == NULL || GetSafeHwnd() == NULL)
        return;
    // The tool box lays its items out from the client's corner and scrolls
    // them only by its own bar: the items move into the view, and in place
    // up by the in-place bar's position.
    CRect rcView;
    // Example: with a view top of 2 and the bar at 40, dy is 2 - 40 = -38, and an item laid out at
    // 60 ends at 22, inside the view. With the bar at 0 only the view's own offset remains.
    GetViewRect(rcView);
    int dy = rcView.top;
    if (IsInplaceMode() && m_wndScrollBarInplace.GetSafeHwnd() != NULL)
        dy -= m_wndScrollBarInplace.GetScrollPos();
    const int dx = rcView.left;
    if (dx == 0 && dy == 0)
        return;
    // The tree has two levels to move: the groups under the root, then the items of each group.
    // The shift is added to the stored positions, so it is right only on freshly placed ones.
    for (Item* pGroup = m_pRoot->m_pFirstChild; pGroup != NULL; pGroup = pGroup->m_pNext) {
        pGroup->m_nLeft += dx;
        pGroup->m_nTop += dy;
        for (Item* pChild = pGroup->m_pFirstChild; pChild != NULL; pChild = pChild->m_pNext) {
            pChild->m_nLeft += dx;
            pChild->m_nTop += dy;
        }
    }
}

// ---- measuring and painting ----

CFont* CExtRibbonGalleryWnd::GetItemFont(Item* pItem)
{
    if (CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager()) {
        const HFONT hFont = pPM->GetRibbonGalleryItemFont(this, (LPARAM)pItem);
        // FromHandle may return a temporary MFC object, which callers must use at once and not
        // store.
        if (hFont != NULL)
            return CFont::FromHandle(hFont);
    }
    return CExtToolBoxWnd::GetItemFont(pItem);
}

CSize CExtRibbonGalleryWnd::MeasureItem(Item* pItem, CDC& dc)
{
    // Negative sizes mean that the paint manager has no answer, or that there is no paint manager;
    // one negative side is enough to fall back to the tool box's measure.
    CSize size(-1, -1);
    if (CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager())
        size = pPM->MeasureRibbonGalleryItem(dc, this, (LPARAM)pItem);
    if (size.cx < 0 || size.cy < 0)
        size = CExtToolBoxWnd::MeasureItem(pItem, dc);
    // Visible items are at least 22 high: 40 x 16 becomes 40 x 22, while an item with a zero side
    // keeps its size and stays empty.
    if (size.cx > 0 && size.cy > 0 && size.cy < 22)
        size.cy = 22;
    return size;
}

void CExtRibbonGalleryWnd::PaintItem(Item* pItem, const RECT& rcItem, CDC& dc)
{
    if (pItem == NULL)
        return;
    // The first painter that reports success ends the call: a running animation frame, then the
    // paint manager, then the tool box's own drawing.
    if (pItem->PaintAnimationFrame(dc))
        return;
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    if (pPM != NULL && pPM->PaintRibbonGalleryItem(dc, rcItem, this, (LPARAM)pItem))
        return;
    CExtToolBoxWnd::PaintItem(pItem, rcItem, dc);
}

void CExtRibbonGalleryWnd::PaintBackground(CDC& dc, const RECT& rc)
{
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    if (pPM != NULL && pPM->PaintRibbonGalleryBackground(dc, this))
        return;
    CExtToolBoxWnd::PaintBackground(dc, rc);
}

// ---- notifications ----

void CExtRibbonGalleryWnd::OnItemActivated(Item* pItem)
{
    if (!CanNotify())
        return;
    CExtRibbonGalleryPopupMenuWnd* pPopup = GetGalleryPopup();
    // The owner button takes precedence, and the page is looked up only without one; the page then
    // gets NULL in the button's place. In a ribbon row pPopup is null in both calls, so receivers
    // must expect that.
    if (m_pOwnerButton != NULL)
        m_pOwnerButton->OnGalleryItemInvoke(*this, pPopup, pItem);
    else if (CExtRibbonPage* pPage = FindNotifiedPage())
        pPage->OnGalleryItemInvoke(*this, pPopup, NULL, pItem);
}

void CExtRibbonGalleryWnd::OnItemInserted(Item* pItem)
{
    // Items filled in before the window exists are therefore not announced; a receiver that needs
    // them has to read them from the gallery.
    if (!CanNotify())
        return;
    CExtRibbonGalleryPopupMenuWnd* pPopup = GetGalleryPopup();
    if (m_pOwnerButton != NULL)
        m_pOwnerButton->OnGalleryItemInserted(*this, pPopup, pItem);
    else if (CExtRibbonPage* pPage = FindNotifiedPage())
        pPage->OnGalleryItemInserted(*this, pPopup, NULL, pItem);
}

void CExtRibbonGalleryWnd::OnItemRemoved(Item* pItem)
{
    if (!CanNotify())
        return;
    CExtRibbonGalleryPopupMenuWnd* pPopup = GetGalleryPopup();
    if (m_pOwnerButton != NULL)
        m_pOwnerButton->OnGalleryItemRemoved(*this, pPopup, pItem);
    else if (CExtRibbonPage* pPage = FindNotifiedPage())
        pPage->OnGalleryItemRemoved(*this, pPopup, NULL, pItem);
}

void CExtRibbonGalleryWnd::OnGroupActivated(Item* pOld, Item* pNew)
{
    if (!CanNotify())
        return;
    CExtRibbonGalleryPopupMenuWnd* pPopup = GetGalleryPopup();
    if (m_pOwnerButton != NULL)
        m_pOwnerButton->OnGalleryGroupActivated(*this, pPopup, pOld, pNew);
    else if (CExtRibbonPage* pPage = FindNotifiedPage())
        pPage->OnGalleryGroupActivated(*this, pPopup, NULL, pOld, pNew);
}

void CExtRibbonGalleryWnd::OnItemSelected(Item* pOld, Item* pNew)
{
    if (!CanNotify())
        return;
    CExtRibbonGalleryPopupMenuWnd* pPopup = GetGalleryPopup();
    if (m_pOwnerButton != NULL)
        m_pOwnerButton->OnGalleryItemSelected(*this, pPopup, pOld, pNew);
    else if (CExtRibbonPage* pPage = FindNotifiedPage())
        pPage->OnGalleryItemSelected(*this, pPopup, NULL, pOld, pNew);
}

void CExtRibbonGalleryWnd::UpdateItemTip(Item* pOldHot, Item* pNewHot)
{
    // The tip is updated before the check, so it follows the hot item even when no hover
    // notification can go out.
    CExtToolBoxWnd::UpdateItemTip(pOldHot, pNewHot);
    if (!CanNotify())
        return;
    CExtRibbonGalleryPopupMenuWnd* pPopup = GetGalleryPopup();
    if (m_pOwnerButton != NULL)
        m_pOwnerButton->OnGalleryItemHover(*this, pPopup, pOldHot, pNewHot);
    else if (CExtRibbonPage* pPage = FindNotifiedPage())
        pPage->OnGalleryItemHover(*this, pPopup, NULL, pOldHot, pNewHot);
}

// ---- messages ----

LRESULT CExtRibbonGalleryWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!RibbonGuardedCall([&] { lResult = GuardedWindowProc(nMsg, wParam, lParam); })) {
        // The failed step may have destroyed the window or left it holding the mouse. Capture is
        // released only when this window has it, so another window's capture stays untouched.
        if (m_hWnd != NULL && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return 0;
    }
    return lResult;
}

LRESULT CExtRibbonGalleryWnd::GuardedWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_MOUSEACTIVATE:
        // A click still reaches the gallery but does not activate it, so the window that is active
        // now stays active.
        return MA_NOACTIVATE;
    case WM_RBUTTONDOWN:
        if (m_pOwnerButton != NULL && TrackOwnerContextMenu())
            return 0;
        break;
    // The test for a non-zero lParam matters: a window's own scroll bar sends 0, which would equal
    // the null handle of an in-place bar that was not created. Scroll codes other than the two
    // line steps go on to the tool box.
    case WM_VSCROLL:
        // The in-place bar steps itself and holds the new position: the
        // gallery follows it instead of stepping by its own line.
        if (IsInplaceMode() && (HWND)lParam == m_wndScrollBarInplace.GetSafeHwnd() && lParam != 0
            && (LOWORD(wParam) == SB_LINEUP || LOWORD(wParam) == SB_LINEDOWN)) {
            // CalcLayout moves the items by the bar's position only when a layout was due on
            // entry, so the flag has to be set first.
            m_nWindowFlags |= wndLayoutDue;
            CalcLayout(false, 0);
            Invalidate(FALSE);
            return 0;
        }
        break;
    default:
        break;
    }
    return CExtToolBoxWnd::WindowProc(nMsg, wParam, lParam);
}
