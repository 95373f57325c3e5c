// The ribbon bar's tabs: selecting a tab replaces the group row by the new
// tab's groups (with the tab buttons' change animation), a tab button's
// click shows its tab or, on a minimized ribbon, its page in a popup, and
// the wheel over an expanded ribbon steps through the tabs.
#include "ExtRibbonBar.h"

#include "ExtCustomizeArchiveObjects.h"
#include "ExtDWM.h"
#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonGroup.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPopupMenuWnd.h"

#include <memory>

namespace {

// The tab buttons' animation events of a tab change.
enum : INT { animOldTabBefore = 3, animNewTabBefore = 2, animOldTabAfter = 5, animNewTabAfter = 4 };
const UINT kTabPressedOrChecked = CExtBarButton::stylePressed | CExtBarButton::styleChecked;
const UINT kPagePopupTrackFlags = 0x188900;

// Holds a tab's animation client and paints its look for the event now;
// a tab that has not painted an animation yet joins the bar's site first.
void BeginTabAnimation(CExtAnimationSite* pSite, CExtBarButton* pTab, INT eAPT)
{
    // Must be paired with EndTabAnimation on the same tab, which resumes what is suspended here.
    // SelectTabPage replaces the groups between the two calls, so the first paints the look before
    // the change and the second the look after it.
    if (pTab->GetAnimationSite() == NULL)
        pTab->SetAnimationSite(pSite);
    pTab->SuspendAnimation();
    pTab->SetAnimationRect(pTab->GetRect());
    pTab->PaintNow(false, eAPT);
}

void EndTabAnimation(CExtBarButton* pTab, INT eAPT)
{
    pTab->SetAnimationRect(pTab->GetRect());
    pTab->PaintNow(true, eAPT);
    pTab->ResumeAnimation();
}

} // namespace

// Returns the position among the tab collection's nodes, which is what SelectTabPage expects, or
// -1 for null, for a button without a tab page node and for a node outside a tab collection.
int CExtRibbonBar::FindTabIndex(CExtBarButton* pTabButton)
{
    CExtCustomizeCmdTreeNode* pNode = pTabButton != NULL ? pTabButton->GetCmdNode(false) : NULL;
    if (pNode == NULL || !pNode->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeTabPage)))
        return -1;
    CExtCustomizeCmdTreeNode* pParent = pNode->GetParentNode();
    if (pParent == NULL || !pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeTabPageCollection)))
        return -1;
    return pParent->GetNodeIndex(pNode);
}

// Returns the window that was laid out, so that PlaceQatb can repaint its non-client area, or null
// when there is none. Without a parent frame, RepositionBars over the whole id range makes the
// direct parent arrange its bars.
CWnd* CExtRibbonBar::RecalcParentLayout()
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    if (CFrameWnd* pFrame = GetParentFrame()) {
        pFrame->RecalcLayout();
        return pFrame;
    }
    CWnd* pParent = GetParent();
    if (pParent != NULL)
        pParent->RepositionBars(0, 0xFFFF, 0);
    return pParent;
}

// A negative index selects no tab and leaves the group row empty. True means the requested tab is
// selected, including when it already was; in that case no hook runs and nothing is rebuilt.
bool CExtRibbonBar::SelectTabPage(int nIndex, bool bAnimate)
{
    CExtRibbonNodeTabPageCollection* pTabs = GetTabPageCollectionNode();
    if (pTabs == NULL || pTabs->GetNodeCount() == 0)
        return false;
    const int nOld = pTabs->GetSelectedPageIndex();
    if (nIndex == nOld || (nIndex < 0 && nOld < 0))
        return true;
    // With three tabs the valid indexes are 0 to 2, so 3 is refused, as is a stored selection that
    // no longer fits the collection.
    if (nIndex >= pTabs->GetNodeCount() || nOld >= pTabs->GetNodeCount())
        return false;

    // Open menus and tracking end before the group buttons go, because they may belong to one of
    // those buttons.
    CExtToolControlBar::BroadcastMenuClosed();
    CExtToolControlBar::CancelAllTracking();
    CExtPopupMenuWnd::CloseTrackedMenus();
    ResetLayoutCache();

    // The button the keyboard mode has selected: it may not outlive the
    // change (a group's button goes with its tab).
    CExtBarButton* pKeyboardButton = NULL;
    bool bKeyboardButtonGoes = false;
    if (IsHotItemMode() && GetHotItemIndex() >= 0)
        pKeyboardButton = GetButton(GetHotItemIndex());
    if (pKeyboardButton != NULL) {
        // Compared before the change: a new button may take a gone one's
        // address.
        CExtBarButton* pTop = pKeyboardButton;
        // The selected button may sit deep inside a group, while only top-level groups are in the
        // group list, so the test is made on its outermost parent.
        while (pTop->GetParentButton() != NULL)
            pTop = pTop->GetParentButton();
        bKeyboardButtonGoes = FindGroupButton(pTop) >= 0;
    }
    CExtBarButton* pOldTab = nOld >= 0 ? GetTabButton(nOld) : NULL;
    CExtBarButton* pNewTab = nIndex >= 0 ? GetTabButton(nIndex) : NULL;

    // The hook can still refuse here: neither the selection nor the buttons have changed yet,
    // though open menus are already closed.
    if (!OnTabPageSelecting(nOld, nIndex, bAnimate))
        return false;
    // Without the page popup a minimized ribbon has nowhere to show the groups, so selecting a tab
    // expands it. The flag is kept because the parent's layout has to wait until the new groups
    // exist.
    const bool bExpanding = !IsPagePopupOnMinimized() && !IsRibbonExpanded();
    if (bExpanding)
        SetRibbonExpanded(true, false);
    for (int i = 0; i < GetTabButtonCount(); i++) {
        CExtBarButton* pTab = GetTabButton(i);
        if (pTab == NULL || pTab == pNewTab)
            continue;
        pTab->SetHover(false);
        pTab->ModifyStyle(0, kTabPressedOrChecked);
    }
    // A button selected by keyboard rules out the old tab's held animation; that tab's hover is
    // switched on and off at the end instead.
    const bool bHoldOld = bAnimate && pOldTab != NULL && pKeyboardButton == NULL;
    const bool bHoldNew = bAnimate && pNewTab != NULL;
    if (bHoldOld)
        BeginTabAnimation(this, pOldTab, animOldTabBefore);
    if (bHoldNew)
        BeginTabAnimation(this, pNewTab, animNewTabBefore);

    // The selection changes before the new buttons are created. The loop takes entry 0 out of the
    // list on each pass, even when the bar no longer knows the button, so it is certain to end,
    // and no list entry outlives its button.
    pTabs->SetSelectedPageIndex(nIndex);
    while (GetGroupButtonCount() > 0) {
        CExtBarButton* pGroup = GetGroupButton(0);
        m_arrGroupButtons.RemoveAt(0);
        const int nButton = GetButtonIndex(pGroup);
        if (nButton >= 0)
            RemoveButton(nButton, false);
    }
    if (nIndex >= 0) {
        CExtRibbonNode* pPage = DYNAMIC_DOWNCAST(CExtRibbonNode, pTabs->ElementAt(nIndex));
        if (pPage != NULL) {
            if (GetSafeHwnd() != NULL)
                pPage->SyncWithWindowProfile(GetSafeHwnd(), true);
            // The tab's groups; its tab button is there already.
            pPage->CreateButtons(this, NULL, false);
        }
    }
    RecalcLevelRange();

    if (pKeyboardButton != NULL) {
        // A button that went with its group gets -1 without a lookup, because its pointer is no
        // longer valid. One that stays is looked up again, since removing and creating groups can
        // shift its index.
        const int nKeyboardIndex = bKeyboardButtonGoes ? -1 : GetButtonIndex(pKeyboardButton);
        if (nKeyboardIndex >= 0) {
            SetHotItemIndex(nKeyboardIndex);
        } else {
            if (IsKeyTipsModeOn())
                HideKeyTips();
            LeaveHotItemMode(false);
        }
    }
    // The new buttons get their command state before the layout and the first paint.
    if (GetSafeHwnd() != NULL)
        CExtControlBar::DoUpdateCmdUI(this, true);
    SetResetPending(true);
    RecalcButtonsLayout();
    // An expanded ribbon is higher: the frame gives it its room.
    if (bExpanding)
        RecalcParentLayout();
    if (GetSafeHwnd() != NULL)
        Invalidate();
    // The point lies outside the client area, so no button is left hovered from the old row.
    UpdateHoverButton(CPoint(-1, -1));

    if (bAnimate && pOldTab != NULL) {
        if (bHoldOld) {
            EndTabAnimation(pOldTab, animOldTabAfter);
        } else {
            pOldTab->SetHover(true);
            pOldTab->SetHover(false);
        }
    }
    if (bHoldNew)
        EndTabAnimation(pNewTab, animNewTabAfter);
    OnTabPageSelected(nOld, nIndex);
    return true;
}

// Runs the page's own delivery first, then acts on tab buttons only. Clicking the selected tab
// does not rebuild its groups, yet on a minimized ribbon it still opens the popup.
bool CExtRibbonBar::OnDeliverButtonCmd(CExtBarButton* pButton)
{
    const bool bResult = CExtRibbonPage::OnDeliverButtonCmd(pButton);
    if (pButton == NULL || !pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonTabPage)))
        return bResult;
    const HWND hWndBar = GetSafeHwnd();
    const int nIndex = FindTabIndex(pButton);
    if (nIndex >= 0 && nIndex != GetSelectedTabIndex())
        SelectTabPage(nIndex, true);
    else if (!IsKeyTipsModeOn())
        ResetLayoutCache();
    // Changing the tab runs hooks and sends messages that may destroy the bar. The handle saved
    // beforehand is tested before any member is used again.
    if (hWndBar != NULL && !::IsWindow(hWndBar))
        return bResult;
    if (!IsPagePopupOnMinimized())
        SetRibbonExpanded(true, true);
    else if (!IsRibbonExpanded() && (!IsHotItemMode() || GetHotItemIndex() < 0))
        ShowPagePopup(pButton, false);
    return bResult;
}

bool CExtRibbonBar::ShowPagePopup(CExtBarButton* pTabButton, bool bFromKeyboard)
{
    if (!IsPagePopupOnMinimized() || IsRibbonExpanded() || GetSafeHwnd() == NULL || FindTabButton(pTabButton) < 0)
        return false;
    const int nIndex = FindTabIndex(pTabButton);
    if (nIndex < 0)
        return false;
    // The bar's own selection follows the popup. There is no animation, and any still running is
    // stopped below, so none plays on under the popup.
    SelectTabPage(nIndex, false);
    // Read after the tab change, which may itself have ended the key tips.
    const bool bKeyTips = IsKeyTipsModeOn();
    for (INT i = 0; i < GetAnimationClientCount(); i++) {
        if (CExtAnimationClient* pClient = GetAnimationClient(i)) {
            StopClientAnimation(pClient);
            pClient->ResetAnimationImages();
        }
    }

    // The popup starts right under the tab band. With a tab band of 24 and a caption band of 30,
    // nTop is 54; in a frame caption that is not composited, with 4 extra, it becomes 88. The
    // excluded rectangle is the 24 pixels above nTop, which keeps the popup off the tabs.
    CRect rcClient;
    GetClientRect(&rcClient);
    int nTop = rcClient.top + GetTabBandHeight() + GetCaptionBandHeight();
    if (IsInFrameCaption() && !IsFrameCaptionComposited())
        nTop += GetCaptionBandHeight() + GetCaptionBandExtraHeight();
    // The full group row: the bar's own row is empty while minimized.
    CRect rcPopup(rcClient.left, nTop, rcClient.right, nTop + g_PaintManagerHolder->GetRibbonGroupAreaHeight(NULL));
    CRect rcExclude(rcClient.left, nTop - GetTabBandHeight(), rcClient.right, nTop);

    // A fresh popup each time: the last one's window and page go first.
    if (m_pTabPopup != NULL) {
        // The window is destroyed before its object is deleted. This also disposes of a popup that
        // an earlier call left behind when it failed after creating one.
        if (m_pTabPopup->GetSafeHwnd() != NULL)
            m_pTabPopup->DestroyWindow();
        delete m_pTabPopup;
        m_pTabPopup = NULL;
    }
    // The popup's page gets its own copy of the tab's node, so its buttons and levels are separate
    // from those of the bar. If the page refuses the copy, it is deleted here.
    CObject* pCopy = ExtCustomizeCloneObject(pTabButton->GetCmdNode(false));
    CExtRibbonNode* pContent = DYNAMIC_DOWNCAST(CExtRibbonNode, pCopy);
    if (pContent == NULL) {
        delete pCopy;
        return false;
    }
    m_pTabPopup = new CExtRibbonPopupMenuWnd(m_hWnd, NULL, pTabButton);
    CExtRibbonPage& inner = m_pTabPopup->m_wndPage;
    inner.m_dwHostFlags |= hostWholeTab;
    // The page owns the copy from here on.
    if (!inner.SetButtonsFromNode(pContent)) {
        delete pContent;
        return false;
    }
    inner.ApplyLevelTree(NULL, 10, false, false, true);
    // Making the menu clears the content size: it is set afterwards.
    if (!m_pTabPopup->CreatePopupMenu(m_hWnd))
        return false;
    m_pTabPopup->m_sizeChildControl = rcPopup.Size();
    ClientToScreen(&rcPopup);
    ClientToScreen(&rcExclude);
    DispatchPendingPaintMessages();
    // Tracking can run messages that destroy the bar, so the handle is kept in a local and tested
    // before any member is read.
    const HWND hWndBar = m_hWnd;
    const bool bTracked = m_pTabPopup->TrackPopupMenu(kPagePopupTrackFlags, rcPopup.left, rcPopup.top, &rcExclude);
    if (!::IsWindow(hWndBar))
        return false;
    if (!bTracked) {
        CExtToolControlBar::CancelAllTracking();
        // The pointer is tested again because tracking may have changed it. Only the window goes
        // here; the object stays until the next popup replaces it.
        if (m_pTabPopup != NULL && m_pTabPopup->GetSafeHwnd() != NULL)
            m_pTabPopup->DestroyWindow();
        return false;
    }
    // With key tips on, the bar leaves its keyboard mode and the popup takes it over. Opened by
    // keyboard without tips, the popup selects its first button. Opened by mouse, the bar stays in
    // menu tracking with the tab button as the tracked one.
    if (bKeyTips) {
        LeaveHotItemMode(false);
        CExtToolControlBar::SetTrackingButton(this, -1);
        Invalidate();
        m_pTabPopup->EnterKeyboardMode(true);
        SetKeyTipsMode(false);
    } else if (bFromKeyboard) {
        m_pTabPopup->SelectFirstButtonByKeyboard();
    } else {
        CExtToolControlBar::g_bMenuTracking = true;
        CExtToolControlBar::SetTrackingButton(this, GetButtonIndex(pTabButton));
    }
    return true;
}

// Does nothing when the state already matches. Otherwise the bar lays out its buttons for the new
// state before the parent adjusts the room it gives the bar.
void CExtRibbonBar::ExpandRibbon(bool bExpand)
{
    if (IsRibbonExpanded() == bExpand)
        return;
    ResetLayoutCache();
    SetRibbonExpanded(bExpand, false);
    RecalcButtonsLayout();
    RecalcParentLayout();
    DispatchPendingPaintMessages();
}

bool CExtRibbonBar::HandleMouseWheel(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    // The cast restores the sign: a high word of 0xFF88 is -120. Only the sign matters further on,
    // so a delta of 240 also moves a single tab.
    const short nDelta = (short)HIWORD(wParam);
    if (GetSafeHwnd() == NULL || nDelta == 0 || !IsRibbonExpanded() || IsHotItemMode() ||
        (GetStyle() & WS_DISABLED) != 0 || GetTabButtonCount() < 2)
        return false;
    CWnd* pParent = GetParent();
    if (pParent != NULL && (pParent->GetStyle() & WS_DISABLED) != 0)
        return false;
    // Focus in a window of the bar (a gallery, a combo box) keeps its wheel.
    const HWND hWndFocus = ::GetFocus();
    if (hWndFocus != NULL && (hWndFocus == m_hWnd || ::IsChild(m_hWnd, hWndFocus)))
        return false;
    // Finds the nearest visible tab on the side the wheel asks for: positive goes back, negative
    // forward. With tabs A, B, C and D, B selected and C hidden, a positive delta picks A and a
    // negative one skips C and picks D. Before the selected tab each match overwrites the last,
    // which leaves the closest one; after it the first visible tab ends the loop.
    CExtRibbonButtonTabPage* pCandidate = NULL;
    bool bPassedSelected = false;
    for (int i = 0; i < GetTabButtonCount(); i++) {
        CExtRibbonButtonTabPage* pTab = GetTabButton(i);
        if (pTab == NULL)
            continue;
        if (pTab->IsSelectedTab()) {
            bPassedSelected = true;
            continue;
        }
        if (!pTab->IsVisibleLeaf())
            continue;
        if (!bPassedSelected) {
            if (nDelta > 0)
                pCandidate = pTab;
            continue;
        }
        if (nDelta < 0)
            pCandidate = pTab;
        break;
    }
    // There is no wrapping: at the first or last visible tab the wheel message is reported as not
    // handled.
    if (pCandidate == NULL)
        return false;
    Invalidate();
    for (int i = 0; i < GetTabButtonCount(); i++) {
        if (CExtBarButton* pTab = GetTabButton(i)) {
            pTab->SetHover(false);
            pTab->ModifyStyle(0, kTabPressedOrChecked);
        }
    }
    UpdateHoverButton(CPoint(-1, -1));
    // The change goes through the tab button's own command rather than a direct call to
    // SelectTabPage, after the pressed, checked and hover looks of all tabs have been cleared.
    pCandidate->OnDeliverCmd();
    return true;
}
