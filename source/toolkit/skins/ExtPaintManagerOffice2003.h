// The Office 2003 look: rounded gradient toolbars, a gradient icon column in
// popup menus and orange-tinted hover states, its colours taken from the
// system's visual style (or from the system colours when styles are off),
// and the variant that never follows the visual style.
#pragma once
#include "ExtPaintManager.h"

class CExtToolControlBar;

class CExtPaintManagerOffice2003 : public CExtPaintManagerXP {
    DECLARE_SERIAL(CExtPaintManagerOffice2003)
public:
    CExtPaintManagerOffice2003();
    ~CExtPaintManagerOffice2003() override;

    int GetSkinStyleId() override { return 29752; }
    bool IsVisualStyleActive() const override;
    COLORREF GetShadowColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void InitTranslatedColors() override;
    int GetMenuCheckHeight(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    CSize GetToolbarButtonMargins(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool UseInheritedBackground(CObject* pHelperSrc, LPARAM lParam = 0) override;
    // A floating toolbar: no leading space, and its rows get their own band
    // (kBarFlagRowBackgrounds).
    int GetToolbarLeadingSpace(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool QueryBarStyleFlag(UINT nFlag, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    enum : UINT { kBarFlagRowBackgrounds = 0 };
    // The buttons of a horizontal toolbar sit one pixel higher, on the
    // band's lighter part.
    CSize GetToolbarBackgroundOffset(bool bHorizontal, CObject* pHelperSrc, LPARAM lParam = 0) override;
    bool IsContentExpandButtonFlat() override;
    // The gradient behind bars.
    bool PaintDefaultBackground(bool bIgnored, CDC& dc, const RECT& rc) override;
    void PaintFrameRect(CDC& dc, const RECT& rc) override;
    void PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled, bool bFlat,
                         bool bHotBorder, bool bPressed, bool bHover, COLORREF clrHot, CObject* pHelperSrc = NULL,
                         LPARAM lParam = 0) override;
    void PaintToolbarRowBackground(CDC& dc, const RECT& rcRow, CObject* pHelperSrc = NULL,
                                   LPARAM lParam = 0) override;
    void PaintResizingGrip(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintItemPanel(CDC& dc, const RECT& rc, bool bGrip) override;
    void PaintBoldCaption(CDC& dc, const RECT& rc, LPCTSTR lpszText) override;
    void PaintDatePickerFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintDatePickerCell(INT nYear, INT nMonth, INT nDay, INT nFlags, CDC& dc, const RECT& rcCell,
                             const RECT& rcInner, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool MakeDisabledIcon(CExtCmdIcon* pIcon) override;
    void PaintFramedStateBox(CDC& dc, const RECT& rc, LPCTSTR lpszText, CExtCmdIcon* pIcon, bool bFramed,
                             bool bHover, bool bPressed, bool bSelected) override;
    void PaintItemHeader(CDC& dc, const RECT& rc, LPCTSTR lpszText, int nIgnored1, int nIgnored2, bool bArrow,
                         bool bArrowDown) override;
    void PaintMenuTearOffBar(CDC& dc, const RECT& rc, bool bHover, bool bPressed, CObject* pHelperSrc = NULL,
                             LPARAM lParam = 0) override;
    // A vertical gradient of the header colour; items stay the XP look's.
    void PaintHeaderCtrlBackground(CDC& dc, RECT rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Dock markers tinted toward the visual style's colours, and the
    // docking highlight in the style's colour when none is given.
    void TintDockMarkerBitmap(int nMarkerType, CExtBitmap& bmpNormal, COLORREF clrKeyNormal, CExtBitmap& bmpHover,
                              COLORREF clrKeyHover) override;
    void PaintDockHighlight(COLORREF* pPixels, int nWidth, int nHeight, bool bTabShape, bool bTabsAtTop,
                            const RECT* prcBody, const RECT* prcTab, COLORREF clr, COLORREF clrBorder,
                            int nBorderWidth) override;
    bool CreateDockHighlightBitmap(HWND hWndLayered, int nWidth, int nHeight, bool bTabShape, bool bTabsAtTop,
                                   const RECT* prcBody, const RECT* prcTab, COLORREF clr, COLORREF clrBorder,
                                   int nBorderWidth) override;
    // The item's background with a shaded orb and the chevron centred on it.
    void PaintMenuExpandItem(CDC& dc, const RECT& rc, bool bHover, bool bPressed, CObject* pHelperSrc = NULL,
                             LPARAM lParam = 0) override;
    // A docked toolbar's chevron: a tab with rounded outer corners at the
    // bar's far end.
    void PaintToolbarExpandButton(CDC& dc, const RECT& rcButton, bool bHorizontal, bool bNoHiddenButtons,
                                  bool bEnabled, bool bPressed, bool bHover, CObject* pHelperSrc = NULL,
                                  LPARAM lParam = 0, bool bTransparent = false) override;
    // A toolbar button whose menu is open, shaded as the menu's tab.
    void PaintToolbarButtonExtras(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // A popup menu's frame where it joins the toolbar button it drops from.
    void PaintMenuFrameAttached(CDC& dc, const RECT& rcFrame, const RECT& rcInner, int nOpenSide,
                                CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Edit frames and combo buttons on the background of their window.
    void PaintControlFrame(CDC& dc, ControlFramePaintData& data) override;
    void PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data) override;
    // Docking tab strips on the frame's background gradient.
    void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                            const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bGroupedMode,
                            CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // A window's background: its toolbar's band, or the frame's gradient,
    // continued from the window it sits in.
    bool PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    // The frame's outer dock bars: one gradient over the frame's client area.
    void PaintDockBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // A toolbar's body: the container's background and, docked, the
    // rounded band with its bottom line.
    void PaintControlBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL,
                                   LPARAM lParam = 0) override;
    // Dotted toolbar grippers on the bar's band; inactive pane captions on
    // the background gradient.
    void PaintGripper(CDC& dc, GripperPaintData& data) override;
    void PaintControlBarSeparator(CDC& dc, ControlBarSeparatorPaintData& data) override;
    void PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data) override;
    // Separators of toolbars, bar buttons and status bars.
    void PaintMenuSeparator(CDC& dc, const RECT& rc, bool bVertical, bool bNoFill, CObject* pHelperSrc = NULL,
                            LPARAM lParam = 0) override;
    void PaintOneNoteTabAreaBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL,
                                       LPARAM lParam = 0) override;
    void AdjustControlBarNcRect(RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBorderLight,
                                 COLORREF& clrBorderDark, COLORREF& clrBkLight, COLORREF& clrBkDark,
                                 COLORREF& clrText) override;
    void GetOneNoteTabBorderColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBorder,
                                   COLORREF& clrLight, COLORREF& clrBk, COLORREF& clrText) override;

    // The skin's own operations.
    // The bar and highlight colours of the visual style; either pointer may
    // be null. False when visual styles are not active.
    virtual bool GetThemeBaseColors(COLORREF* pclrBar, COLORREF* pclrHighlight) const;
    // The face of a toolbar band: from the second colour at the top to the
    // first at the bottom (horizontal bar) or from the first at the left to
    // the second at the right; without colours the skin's own gradient.
    virtual void PaintToolbarGradient(CDC& dc, const RECT& rc, bool bHorizontal, CObject* pHelperSrc = NULL,
                                      LPARAM lParam = 0, COLORREF clrFirst = COLORREF(-1),
                                      COLORREF clrSecond = COLORREF(-1));

    // A grip dot: the light twin one pixel right and down, the dark dot on
    // top at (x, y); dots follow each other every kGripDotStep pixels.
    void PaintGripDot(CDC& dc, int x, int y, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    enum : int { kGripDotSize = 2, kGripDotStep = 4 };

    // The expand item's orb: the colour of its pixel (x, y), shaded from
    // the light to the dark colour; -1 where the orb leaves the background.
    static COLORREF MenuExpandOrbColor(COLORREF clrLight, COLORREF clrDark, int x, int y);
    enum : int { kMenuExpandOrbSize = 16 };

    // Pixels of the background gradient at the leading edge of wide areas.
    enum : int { kBackgroundGradientWidth = 686 };

    // The tint of disabled icons: -1 for a grey tinted with the face
    // colour; and the factor their alpha is scaled by.
    virtual COLORREF GetDisabledIconTintColor();
    virtual double GetDisabledIconAlphaFactor();

    // The system's menu check height raised to the skin's minimum.
    static int RaiseMenuCheckHeight(int nSystemHeight);

    // Colour id of the one-pixel line under (or beside) a docked toolbar;
    // -1 without visual styles.
    int m_nBarLineColorId = -1;

protected:
    // The toolbar band behind a gripper, and the gripper's dots (rcClient:
    // the bar's client area in its window coordinates).
    void PaintGripperBand(CDC& dc, const GripperPaintData& data, const CRect& rcClient);
    void PaintGripperDots(CDC& dc, const GripperPaintData& data, const CRect& rcClient);
    // Whether a chevron (a bar button) gets the Office tab.
    bool ShowsOfficeChevron(bool bEnabled, CObject* pHelperSrc, LPARAM lParam);
    // Whether a combo button gets the flat Office look.
    bool ShowsOfficeComboButton(const ComboBoxButtonPaintData& data);
    // The chevron's arrow and hidden-buttons mark, each with its shadow.
    void PaintChevronGlyphs(CDC& dc, const CRect& rcTab, bool bHorizontal, bool bNoHiddenButtons,
                            CObject* pHelperSrc, LPARAM lParam);
    // A docked toolbar's band over its whole window, in client coordinates.
    void PaintToolbarBand(CDC& dc, CExtToolControlBar& bar, LPARAM lParam);
    // Outside high contrast, above 8 bits and with a visual style.
    bool UsesSchemeDockColors() const;
    // The highlight's fill: the style's colour for an open one (-1).
    COLORREF DockHighlightFill(COLORREF clr) const;

    // Maps the id to a new table entry holding the colour.
    void MapNew(int nId, COLORREF color);
    // A bar's separator: a two-pixel groove through the middle, shortened by
    // the inset at each end (none in status bars); other objects, high
    // contrast and shallow screens get the XP separator.
    void PaintBarSeparatorGroove(CDC& dc, const RECT& rcArg, bool bVertical, bool bNoFill, CObject* pHelperSrc,
                                 LPARAM lParam, int nInsetVertical, int nInsetHorizontal);

private:
    void InitThemedColors(COLORREF clrBar, COLORREF clrHighlight, int nKind);
    void InitSystemBasedColors();
    // Maps the id to a new entry holding the present colour of another id.
    void MapCopy(int nId, int nOfId);
    // Maps the id to the table entry another id is mapped to.
    void MapSame(int nId, int nAsId);
};

class CExtPaintManagerOffice2003NoThemes : public CExtPaintManagerOffice2003 {
    DECLARE_SERIAL(CExtPaintManagerOffice2003NoThemes)
public:
    CExtPaintManagerOffice2003NoThemes() {}
    ~CExtPaintManagerOffice2003NoThemes() override {}
    int GetSkinStyleId() override { return 29753; }
    // Never follows the visual style: always the system colours.
    bool IsVisualStyleActive() const override { return false; }
    COLORREF GetDisabledIconTintColor() override { return GetColor(COLOR_BTNFACE, this); }
    double GetDisabledIconAlphaFactor() override { return -0.7; }
};
