// The ribbon node's properties, rule lookup, copies, archive form and icons.
#include "ExtRibbonNodes.h"

#include "ExtCustomizeArchiveObjects.h"

#include <memory>

CExtRibbonNode::CExtRibbonNode(UINT nCmdId, UINT nCmdIdBasic, CExtCustomizeCmdTreeNode* pParentNode, DWORD dwFlags,
                               LPCTSTR strTextInToolbar, LPCTSTR strTextInMenu, LPCTSTR strThirdText, LPARAM lParam,
                               int nTextFieldWidth, int nDropDownWidth, int nDropDownHeightMax)
    : CExtCustomizeCmdTreeNode(nCmdId, nCmdIdBasic, pParentNode, dwFlags, strTextInToolbar, strTextInMenu,
                               strThirdText, lParam, nTextFieldWidth, nDropDownWidth, nDropDownHeightMax)
{
    // The ribbon node's own reset: a subclass's runs only when called later.
    CExtRibbonNode::ResetRibbonProperties();
}

CExtRibbonNode::~CExtRibbonNode() {}

// Level 10 lies above the first rule's 9, and the lookup lets the first rule cover higher levels
// too, so the starting level and the large current size agree. The two icons are left as they are.
void CExtRibbonNode::ResetRibbonProperties()
{
    m_dwPopupTrackFlags = defaultPopupTrackFlags;
    ModifyFlags(ribbonNodeFlags);
    m_nSizeBelow = 0;
    m_nSizeLevel = sizeLarge;
    m_nSizeAbove = sizeLarge;
    m_nLevel = 10;
    m_nCollapseLevel = 10;
    m_arrLevelRules.RemoveAll();
    // Large down to level 9, one-line small at 8, icon only from 7 down.
    m_arrLevelRules.Add(MakeLevelRule(9, sizeLarge));
    m_arrLevelRules.Add(MakeLevelRule(8, sizeSmall));
    m_arrLevelRules.Add(MakeLevelRule(7, sizeIconOnly));
}

// The first rule applies to whatever level is asked for, so a single one fixes the size at all
// levels. The current size follows only at the next SetLevel.
void CExtRibbonNode::SetSingleRule(DWORD dwRule)
{
    m_arrLevelRules.RemoveAll();
    m_arrLevelRules.Add(dwRule);
}

// Rules must be sorted from the highest level down. The result is the last rule at or above
// nLevel; the first rule also serves levels above its own, and without rules the size is
// m_nSizeAbove. With the default rules, level 10 gives large, 8 gives small and 5 gives icon only.
// With rules for 9 and 7 alone, level 8 stops at the 7 and keeps the size of the 9.
int CExtRibbonNode::LookupLevelRule(int nLevel, BYTE* pFlag) const
{
    if (pFlag != NULL)
        *pFlag = 0;
    int nResult = m_nSizeAbove;
    for (INT_PTR i = 0; i < m_arrLevelRules.GetSize(); i++) {
        const DWORD dwRule = m_arrLevelRules[i];
        const int nRuleLevel = (int)(dwRule & ruleLevelMask);
        if (nRuleLevel < nLevel && i > 0)
            break;
        nResult = (int)((dwRule >> ruleSizeShift) & ruleSizeMask);
        if (pFlag != NULL)
            *pFlag = (dwRule & ruleFlagBit) != 0 ? 1 : 0;
        if (nRuleLevel == nLevel)
            break;
    }
    return nResult;
}

int CExtRibbonNode::GetRibbonSize(int nWhich) const
{
    if (nWhich < 0)
        return m_nSizeBelow;
    return nWhich == 0 ? m_nSizeLevel : m_nSizeAbove;
}

void CExtRibbonNode::SetRibbonSize(int nValue, int nWhich)
{
    if (nWhich < 0)
        m_nSizeBelow = nValue;
    else if (nWhich == 0)
        m_nSizeLevel = nValue;
    else
        m_nSizeAbove = nValue;
}

// Returns whether the node's look changed. The level is stored in either case; false needs the
// same size and flag at both levels and a current size that already matches, so a size set by hand
// in between is corrected and reported.
bool CExtRibbonNode::SetLevel(int nLevel)
{
    BYTE nFlagOld = 0, nFlagNew = 0;
    const int nSizeOld = LookupLevelRule(m_nLevel, &nFlagOld);
    const int nSizeNew = LookupLevelRule(nLevel, &nFlagNew);
    m_nLevel = nLevel;
    if (nSizeOld == nSizeNew && nFlagOld == nFlagNew && nSizeNew == m_nSizeLevel)
        return false;
    m_nSizeLevel = nSizeNew;
    return true;
}

void CExtRibbonNode::SetLevelRules(const CArray<DWORD, DWORD>& arrRules)
{
    // Copying from itself would empty the source before the loop reads it.
    if (&arrRules == &m_arrLevelRules)
        return;
    m_arrLevelRules.RemoveAll();
    for (INT_PTR i = 0; i < arrRules.GetSize(); i++)
        m_arrLevelRules.Add(arrRules[i]);
}

// Only the direct parent counts: a node deeper inside one of these collections gets false.
bool CExtRibbonNode::IsInQuickAccessOrRightButtons()
{
    CExtCustomizeCmdTreeNode* pParent = GetParentNode();
    return pParent != NULL && (pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeQuickAccessButtonsCollection)) ||
                               pParent->IsKindOf(RUNTIME_CLASS(CExtRibbonNodeRightButtonsCollection)));
}

void CExtRibbonNode::Serialize(CArchive& ar)
{
    CExtCustomizeCmdTreeNode::Serialize(ar);
    if (ar.IsStoring()) {
        // The loading branch reads these fields in exactly this order, then the rule count, the
        // rules and the two icons; a change on one side needs the same change on the other.
        ar << m_nSizeBelow << m_nSizeLevel << m_nSizeAbove << m_nLevel << m_nCollapseLevel << m_dwPopupTrackFlags;
        ar << (DWORD)m_arrLevelRules.GetSize();
        for (INT_PTR i = 0; i < m_arrLevelRules.GetSize(); i++)
            ar << m_arrLevelRules[i];
    } else {
        m_arrLevelRules.RemoveAll();
        int nSizes[3] = {0, 0, 0};
        int nLevel = 0, nCollapseLevel = 0;
        ar >> nSizes[0] >> nSizes[1] >> nSizes[2] >> nLevel >> nCollapseLevel;
        // The sizes must be in place before SetLevel, which falls back to m_nSizeAbove while there
        // are no rules.
        SetRibbonSize(nSizes[0], -1);
        SetRibbonSize(nSizes[1], 0);
        SetRibbonSize(nSizes[2], 1);
        // The stored level meets the emptied rules: the current size becomes
        // the size at +1 until a page sets the level again.
        SetLevel(nLevel);
        SetCollapseLevel(nCollapseLevel);
        ar >> m_dwPopupTrackFlags;
        DWORD dwCount = 0;
        ar >> dwCount;
        // A count beyond the bytes left is a broken archive, not an
        // allocation.
        ar.CheckCount(dwCount, sizeof(DWORD));
        // The rules are gathered aside and installed together, so an archive that ends early
        // throws and leaves the node without rules, not with part of them.
        CArray<DWORD, DWORD> arrRules;
        for (DWORD i = 0; i < dwCount; i++) {
            DWORD dwRule = 0;
            ar >> dwRule;
            arrRules.Add(dwRule);
        }
        SetLevelRules(arrRules);
    }
    m_iconBig.Serialize(ar);
    m_iconSmall.Serialize(ar);
}

void CExtRibbonNode::AssignFrom(const CExtCustomizeCmdTreeNode* pOther)
{
    if (pOther == NULL || pOther == this)
        return;
    if (IsAncestorOf(pOther)) {
        // The command node's copy deletes the children, and the source with
        // them: copy from a clone instead.
        std::unique_ptr<CObject> pCopy(ExtCustomizeCloneObject(pOther));
        if (CExtCustomizeCmdTreeNode* pSource = DYNAMIC_DOWNCAST(CExtCustomizeCmdTreeNode, pCopy.get()))
            AssignFrom(pSource);
        return;
    }
    CExtCustomizeCmdTreeNode::AssignFrom(pOther);
    // A node with only one of the two ids uses it for both: basic 0 and effective 100 become 100
    // and 100. Two zeros stay zero.
    if (m_nCmdIdBasic == 0)
        m_nCmdIdBasic = m_nCmdIdEffective;
    if (m_nCmdIdEffective == 0)
        m_nCmdIdEffective = m_nCmdIdBasic;
    const CExtRibbonNode* pRibbon = DYNAMIC_DOWNCAST(CExtRibbonNode, const_cast<CExtCustomizeCmdTreeNode*>(pOther));
    // A plain command node has no ribbon properties to give, so the defaults replace those this
    // node had before.
    if (pRibbon == NULL) {
        ResetRibbonProperties();
        return;
    }
    // Runs over below, current and above (-1, 0, 1). The size above has to be copied before
    // SetLevel, which uses it when this node has no rules.
    for (int nWhich = -1; nWhich <= 1; nWhich++)
        SetRibbonSize(pRibbon->GetRibbonSize(nWhich), nWhich);
    // Against this node's rules, before they are replaced.
    SetLevel(pRibbon->GetLevel());
    SetCollapseLevel(pRibbon->GetCollapseLevel());
    SetLevelRules(pRibbon->GetLevelRulesConst());
    m_iconBig = pRibbon->m_iconBig;
    m_iconSmall = pRibbon->m_iconSmall;
    m_dwPopupTrackFlags = pRibbon->m_dwPopupTrackFlags;
}

CExtCmdIcon* CExtRibbonNode::GetToolbarIcon(const CExtCmdItem* pCmdItem, bool bPreferCommand)
{
    return CExtCustomizeCmdTreeNode::GetToolbarIcon(pCmdItem, bPreferCommand);
}

// The node's own icons win over the command's, the big one first. The returned pointer refers to a
// member, so it is valid only as long as the node and must not be deleted.
CExtCmdIcon* CExtRibbonNode::GetMenuIcon(const CExtCmdItem* pCmdItem, bool bPreferCommand)
{
    if (!m_iconBig.IsEmpty())
        return &m_iconBig;
    if (!m_iconSmall.IsEmpty())
        return &m_iconSmall;
    return CExtCustomizeCmdTreeNode::GetMenuIcon(pCmdItem, bPreferCommand);
}

bool CExtRibbonNode::PutIconToProfile(CExtCmdProfile* pProfile, bool bOnlyIfNotEmpty)
{
    return CExtCustomizeCmdTreeNode::PutIconToProfile(pProfile, bOnlyIfNotEmpty);
}

bool CExtRibbonNode::BuildTooltipText(CExtCustomizeCommandListBox* pListBox, CExtCustomizeSite* pSite,
                                      const CExtCmdItem* pCmdItem, CString* pText, CExtCmdIcon* pIcon, int cxIcon,
                                      int cyIcon)
{
    if (!CExtCustomizeCmdTreeNode::BuildTooltipText(pListBox, pSite, pCmdItem, pText, pIcon, cxIcon, cyIcon))
        return false;
    // Without an icon to fill, the caller wants only the text, and that is already done.
    if (pIcon == NULL)
        return true;
    // Here the small icon comes first, unlike in GetMenuIcon. If both are empty, the icon the base
    // class supplied stays, and it is scaled as well.
    if (!m_iconSmall.IsEmpty())
        *pIcon = m_iconSmall;
    else if (!m_iconBig.IsEmpty())
        *pIcon = m_iconBig;
    // A width or height below 1 means no scaling: the icon keeps its own size.
    if (!pIcon->IsEmpty() && cxIcon >= 1 && cyIcon >= 1)
        pIcon->Scale(CSize(cxIcon, cyIcon));
    return true;
}

// This and the three handlers below pass the system change on to the node's two icons, after the
// base class has handled its own part. An icon member added to the node needs a call in each of
// them.
void CExtRibbonNode::OnSysColorChange(CExtPaintManager* pPM)
{
    CExtCustomizeCmdTreeNode::OnSysColorChange(pPM);
    m_iconSmall.OnSystemNotify(pPM);
    m_iconBig.OnSystemNotify(pPM);
}

void CExtRibbonNode::OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection)
{
    CExtCustomizeCmdTreeNode::OnSettingChange(pPM, uFlags, lpszSection);
    m_iconSmall.OnSystemNotify(pPM, (WPARAM)uFlags, (LPARAM)lpszSection);
    m_iconBig.OnSystemNotify(pPM, (WPARAM)uFlags, (LPARAM)lpszSection);
}

void CExtRibbonNode::OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes)
{
    CExtCustomizeCmdTreeNode::OnDisplayChange(pPM, nDepthBPP, ptSizes);
    // The screen size travels as two 16-bit halves: for 1920 x 1080 the low word is 1920 and the
    // high word 1080.
    m_iconSmall.OnDisplayChange(pPM, (WPARAM)nDepthBPP, MAKELPARAM(ptSizes.x, ptSizes.y));
    m_iconBig.OnDisplayChange(pPM, (WPARAM)nDepthBPP, MAKELPARAM(ptSizes.x, ptSizes.y));
}

void CExtRibbonNode::OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    CExtCustomizeCmdTreeNode::OnThemeChanged(pPM, wParam, lParam);
    m_iconSmall.OnSystemNotifyEx(pPM, wParam, lParam);
    m_iconBig.OnSystemNotifyEx(pPM, wParam, lParam);
}
