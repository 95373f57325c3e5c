// What ribbon pages ask of a bar button: its ribbon node, size levels,
// margins, measuring and the row its group lays it out in.
#include "ExtBarButton.h"

#include <algorithm>

#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

// The answer comes from the class of the bar, not from the button, so a button with no bar counts
// as off the ribbon.
bool CExtBarButton::IsOnRibbonPage()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && pBar->IsKindOf(RUNTIME_CLASS(CExtRibbonPage));
}

bool CExtBarButton::IsRibbonPaintingMode() { return IsOnRibbonPage(); }

UINT CExtBarButton::GetRibbonPopupTrackFlags()
{
    UINT nFlags = GetTrackPopupFlags();
    CExtToolControlBar* pBar = GetBar();
    if (pBar != NULL && pBar->IsKeyTipsModeOn())
        nFlags |= 0x10000000;
    // The node's flags are ORed in, so a node can add track flags but cannot clear those set by
    // the button or by key tips mode.
    if (CExtRibbonNode* pNode = GetRibbonNodeImpl())
        nFlags |= pNode->m_dwPopupTrackFlags;
    return nFlags;
}

// The call only travels down the button tree here. A child that is invisible or has the hidden
// style is skipped together with its whole subtree.
void CExtBarButton::OnAfterLayout(CDC& dc)
{
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (pChild != NULL && pChild->IsVisible() && (pChild->GetStyle() & styleHidden) == 0)
            pChild->OnAfterLayout(dc);
    }
}

// A command node that is not a ribbon node gives NULL, just like a missing node. The level methods
// below therefore need one NULL test, and each has its own fallback value.
CExtRibbonNode* CExtBarButton::GetRibbonNodeImpl()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    return pNode != NULL ? DYNAMIC_DOWNCAST(CExtRibbonNode, pNode) : NULL;
}

// Without a ribbon node the level is 2. Quick access and right-side buttons are pinned to 0
// whatever the layout level is; other nodes map the current layout level to a size.
int CExtBarButton::GetRibbonSizeLevel()
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    if (pNode == NULL)
        return 2;
    if (pNode->IsInQuickAccessOrRightButtons())
        return 0;
    return pNode->GetSizeLevelForLayout(GetRibbonLayoutLevel());
}

CRect CExtBarButton::GetRibbonMargins()
{
    // Zeroed first, so the margins are 0 wherever the paint manager writes nothing.
    RECT rcMargins = {0, 0, 0, 0};
    g_PaintManagerHolder->GetRibbonButtonMargins(&rcMargins, this);
    return CRect(rcMargins);
}

int CExtBarButton::GetRibbonSeparatorSize(bool bVert)
{
    (void)bVert;
    return 2;
}

UINT CExtBarButton::GetRibbonRuleFlag(int nLevel)
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    return pNode != NULL ? pNode->GetLevelRuleFlag(nLevel) : 0;
}

int CExtBarButton::RibbonILV_Get(int nLevel)
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    return pNode != NULL ? pNode->LookupLevelRule(nLevel) : 2;
}

// Has the same fallbacks as GetRibbonSizeLevel, but otherwise reads the size stored in the node,
// the one RibbonILV_SetEffective writes. Without a node nothing is stored and the answer stays 2.
int CExtBarButton::RibbonILV_Effective()
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    if (pNode == NULL)
        return 2;
    if (pNode->IsInQuickAccessOrRightButtons())
        return 0;
    return pNode->GetRibbonSize(0);
}

void CExtBarButton::RibbonILV_SetEffective(int nLevel, bool bForce)
{
    (void)bForce;
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    if (pNode != NULL)
        pNode->SetRibbonSize(nLevel, 0);
}

// The fallback 10 is the highest level that RibbonCalcLevelRange scans.
int CExtBarButton::RibbonILV_GetWrap()
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    return pNode != NULL ? pNode->GetLevel() : 10;
}

void CExtBarButton::RibbonILV_SetWrap(int nLevel)
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    if (pNode != NULL)
        pNode->SetLevel(nLevel);
}

bool CExtBarButton::SetRibbonLevel(int nLevel)
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    return pNode != NULL && pNode->SetLevel(nLevel);
}

int CExtBarButton::RibbonILV_GetCollapse()
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    return pNode != NULL ? pNode->GetCollapseLevel() : 10;
}

bool CExtBarButton::RibbonILV_SetCollapse(int nLevel)
{
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    if (pNode != NULL)
        pNode->SetCollapseLevel(nLevel);
    return false;
}

CSize CExtBarButton::MeasureRibbonButton(CDC& dc, int nLevel)
{
    // A hidden button takes no room, and the paint manager is not asked.
    if (!IsVisible() || (GetStyle() & styleHidden) != 0)
        return CSize(0, 0);
    SIZE size = {0, 0};
    g_PaintManagerHolder->MeasureRibbonButton(&size, &dc, nLevel, this);
    return CSize(size);
}

CSize CExtBarButton::RibbonCalcLayout(CDC& dc) { return MeasureRibbonButton(dc, RibbonILV_Effective()); }

void CExtBarButton::RibbonOnCalcLayoutChildren(CExtRibbonLayoutRequest& request)
{
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        if (pChild != NULL && pChild->IsVisible() && (pChild->GetStyle() & styleHidden) == 0)
            pChild->RibbonOnCalcLayoutChildren(request);
    }
}

// Widens the caller's range to the levels where the rule or the separator flag differs from the
// level above. The caller must seed nMin and nMax, because they are only ever widened. Example:
// rule 2 for levels 10 to 6 and rule 1 for 5 to 0, with no flags, marks levels 10 and 5.
void CExtBarButton::RibbonCalcLevelRange(int& nMin, int& nMax)
{
    // A start value meant to match no rule, so level 10 counts as a change. A button without a
    // node has rule 2 throughout and marks level 10 alone.
    int nPrevRule = 32761;
    bool bPrevSeparated = false;
    for (int nLevel = 10; nLevel >= 0; nLevel--) {
        const int nRule = RibbonILV_Get(nLevel);
        const bool bSeparated = (GetRibbonRuleFlag(nLevel) != 0);
        if (nRule != nPrevRule || bSeparated != bPrevSeparated) {
            nMin = std::min(nMin, nLevel);
            nMax = std::max(nMax, nLevel);
        }
        nPrevRule = nRule;
        bPrevSeparated = bSeparated;
    }
    for (int i = 0; i < GetChildButtonCount(); i++) {
        CExtBarButton* pChild = GetChildButton(i);
        // Unlike the layout passes, hidden children are included here.
        if (pChild != NULL)
            pChild->RibbonCalcLevelRange(nMin, nMax);
    }
}

// Only left and right are widened; top and bottom stay the button's own. A button at 40 to 60 with
// row siblings at 10 to 38 and 62 to 90 gives 10 to 90. The plain rectangle comes back unless the
// button is a visible leaf directly inside a top-level group that is not a tool group.
CRect CExtBarButton::CalcRibbonGroupRowRect()
{
    CRect rc = GetRect();
    CExtBarButton* pParent = GetParentButtonImpl();
    if (!IsVisibleLeaf() || pParent == NULL || pParent->GetParentButtonImpl() != NULL
        || !pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonGroup))
        || pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonButtonToolGroup)))
        return rc;
    const int nSelf = pParent->GetChildButtonIndex(this);
    const int nCount = pParent->GetChildButtonCount();
    // An invisible sibling adds nothing to the width but does not end the walk either.
    const auto widen = [&rc](CExtBarButton* pSibling) {
        if (pSibling->IsVisibleLeaf()) {
            const CRect rcSibling = pSibling->GetRect();
            rc.left = std::min(rc.left, rcSibling.left);
            rc.right = std::max(rc.right, rcSibling.right);
        }
    };
    for (int i = nSelf; i < nCount; i++) {
        CExtBarButton* pSibling = pParent->GetChildButton(i);
        if (pSibling == NULL || pSibling->IsWrap(wrapFloat))
            break;
        widen(pSibling);
    }
    for (int i = nSelf - 1; i >= 0; i--) {
        CExtBarButton* pSibling = pParent->GetChildButton(i);
        if (pSibling == NULL || pSibling->IsWrap(wrapFloat))
            break;
        widen(pSibling);
    }
    return rc;
}
