// The ribbon bar's keyboard navigation. The arrows know the ribbon's
// regions: the file button, the quick access toolbar, the tabs, the
// buttons at the right of the tab row and the buttons of the current page.
// Moving onto a tab selects it; leaving the page upwards lands on the
// selected tab; Tab walks the file button, the quick access toolbar, the
// selected tab, the right-side buttons and the page in that order.
#include "ExtRibbonBar.h"

#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonQuickAccess.h"
#include "ExtRibbonGuardedCall.h"

namespace {

bool IsNavigable(CExtBarButton* pButton) { return pButton != NULL && pButton->IsVisibleLeaf(); }

// The bar index of the first navigable button of a list walked from one
// end (getButton answers a list element by its position); -1 when none.
template <class GetButton>
int FindNavigableIn(CExtToolControlBar& bar, int nCount, bool bFromEnd, GetButton getButton)
{
    for (int i = 0; i < nCount; i++) {
        CExtBarButton* pButton = getButton(bFromEnd ? nCount - 1 - i : i);
        if (IsNavigable(pButton))
            return bar.GetButtonIndex(pButton);
    }
    return -1;
}

// Enter or Space on a minimized ribbon's tab opens the tab's page popup
// from the keyboard (the tab's release at (0, 0)); the menu bar's own
// handling would only leave the keyboard mode. False when the key is not
// taken.
bool OpenHotTabPagePopup(CExtRibbonBar& bar, UINT nVirtualKey)
{
    if ((nVirtualKey != VK_RETURN && nVirtualKey != VK_SPACE) || !bar.IsHotItemMode() || bar.IsRibbonExpanded() ||
        !bar.IsPagePopupOnMinimized())
        return false;
    CExtBarButton* pTab = bar.GetButton(bar.GetHotItemIndex());
    if (pTab == NULL || bar.FindTabButton(pTab) < 0 || !pTab->IsVisibleLeaf())
        return false;
    const HWND hWndBar = bar.GetSafeHwnd();
    bar.LeaveHotItemMode(true);
    if (::IsWindow(hWndBar))
        pTab->OnClick(CPoint(0, 0), false);
    return true;
}

} // namespace

CExtBarButton* CExtRibbonBar::FindSelectedTabButton() const
{
    for (int i = 0; i < GetTabButtonCount(); i++) {
        CExtRibbonButtonTabPage* pTab = GetTabButton(i);
        if (pTab != NULL && pTab->IsSelectedTab())
            return pTab;
    }
    return NULL;
}

bool CExtRibbonBar::IsQatbInCaption()
{
    if (!IsQatbAboveRibbon() || !IsDrawnInFrameCaption() || GetCaptionBandHeight() <= 0)
        return false;
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    return pPM != NULL && pPM->IsNcFrameSkinned(GetParentFrame());
}

int CExtRibbonBar::SelectTabByKeyboard(CExtBarButton* pTab)
{
    const HWND hWndBar = GetSafeHwnd();
    pTab->OnDeliverCmd();
    if (hWndBar == NULL || !::IsWindow(hWndBar))
        return -1;
    // Selecting a tab rebuilds the page's buttons: the tab's index is read
    // afterwards.
    return GetButtonIndex(pTab);
}

bool CExtRibbonBar::IsPageButton(CExtBarButton* pButton) const
{
    return pButton != NULL && pButton != m_pFileButton && FindTabButton(pButton) < 0 && FindRightButton(pButton) < 0 &&
           FindQatbButton(pButton) < 0;
}

int CExtRibbonBar::GetFileButtonIndexIfNavigable()
{
    return IsNavigable(m_pFileButton) ? GetButtonIndex(m_pFileButton) : -1;
}

int CExtRibbonBar::NavigateAcrossRegions(int nVirtualKey, CExtBarButton* pCurrent, int nCurrentIndex)
{
    if ((m_nInputFlags & inputNavigateLeftRight) == 0 || (nVirtualKey != VK_LEFT && nVirtualKey != VK_RIGHT))
        return navigateGeometric;
    const bool bLeft = nVirtualKey == VK_LEFT;
    const int nRight = FindRightButton(pCurrent);
    const int nTab = FindTabButton(pCurrent);
    const int nFile = GetFileButtonIndexIfNavigable();
    const auto qatb = [this](int i) { return GetQatbButton(i, false); };
    const auto right = [this](int i) { return GetRightButton(i); };
    const auto tab = [this](int i) -> CExtBarButton* { return GetTabButton(i); };
    const auto lastQatb = [&]() { return FindNavigableIn(*this, GetQatbButtonCount(false), true, qatb); };
    const auto orGeometric = [](int nIndex) { return nIndex >= 0 ? nIndex : int(navigateGeometric); };

    if (pCurrent == GetQatbExpandButton() && pCurrent != NULL && !bLeft && IsQatbInCaption())
        return nFile >= 0 ? nFile : nCurrentIndex;

    if (pCurrent == m_pFileButton && pCurrent != NULL) {
        if (!bLeft)
            return navigateGeometric;
        if (IsQatbInCaption()) {
            const int nQatb = lastQatb();
            return nQatb >= 0 ? nQatb : nCurrentIndex;
        }
        // The last tab is answered without selecting it.
        int n = FindNavigableIn(*this, GetRightButtonCount(), true, right);
        if (n < 0)
            n = FindNavigableIn(*this, GetTabButtonCount(), true, tab);
        return n >= 0 ? n : nCurrentIndex;
    }

    if (nRight < 0 && nTab >= 0) {
        const int nStep = bLeft ? -1 : 1;
        for (int i = nTab + nStep; i >= 0 && i < GetTabButtonCount(); i += nStep)
            if (IsNavigable(GetTabButton(i)))
                return SelectTabByKeyboard(GetTabButton(i));
        if (bLeft) {
            if (!IsQatbAboveRibbon() || IsQatbInCaption())
                return orGeometric(nFile);
            const int nQatb = lastQatb();
            return orGeometric(nQatb >= 0 ? nQatb : nFile);
        }
        const int nFirstRight = FindNavigableIn(*this, GetRightButtonCount(), false, right);
        return orGeometric(nFirstRight >= 0 ? nFirstRight : nFile);
    }

    if (nRight >= 0) {
        const int nStep = bLeft ? -1 : 1;
        for (int i = nRight + nStep; i >= 0 && i < GetRightButtonCount(); i += nStep)
            if (IsNavigable(GetRightButton(i)))
                return GetButtonIndex(GetRightButton(i));
        if (bLeft) {
            for (int i = GetTabButtonCount() - 1; i >= 0; i--)
                if (IsNavigable(GetTabButton(i)))
                    return SelectTabByKeyboard(GetTabButton(i));
        }
        return orGeometric(nFile);
    }
    return navigateGeometric;
}

int CExtRibbonBar::HandleKeyboardNavigation(int nVirtualKey, int nCurrentIndex)
{
    if ((m_nInputFlags & (inputNavigateLeftRight | inputNavigateUpDown)) == 0)
        return -1;
    if (nVirtualKey != VK_TAB && nVirtualKey != VK_MENU && nVirtualKey != VK_LEFT && nVirtualKey != VK_UP &&
        nVirtualKey != VK_RIGHT && nVirtualKey != VK_DOWN)
        return -1;
    CExtBarButton* pCurrent = nCurrentIndex >= 0 ? GetButton(nCurrentIndex) : NULL;
    if (nCurrentIndex < 0 || nVirtualKey == VK_MENU) {
        if (!IsRibbonExpanded() && m_pFileButton != NULL)
            return GetButtonIndex(m_pFileButton);
        if (CExtBarButton* pSelected = FindSelectedTabButton())
            return GetButtonIndex(pSelected);
        for (int i = 0; i < GetTabButtonCount(); i++)
            if (IsNavigable(GetTabButton(i)))
                return SelectTabByKeyboard(GetTabButton(i));
        if (nVirtualKey == VK_MENU)
            return -1;
        pCurrent = NULL;
    } else if (pCurrent != NULL) {
        const int nAcross = NavigateAcrossRegions(nVirtualKey, pCurrent, nCurrentIndex);
        if (nAcross != navigateGeometric)
            return nAcross;
    }

    int n = CExtRibbonPage::HandleKeyboardNavigation(nVirtualKey, nCurrentIndex);
    if (pCurrent == NULL || n == nCurrentIndex)
        return n >= 0 && FindTabButton(GetButton(n)) >= 0 ? SelectTabByKeyboard(GetButton(n)) : n;
    const bool bHorzKey = nVirtualKey == VK_LEFT || nVirtualKey == VK_RIGHT;
    const bool bCurrentOnPage = IsPageButton(pCurrent);
    CExtBarButton* pSelected = FindSelectedTabButton();
    // From the page, Left and Right stay in the group row, and Up leaves
    // it for the selected tab even when nothing lies straight above.
    if (bCurrentOnPage && bHorzKey && (n < 0 || !IsPageButton(GetButton(n))))
        return nCurrentIndex;
    if (bCurrentOnPage && nVirtualKey == VK_UP && n < 0 && pSelected != NULL)
        return GetButtonIndex(pSelected);
    if (n < 0)
        return n;
    const bool bCurrentTab = FindTabButton(pCurrent) >= 0;
    const bool bCurrentRight = FindRightButton(pCurrent) >= 0;
    const bool bCurrentQatb = FindQatbButton(pCurrent) >= 0;
    CExtBarButton* pNext = GetButton(n);
    if (bCurrentOnPage && pSelected != NULL) {
        // Leaving the page upwards always lands on the current tab.
        if ((FindTabButton(pNext) >= 0 && pNext != pSelected) ||
            (FindQatbButton(pNext) >= 0 && IsQatbAboveRibbon()) || pNext == m_pFileButton) {
            pNext = pSelected;
            n = GetButtonIndex(pSelected);
        }
    }
    if (FindTabButton(pNext) >= 0)
        return SelectTabByKeyboard(pNext);
    // The arrows do not jump from the page or the file button to the
    // buttons at the right of the tab row.
    if (FindRightButton(pNext) >= 0 && nVirtualKey != VK_TAB && !bCurrentTab && !bCurrentRight && !bCurrentQatb)
        return nCurrentIndex;
    return n;
}

bool CExtRibbonBar::OnQueryKeyNavigationStep(int nVirtualKey, int nPass, CExtBarButton* pCurrent,
                                             CExtBarButton* pCandidate)
{
    // From inside a group the arrows never jump to the tab band.
    if (pCurrent != NULL && pCandidate != NULL && (nVirtualKey == VK_LEFT || nVirtualKey == VK_RIGHT) &&
        pCurrent->GetParentButtonImpl() != NULL && FindTabButton(pCandidate) >= 0)
        return false;
    return CExtRibbonPage::OnQueryKeyNavigationStep(nVirtualKey, nPass, pCurrent, pCandidate);
}

bool CExtRibbonBar::CollectVisibleLeafButtons(CArray<CExtBarButton*, CExtBarButton*>& arrButtons)
{
    arrButtons.RemoveAll();
    if (m_pFileButton != NULL)
        arrButtons.Add(m_pFileButton);
    const auto addQatb = [&]() {
        for (int i = 0; i < GetQatbButtonCount(false); i++)
            if (IsNavigable(GetQatbButton(i, false)))
                arrButtons.Add(GetQatbButton(i, false));
    };
    if (IsQatbAboveRibbon())
        addQatb();
    if (CExtBarButton* pSelected = FindSelectedTabButton())
        if (IsNavigable(pSelected))
            arrButtons.Add(pSelected);
    for (int i = 0; i < GetRightButtonCount(); i++)
        if (IsNavigable(GetRightButton(i)))
            arrButtons.Add(GetRightButton(i));
    for (int i = 0; i < GetButtonsCount(); i++) {
        CExtBarButton* pButton = GetButton(i);
        if (IsNavigable(pButton) && IsPageButton(pButton))
            arrButtons.Add(pButton);
    }
    if (!IsQatbAboveRibbon())
        addQatb();
    return true;
}

bool CExtRibbonBar::TranslateKeyboardMessage(MSG* pMsg)
{
    // Keys reach the bar from the thread's hooks: a step that throws (key
    // tips shown or typed, a page popup opened) ends the keyboard mode and
    // the key is taken.
    bool bConsumed = false;
    if (RibbonGuardedCall([&] { bConsumed = TranslateRibbonKeyboardMessage(pMsg); }))
        return bConsumed;
    EndKeyboardModeAfterFailure();
    return true;
}

bool CExtRibbonBar::TranslateRibbonKeyboardMessage(MSG* pMsg)
{
    if (pMsg != NULL && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)) {
        if (pMsg->wParam == VK_ESCAPE && StepBackKeyTipLevel())
            return true;
        if (OpenHotTabPagePopup(*this, UINT(pMsg->wParam)))
            return true;
    }
    return CExtRibbonPage::TranslateKeyboardMessage(pMsg);
}
