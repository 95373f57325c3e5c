/*
 * Fills the category list from the site and shows the commands and descriptions that belong to the
 * user's choice. A refresh message empties everything, has the site list its categories through
 * OnCustomizeCategoryEnum, and chooses the first one. Choosing a category refills the command list
 * from the children of its root node, and choosing a command looks up its prompt in the command
 * manager. The list rows and m_pSelectedCategory hold plain pointers into the site's trees, so a
 * refresh must drop them before anything reads them again.
 */
#include "ExtCustomizePageCommands.h"

#include "AfxDataExchange.h"
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCustomizeCmdTreeNode.h"

IMPLEMENT_DYNCREATE(CExtCustomizePageCommands, CExtResPP)

BEGIN_MESSAGE_MAP(CExtCustomizePageCommands, CExtResPP)
ON_REGISTERED_MESSAGE(CExtCustomizeSite::g_nMsgSyncContent, OnSyncContent)
ON_LBN_SELCHANGE(CExtCustomizePageCommands::kCategoryList, OnCategorySelChange)
ON_LBN_SELCHANGE(CExtCustomizePageCommands::kCommandList, OnCommandSelChange)
END_MESSAGE_MAP()

CExtCustomizePageCommands::CExtCustomizePageCommands()
    : CExtResPP(kTemplate, kCaption), m_pSelectedCategory(NULL)
{
}

void CExtCustomizePageCommands::DoDataExchange(CDataExchange* pDX)
{
    CExtResPP::DoDataExchange(pDX);
    DDX_Control(pDX, kCategoryList, m_wndCategories);
    DDX_Control(pDX, kCommandList, m_wndCommands);
    DDX_Control(pDX, kDescription, m_wndDescription);
}

BOOL CExtCustomizePageCommands::OnInitDialog()
{
    CExtResPP::OnInitDialog();
    // The first filling takes the same path as a later refresh. It must follow the base call,
    // which attaches the list controls through DoDataExchange.
    SendMessage(CExtCustomizeSite::g_nMsgSyncContent, 0, 0);
    return TRUE;
}

bool CExtCustomizePageCommands::OnCustomizeCategoryEnum(int nIndex, CExtCustomizeCmdTreeNode* pRoot, bool bListed)
{
    (void)bListed;
    if (pRoot == NULL || m_wndCategories.GetSafeHwnd() == NULL)
        return true;
    const int nRow = m_wndCategories.InsertString(nIndex, pRoot->GetThirdText());
    if (nRow >= 0)
        m_wndCategories.SetItemDataPtr(nRow, pRoot);
    return true;
}

LRESULT CExtCustomizePageCommands::OnSyncContent(WPARAM wParam, LPARAM lParam)
{
    if (m_wndCategories.GetSafeHwnd() != NULL && m_wndCommands.GetSafeHwnd() != NULL) {
        // The rows' nodes may be gone: nothing of the old lists is kept.
        m_wndCategories.ResetContent();
        m_wndCommands.ClearCommands();
        m_pSelectedCategory = NULL;
        if (m_wndDescription.GetSafeHwnd() != NULL)
            m_wndDescription.SetWindowText(_T(""));
        // The profile is looked up until a name is found and then kept for the life of the page;
        // OnCommandSelChange needs it to find commands.
        if (m_strProfileName.IsEmpty()) {
            LPCTSTR strProfile = g_CmdManager->GetProfileNameForWindow(m_hWnd);
            if (strProfile != NULL)
                m_strProfileName = strProfile;
        }
        if (CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(m_hWnd))
            pSite->EnumCategories(this);
        if (m_wndCategories.GetCount() > 0) {
            // SetCurSel sends no LBN_SELCHANGE, so the handler is called by hand; otherwise the
            // command list would stay empty.
            m_wndCategories.SetCurSel(0);
            OnCategorySelChange();
        }
    }
    for (HWND hWndChild = ::GetWindow(m_hWnd, GW_CHILD); hWndChild != NULL;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT))
        ::SendMessage(hWndChild, CExtCustomizeSite::g_nMsgSyncContent, wParam, lParam);
    return 1;
}

void CExtCustomizePageCommands::OnCategorySelChange()
{
    if (m_wndDescription.GetSafeHwnd() != NULL)
        m_wndDescription.SetWindowText(_T(""));
    const int nRow = m_wndCategories.GetCurSel();
    m_pSelectedCategory =
        nRow >= 0 ? static_cast<CExtCustomizeCmdTreeNode*>(m_wndCategories.GetItemDataPtr(nRow)) : NULL;
    // The list box reports a failed read of the item data as -1, which must not be followed as a
    // node.
    if (m_pSelectedCategory == (CExtCustomizeCmdTreeNode*)-1)
        m_pSelectedCategory = NULL;
    // Redraw comes back on however the filling ends: a site that fails
    // while a node is listed must not leave the list unpainted.
    struct RedrawOff {
        CListBox& list;
        explicit RedrawOff(CListBox& listOff) : list(listOff) { list.SetRedraw(FALSE); }
        ~RedrawOff()
        {
            list.SetRedraw(TRUE);
            list.Invalidate();
            list.UpdateWindow();
        }
    } redrawOff(m_wndCommands);
    // The guard above lives until the function returns, so both the clearing and the filling
    // happen with redraw off. Without a chosen category the list just ends up empty.
    m_wndCommands.ClearCommands();
    for (int i = 0; m_pSelectedCategory != NULL && i < m_pSelectedCategory->GetNodeCount(); i++)
        m_wndCommands.AddCommand(m_pSelectedCategory->ElementAt(i));
}

void CExtCustomizePageCommands::OnCommandSelChange()
{
    // The row's own node: the list leaves out nodes it cannot show, so a
    // row's index is not the node's place among the category's children.
    CString strDescription;
    const int nRow = m_wndCommands.GetCurSel();
    if (CExtCustomizeCmdTreeNode* pNode = nRow >= 0 ? m_wndCommands.GetNodeAt(nRow) : NULL) {
        // A node whose command the manager does not know leaves the text empty, which also wipes
        // the previous command's description.
        if (CExtCmdItem* pCmdItem = g_CmdManager->GetCommand(m_strProfileName, pNode->GetCmdID(false)))
            strDescription = pCmdItem->GetStatusPrompt();
    }
    if (m_wndDescription.GetSafeHwnd() != NULL)
        m_wndDescription.SetWindowText(strDescription);
}
