// The Studio 2005 and 2008 looks, built on the Office 2003 skin. The 2008
// skin carries one highlight image for popup-menu items per visual style.
#pragma once
#include "ExtBitmapCache.h"
#include "ExtPaintManagerOffice2003.h"

// Cooler, greyer Office 2003 colours, flat tab strips with a one-pixel
// border, thin separators and classic caption buttons on floating bars.
class CExtPaintManagerStudio2005 : public CExtPaintManagerOffice2003 {
    DECLARE_SERIAL(CExtPaintManagerStudio2005)
public:
    CExtPaintManagerStudio2005() {}
    ~CExtPaintManagerStudio2005() override {}
    int GetSkinStyleId() override { return 29754; }

    void InitTranslatedColors() override;
    bool GetThemeBaseColors(COLORREF* pclrBar, COLORREF* pclrHighlight) const override;
    COLORREF GetShadowColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    COLORREF GetDisabledIconTintColor() override;
    double GetDisabledIconAlphaFactor() override;
    void GetControlColors(COLORREF* pclrText, COLORREF* pclrBk, COLORREF* pclrHighlight, COLORREF* pclrDarkShadow,
                          CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBorderLight,
                                 COLORREF& clrBorderDark, COLORREF& clrBkLight, COLORREF& clrBkDark,
                                 COLORREF& clrText) override;
    void GetTabItemSpacing(CObject* pHelperSrc, int& nFirst, int& nSecond, int& nThird) override;
    void AdjustTabItemSize(CObject* pTabWnd, CObject* pTabItem, CDC& dc, CSize& size) override;
    // Separators of toolbars: one thin line.
    void PaintMenuSeparator(CDC& dc, const RECT& rc, bool bVertical, bool bNoFill, CObject* pHelperSrc = NULL,
                            LPARAM lParam = 0) override;
    void PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data) override;
    int GetDockMarkerStyle() override;
    int GetAutoHideTabStyle() override;
    // The XP tinting with a white or black face, else the Office 2003
    // tinting while markers are tinted at all.
    void TintDockMarkerBitmap(int nMarkerType, CExtBitmap& bmpNormal, COLORREF clrKeyNormal, CExtBitmap& bmpHover,
                              COLORREF clrKeyHover) override;
    // The strip's background and a one-pixel line in the shadow colour
    // between the items and the page.
    void PaintTabStripBorder(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                             const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bIgnored,
                             CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // The Office 2003 area; the near-border strip plain white when a tab is
    // selected.
    void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                            const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bGroupedMode,
                            CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // A gradient from the highlight to the face colour, framed in the shadow
    // colour.
    void PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam = 0) override;
    // Hovered or pressed strip buttons look like push buttons; the glyph
    // has no frame.
    void PaintTabButton(CDC& dc, const RECT& rcButton, LONG nHitTest, bool bTopLeft, bool bHorizontal, bool bEnabled,
                        bool bHover, bool bPressed, bool bGroupedMode, CObject* pHelperSrc = NULL, LPARAM lParam = 0,
                        bool bNoFrame = false) override;
    // Strip buttons stand one pixel further right.
    void AdjustTabButtonRect(RECT& rcButton, CObject* pTabWnd, LPARAM lParam = 0) override;
    // Caption buttons of floating resizable bars are classic, but for the
    // options menu button.
    void PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data) override;
    // Bar captions in the caption colours 4000-4002; toolbar grippers as
    // the Office 2003 skin draws them.
    void PaintGripper(CDC& dc, GripperPaintData& data) override;

    // Tab items: the sloped look (docking style 2) or the rectangular one
    // (1, and 3 with unselected items as separators only).
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorizontal, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont, LPCTSTR lpszText,
                      CExtCmdIcon* pIcon, CObject* pHelperSrc, LPARAM lParam, COLORREF clrText = COLORREF(-1),
                      COLORREF clrBk = COLORREF(-1), COLORREF clrLight = COLORREF(-1),
                      COLORREF clrShadow = COLORREF(-1), COLORREF clrDark = COLORREF(-1),
                      bool bCompositedText = false) override;

    // How tab items are sized: 1 and 3 leave the measured size, 2 gives
    // them a fixed height and room for the slopes at the strip's ends.
    enum : int { tabShapeMeasured = 1, tabShapeSloped = 2, tabShapeDefault = 3 };
    int m_nTabShape = tabShapeDefault;

protected:
    // Maps the id to the table entry another id (or system colour) is
    // mapped to.
    void MapAsId(int nId, int nAsId);

private:
    void InitThemedStudioColors(COLORREF clrBar, COLORREF clrHighlight, int nKind);
    void InitCaptionColors(COLORREF clrBar, int nKind);
};

// The Studio 2008 touches: new colour sets, a bitmap highlight for selected
// menu items and two edge lines at the menu's icon column.
class CExtPaintManagerStudio2008 : public CExtPaintManagerStudio2005 {
    DECLARE_SERIAL(CExtPaintManagerStudio2008)
public:
    // Bitmaps of the highlight images 1 to 5, in member order: Luna blue,
    // olive, silver (also the later XP styles), Royale, Vista and later.
    static const UINT kHighlightImageIds[5];
    // The sixth image, for systems without a visual style: reloaded and
    // tinted in the highlight colour at each colour set-up.
    static const UINT kPlainHighlightImageId = 30621;
    enum : int { kHighlightImageCount = 6 };

    CExtPaintManagerStudio2008();
    ~CExtPaintManagerStudio2008() override;
    int GetSkinStyleId() override { return 29755; }

    void InitTranslatedColors() override;
    void GetTabItemSpacing(CObject* pHelperSrc, int& nFirst, int& nSecond, int& nThird) override;
    // Items are as thick as the visual style's tab and 4 pixels longer.
    void AdjustTabItemSize(CObject* pTabWnd, CObject* pTabItem, CDC& dc, CSize& size) override;
    bool QueryTabStripMetric(int nMetric, int& nValue, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    // Items light up under the pointer where the controls are themed.
    bool QueryTabStripSkin(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetMenuItemMinHeight(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetDockMarkerStyle() override;
    BYTE GetDockMarkerAlpha(bool bHot) override;
    bool IsDockMarkerTinted() override;
    // Nothing with the 2008 markers, else the Studio 2005 tinting.
    void TintDockMarkerBitmap(int nMarkerType, CExtBitmap& bmpNormal, COLORREF clrKeyNormal, CExtBitmap& bmpHover,
                              COLORREF clrKeyHover) override;
    bool IsFlatMenuStyle(CObject* = NULL) override { return false; }
    // Flat tabs, or the visual style's tab part when controls are themed.
    void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorizontal, bool bSelected,
                      bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                      const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont, LPCTSTR lpszText,
                      CExtCmdIcon* pIcon, CObject* pHelperSrc, LPARAM lParam, COLORREF clrText = COLORREF(-1),
                      COLORREF clrBk = COLORREF(-1), COLORREF clrLight = COLORREF(-1),
                      COLORREF clrShadow = COLORREF(-1), COLORREF clrDark = COLORREF(-1),
                      bool bCompositedText = false) override;
    // Menu-bar buttons are rounded; other buttons as the XP skin's.
    void PaintPushButton(CDC& dc, PushButtonPaintData& data) override;
    // The two edge lines of the icon column.
    void PaintMenuItemAfterBackground(CDC& dc, PAINTMENUITEMDATA& data) override;
    bool PaintMenuItemSelection(CDC& dc, PAINTMENUITEMDATA& data, const RECT& rcSelection) override;

    // The highlight images.
    CExtBitmapCache m_bmpHighlight1, m_bmpHighlight2, m_bmpHighlight3, m_bmpHighlight4, m_bmpHighlight5,
        m_bmpHighlight6;
    // The image at a position 0-5 in member order.
    CExtBitmapCache& HighlightImageAt(int nPosition);
    // The position of the image a selected menu item shows now.
    int SelectedItemImagePosition() const;

private:
    void InitKindColors(int nKind);
    // The 2008 dock markers: Windows 2000 or later, 24 bits or more, no
    // white or black face.
    bool UsesStudio2008DockMarkers() const;
};
