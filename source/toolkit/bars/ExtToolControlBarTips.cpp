// The toolbar's caption and tips: the name a customize site lists the bar
// under, the framework's tooltip hit test and the toolkit's own tip window
// beside the hovered button. Tip texts come from the buttons allocated with
// malloc, which is how the framework frees them too.
#include "ExtToolControlBarTips.h"

#include "ExtBarButton.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtPopupMenuTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"
#include "ExtToolControlBar.h"

#include <stdlib.h>

// Works down a chain of sources and stops at the first one that gives text: the registered
// command's menu text, tip and toolbar text, then the string resource with the bar's id, then the
// window text. If all are empty, the id itself is printed, so id 0xE800 becomes "Toolbar
// #0000E800"; a bar without a window has id 0. Without a node only the name is wanted, and the
// buttons are not visited.
void CExtToolControlBar::GetBarCaption(CString& strName, CExtCustomizeCmdTreeNode* pNode)
{
    strName.Empty();
    const UINT nID = GetSafeHwnd() != NULL ? (UINT)GetDlgCtrlID() : 0;
    LPCTSTR lpszProfile = GetSafeHwnd() != NULL ? g_CmdManager->GetProfileNameForWindow(m_hWnd) : NULL;
    CExtCmdItem* pCmd = lpszProfile != NULL ? g_CmdManager->GetCommand(lpszProfile, nID) : NULL;
    if (pCmd != NULL) {
        strName = pCmd->m_sMenuText;
        if (strName.IsEmpty())
            strName = pCmd->m_sTipTool;
        if (strName.IsEmpty())
            strName = pCmd->m_sToolbarText;
    }
    if (strName.IsEmpty() && nID != 0 && !g_ResourceManager->LoadString(strName, nID))
        strName.Empty();
    if (strName.IsEmpty() && GetSafeHwnd() != NULL)
        GetWindowText(strName);
    if (strName.IsEmpty())
        strName.Format(L"Toolbar #%08X", nID);
    if (pNode == NULL)
        return;
    pNode->SetTextInToolbar(strName);
    pNode->SetTextInMenu(strName);
    CExtCustomizeSite* pSite = GetCustomizeSite();
    const int nCount = GetButtonsCount();
    const bool bReverse = IsRightToLeft();
    for (int i = 0; i < nCount; i++) {
        // A right-to-left bar is walked backwards: with three buttons, i = 0 takes button 2 and i
        // = 2 takes button 0.
        CExtBarButton* pButton = GetButton(bReverse ? nCount - 1 - i : i);
        if (pButton != NULL)
            pButton->OnCustomizeNodeInit(pSite, pNode);
    }
}

INT_PTR CExtToolControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CExtToolControlBar* pThis = const_cast<CExtToolControlBar*>(this);
    if (!IsShowTooltips() || g_bMenuTracking || CExtPopupMenuWnd::IsTrackingActive())
        return -1;
    // With a toolkit tip window present the framework gets no hit, so two tips never compete for
    // the same button.
    if (GetTipWindow() != NULL || m_bTipsOff != 0)
        return -1;
    CExtBarButton* pButton = GetButton(HitTestButton(point));
    if (pButton != NULL) {
        const int nHit = pButton->OnToolHitTest(point, pTI);
        if (nHit != -1)
            return nHit;
    }
    return pThis->CExtControlBar::OnToolHitTest(point, pTI);
}

bool ShowToolbarButtonTip(CExtToolControlBar* pBar, CExtBarButton* pButton, CPoint point)
{
    if (pBar == NULL || pButton == NULL || pBar->GetSafeHwnd() == NULL)
        return false;
    CExtPopupMenuTipWnd* pTip = pBar->GetTipWindow();
    if (pTip == NULL)
        return false;
    TOOLINFO ti = {};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hinst = ::GetModuleHandleW(NULL);
    const int nHit = pButton->OnToolHitTest(point, &ti);
    bool bMoved = false;
    // LPSTR_TEXTCALLBACK is a marker and not a pointer, so it must be ruled out before the first
    // character is read, and again before the text is freed.
    if (nHit > 0 && ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK && ti.lpszText[0] != 0) {
        CRect rcScreen = pButton->GetRect();
        pBar->ClientToScreen(&rcScreen);
        // Only a visible tip can have moved; the first showing of a tip therefore returns false.
        // Both rectangles are in screen coordinates.
        bMoved = pTip->IsTipVisible() && !::EqualRect(&pTip->GetItemRect(), &rcScreen);
        // An unchanged rectangle and text leave the visible tip alone, so repeated mouse moves
        // over one button do not set it up again.
        if (!pTip->IsTipVisible() || bMoved || pTip->GetText() != ti.lpszText)
            pBar->SetupPopupMenuTracking(pTip, rcScreen, ti.lpszText);
    }
    if (ti.lpszText != NULL && ti.lpszText != LPSTR_TEXTCALLBACK)
        ::free(ti.lpszText);
    return bMoved;
}
