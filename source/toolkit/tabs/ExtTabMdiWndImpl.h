// The MDI tab strip's operations (a template over the strip class).
#pragma once

#include "ExtControlBar.h"
#include "ExtMemoryDC.h"
#include "ExtPaintManager.h"

// Keeps a tab strip and the child windows of an MDI client in step, in both directions. Creating
// the strip hooks the client and starts a timer; client messages that create, destroy or activate
// a child post a further timer message, and handling it brings the items up to date with the live
// windows. Selecting an item goes the other way and activates its child. flagSyncing marks item
// changes that come from the client's side, so that they are not sent back to it. The non-client
// code of strip and client leaves out the edge where the two meet.
template <class T>
bool CExtTMWI<T>::Create(CWnd* pParentWnd, const RECT& rc, UINT nDlgCtrlID, DWORD dwWindowStyle, DWORD dwTabStyle,
                         CCreateContext* pContext)
{
    // The count starts afresh with each window, so the first timer ticks are again spent waiting
    // before the children are read.
    m_nSyncCounter = 0;
    if (!T::Create(pParentWnd, rc, nDlgCtrlID, dwWindowStyle, dwTabStyle, pContext))
        return false;
    HWND hClient = GetMdiClientHwnd();
    // A client that is already hooked gets neither a second hook nor a new timer. Without a client
    // the strip still counts as created, but no sync is started here.
    if (hClient != NULL && !IsHookedWindow(hClient)) {
        if (!HookWindow(hClient, false, true))
            return false;
        // The timer repeats until WindowProc sees SyncWithMdiChildren return true and kills it.
        this->SetTimer(CExtTabWnd::timerMdiSync, 10, NULL);
    }
    return true;
}

// Finds the client through the strip's parent, which must be a window that MFC holds in its
// permanent map. An MDI frame knows its client; under another kind of parent the direct children
// are searched by window class.
template <class T>
HWND CExtTMWI<T>::GetMdiClientHwnd() const
{
    HWND hOwner = GetOwnerHwnd();
    CWnd* pOwner = hOwner != NULL ? CWnd::FromHandlePermanent(hOwner) : NULL;
    if (pOwner == NULL)
        return NULL;
    if (pOwner->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return ((CMDIFrameWnd*)pOwner)->m_hWndMDIClient;
    for (HWND h = ::GetWindow(hOwner, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Class names compare without regard to case in Windows, hence the lowering before the
        // exact comparison with a lower-case name.
        wchar_t name[512] = {};
        ::GetClassNameW(h, name, 512);
        ::CharLowerW(name);
        if (wcscmp(name, L"mdiclient") == 0)
            return h;
    }
    return NULL;
}

// Lets the child's current window style override the hidden and disabled bits that the base
// reports, so a child shown, hidden or disabled since the last sync is judged correctly. An item
// whose window is gone keeps the base's answer.
template <class T>
void CExtTMWI<T>::OnQueryItemStyle(const CExtTabWnd::TAB_ITEM_INFO* pItem, DWORD& dwStyle) const
{
    T::OnQueryItemStyle(pItem, dwStyle);
    HWND hChild = pItem != NULL ? (HWND)pItem->GetData() : NULL;
    if (hChild == NULL || !::IsWindow(hChild))
        return;
    // This reads the child's own WS_VISIBLE bit, while SyncWithMdiChildren uses IsWindowVisible,
    // which also depends on the parents. The two differ while the frame itself is hidden.
    const DWORD dwWndStyle = (DWORD)::GetWindowLongW(hChild, GWL_STYLE);
    if ((dwWndStyle & WS_VISIBLE) == 0)
        dwStyle |= CExtTabWnd::TAB_ITEM_INFO::styleHidden;
    else
        dwStyle &= ~CExtTabWnd::TAB_ITEM_INFO::styleHidden;
    if ((dwWndStyle & WS_DISABLED) != 0)
        dwStyle |= CExtTabWnd::TAB_ITEM_INFO::styleDisabled;
    else
        dwStyle &= ~CExtTabWnd::TAB_ITEM_INFO::styleDisabled;
}

// Builds the text from the live child on each call, trying the document title, then the frame
// title, then the window text. A child that is not a permanent MFC frame goes straight to the
// window text.
template <class T>
CString CExtTMWI<T>::OnGetItemText(const CExtTabWnd::TAB_ITEM_INFO* pItem) const
{
    HWND hChild = pItem != NULL ? (HWND)pItem->GetData() : NULL;
    if (hChild == NULL || !::IsWindow(hChild))
        return CString();
    CString sText;
    CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
    if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        CFrameWnd* pFrame = (CFrameWnd*)pWnd;
        if (CDocument* pDoc = pFrame->GetActiveDocument())
            sText = pDoc->GetTitle();
        if (sText.IsEmpty())
            sText = pFrame->GetTitle();
        // Several windows on one document share its title, and the number tells them apart:
        // "Report" with m_nWindow 2 gives "Report:2". Zero and negative values add nothing.
        if (!sText.IsEmpty() && pFrame->m_nWindow > 0) {
            CString sNumber;
            sNumber.Format(L":%d", pFrame->m_nWindow);
            sText += sNumber;
        }
    }
    if (sText.IsEmpty()) {
        // The length leaves out the terminating null, so both the buffer and the copy limit are n
        // + 1.
        const int n = ::GetWindowTextLengthW(hChild);
        if (n > 0) {
            ::GetWindowTextW(hChild, sText.GetBuffer(n + 1), n + 1);
            sText.ReleaseBuffer();
        }
    }
    return sText;
}

// Asks the child for its small icon, then its big one, and falls back to the icons of its window
// class in the same order. The result points to m_iconItem, which the next call for a live child
// empties and refills, so a caller must finish with it before asking for another item's icon.
template <class T>
CExtCmdIcon* CExtTMWI<T>::OnGetItemIcon(CExtTabWnd::TAB_ITEM_INFO* pItem)
{
    HWND hChild = pItem != NULL ? (HWND)pItem->GetData() : NULL;
    if (hChild == NULL || !::IsWindow(hChild))
        return NULL;
    HICON hIcon = (HICON)::SendMessageW(hChild, WM_GETICON, ICON_SMALL, 0);
    if (hIcon == NULL)
        hIcon = (HICON)::SendMessageW(hChild, WM_GETICON, ICON_BIG, 0);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtrW(hChild, GCLP_HICONSM);
    if (hIcon == NULL)
        hIcon = (HICON)::GetClassLongPtrW(hChild, GCLP_HICON);
    m_iconItem.Empty();
    if (hIcon == NULL)
        return NULL;
    m_iconItem.AssignFromIconHandle(hIcon, false);
    // An icon of another size, such as a 32 by 32 big icon, is brought down to the 16 by 16 that
    // the small ones have.
    if (!m_iconItem.IsEmpty() && m_iconItem.GetSize() != CSize(16, 16))
        m_iconItem.Scale(CSize(16, 16));
    return m_iconItem.IsEmpty() ? NULL : &m_iconItem;
}

// Activates the child of the newly selected item once the change is final. A preliminary change, a
// drag or a change made under flagSyncing leaves the active child alone.
template <class T>
bool CExtTMWI<T>::OnSelectionChanging(int nOldIndex, int nNewIndex, bool bPreliminary)
{
    if (this->IsInCustomizeMode())
        return false;
    const bool bResult = T::OnSelectionChanging(nOldIndex, nNewIndex, bPreliminary);
    HWND hClient = GetMdiClientHwnd();
    if (hClient == NULL)
        return bResult;
    if (!bPreliminary && nNewIndex >= 0 && nNewIndex < this->GetItemCount() && (m_nMdiFlags & flagSyncing) == 0 &&
        !this->IsItemDragging()) {
        HWND hChild = (HWND)this->GetItemData(nNewIndex);
        // Redrawing is off during the switch, so the steps in between do not flicker. What was not
        // painted meanwhile is lost, which is why the client and its children are invalidated
        // after redrawing is back on.
        if (hChild != NULL && ::IsWindow(hChild)) {
            ::SendMessageW(hClient, WM_SETREDRAW, 0, 0);
            // The message passes through DispatchHookedMessage, which selects the item again under
            // flagSyncing; that flag keeps the nested selection from activating the child a second
            // time.
            if ((HWND)::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0) != hChild)
                ::SendMessageW(hClient, WM_MDIACTIVATE, (WPARAM)hChild, 0);
            ::SendMessageW(hClient, WM_SETREDRAW, 1, 0);
            ::RedrawWindow(hClient, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        }
    }
    ::SetWindowPos(hClient, NULL, 0, 0, 0, 0, 0x337);
    return bResult;
}

// Turns the release of the Close or Help button into a system command for the selected child. The
// press itself goes to the base class and sends no command.
template <class T>
bool CExtTMWI<T>::OnButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags)
{
    if (nMouseButton != CExtTabWnd::mouseLeft || this->IsInCustomizeMode())
        return false;
    // The handle is kept in a local because the base call may end with the strip's window
    // destroyed; the test after it then needs nothing from this object.
    const HWND hWndOwn = this->m_hWnd;
    const bool bResult = T::OnButtonClick(nHitCode, bPress, nMouseButton, nFlags);
    if (bPress || !::IsWindow(hWndOwn))
        return bResult;
    const DWORD dwStyle = this->GetTabStyle();
    UINT nCommand = 0;
    // SyncWithMdiChildren sets tabCloseEnabled from the active child's system menu, so a child
    // whose Close is greyed gets no SC_CLOSE from here.
    if (nHitCode == CExtTabWnd::hitClose && (dwStyle & CExtTabWnd::tabCloseEnabled) != 0)
        nCommand = SC_CLOSE;
    else if (nHitCode == CExtTabWnd::hitHelp && (dwStyle & CExtTabWnd::tabHelpEnabled) != 0)
        nCommand = SC_CONTEXTHELP;
    HWND hChild = (HWND)this->GetItemData(this->GetCurSel());
    if (nCommand != 0 && hChild != NULL && ::IsWindow(hChild)) {
        // Both messages are posted, not sent, so the child closes after this handler has returned
        // and not while the strip's code is still on the stack. Mouse capture and similar modes
        // are ended first.
        this->PostMessage(WM_CANCELMODE);
        POINT pt = {0, 0};
        ::GetCursorPos(&pt);
        ::PostMessageW(hChild, WM_SYSCOMMAND, nCommand, MAKELPARAM(pt.x, pt.y));
    }
    return bResult;
}

// Shows or hides the strip to suit its items and the state of the frame. It changes the window
// only when the present visibility is wrong, so repeated calls during layout cost little.
template <class T>
void CExtTMWI<T>::OnSyncBeforeLayout()
{
    if (this->m_hWnd == NULL)
        return;
    const bool bVisible = (this->GetStyle() & WS_VISIBLE) != 0;
    // Print preview and an in-place active OLE item take the frame's
    // client area: the strip steps aside.
    CFrameWnd* pFrame = this->GetParentFrame();
    const bool bHide = this->GetItemCount() == 0 || this->GetVisibleItemCount() == 0 ||
                       (pFrame != NULL && (CExtControlBar::IsInPrintPreview(pFrame) ||
                                           CExtControlBar::IsOleInPlaceActive(pFrame)));
    if (bHide) {
        if (bVisible)
            this->SetWindowPos(NULL, 0, 0, 0, 0,
                               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW | SWP_NOOWNERZORDER |
                                   SWP_NOSENDCHANGING);
    } else if (!bVisible) {
        // SWP_FRAMECHANGED makes Windows ask for the strip's borders again, since WM_NCCALCSIZE
        // treats a visible strip differently. The client is reframed next because it drops its
        // border on the side of a visible strip.
        this->SetWindowPos(NULL, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW |
                               SWP_NOOWNERZORDER);
        ReframeClient(SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    }
    // The style is read again because bVisible dates from before the change. A hidden strip has no
    // items in view, which -1 in both fields records.
    if ((this->GetStyle() & WS_VISIBLE) == 0)
        this->m_nFirstInView = this->m_nLastInView = -1;
}

// Applies the visibility rule and then lays the strip out anew. The result is that of
// RecalcLayout; without a window there is nothing to do and the answer is true.
template <class T>
bool CExtTMWI<T>::SyncVisibility()
{
    if (this->m_hWnd == NULL)
        return true;
    const bool bWasVisible = (this->GetStyle() & WS_VISIBLE) != 0;
    OnSyncBeforeLayout();
    // The frame's idle flags are touched only when the strip really went from shown to hidden or
    // back, which is found by comparing the style before and after.
    if (bWasVisible != ((this->GetStyle() & WS_VISIBLE) != 0)) {
        CWnd* pOwner = CWnd::FromHandlePermanent(GetOwnerHwnd());
        if (pOwner != NULL && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            ((CFrameWnd*)pOwner)->m_nIdleFlags |= 0x4 | 0x8;
    }
    this->InvalidateLayout(false);
    const bool bResult = this->RecalcLayout();
    if (bResult) {
        this->Invalidate();
        this->UpdateWindow();
    }
    return bResult;
}

// Adds items for new children, selects the active one and drops items whose windows are gone. True
// tells WM_TIMER to stop the timer, false to let it tick on.
template <class T>
bool CExtTMWI<T>::SyncWithMdiChildren()
{
    // With the default delay of 2 the first two calls only count and the third does the work. The
    // counter then stays at the limit, so later posted timer messages sync at once.
    if (m_nSyncCounter < m_nSyncDelay) {
        ++m_nSyncCounter;
        return false;
    }
    if ((m_nMdiFlags & flagSyncing) != 0 || this->IsItemDragging())
        return true;
    m_nMdiFlags |= flagSyncing;
    HWND hOwner = GetOwnerHwnd(), hClient = GetMdiClientHwnd();
    HWND hActive = hClient != NULL ? (HWND)::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0) : NULL;
    // With no active child the items are left as they are. The item of a last child is therefore
    // removed by the WM_MDIDESTROY case and not here.
    if (hOwner == NULL || hClient == NULL || hActive == NULL) {
        m_nMdiFlags &= ~flagSyncing;
        return true;
    }
    // Stays false when the child has no system menu or the menu has no Close command, and the
    // strip's Close button then goes too.
    bool bCloseEnabled = false;
    if (HMENU hMenu = ::GetSystemMenu(hActive, FALSE)) {
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_STATE;
        if (::GetMenuItemInfoW(hMenu, SC_CLOSE, FALSE, &mii))
            bCloseEnabled = (mii.fState & (MFS_GRAYED | MFS_DISABLED)) == 0;
    }
    this->ModifyTabStyle(bCloseEnabled ? 0u : DWORD(CExtTabWnd::tabCloseEnabled),
                         bCloseEnabled ? DWORD(CExtTabWnd::tabCloseEnabled) : 0u, false);
    // The siblings are walked in z-order and unknown ones are appended. With items for A and B and
    // a new child C, C gets index 2 and the others keep their places.
    for (HWND h = ::GetWindow(hActive, GW_HWNDFIRST); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        int nIndex = FindItemByHwnd(h);
        if (nIndex < 0) {
            this->InsertItemWithIcon(NULL, NULL, false, 0, -1, (LPARAM)h, false);
            nIndex = this->GetItemCount() - 1;
        }
        // flagSyncing is set here, so OnSelectionChanging does not send WM_MDIACTIVATE for a child
        // that is already active.
        if (h == hActive)
            this->SetCurSel(nIndex, true, false);
    }
    for (int i = 0; i < this->GetItemCount();) {
        CExtTabWnd::TAB_ITEM_INFO* pItem = this->GetItem(i);
        HWND h = (HWND)pItem->GetData();
        if (h == NULL || !::IsWindow(h)) {
            // The next item slides into place i, so the index must not advance after a deletion.
            this->DeleteItems(i, 1, false);
            continue;
        }
        if (h == hActive && !bCloseEnabled)
            pItem->ModifyStyleEx(0, CExtTabWnd::TAB_ITEM_INFO::styleExNoCloseButton);
        // Keeps the stored hidden bit (and so the visible count) in step.
        const bool bVisible = ::IsWindowVisible(h) != FALSE;
        const DWORD dwStored = pItem->GetStoredStyle();
        if (((dwStored & CExtTabWnd::TAB_ITEM_INFO::styleHidden) == 0) != bVisible)
            pItem->ModifyStyle(bVisible ? DWORD(CExtTabWnd::TAB_ITEM_INFO::styleHidden) : 0u,
                               bVisible ? 0u : DWORD(CExtTabWnd::TAB_ITEM_INFO::styleHidden));
        ++i;
    }
    this->m_nVisibleCount = this->GetVisibleItemCount();
    m_nMdiFlags &= ~flagSyncing;
    const bool bResult = SyncVisibility();
    this->Invalidate();
    return bResult;
}

// Watches the client's messages: gives it the shared frame and follows the creation, destruction
// and activation of children. Cases that return false have only taken note of the message.
template <class T>
bool CExtTMWI<T>::DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                                        LPARAM& lParam)
{
    // Win32 calls this directly: nothing may cross it.
    try {
        // Messages are ignored once the strip has lost its window or its place in MFC's map, or
        // when they belong to a window other than the present client.
        if (this->m_hWnd == NULL || CWnd::FromHandlePermanent(this->m_hWnd) != this ||
            hWndHooked != GetMdiClientHwnd())
            return false;
        const int nSide = VisibleStripSide();
        switch (nMessage) {
        case WM_WINDOWPOSCHANGING:
            // Forces a new WM_NCCALCSIZE with each position change, because the borders depend on
            // where the strip lies and whether it is visible.
            if (lParam != 0)
                ((WINDOWPOS*)lParam)->flags |= SWP_FRAMECHANGED;
            return false;
        case WM_NCCALCSIZE: {
            OnMdiClientNcCalcSize();
            // The cast also holds when lParam points to a plain RECT, since rgrc[0] lies at the
            // start of the structure.
            RECT& rc = ((NCCALCSIZE_PARAMS*)lParam)->rgrc[0];
            // Two pixels go on each side except the one with the strip. With the strip on top and
            // no margins, a window of 0,0,400,300 gets the client area 2,0,398,298.
            rc.left += (nSide == 2 ? 0 : 2) + m_rcMdiClientOuterMargin.left + m_rcMdiClientInnerMargin.left;
            rc.top += (nSide == 0 ? 0 : 2) + m_rcMdiClientOuterMargin.top + m_rcMdiClientInnerMargin.top;
            rc.right -= (nSide == 3 ? 0 : 2) + m_rcMdiClientOuterMargin.right + m_rcMdiClientInnerMargin.right;
            rc.bottom -= (nSide == 1 ? 0 : 2) + m_rcMdiClientOuterMargin.bottom + m_rcMdiClientInnerMargin.bottom;
            lResult = 0;
            return true;
        }
        case WM_NCPAINT: {
            CRect rcWnd, rcClient;
            ::GetWindowRect(hWndHooked, &rcWnd);
            ::GetClientRect(hWndHooked, &rcClient);
            ::MapWindowPoints(hWndHooked, NULL, (POINT*)&rcClient, 2);
            // rcClient must be shifted first: the next line sets the corner of rcWnd to zero, and
            // the offset would be lost.
            rcClient.OffsetRect(-rcWnd.left, -rcWnd.top);
            rcWnd.OffsetRect(-rcWnd.left, -rcWnd.top);
            if (rcWnd != rcClient) {
                CWindowDC dcWnd(CWnd::FromHandle(hWndHooked));
                // Keeps the children's area out of the painting, as the fill below covers the
                // whole window rectangle.
                dcWnd.ExcludeClipRect(&rcClient);
                {
                    CExtMemoryDC dc(&dcWnd, &rcWnd, 3);
                    CRect rcFill = rcWnd;
                    rcFill.DeflateRect(m_rcMdiClientOuterMargin);
                    dc.FillSolidRect(&rcFill, this->GetPaintManager()->GetColor(COLOR_3DFACE, this));
                    if (rcFill != rcClient)
                        OnMdiClientNcPaint(dc, rcFill, rcClient, rcWnd);
                    CRect rcLine = rcFill;
                    // Pushes the line on the strip's side two pixels outwards. With no outer
                    // margin that edge falls outside the window and is not seen, so the frame
                    // stays open towards the strip.
                    switch (nSide) {
                    case 0: rcLine.top -= 2; break;
                    case 1: rcLine.bottom += 2; break;
                    case 2: rcLine.left -= 2; break;
                    case 3: rcLine.right += 2; break;
                    default: break;
                    }
                    this->GetPaintManager()->PaintTabSeparator(dc, rcLine, true, false, this, 0);
                }
            }
            lResult = 0;
            return true;
        }
        case WM_MDIDESTROY: {
            const int nIndex = FindItemByHwnd((HWND)wParam);
            if (nIndex >= 0) {
                // The flag keeps a selection change caused by the deletion from activating another
                // child while this one is being destroyed.
                m_nMdiFlags |= flagSyncing;
                this->DeleteItems(nIndex, 1, true);
                m_nMdiFlags &= ~flagSyncing;
            }
            // A posted message is handled after the current one is done, so the sync sees the
            // children as they are then.
            this->PostMessage(WM_TIMER, CExtTabWnd::timerMdiSync);
            return false;
        }
        case WM_MDICREATE:
        case WM_MDIREFRESHMENU:
            this->PostMessage(WM_TIMER, CExtTabWnd::timerMdiSync);
            return false;
        case WM_MDIACTIVATE: {
            const int nIndex = FindItemByHwnd((HWND)wParam);
            if (nIndex >= 0) {
                m_nMdiFlags |= flagSyncing;
                this->SetCurSel(nIndex, true, true);
                m_nMdiFlags &= ~flagSyncing;
            }
            this->PostMessage(WM_TIMER, CExtTabWnd::timerMdiSync);
            return false;
        }
        default:
            return false;
        }
    } catch (...) {
        // An exception skips the line that clears the flag. Left set, it would make WM_TIMER kill
        // the timer without syncing, and the strip would stop following the children.
        m_nMdiFlags &= ~flagSyncing;
        return false;
    }
}

template <class T>
void CExtTMWI<T>::OnHookedNcDestroy()
{
    RemoveAllWindowHooks();
}

template <class T>
LRESULT CExtTMWI<T>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_WINDOWPOSCHANGING:
        if (lParam != 0)
            ((WINDOWPOS*)lParam)->flags |= SWP_FRAMECHANGED;
        break;
    case WM_NCCALCSIZE:
        // Leaves the border off the edge that faces the client: a strip on top keeps its left, top
        // and right borders and has none at the bottom. A hidden strip gets the base's treatment.
        if ((this->GetStyle() & WS_VISIBLE) != 0 && lParam != 0) {
            RECT& rc = ((NCCALCSIZE_PARAMS*)lParam)->rgrc[0];
            const int nSide = this->GetOrientation();
            rc.left += nSide == 3 ? 0 : 2;
            rc.top += nSide == 1 ? 0 : 2;
            rc.right -= nSide == 2 ? 0 : 2;
            rc.bottom -= nSide == 0 ? 0 : 2;
            return 0;
        }
        break;
    case WM_NCPAINT: {
        CRect rcWnd, rcClient;
        this->GetWindowRect(&rcWnd);
        this->GetClientRect(&rcClient);
        this->ClientToScreen(&rcClient);
        rcClient.OffsetRect(-rcWnd.left, -rcWnd.top);
        rcWnd.OffsetRect(-rcWnd.left, -rcWnd.top);
        if (rcWnd != rcClient) {
            CWindowDC dcWnd(this);
            dcWnd.ExcludeClipRect(&rcClient);
            CExtMemoryDC dc(&dcWnd, &rcWnd, 3);
            dc.FillSolidRect(&rcWnd, this->GetPaintManager()->GetColor(COLOR_3DFACE, this));
            CRect rcLine = rcWnd;
            // As in the client's frame, the edge between the two is moved out of the window, here
            // on the side opposite to the strip's own.
            switch (this->GetOrientation()) {
            case 0: rcLine.bottom += 2; break;
            case 1: rcLine.top -= 2; break;
            case 2: rcLine.right += 2; break;
            default: rcLine.left -= 2; break;
            }
            this->GetPaintManager()->PaintTabSeparator(dc, rcLine, true, false, this, 0);
        }
        return 0;
    }
    case WM_CONTEXTMENU:
        // The item under the pointer is selected (and its child activated)
        // before the frame is asked to fill the menu.
        this->TrackStripContextMenu(GetOwnerHwnd(), kMdiTabsMenuEvent, lParam, true);
        return 0;
    case WM_TIMER:
        if (wParam == CExtTabWnd::timerMdiSync) {
            // A sync in progress also stops the timer, as its own pass already reads the children.
            if ((m_nMdiFlags & flagSyncing) != 0 || SyncWithMdiChildren())
                this->KillTimer(CExtTabWnd::timerMdiSync);
            return 0;
        }
        break;
    default:
        break;
    }
    return T::WindowProc(message, wParam, lParam);
}
