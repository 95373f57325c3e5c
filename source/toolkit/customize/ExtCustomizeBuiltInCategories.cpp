// The two categories the site adds of its own: "All commands" (every
// listable command of the window's profile, sorted by its text) and the
// "New Menu" category, whose one node makes a new, empty menu button when
// it is dropped on a bar.
#include "ExtCmdItem.h"
#include "ExtCmdManager.h"
#include "ExtCmdProfile.h"
#include "ExtCustomizeCategory.h"
#include "ExtCustomizeCmdTreeNode.h"
#include "ExtResourceManager.h"

namespace {

CString WithoutAmpersands(CString strText)
{
    strText.Remove(_T('&'));
    return strText;
}

} // namespace

CExtCmdProfile* CExtCustomizeSite::GetCustomizedProfile()
{
    CWnd* pWnd = GetCustomizedWindow();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(pWnd->GetSafeHwnd());
    return g_CmdManager->FindProfile(lpszProfile != NULL ? lpszProfile : L"default");
}

CString CExtCustomizeSite::LoadAllCommandsName()
{
    CString strName;
    if (!g_ResourceManager->LoadString(strName, kStringAllCommands) || strName.IsEmpty())
        strName = _T("All commands");
    return strName;
}

CExtCmdItem* CExtCustomizeSite::RegisterNewMenuCommand()
{
    CExtCmdProfile* pProfile = GetCustomizedProfile();
    if (pProfile == NULL || !pProfile->UpdateFromMenuResource(idMenuToolbarCommands))
        return NULL;
    return pProfile->GetCommand(idCmdNewMenu);
}

void CExtCustomizeSite::BuildAllCommandsCategory()
{
    const CString strName = LoadAllCommandsName();
    CategoryAppendCommands(strName, NULL, 0);
    Category_t* pCategory = FindCategory(strName, false);
    CExtCmdProfile* pProfile = GetCustomizedProfile();
    if (pCategory == NULL || pProfile == NULL)
        return;
    pCategory->m_nKind = Category_t::kindAllCommands;
    pCategory->UpdateName();
    // Commands with a text sorted by it (code unit order), a parallel array
    // of their records; those without a text in the profile's order.
    CStringArray arrTexts;
    CArray<CExtCmdItem*, CExtCmdItem*> arrSorted, arrTextless;
    for (POSITION pos = pProfile->m_cmds.GetStartPosition(); pos != NULL;) {
        UINT nCmdID = 0;
        CExtCmdItem* pCmdItem = NULL;
        pProfile->m_cmds.GetNextAssoc(pos, nCmdID, pCmdItem);
        if (pCmdItem == NULL || !IsCommandListable(pCmdItem))
            continue;
        const CString strText = WithoutAmpersands(pCmdItem->GetDisplayText());
        if (strText.IsEmpty()) {
            arrTextless.Add(pCmdItem);
            continue;
        }
        const int nAt = FindSortedStringIndex(arrTexts, strText);
        arrTexts.InsertAt(nAt, strText);
        arrSorted.InsertAt(nAt, pCmdItem);
    }
    const auto append = [&](CExtCmdItem* pCmdItem, LPCTSTR strText) {
        CExtCustomizeCmdTreeNode* pNode = CreateCmdNode(0, 0, NULL, 0, NULL, NULL, NULL, 0, 100, -2, 250);
        if (pNode == NULL)
            return;
        pNode->AssignFromCmdItem(pCmdItem, NULL);
        if (strText != NULL) {
            pNode->SetTextInToolbar(strText);
            pNode->SetTextInMenu(strText);
        }
        pCategory->m_pRoot->AddNode(this, pNode, -1);
    };
    for (INT_PTR i = 0; i < arrSorted.GetSize(); i++)
        append(arrSorted[i], arrTexts[i]);
    for (INT_PTR i = 0; i < arrTextless.GetSize(); i++)
        append(arrTextless[i], NULL);
}

void CExtCustomizeSite::BuildNewMenuCategory()
{
    CExtCmdItem* pCmdItem = RegisterNewMenuCommand();
    if (pCmdItem == NULL)
        return;
    const CString strName = pCmdItem->GetDisplayText();
    const UINT nCmdIDs[] = {idCmdNewMenu};
    AddCategoryCommands(strName, nCmdIDs, 1, true);
    Category_t* pCategory = FindCategory(strName, false);
    if (pCategory == NULL)
        return;
    pCategory->m_nKind = Category_t::kindNewMenu;
    pCategory->UpdateName();
    pCategory->m_nFlags &= (BYTE)~Category_t::flagListed;
    // A pop-up made like a sub-menu: dropped on a bar it becomes an empty
    // menu button.
    CExtCustomizeCmdTreeNode* pNode = pCategory->m_pRoot->FindNodeByCmdID(idCmdNewMenu, -1, false, false);
    if (pNode != NULL)
        pNode->ModifyFlags(CExtCustomizeCmdTreeNode::nodeFlagMenuTracks | CExtCustomizeCmdTreeNode::nodeFlagFromSubMenu,
                           0);
}
