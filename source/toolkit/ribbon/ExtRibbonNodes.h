// The ribbon node family: groups, tool groups, tool buttons, labels, dialog
// launchers, the MDI buttons, the collections of the quick access toolbar,
// the right-side buttons and the tab pages, tab pages, galleries and the
// file button's node. Each names the bar button class that shows it.
#pragma once
#include "ExtCustomizeCmdKeyTip.h"
#include "ExtRibbonNode.h"
#include "ExtRibbonNodeGallery.h"

// A framed group of buttons on a page; collapses into one group button.
class CExtRibbonNodeGroup : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeGroup)
public:
    // One text for all three texts; the display style goes into flag bits
    // 0-1.
    CExtRibbonNodeGroup(UINT nCmdId = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL, DWORD dwDisplayStyle = 0,
                        LPCTSTR strText = NULL, DWORD dwFlags = 0);
    CRuntimeClass* GetButtonClass() override;
    // A tooltip only for a group whose parent exists and is no group.
    bool BuildTooltipText(CExtCustomizeCommandListBox* pListBox, CExtCustomizeSite* pSite,
                          const CExtCmdItem* pCmdItem, CString* pText, CExtCmdIcon* pIcon, int cxIcon = 16,
                          int cyIcon = 16) override;
};

// A group laid out in rows. Its run-time class names the ribbon node as its
// base, so a kind-of test for a group fails for tool groups.
class CExtRibbonNodeToolGroup : public CExtRibbonNodeGroup {
    DECLARE_SERIAL(CExtRibbonNodeToolGroup)
public:
    CExtRibbonNodeToolGroup(UINT nCmdId = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL,
                            DWORD dwDisplayStyle = 0, LPCTSTR strText = NULL, DWORD dwFlags = 0)
        : CExtRibbonNodeGroup(nCmdId, pParentNode, dwDisplayStyle, strText, dwFlags)
    {
    }
    CRuntimeClass* GetButtonClass() override;
};

// A button of a tool group: icon only at every level.
class CExtRibbonNodeToolButton : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeToolButton)
public:
    CExtRibbonNodeToolButton(UINT nCmdId = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL,
                             DWORD dwDisplayStyle = 0, LPCTSTR strText = NULL, DWORD dwFlags = 0);
    // Rule 10 (level 10, size 0).
    void ResetRibbonProperties() override;
    // Resets the ribbon properties; the site makes the button.
    CRuntimeClass* GetButtonClass() override;
};

// Static text: small with its text at every level.
class CExtRibbonNodeLabel : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeLabel)
public:
    CExtRibbonNodeLabel(UINT nCmdId = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL, DWORD dwDisplayStyle = 0,
                        LPCTSTR strText = NULL, DWORD dwFlags = 0);
    // Rule 42 (level 10, size 1).
    void ResetRibbonProperties() override;
    CRuntimeClass* GetButtonClass() override;
};

// The small button in a group's caption that opens the group's dialog.
class CExtRibbonNodeDialogLauncher : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeDialogLauncher)
public:
    CExtRibbonNodeDialogLauncher(UINT nCmdId = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL, DWORD dwFlags = 0)
        : CExtRibbonNode(nCmdId, nCmdId, pParentNode, dwFlags)
    {
    }
    // Rule 10 (level 10, size 0).
    void ResetRibbonProperties() override;
    CRuntimeClass* GetButtonClass() override;
};

// The MDI child's buttons at the right of the tab row; its button starts
// hidden.
class CExtRibbonNodeMdiRightButtons : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeMdiRightButtons)
public:
    CExtRibbonNodeMdiRightButtons(CExtCustomizeCmdTreeNode* pParentNode = NULL, DWORD dwFlags = 0)
        : CExtRibbonNode(0, 0, pParentNode, dwFlags)
    {
    }
    CRuntimeClass* GetButtonClass() override;
    CExtBarButton* CreateButton(CExtToolControlBar* pBar, CExtBarButton* pParentButton = NULL) override;
};

// The command nodes of the quick access toolbar; no button of its own.
class CExtRibbonNodeQuickAccessButtonsCollection : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeQuickAccessButtonsCollection)
public:
    explicit CExtRibbonNodeQuickAccessButtonsCollection(CExtCustomizeCmdTreeNode* pParentNode = NULL)
        : CExtRibbonNode(0, 0, pParentNode)
    {
    }
    bool CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton = NULL, bool bCreateOwn = true) override;
};

// The buttons at the right end of the tab row; no button of its own.
class CExtRibbonNodeRightButtonsCollection : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeRightButtonsCollection)
public:
    explicit CExtRibbonNodeRightButtonsCollection(CExtCustomizeCmdTreeNode* pParentNode = NULL)
        : CExtRibbonNode(0, 0, pParentNode)
    {
    }
    bool CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton = NULL, bool bCreateOwn = true) override;
};

// The tab pages, with the index of the selected one (-1: none).
class CExtRibbonNodeTabPageCollection : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeTabPageCollection)
public:
    explicit CExtRibbonNodeTabPageCollection(CExtCustomizeCmdTreeNode* pParentNode = NULL)
        : CExtRibbonNode(0, 0, pParentNode)
    {
    }
    // The ribbon node's data, then the selected index.
    void Serialize(CArchive& ar) override;
    void AssignFrom(const CExtCustomizeCmdTreeNode* pOther) override;
    bool CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton = NULL, bool bCreateOwn = true) override;
    virtual int GetSelectedPageIndex() const { return m_nSelectedPage; }
    // A negative index, or one past the children, stores -1.
    virtual void SetSelectedPageIndex(int nIndex);

protected:
    int m_nSelectedPage = -1;
};

// One tab: its tab button, and its groups while it is the selected page.
class CExtRibbonNodeTabPage : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeTabPage)
public:
    CExtRibbonNodeTabPage(UINT nCmdId = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL, LPCTSTR strText = NULL,
                          DWORD dwFlags = 0)
        : CExtRibbonNode(nCmdId, nCmdId, pParentNode, dwFlags, strText, strText, strText)
    {
    }
    CRuntimeClass* GetButtonClass() override;
    bool CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton = NULL, bool bCreateOwn = true) override;
    // Whether this is the selected page of its collection.
    bool IsSelectedPage();
};

// The file button's node: its file menu's items and two key tips. The
// ribbon bar makes the file button itself.
class CExtRibbonNodeFile : public CExtRibbonNodeGallery {
    DECLARE_SERIAL(CExtRibbonNodeFile)
public:
    enum : DWORD { fileTrackFlags = 0xE00000, flagExKeyTips = 0x4 };

    explicit CExtRibbonNodeFile(CExtCustomizeCmdTreeNode* pParentNode = NULL);
    // The gallery node's data, then the two key tips (second flag 0x4).
    void Serialize(CArchive& ar) override;
    bool CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton = NULL, bool bCreateOwn = true) override
    {
        (void)pPage;
        (void)pParentButton;
        (void)bCreateOwn;
        return true;
    }

    // Copied into the file menu when the button opens it.
    CExtCustomizeCmdKeyTip m_keyTipFileMenu[2];
};
