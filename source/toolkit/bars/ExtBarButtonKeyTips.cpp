// A bar button's key tip: its text, where it shows, showing and hiding the
// key-tip window, typed characters and invocation.
#include "ExtBarButton.h"

#include <cwctype>
#include <new>

#include "ExtCustomize.h"
#include "ExtPopupKeyTipWnd.h"
#include "ExtPopupMenuWnd.h"
#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

// Gives a button its key tip, from showing the tip window to acting on typed characters. Text and
// key sequence come from the active command node, so a button without a node has no tip.
// OnShowKeyTip creates the window held in m_pWndKeyTip on the first successful request and
// destroys it on a hide or a failed show. Typing then works on a chain passed in by the caller:
// OnKeyTipTranslateChar extends it by one character, and OnKeyTipFilter hides a tip that no longer
// fits. Both ignore a button whose tip window is not visible, and a completed sequence goes to
// OnKeyTipInvoke.
CExtCustomizeCmdKeyTip* CExtBarButton::GetKeyTipInfo()
{
    return m_pCmdNodeActive != NULL ? m_pCmdNodeActive->CmdKeyTipGet() : NULL;
}

namespace {

bool IsWindowShown(CWnd* pWnd) { return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->IsWindowVisible(); }

} // namespace

CString CExtBarButton::GetKeyTipText(int nTypedCount)
{
    CExtCustomizeCmdKeyTip* pKeyTip = GetKeyTipInfo();
    return pKeyTip != NULL ? pKeyTip->GetText(nTypedCount) : CString();
}

// A docked bar answers with its parent frame. Otherwise the search climbs from the bar's parent to
// the first window without WS_CHILD, so the bar itself is not a candidate.
CWnd* CExtBarButton::GetKeyTipParentWnd()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return NULL;
    if (pBar->m_pDockSite != NULL)
        return pBar->GetParentFrame();
    for (CWnd* pWnd = pBar->GetParent(); pWnd != NULL; pWnd = pWnd->GetParent())
        if ((pWnd->GetStyle() & WS_CHILD) == 0)
            return pWnd;
    return NULL;
}

CPoint CExtBarButton::CalcKeyTipPosition()
{
    CRect rc = GetRect();
    // ClientToScreen below overwrites rc, while the row test needs client coordinates to compare
    // with the page's client area.
    const CRect rcClient = rc;
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return CPoint(rc.CenterPoint().x, rc.bottom);
    pBar->ClientToScreen(&rc);
    CPoint ptKeyTip(rc.CenterPoint().x, rc.bottom);
    // Small ribbon buttons stand in up to three rows of a group: the tip
    // goes to the top edge, the middle or the bottom edge by the row, and
    // beside the icon of a button with text.
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, pBar);
    // The 2 given to a bar that is no ribbon page makes the next test return, so pPage is not null
    // after it.
    const int nSize = pPage != NULL ? GetRibbonSize() : 2;
    if (nSize != 0 && nSize != 1)
        return ptKeyTip;
    CRect rcArea;
    pPage->GetClientRect(&rcArea);
    const int nCaptionText = g_PaintManagerHolder->GetRibbonGroupCaptionTextHeight(this);
    if (pPage->IsGroupCaptionAtTop(this))
        rcArea.top += nCaptionText;
    else
        rcArea.bottom -= nCaptionText;
    const CPoint ptCentre = rcClient.CenterPoint();
    if (!rcArea.PtInRect(ptCentre))
        return ptKeyTip;
    const int nBandTop = rcArea.top + pPage->GetCaptionBandHeight() + pPage->GetTabBandHeight();
    const int nBandBottom = rcArea.bottom - pPage->GetBottomBandHeight();
    // With a band from 20 to 86 a third is 22: a centre at 30 moves the tip to the top edge, one
    // at 50 to the middle, and one at 70 keeps the bottom edge. If the height does not divide by
    // three, the middle row takes the remainder.
    const int nThird = (nBandBottom - nBandTop) / 3;
    if (ptCentre.y >= nBandTop && ptCentre.y < nBandTop + nThird)
        ptKeyTip.y = rc.top;
    else if (ptCentre.y >= nBandTop + nThird && ptCentre.y < nBandBottom - nThird)
        ptKeyTip.y = rc.top + rc.Height() / 2;
    if (nSize == 1)
        ptKeyTip.x = rc.left + g_PaintManagerHolder->ScaleDpi(18);
    return ptKeyTip;
}

// Returns true only when the tip was shown. A hide request, a hidden button or bar, an empty text,
// a collapsed group and a failed creation or show all fall through to the code that destroys an
// existing window.
bool CExtBarButton::OnShowKeyTip(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain, HDWP* pHDWP)
{
    (void)pKeyTipChain;
    CString strText;
    CExtToolControlBar* pBar = GetBar();
    if (bShow && IsVisible() && (GetStyle() & styleHidden) == 0 && pBar != NULL && pBar->GetSafeHwnd() != NULL
        && pBar->IsVisible())
        strText = GetKeyTipText(0);
    if (bShow && !strText.IsEmpty()) {
        CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, GetParentButtonImpl());
        // Only a collapsed group without a parent button suppresses the tips of its buttons.
        if (pGroup == NULL || pGroup->GetParentButtonImpl() != NULL || !pGroup->IsCollapsed()) {
            CExtPopupKeyTipWnd* pWnd = DYNAMIC_DOWNCAST(CExtPopupKeyTipWnd, m_pWndKeyTip);
            if (pWnd == NULL) {
                pWnd = new (std::nothrow) CExtPopupKeyTipWnd;
                m_pWndKeyTip = pWnd;
            }
            if (pWnd != NULL && pWnd->ShowKeyTip(GetKeyTipParentWnd(), CalcKeyTipPosition(), strText, IsEnabled(), pHDWP)) {
                // With a deferred-positioning handle no ShowWindow call is made here. Without one
                // the window appears at once, and without activation, so the user's window keeps
                // the focus.
                if (pHDWP == NULL)
                    pWnd->ShowWindow(SW_SHOWNOACTIVATE);
                return true;
            }
        }
    }
    if (m_pWndKeyTip != NULL) {
        CWnd* pWnd = m_pWndKeyTip;
        // The member is cleared before DestroyWindow, so code that runs during destruction finds
        // no tip window through this button.
        m_pWndKeyTip = NULL;
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->DestroyWindow();
        delete pWnd;
    }
    return false;
}

void CExtBarButton::OnShowKeyTipTree(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain, bool bIncludeSelf,
                                     HDWP* pHDWP)
{
    if (bIncludeSelf)
        OnShowKeyTip(bShow, pKeyTipChain, pHDWP);
    // Each child includes itself, so bIncludeSelf = false leaves out only the button on which the
    // walk began.
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (pChild != NULL)
            pChild->OnShowKeyTipTree(bShow, pKeyTipChain, true, pHDWP);
    }
}

bool CExtBarButton::OnKeyTipTranslateChar(WCHAR chKey, CExtCustomizeCmdKeyTip* pKeyTipChain, bool bInvoke,
                                          bool& bInvoked, bool& bMenuOpened)
{
    // Cleared ahead of every exit. bMenuOpened is left as the caller set it unless OnKeyTipInvoke
    // runs.
    bInvoked = false;
    CExtToolControlBar* pBar = GetBar();
    CExtCustomizeCmdKeyTip* pKeyTip = GetKeyTipInfo();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pKeyTipChain == NULL || !IsVisible() ||
        (GetStyle() & styleHidden) != 0 || !IsEnabled() || pKeyTip == NULL || pKeyTip->IsEmpty() || !IsWindowShown(m_pWndKeyTip))
        return false;
    // The characters typed so far lead to this key tip, and the new one is
    // its next character (letters in either case).
    const int nTyped = pKeyTipChain->GetKeyCount();
    // The count test also keeps GetKeyAt(nTyped) in range. For a tip "FP" and a chain "F", nTyped
    // is 1 and the new character is compared with "P".
    if (!pKeyTip->MatchPrefix(*pKeyTipChain, nTyped) || nTyped >= pKeyTip->GetKeyCount())
        return false;
    if (std::towupper(wint_t(WCHAR(pKeyTip->GetKeyAt(nTyped)))) != std::towupper(wint_t(chKey)))
        return false;
    // The tip's own character is stored instead of the typed one, so the chain keeps the tip's
    // letter case.
    pKeyTipChain->AppendKeyChar(pKeyTip->GetKeyAt(nTyped));
    if (bInvoke && pKeyTipChain->GetKeyCount() == pKeyTip->GetKeyCount())
        bInvoked = OnKeyTipInvoke(bMenuOpened);
    return true;
}

void CExtBarButton::OnKeyTipFilter(CExtCustomizeCmdKeyTip* pKeyTipChain)
{
    CExtToolControlBar* pBar = GetBar();
    CExtCustomizeCmdKeyTip* pKeyTip = GetKeyTipInfo();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || pKeyTipChain == NULL || !IsVisible() ||
        (GetStyle() & styleHidden) != 0 || pKeyTip == NULL || !IsWindowShown(m_pWndKeyTip))
        return;
    // The window is hidden but kept. From then on the visibility test makes OnKeyTipTranslateChar
    // refuse characters for this button.
    if (!pKeyTip->MatchPrefix(*pKeyTipChain, -1))
        m_pWndKeyTip->ShowWindow(SW_HIDE);
}

bool CExtBarButton::OnKeyTipInvoke(bool& bMenuOpened)
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return false;
    // Hiding tips or tracking a menu can end the bar's life. The saved handle lets the later
    // checks ask IsWindow without touching pBar.
    const HWND hWndBar = pBar->GetSafeHwnd();
    if (!IsAbleToTrackMenu(false)) {
        bMenuOpened = false;
        if (m_pCtrl != NULL && m_pCtrl->GetSafeHwnd() != NULL && (m_pCtrl->GetStyle() & WS_VISIBLE) != 0) {
            // A capture held by the bar is cancelled before the focus moves to the control.
            if (::GetCapture() == hWndBar)
                ::SendMessageW(hWndBar, WM_CANCELMODE, 0, 0);
            m_pCtrl->SetFocus();
        } else
            OnDeliverCmd();
        return true;
    }
    bMenuOpened = true;
    g_bMenuExpanded = false;
    CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, GetParentButtonImpl());
    if (pGroup != NULL && pGroup->IsCollapsed()) {
        for (int i = 0; i < pBar->GetButtonsCount(); i++) {
            CExtBarButton* pButton = pBar->GetButton(i);
            if (pButton != NULL)
                pButton->HideKeyTip();
        }
    } else
        pBar->HideKeyTips();
    if (!::IsWindow(hWndBar))
        return true;
    // The repaint is forced now, so the bar is up to date before the menu is tracked.
    pBar->Invalidate();
    pBar->UpdateWindow();
    pBar->SetKeyTipsMode(true);
    const CRect rc = GetRect();
    // A rectangle's right and bottom edges lie outside it, so one is subtracted: edges at 40 and
    // 22 give the point (39, 21), still on the button.
    OnTrackPopup(CPoint(rc.right - 1, rc.bottom - 1), true, true);
    if (::IsWindow(hWndBar))
        pBar->SetKeyTipsMode(false);
    return true;
}

void CExtBarButton::ShowKeyTip(HDWP* pHDWP)
{
    CExtToolControlBar* pBar = GetBar();
    CExtCustomizeCmdKeyTip* pRecord =
        pBar != NULL ? const_cast<CExtCustomizeCmdKeyTip*>(&pBar->GetKeyTipRecord()) : NULL;
    OnShowKeyTip(true, pRecord, pHDWP);
}

void CExtBarButton::HideKeyTip() { OnShowKeyTip(false); }
