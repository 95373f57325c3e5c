// The ribbon node subclasses: their texts, their rule resets, the bar
// button class each names, the tab page collection's selected index and the
// file node's key tips.
#include "ExtRibbonNodes.h"

#include "ExtBarLabelButton.h"
#include "ExtBarMdiRightButton.h"
#include "ExtPaintManager.h"
#include "ExtRibbonButton.h"

namespace {
// Replaces the display style bits and keeps the rest: with a mask of bits 0-1, flags 0x13 and
// style 2 give 0x12. Style bits outside the mask are dropped.
DWORD WithDisplayStyle(DWORD dwFlags, DWORD dwDisplayStyle)
{
    return (dwFlags & ~CExtCustomizeCmdTreeNode::nodeFlagDisplayStyleMask) |
           (dwDisplayStyle & CExtCustomizeCmdTreeNode::nodeFlagDisplayStyleMask);
}
} // namespace

CExtRibbonNodeGroup::CExtRibbonNodeGroup(UINT nCmdId, CExtCustomizeCmdTreeNode* pParentNode, DWORD dwDisplayStyle,
                                         LPCTSTR strText, DWORD dwFlags)
    : CExtRibbonNode(nCmdId, nCmdId, pParentNode, WithDisplayStyle(dwFlags, dwDisplayStyle), strText, strText,
                     strText)
{
}

CRuntimeClass* CExtRibbonNodeGroup::GetButtonClass() { return RUNTIME_CLASS(CExtRibbonButtonGroup); }

bool CExtRibbonNodeGroup::BuildTooltipText(CExtCustomizeCommandListBox* pListBox, CExtCustomizeSite* pSite,
                                           const CExtCmdItem* pCmdItem, CString* pText, CExtCmdIcon* pIcon,
                                           int cxIcon, int cyIcon)
{
    CExtCustomizeCmdTreeNode* pParent = GetParentNode();
    if (pParent == NULL || pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeGroup)))
        return false;
    return CExtRibbonNode::BuildTooltipText(pListBox, pSite, pCmdItem, pText, pIcon, cxIcon, cyIcon);
}

CRuntimeClass* CExtRibbonNodeToolGroup::GetButtonClass() { return RUNTIME_CLASS(CExtRibbonButtonToolGroup); }

CExtRibbonNodeToolButton::CExtRibbonNodeToolButton(UINT nCmdId, CExtCustomizeCmdTreeNode* pParentNode,
                                                   DWORD dwDisplayStyle, LPCTSTR strText, DWORD dwFlags)
    : CExtRibbonNode(nCmdId, nCmdId, pParentNode, WithDisplayStyle(dwFlags, dwDisplayStyle), strText, strText,
                     strText)
{
}

void CExtRibbonNodeToolButton::ResetRibbonProperties()
{
    // The base reset must run first, since it installs the rules 73 (level 9, size 2), 40 (level
    // 8, size 1) and 7 (level 7, size 0), which the single rule then replaces.
    CExtRibbonNode::ResetRibbonProperties();
    SetSingleRule(MakeLevelRule(10, sizeIconOnly));
}

// CreateButton calls this for each button it makes, so a level, size or popup flag set on the node
// earlier is back at its default afterwards. The null result sends CreateButton to the customize
// site.
CRuntimeClass* CExtRibbonNodeToolButton::GetButtonClass()
{
    ResetRibbonProperties();
    return NULL;
}

CExtRibbonNodeLabel::CExtRibbonNodeLabel(UINT nCmdId, CExtCustomizeCmdTreeNode* pParentNode, DWORD dwDisplayStyle,
                                         LPCTSTR strText, DWORD dwFlags)
    : CExtRibbonNode(nCmdId, nCmdId, pParentNode, WithDisplayStyle(dwFlags, dwDisplayStyle), strText, strText,
                     strText)
{
}

void CExtRibbonNodeLabel::ResetRibbonProperties()
{
    CExtRibbonNode::ResetRibbonProperties();
    // Level 10 with size 1 packs to 10 + (1 << 5) = 42.
    SetSingleRule(MakeLevelRule(10, sizeSmall));
}

CRuntimeClass* CExtRibbonNodeLabel::GetButtonClass()
{
    // As with tool buttons, making a button discards earlier changes to the node's ribbon
    // properties.
    ResetRibbonProperties();
    return RUNTIME_CLASS(CExtBarLabelButton);
}

void CExtRibbonNodeDialogLauncher::ResetRibbonProperties()
{
    CExtRibbonNode::ResetRibbonProperties();
    SetSingleRule(MakeLevelRule(10, sizeIconOnly));
}

CRuntimeClass* CExtRibbonNodeDialogLauncher::GetButtonClass()
{
    ResetRibbonProperties();
    return RUNTIME_CLASS(CExtRibbonButtonDialogLauncher);
}

CRuntimeClass* CExtRibbonNodeMdiRightButtons::GetButtonClass()
{
    // Only the rules go; unlike a full reset, this keeps the level, the sizes and the popup flags.
    m_arrLevelRules.RemoveAll();
    return RUNTIME_CLASS(CExtBarMdiRightButton);
}

CExtBarButton* CExtRibbonNodeMdiRightButtons::CreateButton(CExtToolControlBar* pBar, CExtBarButton* pParentButton)
{
    // The base call sets or clears the hidden style from the node's flags, so the style change
    // below has to follow it.
    CExtBarButton* pButton = CExtRibbonNode::CreateButton(pBar, pParentButton);
    // Shown only while an MDI child is maximized.
    if (pButton != NULL)
        pButton->ModifyStyle(CExtBarButton::styleHidden, CExtBarButton::styleSeparator);
    return pButton;
}

void CExtRibbonNodeTabPageCollection::SetSelectedPageIndex(int nIndex)
{
    // The range is that of the children present now, so they must be added before the index is
    // set: with 3 pages, 2 is kept and 3 becomes -1.
    m_nSelectedPage = (nIndex < 0 || nIndex >= GetNodeCount()) ? -1 : nIndex;
}

void CExtRibbonNodeTabPageCollection::Serialize(CArchive& ar)
{
    CExtRibbonNode::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nSelectedPage;
    } else {
        int nIndex = -1;
        ar >> nIndex;
        // Goes through the setter after the base data is loaded, so an archived index that fits no
        // child ends as -1.
        SetSelectedPageIndex(nIndex);
    }
}

void CExtRibbonNodeTabPageCollection::AssignFrom(const CExtCustomizeCmdTreeNode* pOther)
{
    if (pOther == NULL || pOther == this)
        return;
    CExtRibbonNode::AssignFrom(pOther);
    const CExtRibbonNodeTabPageCollection* pTabs =
        DYNAMIC_DOWNCAST(CExtRibbonNodeTabPageCollection, const_cast<CExtCustomizeCmdTreeNode*>(pOther));
    // A source that is no tab page collection has no selection to copy, so the old index is
    // dropped rather than kept.
    m_nSelectedPage = pTabs != NULL ? pTabs->m_nSelectedPage : -1;
}

CRuntimeClass* CExtRibbonNodeTabPage::GetButtonClass()
{
    m_arrLevelRules.RemoveAll();
    return RUNTIME_CLASS(CExtRibbonButtonTabPage);
}

bool CExtRibbonNodeTabPage::IsSelectedPage()
{
    CExtRibbonNodeTabPageCollection* pTabs = DYNAMIC_DOWNCAST(CExtRibbonNodeTabPageCollection, GetParentNode());
    if (pTabs == NULL)
        return false;
    const int nSelected = pTabs->GetSelectedPageIndex();
    // The selection is a position, not a node: when pages are reordered, another page may become
    // the selected one. The test for >= 0 keeps "none selected" (-1) from matching a failed index
    // lookup.
    return nSelected >= 0 && nSelected == pTabs->GetNodeIndex(this);
}

CExtRibbonNodeFile::CExtRibbonNodeFile(CExtCustomizeCmdTreeNode* pParentNode) : CExtRibbonNodeGallery(0, pParentNode)
{
    // The gallery constructor has already run its reset, so these values replace its defaults: the
    // flags go from 0x100000 to 0xF00000.
    m_dwPopupTrackFlags |= fileTrackFlags;
    const CSize size(g_PaintManagerHolder->ScaleDpi(350, 0), g_PaintManagerHolder->ScaleDpi(330, 1));
    // Equal preferred, smallest and largest sizes fix the popup at 350 by 330 before DPI scaling.
    m_sizePopup = m_sizePopupMin = m_sizePopupMax = size;
}

void CExtRibbonNodeFile::Serialize(CArchive& ar)
{
    // Set before the base call so that the node is stored with the flag. On loading, the flag then
    // tells whether two key tips follow; without it nothing more is read.
    if (ar.IsStoring())
        ModifyFlagsEx(flagExKeyTips);
    CExtRibbonNodeGallery::Serialize(ar);
    if ((GetFlagsEx() & flagExKeyTips) != 0) {
        m_keyTipFileMenu[0].Serialize(ar);
        m_keyTipFileMenu[1].Serialize(ar);
    }
}
