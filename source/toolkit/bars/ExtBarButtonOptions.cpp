// The bar button's options and the answers it takes from its bar or its
// command node: display options, flags with two sources, layout direction,
// menu tracking permission, the command receiver and redrawing.
#include "ExtBarButton.h"

#include "ExtBarContentExpandButton.h"
#include "ExtCustomize.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

namespace {
// Answers questions about a button's options by combining up to three sources: the bar, the
// command node and the button's own m_nOptionFlags. ReadNodeOrOwnFlag and WriteNodeAndOwnFlag
// carry most of the two-source flags; a read prefers the node, while a write updates both.
// Bar-wide settings are asked of the bar at each call, with a fixed answer for a button without a
// bar. Setters call SyncCtrl after the flags are stored.
typedef CExtCustomizeCmdTreeNode Node;
} // namespace

// A node decides alone, even if its bit is off and the button's own bit is on. The own bit counts
// only without a node.
bool CExtBarButton::ReadNodeOrOwnFlag(DWORD dwNodeBit, BYTE nOwnBit)
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL)
        return (pNode->GetFlags() & dwNodeBit) != 0;
    return (m_nOptionFlags & nOwnBit) != 0;
}

// Both places are written, so the option survives if the node is later detached. The result
// compares only the button's own bit with its former state and says nothing about the node.
bool CExtBarButton::WriteNodeAndOwnFlag(DWORD dwNodeBit, BYTE nOwnBit, bool bOn)
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL)
        pNode->ModifyFlags(bOn ? dwNodeBit : 0, bOn ? 0 : dwNodeBit);
    const bool bChanged = ((m_nOptionFlags & nOwnBit) != 0) != bOn;
    SetFlagBit(m_nOptionFlags, nOwnBit, bOn);
    return bChanged;
}

bool CExtBarButton::IsCtrlSyncAllowed()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && pBar->GetSafeHwnd() != NULL && pBar->IsCtrlSyncAllowed();
}

bool CExtBarButton::IsLargeIcon()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && !IsSeparator() && pBar->IsLargeIcons();
}

bool CExtBarButton::IsDisplayScreenTip()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && !IsSeparator() && pBar->IsShowTooltips();
}

bool CExtBarButton::IsDisplayShortcutKeysOnScreenTip()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && !IsSeparator() && pBar->IsShowTooltipShortcuts();
}

// Differs from ReadNodeOrOwnFlag in that a node without the flag does not settle the matter; the
// button's own bit is still asked.
bool CExtBarButton::IsSeparatedDropDown()
{
    // Either source turns the split on.
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL && (pNode->GetFlags() & Node::nodeFlagSeparatedDropDown) != 0)
        return true;
    return (m_nOptionFlags & optionSeparatedDropDown) != 0;
}

void CExtBarButton::SetSeparatedDropDown(bool bOn)
{
    if (WriteNodeAndOwnFlag(Node::nodeFlagSeparatedDropDown, optionSeparatedDropDown, bOn))
        SyncCtrl();
}

bool CExtBarButton::IsAutoChangeID()
{
    return ReadNodeOrOwnFlag(Node::nodeFlagAutoChangeID, optionAutoChangeID);
}

void CExtBarButton::SetAutoChangeID(bool bOn)
{
    if (WriteNodeAndOwnFlag(Node::nodeFlagAutoChangeID, optionAutoChangeID, bOn))
        SyncCtrl();
}

bool CExtBarButton::IsNoRotateVerticalLayout()
{
    CExtToolControlBar* pBar = GetBar();
    // Panel mode overrides both flag sources, so clearing the option has no effect on the answer
    // there.
    if (pBar != NULL && pBar->IsPanelMode())
        return true;
    return ReadNodeOrOwnFlag(Node::nodeFlagNoRotateVertical, optionNoRotateVertical);
}

void CExtBarButton::SetNoRotateVerticalLayout(bool bOn)
{
    if (WriteNodeAndOwnFlag(Node::nodeFlagNoRotateVertical, optionNoRotateVertical, bOn))
        SyncCtrl();
}

bool CExtBarButton::IsCtrlVisibleVertically()
{
    return ReadNodeOrOwnFlag(Node::nodeFlagCtrlVisibleVertically, optionCtrlVisibleVertically);
}

void CExtBarButton::SetCtrlVisibleVertically(bool bOn)
{
    // The result is ignored: the control is synchronised even if the button's own bit did not
    // change.
    WriteNodeAndOwnFlag(Node::nodeFlagCtrlVisibleVertically, optionCtrlVisibleVertically, bOn);
    SyncCtrl();
}

bool CExtBarButton::AllowHoverWhenDisabled()
{
    CExtToolControlBar* pBar = GetBar();
    // A button without a bar may hover, as nobody is there to object.
    return pBar == NULL || pBar->OnQueryHoverDisabledButton(this);
}

bool CExtBarButton::CanTrackMenuNow()
{
    CExtToolControlBar* pBar = GetBar();
    // The bar's veto is asked last, and only for a button that has something to open. Without a
    // bar the answer is no.
    return pBar != NULL && IsAbleToTrackMenu(false) && !pBar->OnQueryMenuTrackingVeto();
}

bool CExtBarButton::IsAbleToTrackMenu(bool bForCustomize) const
{
    (void)bForCustomize;
    // An own menu handle or the content expand button is enough without a node. Otherwise the
    // active node needs either the tracking flag or at least one child node.
    if (m_hMenu != NULL || IsKindOf(RUNTIME_CLASS(CExtBarContentExpandButton)))
        return true;
    CExtCustomizeCmdTreeNode* pNode = m_pCmdNodeActive;
    return pNode != NULL && ((pNode->GetFlags() & Node::nodeFlagMenuTracks) != 0 || pNode->GetNodeCount() > 0);
}

CWnd* CExtBarButton::GetCmdTargetWnd()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL)
        return NULL;
    // The owner is preferred, but only with a live window. The fallback is the bar's parent, which
    // can be null, so callers must test the result.
    CWnd* pOwner = pBar->GetOwner();
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        return pOwner;
    return pBar->GetParent();
}

bool CExtBarButton::IsHorizontalLayout()
{
    CExtToolControlBar* pBar = GetBar();
    // These tests run from the bar's situation to the button's own option: only a bar that is
    // neither on a ribbon page, aligned to the top or bottom, nor in panel mode leaves the choice
    // to IsNoRotateVerticalLayout.
    if (pBar == NULL || IsOnRibbonPage())
        return true;
    if ((pBar->m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 || pBar->IsPanelMode())
        return true;
    return IsNoRotateVerticalLayout();
}

COLORREF CExtBarButton::GetDisabledIconColor(CDC& dc)
{
    (void)dc;
    CExtToolControlBar* pBar = GetBar();
    // Without a bar the result is COLORREF(-1), whose high byte is set, so it cannot be mistaken
    // for a colour built with RGB.
    return pBar != NULL ? pBar->GetButtonDisabledIconColor(this) : COLORREF(-1);
}

bool CExtBarButton::CanTrackHover()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar == NULL || pBar->OnQueryHoverSwitchesMenu();
}

void CExtBarButton::RedrawButton(bool bUpdateNow)
{
    // The bar is used below without a null test, so this check must stay in front.
    if (!IsVisible() || (GetStyle() & styleHidden) != 0 || !IsBarWindowAlive())
        return;
    CExtToolControlBar* pBar = GetBar();
    const int nIndex = pBar->GetButtonIndex(this);
    // A button that the bar does not list by index has its own rectangle invalidated instead.
    if (nIndex >= 0)
        pBar->RedrawButton(nIndex, false);
    else
        pBar->InvalidateRect(&m_rcButton);
    // Invalidating only queues a repaint; UpdateWindow makes the bar paint before this call
    // returns.
    if (bUpdateNow)
        pBar->UpdateWindow();
}

void CExtBarButton::SyncNodeVisibility()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (GetBar() == NULL || pNode == NULL)
        return;
    // The copy goes one way, from the button's style to the node. Both cases are written, so
    // showing a button again also clears the node's flag.
    if ((GetStyle() & styleHidden) != 0)
        pNode->ModifyFlags(Node::nodeFlagHidden, 0);
    else
        pNode->ModifyFlags(0, Node::nodeFlagHidden);
}
