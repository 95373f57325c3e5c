// Which item of a popup menu is highlighted: selecting and deselecting,
// opening and closing sub-menus at once or after their delays, scrolling a
// menu cut to its screen, expanding a menu with hidden items, resizing it
// from its gripper, and the menu timers that drive the delayed actions.
#include <algorithm>

#include "AfxFrameWnd.h"
#include "ExtMenuPaintManager.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtPopupMenuLife.h"
#include "ExtPopupMenuSite.h"
#include "ExtPopupMenuWnd.h"

namespace {

using popup_menu_life::HasWindow;
using popup_menu_life::MenuLife;

// A DC the code paints on but does not own.
class BorrowedDC : public CDC {
public:
    explicit BorrowedDC(HDC hDC) { Attach(hDC); }
    // CDC's destructor deletes a DC that is still attached. Detaching first leaves the handle
    // valid for the ReleaseDC call in RepaintNow.
    ~BorrowedDC() override { Detach(); }
};

const UINT kIdleMessagePrompt = 0xE001;
const UINT kMsgSetMessageString = 0x0362;

bool IsAnyMenuAnimating() { return CExtPopupMenuWnd::GetSite().IsAnimating(); }

// The framework's prompt of a system command; the idle prompt for others.
UINT SystemCommandPrompt(UINT nCmdId)
{
    switch (nCmdId) {
    case SC_SIZE: return 0xEF00;
    case SC_MOVE: return 0xEF01;
    case SC_MINIMIZE: return 0xEF02;
    case SC_MAXIMIZE: return 0xEF03;
    case SC_NEXTWINDOW: return 0xEF04;
    case SC_PREVWINDOW: return 0xEF05;
    case SC_CLOSE: return 0xEF06;
    case SC_RESTORE: return 0xEF12;
    case SC_TASKLIST: return 0xEF13;
    default: return kIdleMessagePrompt;
    }
}

// Shows the prompt of the id in the status bar of the window's frame: the
// frame shows the string of the id (or its idle text) on WM_SETMESSAGESTRING.
void SetStatusPrompt(HWND hWnd, UINT nPromptId)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return;
    // Finds the frame in three ways. A window known to MFC that is not a frame uses its parent
    // frame, or itself if it has none. A foreign child window uses its root window. Anything else
    // is taken as the frame itself.
    HWND hWndFrame = hWnd;
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
        if (!pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            if (CFrameWnd* pFrame = pWnd->GetParentFrame())
                hWndFrame = pFrame->GetSafeHwnd();
    } else if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
        hWndFrame = ::GetAncestor(hWnd, GA_ROOT);
    }
    if (hWndFrame != NULL)
        ::SendMessageW(hWndFrame, kMsgSetMessageString, nPromptId, 0);
}

// Closes a sub-menu at once, without its fade-out.
void CloseSubMenuNow(CExtPopupMenuWnd* pSub, int& nFadeOutSteps)
{
    // The callers pass the sub-menu's own m_nFadeOutSteps by reference. The value is -1 during the
    // close, which skips the fade-out, and is put back only if the object still exists, since
    // otherwise the reference points into freed memory.
    const int nKept = nFadeOutSteps;
    nFadeOutSteps = -1;
    MenuLife life(pSub);
    pSub->CloseMenuTree(false);
    if (!life.Died() || CExtPopupMenuWnd::IsMenuAlive(pSub))
        nFadeOutSteps = nKept;
}

} // namespace

// Both delays are in milliseconds, as they go straight to SetTimer.
UINT CExtPopupMenuWnd::g_nSubMenuOpenDelay = 300;
UINT CExtPopupMenuWnd::g_nSubMenuCloseDelay = 300;
// Upper limit, in pixels, of one scroll step per tick of timerScroll.
int CExtPopupMenuWnd::g_nMaxScrollStep = 400;

// Puts the selection, scrolling and resizing state back to its start values. It neither repaints
// nor stops running timers, and cached item rectangles are left as they are.
void CExtPopupMenuWnd::ResetSelectionState()
{
    m_nCurIndex = -1;
    m_nPendingItemIndex = -1;
    m_nLastMouseItem = -1;
    m_bDelayedClose = false;
    m_nExpandHoverCounter = 0;
    m_nScrollPos = 0;
    m_nScrollStep = 5;
    m_nScrollDirection = 0;
    m_bResizing = false;
    m_bTipsSuppressed = false;
    m_sKeyTipText.Empty();
    for (int i = 0; i < GetItemCount(); ++i)
        m_arrItems[i].SetFlag1(MENUITEMDATA::f1Hot, false);
}

// The cached rectangles depend on the scroll position, so they are emptied whenever it changes.
// SelectItem and the scroll timer do this; without it, painting and hit tests would use the old
// places.
void CExtPopupMenuWnd::ClearItemRectCache()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        ::SetRectEmpty(&m_arrItems[i].m_rcCacheBasic);
        ::SetRectEmpty(&m_arrItems[i].m_rcCacheRow);
    }
}

// Compares pointers without following them, so it can be asked about a sub-menu that may already
// be gone. NULL gives -1, which keeps items whose child is NULL from matching.
int CExtPopupMenuWnd::FindSubMenuItemIndex(const CExtPopupMenuWnd* pSubMenu) const
{
    if (pSubMenu == NULL)
        return -1;
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_arrItems[i].IsPopup() && m_arrItems[i].m_pWndChild == pSubMenu)
            return i;
    return -1;
}

// Matches by address, not by content: a copy of an item is not found and gives -1.
int CExtPopupMenuWnd::FindItemIndex(const MENUITEMDATA* pItem) const
{
    if (pItem == NULL)
        return -1;
    for (int i = 0; i < GetItemCount(); ++i)
        if (&m_arrItems[i] == pItem)
            return i;
    return -1;
}

// Sends this object to the source menu's receiver. True means that the message was delivered, not
// that the receiver did anything with it; its answer is whatever it leaves in m_nFlags.
bool CExtPopupMenuWnd::ItemCoveringNotificationData::Notify()
{
    CExtPopupMenuWnd* pMenu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, m_pSource);
    if (pMenu == NULL)
        return false;
    HWND hWndReceiver = pMenu->GetCommandTargetHwnd();
    if (hWndReceiver == NULL || !::IsWindow(hWndReceiver))
        return false;
    ::SendMessageW(hWndReceiver, g_nMsgItemCoveringNotification, (WPARAM)this, 0);
    return true;
}

// Tells the receiver that an item is highlighted, left, or waiting for its sub-menu to open.
// Nothing is sent in help or customize mode.
void CExtPopupMenuWnd::NotifyItemCovering(int nKind, int nIndex, bool bOpens, bool bSelectsFirst)
{
    if (IsHelpMode(NULL, 0, 0) || IsCustomizeMode())
        return;
    ItemCoveringNotificationData data;
    data.m_pSource = this;
    data.m_nKind = nKind;
    data.m_nItemIndex = nIndex;
    data.m_nFlags = (BYTE)((bOpens ? ItemCoveringNotificationData::flagOpensSubMenu : 0) |
                           (bSelectsFirst ? ItemCoveringNotificationData::flagSelectsFirst : 0));
    // The receiver may close the menu, hence the test before a member is written. The answer
    // replaces the previous one, so tips stay suppressed only until a later notification comes
    // back without the flag.
    if (data.Notify() && IsMenuAlive(this))
        m_bTipsSuppressed = (data.m_nFlags & ItemCoveringNotificationData::flagSuppressTips) != 0;
}

// The window whose status bar shows the prompts: the menu window's owner,
// else the command receiver.
static HWND PromptWindowOf(const CExtPopupMenuWnd* pMenu)
{
    if (HasWindow(pMenu))
        if (HWND hWndOwner = ::GetWindow(pMenu->m_hWnd, GW_OWNER))
            return hWndOwner;
    return pMenu->GetCommandTargetHwnd();
}

// Paints at once instead of waiting for WM_PAINT. While the opening animation runs it just
// invalidates the window, so that the finished menu is not drawn over an animation frame.
static void RepaintNow(CExtPopupMenuWnd* pMenu)
{
    if (!HasWindow(pMenu) || !::IsWindowVisible(pMenu->m_hWnd))
        return;
    if (!pMenu->IsAnimationFinished()) {
        ::InvalidateRect(pMenu->m_hWnd, NULL, FALSE);
        return;
    }
    if (HDC hDC = ::GetDC(pMenu->m_hWnd)) {
        {
            // The inner block makes the wrapper detach before the DC is released.
            BorrowedDC dc(hDC);
            pMenu->PaintPopup(dc, true);
        }
        ::ReleaseDC(pMenu->m_hWnd, hDC);
    }
}

// Moves the highlight to an item and, if asked, opens its sub-menu. The steps run in a fixed
// order: drop the old item, notify, close other sub-menus, scroll into view, prompt, repaint,
// open. Many of them can run outside code, so life is checked after them and the method returns at
// once if the menu is gone.
void CExtPopupMenuWnd::SelectItem(int nIndex, bool bOpenSubMenu, bool bRepaint, bool bSelectFirst,
                                  bool bKeepOtherSubMenus)
{
    MenuLife life(this);
    // An index past the end is treated as "no item", which leaves just the deselection to do.
    if (nIndex >= GetItemCount())
        nIndex = -1;
    // Selecting the current item again skips the deselection and the notification but still runs
    // the rest. This is how the open timer opens the sub-menu of an item that is already
    // highlighted.
    if (nIndex != m_nCurIndex) {
        DeselectCurrentItem(false, true, bKeepOtherSubMenus);
        if (life.Died())
            return;
        m_nCurIndex = nIndex;
        if (nIndex < 0)
            return;
        NotifyItemCovering(ItemCoveringNotificationData::kindHighlighted, nIndex, bOpenSubMenu, bSelectFirst);
        if (life.Died())
            return;
    }
    if (nIndex < 0)
        return;
    // With bKeepOtherSubMenus set, the others stay open here, and the one just left is closed
    // later by its own delay timer.
    if (!bKeepOtherSubMenus && bOpenSubMenu) {
        for (int i = 0; i < GetItemCount(); ++i) {
            if (i == nIndex)
                continue;
            MENUITEMDATA& other = m_arrItems[i];
            if (other.IsPopup() && HasWindow(other.m_pWndChild)) {
                CloseSubMenuNow(other.m_pWndChild, other.m_pWndChild->m_nFadeOutSteps);
                if (life.Died())
                    return;
            }
        }
        // The sub-menu is being opened now, so a delayed opening still pending must not fire
        // afterwards.
        if (m_hWnd != NULL)
            ::KillTimer(m_hWnd, timerSubMenuOpen);
    }
    // The receiver may have removed items during the calls above, so the index is checked again
    // before it is used.
    if (nIndex >= GetItemCount())
        return;
    MENUITEMDATA* pItem = &m_arrItems[nIndex];
    bool bHighlighted = false;
    // An item that merely leads to a sub-menu can be highlighted in any state. One that also has a
    // command must be enabled, like a plain item.
    const bool bCanHighlight =
        pItem->IsPopup() ? (pItem->GetCmd() == NULL || pItem->IsEnabled()) : pItem->IsEnabled();
    if (bCanHighlight && pItem->IsDisplayed()) {
        bHighlighted = true;
        pItem->SetFlag1(MENUITEMDATA::f1Hot, true);
        if (m_bScrollable && m_hWnd != NULL) {
            // The band between the scroll buttons (and above the expand
            // button) shows the item whole.
            const CRect M = GetBorderMargins();
            const CRect rcClient = GetAnimationRect();
            int nBandTop = rcClient.top + M.top, nBandBottom = rcClient.bottom - M.bottom;
            const CRect rcUp = GetItemRect(areaScrollUp), rcDown = GetItemRect(areaScrollDown);
            if (!rcUp.IsRectEmpty())
                nBandTop = rcUp.bottom;
            if (!rcDown.IsRectEmpty())
                nBandBottom = rcDown.top;
            if (m_bHasHiddenItems) {
                const CRect rcExpand = GetItemRect(areaExpand);
                // The expand button can lie higher than the scroll-down button, so the smaller
                // edge wins.
                if (!rcExpand.IsRectEmpty())
                    nBandBottom = std::min(nBandBottom, (int)rcExpand.top);
            }
            const CRect rcItem = GetItemRect(nIndex, false);
            // Scrolls by just as much as is needed. With the band ending at 200, an item ending at
            // 230 and a position of -10, the new position is -40, which moves the item up by 30.
            int nPos = m_nScrollPos;
            if (rcItem.bottom > nBandBottom)
                nPos -= rcItem.bottom - nBandBottom;
            else if (rcItem.top < nBandTop)
                nPos += nBandTop - rcItem.top;
            // Keeps the position between the minimum and 0, so the first item cannot be pulled
            // below the top nor the last one too far up.
            nPos = std::max(GetMinScrollPos(), std::min(nPos, 0));
            if (nPos != m_nScrollPos) {
                m_nScrollPos = nPos;
                ClearItemRectCache();
            }
        }
        UINT nPrompt = kIdleMessagePrompt;
        // Sub-menus, separators and ids that are zero or negative as an int keep the idle prompt.
        if (!pItem->IsPopup() && !pItem->IsSeparator() && (int)pItem->m_nCmdID > 0) {
            nPrompt = pItem->m_nCmdID;
            // Ids in this range are system commands and have prompts of their own. SC_MOVE,
            // 0xF010, becomes 0xEF01, while an id the switch does not list falls back to the idle
            // prompt.
            if (nPrompt >= 0xF000 && nPrompt <= 0xF1EF)
                nPrompt = SystemCommandPrompt(nPrompt);
        }
        SetStatusPrompt(PromptWindowOf(this), nPrompt);
        if (life.Died())
            return;
        // Fetched again because the status message ran outside code, which may have made the item
        // array move its elements.
        pItem = &m_arrItems[nIndex];
    } else {
        SetStatusPrompt(PromptWindowOf(this), kIdleMessagePrompt);
        if (life.Died())
            return;
    }
    if (bRepaint)
        RepaintNow(this);
    bool bOpened = false;
    if (bOpenSubMenu && bHighlighted && pItem->IsPopup() && pItem->m_pWndChild != NULL && m_hWnd != NULL) {
        CExtPopupMenuWnd* pSub = pItem->m_pWndChild;
        if (!IsCustomizeMode())
            ReleaseInput();
        // The sub-menu must not cover the item, so its rectangle, widened over the left area, is
        // passed as the area to keep clear. The two corners are converted to screen coordinates
        // and the sub-menu is offered the item's top right corner.
        CRect rcExclude = GetItemRect(nIndex, true);
        rcExclude.left -= m_nLeftAreaWidth;
        ::ClientToScreen(m_hWnd, (POINT*)&rcExclude.left);
        ::ClientToScreen(m_hWnd, (POINT*)&rcExclude.right);
        const CPoint pt(rcExclude.right, rcExclude.top);
        // A sub-menu that already has a window is shown and repainted in place rather than created
        // a second time.
        if (HasWindow(pSub)) {
            if (!::IsWindowVisible(pSub->m_hWnd))
                ::SetWindowPos(pSub->m_hWnd, NULL, 0, 0, 0, 0,
                               SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            RepaintNow(pSub);
            bOpened = true;
        } else {
            ShowItemKeyTips(false);
            // The parent link is set before opening, because PaintCombinedParentItem finds the
            // item through it.
            if (pSub->m_pWndParentMenu == NULL)
                pSub->m_pWndParentMenu = this;
            // The mask lets just some of this menu's tracking flags pass on to the sub-menu. The
            // item's index travels as the cookie and comes back to PaintCombinedParentItem.
            bOpened = pSub->ShowMenuWindow(GetTrackFlags() & 0x2101600, pt.x, pt.y, &rcExclude,
                                           (LPVOID)(INT_PTR)nIndex, &PaintCombinedParentItem, false);
            if (life.Died())
                return;
        }
        if (bOpened && IsMenuAlive(pSub)) {
            if (bSelectFirst && pSub->GetItemCount() > 0 && HasWindow(pSub)) {
                const int nFirst = pSub->GetNextItem(navFirst);
                // The first item is highlighted without opening its own sub-menu, so one action
                // does not open a chain of menus. During an animation the repaint is left out.
                if (nFirst >= 0)
                    pSub->SelectItem(nFirst, false, !IsAnyMenuAnimating(), true);
                if (life.Died())
                    return;
            }
            RepaintNow(this);
        }
    }
    if (m_hWnd != NULL) {
        ::KillTimer(m_hWnd, timerAutoExpand);
        // Restarted with every selection that gets this far, so the delay counts from the last
        // one. It applies to a root menu that still hides items and has no sub-menu opened just
        // now; a delay of 0 turns it off.
        if (!bOpened && m_bTopLevel && m_pWndParentMenu == NULL && m_bHasHiddenItems && !m_bExpanded && g_nAutoExpandDelay > 0)
            ::SetTimer(m_hWnd, timerAutoExpand, (UINT)g_nAutoExpandDelay, NULL);
    }
}

// Takes the highlight off the current item and closes its sub-menu, at once or after
// g_nSubMenuCloseDelay. The last part runs even when nothing was selected, so the status bar and
// key tips are reset in that case too.
void CExtPopupMenuWnd::DeselectCurrentItem(bool bRepaint, bool bHideTips, bool bDelayedClose)
{
    MenuLife life(this);
    if (!IsCustomizeMode() && bHideTips) {
        HideTips();
        if (life.Died())
            return;
    }
    // The row is invalidated while the index is still known. The bounds test also covers
    // m_nCurIndex holding the hit code of a button rather than an item.
    if (m_nCurIndex >= 0 && m_nCurIndex < GetItemCount() && HasWindow(this)) {
        const CRect rc = GetItemRect(m_nCurIndex, false);
        ::InvalidateRect(m_hWnd, &rc, FALSE);
    }
    if (m_nCurIndex >= 0) {
        const int nOld = m_nCurIndex;
        if (nOld < GetItemCount())
            m_arrItems[nOld].SetFlag1(MENUITEMDATA::f1Hot, false);
        HideInplaceEdit(nOld);
        NotifyItemCovering(ItemCoveringNotificationData::kindLeft, nOld);
        if (life.Died())
            return;
        // Cleared after the receiver has been told, so during the notification the menu still
        // reports the old item as current.
        m_nCurIndex = -1;
        if (nOld < GetItemCount()) {
            MENUITEMDATA& item = m_arrItems[nOld];
            CExtPopupMenuWnd* pSub = item.IsPopup() ? item.m_pWndChild : NULL;
            if (pSub != NULL) {
                // A sub-menu already waiting to close is closed now instead of getting a second
                // delay.
                if (!bDelayedClose || pSub->m_bDelayedClose || !HasWindow(pSub)) {
                    if (HasWindow(pSub)) {
                        CloseSubMenuNow(pSub, pSub->m_nFadeOutSteps);
                        if (life.Died())
                            return;
                    }
                } else {
                    // The timer belongs to the sub-menu's window, so it is the sub-menu that
                    // closes itself in OnSelectionTimer. ScheduleItemExpand can still call this
                    // off by clearing the flag.
                    pSub->m_bDelayedClose = true;
                    ::SetTimer(pSub->m_hWnd, timerSubMenuClose, g_nSubMenuCloseDelay, NULL);
                }
            }
        }
    }
    SetStatusPrompt(PromptWindowOf(this), kIdleMessagePrompt);
    if (life.Died())
        return;
    if (bRepaint)
        RepaintNow(this);
    ShowItemKeyTips(true);
    if (life.Died())
        return;
    if (m_hWnd != NULL)
        ::KillTimer(m_hWnd, timerAutoExpand);
}

// Called as the mouse moves over items. If the item's sub-menu is already open it is kept and
// bDone becomes true; otherwise the delayed opening is started. An index of -1 just cancels a
// pending opening, which StartScrolling, ExpandMenu and the scroll timer rely on.
void CExtPopupMenuWnd::ScheduleItemExpand(int nIndex, bool& bDone)
{
    bDone = false;
    MenuLife life(this);
    if (nIndex >= 0 && nIndex < GetItemCount()) {
        MENUITEMDATA& item = m_arrItems[nIndex];
        CExtPopupMenuWnd* pSub = item.IsPopup() ? item.m_pWndChild : NULL;
        if (HasWindow(pSub)) {
            // The mouse came back to the item of an open sub-menu.
            for (int i = 0; i < GetItemCount(); ++i) {
                MENUITEMDATA& other = m_arrItems[i];
                if (i != nIndex && other.IsPopup() && HasWindow(other.m_pWndChild)) {
                    CloseSubMenuNow(other.m_pWndChild, other.m_pWndChild->m_nFadeOutSteps);
                    if (life.Died())
                        return;
                }
            }
            // Closing the other sub-menus may have taken this one down as well.
            if (!IsMenuAlive(pSub) || !HasWindow(pSub))
                return;
            // Clearing the flag and stopping the timer withdraws the delayed close that
            // DeselectCurrentItem set up when the mouse left the item.
            pSub->m_bDelayedClose = false;
            ::KillTimer(pSub->m_hWnd, timerSubMenuClose);
            // A separate guard for the sub-menu, which can vanish while this menu lives on.
            MenuLife subLife(pSub);
            pSub->DeselectCurrentItem(true, false, false);
            if (!subLife.Died()) {
                RepaintNow(pSub);
                pSub->TakeInput();
            }
            if (life.Died())
                return;
            m_nPendingItemIndex = -1;
            if (m_hWnd != NULL)
                ::KillTimer(m_hWnd, timerExpandHover);
            // The highlight is moved by hand. DeselectCurrentItem would close the sub-menu of the
            // item being left, which may be the very one to keep.
            if (m_nCurIndex >= 0 && m_nCurIndex < GetItemCount())
                m_arrItems[m_nCurIndex].SetFlag1(MENUITEMDATA::f1Hot, false);
            m_nCurIndex = nIndex;
            m_arrItems[nIndex].SetFlag1(MENUITEMDATA::f1Hot, true);
            RepaintNow(this);
            bDone = true;
            return;
        }
    }
    if (nIndex != m_nPendingItemIndex && m_nPendingItemIndex >= 0 && m_hWnd != NULL)
        ::KillTimer(m_hWnd, timerSubMenuOpen);
    if (nIndex < 0) {
        m_nPendingItemIndex = -1;
        return;
    }
    // Moving about within the same item does not restart the timer, so the sub-menu opens after
    // one delay even if the mouse keeps moving.
    if (nIndex == m_nPendingItemIndex)
        return;
    m_nPendingItemIndex = nIndex;
    NotifyItemCovering(ItemCoveringNotificationData::kindOpenDelay, nIndex);
    if (life.Died() || m_hWnd == NULL)
        return;
    ::KillTimer(m_hWnd, timerAutoExpand);
    ::SetTimer(m_hWnd, timerSubMenuOpen, g_nSubMenuOpenDelay, NULL);
}

// Starts the repeated scrolling when the mouse is on a scroll button. True means the hit code was
// handled, even if the menu was closed on the way, so the caller must not take it as proof that
// the menu still exists.
bool CExtPopupMenuWnd::StartScrolling(int nHitCode)
{
    if (nHitCode != areaScrollUp && nHitCode != areaScrollDown)
        return false;
    if (!HasWindow(this))
        return false;
    MenuLife life(this);
    bool bDone = false;
    ScheduleItemExpand(-1, bDone);
    DeselectCurrentItem(false, true, false);
    if (life.Died())
        return true;
    // The button's hit code is kept as the current index, and the scroll timer clears it again.
    m_nCurIndex = nHitCode;
    ::InvalidateRect(m_hWnd, NULL, FALSE);
    m_nScrollStep = 5;
    ::SetTimer(m_hWnd, timerScroll, 50, NULL);
    if (!IsCustomizeMode())
        TakeInput();
    return true;
}

// Shows the hidden items: lays the menu out again, resizes and re-animates its window if the size
// has changed, and then tells the receiver.
void CExtPopupMenuWnd::ExpandMenu()
{
    MenuLife life(this);
    bool bDone = false;
    ScheduleItemExpand(-1, bDone);
    HideTips();
    if (life.Died())
        return;
    // Nothing has been changed up to here, so a later request can still expand the menu.
    if (IsAnyMenuAnimating())
        return;
    // Both are read before the new layout, which replaces the size they are compared with.
    const bool bHadLayeredShadow = m_ctrlShadow.GetSafeHwnd() != NULL;
    const CSize sizeOld = m_sizeContent;
    m_bExpanded = true;
    UpdateDisplayedItems();
    RecalcLayout();
    // A menu without a window of its own needs no resizing, so the receiver is told right after
    // the layout.
    if (!HasWindow(this)) {
        if (HWND hWndReceiver = GetCommandTargetHwnd())
            if (::IsWindow(hWndReceiver))
                ::SendMessageW(hWndReceiver, g_nMsgNotifyMenuExpanded, 0, (LPARAM)this);
        return;
    }
    if (m_sizeContent == sizeOld) {
        ::UpdateWindow(m_hWnd);
    } else {
        CRect rcOld;
        ::GetWindowRect(m_hWnd, &rcOld);
        ::SetWindowRgn(m_hWnd, NULL, FALSE);
        // Without a layered shadow the window is hidden first, so that the window behind can
        // repaint the area before the menu is shown in its new size.
        if (!bHadLayeredShadow)
            ::ShowWindow(m_hWnd, SW_HIDE);
        POINT ptCentre = rcOld.CenterPoint();
        if (HWND hWndBehind = ::WindowFromPoint(ptCentre)) {
            HWND hWndTop = ::GetAncestor(hWndBehind, GA_ROOT);
            CRect rcBehind, rcMeet;
            // The window found under the old centre is updated at once only if it is a different
            // top-level window that really overlaps the old place.
            if (hWndTop != NULL && hWndTop != m_hWnd && ::GetWindowRect(hWndTop, &rcBehind) &&
                rcMeet.IntersectRect(&rcBehind, &rcOld))
                ::UpdateWindow(hWndTop);
        }
        if (life.Died())
            return;
        ReleaseAnimationResources();
        m_nAnimationState &= ~animStateFinished;
        const CRect rcNew = CalcWindowRect();
        if (life.Died())
            return;
        // If one edge stayed where it was, the shadow window is kept; when both the top and the
        // bottom have moved it is destroyed.
        if (rcNew.top != rcOld.top && rcNew.bottom != rcOld.bottom && m_ctrlShadow.GetSafeHwnd() != NULL)
            m_ctrlShadow.DestroyWindow();
        if (m_hRgnWindow != NULL) {
            // SetWindowRgn takes over the region it is given, so it gets a copy and m_hRgnWindow
            // stays the menu's own. A copy that could not be filled is deleted here.
            HRGN hRgnCopy = ::CreateRectRgn(0, 0, 0, 0);
            if (hRgnCopy != NULL && ::CombineRgn(hRgnCopy, m_hRgnWindow, NULL, RGN_COPY) != ERROR)
                ::SetWindowRgn(m_hWnd, hRgnCopy, FALSE);
            else if (hRgnCopy != NULL)
                ::DeleteObject(hRgnCopy);
        }
        m_nAnimationState |= animStateFinished;
        m_nOpenSound = 1;
        m_nAnimationKind = g_bMenuExpandAnimation ? animExpand : animOneFrame;
        BeginOpenAnimation();
        if (life.Died())
            return;
        // When no animation comes about, a single frame is used instead, so the opening still runs
        // through BeginOpenAnimation.
        if (m_nAnimationKind == animNone) {
            m_nAnimationKind = animOneFrame;
            BeginOpenAnimation();
            if (life.Died())
                return;
        }
        if (m_bScrollable || HasTearOffCaption())
            RecalcLayout();
        ::SetWindowPos(m_hWnd, NULL, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if (life.Died())
            return;
    }
    if (HWND hWndReceiver = GetCommandTargetHwnd())
        if (::IsWindow(hWndReceiver))
            ::SendMessageW(hWndReceiver, g_nMsgNotifyMenuExpanded, 0, (LPARAM)this);
}

// Lets the thread dispatch one message; false (the quit posted again) on
// WM_QUIT.
static bool PumpOneMessage()
{
    MSG msg;
    // An empty queue is not an end: the caller goes on with its loop.
    if (!::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE))
        return true;
    // The quit message is posted again so that the outer message loop sees it too and the program
    // can end.
    if (msg.message == WM_QUIT) {
        ::PostQuitMessage((int)msg.wParam);
        return false;
    }
    CWinThread* pThread = AfxGetThread();
    if (pThread == NULL || !pThread->PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

// Runs a message loop of its own until the button is released, a key is pressed or the menu goes
// away. The call returns when resizing is over, and the menu may be gone by then.
void CExtPopupMenuWnd::TrackResize(CPoint ptStartScreen, bool bVerticalOnly)
{
    if (!HasWindow(this))
        return;
    MenuLife life(this);
    const HWND hWnd = m_hWnd;
    DeselectCurrentItem(true, true, false);
    if (life.Died())
        return;
    TakeInput();
    ShowItemKeyTips(false);
    if (life.Died())
        return;
    const bool bHadLayeredShadow = m_ctrlShadow.GetSafeHwnd() != NULL;
    const CSize sizeMin = GetMinResizeSize(), sizeMax = GetMaxResizeSize();
    CRect rcClient, rcWindow;
    ::GetClientRect(hWnd, &rcClient);
    ::GetWindowRect(hWnd, &rcWindow);
    const CSize sizeClientStart = rcClient.Size();
    // Sizes are reckoned for the client area, while SetWindowPos wants the whole window, so this
    // difference is added back below.
    const CSize sizeFrame(rcWindow.Width() - rcClient.Width(), rcWindow.Height() - rcClient.Height());
    CSize sizeLast = sizeClientStart;
    m_bResizing = true;
    ::SetCapture(hWnd);
    while (m_bResizing && ::IsWindow(hWnd) && IsMenuAlive(this)) {
        ::WaitMessage();
        MSG msg;
        // Messages are looked at without being removed. The cases below decide whether to take one
        // out, leave it in the queue or hand it to PumpOneMessage.
        while (m_bResizing && ::PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            if (!::IsWindow(hWnd) || !IsMenuAlive(this))
                break;
            switch (msg.message) {
            case WM_MOUSEMOVE: {
                ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
                POINT pt;
                ::GetCursorPos(&pt);
                // The size comes from the distance to the start point, not from the last move, so
                // clamping leaves no error behind. From 200 by 300, a pointer moved by (30, -20)
                // gives 230 by 280, or 200 by 280 if bVerticalOnly is set.
                CSize size(sizeClientStart.cx + (bVerticalOnly ? 0 : pt.x - ptStartScreen.x),
                           sizeClientStart.cy + pt.y - ptStartScreen.y);
                size.cx = std::max(sizeMin.cx, std::min(size.cx, sizeMax.cx));
                size.cy = std::max(sizeMin.cy, std::min(size.cy, sizeMax.cy));
                // Many moves end in the same size once it is clamped, and they would only cause
                // flicker.
                if (size == sizeLast)
                    break;
                sizeLast = size;
                // The shadow window fits the old size, so it is destroyed before the resize and
                // created anew after it.
                if (m_ctrlShadow.GetSafeHwnd() != NULL)
                    m_ctrlShadow.DestroyWindow();
                ::SetWindowPos(hWnd, NULL, 0, 0, size.cx + sizeFrame.cx, size.cy + sizeFrame.cy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
                if (bHadLayeredShadow && UseLayeredShadow())
                    m_ctrlShadow.CreateShadow(this, PM()->GetMenuShadowSize());
                UpdateDisplayedItems();
                RecalcLayout();
                ::RedrawWindow(hWnd, NULL, NULL, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
                MSG msgPaint;
                // Paint messages are dispatched right here, so the menu follows the pointer while
                // more mouse moves are waiting.
                while (::PeekMessageW(&msgPaint, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
                    ::DispatchMessageW(&msgPaint);
                break;
            }
            case WM_ACTIVATEAPP:
            case WM_CANCELMODE:
                // The message stays in the queue, so the normal loop handles it after this one has
                // ended.
                m_bResizing = false;
                break;
            case WM_KEYDOWN:
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
            case WM_MBUTTONUP:
            case WM_NCLBUTTONUP:
            case WM_NCRBUTTONUP:
            case WM_NCMBUTTONUP:
                ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
                // The message that ends the resizing is taken out of the queue, so the click or
                // key does not also act on the menu.
                m_bResizing = false;
                break;
            default:
                if (!PumpOneMessage())
                    m_bResizing = false;
                break;
            }
        }
    }
    // The flag is a member, so it is written only if the object has survived the loop.
    if (IsMenuAlive(this))
        m_bResizing = false;
    // The capture may have passed to another window meanwhile, and that one must keep it.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
}

// Handles the timers of this file and returns true for them; false leaves the id to the caller.
// Several cases can close the menu, so true does not mean that it still exists.
bool CExtPopupMenuWnd::OnSelectionTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case timerSubMenuClose:
        ::KillTimer(m_hWnd, timerSubMenuClose);
        // The flag is the real condition: if the mouse came back in time it has been cleared, and
        // a tick that was already queued does nothing.
        if (m_bDelayedClose) {
            m_bDelayedClose = false;
            CloseSubMenuNow(this, m_nFadeOutSteps);
        }
        return true;
    case timerSubMenuOpen: {
        // The timer is left running here, so the opening is tried again on the next tick once the
        // animation is over.
        if (IsAnyMenuAnimating())
            return true;
        ::KillTimer(m_hWnd, timerSubMenuOpen);
        if (GetSite().IsClosing())
            return true;
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        // The pending index is taken and cleared before SelectItem runs, so a new wait can be
        // scheduled from within that call.
        const int nPending = m_nPendingItemIndex;
        m_nPendingItemIndex = -1;
        if (nPending >= 0 && nPending < GetItemCount()) {
            POINT pt;
            ::GetCursorPos(&pt);
            ::ScreenToClient(m_hWnd, &pt);
            // The sub-menu opens only if the mouse is still over the item's row; otherwise the
            // wait has lapsed.
            if (GetItemRect(nPending, false).PtInRect(pt))
                SelectItem(nPending, true, true);
        }
        return true;
    }
    case timerScroll: {
        MenuLife life(this);
        bool bDone = false;
        ScheduleItemExpand(-1, bDone);
        if (m_nCurIndex >= 0)
            DeselectCurrentItem(true, true, false);
        if (life.Died())
            return true;
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        m_nScrollStep = std::min(m_nScrollStep, g_nMaxScrollStep);
        // Scrolling up raises the position towards 0 and scrolling down lowers it towards the
        // minimum. Off both buttons the direction is 0, which stops the timer below.
        if (GetItemRect(areaScrollUp).PtInRect(pt))
            m_nScrollDirection = m_nScrollStep;
        else if (GetItemRect(areaScrollDown).PtInRect(pt))
            m_nScrollDirection = -m_nScrollStep;
        else
            m_nScrollDirection = 0;
        // With a step of 5, position -12 goes to -7, then -2, and then to 3, which is cut to 0 and
        // ends the scrolling.
        int nPos = m_nScrollPos + m_nScrollDirection;
        bool bStop = false;
        if (nPos <= 0) {
            const int nMin = GetMinScrollPos();
            if (nPos < nMin) {
                nPos = nMin;
                bStop = true;
            }
            if (m_nScrollDirection == 0)
                bStop = true;
        } else {
            nPos = 0;
            bStop = true;
        }
        m_nScrollPos = nPos;
        if (bStop) {
            ::KillTimer(m_hWnd, timerScroll);
            // The step goes back to its start value, so the next scrolling begins slowly again.
            m_nScrollStep = 5;
            m_nScrollDirection = 0;
            if (m_nCurIndex == areaScrollUp || m_nCurIndex == areaScrollDown)
                m_nCurIndex = -1;
        }
        ClearItemRectCache();
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        return true;
    }
    case timerExpandHover: {
        if (m_nExpandHoverCounter >= 1500) {
            ::KillTimer(m_hWnd, timerExpandHover);
            m_nExpandHoverCounter = 0;
            POINT pt;
            ::GetCursorPos(&pt);
            ::ScreenToClient(m_hWnd, &pt);
            if (m_bHasHiddenItems && !m_bExpanded && !IsAnyMenuAnimating() && HitTest(pt) == areaExpand)
                ExpandMenu();
            return true;
        }
        // Counts in steps of 50 and treats a start value of 0 or 1 alike. From 0 it reaches 1500
        // on the 30th tick, and the 31st one expands the menu if the mouse is on the expand
        // button.
        m_nExpandHoverCounter = (m_nExpandHoverCounter < 2 ? 0 : m_nExpandHoverCounter) + 50;
        return true;
    }
    case timerAutoExpand: {
        if (m_nCurIndex >= 0 && m_nCurIndex < GetItemCount()) {
            const MENUITEMDATA& item = m_arrItems[m_nCurIndex];
            // An open sub-menu means the user is busy in it, and expanding would move the item it
            // hangs on. The timer is stopped, and a later SelectItem can start it again.
            if (item.IsPopup() && HasWindow(item.m_pWndChild)) {
                ::KillTimer(m_hWnd, timerAutoExpand);
                return true;
            }
        }
        ::KillTimer(m_hWnd, timerAutoExpand);
        ExpandMenu();
        return true;
    }
    default:
        return false;
    }
}
