// The ribbon bar's key tips. Alt shows one level at a time: the top level
// (file button, quick access buttons, right-side buttons and tabs) until a
// tab is picked by its key tip, then the groups of that tab's page. The
// quick access buttons are numbered afresh on every display; Escape at the
// page level goes back to the top level.
#include "ExtRibbonBar.h"

#include "ExtDWM.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonButtonFile.h"
#include "ExtRibbonButtonGroup.h"
#include "ExtRibbonButtonQuickAccess.h"

#include <new>

CString CExtRibbonBar::GetQatbKeyTipText(int nPosition)
{
    // "1" to "9", then "09" down to "01", then a digit 0..9 with a letter.
    CString strText;
    if (nPosition < 0)
        return strText;
    if (nPosition < 9) {
        strText.Format(_T("%d"), nPosition + 1);
        return strText;
    }
    nPosition -= 9;
    if (nPosition < 9) {
        strText.Format(_T("0%d"), 9 - nPosition);
        return strText;
    }
    nPosition -= 9;
    if (nPosition >= 10 * 26)
        return strText;
    strText.Format(_T("%d%c"), nPosition / 26, _T('A') + nPosition % 26);
    return strText;
}

void CExtRibbonBar::AssignQatbKeyTips()
{
    int nPosition = 0;
    for (int i = 0; i < GetQatbButtonCount(false); i++) {
        CExtBarButton* pButton = GetQatbButton(i, false);
        if (pButton == NULL || !pButton->IsVisible() || (pButton->GetStyle() & CExtBarButton::styleHidden) != 0)
            continue;
        CExtCustomizeCmdTreeNode* pNode = pButton->GetCmdNode(false);
        if (pNode == NULL)
            continue;
        CExtCustomizeCmdKeyTip* pKeyTip = pNode->GetKeyTip(true);
        if (pKeyTip != NULL)
            pKeyTip->Empty();
        else {
            pKeyTip = new (std::nothrow) CExtCustomizeCmdKeyTip;
            if (pKeyTip == NULL)
                continue;
            pNode->SetKeyTip(pKeyTip, false, true);
        }
        if (pButton == GetQatbExpandButton())
            continue;
        const CString strText = GetQatbKeyTipText(nPosition);
        if (strText.IsEmpty())
            continue;
        pKeyTip->SetFromText(strText);
        nPosition++;
    }
}

void CExtRibbonBar::ShowKeyTips(HDWP* pHDWP)
{
    (void)pHDWP;
    if (GetSafeHwnd() == NULL)
        return;
    // The application is being deactivated: no key tips appear.
    MSG msg;
    if (::PeekMessageW(&msg, NULL, WM_ACTIVATEAPP, WM_ACTIVATEAPP, PM_NOREMOVE) && msg.wParam == 0)
        return;
    if (!CExtPopupMenuWnd::CanTrackHover(m_hWnd, ::GetActiveWindow(), true, true, true))
        return;
    AssignQatbKeyTips();
    if (m_bTopLevelKeyTips)
        ShowKeyTipLevels(true, false);
    else
        ShowKeyTipLevels(false, true);
}

void CExtRibbonBar::HideKeyTips()
{
    ShowKeyTipLevels(false, false);
    m_bTopLevelKeyTips = true;
}

void CExtRibbonBar::ShowKeyTipLevels(bool bTopLevel, bool bPageLevel)
{
    const bool bShowAny = bTopLevel || bPageLevel;
    HDWP hDWP = NULL;
    if (bShowAny) {
        SetKeyTipsMode(true);
        m_keyTipRecord.Empty();
        DispatchPendingPaintMessages(true, true, true);
        hDWP = ::BeginDeferWindowPos(64);
    }
    HDWP* pHDWP = hDWP != NULL ? &hDWP : NULL;
    CExtCustomizeCmdKeyTip* pRecord = &m_keyTipRecord;
    if (m_pFileButton != NULL)
        m_pFileButton->OnShowKeyTip(bTopLevel, pRecord, pHDWP);
    for (int i = 0; i < GetQatbButtonCount(false); i++)
        if (CExtBarButton* pButton = GetQatbButton(i, false))
            pButton->OnShowKeyTip(bTopLevel, pRecord, pHDWP);
    for (int i = 0; i < GetRightButtonCount(); i++)
        if (CExtBarButton* pButton = GetRightButton(i))
            pButton->OnShowKeyTip(bTopLevel, pRecord, pHDWP);
    for (int i = 0; i < GetTabButtonCount(); i++)
        if (CExtBarButton* pButton = GetTabButton(i))
            pButton->OnShowKeyTip(bTopLevel, pRecord, pHDWP);
    for (int i = 0; i < GetGroupButtonCount(); i++)
        if (CExtBarButton* pButton = GetGroupButton(i))
            pButton->OnShowKeyTipTree(bPageLevel, pRecord, true, pHDWP);
    if (!bShowAny) {
        SetKeyTipsMode(false);
        m_keyTipRecord.Empty();
    }
    if (hDWP != NULL) {
        ::EndDeferWindowPos(hDWP);
        DispatchPendingPaintMessages(true, true, true);
    }
    if (bShowAny)
        CExtPopupBaseWnd::ReapplyLayeredAlphaToAll(NULL);
}

int CExtRibbonBar::FindKeyTipButton(wchar_t chr, bool bInvoke, bool& bInvoked, bool& bMenuOpened)
{
    const bool bWasTopLevel = m_bTopLevelKeyTips;
    const HWND hWndBar = GetSafeHwnd();
    const int nFound = CExtRibbonPage::FindKeyTipButton(chr, bInvoke, bInvoked, bMenuOpened);
    if (nFound < 0 || !bInvoked || hWndBar == NULL || !::IsWindow(hWndBar))
        return nFound;
    // A tab picked by its key tip shows its page's key tips: the keyboard
    // mode goes on, as after a partial match, on the tab now selected.
    if (bWasTopLevel && !m_bTopLevelKeyTips && IsKeyTipsModeOn()) {
        bInvoked = false;
        const int nSelected = GetButtonIndex(GetTabButton(GetSelectedTabIndex()));
        if (nSelected >= 0 && IsHotItemMode()) {
            SetHotItemIndex(nSelected);
            UpdateHotItem(true);
        }
    }
    return nFound;
}

bool CExtRibbonBar::StepBackKeyTipLevel()
{
    if (GetSafeHwnd() == NULL || !IsHotItemMode() || !IsKeyTipsModeOn() || m_bTopLevelKeyTips)
        return false;
    m_bTopLevelKeyTips = true;
    AssignQatbKeyTips();
    ShowKeyTipLevels(true, false);
    return true;
}
