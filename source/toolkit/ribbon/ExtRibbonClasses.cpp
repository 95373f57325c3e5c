#include "ExtRibbonButton.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonNodes.h"
#include "ExtRibbonPage.h"

#include "ExtPaintManager.h"

IMPLEMENT_DYNAMIC(CExtRibbonPage, CExtMenuControlBar)
IMPLEMENT_DYNAMIC(CExtRibbonBar, CExtRibbonPage)
IMPLEMENT_DYNCREATE(CExtRibbonButton, CExtBarButton)
IMPLEMENT_DYNCREATE(CExtRibbonButtonGroup, CExtRibbonButton)
IMPLEMENT_DYNCREATE(CExtRibbonButtonToolGroup, CExtRibbonButtonGroup)
IMPLEMENT_DYNCREATE(CExtRibbonButtonGallery, CExtRibbonButton)
IMPLEMENT_DYNCREATE(CExtRibbonButtonFile, CExtRibbonButtonGallery)
IMPLEMENT_DYNAMIC(CExtRibbonGalleryPopupMenuWnd, CExtPopupMenuWnd)

bool CExtRibbonNode::IsInQuickAccessOrRightButtons()
{
    CExtCustomizeCmdTreeNode* pParent = GetParentNode();
    return pParent != NULL && (pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeQuickAccessButtonsCollection)) ||
                               pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeRightButtonsCollection)));
}

HFONT CExtRibbonPage::GetBarFont(bool, bool)
{
    return (HFONT)g_PaintManagerHolder->m_FontAuxiliary0.GetSafeHandle();
}

void CExtRibbonNode::ResetRibbonProperties()
{
    m_dwPopupTrackFlags = 0x100000;
    ModifyFlags(0xC00000);
    m_nSizeBelow = 0;
    m_nSizeCurrent = 2;
    m_nSizeAbove = 2;
    m_nLevel = 10;
    m_nCollapseLevel = 10;
    m_arrLevelRules.RemoveAll();
    // Large down to level 9, one-line small at 8, icon only from 7 down:
    // bits 0-4 the level, the size from bit 5 on.
    m_arrLevelRules.Add((2u << 5) | 9u);
    m_arrLevelRules.Add((1u << 5) | 8u);
    m_arrLevelRules.Add((0u << 5) | 7u);
}

int CExtRibbonNode::LookupLevelRule(int nLevel, BYTE* pFlag) const
{
    if (pFlag != NULL)
        *pFlag = 0;
    int nResult = m_nSizeAbove;
    for (INT_PTR i = 0; i < m_arrLevelRules.GetSize(); i++) {
        DWORD dwRule = m_arrLevelRules[i];
        int nRuleLevel = (int)(dwRule & 31);
        if (nRuleLevel < nLevel && i > 0)
            break;
        nResult = (int)((dwRule >> 5) & 0x3FFFFFF);
        if (pFlag != NULL)
            *pFlag = (BYTE)((dwRule >> 15) & 1);
        if (nRuleLevel == nLevel)
            break;
    }
    return nResult;
}

int CExtRibbonNode::GetRibbonSize(int nWhich) const
{
    if (nWhich < 0)
        return m_nSizeBelow;
    return nWhich == 0 ? m_nSizeCurrent : m_nSizeAbove;
}

void CExtRibbonNode::SetRibbonSize(int nValue, int nWhich)
{
    if (nWhich < 0)
        m_nSizeBelow = nValue;
    else if (nWhich == 0)
        m_nSizeCurrent = nValue;
    else
        m_nSizeAbove = nValue;
}

bool CExtRibbonNode::SetLevel(int nLevel)
{
    BYTE nFlagOld = 0, nFlagNew = 0;
    int nSizeOld = LookupLevelRule(m_nLevel, &nFlagOld);
    int nSizeNew = LookupLevelRule(nLevel, &nFlagNew);
    m_nLevel = nLevel;
    if (nSizeOld == nSizeNew && nFlagOld == nFlagNew && nSizeNew == m_nSizeCurrent)
        return false;
    m_nSizeCurrent = nSizeNew;
    return true;
}

void CExtRibbonNode::SetLevelRules(const CArray<DWORD, DWORD>& arrRules)
{
    if (&arrRules == &m_arrLevelRules)
        return;
    m_arrLevelRules.RemoveAll();
    for (INT_PTR i = 0; i < arrRules.GetSize(); i++)
        m_arrLevelRules.Add(arrRules[i]);
}

CExtRibbonPage* CExtRibbonButton::GetRibbonPage()
{
    return DYNAMIC_DOWNCAST(CExtRibbonPage, GetBar());
}

bool CExtRibbonButtonGroup::IsCollapsed()
{
    if ((m_dwGroupFlags & groupFlagCollapsed) != 0)
        return true;
    CExtRibbonNode* pNode = GetRibbonNodeImpl();
    if (pNode == NULL)
        return false;
    CExtCustomizeCmdTreeNode* pParent = pNode->GetParentNode();
    return pParent != NULL && pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeQuickAccessButtonsCollection));
}
