// The ribbon group's state and answers: collapsed and popup-open state,
// what it asks of its page, its text, menu, tip and key-tip rules.
#include "ExtRibbonButtonGroup.h"

#include "ExtPaintManager.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

// Keeps a group's collapsed and popup-open state and answers the questions that depend on it.
// Collapsed is the central one: it decides whether the group itself offers a menu, a tool tip and
// a key tip, or leaves these to its children. Caption, height, spacing and content area come from
// the hosting page, with zero, false or a plain rectangle off a page. The closing static helpers
// pick out buttons for layout and lend a measuring device context.
CExtRibbonButtonGroup::CExtRibbonButtonGroup(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtRibbonButton(pBar, nCmdID, nStyle)
{
}

CExtRibbonButtonToolGroup::CExtRibbonButtonToolGroup(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtRibbonButtonGroup(pBar, nCmdID, nStyle)
{
}

// ---- state ----

bool CExtRibbonButtonGroup::IsOnQuickAccess()
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    CExtCustomizeCmdTreeNode* pParent = pNode != NULL ? pNode->GetParentNode() : NULL;
    // Only the direct parent node is looked at, so a group nested deeper below the quick access
    // collection does not count.
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeQuickAccessButtonsCollection));
}

bool CExtRibbonButtonGroup::IsCollapsed()
{
    // A group on the quick access bar counts as collapsed whatever its flag says, so
    // SetCollapsed(false) does not expand it there.
    return (m_dwGroupFlags & groupFlagCollapsed) != 0 || IsOnQuickAccess();
}

void CExtRibbonButtonGroup::SetCollapsed(bool bCollapsed)
{
    if (bCollapsed)
        m_dwGroupFlags |= groupFlagCollapsed;
    else
        m_dwGroupFlags &= ~(DWORD)(groupFlagCollapsed | groupFlagPopupOpen);
}

bool CExtRibbonButtonGroup::UpdateCollapsedForLevel(int nLevel)
{
    // The collapse level itself is included: with a collapse level of 1, level 1 collapses the
    // group and level 2 expands it. The result is true only when SetCollapsed was called.
    const bool bCollapse = nLevel <= RibbonILV_GetCollapse();
    if (bCollapse == IsCollapsed())
        return false;
    SetCollapsed(bCollapse);
    return true;
}

bool CExtRibbonButtonGroup::RibbonILV_SetCollapse(int nLevel) { return UpdateCollapsedForLevel(nLevel); }

void CExtRibbonButtonGroup::SetPopupOpen(bool bOpen)
{
    if (bOpen)
        m_dwGroupFlags |= groupFlagPopupOpen;
    else
        m_dwGroupFlags &= ~(DWORD)groupFlagPopupOpen;
    RedrawButton(false);
    // Closing the popup also ends the hover state, which would otherwise stay lit after the
    // pointer has moved away.
    if (!bOpen)
        SetHover(false);
}

bool CExtRibbonButtonGroup::IsPressed() const
{
    // The open popup holds the button down even when the base class does not see it as pressed.
    return IsPopupOpen() || CExtRibbonButton::IsPressed();
}

// ---- what the page gives the group ----

int CExtRibbonButtonGroup::GetPageGroupsRowHeight()
{
    CExtRibbonPage* pPage = GetRibbonPage();
    return pPage != NULL ? pPage->GetGroupsRowHeight(this) : 0;
}

int CExtRibbonButtonGroup::GetPageCaptionHeight()
{
    CExtRibbonPage* pPage = GetRibbonPage();
    return pPage != NULL ? pPage->GetGroupCaptionHeight(this) : 0;
}

bool CExtRibbonButtonGroup::IsPageCaptionAtTop()
{
    CExtRibbonPage* pPage = GetRibbonPage();
    return pPage != NULL && pPage->IsGroupCaptionAtTop(this);
}

bool CExtRibbonButtonGroup::HasCaption()
{
    CExtRibbonPage* pPage = GetRibbonPage();
    return pPage != NULL && pPage->HasGroupCaption(this);
}

CRect CExtRibbonButtonGroup::GetCaptionBandRect()
{
    CExtRibbonPage* pPage = GetRibbonPage();
    return pPage != NULL ? pPage->GetGroupCaptionRect(this) : CRect(0, 0, 0, 0);
}

CRect CExtRibbonButtonGroup::GetContentRect()
{
    CExtRibbonPage* pPage = GetRibbonPage();
    // Off a page there is no caption band to leave out, so the content is the whole button.
    return pPage != NULL ? pPage->GetGroupContentRect(this) : GetRect();
}

int CExtRibbonButtonGroup::GetGroupSpacing(bool bBefore)
{
    CExtRibbonPage* pPage = GetRibbonPage();
    // Spacing applies between top-level groups only; a group inside another button gets none.
    if (GetParentButtonImpl() != NULL || pPage == NULL)
        return 0;
    return pPage->GetGroupSpacing(this, bBefore);
}

DWORD CExtRibbonButtonGroup::GetNodeFlags()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    return pNode != NULL ? pNode->GetFlags() : 0;
}

void CExtRibbonButtonGroup::GetAlignmentFlags(BYTE& nCenter, BYTE& nDistribute)
{
    const DWORD dwFlags = GetNodeFlags();
    // The node's flag bits are reduced to 0 or 1. The two are independent, so both can be 1.
    nCenter = (dwFlags & alignCenter) != 0 ? 1 : 0;
    nDistribute = (dwFlags & alignDistribute) != 0 ? 1 : 0;
}

void CExtRibbonButtonToolGroup::GetRowAlignmentFlags(BYTE& nCenterRows, BYTE& nDistributeRows, BYTE& nCenterInRow)
{
    GetAlignmentFlags(nCenterRows, nDistributeRows);
    nCenterInRow = (GetNodeFlags() & alignCenterInRow) != 0 ? 1 : 0;
}

// ---- text, menu, tips ----

CString CExtRibbonButtonGroup::GetText() const
{
    CExtRibbonButtonGroup* pSelf = const_cast<CExtRibbonButtonGroup*>(this);
    CExtBarButton* pParent = pSelf->GetParentButtonImpl();
    // Only a group under a tab page loses its text at size 0. Elsewhere the text stays, which is
    // why the bar button's GetText is called directly: CExtRibbonButton::GetText would return
    // nothing at that size.
    if (pSelf->RibbonILV_Effective() == 0 && pParent != NULL &&
        pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonTabPage)))
        return CString();
    return CExtBarButton::GetText();
}

bool CExtRibbonButtonGroup::CanTrackMenuNow()
{
    if (!CExtRibbonButton::CanTrackMenuNow())
        return false;
    CExtBarButton* pParent = GetParentButtonImpl();
    // At size 0 only a group under a tab page may open its menu.
    return RibbonILV_Effective() != 0 ||
           (pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonTabPage)));
}

bool CExtRibbonButtonGroup::IsAbleToTrackMenu(bool bForCustomize) const
{
    (void)bForCustomize;
    // This replaces the child node test of the plain ribbon button: an expanded group has its
    // children in view and needs no menu for them.
    return const_cast<CExtRibbonButtonGroup*>(this)->IsCollapsed();
}

int CExtRibbonButtonGroup::OnToolHitTest(CPoint point, TOOLINFO* pTI)
{
    // -1 is MFC's answer for no tool at the point, so an expanded group shows no tip of its own.
    return IsCollapsed() ? CExtRibbonButton::OnToolHitTest(point, pTI) : -1;
}

void CExtRibbonButtonGroup::OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex)
{
    (void)pTarget;
    (void)bDisableIfNoHandler;
    ClearStyleAfterUpdate(*this, nIndex, styleDisabled);
}

bool CExtRibbonButtonGroup::OnShowKeyTip(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain, HDWP* pHDWP)
{
    // For an expanded group a request to show turns into a request to hide.
    return CExtRibbonButton::OnShowKeyTip(bShow && IsCollapsed(), pKeyTipChain, pHDWP);
}

void CExtRibbonButtonGroup::OnShowKeyTipTree(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain, bool bIncludeSelf,
                                             HDWP* pHDWP)
{
    // Nested and expanded groups pass the call through the tree as usual. A collapsed top-level
    // group handles its own key tip and sends false to its children, whose tips would otherwise
    // appear for buttons that are not in view.
    if (GetParentButtonImpl() != NULL || !IsCollapsed()) {
        CExtRibbonButton::OnShowKeyTipTree(bShow, pKeyTipChain, bIncludeSelf, pHDWP);
        return;
    }
    OnShowKeyTip(bShow, pKeyTipChain, pHDWP);
    for (int i = 0; i < GetChildButtonCount(); i++)
        if (CExtBarButton* pChild = GetChildButton(i))
            pChild->OnShowKeyTipTree(false, pKeyTipChain, true, pHDWP);
}

bool CExtRibbonButtonGroup::IsVisibleLeaf() const
{
    CExtRibbonButtonGroup* pSelf = const_cast<CExtRibbonButtonGroup*>(this);
    return IsVisible() && (GetStyle() & styleHidden) == 0 && pSelf->IsCollapsed();
}

bool CExtRibbonButtonGroup::IsAnimationRunning(INT eAPT) const
{
    // Only top-level groups animate; a nested one reports no running animation.
    if (const_cast<CExtRibbonButtonGroup*>(this)->GetParentButtonImpl() != NULL)
        return false;
    return CExtRibbonButton::IsAnimationRunning(eAPT);
}

// ---- helpers of the layout files ----

bool CExtRibbonButtonGroup::IsShown(CExtBarButton* pButton)
{
    return pButton != NULL && pButton->IsVisible() && (pButton->GetStyle() & styleHidden) == 0;
}

bool CExtRibbonButtonGroup::IsLauncher(CExtBarButton* pButton)
{
    return pButton != NULL && pButton->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonDialogLauncher));
}

void CExtRibbonButtonGroup::WithMeasureDC(CExtBarButton& button, void (*pfn)(CExtBarButton&, CDC&))
{
    CExtToolControlBar* pBar = button.GetBar();
    // Without a bar window the handle is null, and GetDC then gives the device context of the
    // whole screen.
    HWND hWnd = pBar != NULL ? pBar->GetSafeHwnd() : NULL;
    HDC hDC = ::GetDC(hWnd);
    // The callback is not run in this case, so the button keeps the layout it had.
    if (hDC == NULL)
        return;
    CDC dc;
    dc.Attach(hDC);
    try {
        pfn(button, dc);
    } catch (...) {
        // Detach comes before ReleaseDC because the CDC destructor would otherwise delete a handle
        // obtained from GetDC. Releasing here as well keeps an exception in the callback from
        // leaking the device context; it is then passed on to the caller.
        dc.Detach();
        ::ReleaseDC(hWnd, hDC);
        throw;
    }
    dc.Detach();
    ::ReleaseDC(hWnd, hDC);
}
