// The pop-up menus that menu buttons open in customize mode: at most one
// open menu and one parked (hidden) menu, so that a drag out of an open
// menu can hide it without destroying the menu it started in.
#include "ExtCustomize.h"
#include "ExtPopupMenuWnd.h"
#include "ExtToolControlBar.h"

namespace {

// Destroys a customize menu; a menu whose window procedure is running (the
// drag started there) is deleted once that returns.
void DestroyCustomizeMenu(CExtPopupMenuWnd*& pMenu, CExtCustomizeCmdTreeNode*& pNode)
{
    // Both pointers are cleared through the references before the menu is deleted, so code that
    // runs during the deletion finds no menu instead of a dying one.
    CExtPopupMenuWnd* pGone = pMenu;
    pMenu = NULL;
    pNode = NULL;
    if (pGone != NULL)
        pGone->DeleteFromSite();
}

void ShowCustomizeMenu(CExtPopupMenuWnd* pMenu, int nCmdShow)
{
    if (pMenu != NULL && pMenu->GetSafeHwnd() != NULL && ::IsWindow(pMenu->GetSafeHwnd()))
        pMenu->ShowMenuChain(nCmdShow);
}

} // namespace

// Opens the menu for a node, or brings it back if it is the parked one. It first decides what
// happens to the menus already there and then builds a new pop-up. True means that the node's menu
// is showing.
bool CExtCustomizeSite::TrackCustomizeMenu(CExtCustomizeCmdTreeNode* pNode, LPCRECT pRectExclude, CPoint ptTrack,
                                           DWORD dwTrackFlags)
{
    if ((m_nSiteState & stateEnabled) == 0 || pNode == NULL)
        return false;
    if (m_pCustomizeMenuNode != NULL && (pNode == m_pCustomizeMenuNode || m_pCustomizeMenuNode->IsAncestorOf(pNode)))
        return false;
    // The dragged node and everything below it stay closed during the drag; a drop in there would
    // put a command inside itself.
    if (m_pDraggedNode != NULL && (pNode == m_pDraggedNode || m_pDraggedNode->IsAncestorOf(pNode)))
        return false;
    // Three cases: the parked menu's own node brings that menu back (-1); an open menu with
    // nothing parked is parked (1); otherwise the open menu, if any, is destroyed and a parked one
    // stays hidden (0).
    int nState = 0;
    if (m_pParkedMenu != NULL && pNode == m_pParkedMenuNode)
        nState = -1;
    else if (m_pParkedMenu == NULL && m_pCustomizeMenu != NULL)
        nState = 1;
    SetCustomizeMenuState(nState);
    if (nState == -1)
        return true;
    CWnd* pWnd = GetCustomizedWindow();
    const HWND hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    if (hWnd == NULL)
        return false;
    m_pCustomizeMenuNode = pNode;
    m_pCustomizeMenu = CExtPopupMenuWnd::InstantiatePopupMenu(hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), NULL, 0);
    if (m_pCustomizeMenu == NULL) {
        m_pCustomizeMenuNode = NULL;
        return false;
    }
    // Creating, loading and tracking must succeed in this order. A failure at any of them destroys
    // the new menu and clears its node, so the site never keeps a menu that is not showing.
    if (!m_pCustomizeMenu->CreatePopupMenu(hWnd) || !m_pCustomizeMenu->LoadFromCmdTreeNode(hWnd, pNode, true) ||
        !m_pCustomizeMenu->TrackPopupMenu(dwTrackFlags | CExtPopupMenuWnd::trackCustomizeMode, ptTrack.x,
                                          ptTrack.y, pRectExclude)) {
        DestroyCustomizeMenu(m_pCustomizeMenu, m_pCustomizeMenuNode);
        return false;
    }
    return true;
}

// Moves the menus between open and parked. 1 or more parks the open menu, 0 destroys it and keeps
// the parked one hidden, -1 brings the parked one back in its place, -2 destroys both, and -3
// destroys the parked one and shows the open one. The -3 and -2 tests must come before the general
// test for negative values, which would catch them too.
void CExtCustomizeSite::SetCustomizeMenuState(int nState)
{
    if ((m_nSiteState & stateEnabled) == 0)
        return;
    if (nState == -3) {
        DestroyCustomizeMenu(m_pParkedMenu, m_pParkedMenuNode);
        ShowCustomizeMenu(m_pCustomizeMenu, SW_SHOWNA);
    } else if (nState == -2) {
        DestroyCustomizeMenus();
    } else if (nState >= 1) {
        // With no open menu there is nothing to park, and an older parked menu is then left alone.
        if (m_pCustomizeMenu != NULL) {
            // Only one menu is ever parked: an older one goes.
            DestroyCustomizeMenu(m_pParkedMenu, m_pParkedMenuNode);
            ShowCustomizeMenu(m_pCustomizeMenu, SW_HIDE);
            m_pParkedMenu = m_pCustomizeMenu;
            m_pParkedMenuNode = m_pCustomizeMenuNode;
            m_pCustomizeMenu = NULL;
            m_pCustomizeMenuNode = NULL;
        }
    } else if (nState < 0) {
        // The open menu goes first, because the parked one takes over its pointers. The parked
        // pointers are then cleared so that one menu is never held in both places.
        DestroyCustomizeMenu(m_pCustomizeMenu, m_pCustomizeMenuNode);
        m_pCustomizeMenu = m_pParkedMenu;
        m_pCustomizeMenuNode = m_pParkedMenuNode;
        m_pParkedMenu = NULL;
        m_pParkedMenuNode = NULL;
        ShowCustomizeMenu(m_pCustomizeMenu, SW_SHOWNA);
    } else {
        ShowCustomizeMenu(m_pParkedMenu, SW_HIDE);
        DestroyCustomizeMenu(m_pCustomizeMenu, m_pCustomizeMenuNode);
    }
    // The bars' customize marks follow the menus.
    BarList_t listBars;
    GetVisibleBars(listBars);
    for (POSITION pos = listBars.GetHeadPosition(); pos != NULL;)
        listBars.GetNext(pos)->Invalidate(TRUE);
}

void CExtCustomizeSite::HideCustomizeMenus()
{
    if ((m_nSiteState & stateEnabled) == 0 || m_pCustomizeMenu == NULL)
        return;
    // The first call parks the open menu. If one is parked already, the open menu is destroyed
    // instead, so the menu parked first survives.
    SetCustomizeMenuState(m_pParkedMenu == NULL ? 1 : 0);
}

// Unlike SetCustomizeMenuState, this works whether or not the site is enabled, and it does not
// repaint the bars.
void CExtCustomizeSite::DestroyCustomizeMenus()
{
    DestroyCustomizeMenu(m_pCustomizeMenu, m_pCustomizeMenuNode);
    DestroyCustomizeMenu(m_pParkedMenu, m_pParkedMenuNode);
}

CExtCustomizeCmdTreeNode* CExtCustomizeSite::GetCustomizeMenuNode() { return m_pCustomizeMenuNode; }

CExtPopupMenuWnd* CExtCustomizeSite::GetCustomizeMenu() { return m_pCustomizeMenu; }

// The node is handed out together with the menu; both are NULL when nothing is parked.
CExtPopupMenuWnd* CExtCustomizeSite::GetParkedCustomizeMenu(CExtCustomizeCmdTreeNode** ppNode)
{
    if (ppNode != NULL)
        *ppNode = m_pParkedMenuNode;
    return m_pParkedMenu;
}
