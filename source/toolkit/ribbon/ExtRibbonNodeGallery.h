// The ribbon node of a gallery command: its rules, and the size of the
// gallery in its popup with the popup's smallest and largest sizes. Its
// children are not buttons of the page but the menu items under the
// gallery in its popup.
#pragma once
#include "ExtRibbonNode.h"

class CExtRibbonNodeGallery : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeGallery)
public:
    // The defaults of the three sizes.
    static const CSize kDefaultPopupSize;
    static const CSize kDefaultPopupMinSize;
    static const CSize kDefaultPopupMaxSize;

    CExtRibbonNodeGallery(UINT nCmdId = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL, DWORD dwFlags = 0,
                          LPCTSTR strTextInToolbar = NULL, LPCTSTR strTextInMenu = NULL,
                          LPCTSTR strThirdText = NULL, LPARAM lParam = 0);

    // The gallery inside its popup, and the popup's limits (-1: none).
    CSize m_sizePopup = CSize(0, 0);
    CSize m_sizePopupMin = CSize(0, 0);
    CSize m_sizePopupMax = CSize(0, 0);

    // The ribbon node's reset, then the three default sizes.
    void ResetRibbonProperties() override;
    // The ribbon node's copy with both ids filled from each other; the
    // sizes from another gallery node, else the defaults.
    void AssignFrom(const CExtCustomizeCmdTreeNode* pOther) override;
    int LookupLevelRule(int nLevel, BYTE* pFlag = NULL) const override;
    CRuntimeClass* GetButtonClass() override;
    // Only its own button (with bCreateOwn): the children stay menu items.
    bool CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton = NULL, bool bCreateOwn = true) override;
    // As an item of a popup menu the node opens a gallery popup as its
    // sub-menu, for the ribbon page that owns the menu (else nothing).
    void OnMenuItemInitialized(CExtPopupMenuWnd::MENUITEMDATA& item, HWND hWndCmdRecv, int nIndex,
                               CExtPopupMenuWnd* pWndParentMenu) override;
    // The ribbon node's data, then the three sizes as two 32-bit integers
    // each (width, height).
    void Serialize(CArchive& ar) override;
};
