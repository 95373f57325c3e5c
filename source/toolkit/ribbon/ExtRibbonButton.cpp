// The plain ribbon button: text and icon by its current size, its drop-down
// part, measuring and painting, and the command-UI rule that keeps
// labels, groups and the file buttons enabled.
#include "ExtRibbonButton.h"

#include "ExtPaintManager.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

// Makes a bar button follow its current ribbon size, as RibbonILV_Effective gives it: 0 drops the
// text, 2 takes the large icon and puts the drop-down part at the bottom. Icons come from the
// ribbon node, margins and separator extents from the hosting page, with the base class answering
// where there is none. Painting passes BeginRibbonPaint before the button draws, and a button with
// children leaves the drawing to them. ClearStyleAfterUpdate is the shared step behind the
// command-UI updates of groups and the file button.
CExtRibbonButton::CExtRibbonButton(CExtToolControlBar* pBar, UINT nCmdID, UINT nStyle)
    : CExtBarButton(pBar, nCmdID, nStyle)
{
    ModifyStyle(0, styleSeparator);
}

CString CExtRibbonButton::GetText() const
{
    // MeasureCaptionWithArrow relies on this empty text to report (0, 0) at size 0.
    if (const_cast<CExtRibbonButton*>(this)->RibbonILV_Effective() == 0)
        return CString();
    return CExtBarButton::GetText();
}

CExtCmdIcon* CExtRibbonButton::GetIconImpl()
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    // With nodeFlagAutoChangeID set, the node's icons are neither used nor filled in by scaling.
    if (pNode == NULL || (pNode->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagAutoChangeID) != 0)
        return CExtBarButton::GetIconImpl();
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    if (RibbonILV_Effective() == 2) {
        if (!pNode->m_iconBig.IsEmpty())
            return &pNode->m_iconBig;
        if (!pNode->m_iconSmall.IsEmpty() && pPM != NULL) {
            // 32 by 32 is only the starting value, which the paint manager may change. The scaled
            // icon is stored in the node, so later calls return at the test above; if scaling
            // fails, the small icon is used below.
            SIZE sizeLarge = {32, 32};
            pPM->GetRibbonIconSize(&sizeLarge, this, 2);
            if (pNode->m_iconBig.AssignScaled(pNode->m_iconSmall, sizeLarge))
                return &pNode->m_iconBig;
        }
    }
    if (!pNode->m_iconSmall.IsEmpty())
        return &pNode->m_iconSmall;
    // A filled large icon gets here only at sizes other than 2, because size 2 has already
    // returned it.
    if (!pNode->m_iconBig.IsEmpty() && pPM != NULL) {
        SIZE sizeSmall = {16, 16};
        pPM->GetRibbonIconSize(&sizeSmall, this, 0);
        if (pNode->m_iconSmall.AssignScaled(pNode->m_iconBig, sizeSmall))
            return &pNode->m_iconSmall;
    }
    return CExtBarButton::GetIconImpl();
}

CRect CExtRibbonButton::GetDropDownRect()
{
    if (RibbonILV_Effective() != 2)
        return CExtBarButton::GetDropDownRect();
    RECT rc = GetRect();
    // The whole button rectangle goes in and is cut down in place; GetMainPartRect depends on the
    // resulting top edge.
    g_PaintManagerHolder->GetRibbonLargeDropDownRect(&rc, this);
    return rc;
}

CRect CExtRibbonButton::GetMainPartRect()
{
    if (!IsSeparatedDropDown())
        return CExtBarButton::GetMainPartRect();
    CRect rc = GetRect();
    const CRect rcDropDown = GetDropDownRect();
    // For a large button from y 0 to 66 with its drop-down part starting at 40, the main part is 0
    // to 40. At other sizes the cut is vertical: a button 60 wide with the drop-down part at x 48
    // keeps 0 to 48.
    if (RibbonILV_Effective() == 2)
        rc.bottom = rcDropDown.top;
    else
        rc.right = rcDropDown.left;
    return rc;
}

bool CExtRibbonButton::IsAbleToTrackMenu(bool bForCustomize) const
{
    (void)bForCustomize;
    CExtCustomizeCmdTreeNode* pNode = const_cast<CExtRibbonButton*>(this)->GetCmdNodeImpl(false);
    return pNode != NULL && pNode->GetNodeCount() > 0;
}

CSize CExtRibbonButton::CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz)
{
    (void)sizePreCalc;
    (void)bHorz;
    const CSize size = MeasureRibbonButton(dc, -1);
    SetSize(size);
    return size;
}

CRect CExtRibbonButton::GetRibbonMargins()
{
    CExtRibbonPage* pPage = GetRibbonPage();
    return pPage != NULL ? pPage->GetButtonMargins(this) : CExtBarButton::GetRibbonMargins();
}

int CExtRibbonButton::GetRibbonSeparatorSize(bool bVert)
{
    CExtRibbonPage* pPage = GetRibbonPage();
    return pPage != NULL ? pPage->GetSeparatorExtent(this, bVert) : CExtBarButton::GetRibbonSeparatorSize(bVert);
}

CSize CExtRibbonButton::MeasureCaptionWithArrow(CDC& dc)
{
    const CString strText = GetText();
    if (strText.IsEmpty())
        return CSize(0, 0);
    CExtPaintManager* pPM = g_PaintManagerHolder.GetPaintManager();
    CExtRibbonPage* pPage = GetRibbonPage();
    HFONT hFont = pPage != NULL ? pPage->GetBarFont(false, true) : (HFONT)pPM->m_FontAuxiliary0.GetSafeHandle();
    HGDIOBJ hOld = hFont != NULL ? ::SelectObject(dc.GetSafeHdc(), hFont) : NULL;
    CRect rcText(0, 0, 0, 0);
    ::DrawText(dc.GetSafeHdc(), strText, strText.GetLength(), &rcText, DT_CALCRECT | 0x400);
    // The device context belongs to the caller, so its former font goes back in.
    if (hOld != NULL)
        ::SelectObject(dc.GetSafeHdc(), hOld);
    SIZE sizeArrow = {0, 0};
    pPM->GetRibbonArrowSize(&sizeArrow);
    // The arrow adds width only: text of 50 by 13 with an arrow 8 wide gives 58 by 13.
    return CSize(rcText.Width() + sizeArrow.cx, rcText.Height());
}

bool CExtRibbonButton::BeginRibbonPaint(CDC& dc, bool bPaintParents)
{
    // An animation frame replaces the normal painting, so the caller is told to stop after one was
    // drawn.
    if (!IsPaintAble(dc) || PaintAnimationFrame(dc))
        return false;
    if (bPaintParents)
        PaintParentChain(dc);
    return true;
}

void CExtRibbonButton::PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel)
{
    if (!BeginRibbonPaint(dc, bPaintParents))
        return;
    // Parents asked for are already painted here; only the button's own drawing is skipped, also
    // when it holds a control.
    if (!IsVisible() || (GetStyle() & styleHidden) != 0 || GetCtrl() != NULL)
        return;
    if (IsSeparator()) {
        g_PaintManagerHolder->PaintRibbonSeparator(dc, GetRect(), this);
        return;
    }
    if (GetChildButtonCount() == 0) {
        // The flags are all false because the parent chain is already painted and there are no
        // children.
        CExtBarButton::PaintCompound(dc, false, false, false);
        return;
    }
    if (!bPaintChildren)
        return;
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (pChild != NULL && pChild->IsVisible() && (pChild->GetStyle() & styleHidden) == 0)
            pChild->PaintCompound(dc, bPaintParents, bPaintChildren, bChildrenOneLevel);
    }
}

void CExtRibbonButton::ClearStyleAfterUpdate(CExtBarButton& button, int nIndex, UINT nStyleBits)
{
    CExtToolControlBar* pBar = button.GetBar();
    if (pBar == NULL || nIndex < 0 || nIndex >= pBar->GetButtonsCount())
        return;
    // The style is read and written through the bar, so nIndex must be this button's index there.
    // With style 0x05 and bits 0x04 the bar gets 0x01; if none of the bits is set, nothing is
    // written.
    const UINT nStyle = pBar->GetButtonStyle(nIndex);
    if ((nStyle & nStyleBits) != 0)
        pBar->SetButtonStyle(nIndex, nStyle & ~nStyleBits);
}
