/*
 * Groups commands into named categories and fills them from id lists, menus or existing command
 * nodes. Ids found in a menu go one at a time through CategoryAppendCommands to
 * AddCategoryCommands, which filters them, looks them up in the command manager and adds a node
 * under the category's root. The name is the key: FindCategory matches it exactly and makes a
 * category only when asked to. The site's m_arrCategories owns the category objects, so removing
 * one deletes its nodes too. Appending does not look for repeats; RemoveDuplicates is a separate
 * pass for after the filling.
 */
#include "ExtCustomizeCategory.h"
#include "ExtCmdManager.h"
#include "ExtCustomizeCmdTreeNode.h"
#include "ExtResourceManager.h"

namespace {

const int kMenuTextBuffer = 1024;

// Command ids never listed: the recent-file and MDI window ranges, the
// system commands and the framework's reserved block.
bool IsIdNeverListed(UINT nCmdID)
{
    // The signed cast refuses 0 and also every id with the top bit set, such as 0xFFFFFFFF, which
    // becomes -1.
    if ((int)nCmdID <= 0)
        return true;
    return (nCmdID >= 0xE110 && nCmdID <= 0xE11F) || (nCmdID >= 0xE210 && nCmdID <= 0xE21F) ||
           (nCmdID >= 0xF000 && nCmdID <= 0xF1EF) || (nCmdID >= 0xFF00 && nCmdID <= 0xFF09);
}

// The item's text, type and sub-menu.
bool ReadMenuItem(HMENU hMenu, int nPos, CString& strText, MENUITEMINFOW& mii)
{
    WCHAR szText[kMenuTextBuffer] = {};
    mii = MENUITEMINFOW();
    mii.cbSize = sizeof(mii);
    mii.fMask = 0x3F; // state, id, sub-menu, check marks, type, data
    mii.dwTypeData = szText;
    // One less than the zeroed buffer, so the text ends in a null even when a long one is cut.
    mii.cch = kMenuTextBuffer - 1;
    if (!::GetMenuItemInfoW(hMenu, (UINT)nPos, TRUE, &mii))
        return false;
    // Read from szText and not from mii.dwTypeData, because for a bitmap item the call puts a
    // handle in that field; szText is then still empty.
    strText = (mii.fType & MFT_SEPARATOR) != 0 ? CString() : CString(szText);
    return true;
}

} // namespace

// The name is kept only as the root's third text. A category whose root could not be made
// therefore has no name, and FindCategory discards it.
CExtCustomizeSite::Category_t::Category_t(CExtCustomizeSite* pSite, LPCTSTR strName)
    : m_pSite(pSite), m_pRoot(pSite->CreateCmdNode(0, 0, NULL, 0, NULL, NULL, strName, 0, 100, -2, 250))
{
}

CExtCustomizeSite::Category_t::~Category_t()
{
    delete m_pRoot;
}

CString CExtCustomizeSite::Category_t::GetName() const
{
    return m_pRoot != NULL ? m_pRoot->GetThirdText() : CString();
}

// Compares each node with those after it. Ids 5, 7, 5, 5 shrink to 5, 7 in the first round, and
// the answer is 2.
int CExtCustomizeSite::Category_t::RemoveDuplicates()
{
    if (m_pRoot == NULL)
        return 0;
    int nCount = m_pRoot->GetNodeCount();
    for (int j = 0; j < nCount - 1; j++) {
        const UINT nCmdID = m_pRoot->ElementAt(j)->GetCmdID(false);
        for (int k = j + 1; k < nCount;) {
            if (m_pRoot->ElementAt(k)->GetCmdID(false) == nCmdID) {
                // k stays where it is, since the next node moves into this index; advancing would
                // skip it.
                m_pRoot->RemoveNodes(k, 1);
                nCount--;
            } else {
                k++;
            }
        }
    }
    return nCount;
}

void CExtCustomizeSite::Category_t::UpdateName()
{
    if (m_pRoot == NULL)
        return;
    if (m_nKind == kindAllCommands) {
        m_pRoot->SetThirdText(m_pSite->LoadAllCommandsName());
    } else if (m_nKind == kindNewMenu) {
        // The command's texts follow the toolkit's current language.
        CExtCmdItem* pCmdItem = m_pSite->RegisterNewMenuCommand();
        // Without the command item the category keeps the name it had.
        if (pCmdItem == NULL)
            return;
        m_pRoot->SetThirdText(pCmdItem->GetDisplayText());
        CExtCustomizeCmdTreeNode* pNode = m_pRoot->FindNodeByCmdID(idCmdNewMenu, -1, false, false);
        if (pNode != NULL)
            pNode->AssignFromCmdItem(pCmdItem, NULL);
    }
}

// Answers the first category with this name. With bCreate a missing one is appended, so the
// array's order is the order of creation.
CExtCustomizeSite::Category_t* CExtCustomizeSite::FindCategory(LPCTSTR strName, bool bCreate)
{
    if (strName == NULL)
        return NULL;
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); i++) {
        Category_t* pCategory = m_arrCategories[i];
        // Exact, code unit by code unit.
        if (pCategory->GetName() == strName)
            return pCategory;
    }
    if (!bCreate)
        return NULL;
    Category_t* pCategory = new Category_t(this, strName);
    if (pCategory->m_pRoot == NULL) {
        delete pCategory;
        return NULL;
    }
    m_arrCategories.Add(pCategory);
    return pCategory;
}

// Answers how many ids were added, which can be less than nCount. The category is made before any
// id is examined, so it exists afterwards even when no id passes; CategoryFromNode relies on this
// by passing no ids at all.
int CExtCustomizeSite::AddCategoryCommands(LPCTSTR strName, const UINT* pCmdIDs, int nCount, bool bForce)
{
    if (strName == NULL || *strName == 0 || nCount < 0 || (pCmdIDs == NULL && nCount > 0))
        return 0;
    // Commands are looked up in the profile of the customized window. Without a window or a
    // profile the call ends here, before a category is made.
    CWnd* pWnd = GetCustomizedWindow();
    LPCTSTR strProfile = pWnd != NULL ? g_CmdManager->GetProfileNameForWindow(pWnd->GetSafeHwnd()) : NULL;
    if (strProfile == NULL || *strProfile == 0)
        return 0;
    Category_t* pCategory = FindCategory(strName, true);
    if (pCategory == NULL)
        return 0;
    int nAppended = 0;
    for (int i = 0; i < nCount; i++) {
        const UINT nCmdID = pCmdIDs[i];
        if (IsIdNeverListed(nCmdID))
            continue;
        CExtCmdItem* pCmdItem = g_CmdManager->GetCommand(strProfile, nCmdID);
        // bForce lifts only the customizable test; the id must still be registered in the profile
        // and lie outside the ranges refused above.
        if (pCmdItem == NULL || !(bForce || IsCommandCustomizable(pCmdItem)))
            continue;
        CExtCustomizeCmdTreeNode* pNode = CreateCmdNode(nCmdID, nCmdID, NULL, 0, NULL, NULL, NULL, 0, 100, -2, 250);
        if (pNode == NULL)
            continue;
        pNode->AssignFromCmdItem(pCmdItem, NULL);
        pCategory->m_pRoot->AddNode(this, pNode, -1);
        nAppended++;
    }
    return nAppended;
}

int CExtCustomizeSite::CategoryAppendCommands(LPCTSTR strName, const UINT* pCmdIDs, int nCount)
{
    return AddCategoryCommands(strName, pCmdIDs, nCount, false);
}

// Flattens the menu: nested sub-menus recurse with the same name, so commands of any depth land in
// one category. The answer counts the commands accepted, not the items seen.
int CExtCustomizeSite::CategoriesFromSubMenu(LPCTSTR strName, CMenu* pMenu)
{
    if (pMenu == NULL || !::IsMenu(pMenu->GetSafeHmenu()))
        return 0;
    const HMENU hMenu = pMenu->GetSafeHmenu();
    int nAppended = 0;
    const int nItems = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nItems; nPos++) {
        CString strText;
        MENUITEMINFOW mii;
        if (!ReadMenuItem(hMenu, nPos, strText, mii) || (mii.fType & MFT_SEPARATOR) != 0)
            continue;
        if (mii.hSubMenu != NULL) {
            if (::IsMenu(mii.hSubMenu))
                nAppended += CategoriesFromSubMenu(strName, CMenu::FromHandle(mii.hSubMenu));
            continue;
        }
        // The first command item makes the category, so a menu holding only separators makes none.
        const UINT nCmdID = mii.wID;
        nAppended += CategoryAppendCommands(strName, &nCmdID, 1);
    }
    return nAppended;
}

// Turns each named sub-menu of the bar into a category: "&File" fills "File". Commands lying
// directly on the bar belong to no sub-menu and are passed over. With bFirstSubMenu the walk
// starts one level down, in the popup at position 0.
int CExtCustomizeSite::CategoriesFromMenu(CMenu* pMenu, bool bFirstSubMenu)
{
    if (pMenu == NULL || !::IsMenu(pMenu->GetSafeHmenu()))
        return 0;
    HMENU hMenu = pMenu->GetSafeHmenu();
    if (bFirstSubMenu) {
        hMenu = ::GetSubMenu(hMenu, 0);
        if (hMenu == NULL || !::IsMenu(hMenu))
            return 0;
    }
    int nAppended = 0;
    const int nItems = ::GetMenuItemCount(hMenu);
    for (int nPos = 0; nPos < nItems; nPos++) {
        // GetMenuItemID answers -1 for an item that opens a sub-menu, so this lets only those
        // through.
        if (::GetMenuItemID(hMenu, nPos) != UINT(-1))
            continue;
        CString strText;
        MENUITEMINFOW mii;
        if (!ReadMenuItem(hMenu, nPos, strText, mii))
            continue;
        strText.Remove(_T('&'));
        if (!strText.IsEmpty() && mii.hSubMenu != NULL && ::IsMenu(mii.hSubMenu))
            nAppended += CategoriesFromSubMenu(strText, CMenu::FromHandle(mii.hSubMenu));
    }
    return nAppended;
}

// Makes the category named strName, or named by the node's own third text when that is NULL, a
// copy of the node's children.
int CExtCustomizeSite::CategoryFromNode(CExtCustomizeCmdTreeNode* pNode, LPCTSTR strName)
{
    if (pNode == NULL)
        return 0;
    const CString strCategory = strName != NULL ? CString(strName) : pNode->GetThirdText();
    AddCategoryCommands(strCategory, NULL, 0, false);
    // Looked up again because the call above answers a count, which is 0 here whether or not the
    // category could be made.
    Category_t* pCategory = FindCategory(strCategory, false);
    if (pCategory == NULL)
        return 0;
    // Emptied before the copy, so filling an existing category replaces its commands instead of
    // adding to them.
    pCategory->m_pRoot->RemoveNodes(0, -1);
    return pCategory->m_pRoot->CopyChildrenFrom(this, pNode);
}

// Answers the commands left, not those removed; 0 means an empty category as well as an unknown
// name.
int CExtCustomizeSite::RemoveDuplicateCategoryCommands(LPCTSTR strName)
{
    if (strName == NULL || *strName == 0)
        return 0;
    Category_t* pCategory = FindCategory(strName, false);
    return pCategory != NULL ? pCategory->RemoveDuplicates() : 0;
}

// Works within each category, so a command listed in two categories stays in both and counts twice
// in the sum.
int CExtCustomizeSite::RemoveAllDuplicateCategoryCommands()
{
    int nLeft = 0;
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); i++)
        nLeft += m_arrCategories[i]->RemoveDuplicates();
    return nLeft;
}

int CExtCustomizeSite::GetCategoryCount()
{
    return (int)m_arrCategories.GetSize();
}

// The category keeps ownership of the root; the pointer dies with RemoveCategory or
// RemoveAllCategories.
CExtCustomizeCmdTreeNode* CExtCustomizeSite::GetCategoryTree(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_arrCategories.GetSize())
        return NULL;
    return m_arrCategories[nIndex]->m_pRoot;
}

CExtCustomizeCmdTreeNode* CExtCustomizeSite::GetCategoryTreeByName(LPCTSTR strName)
{
    Category_t* pCategory = FindCategory(strName, false);
    return pCategory != NULL ? pCategory->m_pRoot : NULL;
}

// Visits the categories in array order until the receiver refuses one, which is not counted: a
// refusal at index 2 answers 2. Unlisted categories are passed too, with false as the last
// argument, and the choice is left to the receiver.
int CExtCustomizeSite::EnumCategories(ICustomizeCategoryEnumSite* pReceiver)
{
    if (pReceiver == NULL)
        return 0;
    int nAccepted = 0;
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); i++) {
        Category_t* pCategory = m_arrCategories[i];
        if (!pReceiver->OnCustomizeCategoryEnum((int)i, pCategory->m_pRoot,
                                                (pCategory->m_nFlags & Category_t::flagListed) != 0))
            break;
        nAccepted++;
    }
    return nAccepted;
}

bool CExtCustomizeSite::RemoveCategory(LPCTSTR strName)
{
    if (strName == NULL || *strName == 0)
        return false;
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); i++) {
        if (m_arrCategories[i]->GetName() == strName) {
            Category_t* pCategory = m_arrCategories[i];
            // Taken out before the delete, so the array never holds a pointer to a deleted
            // category.
            m_arrCategories.RemoveAt(i);
            delete pCategory;
            return true;
        }
    }
    return false;
}

void CExtCustomizeSite::RemoveAllCategories()
{
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); i++)
        delete m_arrCategories[i];
    m_arrCategories.RemoveAll();
}

// A renamed category is found only by its new name from here on, since lookups compare the current
// text.
void CExtCustomizeSite::UpdateCategoryNames()
{
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); i++)
        m_arrCategories[i]->UpdateName();
}

// Answers a position where strText can be inserted with the array still in order; the index alone
// does not tell whether an equal text is already there. For "c" in b, d, f the last element is
// greater, the middle d moves nHigh to 1, b moves nLow to 1, and the answer is 1.
int CExtCustomizeSite::FindSortedStringIndex(const CStringArray& arrSorted, LPCTSTR strText)
{
    const int nCount = (int)arrSorted.GetSize();
    if (nCount == 0)
        return 0;
    // Code-unit order, as wcscmp compares.
    auto compare = [&](int nIndex) { return ::wcscmp(strText, arrSorted[nIndex]); };
    if (nCount == 1)
        return compare(0) < 0 ? 0 : 1;
    int nLow = 0, nHigh = nCount - 1;
    // The last element first: texts often come in order.
    int nCmp = compare(nHigh);
    if (nCmp == 0)
        return nHigh;
    if (nCmp > 0)
        return nCount;
    // The text is now known to sort before the last element, so the answer lies in nLow..nHigh.
    // nHigh takes nMid itself, not nMid - 1, because nMid may be the place to insert.
    while (nLow < nHigh) {
        const int nMid = (nLow + nHigh) / 2;
        nCmp = compare(nMid);
        if (nCmp == 0)
            return nMid;
        if (nCmp < 0)
            nHigh = nMid;
        else
            nLow = nMid + 1;
    }
    return nLow;
}
