// A bar button in customization: its command nodes, dragging, the active
// customize item, the drop effect over it and the resize cursor. Inert in
// the program, which registers no customize site.
#include "ExtBarButton.h"

#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomize.h"
#include "ExtLocalResourceHelper.h"
#include "ExtResourceManager.h"
#include "ExtToolControlBar.h"

// The toolbar text wins and the menu text stands in only when it is empty. A NULL command gives an
// empty string, so callers may pass a failed lookup straight in.
CString CExtBarButton::GetCommandName(const CExtCmdItem* pCmdItem)
{
    if (pCmdItem == NULL)
        return CString();
    return !pCmdItem->m_sToolbarText.IsEmpty() ? pCmdItem->m_sToolbarText : pCmdItem->m_sMenuText;
}

namespace {
// Writes one name into both texts of the node, unlike OnCustomizeNodeInit, which copies the
// toolbar and menu texts separately. With a NULL command both texts become empty.
void RenameNodeAfter(CExtCustomizeCmdTreeNode* pNode, CExtCmdItem* pCmdItem)
{
    const CString strName = CExtBarButton::GetCommandName(pCmdItem);
    pNode->SetTextInToolbar(strName);
    pNode->SetTextInMenu(strName);
}
} // namespace

bool CExtBarButton::IsBarCustomizeMode()
{
    CExtToolControlBar* pBar = GetBar();
    return pBar != NULL && pBar->IsCustomizeMode();
}

// A button counts as draggable only once it has an active command node. One that hosts a control
// with a live window is refused, while a control whose window is not created yet does not stand in
// the way.
bool CExtBarButton::IsCustomizeDragAble()
{
    if (IsSeparator() || m_pCmdNodeActive == NULL)
        return false;
    return m_pCtrl == NULL || m_pCtrl->GetSafeHwnd() == NULL || !::IsWindow(m_pCtrl->GetSafeHwnd());
}

bool CExtBarButton::IsCustomizeActiveItem()
{
    CExtToolControlBar* pBar = GetBar();
    CExtCustomizeSite* pSite = pBar != NULL ? pBar->GetCustomizeSite() : NULL;
    return pSite != NULL && pSite->GetActiveButton() == this;
}

void CExtBarButton::SetCustomizeActiveItem()
{
    if (IsSeparator())
        return;
    CExtToolControlBar* pBar = GetBar();
    CExtCustomizeSite* pSite = pBar != NULL ? pBar->GetCustomizeSite() : NULL;
    if (pSite == NULL)
        return;
    pSite->SetActiveButton(this, pBar);
    RedrawButton(false);
}

// The node is stored in every case, NULL included. Only the renaming depends on the auto-change-id
// setting, a node being given and a live bar window.
void CExtBarButton::SetCmdNodeActive(CExtCustomizeCmdTreeNode* pNode)
{
    m_pCmdNodeActive = pNode;
    if (IsAutoChangeID() && pNode != NULL && IsBarWindowAlive())
        RenameNodeAfter(pNode, GetCmdItem(true));
}

// Copies a node's ids and flags back to the button, the reverse of OnCustomizeNodeInit. The flags
// only switch properties on: a flag missing from the node leaves the button's property as it was.
void CExtBarButton::OnCustomizeUpdateProps(CExtCustomizeCmdTreeNode* pNode)
{
    if (pNode == NULL)
        pNode = m_pCmdNodeInitial;
    if (pNode == NULL)
        return;
    SetCmdID(pNode->GetCmdID(false), false, false);
    SetCmdID(pNode->GetCmdID(true), true, false);
    const DWORD dwFlags = pNode->GetFlags();
    if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagAppendMdiWindows) != 0)
        SetAppendMdiWindowsMenu(true);
    if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagSeparatedDropDown) != 0)
        SetSeparatedDropDown(true);
    if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagAutoChangeID) != 0)
        SetAutoChangeID(true);
    if ((dwFlags & CExtCustomizeCmdTreeNode::nodeFlagNoRotateVertical) != 0)
        SetNoRotateVerticalLayout(true);
    if (IsAutoChangeID() && m_pCmdNodeActive != NULL)
        RenameNodeAfter(m_pCmdNodeActive, GetCmdItem(true));
}

// Both node pointers are cleared before the first early return, so a separator or a missing site
// leaves no stale node behind. On success only the initial node is set here; the active one stays
// NULL until SetCmdNodeActive.
CExtCustomizeCmdTreeNode* CExtBarButton::OnCustomizeNodeInit(CExtCustomizeSite* pSite,
                                                             CExtCustomizeCmdTreeNode* pParentNode)
{
    m_pCmdNodeInitial = NULL;
    m_pCmdNodeActive = NULL;
    if (IsSeparator() || pSite == NULL)
        return NULL;
    CExtCustomizeCmdTreeNode* pNode = pSite->CreateCmdNode(GetCmdID(false), GetCmdID(true), NULL, 0, NULL, NULL,
                                                           NULL, 0, 100, -2, 250);
    if (pNode == NULL)
        return NULL;
    m_pCmdNodeInitial = pNode;
    if (pParentNode != NULL)
        pParentNode->InsertNode(pSite, pNode);
    CExtToolControlBar* pBar = GetBar();
    if (pBar != NULL) {
        const int nIndex = pBar->GetButtonIndex(this);
        // The first button (index 0) and one not found on the bar (negative index) have no
        // predecessor and so never start a group.
        CExtBarButton* pPrev = nIndex > 0 ? pBar->GetButton(nIndex - 1) : NULL;
        if (pPrev != NULL && pPrev->IsSeparator())
            pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagGroupStart, 0);
    }
    CExtCmdItem* pCmdItem = GetCmdItem(true);
    if (pCmdItem != NULL) {
        pNode->SetTextInToolbar(pCmdItem->m_sToolbarText);
        pNode->SetTextInMenu(pCmdItem->m_sMenuText);
    }
    const DWORD dwRecord = pCmdItem != NULL ? pCmdItem->m_dwStateFlags : 0;
    // Demands every bit of the mask, not just one: a record of 0x400 fails on(0x1400), which needs
    // 0x1000 as well. Without a command the record is 0 and all these tests fail.
    const auto on = [dwRecord](DWORD dwBits) { return (dwRecord & dwBits) == dwBits; };
    if (IsSeparatedDropDown() || on(0x20000))
        pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagSeparatedDropDown, 0);
    if (IsAppendMdiWindowsMenu())
        pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagAppendMdiWindows, 0);
    if (IsAutoChangeID() || on(0x40000))
        pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagAutoChangeID, 0);
    if (IsNoRotateVerticalLayout() || on(0x80000))
        pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagNoRotateVertical, 0);
    if (IsCtrlVisibleVertically() || on(0x200000))
        pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagCtrlVisibleVertically, 0);
    if (on(0x100000))
        pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagNotInAddRemove, 0);
    // The order matters, because the first two masks both contain 0x400. Were the plain 0x400 test
    // first, it would catch them too. For example, 0x10000400 fails the first test, passes the
    // second, and so sets 0x80800 and clears 0x2000.
    if (on(0x1400))
        pNode->ModifyFlags(0x2800, 0x80000);
    else if (on(0x10000400))
        pNode->ModifyFlags(0x80800, 0x2000);
    else if (on(0x400))
        pNode->ModifyFlags(0x800, 0x82000);
    else
        pNode->ModifyFlags(0, 0x86800);
    pNode->ModifyFlags(on(0x800) ? 0x1000 : 0, on(0x800) ? 0 : 0x1000);
    // Reads back the node flags written just above, so it has to follow them. Any one of 0x80000,
    // 0x2000 or 0x800 in the node is enough, but the command record must also carry its own
    // 0x2000.
    if ((pNode->GetFlags() & 0x82800) != 0 && on(0x2000))
        pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagResizable, 0);
    static const DWORD s_pairs[][2] = {{0x40000000, 0x2000000}, {0x80000000, 0x4000000}, {0x20000000, 0x100000},
                                       {0x4000, 0x8000},        {0x8000, 0x10000},        {0x10000, 0x20000}};
    // Each pair maps a record bit to a node bit and is written both ways: a record with 0x4000
    // sets 0x8000 in the node, and one without it clears 0x8000.
    for (const auto& pair : s_pairs)
        pNode->ModifyFlags(on(pair[0]) ? pair[1] : 0, on(pair[0]) ? 0 : pair[1]);
    if (pCmdItem != NULL) {
        pNode->SetLParam((LPARAM)pCmdItem->m_nLParamUserData);
        pNode->TextFieldWidthSet(pCmdItem->m_nIntegers[0]);
        pNode->DropDownWidthSet(pCmdItem->m_nIntegers[1]);
        pNode->DropDownHeightMaxSet(pCmdItem->m_nIntegers[2]);
    }
    // The button's menu moves into the node tree. The handle is detached before the CMenu goes out
    // of scope, as its destructor would destroy the menu, and the button's own menu is then reset
    // through SetMenu.
    if (m_hMenu != NULL) {
        CMenu menu;
        menu.Attach(m_hMenu);
        pNode->LoadMenuTree(pBar, pSite, &menu, IsMenuPopupStyle());
        menu.Detach();
        SetMenu(NULL, true, true);
    }
    return pNode;
}

// Returns true only when it has set a cursor itself: the button must be the active customize item,
// its node resizable and the point on a resize spot.
bool CExtBarButton::OnSetCursor(CPoint point)
{
    CExtToolControlBar* pBar = GetBar();
    CExtCustomizeSite* pSite = pBar != NULL ? pBar->GetCustomizeSite() : NULL;
    if (pSite == NULL || pSite->GetActiveButton() != this || m_pCmdNodeActive == NULL
        || (m_pCmdNodeActive->GetFlags() & CExtCustomizeCmdTreeNode::nodeFlagResizable) == 0 || OnCustomizeResizeHitTest(point) == 0)
        return false;
    HCURSOR hCursor = NULL;
    {
        CExtLocalResourceHelper toolkitResources;
        hCursor = ::LoadCursor(g_ResourceManager->FindResourceHandle(RT_GROUP_CURSOR, 30262), MAKEINTRESOURCE(30262));
    }
    // The system's horizontal sizing arrow serves when the toolkit's cursor cannot be loaded.
    if (hCursor == NULL)
        hCursor = ::LoadCursor(NULL, IDC_SIZEWE);
    ::SetCursor(hCursor);
    return true;
}

// Splits the button along the bar's direction into a quarter, a half and the rest, giving -1, -2
// and 1; 0 means no drop here. With a start of 100 and an extent of 40, coordinates up to 110 give
// -1, 111 to 129 give -2, and 130 onwards give 1.
int CExtBarButton::CalculateDropOverEffect(CPoint point, bool bAllowTrackNodePopup)
{
    if (IsSeparator() || !IsCustomizeDragAble() || m_pCmdNodeActive == NULL)
        return 0;
    CExtToolControlBar* pBar = GetBar();
    const CRect rc = GetRect();
    // Without a bar the button is measured horizontally, as on a bar aligned to the top or bottom;
    // otherwise the vertical coordinate decides.
    const bool bAlongX = pBar == NULL || (pBar->m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const int nStart = bAlongX ? rc.left : rc.top;
    const int nExtent = bAlongX ? rc.Width() : rc.Height();
    const int nCoord = bAlongX ? point.x : point.y;
    int nEffect = 1;
    if (nCoord <= nStart + nExtent / 4)
        nEffect = -1;
    else if (nCoord < nStart + nExtent / 4 + nExtent / 2)
        nEffect = -2;
    CExtCustomizeSite* pSite = pBar != NULL ? pBar->GetCustomizeSite() : NULL;
    if (pSite != NULL) {
        // Either branch that does not open a menu closes the site's drop menu, so one opened over
        // another button does not linger.
        if (!bAllowTrackNodePopup)
            pSite->CloseDropMenu();
        else if (IsAbleToTrackMenu(false)) {
            CRect rcScreen = rc;
            CPoint ptScreen = point;
            if (pBar->GetSafeHwnd() != NULL) {
                pBar->ClientToScreen(&rcScreen);
                pBar->ClientToScreen(&ptScreen);
            }
            pSite->OpenDropMenu(m_pCmdNodeActive, rcScreen, ptScreen, GetTrackPopupFlags());
        } else
            pSite->CloseDropMenu();
    }
    return nEffect;
}
