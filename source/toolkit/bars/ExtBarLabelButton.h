// Static text on a toolbar: never hot, never pressed, never disabled, never
// delivers a command, never animates and never goes into a popup menu.
#pragma once
#include "ExtBarButton.h"

class CExtBarLabelButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarLabelButton)
public:
    CExtBarLabelButton(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);
    ~CExtBarLabelButton() override {}

    bool IsPressedTracking() const override { return false; }
    bool IsPressed() const override { return false; }
    bool IsHover() const override { return false; }
    void SetHover(bool bHover = true) override { (void)bHover; }
    void OnClick(CPoint point, bool bDown) override
    {
        (void)point;
        (void)bDown;
    }
    void OnHover(CPoint point, bool bOn, bool& bHandled) override
    {
        (void)point;
        (void)bOn;
        (void)bHandled;
    }
    // A label is never put into a popup menu; true without adding an item.
    bool PutToPopupMenu(CExtPopupMenuWnd* pPopup) override
    {
        (void)pPopup;
        return true;
    }
    CExtCmdIcon* GetIconImpl() override { return NULL; }
    // Runs no command handler; only takes a disabled bit away again.
    void OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex) override;
    bool IsNoRibbonLayout() override { return true; }
    CSize MeasureRibbonButton(CDC& dc, int nLevel) override;
    int RibbonILV_Effective() override { return 1; }
    bool IsVisibleLeaf() const override { return false; }
};
