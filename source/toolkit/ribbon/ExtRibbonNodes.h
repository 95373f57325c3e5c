// The ribbon nodes as creatable shells with their bases, and what ribbon
// painting reads of a node: its icons, its parent node and its size-level
// rule. The ribbon issue gives them their other properties. The tool
// group's record names the ribbon node as its base, so a kind-of test for a
// group fails for tool groups.
#pragma once
#include "ExtCmdIcon.h"
#include "ExtCustomize.h"

class CExtRibbonNode : public CExtCustomizeCmdTreeNode {
    DECLARE_SERIAL(CExtRibbonNode)
public:
    CExtRibbonNode() { ResetRibbonProperties(); }

    // Whether the parent node is the quick-access or the right-side buttons
    // collection: buttons there are always icon-only.
    bool IsInQuickAccessOrRightButtons();
    // The size level (0 icon, 1 small with text, 2 large) of the node's
    // buttons when the ribbon is laid out at a layout level.
    virtual int GetSizeLevelForLayout(int nLayoutLevel)
    {
        (void)nLayoutLevel;
        return m_nSizeLevel;
    }

    // Ribbon properties: popup track flags 0x100000, sizes (0, 2, 2),
    // level and collapse level 10, the three default level rules.
    virtual void ResetRibbonProperties();
    // The size a level's rule gives (rules ordered by descending level);
    // *pFlag (may be null) receives the rule's separation flag.
    virtual int LookupLevelRule(int nLevel, BYTE* pFlag = NULL) const;
    BYTE GetLevelRuleFlag(int nLevel) const
    {
        BYTE nFlag = 0;
        LookupLevelRule(nLevel, &nFlag);
        return nFlag;
    }
    // which < 0: the size at -1, 0: the current size, > 0: the size at +1.
    virtual int GetRibbonSize(int nWhich = 0) const;
    virtual void SetRibbonSize(int nValue, int nWhich = 0);
    virtual int GetLevel() const { return m_nLevel; }
    // Stores the level; the current size follows its rule. True when the
    // current size or the rule's flag changed.
    virtual bool SetLevel(int nLevel);
    virtual int GetCollapseLevel() const { return m_nCollapseLevel; }
    virtual void SetCollapseLevel(int nLevel) { m_nCollapseLevel = nLevel; }
    virtual const CArray<DWORD, DWORD>& GetLevelRulesConst() const { return m_arrLevelRules; }
    virtual CArray<DWORD, DWORD>& GetLevelRules() { return m_arrLevelRules; }
    virtual void SetLevelRules(const CArray<DWORD, DWORD>& arrRules);

    // Icons of the large (level 2) and the small layouts.
    CExtCmdIcon m_iconBig;
    CExtCmdIcon m_iconSmall;
    int m_nSizeLevel = 2;
    // OR-ed into the track flags of every popup the node's button opens.
    DWORD m_dwPopupTrackFlags = 0x100000;

protected:
    int m_nSizeBelow = 0;
    int m_nSizeCurrent = 2;
    int m_nSizeAbove = 2;
    int m_nLevel = 10;
    int m_nCollapseLevel = 10;
    CArray<DWORD, DWORD> m_arrLevelRules;
};

class CExtRibbonNodeGroup : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeGroup)
public:
    CExtRibbonNodeGroup() {}
};

class CExtRibbonNodeToolGroup : public CExtRibbonNodeGroup {
    DECLARE_SERIAL(CExtRibbonNodeToolGroup)
public:
    CExtRibbonNodeToolGroup() {}
};

class CExtRibbonNodeToolButton : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeToolButton)
public:
    CExtRibbonNodeToolButton() {}
};

class CExtRibbonNodeLabel : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeLabel)
public:
    CExtRibbonNodeLabel() {}
};

class CExtRibbonNodeMdiRightButtons : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeMdiRightButtons)
public:
    CExtRibbonNodeMdiRightButtons() {}
};

class CExtRibbonNodeGallery : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeGallery)
public:
    CExtRibbonNodeGallery() {}
};

class CExtRibbonNodeFile : public CExtRibbonNodeGallery {
    DECLARE_SERIAL(CExtRibbonNodeFile)
public:
    CExtRibbonNodeFile() {}
};

class CExtRibbonNodeQuickAccessButtonsCollection : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeQuickAccessButtonsCollection)
public:
    CExtRibbonNodeQuickAccessButtonsCollection() {}
};

class CExtRibbonNodeDialogLauncher : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeDialogLauncher)
public:
    CExtRibbonNodeDialogLauncher() {}
};

class CExtRibbonNodeRightButtonsCollection : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeRightButtonsCollection)
public:
    CExtRibbonNodeRightButtonsCollection() {}
};

class CExtRibbonNodeTabPageCollection : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeTabPageCollection)
public:
    CExtRibbonNodeTabPageCollection() {}
};

class CExtRibbonNodeTabPage : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeTabPage)
public:
    CExtRibbonNodeTabPage() {}
};
