#include "ExtCmdItem.h"
#include "ExtCustomize.h"

CExtCustomizeCmdTreeNode::CExtCustomizeCmdTreeNode(UINT nCmdIdBasic, UINT nCmdIdEffective,
                                                   CExtCustomizeCmdTreeNode* pParentNode, DWORD dwFlags,
                                                   LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu,
                                                   LPCTSTR strTextUser, LPARAM lParam, int nTextFieldWidth,
                                                   int nDropDownWidth, int nDropDownHeightMax)
    : m_nCmdIdBasic(nCmdIdBasic != 0 ? nCmdIdBasic : nCmdIdEffective),
      m_nCmdIdEffective(nCmdIdEffective != 0 ? nCmdIdEffective : nCmdIdBasic),
      m_dwFlags(dwFlags),
      m_strTextInToolbar(strTextInToolbar != NULL ? strTextInToolbar : L""),
      m_strTextInMenu(strTextInMenu != NULL ? strTextInMenu : L""),
      m_strTextUser(strTextUser != NULL ? strTextUser : L""),
      m_lParam(lParam),
      m_nTextFieldWidth(nTextFieldWidth),
      m_nDropDownWidth(nDropDownWidth),
      m_nDropDownHeightMax(nDropDownHeightMax)
{
    if (pParentNode != NULL)
        pParentNode->InsertNode(NULL, this, -1);
}

CExtCustomizeCmdTreeNode::~CExtCustomizeCmdTreeNode()
{
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++) {
        CExtCustomizeCmdTreeNode* pChild = m_arrChildren[i];
        pChild->m_pParentNode = NULL;
        delete pChild;
    }
    m_arrChildren.RemoveAll();
}

void CExtCustomizeCmdTreeNode::SetCmdID(UINT nCmdID, bool bEffective)
{
    if (bEffective)
        m_nCmdIdEffective = nCmdID;
    else
        m_nCmdIdBasic = nCmdID;
}

DWORD CExtCustomizeCmdTreeNode::ModifyFlags(DWORD dwAdd, DWORD dwRemove)
{
    DWORD dwOld = m_dwFlags;
    m_dwFlags = (dwOld | dwAdd) & ~dwRemove;
    return dwOld;
}

CString CExtCustomizeCmdTreeNode::GetTextInToolbar(const CExtCmdItem* pCmdItem, bool bAllowEmpty) const
{
    if (!m_strTextInToolbar.IsEmpty() || bAllowEmpty || pCmdItem == NULL)
        return m_strTextInToolbar;
    return !pCmdItem->m_sToolbarText.IsEmpty() ? pCmdItem->m_sToolbarText : pCmdItem->m_sMenuText;
}

CString CExtCustomizeCmdTreeNode::GetTextInMenu(const CExtCmdItem* pCmdItem, bool bAllowEmpty) const
{
    if (!m_strTextInMenu.IsEmpty() || bAllowEmpty || pCmdItem == NULL)
        return m_strTextInMenu;
    return !pCmdItem->m_sMenuText.IsEmpty() ? pCmdItem->m_sMenuText : pCmdItem->m_sToolbarText;
}

CExtCustomizeCmdTreeNode* CExtCustomizeCmdTreeNode::ElementAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)m_arrChildren.GetSize())
        return NULL;
    return m_arrChildren[nIndex];
}

int CExtCustomizeCmdTreeNode::GetNodeIndex(const CExtCustomizeCmdTreeNode* pNode) const
{
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++) {
        if (m_arrChildren[i] == pNode)
            return (int)i;
    }
    return -1;
}

int CExtCustomizeCmdTreeNode::GetOwnIndex() const
{
    return m_pParentNode != NULL ? m_pParentNode->GetNodeIndex(this) : -1;
}

int CExtCustomizeCmdTreeNode::InsertNode(CExtCustomizeSite* pSite, CExtCustomizeCmdTreeNode* pNode, int nPos)
{
    (void)pSite;
    if (pNode == NULL)
        return -1;
    if (pNode->m_pParentNode != NULL && pNode->m_pParentNode != this)
        pNode->RemoveSelf(pSite, false);
    int nCount = (int)m_arrChildren.GetSize();
    if (nPos < 0 || nPos > nCount)
        nPos = nCount;
    m_arrChildren.InsertAt(nPos, pNode);
    pNode->m_pParentNode = this;
    return nPos;
}

void CExtCustomizeCmdTreeNode::RemoveSelf(CExtCustomizeSite* pSite, bool bDelete)
{
    (void)pSite;
    if (m_pParentNode != NULL) {
        int nIndex = m_pParentNode->GetNodeIndex(this);
        if (nIndex >= 0)
            m_pParentNode->m_arrChildren.RemoveAt(nIndex);
        m_pParentNode = NULL;
    }
    if (bDelete)
        delete this;
}
