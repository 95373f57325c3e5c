// The bar button's options and the answers it takes from its bar or its
// command node: display options, flags with two sources, layout direction,
// menu tracking permission, the command receiver and redrawing.
#include "ExtBarButton.h"

#include "ExtBarContentExpandButton.h"
#include "ExtCustomize.h"
#include "ExtRibbonPage.h"
#include "ExtToolControlBar.h"

namespace {
// Command node flags the button reads and writes.
const DWORD nodeMenuTracks = 0x4;
const DWORD nodeSeparatedDropDown = 0x40;
const DWORD nodeAutoChangeID = 0x80;
const DWORD nodeNoRotateVertical = 0x100;
const DWORD nodeHidden = 0x400;
const DWORD nodeCtrlVisibleVertically = 0x40000;

void SetOwnFlag(BYTE& nFlags, BYTE nBit, bool bOn)
{
    if (bOn)
        nFlags |= nBit;
    else
        nFlags &= (BYTE)~nBit;
}
} // namespace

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

bool CExtBarButton::IsSeparatedDropDown()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL && (pNode->GetFlags() & nodeSeparatedDropDown) != 0)
        return true;
    return (m_nOptionFlags & optionSeparatedDropDown) != 0;
}

void CExtBarButton::SetSeparatedDropDown(bool bOn)
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL)
        pNode->ModifyFlags(bOn ? nodeSeparatedDropDown : 0, bOn ? 0 : nodeSeparatedDropDown);
    const bool bChanged = ((m_nOptionFlags & optionSeparatedDropDown) != 0) != bOn;
    SetOwnFlag(m_nOptionFlags, optionSeparatedDropDown, bOn);
    if (bChanged)
        SyncCtrl();
}

bool CExtBarButton::IsAutoChangeID()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL)
        return (pNode->GetFlags() & nodeAutoChangeID) != 0;
    return (m_nOptionFlags & optionAutoChangeID) != 0;
}

void CExtBarButton::SetAutoChangeID(bool bOn)
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL)
        pNode->ModifyFlags(bOn ? nodeAutoChangeID : 0, bOn ? 0 : nodeAutoChangeID);
    const bool bChanged = ((m_nOptionFlags & optionAutoChangeID) != 0) != bOn;
    SetOwnFlag(m_nOptionFlags, optionAutoChangeID, bOn);
    if (bChanged)
        SyncCtrl();
}

bool CExtBarButton::IsNoRotateVerticalLayout()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar != NULL && pBar->IsPanelMode())
        return true;
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL)
        return (pNode->GetFlags() & nodeNoRotateVertical) != 0;
    return (m_nOptionFlags & optionNoRotateVertical) != 0;
}

void CExtBarButton::SetNoRotateVerticalLayout(bool bOn)
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL)
        pNode->ModifyFlags(bOn ? nodeNoRotateVertical : 0, bOn ? 0 : nodeNoRotateVertical);
    const bool bChanged = ((m_nOptionFlags & optionNoRotateVertical) != 0) != bOn;
    SetOwnFlag(m_nOptionFlags, optionNoRotateVertical, bOn);
    if (bChanged)
        SyncCtrl();
}

bool CExtBarButton::IsCtrlVisibleVertically()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL)
        return (pNode->GetFlags() & nodeCtrlVisibleVertically) != 0;
    return (m_nOptionFlags & optionCtrlVisibleVertically) != 0;
}

void CExtBarButton::SetCtrlVisibleVertically(bool bOn)
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (pNode != NULL)
        pNode->ModifyFlags(bOn ? nodeCtrlVisibleVertically : 0, bOn ? 0 : nodeCtrlVisibleVertically);
    SetOwnFlag(m_nOptionFlags, optionCtrlVisibleVertically, bOn);
    SyncCtrl();
}

bool CExtBarButton::AllowHoverWhenDisabled()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar == NULL || pBar->OnQueryHoverDisabledButton(this);
}

bool CExtBarButton::CanTrackMenuNow()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && IsAbleToTrackMenu(false) && !pBar->OnQueryMenuTrackingVeto();
}

bool CExtBarButton::IsAbleToTrackMenu(bool bForCustomize) const
{
    (void)bForCustomize;
    if (m_hMenu != NULL || IsKindOf(RUNTIME_CLASS(CExtBarContentExpandButton)))
        return true;
    CExtCustomizeCmdTreeNode* pNode = m_pCmdNodeActive;
    return pNode != NULL && ((pNode->GetFlags() & nodeMenuTracks) != 0 || pNode->GetNodeCount() > 0);
}

CWnd* CExtBarButton::GetCmdTargetWnd()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL)
        return NULL;
    CWnd* pOwner = pBar->GetOwner();
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        return pOwner;
    return pBar->GetParent();
}

bool CExtBarButton::IsHorizontalLayout()
{
    CExtToolControlBar* pBar = GetBar();
    if (pBar == NULL || pBar->IsKindOf(RUNTIME_CLASS(CExtRibbonPage)))
        return true;
    if ((pBar->m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 || pBar->IsPanelMode())
        return true;
    return IsNoRotateVerticalLayout();
}

COLORREF CExtBarButton::GetDisabledIconColor(CDC& dc)
{
    (void)dc;
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL ? pBar->GetButtonDisabledIconColor(this) : COLORREF(-1);
}

bool CExtBarButton::CanTrackHover()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar == NULL || pBar->OnQueryHoverSwitchesMenu();
}

void CExtBarButton::RedrawButton(bool bUpdateNow)
{
    if (!IsVisible() || (GetStyle() & styleHidden) != 0 || !IsBarWindowAlive())
        return;
    CExtToolControlBar* pBar = GetBar();
    const int nIndex = pBar->GetButtonIndex(this);
    if (nIndex >= 0)
        pBar->RedrawButton(nIndex, false);
    else
        pBar->InvalidateRect(&m_rcButton);
    if (bUpdateNow)
        pBar->UpdateWindow();
}

void CExtBarButton::SyncNodeVisibility()
{
    CExtCustomizeCmdTreeNode* pNode = GetCmdNodeImpl(false);
    if (GetBar() == NULL || pNode == NULL)
        return;
    if ((GetStyle() & styleHidden) != 0)
        pNode->ModifyFlags(nodeHidden, 0);
    else
        pNode->ModifyFlags(0, nodeHidden);
}
