// The ribbon nodes as creatable shells with their bases; the ribbon issue
// gives them their properties. The tool group's record names the ribbon
// node as its base, so a kind-of test for a group fails for tool groups.
#pragma once
#include "ExtCustomize.h"

class CExtRibbonNode : public CExtCustomizeCmdTreeNode {
    DECLARE_SERIAL(CExtRibbonNode)
public:
    CExtRibbonNode() {}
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
