// The chevron at the far end of a toolbar: the bar hands it the buttons the
// last layout had no room for, and pressing it offers them in a popup menu,
// followed, for bars in a frame, by the frame's panels list and, for
// customizable bars, the add/remove-buttons submenu.
#pragma once
#include "ExtBarButton.h"

class CExtBarContentExpandButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarContentExpandButton)
public:
    // The chevron's command id: never a separator, never a real command.
    enum : UINT { idChevron = UINT(-66) };
    // The chevron's thickness across the bar.
    enum : int { chevronExtent = 11 };
    // Toolkit strings of the tip and of the panels item.
    enum : UINT { idsToolbarOptions = 30045, idsShowHidePanels = 30009 };

    explicit CExtBarContentExpandButton(CExtToolControlBar* pBar = NULL);
    ~CExtBarContentExpandButton() override;

    // 11 pixels across the bar, the default button size along it.
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    // The chevron never goes into a menu.
    bool PutToPopupMenu(CExtPopupMenuWnd* pPopup) override
    {
        (void)pPopup;
        return false;
    }
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip) override;
    void OnHover(CPoint point, bool bOn, bool& bHandled) override;
    void OnClick(CPoint point, bool bDown) override;
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
    bool IsCustomizeDragAble() override { return false; }
    CExtCustomizeCmdTreeNode* GetCmdNodeImpl(bool bInitial = false) override
    {
        (void)bInitial;
        return NULL;
    }
    void SetCmdNodeInitial(CExtCustomizeCmdTreeNode* pNode) override { (void)pNode; }
    void SetCmdNodeActive(CExtCustomizeCmdTreeNode* pNode) override { (void)pNode; }
    CExtCustomizeCmdTreeNode* OnCustomizeNodeInit(CExtCustomizeSite* pSite,
                                                  CExtCustomizeCmdTreeNode* pParentNode) override
    {
        (void)pSite;
        (void)pParentNode;
        return NULL;
    }
    UINT GetTrackPopupFlags() override;

    // Whether the chevron opens anything: the bar's chevron-options flag is
    // set or buttons are hidden.
    bool IsActive();

    // The bar's buttons the last layout had no room for, in bar order; the
    // chevron does not own them.
    CArray<CExtBarButton*, CExtBarButton*> m_arrHiddenButtons;
    // Nothing is hidden: the chevron measures without its arrow part.
    bool m_bEmptyContent = false;
};
