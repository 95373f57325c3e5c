// The skin that draws bars, menus and controls with the system's visual
// styles. It stands directly on the classic base look, which it keeps
// wherever visual styles are off, the common controls are older than
// version 6, or a theme cannot be opened. Every themed operation opens its
// theme, draws and closes it again before returning; only the progress bar
// keeps its handle cached (the holder's binder closes it later).
#pragma once
#include "ExtPaintManager.h"

class CExtPaintManagerNativeXP : public CExtPaintManager {
    DECLARE_SERIAL(CExtPaintManagerNativeXP)
public:
    CExtPaintManagerNativeXP();
    ~CExtPaintManagerNativeXP() override;

    int GetSkinStyleId() override { return 29756; }
    int GetMenuSeparatorExtent() override { return 1; }
    bool IsVisualStyleActive() const override;
    void InitTranslatedColors() override;
    const CExtAnimationParameters* GetAnimationParameters(int eAPT, CObject* pHelperSrc,
                                                          const CExtAnimationClient* pAC,
                                                          LPARAM lParam = 0) override;
    bool GetFloatingFrameMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight) override;
    COLORREF GetControlBackgroundColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    CSize GetPushButtonTextOffset(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool UseInheritedBackground(CObject* pHelperSrc, LPARAM lParam = 0) override;
    int GetDropDownButtonWidth(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetAltDropDownButtonWidth(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;

    // Status bars.
    bool PaintStatusBarPaneBackground(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc = NULL,
                                      LPARAM lParam = 0) override;
    bool PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc = NULL,
                                 LPARAM lParam = 0) override;
    bool PaintStatusBarPane(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc = NULL,
                            LPARAM lParam = 0) override;
    void PaintResizingGrip(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;

    // Push buttons.
    void PaintPushButton(CDC& dc, PushButtonPaintData& data) override;
    void PaintPushButtonText(CDC& dc, RECT& rcText, PushButtonPaintData& data) override;
    void PaintPushButtonIcon(CDC& dc, const RECT& rcArea, RECT& rcText, RECT& rcFocus,
                             PushButtonPaintData& data) override;

    // Tab strips.
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorizontal, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont, LPCTSTR lpszText,
                      CExtCmdIcon* pIcon, CObject* pHelperSrc, LPARAM lParam, COLORREF clrText = COLORREF(-1),
                      COLORREF clrBk = COLORREF(-1), COLORREF clrLight = COLORREF(-1),
                      COLORREF clrShadow = COLORREF(-1), COLORREF clrDark = COLORREF(-1),
                      bool bCompositedText = false) override;
    void AdjustTabItemSize(CObject* pTabWnd, CObject* pTabItem, CDC& dc, CSize& size) override;
    void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                            const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bGroupedMode,
                            CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintTabSeparator(CDC& dc, const RECT& rc, bool bHorizontal, bool bSelected, CObject* pHelperSrc = NULL,
                           LPARAM lParam = 0) override;
    void GetTabItemSpacing(CObject* pHelperSrc, int& nFirst, int& nSecond, int& nThird) override;
    bool QueryTabStripMetric(int nMetric, int& nValue, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Themed items light up under the pointer, but for grouped strips.
    bool QueryTabStripSkin(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;

    // Bars and their backgrounds.
    void PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data) override;
    bool PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;
    void PaintControlBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintDockBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintControlBarSeparator(CDC& dc, ControlBarSeparatorPaintData& data) override;
    void PaintMenuSeparator(CDC& dc, const RECT& rc, bool bVertical, bool bNoFill, CObject* pHelperSrc = NULL,
                            LPARAM lParam = 0) override;
    void PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data) override;
    void PaintGripper(CDC& dc, GripperPaintData& data) override;
    void PaintToolbarExpandButton(CDC& dc, const RECT& rcButton, bool bHorizontal, bool bNoHiddenButtons,
                                  bool bEnabled, bool bPressed, bool bHover, CObject* pHelperSrc = NULL,
                                  LPARAM lParam = 0, bool bTransparent = false) override;
    bool GetToolbarExpandButtonSize(CSize& size, bool bHorizontal, CObject* pHelperSrc = NULL,
                                    LPARAM lParam = 0) override;
    bool GetBarCaptionButtonRect(RECT& rcButton, const RECT& rcCaption, const RECT* prcPrevious,
                                 CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;

    // Popup menus.
    void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuItemInPlaceControl(CDC& dc, PAINTMENUITEMDATA& data) override;
    RECT& GetMenuMargins(RECT& rcMargins, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintMenuExpandItem(CDC& dc, const RECT& rc, bool bHover, bool bPressed, CObject* pHelperSrc = NULL,
                             LPARAM lParam = 0) override;
    void PaintMenuFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintMenuTearOffBar(CDC& dc, const RECT& rc, bool bHover, bool bPressed, CObject* pHelperSrc = NULL,
                             LPARAM lParam = 0) override;
    void PaintMenuSeparatorItem(CDC& dc, const RECT& rc, int nIconAreaWidth, bool bRarelyUsed, bool bNoBackground,
                                CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;

    // Edit-like controls, spins and duration fields.
    void PaintControlFrame(CDC& dc, ControlFramePaintData& data) override;
    void PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data) override;
    RECT& GetSpinBorderRect(RECT& rcBorder, bool bAlignRight, bool bAlignLeft, bool bBuddyBorder) override;
    void PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled, bool bFlat,
                         bool bHotBorder, bool bPressed, bool bHover, COLORREF clrHot, CObject* pHelperSrc = NULL,
                         LPARAM lParam = 0) override;
    int GetDurationSpinWidth() override;
    int GetDurationDropDownWidth() override;
    void PaintDurationSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bEnabled, bool bPressed, bool bHover,
                                 CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintDurationDropDownButton(CDC& dc, const RECT& rc, bool bEnabled, bool bPressed, bool bHover,
                                     CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool PaintProgressBar(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Toolbar sliders in the "TRACKBAR" look.
    bool PaintSliderChannel(CDC& dc, const RECT& rcChannel, bool bHorizontal, CObject* pHelperSrc = NULL,
                            LPARAM lParam = 0) override;
    bool PaintSliderThumb(CDC& dc, const RECT& rcThumb, bool bHorizontal, bool bTicksTopLeft,
                          bool bTicksBottomRight, bool bEnabled, bool bPressed, bool bFocused, bool bHover,
                          CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;

    // Ribbon: the page on the tab control's pane, the extra background on
    // the rebar's, tabs as themed tab items; a little more room for the
    // groups on high-DPI screens and under a visual style.
    int GetRibbonGroupAreaHeight(CExtBarButton* pButton = NULL) override;
    void GetRibbonGroupMargins(RECT* pMargins) override;
    void PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam = 0) override;
    void PaintRibbonBackgroundExtra(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintRibbonTabPage(CDC& dc, const RECT& rcStripArea, bool bSelected, const RECT& rcItem, HFONT hFont,
                            LPCTSTR lpszText, CExtCmdIcon* pIcon, CExtBarButton* pButton, LPARAM lParam = 0,
                            COLORREF clrText = COLORREF(-1), COLORREF clrBk = COLORREF(-1),
                            COLORREF clrLight = COLORREF(-1), COLORREF clrShadow = COLORREF(-1),
                            COLORREF clrDark = COLORREF(-1)) override;

    // Header controls: the "HEADER" theme's background and item faces; the
    // classic background and the XP look's flat faces where the theme fails.
    void PaintHeaderCtrlBackground(CDC& dc, RECT rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintHeaderCtrlItem(CDC& dc, RECT rcItem, RECT rcUnused, RECT rcIcon, RECT rcText, RECT rcSortArrow,
                             RECT rcDropPart, RECT rcDropPartIcon, bool bShowSortArrow, bool bSortAscending,
                             int nUnused1, int nUnused2, CExtCmdIcon* pIcon, CExtCmdIcon* pDropPartIcon, bool bHover,
                             bool bPressed, bool bDropPartState, LPCTSTR lpszText, CObject* pHelperSrc = NULL,
                             LPARAM lParam = 0) override;

    // A popup-menu item drawn with the "MENU" theme for the menu's window:
    // gutter, item row, texts, sub-menu arrow, then the check or icon cell
    // and the in-place field. False, with the theme closed, as soon as a
    // theme call is refused; the caller then draws the item with GDI.
    virtual bool PaintThemedMenuItem(HWND hWndMenu, CDC& dc, PAINTMENUITEMDATA& data);
    // The glyph of a system command (minimize, maximize, close, restore)
    // with the "MENU" theme the caller holds open; false for any other
    // command or when the theme refuses to draw.
    virtual bool PaintThemedSysCommandGlyph(HWND hWndMenu, CDC& dc, UINT nSysCmd, const RECT& rc, bool bEnabled);
    // A menu item's check mark, radio bullet or icon cell in the "MENU"
    // theme the caller holds open; false when a theme call is refused.
    virtual bool PaintThemedMenuCheck(HWND hWndMenu, CDC& dc, PAINTMENUITEMDATA& data);
    // The popup separator drawn with the "MENU" theme for the menu's window:
    // the gutter beside the icon column, the item row and the line. False
    // when the window is not valid, the theme does not open or any drawing
    // fails; the theme is closed in every case.
    virtual bool PaintThemedMenuSeparator(HWND hWndMenu, CDC& dc, const RECT& rc, int nIconAreaWidth,
                                          bool bRightToLeft);

protected:
    // Controls are drawn themed: visual styles on and common controls 6.
    static bool IsControlsThemed();
};
