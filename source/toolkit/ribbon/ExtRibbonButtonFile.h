// The ribbon bar's file button at its left end: its text, size and clicks;
// its top may reach into the frame's caption.
#pragma once
#include "ExtRibbonGalleryButton.h"

class CExtRibbonButtonFile : public CExtRibbonButtonGallery {
    DECLARE_DYNCREATE(CExtRibbonButtonFile)
public:
    // Bit 0: the bar placed the button in the frame caption at its last
    // layout.
    enum : BYTE { fileFlagInCaption = 0x01 };

    // Made from its run-time class it has command id 1; never a separator.
    CExtRibbonButtonFile();

    bool IsSeparator() const override { return false; }
    // The toolkit string "File", else the literal text.
    CString GetText() const override;
    // On a ribbon bar whose caption layout placed the button (the flag
    // then set), the size stored there; else MeasureText.
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    // The text in the bar font, 16 wider and 8 taller; also the button's
    // stored size.
    CSize MeasureText(CDC& dc);
    // The plain look's caption layout (a skin's own may replace it): the
    // text's size, at the place the ribbon bar gives the button outside
    // the caption. False off a ribbon bar.
    virtual bool LayoutInCaptionPlainly(CDC& dc);
    // Points the bar resolves to 0x7FFF (covered by the caption's own
    // areas) are dropped.
    void OnHover(CPoint point, bool bOn, bool& bHandled) override;
    void OnClick(CPoint point, bool bDown) override;
    bool OnDblClick(CPoint point) override;
    // The file menu from the ribbon bar's file node, under the button;
    // nothing off a ribbon bar, in customize mode, at a point the bar
    // resolves to 0x7FFF or while a bar menu is tracked.
    UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip) override;
    // Painted by a ribbon bar in the frame caption, else as a flat push
    // button with its text (the ribbon look of the paint manager).
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    // Never disabled by command-UI updates.
    void OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex) override;
    // Off a ribbon bar the button has no command node.
    CExtCustomizeCmdTreeNode* GetCmdNodeImpl(bool bInitial = false) override;
    // Always small with its text.
    int RibbonILV_Effective() override { return 1; }
    // The file button never shows its gallery in the ribbon row.
    bool IsGalleryInRibbon() override { return false; }
    void CreateGalleryWnd() override {}
    // The bar, the page and the paint manager answer for the file menu's
    // foot buttons.
    bool OnFileMenuButtonQuery(CExtPopupMenuWnd::RibbonFileMenuButtonQueryData& query, CExtCmdIcon& icon,
                               CString& strText) override;
    virtual bool OnFileMenuButtonInvocation(CExtPopupMenuWnd::RibbonFileMenuButtonQueryData& query);
    // The centre of the button in screen coordinates.
    CPoint CalcKeyTipPosition() override;
    // The file node's first key tip (the button has no node of its own).
    CExtCustomizeCmdKeyTip* GetKeyTipInfo() override;

    // On a ribbon bar's composited caption the animation keeps the glass:
    // black in a captured look becomes transparent, and a frame is drawn
    // over black.
    void OnAnimationTargetCaptured(CExtBitmap* pTarget) override;
    bool PaintAnimationFrame(CDC& dc) override;

    // Painted by skins that draw the button as a circle.
    CExtCmdIcon m_iconFile;
    BYTE m_nFileButtonFlags = 0;

private:
    // The point as the bar resolves it; false when it is to be dropped.
    bool ResolvePoint(CPoint& point);
    // The button sits on a ribbon bar whose frame caption is glass.
    bool IsOnGlassCaption();
};
