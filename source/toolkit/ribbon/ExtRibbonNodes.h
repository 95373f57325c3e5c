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
    CExtRibbonNode() {}

    // The node this one sits in, or null.
    virtual CExtCustomizeCmdTreeNode* GetParentNode() { return m_pParentNode; }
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

    // Icons of the large (level 2) and the small layouts.
    CExtCmdIcon m_iconBig;
    CExtCmdIcon m_iconSmall;
    CExtCustomizeCmdTreeNode* m_pParentNode = NULL;
    int m_nSizeLevel = 2;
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
