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
