#include "ExtCmdItem.h"
#include "ExtCustomize.h"

CExtCustomizeSite* CExtCustomizeSite::FindSiteForWindow(HWND hWnd)
{
    for (; hWnd != NULL && ::IsWindow(hWnd); hWnd = ::GetParent(hWnd)) {
        CExtCustomizeSite* pSite = NULL;
        if (g_mapExtCustomizeSites.Lookup(hWnd, pSite) && pSite != NULL)
            return pSite;
    }
    return NULL;
}

CExtCustomizeCmdTreeNode* CExtCustomizeSite::CreateCmdNode(UINT nCmdIdBasic, UINT nCmdIdEffective,
                                                           CExtCustomizeCmdTreeNode* pParentNode, DWORD dwFlags,
                                                           LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu,
                                                           LPCTSTR strTextUser, LPARAM lParam, int nTextFieldWidth,
                                                           int nDropDownWidth, int nDropDownHeightMax)
{
    return new CExtCustomizeCmdTreeNode(nCmdIdBasic, nCmdIdEffective, pParentNode, dwFlags, strTextInToolbar,
                                        strTextInMenu, strTextUser, lParam, nTextFieldWidth, nDropDownWidth,
                                        nDropDownHeightMax);
}

void CExtCustomizeSite::SetTextFieldText(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                         CString& sValue, LPCTSTR sTextNew)
{
    (void)pButton, (void)pNode;
    sValue = sTextNew != NULL ? sTextNew : L"";
}

bool CExtCustomizeSite::IsCommandIdCustomizable(const CExtCmdItem* pCmdItem)
{
    if (pCmdItem == NULL)
        return false;
    const UINT nCmdID = pCmdItem->m_nCmdID;
    return !((nCmdID >= 0xE110 && nCmdID <= 0xE11F) || (nCmdID >= 0xE210 && nCmdID <= 0xE21F) ||
             (nCmdID >= 0xF000 && nCmdID <= 0xF1EF) || (nCmdID >= 0xFF00 && nCmdID <= 0xFF09));
}
