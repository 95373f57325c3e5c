// The bitmap-skinned Office 2007 look: the common base of every Office 2007
// and Office 2010 edition, and the first release. The base holds the skin's
// images (nine-part images with a padding and rows of states), paddings,
// row tables, sizes and colours with their defaults; an edition's
// constructor fills them. An image left empty (an edition without it, or a
// bitmap missing from the resources) makes the operation that needs it draw
// as the Office 2003 skin does.
#pragma once
#include "ExtBitmapCache.h"
#include "ExtCmdIcon.h"
#include "ExtPaintManagerOffice2003.h"

class CExtRibbonBar;
class CExtStatusControlBar;

class CExtPaintManagerOffice2007_Impl : public CExtPaintManagerOffice2003 {
    DECLARE_DYNAMIC(CExtPaintManagerOffice2007_Impl)
public:
    // Orientations of the per-orientation tab arrays.
    enum : int { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3, kOrientationCount = 4 };
    // The eight scroll bar skins: zoom bars at the left, top, right and
    // bottom; plain horizontal and vertical bars with the caller's
    // alternate flag, then without it.
    enum : int { kScrollBarSkinCount = 8 };
    // Built-in images every skin of the family carries.
    enum : UINT { kTipFrameImageId = 29238, kProgressStripImageId = 29515, kProgressFrameImageId = 29516 };
    // The colour key of 24-bit skin images.
    static const COLORREF kMagentaKey = RGB(255, 0, 255);

    ~CExtPaintManagerOffice2007_Impl() override;

    // ---- Small queries ----
    bool IsVisualStyleActive() const override;
    const CExtAnimationParameters* GetAnimationParameters(int eAPT, CObject* pHelperSrc,
                                                          const CExtAnimationClient* pAC,
                                                          LPARAM lParam = 0) override;
    COLORREF GetShadowColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void InitTranslatedColors() override;
    bool QueryTabStripSkin(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetDropDownButtonWidth(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetAltDropDownButtonWidth(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetDockMarkerStyle() override;
    int GetAutoHideTabStyle() override;
    COLORREF GetDisabledIconTintColor() override;
    double GetDisabledIconAlphaFactor() override;
    int GetScaledGapSmall() override;
    int GetScaledGapLarge() override;
    int GetScaledGapMedium() override;
    bool GetThemeBaseColors(COLORREF* pclrBar, COLORREF* pclrHighlight) const override;
    // What a ribbon popup menu adds to its border widths.
    RECT GetRibbonPopupMenuMargins(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // The skinned frame's caption height and whether the skin draws frames
    // a ribbon integrates into; the file button's height in such a frame.
    int GetNcFrameCaptionHeight(const CWnd* pWnd = NULL, LPARAM lParam = 0) override;
    bool IsNcFrameSkinned(const CWnd* pWnd = NULL, LPARAM lParam = 0) override;
    int GetRibbonFileButtonHeight(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;

    // Whether the skin is one of the three Office 2007 third-release
    // editions or an Office 2010 skin (their ribbon buttons do not animate).
    bool IsR3OrOffice2010() const;

    // ---- Buttons, controls and backgrounds ----
    CSize GetCheckBoxGlyphSize(CSize& size, CDC& dc, CheckRadioPaintData& data) override;
    CSize GetRadioButtonGlyphSize(CSize& size, CDC& dc, CheckRadioPaintData& data) override;
    void PaintCheckBoxGlyph(CDC& dc, CheckRadioPaintData& data) override;
    void PaintRadioButtonGlyph(CDC& dc, CheckRadioPaintData& data) override;
    void PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data) override;
    void PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled, bool bFlat,
                         bool bHotBorder, bool bPressed, bool bHover, COLORREF clrHot, CObject* pHelperSrc = NULL,
                         LPARAM lParam = 0) override;
    bool PaintSliderThumb(CDC& dc, const RECT& rcThumb, bool bHorizontal, bool bTicksTopLeft, bool bTicksBottomRight,
                          bool bEnabled, bool bPressed, bool bFocused, bool bHover, CObject* pHelperSrc = NULL,
                          LPARAM lParam = 0) override;
    void PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data) override;
    void PaintControlFrame(CDC& dc, ControlFramePaintData& data) override;
    void PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data) override;
    bool PaintGroupBoxFrame(CDC& dc, const RECT& rc, COLORREF clrFrame = COLORREF(-1), CObject* pHelperSrc = NULL,
                            LPARAM lParam = 0) override;
    bool PaintDefaultBackground(bool bIgnored, CDC& dc, const RECT& rc) override;
    bool PaintClientAreaBackground(CDC& dc, CWnd* pWnd, LPARAM lParam = 0) override;

    // ---- Item texts, tips, scroll bars and progress bars ----
    void PaintFramedStateBox(CDC& dc, const RECT& rc, LPCTSTR lpszText, CExtCmdIcon* pIcon, bool bFramed,
                             bool bHover, bool bPressed, bool bSelected) override;
    void PaintBoldCaption(CDC& dc, const RECT& rc, LPCTSTR lpszText) override;
    void PaintBoldItemText(CDC& dc, const RECT& rc, LPCTSTR lpszText, bool bFlag1, bool bFlag2, bool bFlag3,
                           bool bFlag4, COLORREF clrText = COLORREF(-1)) override;
    void PaintItemText(CDC& dc, const RECT& rc, LPCTSTR lpszText) override;
    void PaintItemHeader(CDC& dc, const RECT& rc, LPCTSTR lpszText, int nIgnored1, int nIgnored2, bool bArrow,
                         bool bArrowDown) override;
    void PaintItemGlyph(CDC& dc, const RECT& rc, LPARAM lParam = 0) override;
    void PaintItemPanel(CDC& dc, const RECT& rc, bool bGrip) override;
    void PaintItemGrip(CDC& dc, const RECT& rc, int nOffsetY) override;
    bool GetZoomScrollBarMetrics(int* pnHorzBarHeight, int* pnVertBarWidth, int* pnHorzArrowWidth,
                                 int* pnVertArrowHeight, int* pnMinHorzThumb, int* pnMinVertThumb,
                                 CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Null for a skin the edition left empty: the bar draws its own look.
    SCROLLBARSKINDATA* GetScrollBarSkinData(bool bHorizontal, CObject* pHelperSrc = NULL, LPARAM lParam = 0,
                                            bool bAlternate = false) override;
    void AdjustTipWindowRegion(CWnd* pTipWnd, HRGN hRgn, LPARAM lParam = 0) override;
    bool PaintTipBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    HFONT GetTipFont(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    COLORREF GetTipTextColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool PaintProgressBar(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    COLORREF GetScreenTipTextColor(bool bCaption, bool bFirstSection, CExtCustomizeCmdScreenTip& tip,
                                   CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintScreenTipBackground(CDC& dc, const RECT& rc, CExtCustomizeCmdScreenTip& tip,
                                  CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Whether the skin is the first release (or derived from it).
    bool IsR1() const;

    // ---- Popup menus and separators ----
    RECT& GetMenuMargins(RECT& rcMargins, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void GetMenuResizingGripperSize(int& nWidth, int& nHeight, CObject* pHelperSrc = NULL) override;
    void PaintMenuResizingGripper(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintMenuCaption(CDC& dc, const RECT& rc, LPCTSTR lpszText, CObject* pHelperSrc = NULL,
                          LPARAM lParam = 0) override;
    void PaintMenuFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Flat for toolbars, their buttons, bar caption buttons, floating
    // frames and popup menus; for everything in high contrast.
    bool IsFlatMenuStyle(CObject* pHelperSrc = NULL) override;
    // Toolbar, bar-button and status-bar separators: a groove.
    void PaintMenuSeparator(CDC& dc, const RECT& rc, bool bVertical, bool bNoFill, CObject* pHelperSrc = NULL,
                            LPARAM lParam = 0) override;
    // The two lines at the icon column's edge.
    void PaintMenuItemAfterBackground(CDC& dc, PAINTMENUITEMDATA& data) override;
    // The split highlight of a hot item (command and arrow parts); true
    // when it painted the highlight and the sub-menu arrow.
    bool ClaimMenuItemSelection(CDC& dc, PAINTMENUITEMDATA& data) override;
    bool PaintMenuCheckBackground(CDC& dc, PAINTMENUITEMDATA& data, const RECT& rcCheck) override;
    void PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data) override;
    // The check mark (part 0) or its box (part 1) of a checked item, its
    // row by the item's state, centred in rc; false when the skin has no
    // check images.
    bool PaintMenuCheckMark(CDC& dc, const PAINTMENUITEMDATA& data, const RECT& rc, int nPart);
    // Rounded corners of a skinned menu: the menu (data.m_pHelper) paints
    // with phase data.m_lParam; at phase 0, on the window's own DC, the
    // corner pixels (and the shadow's three inner ones, drawn grey first)
    // leave the clip region.
    void PaintMenuItemExtras(CDC& dc, PAINTMENUITEMDATA& data) override;

    // ---- Status bar ----
    bool PaintStatusBarSkin(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool PaintStatusBarPaneBackground(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc = NULL,
                                      LPARAM lParam = 0) override;
    bool PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc = NULL,
                                 LPARAM lParam = 0) override;
    bool PaintStatusBarPaneText(CDC& dc, int nPane, const RECT& rc, LPCTSTR lpszText, CObject* pHelperSrc = NULL,
                                LPARAM lParam = 0) override;
    // The size grip of status bars and menus: the grip dots image.
    void PaintResizingGrip(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // The bar's background from the two pane images over rcBar; false
    // (nothing drawn) when either image is empty.
    bool PaintStatusBarImages(CDC& dc, const RECT& rcBar, CExtStatusControlBar* pBar);

    // ---- Tab strips ----
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorizontal, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont, LPCTSTR lpszText,
                      CExtCmdIcon* pIcon, CObject* pHelperSrc, LPARAM lParam, COLORREF clrText = COLORREF(-1),
                      COLORREF clrBk = COLORREF(-1), COLORREF clrLight = COLORREF(-1),
                      COLORREF clrShadow = COLORREF(-1), COLORREF clrDark = COLORREF(-1),
                      bool bCompositedText = false) override;
    void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                            const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bGroupedMode,
                            CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintTabStripBorder(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                             const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bIgnored,
                             CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintTabSeparator(CDC& dc, const RECT& rc, bool bHorizontal, bool bSelected, CObject* pHelperSrc = NULL,
                           LPARAM lParam = 0) override;
    void AdjustTabItemSize(CObject* pTabWnd, CObject* pTabItem, CDC& dc, CSize& size) override;
    // The index of the per-orientation tab members for an item's sides;
    // a flipped item takes the opposite side's.
    static int TabOrientation(bool bTopLeft, bool bHorizontal, bool bFlipped);

    // ---- Skinned window frames ----
    bool NcFrameIsSupported(const CWnd* pWnd, LPARAM lParam = 0) override;
    HRGN NcFrameGetRegion(const RECT& rcWnd, const CWnd* pWnd, LPARAM lParam = 0) override;
    int NcFrameGetCaptionMetric(bool bActive, const CWnd* pWnd, LPARAM lParam = 0) override;
    void GetNcFrameBorderRects(RECT& rcBorders, RECT& rcBordersAndCaption, const CWnd* pWnd,
                               LPARAM lParam = 0) override;
    void NcFramePaint(CDC& dc, const CExtCmdIcon* pIcon, LPCTSTR lpszText, UINT nDrawTextFlags, const RECT& rcWnd,
                      const RECT& rcClient, const RECT& rcIcon, const RECT& rcText, const RECT& rcHelp,
                      const RECT& rcMinimize, const RECT& rcMaximize, const RECT& rcClose, bool bActive,
                      bool bEnabled, bool bZoomed, int nHelpState, int nMinimizeState, int nMaximizeState,
                      int nCloseState, const CWnd* pWnd, LPARAM lParam = 0) override;
    RECT GetNcFrameHitAreaRect(UINT nHitTest, bool bScreen, bool bActive, bool bZoomed, const CExtCmdIcon* pIcon,
                               const CWnd* pWnd, const MINMAXINFO* pMinMaxInfo, LPARAM lParam = 0) override;
    void GetNcFrameButtonRects(const CExtCmdIcon* pIcon, LPCTSTR lpszText, UINT nDrawTextFlags, RECT& rcIcon,
                               RECT& rcText, RECT& rcHelp, RECT& rcMinimize, RECT& rcMaximize, RECT& rcClose,
                               const CWnd* pWnd, const MINMAXINFO* pMinMaxInfo, LPARAM lParam = 0) override;
    // The frame's region from the shape image: a copy of the kept region,
    // which the caller owns.
    HRGN CreateNcFrameRegion(const RECT& rcWnd, const CWnd* pWnd, LPARAM lParam = 0) override;
    // A hit-test area of the window (code HTCAPTION, HTSYSMENU or a border)
    // for the given sizing directions.
    RECT NcFrameHitArea(UINT nHitTest, bool bScreen, bool bHorizontal, bool bVertical, const CExtCmdIcon* pIcon,
                        const CWnd* pWnd);

    // ---- Push buttons, menu items, pane captions and text fields ----
    void PaintPushButton(CDC& dc, PushButtonPaintData& data) override;
    void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuScrollButton(CDC& dc, bool bHover, bool bPressed, bool bUp, const RECT& rc,
                               CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintGripper(CDC& dc, GripperPaintData& data) override;
    void PaintTextField(CDC& dc, TextFieldPaintData& data) override;
    // Writes the edition's default text colours into a push-button record;
    // a colour the caller set stays.
    void ApplyPushButtonTextDefaults(PushButtonPaintData& data);

    // ---- Ribbon texts, ribbon tabs and frame caption texts ----
    void PaintRibbonButtonText(CDC& dc, LPCTSTR lpszText, const RECT& rcText, UINT nDrawTextFlags,
                               bool bDropDownArrow, int nReserved = 0, CExtBitmap* pArrowImage = NULL,
                               CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintRibbonTabPage(CDC& dc, const RECT& rcStripArea, bool bSelected, const RECT& rcItem, HFONT hFont,
                            LPCTSTR lpszText, CExtCmdIcon* pIcon, CExtBarButton* pButton, LPARAM lParam = 0,
                            COLORREF clrText = COLORREF(-1), COLORREF clrBk = COLORREF(-1),
                            COLORREF clrLight = COLORREF(-1), COLORREF clrShadow = COLORREF(-1),
                            COLORREF clrDark = COLORREF(-1)) override;
    void PaintNcFrameCaptionText(CDC& dc, const RECT& rcText, LPCTSTR lpszText, bool bActive, const CWnd* pWnd,
                                 LPARAM lParam = 0) override;
    // The caption band of a frame a ribbon bar integrates into: the caption
    // pieces left and right of the quick access toolbar ending at
    // nQatbRight (0: none), and on a composed caption the icon, the title
    // in pRectText and the separator. The short form reads these off the
    // bar.
    using CExtPaintManagerOffice2003::PaintNcFrameCaption;
    void PaintNcFrameCaption(CDC& dc, bool bActive, int nQatbRight, bool bComposited, const RECT* pRectText,
                             LPCTSTR lpszText, CWnd* pHelper, LPARAM lParam = 0) override;
    // Whether the skin is one of the three third-release editions (or a
    // short-name class of one).
    bool IsR3Edition() const;
    // A gallery group's caption: its text plus 20 by 8; (0, 0) when the
    // gallery hides group captions; (-1, -1) for other items.
    CSize MeasureRibbonGalleryItem(CDC& dc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;

    // ---- Ribbon page, separators, bar lines, group margins, launcher ----
    void PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam = 0) override;
    void PaintRibbonSeparator(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintRibbonBarBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void GetRibbonGroupMargins(RECT* pMargins) override;
    bool RibbonIsGroupCaptionAtTop(CExtBarButton* pButton = NULL, LPARAM lParam = 0) override;
    bool IsRibbonDialogLauncherVisible(CExtBarButton* pButton, LPARAM lParam = 0) override;
    SIZE* GetRibbonDialogLauncherSize(SIZE* pSize, CExtBarButton* pButton = NULL, LPARAM lParam = 0) override;
    void PaintRibbonDialogLauncher(CDC& dc, CExtBarButton* pButton, LPARAM lParam = 0) override;
    // The launcher image and all four of its rows are there.
    bool HasDialogLauncherImage() const;
    // Ribbon measures: a button's size from its icon box, text, arrow and
    // margins; the group row (smaller than the core's); tool-group rows
    // start at the content's top; popups show group captions.
    SIZE* MeasureRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel, CExtBarButton* pButton,
                              LPARAM lParam = 0) override;
    int GetRibbonGroupAreaHeight(CExtBarButton* pButton = NULL) override;
    int RibbonGetToolGroupSpacing(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool RibbonIsGroupCollapsedSkinned(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // A collapsed group's icon: its node's small icon, made once from the
    // large one when missing.
    CExtCmdIcon* GetRibbonButtonLargeIcon(CExtBarButton* pButton, LPARAM lParam = 0) override;
    // The measure above; bScaledMargins scales the button's margins by the
    // DPI, bFixedMinimum keeps the smallest size at max(line + 6, 22)
    // unscaled whatever the system.
    SIZE* MeasureSkinnedRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel, CExtBarButton* pButton, LPARAM lParam,
                                     bool bScaledMargins, bool bFixedMinimum);
    // The small icon of the button's ribbon node, made once from its large
    // icon scaled to the small icon box; null without a node or icons.
    CExtCmdIcon* RibbonNodeSmallIcon(CExtBarButton* pButton, LPARAM lParam);
    // An expanded group's image into rc, its caption band (nCaption high,
    // at the top or bottom) drawn from the image's band rows.
    void PaintRibbonGroupImage(CDC& dc, CExtBitmap& bmp, const RECT& rc, int nCaption, bool bCaptionAtTop);
    // Collapsed and expanded ribbon groups from the group images.
    void PaintRibbonGroupButton(CDC& dc, const RECT& rc, CExtBarButton* pGroupButton, LPARAM lParam = 0) override;
    // A group shown as a button of the quick access toolbar; false when
    // the edition has no image for it.
    bool PaintRibbonGroupBackground(CDC& dc, const RECT& rc, CExtBarButton* pButton, LPARAM lParam = 0) override;
    // Ribbon buttons from the large, small and tool-group images.
    void PaintRibbonButton(CDC& dc, PushButtonPaintData& data) override;
    // The button's menu is open: its menu bar tracks a menu from it.
    static bool IsRibbonButtonMenuOpen(CExtBarButton* pButton);
    // The text colour of a ribbon button: the edition's; on the Obsidian
    // editions an idle button at the right of the tab row takes the frame
    // caption's.
    COLORREF RibbonButtonTextColor(CExtBarButton* pButton, const PushButtonPaintData& data);
    // One row of a ribbon image (its source trimmed by rcTrim) into rcDst;
    // nothing for a row the image does not hold.
    void PaintRibbonRow(CDC& dc, CExtBitmap& bmp, int nRow, int nRowHeight, const RECT& rcDst, const RECT& rcBorders,
                        BYTE nAlpha, const RECT& rcTrim);

    // ---- Ribbon gallery, file button, quick access toolbar and frame ----
    HFONT GetRibbonGalleryItemFont(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool PaintRibbonGalleryItem(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool PaintRibbonGalleryBackground(CDC& dc, CExtRibbonGalleryWnd* pGallery, LPARAM lParam = 0) override;
    void PaintRibbonGalleryScrollBar(CDC& dc, CExtRibbonGalleryInplaceScrollBar* pScrollBar,
                                     LPARAM lParam = 0) override;
    bool LayoutRibbonFileButtonInCaption(CDC& dc, CExtNcFrameImpl* pFrameImpl, CExtRibbonButtonFile* pButton) override;
    bool PaintRibbonFileButtonInCaption(CDC& dc, CExtRibbonButtonFile* pButton, LPARAM lParam = 0) override;
    void PaintRibbonBackgroundExtra(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetRibbonQatbBandOffset(CExtRibbonPage* pPage, LPARAM lParam = 0) override;
    int GetRibbonTabBandExtraHeight(CExtRibbonBar* pBar, LPARAM lParam1 = 0, LPARAM lParam2 = 0) override;
    void AdjustRibbonCaptionQatbButtonRect(CExtBarButton* pButton, RECT& rc, CExtRibbonBar* pBar) override;
    int GetRibbonCaptionQatbEndWidth(bool bComposited) override;
    // The group row of a minimized ribbon: the edition's extra height.
    int GetRibbonMinimizedHeight(CExtRibbonPage* pPage, LPARAM lParam = 0) override;
    bool MeasureRibbonQatbExpandButton(CDC& dc, CExtBarButton* pButton, LPARAM lParam = 0) override;
    bool PaintRibbonQatbExpandButton(CDC& dc, CExtBarButton* pButton, LPARAM lParam = 0) override;
    void PaintRibbonTabArea(CDC& dc, const RECT& rcClient, const RECT& rcTabBand, const RECT& rcTabBandExtended,
                            CExtRibbonPage* pPage, LPARAM lParam = 0) override;
    // The tab row's glass image over the extended band (its top at least the
    // band's); false where the glass does not reach over the tab row.
    bool PaintRibbonTabRowGlass(CDC& dc, const RECT& rcTabBand, const RECT& rcTabBandExtended, CExtRibbonBar* pBar);
    // The second frame region from the shape image: a copy of the kept
    // region, which the caller owns.
    HRGN CreateNcFrameRegionEx(const RECT& rcWnd, const CWnd* pWnd, LPARAM lParam = 0) override;
    // A ribbon bar's rectangle in a maximised frame whose caption is not on
    // glass with the ribbon: 3 pixels down.
    void AdjustNcFrameRect(RECT& rc, const CWnd* pWnd = NULL, LPARAM lParam = 0) override;
    // Where the overflow button's image starts inside its rectangle: the
    // scaled m_sizeRibbonQatExpandOffset for a toolbar above the ribbon in
    // a skinned frame's caption, else (0, 0).
    CSize GetRibbonQatExpandButtonOffset(CExtBarButton* pButton);
    // The overflow button's image and row height are there.
    bool HasQatExpandImage() const;
    // Draws the file-button image's row into rc, resampled when rc is not
    // one row's size; false without the image.
    bool PaintFileButtonRow(CDC& dc, int nRow, const RECT& rc);

    // ---- General and window frame ----
    bool m_bSplitMenuItemsEverywhere = false;
    COLORREF m_clrDisabledIconTint = COLORREF(-1);
    double m_dblSkinFactor = -0.5;
    COLORREF m_clrFrameKeyActive = kMagentaKey, m_clrFrameKeyInactive = kMagentaKey;
    CExtBitmapCache m_bmpNcFrameActive, m_bmpNcFrameInactive;
    RECT m_rcNcFramePaddingActive = {0, 0, 0, 0}, m_rcNcFramePaddingInactive = {0, 0, 0, 0};
    int m_nNcCaptionHeightActive = 0, m_nNcCaptionHeightInactive = 0;
    bool m_bFrameImageAsBackground = false;
    COLORREF m_clrNcCaptionTextActive = COLORREF(-1), m_clrNcCaptionTextInactive = COLORREF(-1);
    CExtBitmapCache m_bmpNcButtonHover, m_bmpNcCloseButtonHover;
    CExtBitmapCache m_bmpNcButtonPressed, m_bmpNcCloseButtonPressed;
    RECT m_rcNcButtonPadding = {3, 3, 3, 3};
    SIZE m_sizeNcButtonGlyph = {17, 16};
    CExtBitmapCache m_bmpNcGlyphHelp, m_bmpNcGlyphClose, m_bmpNcGlyphMaximize, m_bmpNcGlyphRestore,
        m_bmpNcGlyphMinimize;
    int m_nNcGlyphRowDisabled = 3, m_nNcGlyphRowActive = 0, m_nNcGlyphRowInactive = 4, m_nNcGlyphRowHover = 1,
        m_nNcGlyphRowPressed = 2;
    COLORREF m_clrThemeBase[2] = {0, 0xFFFFFF};
    COLORREF m_clrFloatingBarFrame = 0;
    COLORREF m_clrGripper[4] = {COLORREF(-1), 0, 0xFFFFFF, 0xFFFFFF};
    // Glyph colours of control-bar caption buttons in pairs (fixed-mode
    // bar, other bar): disabled, pressed, hovered, normal.
    COLORREF m_clrBarNcGlyph[8] = {0xA0A0A0, 0xA0A0A0, 0, 0, 0, 0, 0, 0};

    // ---- Window backgrounds and status bar ----
    COLORREF m_clrClientGradient[3] = {COLORREF(-1), COLORREF(-1), COLORREF(-1)};
    CExtBitmapCache m_bmpClientBackground;
    bool m_bClientPictureOnTop = false;
    COLORREF m_clrClientPlain = COLORREF(-1);
    RECT m_rcStatusBarPadding = {0, 0, 0, 0};
    CExtBitmapCache m_bmpStatusBarMessagePane, m_bmpStatusBarIndicatorPane;
    RECT m_rcStatusBarSeparatorPadding = {0, 0, 0, 0};
    CExtBitmapCache m_bmpStatusBarSeparator;
    COLORREF m_clrStatusBarTextDisabled = 0x808080, m_clrStatusBarText = 0;

    // ---- Tab strips (top, bottom, left, right) ----
    CExtBitmapCache m_bmpTabItem[kOrientationCount];
    CExtBitmapCache m_bmpTabItemAlt[kOrientationCount];
    CExtBitmapCache m_bmpTabStripBorder[kOrientationCount];
    CExtBitmapCache m_bmpTabItemSeparator[kOrientationCount];
    SIZE m_sizeTabItem[kOrientationCount] = {};
    SIZE m_sizeTabItemSeparator[kOrientationCount] = {};
    RECT m_rcTabItemPadding[kOrientationCount] = {};
    RECT m_rcTabStripBorderPadding[kOrientationCount] = {};
    RECT m_rcTabItemSeparatorPadding[kOrientationCount] = {};
    int m_nTabStripBorderWidth[kOrientationCount] = {};
    // Rows of m_bmpTabItem; a negative row draws no item background.
    int m_nTabRowNormal = -1, m_nTabRowHover = -1, m_nTabRowPressed = -1, m_nTabRowSelected = -1,
        m_nTabRowSelectedHover = -1;
    COLORREF m_clrTabText = 0, m_clrTabTextSelected = 0;
    COLORREF m_clrTabTextSkinned = COLORREF(-1), m_clrTabTextSkinnedSelected = COLORREF(-1);

    // ---- Check boxes, radio buttons and popup menus ----
    // 12 rows of 13 x 13, and 8 rows of 13 x 13.
    CExtBitmapCache m_bmpCheckBox, m_bmpRadioButton;
    // Inner and outer line at the icon column's edge; -1 omits a line.
    COLORREF m_clrMenuIconColumnLine[2] = {COLORREF(-1), COLORREF(-1)};
    CExtBitmapCache m_bmpMenuSplitLargeLeft, m_bmpMenuSplitLargeRight;
    CExtBitmapCache m_bmpMenuSplitLeft, m_bmpMenuSplitRight;
    CExtBitmapCache m_bmpMenuSplitArrow;
    // Two rows each: enabled item, disabled item.
    CExtBitmapCache m_bmpMenuCheckMark, m_bmpMenuCheckBackground;
    SIZE m_sizeMenuCheckMark = {0, 0}, m_sizeMenuCheckBackground = {0, 0};
    int m_nMenuSplitRowHeight = 22, m_nMenuSplitLargeRowHeight = 44;
    // Large left, large right, left, right.
    RECT m_rcMenuSplitPadding[4] = {{3, 2, 3, 2}, {1, 2, 3, 2}, {3, 2, 3, 2}, {1, 2, 3, 2}};
    RECT m_rcMenuCheckMarkPadding[2] = {}, m_rcMenuCheckBackgroundPadding[2] = {};

    // ---- Framed state boxes and item texts ----
    // Four sets of four (normal; hovered or pressed; checked; checked and
    // hovered or pressed): the top two fifths' gradient, then the rest's.
    COLORREF m_clrStateBoxGradient[16] = {0xF9F8F8, 0xE5E2DF, 0xD1CBC7, 0xE2DFDC, 0xAAD9FF, 0x6FBCFF,
                                          0x3FABFF, 0x7BE1FE, 0xE4FEFF, 0xA8E9FF, 0x67D7FF, 0x9FE6FF,
                                          0x69BDFF, 0x43ADFF, 0x3C8CFB, 0x67BBFF};
    COLORREF m_clrStateBoxText[5] = {COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1)};
    RECT m_rcStateBoxFramedPadding[5] = {};
    CExtBitmap m_bmpStateBoxFramed[5];
    RECT m_rcStateBoxPadding[5] = {};
    CExtBitmap m_bmpStateBox[5];
    COLORREF m_clrItemPanel[2] = {0xFFFFFF, 0xCEC8C4};
    COLORREF m_clrItemGrip = 0x7C7C7C, m_clrItemText = 0;
    COLORREF m_clrBoldItemTextSelected = 0, m_clrBoldItemText = 0x433C37;
    COLORREF m_clrItemGlyph = 0x313431;
    // Empty: item texts keep the system's face.
    CString m_strItemFontFace;
    bool m_bItemTextBold = true;

    // ---- Edit-like controls and scroll bars ----
    int m_nComboButtonWidth = 15, m_nComboButtonRowHeight = 19;
    RECT m_rcComboButtonPadding = {3, 3, 3, 3};
    // Rows: normal, hovered, pressed, disabled.
    CExtBitmapCache m_bmpComboButton;
    COLORREF m_clrTextFieldFrame[2] = {COLORREF(-1), COLORREF(-1)};
    // No default: every edition sets them (normal, hovered, pressed,
    // disabled); -1 until then.
    COLORREF m_clrComboButtonFrame[4] = {COLORREF(-1), COLORREF(-1), COLORREF(-1), COLORREF(-1)};
    SCROLLBARSKINDATA m_scrollBarSkin[kScrollBarSkinCount];

    // ---- Push buttons and text fields ----
    int m_nPushButtonRowHeight[5] = {22, 22, 22, 22, 22};
    int m_nPushButtonArrowWidth = 9;
    RECT m_rcPushButtonPadding[6] = {{3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3},
                                     {3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}};
    // Whole button, split command part, split arrow part, each followed by
    // its copy turned for vertical bars.
    CExtBitmapCache m_bmpPushButton[6];
    SIZE m_sizeTextFieldButton = {15, 20};
    CExtBitmapCache m_bmpTextFieldButton;
    RECT m_rcTextFieldButtonPadding = {1, 1, 1, 1};
    // Push-button text colours, enabled and disabled (-1: the system's).
    COLORREF m_clrPushButtonText = COLORREF(-1), m_clrPushButtonTextDisabled = COLORREF(-1);
    // Drop-down arrow colours of push buttons, enabled and disabled (-1:
    // colours 18 and 1017).
    COLORREF m_clrPushButtonArrow[2] = {COLORREF(-1), COLORREF(-1)};
    // Text of the enabled items of ribbon menus (-1: the XP colours).
    COLORREF m_clrRibbonMenuText = COLORREF(-1);

    // ---- Ribbon buttons and groups ----
    // By position in a tool group: alone, first, middle, last.
    CExtBitmapCache m_bmpRibbonToolGroupButton[4];
    CExtBitmapCache m_bmpRibbonSmallButton;
    // Command part, drop-down part.
    CExtBitmapCache m_bmpRibbonSmallSplitButton[2];
    CExtBitmapCache m_bmpRibbonLargeButtonTop, m_bmpRibbonLargeButtonBottom;
    // Hot, pressed.
    CExtBitmapCache m_bmpRibbonToolGroupSplitter[2];
    CExtBitmapCache m_bmpRibbonDropDownArrow;
    RECT m_rcRibbonToolGroupButtonBorders = {3, 3, 3, 3};
    RECT m_rcRibbonSmallButtonBorders = {3, 3, 3, 3};
    RECT m_rcRibbonLargeButtonTopBorders = {3, 3, 3, 3};
    RECT m_rcRibbonLargeButtonBottomBorders = {3, 3, 3, 3};
    RECT m_rcRibbonToolGroupSplitterBorders = {3, 3, 3, 3};
    int m_nRibbonToolGroupButtonRowHeight = 22;
    int m_nRibbonSmallButtonRowHeight = 22;
    int m_nRibbonLargeButtonTopRowHeight = 39;
    int m_nRibbonLargeButtonBottomRowHeight = 27;
    // State index to row.
    int m_arrRibbonToolGroupButtonRows[6] = {-1, -1, -1, -1, -1, -1};
    int m_arrRibbonSmallButtonRows[6] = {-1, -1, -1, -1, -1, -1};
    int m_arrRibbonSmallDropDownRows[6] = {-1, -1, -1, -1, -1, -1};
    int m_arrRibbonLargeTopRows[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int m_arrRibbonLargeBottomRows[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    COLORREF m_clrRibbonButtonText = 0, m_clrRibbonButtonTextDisabled = 0;
    // Normal, hover.
    CExtBitmapCache m_bmpRibbonGroup[2];
    RECT m_rcRibbonGroupBorders = {0, 0, 0, 0};
    int m_nRibbonGroupCaptionBand = 0;
    // Normal, hover, pressed, menu open.
    CExtBitmapCache m_bmpRibbonGroupCollapsed[4];
    RECT m_rcRibbonGroupCollapsedBorders = {0, 0, 0, 0};
    CExtBitmapCache m_bmpRibbonGroupIconFrame;
    int m_nRibbonGroupIconFrameTop = 0;
    CExtBitmapCache m_bmpRibbonQatGroup[4];
    COLORREF m_clrRibbonGroupCaptionText = 0xFFFFFF;
    COLORREF m_clrRibbonGroupCaptionShadow = COLORREF(-1);
    POINT m_ptRibbonGroupCaptionShadowOffset = {0, 0};
    DWORD m_dwRibbonGroupCaptionFormat = 0x8024;
    DWORD m_dwRibbonGroupCaptionShadowFormat = 0x8024;
    COLORREF m_clrRibbonGroupCollapsedText = 0;
    // Bit 0: group captions at the top of groups.
    BYTE m_dwRibbonFlags = 0;
    RECT m_rcRibbonGroupMargins = {4, 3, 3, 4};
    CExtBitmapCache m_bmpRibbonPage;
    RECT m_rcRibbonPageBorders = {0, 0, 0, 0};
    // The bar's bottom line and the line above it.
    COLORREF m_clrRibbonBarBottomLine[2] = {COLORREF(-1), COLORREF(-1)};
    int m_nRibbonMinimizedExtraHeight = 0;
    CExtBitmapCache m_bmpRibbonSeparatorH, m_bmpRibbonSeparatorV;
    RECT m_rcRibbonSeparatorBordersH = {0, 0, 0, 0}, m_rcRibbonSeparatorBordersV = {0, 0, 0, 0};
    int m_nRibbonSeparatorModeH = 0, m_nRibbonSeparatorModeV = 0;
    CExtBitmapCache m_bmpRibbonDialogLauncher;
    int m_nRibbonDialogLauncherRowHeight = -1;
    int m_nRibbonDialogLauncherRowDisabled = -1, m_nRibbonDialogLauncherRowNormal = -1,
        m_nRibbonDialogLauncherRowHover = -1, m_nRibbonDialogLauncherRowPressed = -1;
    RECT m_rcRibbonDialogLauncherBorders = {0, 0, 0, 0};

    // ---- Ribbon gallery, file button, quick access toolbar and frame ----
    CExtBitmapCache m_bmpRibbonGalleryItem;
    RECT m_rcRibbonGalleryItemBorders = {3, 3, 3, 3};
    int m_nRibbonGalleryItemRowHeight = 56;
    // Index 1 hover, 2 selected, 3 selected and hovered.
    int m_arrRibbonGalleryItemRows[6] = {-1, -1, -1, -1, -1, -1};
    COLORREF m_clrRibbonGalleryItemText = COLORREF(-1);
    COLORREF m_clrRibbonGalleryBorder = COLORREF(-1), m_clrRibbonGalleryBorderHover = COLORREF(-1);
    COLORREF m_clrRibbonGalleryFill = COLORREF(-1), m_clrRibbonGalleryFillHover = COLORREF(-1);
    COLORREF m_clrRibbonGalleryScrollBack = COLORREF(-1);
    CExtBitmapCache m_bmpRibbonGalleryScrollUp, m_bmpRibbonGalleryScrollDown, m_bmpRibbonGalleryScrollMenu;
    // Below 0: 21, 19 and 20 for the three buttons.
    int m_nRibbonGalleryScrollButtonRowHeight = -1;
    int m_nRibbonGalleryScrollRowDisabled = -1, m_nRibbonGalleryScrollRowNormal = -1,
        m_nRibbonGalleryScrollRowHover = -1, m_nRibbonGalleryScrollRowPressed = -1;
    RECT m_rcRibbonGalleryScrollButtonBorders = {0, 0, 0, 0};
    // Rows: normal, hover or menu open, pressed.
    CExtBitmapCache m_bmpRibbonFileButton;
    int m_nRibbonFileButtonRowHeight = 45;
    int m_nRibbonFileButtonHeight = 0;
    CExtBitmapCache m_bmpRibbonQatExpand;
    RECT m_rcRibbonQatExpandBorders = {2, 2, 2, 2};
    int m_nRibbonQatExpandRowHeight = 18;
    int m_nRibbonQatExpandRowNormal = 0, m_nRibbonQatExpandRowHot = 1, m_nRibbonQatExpandRowPressed = 2;
    SIZE m_sizeRibbonQatExpandOffset = {0, 0};
    CExtBitmapCache m_bmpRibbonQatBelow;
    RECT m_rcRibbonQatBelowBorders = {0, 0, 0, 0};
    int m_nRibbonQatCaptionTrailingSpace = 0, m_nRibbonQatCaptionTrailingSpaceComposed = 0;
    CExtBitmapCache m_bmpRibbonTabRowGlass;
    RECT m_rcRibbonTabRowGlassBorders = {0, 0, 0, 0};
    COLORREF m_clrRibbonTabRowActive = COLORREF(-1), m_clrRibbonTabRowInactive = COLORREF(-1);
    // Ribbon frame caption pieces: composed, active, inactive.
    CExtBitmapCache m_bmpRibbonCaptionLeftComposed, m_bmpRibbonCaptionRightComposed;
    CExtBitmapCache m_bmpRibbonCaptionLeftActive, m_bmpRibbonCaptionLeftInactive;
    CExtBitmapCache m_bmpRibbonCaptionRightActive, m_bmpRibbonCaptionRightInactive;
    RECT m_rcRibbonCaptionLeftBorders = {0, 0, 0, 0}, m_rcRibbonCaptionRightBorders = {0, 0, 0, 0};
    COLORREF m_clrRibbonCaptionText = 0x505050, m_clrRibbonCaptionTextApp = 0x808080;
    // Magenta marks the cut corners of the frame's region, green those of
    // the second region.
    CExtBitmapCache m_bmpNcFrameShape;
    // Built on first request and kept; deleted with the skin.
    CRgn m_rgnNcFrame, m_rgnNcFrameEx;
    int m_nNcFrameCaptionHeight = 37;
    bool m_bNcFrameSkinned = true;
    int m_nRibbonStyleValue = -1;
    int m_nRibbonCaptionStyleValue = 0;

    // ---- Menus, tips and progress bars ----
    CExtBitmapCache m_bmpMenuFrame;
    RECT m_rcMenuFramePadding = {3, 3, 3, 3};
    RECT m_rcMenuMargins = {1, 1, 1, 1};
    RECT m_rcMenuGripperPadding = {0, 0, 0, 0}, m_rcMenuGripperPaddingV = {0, 0, 0, 0};
    CExtBitmapCache m_bmpMenuGripperBar, m_bmpMenuGripperBarV;
    CExtBitmapCache m_bmpMenuGripperCorner;
    CExtBitmapCache m_bmpMenuGripperDotsV;
    COLORREF m_clrMenuCaptionText = 0;
    CExtBitmapCache m_bmpMenuCaption;
    RECT m_rcMenuCaptionPadding = {0, 0, 0, 0};
    CExtBitmapCache m_bmpTipFrame;
    RECT m_rcTipFramePadding = {3, 3, 3, 3};
    RECT m_rcTipFrameInset = {1, 1, 1, 1};
    COLORREF m_clrTipGradientTop = 0xFFFFFF, m_clrTipGradientBottom = 0xF0DBCC;
    COLORREF m_clrTipText = 0x404040;
    bool m_bTipRoundedRegion = true;
    RECT m_rcMenuMarginsFile = {0, 0, 0, 0};
    CExtBitmapCache m_bmpMenuFrameFile;
    CExtBitmapCache m_bmpMenuGripperDots;
    CExtBitmapCache m_bmpProgressBar, m_bmpProgressBarV;
    CExtBitmapCache m_bmpProgressFrame, m_bmpProgressFrameV;
    RECT m_rcProgressBarSrc = {0, 0, 92, 8}, m_rcProgressBarSrcV = {0, 92, 8, 182};
    RECT m_rcProgressChannelSrc = {92, 0, 182, 8}, m_rcProgressChannelSrcV = {0, 0, 8, 92};
    RECT m_rcProgressBarPadding = {1, 1, 10, 1}, m_rcProgressBarPaddingV = {1, 10, 1, 1};
    RECT m_rcProgressChannelPadding = {0, 0, 0, 0}, m_rcProgressChannelPaddingV = {0, 0, 0, 0};
    RECT m_rcProgressFramePadding = {2, 2, 2, 2}, m_rcProgressFramePaddingV = {2, 2, 2, 2};

protected:
    // Only editions are made.
    CExtPaintManagerOffice2007_Impl();
    // One 13 x 13 row of a check-box or radio image stretched over the
    // record's glyph; false when the image has no such row.
    bool PaintGlyphRow(CDC& dc, CExtBitmap& bmp, const CheckRadioPaintData& data, int nRow);
    // Whether a combo button is drawn from the skin's image.
    bool ShowsSkinnedComboButton(const ComboBoxButtonPaintData& data);
    // The tip's gradient inside its frame image.
    void PaintTipFrameAndGradient(CDC& dc, const RECT& rcTip);
    // The parts of the ribbon frame caption.
    void PaintRibbonCaptionPieces(CDC& dc, bool bActive, int nQatbRight, bool bComposited, CExtRibbonBar* pBar);
    void PaintGlassCaptionIcon(CDC& dc, CRect& rcText, CRect& rcIcon, CExtRibbonBar* pBar);
    void PaintGlassCaptionTitle(CDC& dc, const CRect& rcText, LPCTSTR lpszText, bool bActive, CExtRibbonBar* pBar);
    void PaintRibbonCaptionIconSeparator(CDC& dc, bool bComposited, const CRect& rcIcon, CExtRibbonBar* pBar);
};

// The first release of the Office 2007 look.
class CExtPaintManagerOffice2007_R1 : public CExtPaintManagerOffice2007_Impl {
    DECLARE_SERIAL(CExtPaintManagerOffice2007_R1)
public:
    CExtPaintManagerOffice2007_R1();
    ~CExtPaintManagerOffice2007_R1() override;

    int GetSkinStyleId() override { return 29757; }
    // The core's fonts, the third auxiliary one made again 13 pixels high.
    void InitSegoeFonts() override;
    void InitTranslatedColors() override;
    RECT GetRibbonPopupMenuMargins(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Tab windows get 0 for every strip metric.
    bool QueryTabStripMetric(int nMetric, int& nValue, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // The core's button measure, tool-group rows without spacing, no group
    // captions in popups, and the core's collapsed-group icon at 32 x 32.
    SIZE* MeasureRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel, CExtBarButton* pButton,
                              LPARAM lParam = 0) override;
    int RibbonGetToolGroupGap(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool RibbonIsGroupCollapsedSkinned(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    CExtCmdIcon* GetRibbonButtonLargeIcon(CExtBarButton* pButton, LPARAM lParam = 0) override;
    // Wider top-level groups (4 at the sides), no margins in tool groups.
    RECT* GetRibbonButtonMargins(RECT* pMargins, CExtBarButton* pButton, LPARAM lParam = 0) override;
    // The page, then an empty group frame from the last group to the
    // page's right edge.
    void PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam = 0) override;
    // The tab row: a light top line and the file area image behind the
    // file button.
    void PaintRibbonTabArea(CDC& dc, const RECT& rcClient, const RECT& rcTabBand, const RECT& rcTabBandExtended,
                            CExtRibbonPage* pPage, LPARAM lParam = 0) override;
    // The ribbon's own file button layout; the button drawn as a text button
    // with a drop-down arrow (also when it reaches the ribbon look as a
    // push button).
    bool LayoutRibbonFileButtonInCaption(CDC& dc, CExtNcFrameImpl* pFrameImpl, CExtRibbonButtonFile* pButton) override;
    bool PaintRibbonFileButtonInCaption(CDC& dc, CExtRibbonButtonFile* pButton, LPARAM lParam = 0) override;
    void PaintRibbonButton(CDC& dc, PushButtonPaintData& data) override;
    bool QueryRibbonStyleFlag(CObject* pHelperSrc = NULL, CObject* pHelperDst = NULL, bool bFlag = false) override;
    // Fills the eight scroll-bar skins from the first release's images.
    void LoadScrollBarSkins();

    // The text-style file button: two rows of 35 x 22 (hot or menu open,
    // pressed).
    CExtBitmapCache m_bmpRibbonFileTextButton;
    // Drawn behind the file button at the left of the tab row.
    CExtBitmapCache m_bmpRibbonTabRowFileArea;
    // The last collapsed-group icon that had to be scaled to 32 x 32; good
    // until the next request.
    CExtCmdIcon m_iconCollapsedGroup;
};
