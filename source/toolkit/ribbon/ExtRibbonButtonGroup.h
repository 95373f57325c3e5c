// The groups of a ribbon page: a group of ribbon buttons with its caption
// and launcher, collapsing to one button; and the tool group, whose small
// buttons sit side by side as one tool strip.
#pragma once
#include "ExtRibbonButton.h"

class CExtRibbonNode;

// A group of ribbon buttons laid out in columns; collapsed it shows as one
// button with the group's caption that opens the content in a popup.
class CExtRibbonButtonGroup : public CExtRibbonButton {
    DECLARE_DYNCREATE(CExtRibbonButtonGroup)
public:
    // Bit 0 collapsed; bit 1 the rectangle setter is laying the group out
    // (guards it against re-entry); bit 2 the collapsed group's popup is
    // showing (the button reads as pressed).
    enum : DWORD { groupFlagCollapsed = 0x01, groupFlagInLayout = 0x02, groupFlagPopupOpen = 0x04 };
    // Alignment bits of the group's command-node flags: centre (groups:
    // buttons in their column; tool groups: rows in the group), distribute
    // (columns or rows over the height), centre in row (tool groups).
    enum : DWORD { alignCenter = 0x200000, alignDistribute = 0x400000, alignCenterInRow = 0x800000 };
    // A separator is drawn this long across the group.
    enum : int { separatorLength = 100 };

    CExtRibbonButtonGroup(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);

    // --- bar-button operations a group answers in its own way ---
    // Pressed while its popup is open.
    bool IsPressed() const override;
    // A group keeps its caption at every size, except icon-only inside a
    // tab page.
    CString GetText() const override;
    // Stores the rectangle and lays the content out from it.
    void SetRect(const RECT& rc) override;
    bool CanTrackMenuNow() override;
    // Only a collapsed group opens a menu: its content as a popup.
    bool IsAbleToTrackMenu(bool bForCustomize = false) const override;
    // The page paints a group with its children.
    void Paint(CDC& dc) override { PaintCompound(dc, false, true, false); }
    // Frame, caption or collapsed button by the paint manager; then the
    // children.
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    // A collapsed group opens a popup page with a copy of its content.
    UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip) override;
    // A tool tip only while collapsed.
    int OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
    // Never disabled by command-UI updates.
    void OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex) override;
    // The group's size from its layout; on the quick access toolbar the
    // plain ribbon button's measure.
    CSize MeasureRibbonButton(CDC& dc, int nLevel) override;
    // The page's collapse step: UpdateCollapsedForLevel.
    bool RibbonILV_SetCollapse(int nLevel) override;
    // The key tip shows only while collapsed.
    bool OnShowKeyTip(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain = NULL, HDWP* pHDWP = NULL) override;
    void OnShowKeyTipTree(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain, bool bIncludeSelf,
                          HDWP* pHDWP = NULL) override;
    // A collapsed group is a leaf of the keyboard navigation.
    bool IsVisibleLeaf() const override;
    // Nested groups never animate.
    bool IsAnimationRunning(INT eAPT) const override;
    // Alignment of the columns, then the caption and launchers.
    void OnAfterLayout(CDC& dc) override;

    // --- the group's own operations ---
    // Bit 0, or always on the quick access toolbar.
    virtual bool IsCollapsed();
    // Expanding also ends the popup-open state.
    virtual void SetCollapsed(bool bCollapsed);
    // Whether the page gives the group a caption band.
    virtual bool HasCaption();
    // The band of the group's rectangle the caption and launchers use.
    virtual CRect GetCaptionBandRect();
    // The gap before (true) or after (false) the group; 0 when nested.
    virtual int GetGroupSpacing(bool bBefore);
    // The collapsed group button: icon area and caption.
    virtual CSize CalcCollapsedSize(CDC& dc);
    // Measures the group at the origin; with bPlace it also places the
    // children and sets its own rectangle. The returned width holds the
    // spacing before and after.
    virtual CSize LayoutGroup(CDC& dc, CPoint& ptOrigin, bool bPlace);
    // The group's rectangle without caption band and margins.
    virtual CRect GetContentRect();
    // Centre (bit 21) and distribute (bit 22) of the group's node.
    virtual void GetAlignmentFlags(BYTE& nCenter, BYTE& nDistribute);
    // Places the launchers at the right of the caption band and the
    // caption left of them.
    virtual void LayoutCaption(CDC& dc);
    // Set and cleared by the popup that shows the collapsed group.
    virtual void SetPopupOpen(bool bOpen);
    // Where the caption text goes; empty when none.
    virtual CRect GetCaptionRect() { return m_rcCaption; }

    // Collapsed exactly when the level is at or below the collapse level;
    // true when that changed the group.
    bool UpdateCollapsedForLevel(int nLevel);
    bool IsPopupOpen() const { return (m_dwGroupFlags & groupFlagPopupOpen) != 0; }

    DWORD m_dwGroupFlags = 0;
    CRect m_rcCaption = CRect(0, 0, 0, 0);

protected:
    // What a group asks of the page it sits on.
    int GetPageGroupsRowHeight();
    int GetPageCaptionHeight();
    bool IsPageCaptionAtTop();
    // Whether the node's parent is the quick access collection.
    bool IsOnQuickAccess();
    // The flags of the group's command node, 0 without one.
    DWORD GetNodeFlags();
    // A device context to measure with: the bar's client area, else the
    // screen.
    static void WithMeasureDC(CExtBarButton& button, void (*pfn)(CExtBarButton&, CDC&));
    // Collapsed layout (both kinds): places the group button and moves the
    // origin by the spacing before and after.
    CSize LayoutCollapsed(CDC& dc, CPoint& ptOrigin, bool bPlace, int nBefore, int nAfter);
    // Measures a dialog launcher and parks it invisible at (0, 0).
    static void ParkLauncher(CDC& dc, CExtBarButton& launcher, bool bPlace);
    // Sets the group's rectangle through its setter unless the setter is
    // the caller.
    void PlaceSelf(const CPoint& ptOrigin, int nBefore, const CSize& size);
    // The size of a collapsed group's popup page: its groups at the
    // highest level laid out side by side, as high as the group row
    // without the caption band.
    CSize CalcPopupContentSize(CExtRibbonPage& page, CDC& dc);
    // Moves a child by (dx, dy) through its setter and gives it the second
    // pass.
    static void ShiftAndFinish(CDC& dc, CExtBarButton& child, int dx, int dy);
    static bool IsShown(CExtBarButton* pButton);
    static bool IsLauncher(CExtBarButton* pButton);
};

// A group whose small buttons sit side by side in rows, as one tool strip.
class CExtRibbonButtonToolGroup : public CExtRibbonButtonGroup {
    DECLARE_DYNCREATE(CExtRibbonButtonToolGroup)
public:
    CExtRibbonButtonToolGroup(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);
    // Rows broken at a flagged rule and at separators.
    CSize LayoutGroup(CDC& dc, CPoint& ptOrigin, bool bPlace) override;
    // Alignment of the rows, then the caption and launchers.
    void OnAfterLayout(CDC& dc) override;
    // Centre rows (bit 21), distribute rows (bit 22), centre in row (bit 23).
    virtual void GetRowAlignmentFlags(BYTE& nCenterRows, BYTE& nDistributeRows, BYTE& nCenterInRow);
};
