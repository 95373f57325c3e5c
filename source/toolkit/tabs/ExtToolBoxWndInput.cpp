// The tool box under the user's hand: activating groups (with the classic
// mode's slide), selecting items, keys, the wheel, pressing and clicking,
// hovering, the scroll buttons, tips and the in-place text editor.
#include <algorithm>

#include "ExtKeyState.h"
#include "ExtPaintManager.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolBoxWnd.h"

// Turns mouse, key, wheel and timer messages into changes of the active group, the selected item,
// the scroll position and the open text editor. WindowProc hands a message to its handler, which
// changes item states and calls UpdateToolBox. WM_CANCELMODE is the common way back to rest:
// handlers send it to their own window before they switch, scroll or edit, and OnCancelMode drops
// the editor, the hot and pressed items and any scroll press. Focus and capture calls come back
// through WindowProc as new messages, so the order in which shared fields are reset around them
// matters.
typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA Item;

namespace {

const UINT kEditorId = 0x7FFE;
// One tool slot serves all items: it is deleted and added again for each tip.
const UINT kTipId = 1;

// A high-resolution clock in milliseconds for the slide's step timing.
double NowMs()
{
    LARGE_INTEGER freq, now;
    ::QueryPerformanceFrequency(&freq);
    ::QueryPerformanceCounter(&now);
    // The fraction is kept because a slide step is timed against 10 ms, too short for the coarse
    // system tick count.
    return (double)now.QuadPart * 1000.0 / (double)freq.QuadPart;
}

} // namespace

// ---- activating and selecting ----

bool CExtToolBoxWnd::SelectItem(Item* pItem, bool bRedraw, bool bEnsureVisible)
{
    // An open editor belongs to the old selection and layout, so it goes first, even if the call
    // then fails on NULL or the root.
    if (m_hWndEditor != NULL) {
        DestroyItemTextEditor(m_hWndEditor);
        m_hWndEditor = NULL;
    }
    if (pItem == NULL || pItem == m_pRoot)
        return false;
    // An item takes three steps: in group mode its group is expanded, the group is then activated
    // by a nested call without redraw, which also rules out the slide, and last the item's own bit
    // is set and shown.
    if (!pItem->IsGroup()) {
        Item* pGroup = pItem->m_pParent;
        if (IsGroupMode() && !ExpandGroup(pGroup, 2, false, false))
            return false;
        if (!SelectItem(pGroup, false, false))
            return false;
        pItem->ModifyState(itemSelected, 0);
        UpdateToolBox(bRedraw, bEnsureVisible);
        return true;
    }
    // The active group is the first visible group holding the active bit.
    Item* pOldActive = NULL;
    for (Item* g = m_pRoot->m_pFirstChild; g != NULL; g = g->m_pNext)
        if ((g->m_dwState & itemActive) != 0) {
            pOldActive = g;
            break;
        }
    if (pOldActive != pItem) {
        // Cleared while ModifyState runs, so that code reached from there finds no active group
        // instead of the old one.
        m_pActiveGroup = NULL;
        pItem->ModifyState(itemActive, 0);
        m_pActiveGroup = pItem;
    }
    // Hidden groups are passed over here and keep their selected item.
    if ((m_dwToolBoxStyle & tbsOneSelection) != 0 && m_pActiveGroup != NULL) {
        for (Item* g = m_pRoot->m_pFirstChild; g != NULL; g = g->m_pNext) {
            if (g == m_pActiveGroup || !g->IsItemVisible())
                continue;
            for (Item* p = g->m_pFirstChild; p != NULL; p = p->m_pNext)
                if ((p->m_dwState & itemSelected) != 0)
                    p->ModifyState(0, itemSelected);
        }
    }
    // A slide needs a visible window in the classic mode and another group to close. Calls with
    // bRedraw false, such as the nested one for an item, switch groups at once.
    if (bRedraw && pOldActive != NULL && pOldActive != pItem && m_hWnd != NULL && IsWindowVisible()
        && !IsGroupMode()) {
        // The slide: the old group closes while the new one opens, in 17
        // steps of at least 10 ms.
        const HWND hWnd = m_hWnd;
        pOldActive->m_dwState |= itemLeaving;
        // The closing group takes its scroll position along, so its content does not jump, while
        // the opening group starts at the top.
        m_nLeavingScrollPos = m_nActiveScrollPos;
        m_nLeavingScrollMax = m_nActiveScrollMax;
        m_nActiveScrollPos = 0;
        m_nSwitchPercent = 0;
        double dStepStart = NowMs();
        while (m_nSwitchPercent < 100) {
            UpdateToolBox(true, bEnsureVisible);
            // The update can run overrides that destroy the window. The handle was copied to a
            // local so that this test needs no member.
            if (!::IsWindow(hWnd))
                return false;
            UpdateWindow();
            const double dElapsed = NowMs() - dStepStart;
            // Sleep takes whole milliseconds, so the rest is rounded up: after 3.2 ms, 6.8 are
            // left, and 6.8 + 0.999 = 7.799 is cut to 7.
            if (dElapsed < 10.0)
                ::Sleep((DWORD)(10.0 - dElapsed + 0.999));
            dStepStart = NowMs();
            // Slow at first, then faster: 0, 4 ... 28 are eight steps of 4, and 32, 40 ... 96 are
            // nine steps of 8. The next value, 104, ends the loop.
            m_nSwitchPercent += m_nSwitchPercent < 32 ? 4 : 8;
        }
        // Back to "no slide" before the last UpdateToolBox, which therefore shows the finished
        // state.
        m_nSwitchPercent = -1;
        pOldActive->m_dwState &= ~itemLeaving;
        m_nLeavingScrollPos = m_nLeavingScrollMax = 0;
    }
    UpdateToolBox(bRedraw, bEnsureVisible);
    return true;
}

// Goes from the active group to its visible neighbour. Without an active group it takes the first
// visible one, whatever bPrevious says, and the item selectors rely on this to get a group to work
// in.
Item* CExtToolBoxWnd::SelectNextGroup(bool bPrevious)
{
    Item* pTarget = m_pActiveGroup != NULL ? m_pActiveGroup->GetRelatedItem(relSibling, bPrevious ? -1 : 1, true)
                                           : m_pRoot->GetRelatedItem(relFirstChild, 0, true);
    if (pTarget == NULL)
        return NULL;
    // Sent before the switch so that no editor, hot item or press is left over from the old group.
    SendMessage(WM_CANCELMODE);
    if (IsGroupMode()) {
        // The target gets its own action after the call for all groups, because that call reaches
        // the target too.
        ExpandAllGroups(1, false, false);
        ExpandGroup(pTarget, 2, false, false);
    }
    SelectItem(pTarget, true, true);
    OnItemSelChanged(NULL, pTarget);
    return m_pActiveGroup;
}

// If the target is already active it is returned without update or notification. NULL means there
// is no visible group.
Item* CExtToolBoxWnd::SelectFirstLastGroup(bool bFirst)
{
    Item* pTarget = m_pRoot->GetRelatedItem(bFirst ? relFirstChild : relLastChild, 0, true);
    if (pTarget == NULL || pTarget == m_pActiveGroup)
        return pTarget;
    SendMessage(WM_CANCELMODE);
    SelectItem(pTarget, true, true);
    OnItemSelChanged(NULL, pTarget);
    return m_pActiveGroup;
}

// Moves the selection one step from the selected item. Returns the newly selected item, the
// current one if there is nowhere to go, or NULL if the kind of group is excluded or no visible
// item exists.
Item* CExtToolBoxWnd::SelectNextItem(bool bPrevious, bool bByRow, bool bListViewOnly, bool bIconViewOnly)
{
    if (bListViewOnly && bIconViewOnly)
        return NULL;
    if (m_pActiveGroup == NULL)
        SelectNextGroup(false);
    if (m_pActiveGroup == NULL)
        return NULL;
    Item* pCurrent = m_pActiveGroup->GetSelectedChild();
    // With nothing selected, the step is counted from the first visible child.
    if (pCurrent == NULL)
        pCurrent = m_pActiveGroup->GetRelatedItem(relFirstChild, 0, true);
    if (pCurrent == NULL)
        return NULL;
    const int nStep = bPrevious ? -1 : 1;
    const bool bList = (m_pActiveGroup->m_dwState & itemListView) != 0;
    Item* pTarget = NULL;
    // In an icon view, sideways moves go item by item and end here with a target. A pTarget still
    // NULL after this block means the row step, or the list step, is yet to be made.
    if (!bList) {
        if (bListViewOnly)
            return NULL;
        if (!bByRow) {
            pTarget = pCurrent->GetRelatedItem(relSibling, nStep, true);
            if (pTarget == NULL)
                return pCurrent;
        }
    } else if (bIconViewOnly) {
        return NULL;
    }
    if (pTarget == NULL) {
        pTarget = pCurrent->GetRelatedItem(bList ? relSibling : relRow, nStep, true);
        if (pTarget == NULL || pTarget == pCurrent)
            return pCurrent;
    }
    // The related item can lie in another group, which has to become active before the item is
    // marked. Passing no redraw keeps the slide out.
    if (pTarget->m_pParent != pCurrent->m_pParent) {
        SelectItem(pTarget->m_pParent, false, false);
        if ((m_dwToolBoxStyle & tbsOneSelection) != 0)
            pCurrent->ModifyState(0, itemSelected);
    }
    pTarget->ModifyState(itemSelected, 0);
    UpdateToolBox(true, true);
    OnItemSelChanged(NULL, pTarget);
    return pTarget;
}

// A target that is already selected is returned as it is, with no scrolling into view and no
// notification.
Item* CExtToolBoxWnd::SelectFirstLastItem(bool bFirst)
{
    if (m_pActiveGroup == NULL)
        SelectNextGroup(false);
    if (m_pActiveGroup == NULL)
        return NULL;
    Item* pTarget = m_pActiveGroup->GetRelatedItem(bFirst ? relFirstChild : relLastChild, 0, true);
    if (pTarget == NULL)
        return NULL;
    if ((pTarget->m_dwState & itemSelected) != 0)
        return pTarget;
    if (!SelectItem(pTarget, true, true))
        return NULL;
    OnItemSelChanged(NULL, pTarget);
    return pTarget;
}

// The page relations of GetRelatedItem decide how far a page reaches, starting from the selected
// item or else the first visible child. NULL from them means no change and no notification.
Item* CExtToolBoxWnd::SelectItemPage(bool bPrevious)
{
    if (m_pActiveGroup == NULL)
        SelectNextGroup(false);
    if (m_pActiveGroup == NULL)
        return NULL;
    Item* pFrom = m_pActiveGroup->GetSelectedChild();
    if (pFrom == NULL)
        pFrom = m_pActiveGroup->GetRelatedItem(relFirstChild, 0, true);
    if (pFrom == NULL)
        return NULL;
    Item* pResult = pFrom->GetRelatedItem(bPrevious ? relPageUp : relPageDown, 0, true);
    if (pResult == NULL)
        return NULL;
    pResult->ModifyState(itemSelected, 0);
    UpdateToolBox(true, true);
    OnItemSelChanged(NULL, pResult);
    return pResult;
}

// ---- keys and the wheel ----

bool CExtToolBoxWnd::OnNavigationKey(UINT nVirtualKey)
{
    const bool bCtrl = IsKeyDown(VK_CONTROL);
    // bCtrl was read before the key is exchanged and is still used below. Ctrl+Tab thus becomes
    // Ctrl+Up and goes to the previous group, while Tab alone becomes Down and goes to the next
    // item.
    if ((m_dwToolBoxStyle & tbsOneSelection) != 0 && nVirtualKey == VK_TAB)
        nVirtualKey = bCtrl ? VK_UP : VK_DOWN;
    Item* pOldGroup = m_pActiveGroup;
    Item* pOldSelected = pOldGroup != NULL ? pOldGroup->GetSelectedChild() : NULL;
    switch (nVirtualKey) {
    case VK_TAB: {
        // In a pop-up window Tab is reported as not used.
        if ((GetStyle() & WS_POPUP) != 0)
            return false;
        CWnd* pParent = GetParent();
        if (pParent == NULL)
            return false;
        SendMessage(WM_CANCELMODE);
        // With lParam 0, wParam gives the direction: 0 moves to the dialog's next control, 1
        // (Shift held) to the previous one.
        pParent->SendMessage(WM_NEXTDLGCTL, IsKeyDown(VK_SHIFT) ? 1 : 0, 0);
        break;
    }
    case VK_PRIOR:
    case VK_NEXT:
        SelectItemPage(nVirtualKey == VK_PRIOR);
        break;
    case VK_HOME:
    case VK_END:
        if (bCtrl)
            SelectFirstLastGroup(nVirtualKey == VK_HOME);
        else
            SelectFirstLastItem(nVirtualKey == VK_HOME);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // The last argument limits the move to icon views, so Left and Right do nothing in a list.
        SelectNextItem(nVirtualKey == VK_LEFT, false, false, true);
        break;
    case VK_UP:
    case VK_DOWN:
        if (bCtrl)
            SelectNextGroup(nVirtualKey == VK_UP);
        else
            SelectNextItem(nVirtualKey == VK_UP, true, false, false);
        break;
    default:
        return false;
    }
    // A notification from the selectors may have destroyed the window; the key still counts as
    // used.
    if (m_hWnd == NULL)
        return true;
    // The key counts as used if the active group or its selected item has changed. Down on the
    // last item, for example, gives false when the selection stays.
    return m_pActiveGroup != pOldGroup
           || (m_pActiveGroup != NULL ? m_pActiveGroup->GetSelectedChild() : NULL) != pOldSelected;
}

// One step is the first visible item's height plus 1: items 20 pixels high give 21 down or -21 up.
// An item without a height gives 17, a group without visible items 5.
int CExtToolBoxWnd::GetGroupScrollStep(bool bUp, int nRepeatCount)
{
    (void)nRepeatCount;
    int nStep = 5;
    if (m_pActiveGroup != NULL) {
        if (Item* pFirst = m_pActiveGroup->GetRelatedItem(relFirstChild, 0, true)) {
            nStep = pFirst->m_size.cy > 0 ? pFirst->m_size.cy + 1 : 17;
        }
    }
    return bUp ? -nStep : nStep;
}

// Steps of a whole item come every 50 ms, the small 5 pixel steps of a group without visible items
// every 20 ms.
UINT CExtToolBoxWnd::GetGroupScrollDelay(bool bUp)
{
    (void)bUp;
    return m_pActiveGroup != NULL && m_pActiveGroup->GetRelatedItem(relFirstChild, 0, true) != NULL ? 50 : 20;
}

// Limits the new position to the valid range: from 30 with a step of 21 and a maximum of 40 it
// becomes 40. The next step down changes nothing and causes no update.
void CExtToolBoxWnd::ScrollGroupBy(int nStep)
{
    if (nStep == 0)
        return;
    const int nPos = std::max(0, std::min(m_nActiveScrollPos + nStep, m_nActiveScrollMax));
    if (nPos == m_nActiveScrollPos)
        return;
    m_nActiveScrollPos = nPos;
    UpdateToolBox(true, false);
}

// With Ctrl the wheel switches groups in both modes. Otherwise group mode returns false, and the
// classic mode scrolls the active group while there is room. False lets OnScrollRequest fall back
// on the scroll window.
bool CExtToolBoxWnd::OnMouseWheelScroll(UINT nKeyFlags, short nDelta, bool bNoCursorCheck)
{
    if (m_hWnd == NULL || !IsWindowVisible() || !IsWindowEnabled())
        return false;
    if (IsGroupMode() && IsScrollBarShowing())
        UpdateToolBox(false, false);
    if (!bNoCursorCheck) {
        POINT pt;
        ::GetCursorPos(&pt);
        const HWND hUnder = ::WindowFromPoint(pt);
        // The expansion pop-up lies over the hot item, so a turn above it counts as one over the
        // tool box.
        if (hUnder != m_hWnd && hUnder != m_wndContentExpand.GetSafeHwnd())
            return false;
    }
    if ((nKeyFlags & MK_CONTROL) != 0) {
        SelectNextGroup(nDelta > 0);
        return true;
    }
    if (IsGroupMode())
        return false;
    bool bUp;
    // A positive delta scrolls up. At the end of the content neither case applies, and the turn is
    // passed on.
    if (CanScrollGroup(true) && nDelta > 0)
        bUp = true;
    else if (CanScrollGroup(false) && nDelta < 0)
        bUp = false;
    else
        return false;
    const int nStep = GetGroupScrollStep(bUp, 10);
    // A step of 0, which an override may return, scrolls nothing but still uses up the turn.
    if (nStep == 0)
        return true;
    // The hot mark and its tip or pop-up would otherwise stay in place while the content moves
    // under them.
    SendMessage(WM_CANCELMODE);
    ScrollGroupBy(nStep);
    return true;
}

bool CExtToolBoxWnd::DoMouseWheelScroll(UINT nFlags, short zDelta, CPoint point)
{
    return OnScrollRequest(nFlags, zDelta, point);
}

bool CExtToolBoxWnd::OnScrollRequest(UINT nFlags, short zDelta, CPoint point)
{
    // The wheel message has already been routed to this window, so the cursor test is skipped.
    if (OnMouseWheelScroll(nFlags, zDelta, true))
        return true;
    return CExtScrollWnd::DoMouseWheelScroll(nFlags, zDelta, point);
}

// ---- hover help ----

bool CExtToolBoxWnd::CanTrackHover()
{
    // The editor covers its item, so hovering stops during an edit, and tips and pop-ups with it.
    if (m_hWndEditor != NULL)
        return false;
    return CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow(), true, true, true);
}

// A drag needs the style bit for this kind of item and a move of at least 10 pixels along one
// axis. From a press at (50, 50), (59, 59) is not yet a drag, but (60, 50) is.
bool CExtToolBoxWnd::IsItemDragStart(Item* pItem, POINT ptPress, POINT ptCurrent)
{
    if (pItem == NULL)
        return false;
    const DWORD dwNeeded = pItem->IsGroup() ? tbsDragCaptions : tbsDragItems;
    if ((m_dwToolBoxStyle & dwNeeded) == 0)
        return false;
    return std::abs(ptCurrent.x - ptPress.x) >= 10 || std::abs(ptCurrent.y - ptPress.y) >= 10;
}

// Gives the new hot item one kind of help: the expansion pop-up if its content needs it, else a
// tool tip if one is needed, else nothing.
void CExtToolBoxWnd::UpdateItemTip(Item* pOldHot, Item* pNewHot)
{
    if (m_hWnd == NULL)
        return;
    const bool bTips = (m_dwToolBoxStyle & tbsAnyTips) != 0 && m_wndToolTip.GetSafeHwnd() != NULL;
    bool bShown = false;
    if (pNewHot != NULL && CanTrackHover()) {
        CRect rcItem = GetItemRect(pNewHot);
        const CRect rcFull = rcItem;
        if (!pNewHot->IsGroup()) {
            // An item can be scrolled partly or wholly out of view, so the tip's area is cut to
            // what shows. rcFull keeps the whole rectangle for the pop-up, and captions are not
            // cut.
            const CRect rcClip = IsGroupMode() ? GetViewRectNow() : m_rcActiveContent;
            rcItem.IntersectRect(&rcItem, &rcClip);
        }
        // An item with no visible part leaves bShown false, so the clean-up below takes its
        // course.
        if (!rcItem.IsRectEmpty()) {
            bShown = true;
            const bool bExpand = pNewHot->IsContentExpandNeeded();
            const bool bTip = pNewHot->IsToolTipNeeded();
            if (bExpand) {
                CRect rcExpanded = rcFull;
                // Makes the pop-up at least as wide as the measured item: with left 10, right 90
                // and a width of 120, right becomes 130.
                rcExpanded.right = std::max(rcExpanded.right, rcExpanded.left + (LONG)pNewHot->m_size.cx);
                m_wndContentExpand.ShowExpanded(rcExpanded, this, 0x84F);
            }
            if (bTips) {
                if (bExpand || !bTip) {
                    m_wndToolTip.DelTool(this, kTipId);
                    CancelToolTips();
                } else {
                    // The tool still carries the previous item's text and rectangle, so it is
                    // replaced rather than reused.
                    m_wndToolTip.DelTool(this, kTipId);
                    m_wndToolTip.AddTool(this, pNewHot->GetText(), &rcItem, kTipId);
                }
            }
            if (!bExpand && m_wndContentExpand.GetSafeHwnd() != NULL)
                m_wndContentExpand.HideExpanded();
        }
    }
    if (!bShown) {
        if (bTips && pOldHot != NULL) {
            m_wndToolTip.DelTool(this, kTipId);
            CancelToolTips();
        }
        if (m_wndContentExpand.GetSafeHwnd() != NULL)
            m_wndContentExpand.HideExpanded();
    }
    // In a floating mini frame the frame is redrawn shortly afterwards, by the one-shot timer.
    CWnd* pFrame = GetParentFrame();
    if (pFrame != NULL && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        SetTimer(timerFrameRedraw, 1, NULL);
}

// ---- the mouse ----

void CExtToolBoxWnd::FocusWindow()
{
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        SetFocus();
}

// Begins a press on an item or on a scroll button. Both take the capture, so that the release
// arrives here even if it happens outside the window.
void CExtToolBoxWnd::OnLButtonDown(CPoint pt)
{
    if (m_hWndEditor != NULL) {
        POINT ptScreen;
        ::GetCursorPos(&ptScreen);
        // A press inside the editor leaves the edit running.
        if (::WindowFromPoint(ptScreen) == m_hWndEditor)
            return;
    }
    // Taking the focus comes before the editor is destroyed below, because an editor that loses
    // the focus to this window stores its text.
    if (::GetFocus() != m_hWnd)
        FocusWindow();
    if (m_hWndEditor != NULL) {
        DestroyItemTextEditor(m_hWndEditor);
        m_hWndEditor = NULL;
    }
    m_ptPress = CPoint(-1, -1);
    if (Item* pItem = HitTest(pt)) {
        // A press still on record, whose release never came, loses its bit before the new one
        // replaces it.
        if (m_pPressedItem != NULL) {
            m_pPressedItem->ModifyState(0, itemPressed);
        } else if ((pItem->m_dwState & (itemSelected | itemActive)) != 0) {
            // A press on something already selected or active tries to edit its text. The cancel
            // has to come first, since OnCancelMode destroys whatever editor m_hWndEditor names.
            // If no editor can be made, the press goes on as usual.
            SendMessage(WM_CANCELMODE);
            m_hWndEditor = CreateItemTextEditor(pItem);
            if (m_hWndEditor != NULL)
                return;
        }
        m_pPressedItem = pItem;
        m_ptPress = pt;
        pItem->ModifyState(itemPressed, 0);
        SetCapture();
        UpdateToolBox(true, false);
        return;
    }
    bool bUp;
    // The held and over bits are set together, so the first timer tick already scrolls; the press
    // itself does not.
    if (m_rcDownButton.PtInRect(pt) && CanScrollGroup(false)) {
        m_nWindowFlags |= wndDownButtonHeld | wndOverDownButton;
        bUp = false;
    } else if (m_rcUpButton.PtInRect(pt) && CanScrollGroup(true)) {
        m_nWindowFlags |= wndUpButtonHeld | wndOverUpButton;
        bUp = true;
    } else {
        return;
    }
    m_nRepeatCount = 0;
    UpdateToolBox(true, false);
    SetCapture();
    SetTimer(timerScrollRepeat, GetGroupScrollDelay(bUp), NULL);
}

void CExtToolBoxWnd::OnLButtonUp(CPoint pt)
{
    // The press opened the editor, so its release is not a click.
    if (m_hWndEditor != NULL)
        return;
    if ((m_nWindowFlags & (wndUpButtonHeld | wndDownButtonHeld)) != 0) {
        KillTimer(timerScrollRepeat);
        // Cleared before ReleaseCapture, because WM_CAPTURECHANGED would take a held bit for a
        // press cut short and cancel it.
        m_nWindowFlags &= ~(wndUpButtonHeld | wndDownButtonHeld | wndOverUpButton | wndOverDownButton);
        m_nRepeatCount = 0;
        UpdateToolBox(true, false);
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return;
    }
    if (m_pPressedItem != NULL) {
        Item* pItem = m_pPressedItem;
        m_pPressedItem = NULL;
        pItem->ModifyState(0, itemPressed);
        const HWND hWnd = m_hWnd;
        // A click counts only if the button is released on the item on which it was pressed.
        if (HitTest(pt) == pItem) {
            if (IsGroupMode() && pItem->IsGroup()) {
                // In group mode a click on a caption changes only its expansion; it does not
                // select the group or call OnItemClick.
                ExpandGroup(pItem, 3, true, !IsScrollBarShowing());
            } else {
                SelectItem(pItem, true, true);
                OnItemClick(pItem);
                // An override of OnItemClick may destroy the window, and no member may be touched
                // after that.
                if (!::IsWindow(hWnd))
                    return;
            }
        } else {
            UpdateToolBox(true, false);
        }
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_ptPress = CPoint(-1, -1);
        return;
    }
    Item* pItem = HitTest(pt);
    // Reached when no press is on record. No editor is opened while another group is still
    // closing.
    if (pItem != NULL && m_pLeavingGroup == NULL && (pItem->m_dwState & (itemSelected | itemActive)) != 0) {
        SendMessage(WM_CANCELMODE);
        m_hWndEditor = CreateItemTextEditor(pItem);
    }
}

void CExtToolBoxWnd::OnLButtonDblClk(CPoint pt)
{
    if (Item* pItem = HitTest(pt)) {
        SendMessage(WM_CANCELMODE);
        m_hWndEditor = CreateItemTextEditor(pItem);
    }
}

void CExtToolBoxWnd::OnMouseMove(CPoint pt)
{
    // Ignored during an edit and during a slide, when the groups move with every step.
    if (m_hWndEditor != NULL || m_nSwitchPercent >= 0)
        return;
    if (m_pPressedItem != NULL) {
        if (IsItemDragStart(m_pPressedItem, m_ptPress, pt)) {
            // Both values are copied because WM_CANCELMODE resets the members, and the drag call
            // still needs them.
            const CPoint ptPress = m_ptPress;
            Item* pItem = m_pPressedItem;
            m_ptPress = CPoint(-1, -1);
            SendMessage(WM_CANCELMODE);
            OnItemDragStart(pItem, ptPress, pt);
        }
        return;
    }
    if ((m_nWindowFlags & (wndUpButtonHeld | wndDownButtonHeld)) != 0 || !CanTrackHover())
        return;
    Item* pItem = HitTest(pt);
    if (pItem == m_pHotItem)
        return;
    if (pItem != NULL) {
        const bool bHadHot = m_pHotItem != NULL;
        pItem->ModifyState(itemHot, 0);
        UpdateToolBox(true, false);
        // The timer is started when the first item becomes hot; moving on to another item leaves
        // it running.
        if (!bHadHot)
            SetTimer(timerHover, 50, NULL);
    } else if (m_pHotItem != NULL) {
        m_pHotItem->ModifyState(0, itemHot);
        // With no item under the cursor, the cancel also takes down the tip and the pop-up.
        SendMessage(WM_CANCELMODE);
    }
}

void CExtToolBoxWnd::OnTimer(UINT_PTR nId)
{
    switch (nId) {
    case timerHover: {
        if (m_pHotItem == NULL) {
            KillTimer(timerHover);
            return;
        }
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // The item stays hot while the cursor is on its visible part. A running press keeps it hot
        // wherever the cursor is, since the capture still delivers the release.
        const bool bStill = (GetViewRectNow().PtInRect(pt) && HitTest(pt) == m_pHotItem) || m_pPressedItem != NULL
                            || (m_nWindowFlags & (wndUpButtonHeld | wndDownButtonHeld)) != 0;
        if (!bStill) {
            KillTimer(timerHover);
            SendMessage(WM_CANCELMODE);
        }
        return;
    }
    case timerScrollRepeat: {
        const bool bUp = (m_nWindowFlags & wndUpButtonHeld) != 0;
        if ((m_nWindowFlags & (wndUpButtonHeld | wndDownButtonHeld)) == 0)
            return;
        // A new layout during the press can take the buttons away, and the press then has to end.
        if (m_rcUpButton.IsRectEmpty() || m_rcDownButton.IsRectEmpty()) {
            KillTimer(timerScrollRepeat);
            SendMessage(WM_CANCELMODE);
            return;
        }
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const CRect& rcHeld = bUp ? m_rcUpButton : m_rcDownButton;
        const BYTE nOver = bUp ? wndOverUpButton : wndOverDownButton;
        if (rcHeld.PtInRect(pt)) {
            // Back on the button, the first tick only marks it again and scrolling resumes with
            // the next. Leaving it pauses the scrolling and starts the repeat count afresh.
            if ((m_nWindowFlags & nOver) != 0) {
                const int nStep = GetGroupScrollStep(bUp, m_nRepeatCount);
                m_nRepeatCount++;
                ScrollGroupBy(nStep);
            } else {
                m_nWindowFlags |= nOver;
                Invalidate();
            }
        } else if ((m_nWindowFlags & nOver) != 0) {
            m_nWindowFlags &= ~nOver;
            m_nRepeatCount = 0;
            Invalidate();
        }
        return;
    }
    case timerFrameRedraw:
        KillTimer(timerFrameRedraw);
        RedrawWindow(NULL, NULL, RDW_FRAME | RDW_INVALIDATE);
        return;
    default:
        // Other ids are offered to the animations, and what they do not use gets the default
        // handling.
        if (!OnAnimationTimer((UINT)nId))
            Default();
    }
}

// Brings every kind of interaction back to rest. Each part is tested first, so calling it when
// nothing is going on only takes down hover help.
void CExtToolBoxWnd::OnCancelMode()
{
    bool bChanged = false;
    bool bHadCapture = false;
    if (m_hWndEditor != NULL) {
        DestroyItemTextEditor(m_hWndEditor);
        m_hWndEditor = NULL;
        bChanged = true;
    }
    if (m_pHotItem != NULL) {
        Item* pHot = m_pHotItem;
        pHot->ModifyState(0, itemHot);
        m_pHotItem = NULL;
        bChanged = true;
    }
    if (m_pPressedItem != NULL) {
        Item* pPressed = m_pPressedItem;
        // Cleared before the capture is released below, like the held bits, so that
        // WM_CAPTURECHANGED finds nothing to cancel and does not lead back here.
        m_pPressedItem = NULL;
        pPressed->ModifyState(0, itemPressed);
        bChanged = bHadCapture = true;
    }
    if ((m_nWindowFlags & (wndUpButtonHeld | wndDownButtonHeld | wndOverUpButton | wndOverDownButton)) != 0) {
        m_nRepeatCount = 0;
        m_nWindowFlags &= ~(wndUpButtonHeld | wndDownButtonHeld | wndOverUpButton | wndOverDownButton);
        KillTimer(timerScrollRepeat);
        bChanged = bHadCapture = true;
    }
    if ((m_dwToolBoxStyle & tbsAnyTips) != 0 && m_wndToolTip.GetSafeHwnd() != NULL)
        m_wndToolTip.DelTool(this, kTipId);
    CancelToolTips();
    if (m_wndContentExpand.GetSafeHwnd() != NULL)
        m_wndContentExpand.HideExpanded();
    m_ptPress = CPoint(-1, -1);
    if (bChanged) {
        // Released only if a press was running and the capture is still here, as another window
        // may have taken it meanwhile.
        if (bHadCapture && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // Only brings the layout up to date; the timer set next invalidates the window and its
        // frame.
        UpdateToolBox(false, false);
        SetTimer(timerFrameRedraw, 1, NULL);
    }
}

// ---- messages ----

BOOL CExtToolBoxWnd::PreTranslateMessage(MSG* pMsg)
{
    // The tip control learns of mouse messages only through RelayEvent, so they are passed on
    // before other handling can use them up.
    if ((m_dwToolBoxStyle & tbsAnyTips) != 0 && m_wndToolTip.GetSafeHwnd() != NULL)
        m_wndToolTip.RelayEvent(pMsg);
    return CExtScrollWnd::PreTranslateMessage(pMsg);
}

LRESULT CExtToolBoxWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Before the window goes away or scrolls, the hot mark and the animations end. The bit is
    // cleared directly in m_dwState, so no ModifyState override runs at this point.
    if (nMsg == WM_DESTROY || nMsg == WM_NCDESTROY || nMsg == WM_HSCROLL || nMsg == WM_VSCROLL) {
        if (m_pHotItem != NULL) {
            m_pHotItem->m_dwState &= ~itemHot;
            m_pHotItem = NULL;
        }
        for (int i = 0; i < GetAnimationClientCount(); i++) {
            CExtAnimationClient* pAC = GetAnimationClient(i);
            StopClientAnimation(pAC);
            pAC->GetAnimationImage(false).Empty();
            pAC->GetAnimationImage(true).Empty();
        }
    }
    // The casts to short keep the sign, since captured mouse messages can carry negative
    // coordinates: 0xFFFB becomes -5.
    const auto point = [lParam] { return CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)); };
    switch (nMsg) {
    case WM_NOTIFY: {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr != NULL && pHdr->hwndFrom == m_wndToolTip.GetSafeHwnd() && pHdr->code == TTN_SHOW)
            m_wndToolTip.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        break;
    }
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW: {
        const LRESULT lResult = CExtScrollWnd::WindowProc(nMsg, wParam, lParam);
        if (m_hWnd != NULL && IsWindowVisible()) {
            // A hot item, a press or an editor belongs to the old positions, so it is dropped
            // before the new layout. Merely showing the window does not ask for the selection to
            // be scrolled into view.
            SendMessage(WM_CANCELMODE);
            UpdateToolBox(true, nMsg != WM_SHOWWINDOW);
        }
        return lResult;
    }
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(point());
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(point());
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(point());
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(point());
        return 0;
    case WM_CANCELMODE:
        CExtScrollWnd::WindowProc(nMsg, wParam, lParam);
        OnCancelMode();
        return 0;
    case WM_CAPTURECHANGED:
    case WM_KILLFOCUS:
    case WM_ACTIVATEAPP: {
        const LRESULT lResult = CExtScrollWnd::WindowProc(nMsg, wParam, lParam);
        bool bCancel = m_pPressedItem != NULL || m_pHotItem != NULL
                       || (m_nWindowFlags & (wndUpButtonHeld | wndDownButtonHeld)) != 0;
        // lParam names the window that gains the capture; taking it again is not losing it.
        if (nMsg == WM_CAPTURECHANGED && (HWND)lParam == m_hWnd)
            bCancel = false;
        // This replaces the test above: being deactivated cancels in any state, being activated
        // does not.
        if (nMsg == WM_ACTIVATEAPP)
            bCancel = wParam == 0;
        if (nMsg == WM_KILLFOCUS) {
            const HWND hNew = (HWND)wParam;
            // Focus that goes to a child of this window, as when the text editor opens, leaves the
            // hover and the press alone.
            if (hNew != NULL && (::IsChild(m_hWnd, hNew) || (m_hWndEditor != NULL && ::IsChild(m_hWndEditor, hNew))))
                bCancel = false;
        }
        if (bCancel && m_hWnd != NULL)
            SendMessage(WM_CANCELMODE);
        return lResult;
    }
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_KEYDOWN:
        OnNavigationKey((UINT)wParam);
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move between its controls.
        return DLGC_WANTARROWS;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // The editor was placed from its item's rectangle at the time it opened, so it is closed
        // before the content moves.
        if (m_hWndEditor != NULL) {
            DestroyItemTextEditor(m_hWndEditor);
            m_hWndEditor = NULL;
        }
        const LRESULT lResult = CExtScrollWnd::WindowProc(nMsg, wParam, lParam);
        UpdateToolBox(false, false);
        if (m_hWnd != NULL && IsWindowVisible()) {
            CalcLayout(false, 0);
            Invalidate(FALSE);
        }
        return lResult;
    }
    default:
        // The expansion pop-up asks for its content: the hot item paints itself into the given DC
        // and rectangle. 1 reports that it was painted, 0 that there was no hot item or no DC.
        if (nMsg == CExtContentExpandWnd::g_nMsgPaintItemContent) {
            auto* pData = reinterpret_cast<CExtContentExpandWnd::PAINT_ITEM_CONTENT_DATA*>(wParam);
            if (m_pHotItem == NULL || pData == NULL || pData->m_pDC == NULL)
                return 0;
            m_pHotItem->Paint(*pData->m_pDC, pData->m_rcExpandedItem);
            return 1;
        }
        break;
    }
    return CExtScrollWnd::WindowProc(nMsg, wParam, lParam);
}

// ---- in-place editing ----

bool CExtToolBoxWnd::EditItemText(Item* pItem)
{
    if (pItem == NULL || pItem == m_pRoot || m_hWnd == NULL || !IsWindowVisible())
        return false;
    // The order matters: the cancel closes an earlier editor, focus and selection settle next, and
    // the new editor is placed last, on the updated layout.
    SendMessage(WM_CANCELMODE);
    FocusWindow();
    if (!pItem->IsGroup()) {
        if ((pItem->m_dwState & itemSelected) == 0)
            pItem->ModifyState(itemSelected, 0);
        UpdateToolBox(true, true);
    } else {
        UpdateToolBox(true, false);
    }
    m_hWndEditor = CreateItemTextEditor(pItem);
    return m_hWndEditor != NULL;
}

HWND CExtToolBoxWnd::CreateItemTextEditor(Item* pItem)
{
    // Both bits have to be set, so a hidden item is refused as well as one that is not editable.
    if (pItem == NULL || m_hWnd == NULL || (pItem->m_dwState & (itemEditable | itemVisible)) != (itemEditable | itemVisible))
        return NULL;
    // Captions pass. An item has to belong to the active group and be shown in a list, so icon
    // views offer no editing.
    if (!pItem->IsGroup() && !(pItem->m_pParent == m_pActiveGroup && pItem->IsListViewItem()))
        return NULL;
    if ((m_nWindowFlags & wndLayoutDue) != 0)
        CalcLayout(false, 0);
    CRect rc = GetItemRect(pItem);
    rc.DeflateRect(3, 2);
    CExtPaintManager* pPM = CExtScrollWnd::GetPaintManager();
    const CExtCmdIcon& icon = pItem->GetIcon();
    int nIconWidth = icon.IsEmpty() ? 0 : icon.GetSize().cx;
    if (pPM != NULL && nIconWidth > 0)
        nIconWidth = pPM->ScaleDpi(nIconWidth, 0);
    // The editor covers the text only and starts after the icon: one that scales to 24 pixels
    // moves the left edge by 27.
    if (nIconWidth > 0)
        rc.left += nIconWidth + 3;
    const CRect rcView = GetViewRectNow();
    // Moves a partly hidden rectangle into view as a whole: 90 to 110 in a view that ends at 100
    // becomes 80 to 100. What still sticks out is cut off below.
    if (rc.top < rcView.top)
        rc.OffsetRect(0, rcView.top - rc.top);
    else if (rc.bottom > rcView.bottom)
        rc.OffsetRect(0, rcView.bottom - rc.bottom);
    rc.top = std::max(rc.top, rcView.top);
    rc.left = std::max(rc.left, rcView.left);
    rc.right = std::min(rc.right, rcView.right);
    // With 9 pixels or less in either direction there is no room to type, and no editor is made.
    if (rc.Width() <= 9 || rc.Height() <= 9)
        return NULL;
    // The editor object belongs to its own window and is deleted in PostNcDestroy, so nothing here
    // may delete it.
    CItemTextEditWnd* pEditor = new CItemTextEditWnd(pItem);
    if (!pEditor->Create(rc, this, kEditorId))
        return NULL;
    CFont* pFont = pItem->GetFont();
    HFONT hFont = pFont != NULL ? (HFONT)pFont->GetSafeHandle() : NULL;
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    pEditor->SendMessage(WM_SETFONT, (WPARAM)hFont, 0);
    pEditor->SetWindowText(pItem->GetText());
    // Only the handle is used after this, because showing and focusing can already end the edit,
    // and pEditor would then point to a deleted object.
    const HWND hEditor = pEditor->m_hWnd;
    pEditor->ShowWindow(SW_SHOW);
    if (::IsWindow(hEditor))
        ::SetFocus(hEditor);
    return ::IsWindow(hEditor) ? hEditor : NULL;
}

void CExtToolBoxWnd::DestroyItemTextEditor(HWND hWndEditor)
{
    if (hWndEditor != NULL && ::IsWindow(hWndEditor))
        ::DestroyWindow(hWndEditor);
}

// Accepts the text in any case. m_hWndEditor is cleared here, so the tool box counts as not
// editing by the time the text is stored and shown.
bool CExtToolBoxWnd::OnItemTextEditEnd(Item* pItem, bool bCommit)
{
    (void)pItem, (void)bCommit;
    if (m_hWndEditor != NULL && ::IsWindow(m_hWndEditor))
        ::PostMessageW(m_hWndEditor, WM_CLOSE, 0, 0);
    m_hWndEditor = NULL;
    return true;
}

BOOL CExtToolBoxWnd::CItemTextEditWnd::Create(const RECT& rc, CExtToolBoxWnd* pToolBox, UINT nID)
{
    if (!CEdit::Create(WS_CHILD | ES_AUTOHSCROLL, rc, pToolBox, nID)) {
        delete this;
        return FALSE;
    }
    return TRUE;
}

void CExtToolBoxWnd::CItemTextEditWnd::EndEdit(bool bCommit)
{
    if (m_bEnding)
        return;
    m_bEnding = true;
    CExtToolBoxWnd* pToolBox = GetToolBox();
    const HWND hWnd = m_hWnd;
    if (bCommit && pToolBox != NULL) {
        // The question comes before the text is read, so an override that returns false leaves the
        // item unchanged.
        if (pToolBox->OnItemTextEditEnd(m_pItem, true)) {
            CString strText;
            GetWindowText(strText);
            m_pItem->SetText(strText);
            pToolBox->UpdateToolBox(true, false);
        }
        if (::GetFocus() != pToolBox->m_hWnd)
            pToolBox->FocusWindow();
    } else if (pToolBox != NULL && pToolBox->m_hWndEditor == hWnd) {
        // When the text is discarded, the member is cleared only if it still names this editor.
        pToolBox->m_hWndEditor = NULL;
    }
    // Has to be the last step, since destroying the window also deletes this object.
    if (::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

LRESULT CExtToolBoxWnd::CItemTextEditWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CExtToolBoxWnd* pToolBox = GetToolBox();
    switch (nMsg) {
    case WM_KILLFOCUS: {
        const LRESULT lResult = CEdit::WindowProc(nMsg, wParam, lParam);
        // The text is kept only if the focus goes to the tool box; any other window discards it.
        // The object may be gone after this call, so only the local result is used.
        EndEdit(pToolBox != NULL && (HWND)wParam == pToolBox->m_hWnd);
        return lResult;
    }
    case WM_ACTIVATEAPP:
        if (wParam == 0) {
            EndEdit(false);
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        // Without this a dialog would use Tab, Enter and Escape itself, and they would not arrive
        // as WM_KEYDOWN.
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_TAB:
            // Moving the focus can end the edit and delete this object, so only the return
            // follows.
            if (pToolBox != NULL && pToolBox->GetParent() != NULL)
                pToolBox->GetParent()->SendMessage(WM_NEXTDLGCTL, IsKeyDown(VK_SHIFT) ? 1 : 0, 0);
            return 0;
        case VK_RETURN:
            EndEdit(true);
            return 0;
        case VK_ESCAPE:
            // The focus goes back to the tool box, which keeps the text.
            if (pToolBox != NULL)
                pToolBox->FocusWindow();
            return 0;
        case VK_HOME:
        case VK_END:
            // Home and End alone move the caret in the text. With Ctrl they end the edit, as the
            // arrow keys below do.
            if (!IsKeyDown(VK_CONTROL))
                break;
            [[fallthrough]];
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN: {
            // Copied before EndEdit deletes this object. The key is then sent on, so Down stores
            // the text and moves the selection in the tool box in one go.
            const HWND hToolBox = pToolBox != NULL ? pToolBox->m_hWnd : NULL;
            EndEdit(true);
            if (hToolBox != NULL && ::IsWindow(hToolBox))
                ::SendMessageW(hToolBox, WM_KEYDOWN, wParam, lParam);
            return 0;
        }
        default:
            break;
        }
        break;
    case WM_CHAR:
        // These characters follow key presses already handled above and must not reach the edit
        // control as typed input.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)
            return 0;
        break;
    default:
        break;
    }
    return CEdit::WindowProc(nMsg, wParam, lParam);
}

void CExtToolBoxWnd::CItemTextEditWnd::PostNcDestroy()
{
    CEdit::PostNcDestroy();
    // This is the last call MFC makes on a window object, so it can be deleted here.
    delete this;
}
