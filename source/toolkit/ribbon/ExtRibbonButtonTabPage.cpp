// The tab button of a ribbon page's tab band.
#include "ExtRibbonButton.h"

#include "ExtCustomizeCmdKeyTip.h"
#include "ExtDWM.h"
#include "ExtPaintManager.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtRibbonPopupMenuWnd.h"

CExtRibbonButtonTabPage::CExtRibbonButtonTabPage(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle)
{
    // A tab made with command id 0 is no separator.
    ModifyStyle(0, styleSeparator);
}

// The first text that is not empty wins, in the order toolbar, menu, third text. With an empty
// toolbar text and the menu text "Home", the tab reads "Home". The base class's text serves when
// there is no node or all three are empty.
CString CExtRibbonButtonTabPage::GetText() const
{
    CExtCustomizeCmdTreeNode* pNode = const_cast<CExtRibbonButtonTabPage*>(this)->GetCmdNodeImpl(false);
    if (pNode != NULL) {
        const CString texts[3] = {pNode->GetToolbarText(NULL), pNode->GetMenuText(NULL), pNode->GetThirdText()};
        for (const CString& strText : texts) {
            if (!strText.IsEmpty())
                return strText;
        }
    }
    return CExtBarButton::GetText();
}

CSize CExtRibbonButtonTabPage::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    CSize size = CExtBarButton::CalculateLayout(dc, sizePreCalc, bHorz);
    size.cx += g_PaintManagerHolder->ScaleDpi(16, 0);
    // The widened size is stored again, so that GetSize and the rectangle used for painting agree
    // with the value returned. Where the scaling leaves 16 as it is, a base width of 40 becomes
    // 56.
    SetSize(size);
    return size;
}

void CExtRibbonButtonTabPage::OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex)
{
    CExtBarButton::OnUpdateCmdUI(pTarget, bDisableIfNoHandler, nIndex);
    // Must follow the base update, which may set these styles from the command's state. The
    // selected look does not depend on them: IsDrawnSelected works it out from the node tree.
    CExtRibbonButton::ClearStyleAfterUpdate(*this, nIndex, styleChecked | stylePressed | styleDisabled);
}

int CExtRibbonButtonTabPage::GetTabSeparatorAlpha()
{
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, GetBar());
    return pPage != NULL ? pPage->GetTabSeparatorAlpha() : 0;
}

void CExtRibbonButtonTabPage::OnDeliverCmd()
{
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, GetBar());
    if (pPage == NULL) {
        CExtBarButton::OnDeliverCmd();
        return;
    }
    // Taken before the delivery, because afterwards the page object may no longer be there to ask.
    const HWND hWndPage = pPage->GetSafeHwnd();
    // The option is meant for this one delivery only, so it is taken off again right after it.
    pPage->m_nMenuBarOptions2 |= CExtMenuControlBar::option2FrameCommandPassThrough;
    CExtBarButton::OnDeliverCmd();
    // The delivery may have ended the page's window.
    if (hWndPage == NULL || ::IsWindow(hWndPage))
        pPage->m_nMenuBarOptions2 &= (BYTE)~CExtMenuControlBar::option2FrameCommandPassThrough;
}

// Selection lives in the parent tab collection, not in the button. The index is checked against
// both ends before use, and the node itself is compared, so a button without a node or outside
// such a collection counts as not selected.
bool CExtRibbonButtonTabPage::IsSelectedTab()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode == NULL)
        return false;
    CExtRibbonNodeTabPageCollection* pTabs = DYNAMIC_DOWNCAST(CExtRibbonNodeTabPageCollection, pNode->GetParentNode());
    if (pTabs == NULL)
        return false;
    const int nSelected = pTabs->GetSelectedPageIndex();
    return nSelected >= 0 && nSelected < pTabs->GetNodeCount() && pTabs->ElementAt(nSelected) == pNode;
}

void CExtRibbonButtonTabPage::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel)
{
    (void)bPaintChildren;
    (void)bChildrenOneLevel;
    if (!IsPaintAble(dc) || PaintAnimationFrame(dc))
        return;
    // Comes before the visibility test, so the parents are painted even when this tab is hidden.
    if (bPaintParents)
        PaintParentChain(dc);
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || !IsVisible() || (GetStyle() & styleHidden) != 0)
        return;
    // The tab band: the client width, below the caption band.
    CRect rcBand;
    pBar->GetClientRect(&rcBand);
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, pBar);
    if (pPage != NULL) {
        // With a caption band of 30 and a tab band of 24, the band runs from 30 to 54. On a bar
        // that is no ribbon page the whole client rectangle is used.
        rcBand.top += pPage->GetCaptionBandHeight();
        rcBand.bottom = rcBand.top + pPage->GetTabBandHeight();
    }
    const CString strText = GetText();
    g_PaintManagerHolder->PaintRibbonTabPage(dc, rcBand, IsDrawnSelected(), GetRect(), pBar->GetBarFont(false, false),
                                             strText, GetIconImpl(), this, 0);
}

// Null means either that the bar is no ribbon bar or that it does not open pages in a popup while
// minimized. Callers treat both alike and expand the ribbon in place instead.
CExtRibbonBar* CExtRibbonButtonTabPage::GetPagePopupBar()
{
    CExtRibbonBar* pRibbonBar = DYNAMIC_DOWNCAST(CExtRibbonBar, GetBar());
    return pRibbonBar != NULL && pRibbonBar->IsPagePopupOnMinimized() ? pRibbonBar : NULL;
}

bool CExtRibbonButtonTabPage::IsDrawnSelected()
{
    if (!IsSelectedTab())
        return false;
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, GetBar());
    if (pPage == NULL || pPage->IsRibbonExpanded())
        return true;
    // A minimized ribbon shows no selected tab unless its page is open in
    // the bar's page popup.
    CExtRibbonBar* pPopupBar = GetPagePopupBar();
    return pPopupBar != NULL && pPopupBar->m_pTabPopup != NULL && pPopupBar->m_pTabPopup->GetSafeHwnd() != NULL &&
           pPopupBar->m_pTabPopup->IsWindowVisible();
}

// The press delivers the command, which happens in both modes; without page popups it also expands
// a minimized ribbon. With page popups the page is opened by the call with bDown false, and only
// when its point is exactly (0, 0).
void CExtRibbonButtonTabPage::OnClick(CPoint point, bool bDown)
{
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, GetBar());
    CExtRibbonBar* pPopupBar = GetPagePopupBar();
    if (bDown) {
        OnDeliverCmd();
        if (pPopupBar == NULL && pPage != NULL && !pPage->IsRibbonExpanded())
            pPage->ExpandRibbon(true);
    } else if (pPopupBar != NULL && point == CPoint(0, 0)) {
        pPopupBar->ShowPagePopup(this, true);
    }
}

bool CExtRibbonButtonTabPage::OnDblClick(CPoint point)
{
    (void)point;
    CExtRibbonPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonPage, GetBar());
    if (pPage == NULL)
        return true;
    // With page popups the double click switches both ways. Without them it only minimizes, since
    // expanding is done by the press in OnClick.
    if (GetPagePopupBar() != NULL)
        pPage->ExpandRibbon(!pPage->IsRibbonExpanded());
    else if (pPage->IsRibbonExpanded())
        pPage->ExpandRibbon(false);
    return true;
}

// A true result means the key tip was handled, not that something opened; bMenuOpened tells that,
// and only the page popup branch can set it.
bool CExtRibbonButtonTabPage::OnKeyTipInvoke(bool& bMenuOpened)
{
    bMenuOpened = false;
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, GetBar());
    if (pBar == NULL)
        return false;
    pBar->ClearKeyTipChars();
    if (!pBar->IsPagePopupOnMinimized() || pBar->IsRibbonExpanded()) {
        const HWND hWndBar = pBar->GetSafeHwnd();
        OnDeliverCmd();
        // The command may have ended the bar's window.
        if (hWndBar != NULL && !::IsWindow(hWndBar))
            return true;
        pBar->ClearKeyTipChars();
        // With the top level flag off, the call that follows shows the key tips below the tab
        // level, and the pending paint is then flushed so that they appear at once.
        pBar->m_bTopLevelKeyTips = false;
        pBar->ShowKeyTipLevels(false, true);
        DispatchPendingPaintMessages(true, true, true);
        return true;
    }
    // Minimized with page popups: the page opens in its popup and the bar itself then leaves key
    // tip mode.
    bMenuOpened = pBar->ShowPagePopup(this, true);
    pBar->ShowKeyTipLevels(false, true);
    pBar->SetKeyTipsMode(false);
    return true;
}
