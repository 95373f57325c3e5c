// The ribbon node of a gallery command: its rules, and the size of the
// gallery in its popup with the popup's smallest and largest sizes.
#pragma once
#include "ExtRibbonNode.h"

class CExtRibbonNodeGallery : public CExtRibbonNode {
    DECLARE_SERIAL(CExtRibbonNodeGallery)
public:
    CExtRibbonNodeGallery(UINT nCmdId = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL, DWORD dwFlags = 0,
                          LPCTSTR strTextInToolbar = NULL, LPCTSTR strTextInMenu = NULL,
                          LPCTSTR strThirdText = NULL, LPARAM lParam = 0)
        : CExtRibbonNode(nCmdId, nCmdId, pParentNode, dwFlags, strTextInToolbar, strTextInMenu, strThirdText,
                         lParam)
    {
    }

    // The gallery inside its popup, and the popup's limits (-1: none).
    CSize m_sizePopup = CSize(382, 315);
    CSize m_sizePopupMin = CSize(40, 60);
    CSize m_sizePopupMax = CSize(-1, -1);
};
