// The tab strip of a tabbed container: one item per page, selecting brings
// the page on top; pages are dragged out by their tab, floated by a double
// click, switched with Ctrl+PageUp/PageDown, listed in the strip's context
// menu and selected while OLE data is dragged over their tab.
#include "ExtDynTabControlBar.h"

#include "AfxFrameWnd.h"
#include "AfxMiniFrame.h"

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtControlBarMenuEvent.h"
#include "ExtFlashingTabItem.h"
#include "ExtOleHoverGate.h"
#include "ExtPopupMenuWnd.h"

#include <windowsx.h>

IMPLEMENT_DYNCREATE(CExtDynTabWnd, CExtTabWnd)

CExtDynTabWnd::CExtDynTabWnd()
    : m_nDragStartIndex(-1), m_dropTarget(this), m_bDropTargetRegistered(false), m_nPaintedIndex(-1),
      m_nPaintedSelection(-1)
{
}

// WM_DESTROY revokes the drop target and clears the flag, so this acts only if the registration is
// still on when the object goes.
CExtDynTabWnd::~CExtDynTabWnd()
{
    if (m_bDropTargetRegistered)
        m_dropTarget.Revoke();
}

// Only the direct parent window is considered, and only if it is permanently mapped to a container
// object. The answer is NULL before the strip's window exists, so the result has to be tested.
CExtDynTabControlBar* CExtDynTabWnd::GetContainer() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CExtDynTabControlBar, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

// An item's data is the bar pointer that InsertBarTab stored. With bSkipPreview a preview item
// answers NULL, which keeps clicks, drags and menus from acting on a bar that is merely shown in
// the strip.
CExtControlBar* CExtDynTabWnd::GetBarAt(int nIndex, bool bSkipPreview) const
{
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    if (pItem == NULL || (bSkipPreview && (pItem->GetStyle() & itemPreview) != 0))
        return NULL;
    return reinterpret_cast<CExtControlBar*>(pItem->GetData());
}

// Preview items are passed over, so a page being dragged out is not found here, because its own
// item carries the preview style during the drag. FindPageItem covers that case.
int CExtDynTabWnd::FindBarItem(const CExtControlBar* pBar) const
{
    for (int i = 0; i < GetItemCount(); i++) {
        TAB_ITEM_INFO* pItem = GetItem(i);
        if ((pItem->GetStyle() & itemPreview) == 0 && pItem->GetData() == (LPARAM)pBar)
            return i;
    }
    return -1;
}

// The dragged page's item is matched by item pointer, not by bar, because a preview of the same
// bar may also be in the strip with the same data.
int CExtDynTabWnd::FindPageItem(const CExtControlBar* pBar) const
{
    if (m_pDragOutItem != NULL && m_pDragOutItem->GetData() == (LPARAM)pBar)
        for (int i = 0; i < GetItemCount(); i++)
            if (GetItem(i) == m_pDragOutItem)
                return i;
    return FindBarItem(pBar);
}

// Settles what becomes of the item of a page being dragged out: it is deleted, or it loses the
// preview style and is an ordinary tab again. The member is cleared first, so a second call does
// nothing.
void CExtDynTabWnd::EndItemDragOut(bool bRemoveItem)
{
    TAB_ITEM_INFO* pItem = m_pDragOutItem;
    m_pDragOutItem = NULL;
    for (int i = 0; pItem != NULL && i < GetItemCount(); i++) {
        if (GetItem(i) != pItem)
            continue;
        if (bRemoveItem)
            DeleteItems(i, 1, false);
        else
            pItem->ModifyStyle(itemPreview, 0);
        InvalidateLayout(false);
        return;
    }
}

// Forgets the dragged item before it is deleted, since m_pDragOutItem would otherwise point to
// freed memory. This is done in the "before" call, while the indexes still refer to the items
// about to go.
void CExtDynTabWnd::OnItemsRemoving(int nIndex, int nCount, bool bBefore)
{
    if (bBefore && m_pDragOutItem != NULL)
        for (int i = nIndex; i < nIndex + nCount && i < GetItemCount(); i++)
            if (GetItem(i) == m_pDragOutItem)
                m_pDragOutItem = NULL;
    CExtTabWnd::OnItemsRemoving(nIndex, nCount, bBefore);
}

bool CExtDynTabWnd::HasPreviewItems() const
{
    for (int i = 0; i < GetItemCount(); i++)
        if ((GetItem(i)->GetStyle() & itemPreview) != 0)
            return true;
    return false;
}

// A bar has at most one ordinary item, so inserting it again only refreshes the layout. A preview
// may be added beside the ordinary item.
void CExtDynTabWnd::InsertBarTab(CExtControlBar* pBar, int nIndex, bool bPreview, bool bUpdate)
{
    if (pBar == NULL)
        return;
    if (!bPreview && FindBarItem(pBar) >= 0) {
        InvalidateLayout(false);
        return;
    }
    // With 3 items, -1 and 7 both become 3, which appends.
    if (nIndex < 0 || nIndex >= GetItemCount())
        nIndex = GetItemCount();
    // A bar that is not shown still gets an item, marked hidden. It keeps its place in the order,
    // which is why absolute and visible tab indexes can differ.
    DWORD dwStyle = pBar->IsVisible() && pBar->IsCountedInTabbedLayout() ? 0u : DWORD(itemHidden);
    if (bPreview)
        dwStyle |= itemPreview;
    LPCTSTR pszProfile = GetSafeHwnd() != NULL ? g_CmdManager->GetProfileNameForWindow(m_hWnd) : NULL;
    // A bar without a command icon has no picture to stand for it, so its text is requested at all
    // times.
    if (pszProfile == NULL || g_CmdManager->GetCommandIcon(pszProfile, (UINT)pBar->GetDlgCtrlID()) == NULL)
        dwStyle |= itemTextAlways;
    // No text or icon is stored with the item. OnGetItemText and OnGetItemIcon take them from the
    // bar and the command manager when they are asked.
    InsertItem(NULL, NULL, dwStyle, nIndex, (LPARAM)pBar, bUpdate);
    // Another tab can change the number of rows and so the room left for the page, hence the
    // container places its children again.
    if (IsMultiRow())
        if (CExtDynTabControlBar* pContainer = GetContainer())
            pContainer->OnRepositionSingleChild(-1, -1, true);
}

void CExtDynTabWnd::RemovePreviewItems(bool bUpdate)
{
    bool bRemoved = false;
    // Runs backwards so a deletion does not shift items still to be visited: with previews at 2
    // and 3, item 3 goes first, then 2. The item of a page being dragged out is spared, because
    // EndItemDragOut or StartItemDrag decides about it.
    for (int i = GetItemCount() - 1; i >= 0; i--)
        if ((GetItem(i)->GetStyle() & itemPreview) != 0 && GetItem(i) != m_pDragOutItem) {
            DeleteItems(i, 1, false);
            bRemoved = true;
        }
    InvalidateLayout(bUpdate);
    if (bRemoved && IsMultiRow())
        if (CExtDynTabControlBar* pContainer = GetContainer())
            pContainer->OnRepositionSingleChild(-1, -1, true);
}

int CExtDynTabWnd::SelectBar(CExtControlBar* pBar)
{
    const int nIndex = FindBarItem(pBar);
    if (nIndex < 0)
        return -1;
    // The item is unhidden before it is selected, so a bar whose tab was hidden can be brought up
    // this way too. The returned index counts all items, hidden ones included.
    GetItem(nIndex)->ModifyStyle(itemHidden, 0);
    SetCurSel(nIndex, true, true);
    if (pBar->GetSafeHwnd() != NULL && pBar->CanMoveFocusTo(pBar->m_hWnd))
        pBar->SetFocus();
    return nIndex;
}

int CExtDynTabWnd::HitTestScreenPoint(CPoint ptScreen) const
{
    if (GetSafeHwnd() == NULL)
        return -1;
    CPoint pt = ptScreen;
    ScreenToClient(&pt);
    const int nHit = HitTest(pt);
    return nHit >= 0 ? nHit : -1;
}

bool CExtDynTabWnd::HandlePageSwitchKey(MSG* pMsg)
{
    if (pMsg == NULL || pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_PRIOR && pMsg->wParam != VK_NEXT))
        return false;
    // Only Ctrl by itself qualifies. With Shift or Alt also down the key is left to the base
    // class.
    if ((::GetKeyState(VK_CONTROL) & 0x8000) == 0 || (::GetKeyState(VK_SHIFT) & 0x8000) != 0 ||
        (::GetKeyState(VK_MENU) & 0x8000) != 0)
        return false;
    const int nCount = GetItemCount();
    const int nStep = pMsg->wParam == VK_NEXT ? 1 : -1;
    int nCurrent = GetCurSel();
    for (int n = 1; n <= nCount && nCount > 0; n++) {
        // Steps around the strip with wrap-around. With 4 items, PageDown on 3 gives 4 % 4 = 0,
        // and PageUp on 0 gives -1, which the next lines turn into 3. Without a selection PageDown
        // starts at item 0 and PageUp at the last one.
        int i = ((nCurrent < 0 ? (nStep > 0 ? -1 : 0) : nCurrent) + nStep * n) % nCount;
        if (i < 0)
            i += nCount;
        TAB_ITEM_INFO* pItem = GetItem(i);
        if ((pItem->GetStyle() & (itemHidden | itemPreview)) != 0)
            continue;
        CExtControlBar* pBar = GetBarAt(i, true);
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL || !pBar->IsWindowVisible())
            continue;
        // Arriving back at the current tab means no other page qualified, so the selection is left
        // alone.
        if (i != nCurrent) {
            CWnd::CancelToolTips(FALSE);
            SetCurSel(i, true, true);
        }
        break;
    }
    // Consumed even when no other page qualifies.
    return true;
}

BOOL CExtDynTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (HandlePageSwitchKey(pMsg))
        return TRUE;
    return CExtTabWnd::PreTranslateMessage(pMsg);
}

LRESULT CExtDynTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // The base class runs first because a drop target can only be registered on a window that
        // exists. A result of -1 means creation failed, and nothing is registered.
        const LRESULT lResult = CExtTabWnd::WindowProc(message, wParam, lParam);
        if (lResult != -1)
            m_bDropTargetRegistered = m_dropTarget.Register(this) != FALSE;
        return lResult;
    }
    case WM_DESTROY:
        // Revoked here while the window handle is still valid. The message then goes on to the
        // base class.
        if (m_bDropTargetRegistered) {
            m_dropTarget.Revoke();
            m_bDropTargetRegistered = false;
        }
        break;
    case WM_LBUTTONDBLCLK:
        OnStripDoubleClick(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    // Right button messages skip the base class and go to DefWindowProc, which turns the button
    // release into the WM_CONTEXTMENU handled below.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    case WM_CONTEXTMENU: {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // A context menu opened from the keyboard arrives with (-1, -1), so the cursor position is
        // used instead.
        if (pt.x == -1 && pt.y == -1)
            ::GetCursorPos(&pt);
        OnStripContextMenu(pt);
        return 0;
    }
    default: break;
    }
    return CExtTabWnd::WindowProc(message, wParam, lParam);
}

bool CExtDynTabWnd::OnItemClick(int nIndex, bool bPress, int nMouseButton, UINT nFlags)
{
    if (nMouseButton != mouseLeft)
        return false;
    return CExtTabWnd::OnItemClick(nIndex, bPress, nMouseButton, nFlags);
}

bool CExtDynTabWnd::CanDragItem(int nIndex) const
{
    return GetBarAt(nIndex, true) != NULL;
}

bool CExtDynTabWnd::TrackItemDrag(int nIndex)
{
    // The drag can destroy the strip, so no member may be touched after this call.
    StartItemDrag(nIndex);
    // The strip's own reordering never runs.
    return false;
}

void CExtDynTabWnd::StartItemDrag(int nIndex)
{
    CExtControlBar* pBar = GetBarAt(nIndex, true);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    // Press and hover tracking end before the drag begins, so the strip does not go on following
    // the mouse alongside it.
    OnPushTrackStop(true);
    OnHoverTrackStop(true);
    // The page's own item is drawn as a preview while the page is dragged.
    m_pDragOutItem = GetItem(nIndex);
    m_pDragOutItem->ModifyStyle(0, itemPreview);
    // Kept in a local because the drag may destroy the strip, for example along with a container
    // that lost its pages. After StartDragging this handle is tested before any member is read.
    const HWND hWndOwn = m_hWnd;
    CPoint ptScreen;
    ::GetCursorPos(&ptScreen);
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    pBar->StartDragging(ptScreen, CPoint(0, 0));
    if (!::IsWindow(hWndOwn))
        return;
    m_pDragOutItem = NULL;
    // The dragged item may have been deleted or settled during the drag, so its old pointer is not
    // used. Instead the preview style is taken off whatever items are left.
    for (int i = 0; i < GetItemCount(); i++)
        GetItem(i)->ModifyStyle(itemPreview, 0);
    InvalidateLayout(true);
}

// Runs in two phases. In the preliminary one the container can refuse the change by answering
// false. In the final one the page is raised and laid out and the captions are updated, and the
// container's answer no longer matters.
bool CExtDynTabWnd::OnSelectionChanging(int nOldIndex, int nNewIndex, bool bPreliminary)
{
    CExtDynTabControlBar* pContainer = GetContainer();
    if (bPreliminary) {
        if (pContainer != NULL && !pContainer->OnTabSelectionChange(nOldIndex, nNewIndex, true))
            return false;
        return CExtTabWnd::OnSelectionChanging(nOldIndex, nNewIndex, true);
    }
    CExtControlBar* pPage = nNewIndex >= 0 ? GetBarAt(nNewIndex, false) : NULL;
    if (pContainer != NULL && pPage != NULL && GetVisibleItemCount() > 0 && pPage->GetSafeHwnd() != NULL) {
        CExtDockBar* pDocker = DYNAMIC_DOWNCAST(CExtDockBar, pPage->m_pDockBar);
        const bool bWasLocked = pDocker != NULL && pDocker->IsLayoutLocked();
        // The page's dock bar is locked so that raising the window does not set off a layout. A
        // lock that was already held is left in place for whoever took it.
        if (pDocker != NULL && !bWasLocked)
            pDocker->SetLayoutLocked(true);
        pPage->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (pDocker != NULL && !bWasLocked && pDocker->GetSafeHwnd() != NULL)
            pDocker->SetLayoutLocked(false);
        // Focus moves to the new page only if it was already somewhere inside the container, so a
        // selection made by code does not pull it away from another window.
        if (pPage->GetSafeHwnd() != NULL && pPage->IsWindowVisible() &&
            CExtControlBar::QueryFocusChangingEnabled(pPage, pPage, pPage->m_hWnd) && ::GetFocus() != NULL &&
            ::IsChild(pContainer->m_hWnd, ::GetFocus()))
            pPage->SetFocus();
        pContainer->RefreshFrame();
        CSize size;
        if (CExtDockDynTabBar* pTabDocker = pContainer->GetTabDockBar())
            pTabDocker->LayoutPages(size, true);
        CString strText;
        pPage->GetWindowText(strText);
        // The container takes the title of the page on top, and a floating dock bar takes it too.
        // The mini frame is then told to repaint its non-client area so the new title shows.
        pContainer->SetWindowText(strText);
        if (pContainer->m_pDockBar != NULL && pContainer->m_pDockBar->GetSafeHwnd() != NULL &&
            pContainer->m_pDockBar->m_bFloating)
            pContainer->m_pDockBar->SetWindowText(strText);
        CFrameWnd* pMini = GetParentFrame();
        if (pMini != NULL && pMini->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
            pMini->SendMessage(WM_NCPAINT);
    }
    if (pContainer != NULL)
        pContainer->OnTabSelectionChange(nOldIndex, nNewIndex, false);
    return true;
}

CExtCmdIcon* CExtDynTabWnd::OnGetItemIcon(TAB_ITEM_INFO* pItem)
{
    CExtControlBar* pBar = pItem != NULL ? reinterpret_cast<CExtControlBar*>(pItem->GetData()) : NULL;
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || GetSafeHwnd() == NULL)
        return CExtTabWnd::OnGetItemIcon(pItem);
    // The bar's control id doubles as its command id for the icon lookup. Without a profile or an
    // icon the base class decides.
    LPCTSTR pszProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
    CExtCmdIcon* pIcon = pszProfile != NULL ? g_CmdManager->GetCommandIcon(pszProfile, (UINT)pBar->GetDlgCtrlID()) : NULL;
    return pIcon != NULL ? pIcon : CExtTabWnd::OnGetItemIcon(pItem);
}

CString CExtDynTabWnd::OnGetItemText(const TAB_ITEM_INFO* pItem) const
{
    CExtControlBar* pBar = pItem != NULL ? reinterpret_cast<CExtControlBar*>(pItem->GetData()) : NULL;
    CString strText;
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        pBar->GetCaptionText(4, strText);
    return strText;
}

void CExtDynTabWnd::PaintItem(CDC& dc, int nIndex)
{
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    if (pItem == NULL)
        return;
    // While a bar is dragged over the strip, the first preview item of a
    // run is drawn selected and no real item is; a page whose caption
    // flashes is drawn selected in its highlighted phase.
    m_nPaintedSelection = -1;
    if (HasPreviewItems()) {
        const bool bPreview = (pItem->GetStoredStyle() & itemPreview) != 0;
        TAB_ITEM_INFO* pPrev = GetItem(nIndex - 1);
        // For items A, P1, P2, B with P1 and P2 as previews, only P1 gets 1. The others get 0,
        // even if one of them is the real selection.
        const bool bFirstOfRun = bPreview && (pPrev == NULL || (pPrev->GetStoredStyle() & itemPreview) == 0);
        m_nPaintedSelection = bFirstOfRun ? 1 : 0;
    } else {
        CExtControlBar* pBar = GetBarAt(nIndex, false);
        bool bHighlighted = false;
        if (pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->QueryCaptionFlash(bHighlighted) && bHighlighted)
            m_nPaintedSelection = 1;
    }
    // These two members pass the wanted look to OnQueryItemStyle while the base class paints. They
    // are reset afterwards, so style queries outside painting see the real selection.
    m_nPaintedIndex = nIndex;
    CExtTabWnd::PaintItem(dc, nIndex);
    m_nPaintedIndex = -1;
    m_nPaintedSelection = -1;
}

void CExtDynTabWnd::OnQueryItemStyle(const TAB_ITEM_INFO* pItem, DWORD& dwStyle) const
{
    CExtTabWnd::OnQueryItemStyle(pItem, dwStyle);
    // An override applies only to the item being painted: -1 leaves the style as it is, 0 clears
    // the selected bit and 1 sets it. It comes after the base class, so it has the last word.
    if (m_nPaintedIndex < 0 || m_nPaintedSelection < 0 || GetItem(m_nPaintedIndex) != pItem)
        return;
    if (m_nPaintedSelection > 0)
        dwStyle |= TAB_ITEM_INFO::styleSelected;
    else
        dwStyle &= ~TAB_ITEM_INFO::styleSelected;
}

void CExtDynTabWnd::DrawItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                             bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode,
                             bool bInGroupActive, bool bInvertedVerticalText, const CRect& rcItem,
                             CSize sizeTextMeasured, CFont* pFont, const CString& sText, CExtCmdIcon* pIcon)
{
    // Preview items decide the selected look while a bar is dragged over.
    if (!HasPreviewItems() &&
        ExtDrawFlashingTabItem(*this, GetBarAt(nIndex, false), dc, rcItemArea, nIndex, pItem, bTopLeft, bHorizontal,
                               bCenteredText, bGroupMode, bInGroupActive, bInvertedVerticalText, rcItem,
                               sizeTextMeasured, pFont, sText, pIcon))
        return;
    // Reached when previews are present or the flash helper answered false, which means the item
    // still has to be drawn.
    CExtTabWnd::DrawItem(dc, rcItemArea, nIndex, pItem, bTopLeft, bHorizontal, bSelected, bCenteredText, bGroupMode,
                         bInGroupActive, bInvertedVerticalText, rcItem, sizeTextMeasured, pFont, sText, pIcon);
}

void CExtDynTabWnd::OnStripDoubleClick(CPoint ptClient)
{
    const int nHit = HitTest(ptClient);
    CExtControlBar* pBar = nHit >= 0 ? GetBarAt(nHit, true) : NULL;
    // A double click on empty strip space or on a preview ends here, as does one on a bar that may
    // not change its dock state.
    if (pBar == NULL || !pBar->IsDockStateToggleAllowed())
        return;
    FloatBarAtRecentPosition(pBar, CBRS_ALIGN_TOP);
}

void CExtDynTabWnd::OnStripContextMenu(CPoint ptScreen)
{
    CExtDynTabControlBar* pContainer = GetContainer();
    if (pContainer == NULL || CExtControlBar::g_bLockAllBars || pContainer->IsCustomizeMode() ||
        CExtControlBar::IsInHelpMode(this))
        return;
    CFrameWnd* pSite = pContainer->m_pDockSite;
    if (pSite == NULL)
        return;
    // The notifications below run outside code that may destroy the strip, so the window is
    // checked through this copy.
    const HWND hWndOwn = m_hWnd;
    CExtPopupMenuWnd* pPopup = CExtPopupMenuWnd::InstantiatePopupMenu(m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this);
    if (pPopup == NULL)
        return;
    // The popup belongs to this method until TrackPopupMenu succeeds. Each earlier way out, and a
    // failed tracking call, must delete it.
    if (!pPopup->CreatePopupMenu(pSite->m_hWnd)) {
        delete pPopup;
        return;
    }
    CExtControlBar::POPUP_MENU_EVENT_DATA data(CExtControlBar::POPUP_MENU_EVENT_DATA::kindTabbedStripContextMenu,
                                               pPopup, this, ptScreen, WM_CONTEXTMENU, NULL);
    // The target is notified twice. Answering true to the first call means it supplied the menu
    // itself, so the standard filling is skipped. The second call comes after the filling and lets
    // it change the result.
    if (!data.NotifyTarget(false))
        FillStripMenu(pPopup);
    if (::IsWindow(hWndOwn))
        data.NotifyTarget(true);
    // A menu left without items is dropped instead of being shown empty.
    if (!::IsWindow(hWndOwn) || pPopup->ItemGetCount() == 0) {
        delete pPopup;
        return;
    }
    if (pContainer->CanMoveFocusTo(pSite->m_hWnd))
        pSite->SetFocus();
    if (!pPopup->TrackPopupMenu(0x800, ptScreen.x, ptScreen.y, NULL, NULL, NULL, NULL, true))
        delete pPopup;
}

void CExtDynTabWnd::FillStripMenu(CExtPopupMenuWnd* pPopup)
{
    CExtDynTabControlBar* pContainer = GetContainer();
    CFrameWnd* pSite = pContainer != NULL ? pContainer->m_pDockSite : NULL;
    LPCTSTR pszProfile = pSite != NULL ? g_CmdManager->GetProfileNameForWindow(pSite->m_hWnd) : NULL;
    for (int i = 0; i < GetItemCount(); i++) {
        CExtControlBar* pBar = GetBarAt(i, true);
        if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
            continue;
        const UINT nBarId = (UINT)pBar->GetDlgCtrlID();
        // A bar without a registered command gets one, with its window title as menu text.
        // Existing commands are not touched, so texts set by the application stay.
        if (pszProfile != NULL && g_CmdManager->GetCommand(pszProfile, nBarId) == NULL) {
            CString strText;
            pBar->GetWindowText(strText);
            CExtCmdItem cmd(nBarId);
            cmd.m_sMenuText = strText;
            g_CmdManager->SetCommand(pszProfile, cmd, false);
        }
        pBar->AddToShowHidePanelsMenu(pPopup);
    }
}

// ---- OLE data dragged over a tab ----

static DROPEFFECT HoverSelect(CExtDynTabWnd* pStrip, CPoint ptClient)
{
    // Each path answers DROPEFFECT_NONE: the strip does not accept the data itself, and hovering
    // only brings up the page on which it can be dropped.
    if (pStrip == NULL || pStrip->GetSafeHwnd() == NULL)
        return DROPEFFECT_NONE;
    CExtDynTabControlBar* pContainer = pStrip->GetContainer();
    if (pContainer == NULL || !ExtStripTakesOleHover(pStrip->m_hWnd))
        return DROPEFFECT_NONE;
    const int nHit = pStrip->HitTest(ptClient);
    CExtControlBar* pBar = nHit >= 0 ? pStrip->GetBarAt(nHit, true) : NULL;
    if (pBar == NULL)
        return DROPEFFECT_NONE;
    // The bar chooses the behaviour: a negative delay turns hover selection off, 0 selects at
    // once, and a positive value selects after that delay.
    const INT nDelay = pBar->GetDragOverTabSelectDelay();
    if (nDelay < 0)
        return DROPEFFECT_NONE;
    if (nDelay > 0) {
        // Drag-over calls keep coming while the mouse rests on a tab. The delay is set only when
        // the tab changes, so these repeats do not start it afresh.
        if (pStrip->GetDelayedSelectItem() != nHit)
            pStrip->SetDelayedSelectItem(nHit, (UINT)nDelay);
    } else if (pStrip->GetCurSel() != nHit) {
        pStrip->SetCurSel(nHit, true, true);
    }
    return DROPEFFECT_NONE;
}

DROPEFFECT CExtDynTabWnd::CDynDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    // Entering is treated like moving over, so the delay already counts from the first tab
    // touched.
    return HoverSelect(m_pTabWnd, point);
}

DROPEFFECT CExtDynTabWnd::CDynDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point)
{
    return HoverSelect(m_pTabWnd, point);
}
