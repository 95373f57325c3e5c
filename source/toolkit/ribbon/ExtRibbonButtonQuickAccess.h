// The overflow button at the end of the quick access toolbar: no text, never
// a separator nor disabled; the ribbon bar measures and paints it.
#pragma once
#include "ExtRibbonButton.h"

class CExtRibbonButtonQuickAccessContentExpand : public CExtBarButton {
    DECLARE_DYNCREATE(CExtRibbonButtonQuickAccessContentExpand)
public:
    CExtRibbonButtonQuickAccessContentExpand(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);

    bool IsSeparator() const override { return false; }
    bool IsDisabled() const override { return false; }
    CString GetText() const override { return CString(); }
    // No room of its own off a ribbon bar.
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    // Nothing off a ribbon bar.
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    void OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex) override;
    // On a ribbon bar it opens the quick access menu.
    bool IsAbleToTrackMenu(bool bForCustomize = false) const override;
    // The quick access menu (toolkit menu 30510) under the button, with the
    // items that apply to the bar's state.
    UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip) override;

    // Menu 30510's commands.
    enum : UINT {
        cmdAddToQatb = 30511,
        cmdRemoveFromQatb = 30512,
        cmdCustomizeQatb = 30513,
        cmdResetQatb = 30514,
        cmdPlaceQatbBelow = 30515,
        cmdPlaceQatbAbove = 30516,
        cmdMinimizeRibbon = 30522,
    };
    enum : UINT { menuQuickAccess = 30510, stringQuickAccessCaption = 30523 };
    // Keeps Customize and Reset, the placement that applies, and Minimize as
    // a check item of its own (checked while minimized) with a separator
    // before it unless it is first; removes every other item.
    static void FilterQuickAccessMenu(CExtPopupMenuWnd& menu, bool bQatbAbove, bool bMinimized);
    // A new popup menu holding menu 30510 for the bar's window (pOwner the
    // object that asks for it); null when the menu cannot be loaded. A load
    // that throws frees the menu object and throws nothing on.
    static CExtPopupMenuWnd* LoadQuickAccessMenu(HWND hWndBar, CObject* pOwner);
};
