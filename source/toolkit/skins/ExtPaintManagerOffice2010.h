// The Office 2010 look's common base: the Office 2007 base with plainer
// item texts and the glyphs of the MDI buttons a ribbon bar shows for a
// maximised child window. Its editions fill the members.
#pragma once
#include "ExtCmdIcon.h"
#include "ExtPaintManagerOffice2007.h"

class CExtPaintManagerOffice2010_Impl : public CExtPaintManagerOffice2007_Impl {
    DECLARE_DYNAMIC(CExtPaintManagerOffice2010_Impl)
public:
    ~CExtPaintManagerOffice2010_Impl() override;

    // Glyphs of the minimize, maximize and restore, and close buttons;
    // empty until an edition loads them.
    CExtCmdIcon m_iconMdiMinimize;
    CExtCmdIcon m_iconMdiRestore;
    CExtCmdIcon m_iconMdiClose;

    // The Office 2007 measure with the button's margins scaled and a
    // minimum that no system or DPI changes.
    SIZE* MeasureRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel, CExtBarButton* pButton,
                              LPARAM lParam = 0) override;
    // A lower group row than Office 2007's; top-level groups without a
    // bottom margin.
    int GetRibbonGroupAreaHeight(CExtBarButton* pButton = NULL) override;
    RECT* GetRibbonButtonMargins(RECT* pMargins, CExtBarButton* pButton, LPARAM lParam = 0) override;
    // Separators between adjacent tool groups.
    bool IsRibbonToolGroupSeparatorVisible() override { return true; }
    // The extended ribbon layout: ribbon extents grow by the bar's extra width.
    bool RibbonIsExtendedLayout(CObject*, RECT*, int) override { return true; }
    // The client picture over the whole client area (the core's fill
    // without one); item panels closed by a line at the bottom too, and no
    // grip.
    bool PaintClientAreaBackground(CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    void PaintItemPanel(CDC& dc, const RECT& rc, bool bGrip) override;
    void PaintItemGrip(CDC& dc, const RECT& rc, int nOffsetY) override;
    // The buttons of a maximised MDI child on a ribbon bar in a skinned
    // frame: a small ribbon button's background and the edition's glyph.
    void PaintMdiRightButton(CDC& dc, PushButtonPaintData& data) override;
    // That glyph for the record's system command; null when the record is
    // no such button.
    CExtCmdIcon* MdiButtonGlyph(const PushButtonPaintData& data);

    // A ribbon in the frame: the window icon stays in the caption, the
    // glass and the page's own background reach over the tab row, and the
    // quick access toolbar starts 20 pixels in (24 on glass).
    bool IsNcFrameIconShownWithRibbon(CExtRibbonBar* pBar) override;
    bool IsRibbonGlassOverTabBand(CExtRibbonBar* pBar) override;
    bool IsRibbonTabAnimationOff(CObject* pHelperSrc, LPARAM lParam = 0) override;
    int GetRibbonCaptionQatbLeft(CExtRibbonBar* pBar, LPARAM lParam1 = 0, LPARAM lParam2 = 0) override;
    bool QueryRibbonStyleFlag(CObject* pHelperSrc = NULL, CObject* pHelperDst = NULL, bool bFlag = false) override;
    // The file button as the tab row's first item: the image's width, at
    // least as high as the first shown tab, its bottom on the row's bottom.
    bool LayoutRibbonFileButtonInCaption(CDC& dc, CExtNcFrameImpl* pFrameImpl, CExtRibbonButtonFile* pButton) override;

protected:
    // Only editions are made.
    CExtPaintManagerOffice2010_Impl();
};

class CExtPaintManagerOffice2010_R1 : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R1)
public:
    CExtPaintManagerOffice2010_R1();
    void InitTranslatedColors() override;
    int GetSkinStyleId() override { return 29764; }
};

class CExtPaintManagerOffice2010_R2_Blue : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Blue)
public:
    CExtPaintManagerOffice2010_R2_Blue();
    void InitTranslatedColors() override;
    int GetSkinStyleId() override { return 29765; }
};

class CExtPaintManagerOffice2010_R2_Silver : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Silver)
public:
    CExtPaintManagerOffice2010_R2_Silver();
    void InitTranslatedColors() override;
    int GetSkinStyleId() override { return 29766; }
};

class CExtPaintManagerOffice2010_R2_Black : public CExtPaintManagerOffice2010_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2010_R2_Black)
public:
    CExtPaintManagerOffice2010_R2_Black();
    void InitTranslatedColors() override;
    // Light text for controls without a colour of their own.
    COLORREF GetControlTextColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Tab-strip button glyphs in the light colour (black on popup menus).
    void PaintTabButton(CDC& dc, const RECT& rcButton, LONG nHitTest, bool bTopLeft, bool bHorizontal, bool bEnabled,
                        bool bHover, bool bPressed, bool bGroupedMode, CObject* pHelperSrc = NULL, LPARAM lParam = 0,
                        bool bNoFrame = false) override;
    int GetSkinStyleId() override { return 29767; }
};
