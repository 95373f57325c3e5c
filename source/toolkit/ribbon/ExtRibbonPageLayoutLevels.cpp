// The levels of a ribbon page's buttons: the caches of the last fit, the
// level range, and the three ways levels and collapse states are handed
// out (a whole tree, one group-wise step, one button-wise step).
#include "ExtRibbonPage.h"

#include <algorithm>

#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"

namespace {
// Answers the group only when the button has no parent button; NULL, a nested button or another
// class gives NULL. ApplyGroupLevel uses this to keep collapsing to the top row.
CExtRibbonButtonGroup* AsTopLevelGroup(CExtBarButton* pButton)
{
    if (pButton == NULL || pButton->GetParentButtonImpl() != NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, pButton);
}
} // namespace

// NULL counts as hidden, so the walks skip empty slots and hidden buttons with one test. Only the
// style is looked at, not IsVisible(): a button that a collapse made invisible is still walked,
// and ApplyLevelTree can show it again.
bool CExtRibbonPage::IsHiddenButton(CExtBarButton* pButton)
{
    return pButton == NULL || (pButton->GetStyle() & CExtBarButton::styleHidden) != 0;
}

int CExtRibbonPage::GetButtonLevel(CExtBarButton* pButton) { return pButton->GetRibbonLevel(); }

bool CExtRibbonPage::SetButtonLevel(CExtBarButton* pButton, int nLevel) { return pButton->SetRibbonLevel(nLevel); }

// With GetLevelWalkButton this makes one tree of the page: a NULL parent stands for the row of
// top-level groups, any other parent for its child buttons.
int CExtRibbonPage::GetLevelWalkCount(CExtBarButton* pParent)
{
    return pParent != NULL ? pParent->GetChildButtonCount() : (int)m_arrGroupButtons.GetSize();
}

// The index must come from GetLevelWalkCount for the same parent. The answer can be NULL, so
// callers test it with IsHiddenButton.
CExtBarButton* CExtRibbonPage::GetLevelWalkButton(CExtBarButton* pParent, int nIndex)
{
    return pParent != NULL ? pParent->GetChildButton(nIndex) : m_arrGroupButtons[nIndex];
}

// The flag outlives a layout of an invisible page: RecalcButtonsLayout resets the cache on each
// run while it is set and clears it only once the window is visible.
void CExtRibbonPage::SetResetPending(bool bPending)
{
    if (bPending)
        m_nGroupLayoutFlags |= groupLayoutResetPending;
    else
        m_nGroupLayoutFlags &= (BYTE)~groupLayoutResetPending;
}

// Forgets the last fit and puts the groups back to their widest state, from which the next
// adaptation steps down. Without a window only the remembered numbers and the pass flag are reset.
void CExtRibbonPage::ResetLayoutCache()
{
    // With this flag left set, the next group-wise run would start by collapsing groups instead of
    // first trying lower levels.
    m_nGroupLayoutFlags &= (BYTE)~groupLayoutSecondPass;
    // An unset width makes AdaptGroupwise skip its shortcuts for an unchanged or smaller width. An
    // unset level switches off the same-level shortcut in ApplyGroupLevel, so the next run reaches
    // the children of every open group.
    m_nFittedWidth = m_nLastWidth = m_nLastLevel = layoutCacheUnset;
    if (GetSafeHwnd() == NULL)
        return;
    for (int i = 0; i < (int)m_arrGroupButtons.GetSize(); i++) {
        CExtRibbonButtonGroup* pGroup = m_arrGroupButtons[i];
        if (pGroup == NULL)
            continue;
        // The group has to be open before its content is shown again below.
        pGroup->SetCollapsed(false);
        // ApplyLevelTree walks only what is under its parent, so the group's own level is set
        // here.
        SetButtonLevel(pGroup, m_nLevelHighest);
        ApplyLevelTree(pGroup, 10, true, false, false);
    }
}

// Marks the reset as pending and also resets at once. Deferred, the new layout waits for the next
// RecalcButtonsLayout; otherwise it is run here if there is a window.
void CExtRibbonPage::InvalidateGroupLayout(bool bDeferred)
{
    // Set before the recalculation, which then sees the flag and leaves it set as long as the page
    // is invisible.
    SetResetPending(true);
    ResetLayoutCache();
    if (!bDeferred && GetSafeHwnd() != NULL)
        RecalcButtonsLayout();
}

// Answers the mode that was in force before. No layout is run here; the new mode shows at the next
// RecalcButtonsLayout.
bool CExtRibbonPage::SetGroupwiseResize(bool bGroupwise)
{
    const bool bOld = IsGroupwiseResize();
    if (bOld == bGroupwise)
        return bOld;
    if (bGroupwise)
        m_nGroupLayoutFlags |= groupLayoutGroupwise;
    else
        m_nGroupLayoutFlags &= (BYTE)~groupLayoutGroupwise;
    // Widths and levels remembered under one mode say nothing about a fit under the other.
    ResetLayoutCache();
    return bOld;
}

// Finds the levels between which both adaptations step, from highest down to lowest. The range
// starts as 10 to 10, and groups hidden by style do not take part.
void CExtRibbonPage::RecalcLevelRange()
{
    m_nLevelHighest = m_nLevelLowest = 10;
    for (int i = 0; i < (int)m_arrGroupButtons.GetSize(); i++) {
        CExtRibbonButtonGroup* pGroup = m_arrGroupButtons[i];
        if (IsHiddenButton(pGroup))
            continue;
        pGroup->RibbonCalcLevelRange(m_nLevelLowest, m_nLevelHighest);
        // Negative collapse levels stay out of the range.
        const int nCollapse = pGroup->RibbonILV_GetCollapse();
        // The steps end at the lowest level, so a collapse level below it would not be reached.
        // With a range of 3 to 10, a collapse level of 2 makes it 2 to 10, and -1 leaves it alone.
        if (nCollapse >= 0) {
            m_nLevelLowest = std::min(m_nLevelLowest, nCollapse);
            m_nLevelHighest = std::max(m_nLevelHighest, nCollapse);
        }
    }
}

// Gives the level to everything under the parent, but not to the parent itself. bShow wins over
// bHide, and with both false visibility stays as it is. A button hidden by style is skipped
// together with its children.
void CExtRibbonPage::ApplyLevelTree(CExtBarButton* pParent, int nLevel, bool bShow, bool bHide, bool bUncollapse)
{
    for (int i = 0; i < GetLevelWalkCount(pParent); i++) {
        CExtBarButton* pButton = GetLevelWalkButton(pParent, i);
        if (IsHiddenButton(pButton))
            continue;
        SetButtonLevel(pButton, nLevel);
        // Only buttons inside a group are shown or hidden; a top-level group can be opened here
        // but keeps its own visibility.
        if (pParent != NULL) {
            if (bShow)
                pButton->SetVisible(true);
            else if (bHide)
                pButton->SetVisible(false);
        } else if (bUncollapse) {
            if (CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, pButton))
                pGroup->SetCollapsed(false);
        }
        ApplyLevelTree(pButton, nLevel, bShow, bHide, false);
    }
}

// The group-wise step. It answers how many changes were made, and AdaptGroupwise measures the row
// again only when that is not 0.
int CExtRibbonPage::ApplyGroupLevel(CExtBarButton* pButton, int nLevel, bool bAllowCollapse)
{
    if (IsHiddenButton(pButton))
        return 0;
    // Once a level is remembered, a button already at the wanted level counts as done, along with
    // what is below it.
    if (m_nLastLevel != layoutCacheUnset && GetButtonLevel(pButton) == nLevel)
        return 0;
    if (CExtRibbonButtonGroup* pGroup = AsTopLevelGroup(pButton)) {
        const bool bCollapsed = pGroup->IsCollapsed();
        if (bAllowCollapse) {
            // A group with collapse level 4 is open at level 5 and collapsed at 4 and below.
            const bool bShouldCollapse = pGroup->RibbonILV_GetCollapse() >= nLevel;
            if (bShouldCollapse != bCollapsed) {
                pGroup->SetCollapsed(bShouldCollapse);
                // The content is hidden with the collapse and shown with the opening. The flip
                // counts as one change, so the row is measured before another group is touched.
                ApplyLevelTree(pGroup, nLevel, !bShouldCollapse, bShouldCollapse, false);
                return 1;
            }
        }
        // The content of a collapsed group is out of sight, so new levels for it could not make
        // the row narrower.
        if (bCollapsed)
            return 0;
    }
    int nChanges = 0;
    for (int i = pButton->GetChildButtonCount() - 1; i >= 0; i--) {
        CExtBarButton* pChild = pButton->GetChildButton(i);
        if (IsHiddenButton(pChild))
            continue;
        // The child's own change and those of its descendants are added up. Collapsing is not
        // allowed further down.
        if (SetButtonLevel(pChild, nLevel))
            nChanges++;
        nChanges += ApplyGroupLevel(pChild, nLevel, false);
    }
    return nChanges;
}

// The button-wise step: changes at most nMaxCount buttons, from the right, and answers how many.
// AdaptButtonwise asks for one at a time and measures after each. bRaise picks buttons below the
// level, otherwise those above it.
int CExtRibbonPage::ApplyLevelStep(CExtBarButton* pParent, int nLevel, int nMaxCount, bool bRaise, bool bCollapse)
{
    int nChanged = 0;
    for (int i = GetLevelWalkCount(pParent) - 1; i >= 0 && nChanged < nMaxCount; i--) {
        CExtBarButton* pButton = GetLevelWalkButton(pParent, i);
        if (IsHiddenButton(pButton))
            continue;
        // While levels are handed out, a top-level group is only a container: its own level is not
        // compared, and its children get what is left of the count.
        if (pParent == NULL && !bCollapse) {
            nChanged += ApplyLevelStep(pButton, nLevel, nMaxCount - nChanged, bRaise, false);
            if (nChanged >= nMaxCount) {
                // When the count is used up inside a group, the whole content of that group is
                // brought to the level, with visibility untouched.
                ApplyLevelTree(pButton, nLevel, false, false, false);
                break;
            }
            continue;
        }
        const int nValue = bCollapse ? pButton->RibbonILV_GetCollapse() : GetButtonLevel(pButton);
        // When lowering to level 5, a button at 7 is taken and one at 5 is passed over.
        if (bRaise ? nValue >= nLevel : nValue <= nLevel)
            continue;
        bool bChanged = false;
        if (bCollapse) {
            CExtRibbonButtonGroup* pGroup = DYNAMIC_DOWNCAST(CExtRibbonButtonGroup, pButton);
            bChanged = pGroup != NULL && pGroup->UpdateCollapsedForLevel(nLevel);
            // The content of a group that has just collapsed must disappear with it.
            if (bChanged)
                ApplyLevelTree(pButton, nLevel, false, true, false);
        } else {
            bChanged = SetButtonLevel(pButton, nLevel);
        }
        // A button that refused the change uses up none of the count, and the walk goes on to its
        // left neighbour.
        if (!bChanged)
            continue;
        nChanged++;
        if (nChanged >= nMaxCount && !bCollapse)
            ApplyLevelTree(pButton, nLevel, false, false, false);
    }
    return nChanged;
}
