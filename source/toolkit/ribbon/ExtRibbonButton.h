// The buttons of a ribbon page: the plain ribbon button that takes its
// size, text and icons from its ribbon node, groups, tabs and the dialog
// launcher.
#pragma once
#include "ExtBarButton.h"

class CExtRibbonBar;
class CExtRibbonPage;

class CExtRibbonButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtRibbonButton)
public:
    // The size kind of the button's current layout.
    enum : int { sizeKindLarge = 2 };

    // A ribbon button made with command id 0 is no separator.
    CExtRibbonButton(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);
    // Always painted as a ribbon button, on any bar.
    bool IsRibbonPaintingMode() override { return true; }
    // 2: the large layout with the icon above the text.
    virtual int GetRibbonSizeKind() { return 0; }
    // The margins around the icon of a large button.
    virtual void GetRibbonIconMargins(RECT& rcMargins) { ::SetRectEmpty(&rcMargins); }
    // The ribbon page hosting the button, or null.
    CExtRibbonPage* GetRibbonPage();
    // The text measured in the ribbon font with the large drop-down arrow
    // beside it; (0, 0) without text.
    virtual CSize MeasureCaptionWithArrow(CDC& dc);

    // Icon-only buttons (current size 0) show no text.
    CString GetText() const override;
    // The node's large icon at size 2, else its small icon; a missing one
    // is made from the other, scaled, and kept in the node.
    CExtCmdIcon* GetIconImpl() override;
    // A large button's drop-down part is its lower part.
    CRect GetDropDownRect() override;
    // Cut at the drop-down part: above it when large, left of it otherwise.
    CRect GetMainPartRect() override;
    // Opens a menu when its command node has children.
    bool IsAbleToTrackMenu(bool bForCustomize = false) const override;
    // The ribbon measure at the current size.
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    // The margins the page gives the button (the paint manager's off a
    // page).
    CRect GetRibbonMargins() override;
    // The page's separator extent.
    int GetRibbonSeparatorSize(bool bVert) override;
    // A separator as the ribbon's separator; a button with children draws
    // only its children; others as bar buttons.
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;

    // The command-UI rule of labels, groups, the file button and the quick
    // access overflow button: a disabled bit set by the update is taken
    // away again.
    static void ClearStyleAfterUpdate(CExtBarButton& button, int nIndex, UINT nStyleBits);

protected:
    // The checks every ribbon painting starts with, and the parent chain
    // when asked; false when nothing is to be painted.
    bool BeginRibbonPaint(CDC& dc, bool bPaintParents);
};

// A tab of the ribbon's tab band; its look follows the selected page of
// the node tree, never the checked style.
class CExtRibbonButtonTabPage : public CExtBarButton {
    DECLARE_DYNCREATE(CExtRibbonButtonTabPage)
public:
    CExtRibbonButtonTabPage(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);
    bool IsSeparator() const override { return false; }
    // The node's toolbar text, else its menu text, else its third text,
    // else the bar button's text.
    CString GetText() const override;
    // The bar button's size, 16 pixels (scaled) wider.
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    // Never checked, pressed or disabled by command-UI: selection shows
    // through IsSelectedTab alone.
    void OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex) override;
    // The tab through the paint manager's ribbon tab painting.
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    // How opaque the tab's separator is drawn: the page's alpha, set when
    // the tabs had to be shrunk; 0 off a page.
    virtual int GetTabSeparatorAlpha();
    // Its node is the selected child of a tab page collection.
    virtual bool IsSelectedTab();
    // Delivers the tab's command with the bar's command pass-through on, so
    // that a menu or key-tip mode of the bar lets the command through.
    void OnDeliverCmd() override;
    // Press: selects the tab's page (delivers its command) and expands a
    // minimized ribbon unless the bar shows pages of a minimized ribbon as
    // popups; release at (0, 0) on such a bar opens the page as popup.
    void OnClick(CPoint point, bool bDown) override;
    // On a bar with page popups: toggles the ribbon; otherwise minimizes an
    // expanded ribbon. Always handled.
    bool OnDblClick(CPoint point) override;
    // On a ribbon bar (else not handled): selects the tab and shows its
    // page's key tips, or, on a minimized ribbon that shows pages as
    // popups, opens the page popup with its key tips and leaves the bar's
    // key-tip mode. The typed key-tip characters are cleared.
    bool OnKeyTipInvoke(bool& bMenuOpened) override;

protected:
    // Selected, but drawn unselected while the ribbon is minimized unless
    // the bar shows the tab's page in its open page popup.
    bool IsDrawnSelected();
    // The bar when it shows pages of a minimized ribbon as popups.
    CExtRibbonBar* GetPagePopupBar();
};

// The small button in a group's caption that opens the group's dialog.
class CExtRibbonButtonDialogLauncher : public CExtBarButton {
    DECLARE_DYNCREATE(CExtRibbonButtonDialogLauncher)
public:
    CExtRibbonButtonDialogLauncher(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);
    bool IsSeparator() const override { return false; }
    // Drawn by the paint manager's launcher painting, not as a ribbon
    // button.
    bool IsRibbonPaintingMode() override { return false; }
    bool OptsOutOfRibbonLook() override { return true; }
    // Hidden where the paint manager hides launchers, off a ribbon page,
    // and in a group of a page that shows no group captions.
    bool IsVisible() const override;
    CExtCmdIcon* GetIconImpl() override { return NULL; }
    int RibbonILV_Effective() override { return 0; }
    // The paint manager's launcher size, also kept as the button's size.
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    CSize MeasureRibbonButton(CDC& dc, int nLevel) override;
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
};

// A ribbon button that shows a gallery.
#include "ExtRibbonGalleryButton.h"

#include "ExtRibbonButtonFile.h"

// Groups and tool groups of ribbon buttons.
#include "ExtRibbonButtonGroup.h"
