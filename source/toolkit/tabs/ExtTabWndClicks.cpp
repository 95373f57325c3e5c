// What the tab strip does once a press or release is dispatched: the
// buttons' effects (scrolling, Home and End, the tab-list menu), item
// clicks that select on the press, timed scrolling, the delayed selection
// and the modal loop that drags an item to a new place.
#include "ExtTabWnd.h"
#include <algorithm>

using std::max;
using std::min;

#include "ExtContentExpandWnd.h"
#include "ExtDWM.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"

namespace {

// The most one tick of the scroll timer moves the strip, in pixels: a pending 25 is worked off as
// 10, 10 and 5.
const int kScrollTickMax = 10;
const UINT kScrollTickMs = 20;
// The low five bits are clear, so OnTabListMenu can OR in an alignment of 1 to 6 without
// disturbing the flags: 0xFA0 with 6 gives 0xFA6.
const UINT kTabListTrackFlags = 0xFA0;
const DWORD kDragImageFlags = 0x3EFE05F;
const DWORD kDragMarkerFlags = 0x3EFF11F;

} // namespace

// Previous and Next act on the press; Home, End and the tab list act on the release of the left
// button. The answer is true on every path, even when tracking refuses the press.
bool CExtTabWnd::OnButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags)
{
    (void)nFlags;
    if (bPress) {
        if (!OnPushTrackStart(nMouseButton, nHitCode))
            return true;
        Invalidate();
        UpdateWindow();
        // Timed scrolling uses just the sign of the amount, so these values give a direction, not
        // a distance.
        if (nHitCode == hitPrevious)
            ScrollStep(-1, true);
        else if (nHitCode == hitNext)
            ScrollStep(+1, true);
        return true;
    }
    // Tracking ends before the mouse button is examined, so a release that triggers nothing still
    // goes through it.
    OnPushTrackStop(true);
    if (nMouseButton != mouseLeft || m_hWnd == NULL)
        return true;
    // The release acts on the button under the pointer now.
    const DWORD dwStyle = GetTabStyle();
    // An empty strip has nothing to scroll to: End would pass index -1 to EnsureVisible.
    if (GetItemCount() > 0) {
        if (nHitCode == hitHome && (dwStyle & tabHomeEnabled) != 0)
            EnsureVisible(0, true);
        else if (nHitCode == hitEnd && (dwStyle & tabEndEnabled) != 0)
            EnsureVisible(GetItemCount() - 1, true);
        else if (nHitCode == hitTabList && (dwStyle & tabTabListEnabled) != 0)
            OnTabListMenu();
    }
    return true;
}

// Lists the visible items in a popup menu and selects the chosen one. The command ids carry the
// strip index, not the menu position, so hidden items and separators do not upset the way back:
// item 3 gets 0xFFFF + 3 = 0x10002, and subtracting kTabListFirstCmd gives 3 again.
void CExtTabWnd::OnTabListMenu()
{
    // Kept in a local because the strip may be destroyed while the menu is open; after that no
    // member may be read.
    HWND hWndOwn = m_hWnd;
    CExtPopupMenuWnd* pMenu =
        CExtPopupMenuWnd::InstantiatePopupMenu(m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), this, 0);
    if (pMenu == NULL)
        return;
    if (!pMenu->CreatePopupMenu(m_hWnd)) {
        delete pMenu;
        return;
    }
    const bool bGroupMode = (GetTabStyle() & tabGroupMode) != 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        TAB_ITEM_INFO* pItem = m_arrItems[i];
        // This runs before the visibility test, so a group whose first item is hidden is still set
        // off by a separator.
        if (bGroupMode && i > 0) {
            int nFirst = -1, nLast = -1;
            GetGroupRange(i, nFirst, nLast);
            if (nFirst == i)
                pMenu->InsertItem(CExtPopupMenuWnd::idSeparator, -1);
        }
        if (!pItem->IsVisible())
            continue;
        HICON hIcon = NULL;
        if (CExtCmdIcon* pIcon = OnGetItemIcon(pItem))
            if (!pIcon->IsEmpty())
                hIcon = pIcon->CreateIconHandle();
        // Ids above 0xFFFF never fit a WM_COMMAND; the choice comes back
        // only through the tracking's out-parameter.
        pMenu->InsertItemEx(kTabListFirstCmd + (UINT)i, -1, pItem->GetText(), NULL, hIcon, false,
                            i == m_nSelIndex ? 1 : 0, NULL);
        if (hIcon != NULL)
            ::DestroyIcon(hIcon);
        // Menu positions drift from strip indexes, so the entry just added is addressed as the
        // menu's last one.
        pMenu->SetItemEnabled(pMenu->GetItemCount() - 1, pItem->IsEnabled());
    }
    CRect rcButton(GetButtonRect(hitTabList));
    ClientToScreen(&rcButton);
    UINT nAlign = 4;
    switch (GetOrientation()) {
    case 1: nAlign = 6; break;
    case 2: nAlign = 1; break;
    case 3: nAlign = 3; break;
    default: break;
    }
    UINT nChosen = 0;
    const bool bTracked =
        pMenu->TrackPopupMenu(kTabListTrackFlags | nAlign, rcButton.left, rcButton.bottom, &rcButton, this,
                              &CExtTabWnd::TabListMenuDrawCallback, &nChosen, true);
    // IsMenuAlive has to come first: if tracking has already deleted the menu, GetSafeHwnd would
    // read a dead object.
    if (!bTracked) {
        // A menu that could not open is the caller's to delete.
        if (CExtPopupMenuWnd::IsMenuAlive(pMenu) && pMenu->GetSafeHwnd() == NULL)
            delete pMenu;
        return;
    }
    if (!::IsWindow(hWndOwn))
        return;
    // With no choice made nChosen keeps its 0, which lies below the first id. The index is checked
    // again because items may have gone while the menu was open.
    if (nChosen >= kTabListFirstCmd) {
        const int nIndex = (int)(nChosen - kTabListFirstCmd);
        if (nIndex < GetItemCount())
            SetCurSel(nIndex, true, true);
    }
    Invalidate();
}

// The cookie must be passed as a CExtTabWnd pointer, as OnTabListMenu does; a pointer to one of
// its other bases would not be adjusted by the cast from void.
void CExtTabWnd::TabListMenuDrawCallback(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                                         int nCombineAlign)
{
    (void)nCombineAlign;
    CExtTabWnd* pStrip = (CExtTabWnd*)pCookie;
    CRect rc(rcExclude);
    if (pStrip == NULL || rc.IsRectEmpty() || pStrip->m_hWnd == NULL)
        return;
    wndMenu.ScreenToClient(&rc);
    pStrip->GetPaintManager()->PaintTabButton(dc, rc, hitTabList, true, false, true, false, false, false, pStrip, 0);
}

// Selects on the press, provided tracking accepts it; the release just ends tracking. Answers
// false for the right button, on press and release alike.
bool CExtTabWnd::OnItemClick(int nIndex, bool bPress, int nMouseButton, UINT nFlags)
{
    (void)nFlags;
    if (bPress) {
        if (OnPushTrackStart(nMouseButton, nIndex))
            SetCurSel(nIndex, true, true);
        else
            OnPushTrackStop(true);
    } else {
        OnPushTrackStop(true);
    }
    return nMouseButton != mouseRight;
}

// Works in two modes. Untimed, it moves the position by nAmount at once, clamped to
// 0..m_nScrollMaxPos, and lays out again. Timed, it moves nothing itself: it stores a signed
// distance in m_nPendingScroll and starts the timer, whose ticks call back here untimed.
void CExtTabWnd::ScrollStep(int nAmount, bool bTimed)
{
    if (!IsScrollAvailable() || m_rcItemArea.IsRectEmpty() || GetItemCount() == 0 || m_nVisibleCount <= 0)
        return;
    const int nView = IsHorizontal() ? m_rcItemArea.Width() : m_rcItemArea.Height();
    const bool bByPage = (GetTabStyle() & tabScrollByPage) != 0;
    if (nAmount < 0) {
        if (m_nScrollPos == 0)
            return;
        if (!bTimed) {
            m_nScrollPos = max(m_nScrollPos + nAmount, 0);
            InvalidateLayout(true);
            return;
        }
        m_nPendingScroll = bByPage ? -nView : -m_nScrollPos;
    } else {
        if (m_nScrollPos >= m_nScrollMaxPos)
            return;
        if (!bTimed) {
            m_nScrollPos = min(m_nScrollPos + nAmount, m_nScrollMaxPos);
            InvalidateLayout(true);
            return;
        }
        // With a view of 300, position 40 and maximum 500, paging sets 300 pending and the other
        // mode 460. A page may overshoot the end, because the untimed steps clamp.
        m_nPendingScroll = bByPage ? nView : m_nScrollMaxPos - m_nScrollPos;
    }
    SetTimer(timerScroll, kScrollTickMs, NULL);
}

// A negative index cancels the waiting request and answers true. Otherwise the earlier request is
// dropped first, even if the new one is then refused with false; repeating the same index restarts
// the delay.
bool CExtTabWnd::SetDelayedSelectItem(int nIndex, UINT nElapse)
{
    if (nIndex < 0) {
        if (m_nDelayedSelIndex >= 0 && m_hWnd != NULL)
            KillTimer(timerDelayedSelect);
        m_nDelayedSelIndex = -1;
        return true;
    }
    if (m_hWnd != NULL)
        KillTimer(timerDelayedSelect);
    m_nDelayedSelIndex = -1;
    TAB_ITEM_INFO* pItem = GetItem(nIndex);
    if (m_nVisibleCount <= 0 || pItem == NULL || !pItem->IsVisible() || m_hWnd == NULL)
        return false;
    m_nDelayedSelIndex = nIndex;
    SetTimer(timerDelayedSelect, nElapse, NULL);
    return true;
}

void CExtTabWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == timerScroll) {
        if (m_nPendingScroll != 0) {
            // ScrollStep gets the signed step, limited to 10 either way. The remainder below stops
            // at zero instead of changing sign: -5 + 10 is cut back to 0.
            const int nStep = max(-kScrollTickMax, min(kScrollTickMax, m_nPendingScroll));
            ScrollStep(nStep, false);
            if (m_nPendingScroll < 0)
                m_nPendingScroll = min(0, m_nPendingScroll + kScrollTickMax);
            else
                m_nPendingScroll = max(0, m_nPendingScroll - kScrollTickMax);
        }
        if (m_nPendingScroll == 0)
            KillTimer(timerScroll);
        return;
    }
    if (nIDEvent == timerDelayedSelect) {
        // Window timers repeat, so this one is stopped at its first tick. The index is cleared
        // before SetCurSel, so a request made during the selection change is not wiped.
        KillTimer(timerDelayedSelect);
        const int nIndex = m_nDelayedSelIndex;
        m_nDelayedSelIndex = -1;
        TAB_ITEM_INFO* pItem = GetItem(nIndex);
        // Items may have been removed, moved or hidden during the delay, so the index is checked
        // afresh, and the pointer must still be over that item.
        if (nIndex != m_nSelIndex && pItem != NULL && m_nVisibleCount > 0 && pItem->IsVisible()) {
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            if (HitTest(pt) == nIndex)
                SetCurSel(nIndex, true, true);
        }
        return;
    }
    Default();
}

// ---- item dragging ----

namespace {

bool EndsDragLoop(UINT message)
{
    switch (message) {
    case WM_LBUTTONUP:
    case WM_CONTEXTMENU:
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
    case WM_ACTIVATEAPP:
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
        return true;
    default:
        // The ranges take in the non-client button messages, the right and middle buttons and the
        // wheel. WM_KEYDOWN counts for every key here; the drag loop itself lets keys other than
        // Escape pass.
        return (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK) ||
               (message >= WM_RBUTTONDOWN && message <= WM_MOUSEWHEEL) || message == WM_KEYDOWN;
    }
}

// Dispatches the next message of the thread; false at WM_QUIT.
bool PumpOneMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PumpMessage() != FALSE;
    MSG msg;
    // GetMessageW answers 0 for WM_QUIT and -1 on failure; both count as the end.
    if (::GetMessageW(&msg, NULL, 0, 0) <= 0)
        return false;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

} // namespace

// Runs a modal message loop until the drag ends. Without tabExDragMarker the item changes places
// while the pointer moves; with it, a marker shows the insertion place and a single move follows
// after the loop. In the loop d is the dragged item's present index, u the item under the pointer
// and t the marked insertion index, -1 for none. Answers false when a drag is already running, the
// drag image cannot be shown or an exception was caught.
bool CExtTabWnd::TrackItemDrag(int nIndex)
{
    if (IsItemDragging())
        return false;
    const HWND hWndOwn = m_hWnd;
    try {
        const bool bMarker = (GetTabStyleEx() & tabExDragMarker) != 0;
        const bool bImage = bMarker && (GetTabStyleEx() & tabExDragImage) != 0;
        const bool bHorizontal = IsHorizontal();
        int d = nIndex;
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        CPoint ptHot(0, 0);
        CExtContentExpandWnd wndImage, wndMarker;
        HCURSOR hDragCursor = NULL;
        if (bMarker) {
            const CRect rcItem = GetItemClientRect(d);
            CPoint pt = ptCursor;
            ScreenToClient(&pt);
            // Where the pointer holds the image, kept 5 pixels from the sides and 3 from top and
            // bottom: in an item 80 wide, 2 becomes 5 and 78 becomes 75.
            ptHot.x = min<LONG>(max<LONG>(pt.x - rcItem.left, 5), rcItem.Width() - 5);
            ptHot.y = min<LONG>(max<LONG>(pt.y - rcItem.top, 3), rcItem.Height() - 3);
            if (bImage) {
                // Leaving here needs no undoing of the drag, as the capture is not yet taken and
                // m_bDragging not yet set.
                if (!wndImage.ShowExpanded(rcItem, this, kDragImageFlags))
                    return false;
            } else {
                hDragCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_TAB_DRAG));
            }
        }
        if (CExtMouseCaptureSink::GetCapture() != m_hWnd)
            CExtMouseCaptureSink::SetCapture(m_hWnd);
        // From here on the base GetHoverIndex and GetPushedIndex answer -1.
        m_bDragging = true;
        int t = -1;
        const int nCountAtStart = GetItemCount();
        CPoint ptLast = ptCursor;
        bool bQuit = false;
        while (::IsWindow(hWndOwn)) {
            if (!::WaitMessage())
                break;
            bool bEnd = false;
            MSG msg;
            // Messages are peeked without removal: those handled here are taken out by hand, the
            // others by PumpOneMessage. The queue is drained before the next WaitMessage, which
            // does not wake for messages already seen.
            while (!bEnd && ::IsWindow(hWndOwn) && ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
                if (msg.message == WM_SETCURSOR && hDragCursor != NULL) {
                    ::PeekMessageW(&msg, msg.hwnd, WM_SETCURSOR, WM_SETCURSOR, PM_REMOVE);
                    ::SetCursor(hDragCursor);
                    continue;
                }
                if (msg.message == WM_MOUSEMOVE) {
                    ::PeekMessageW(&msg, msg.hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
                    if (hDragCursor != NULL)
                        ::SetCursor(hDragCursor);
                    // The casts keep the sign, since under capture the pointer can be left of or
                    // above the client area: 0xFFFB is -5, not 65531.
                    CPoint pt((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
                    if (msg.hwnd != m_hWnd)
                        ::MapWindowPoints(msg.hwnd, m_hWnd, &pt, 1);
                    Invalidate();
                    CPoint ptScreen = pt;
                    ClientToScreen(&ptScreen);
                    if (bImage && ptScreen != ptLast && wndImage.GetSafeHwnd() != NULL) {
                        wndImage.SetWindowPos(NULL, ptScreen.x - ptHot.x, ptScreen.y - ptHot.y, 0, 0,
                                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                        wndImage.Invalidate();
                        wndImage.UpdateWindow();
                        DispatchPendingPaintMessages();
                    }
                    ptLast = ptScreen;
                    CRect rcWnd;
                    GetWindowRect(&rcWnd);
                    const int nPos = bHorizontal ? ptScreen.x : ptScreen.y;
                    const int nLow = bHorizontal ? rcWnd.left : rcWnd.top;
                    const int nHigh = bHorizontal ? rcWnd.right : rcWnd.bottom;
                    int u = -1;
                    bool bAutoScroll = false;
                    // Beyond either end of the strip, along its length, a timed scroll starts
                    // unless one is running. Its ticks reach OnTimer through PumpOneMessage, and
                    // coming back inside stops it.
                    if ((nPos < nLow || nPos >= nHigh) && m_nPendingScroll == 0) {
                        ScrollStep(nPos < nLow ? -1 : +1, true);
                        bAutoScroll = true;
                    } else {
                        if (nPos >= nLow && nPos < nHigh && m_nPendingScroll != 0) {
                            m_nPendingScroll = 0;
                            KillTimer(timerScroll);
                        }
                        u = HitTest(pt);
                    }
                    if (bMarker) {
                        int nInsert = -1;
                        CRect rcMarker(0, 0, 0, 0);
                        if (!bAutoScroll && u >= 0 && u != d) {
                            const CRect rcU = GetItemClientRect(u);
                            const bool bFarHalf = bHorizontal ? pt.x >= rcU.CenterPoint().x
                                                              : pt.y >= rcU.CenterPoint().y;
                            // The half of the item under the pointer picks the side: over item 4
                            // lying at 100..180, x = 120 inserts at 4 and x = 150 at 5.
                            nInsert = bFarHalf ? u + 1 : u;
                            rcMarker = rcU;
                            if (bHorizontal) {
                                if (bFarHalf)
                                    rcMarker.left = rcMarker.right;
                                else
                                    rcMarker.right = rcMarker.left;
                            } else {
                                if (bFarHalf)
                                    rcMarker.top = rcMarker.bottom;
                                else
                                    rcMarker.bottom = rcMarker.top;
                            }
                            // Inserting before itself or right after itself would leave the item
                            // where it is, so no marker is shown.
                            if (nInsert == d || nInsert == d + 1)
                                nInsert = -1;
                        }
                        if (nInsert < 0) {
                            wndMarker.HideExpanded();
                            t = -1;
                        } else if (nInsert != t) {
                            wndMarker.m_bVerticalMarker = bHorizontal;
                            wndMarker.ShowExpanded(rcMarker, this, kDragMarkerFlags);
                            if (bImage && wndImage.GetSafeHwnd() != NULL && wndMarker.GetSafeHwnd() != NULL) {
                                // Puts the image directly behind the marker in the window order,
                                // so that the marker stays visible.
                                wndImage.SetWindowPos(&wndMarker, 0, 0, 0, 0,
                                                      SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
                                DispatchPendingPaintMessages();
                            }
                            t = nInsert;
                        }
                    } else if (!bAutoScroll && u >= 0 && u != d && u < nCountAtStart && d < nCountAtStart) {
                        // Stops neighbours of unequal length from swapping to and fro. Say the
                        // dragged item lies at 0..40 and its neighbour at 40..160: at x = 45 they
                        // swap, and the long one, now at 0..120, is under the pointer again. As 45
                        // is still inside the remembered 40..160, nothing moves. A target two or
                        // more places away is taken regardless.
                        if (!m_rcSwap.PtInRect(pt) || abs(u - d) >= 2) {
                            int nStart = 0, nEnd = 0, nEdge = 0;
                            QueryItemSpacing(nStart, nEnd, nEdge);
                            // Read before MoveItem changes the layout, then shifted by the start
                            // spacing and the scroll position into client coordinates to match pt.
                            m_rcSwap = GetItem(u)->GetRect();
                            if (bHorizontal)
                                m_rcSwap.OffsetRect(nStart - m_nScrollPos, 0);
                            else
                                m_rcSwap.OffsetRect(0, nStart - m_nScrollPos);
                            if (MoveItem(d, u, true)) {
                                SetCurSel(u, false, false);
                                d = u;
                            } else {
                                // With no move made there is nothing to hold back, so the next
                                // mouse move may try again.
                                m_rcSwap.SetRectEmpty();
                            }
                        }
                    }
                    continue;
                }
                // Capture can be lost through a sent message, which PeekMessageW does not return,
                // so its holder is compared as well.
                const bool bEnding =
                    EndsDragLoop(msg.message) || CExtMouseCaptureSink::GetCapture() != hWndOwn;
                if (msg.message == WM_KEYDOWN && msg.wParam != VK_ESCAPE) {
                    // Keys other than Escape are dispatched and the drag goes on.
                } else if (bEnding) {
                    bEnd = true;
                }
                if (!PumpOneMessage()) {
                    bQuit = true;
                    bEnd = true;
                }
            }
            if (bEnd)
                break;
        }
        // The loop has taken WM_QUIT out of the queue; it is posted again so that the outer
        // message loop ends too.
        if (bQuit)
            ::PostQuitMessage(0);
        wndImage.HideExpanded();
        wndMarker.HideExpanded();
        if (::IsWindow(hWndOwn)) {
            if (bMarker && t >= 0) {
                // Taking the item out shifts the later places down by one: moving item 1 to
                // insertion index 4 makes its final index 3.
                if (t > d)
                    --t;
                MoveItem(d, t, false);
            }
            if (CExtMouseCaptureSink::GetCapture() == m_hWnd)
                CExtMouseCaptureSink::ReleaseCapture();
            m_nPushedCode = -1;
            m_nPushedMouseButton = -1;
            m_nStateFlags &= ~statePushTracking;
            m_ptPress = CPoint(-1, -1);
            m_nPendingScroll = 0;
            m_rcSwap.SetRectEmpty();
            KillTimer(timerScroll);
            m_nStateFlags |= stateLayoutDirty;
            InvalidateLayout(true);
            // The limit covers items removed by messages dispatched during the drag.
            if (bMarker && t >= 0)
                SetCurSel(min(t, GetItemCount() - 1), false, false);
            m_bDragging = false;
        }
    } catch (...) {
        // The loop runs under a Win32 frame: nothing may cross it.
        if (::IsWindow(hWndOwn)) {
            // Left set, the flag would make the base IsItemDragging refuse every later drag.
            m_bDragging = false;
            if (CExtMouseCaptureSink::GetCapture() == hWndOwn)
                CExtMouseCaptureSink::ReleaseCapture();
        }
        return false;
    }
    return true;
}
