// The paint manager: the one object through which every toolkit window
// measures and draws itself. The base class draws the classic 3-D look, the
// XP skin the flat look the program runs with. Windows reach the installed
// manager through the holder or their paint bridge and never keep it across
// messages, since a new one may be installed at any time.
//
// Conventions of the operations: drawing operations take the DC first, then
// the rectangle or a paint record, then state flags, and end with the object
// painted for and a caller value that they hand on to GetColor; they draw
// nothing when the rectangle is not visible in the DC. Queries that may
// decline answer false or -1 and the caller uses its own default.
#pragma once
#include <afxwin.h>
#include <uxtheme.h>

#include "ExtBitmap.h"
#include "ExtPmBridgeList.h"
#include "ExtPageContainerWnd.h"

class CExtCmdIcon;
class CExtAnimationClient;
class CExtAnimationParameters;
class CExtBarButton;
class CExtCustomizeCmdScreenTip;
class CExtPopupMenuWnd;
class CExtRibbonGalleryWnd;
class CExtRibbonGalleryInplaceScrollBar;
class CExtRibbonPage;
class CExtRibbonBar;
class CExtRibbonButtonFile;
class CExtNcFrameImpl;
struct CExtRibbonFileMenuButtonQuery;
class CExtDynDockMarkerWnd;
class PaintGlyph;

class CExtPaintManager : public CObject {
    DECLARE_SERIAL(CExtPaintManager)
public:
    // Asks a window to paint the background it inherits from its parent.
    static UINT g_nMsgPaintInheritedBackground;

    // Colour indexes used so far.
    enum : int { CLR_TEXT_IN = 1015 };

    // Style ids answered by GetSkinStyleId.
    enum : int { SKIN_STYLE_BASE = 29750, SKIN_STYLE_XP = 29751 };

    // Bitmap resources of the two images every manager carries.
    enum : UINT { IDB_PAINT_MANAGER_IMAGE_1 = 30590, IDB_PAINT_MANAGER_IMAGE_2 = 30591 };

    // Bits of the style options (the low four bits of m_nStyleOptions).
    enum : BYTE {
        // Page-container captions look like buttons and get no frame.
        styleButtonLikeCaptions = 0x02,
        // Page borders are drawn as group-box frames.
        styleGroupBoxPageBorders = 0x04,
        // Disabled text is drawn flat instead of in relief.
        styleFlatDisabledText = 0x08,
    };

    // Paint records, filled by the caller and passed by reference to one
    // drawing operation; the painting code defines them.
    struct PushButtonPaintData;
    struct CheckRadioPaintData;
    struct PAINTMENUITEMDATA;
    struct GripperPaintData;
    struct ControlBarBordersPaintData;
    struct ControlBarSeparatorPaintData;
    struct NcAreaButtonPaintData;
    struct RibbonCaptionButtonData;
    struct PAINTSCROLLBARDATA;
    struct SCROLLBARSKINDATA;
    struct ControlFramePaintData;
    struct ComboBoxButtonPaintData;
    struct TextFieldPaintData;
    // Dock-marker images and their layout.
    class DockMarkerBase;
    class DockMarkerBeta2;
    class DockMarker2008XP;
    class DockMarker2008Vista;

    // Two 64-bit values, answered zeroed by GetDefaultPairValue.
    struct DefaultPairValue {
        LONGLONG m_nFirst = 0;
        LONGLONG m_nSecond = 0;
    };

    typedef BOOL(WINAPI* AlphaBlendFn)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

    // The process-wide holder of the installed manager (ExtPaintManagerHolder.h).
    class CExtPaintManagerAutoPtr;

    CExtPaintManager();
    ~CExtPaintManager() override;

    // ---- Operations, in interface order ----

    void Serialize(CArchive& ar) override;
    // Whether pixel values are scaled for an axis: 0 horizontal, 1 vertical,
    // 2 mean.
    virtual bool IsDpiScalingEnabled(int nAxis) const;
    virtual int ScaleDpi(int nValue, int nAxis = 0) const;
    // Recreates the three auxiliary fonts.
    virtual void InitSegoeFonts();
    virtual int GetSkinStyleId();
    // Extra height that popup-menu layout gives separator-like items.
    virtual int GetMenuSeparatorExtent();
    virtual void PaintOneNoteTabAreaBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL,
                                               LPARAM lParam = 0);
    virtual void GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBorderLight,
                                         COLORREF& clrBorderDark, COLORREF& clrBkLight, COLORREF& clrBkDark,
                                         COLORREF& clrText);
    virtual void GetOneNoteTabBorderColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBorder,
                                           COLORREF& clrLight, COLORREF& clrBk, COLORREF& clrText);
    virtual bool IsVisualStyleActive() const;
    // Kind of the system's visual style: the holder's theme kind (1-4), 5
    // themed, 6 composited, 0 none.
    virtual int GetVisualStyleKind() const;
    // True when the button face is pure white or pure black.
    virtual bool IsHighContrastFace() const;
    // Archive hook of the holder's state streams.
    virtual void SerializeSyncState(CArchive& ar);
    // How many steps, and how long each, the event animates; the caller
    // does not own the answer. The default look answers (0, 0) for every
    // event, so nothing animates in it.
    virtual const CExtAnimationParameters* GetAnimationParameters(int eAPT, CObject* pHelperSrc,
                                                                  const CExtAnimationClient* pAC, LPARAM lParam = 0);
    // Called by controls and frames before they paint.
    virtual void OnBeforePaint(CObject* pHelperSrc = NULL, LPARAM lParam = 0);

    // Skinned non-client frames; the base and XP looks keep the system's
    // frame.
    virtual bool NcFrameIsSupported(const CWnd* pWnd, LPARAM lParam = 0);
    virtual HRGN NcFrameGetRegion(const RECT& rcWnd, const CWnd* pWnd, LPARAM lParam = 0);
    virtual int NcFrameGetCaptionMetric(bool bActive, const CWnd* pWnd, LPARAM lParam = 0);
    virtual void GetNcFrameBorderRects(RECT& rcBorders, RECT& rcBordersMaximized, const CWnd* pWnd,
                                       LPARAM lParam = 0);
    virtual void NcFramePaint(CDC& dc, const CExtCmdIcon* pIcon, LPCTSTR lpszText, UINT nDrawTextFlags,
                              const RECT& rcWnd, const RECT& rcClient, const RECT& rcIcon, const RECT& rcText,
                              const RECT& rcHelp, const RECT& rcMinimize, const RECT& rcMaximize,
                              const RECT& rcClose, bool bActive, bool bEnabled, bool bZoomed, int nHelpState,
                              int nMinimizeState, int nMaximizeState, int nCloseState, const CWnd* pWnd,
                              LPARAM lParam = 0);
    virtual RECT GetNcFrameHitAreaRect(UINT nHitTest, bool bScreen, bool bActive, bool bZoomed,
                                       const CExtCmdIcon* pIcon, const CWnd* pWnd, const MINMAXINFO* pMinMaxInfo,
                                       LPARAM lParam = 0);
    virtual void GetNcFrameButtonRects(const CExtCmdIcon* pIcon, LPCTSTR lpszText, UINT nDrawTextFlags,
                                       RECT& rcIcon, RECT& rcText, RECT& rcHelp, RECT& rcMinimize,
                                       RECT& rcMaximize, RECT& rcClose, const CWnd* pWnd,
                                       const MINMAXINFO* pMinMaxInfo, LPARAM lParam = 0);
    // Border width, border height and caption height of a floating mini
    // frame.
    virtual bool GetFloatingFrameMetrics(int& nBorderWidth, int& nBorderHeight, int& nCaptionHeight);
    virtual bool CalcFloatingFrameClientRect(RECT& rc, CObject* pMiniFrame, const CWnd* pWnd, LPARAM lParam = 0);
    // The caption rectangle of a floating mini frame in window coordinates.
    virtual bool GetFloatingFrameCaptionRect(RECT& rcCaption, const CWnd* pMiniFrame, LPARAM lParam = 0,
                                             int nValue = 0);

    // Control bars and toolbars.
    virtual void PaintControlBarNcExtras(CDC& dc, const RECT& rc, bool bActive, CObject* pHelperSrc = NULL,
                                         LPARAM lParam = 0);
    virtual bool GetControlBarNcButtonRect(RECT& rcButton, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT GetControlBarNcExtraRect(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int GetBarSeparatorWidth(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int GetBarSeparatorHeight(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int GetBarCaptionHeight(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int GetBarCaptionWidth(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual LRESULT ControlBarQueryHook(UINT nQuery, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual CSize GetToolbarButtonExtraSpace(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void AdjustToolbarButtonSize(CSize& size, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual HFONT GetToolbarFont(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool AdjustToolbarLayout(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool GetToolbarDropDownSize(CSize& size, bool bHorizontal, CObject* pHelperSrc = NULL,
                                        LPARAM lParam = 0);

    // Status bars.
    virtual bool PaintStatusBarSkin(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintStatusBarPaneBackground(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc = NULL,
                                              LPARAM lParam = 0);
    virtual bool PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc = NULL,
                                         LPARAM lParam = 0);
    virtual bool PaintStatusBarPaneText(CDC& dc, int nPane, const RECT& rc, LPCTSTR lpszText,
                                        CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintStatusBarPane(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc = NULL,
                                    LPARAM lParam = 0);

    // The font of a push button; false: the window's own font.
    virtual bool GetButtonFont(CFont*& pFont, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // 0: the dialog's default background.
    virtual HBRUSH GetDialogBackgroundHandle(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual HFONT GetMenuFont();
    virtual HFONT GetSmallCaptionFont();
    // Rebuilds the 22 fonts and the system part of the colour and brush
    // tables; the holder calls it on install.
    virtual void InitFontsAndSysColors();
    // The brush of a colour-table index; out of range: button face.
    virtual HBRUSH GetBrush(int nColorIndex);
    virtual COLORREF GetColor(int nColorIndex, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual COLORREF GetControlBackgroundColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // -1: a plain shadow.
    virtual COLORREF GetShadowColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void AdjustControlBarNcRect(RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int GetToolbarLeadingSpace(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool QueryBarStyleFlag(UINT nFlag, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // Fills the translation map of logical colour ids.
    virtual void InitTranslatedColors();
    // Recreates the 12 blend brushes.
    virtual void InitBlendBrushes();
    virtual CSize GetPushButtonTextOffset(CObject* pHelperSrc = NULL, LPARAM lParam = 0);

    // Glyphs.
    virtual void LoadToolBoxExpandGlyph(CExtCmdIcon& icon, bool bExpanded, bool bLarge);
    virtual void PaintGlyphPixels(CDC& dc, POINT ptTopLeft, const PaintGlyph& glyph, const COLORREF* pColors);
    virtual void PaintGlyphCentered(CDC& dc, const RECT& rc, const PaintGlyph& glyph, const COLORREF* pColors);

    virtual void PaintToolbarRowBackground(CDC& dc, const RECT& rcRow, CObject* pHelperSrc = NULL,
                                           LPARAM lParam = 0);
    virtual void PaintToolbarExpandButton(CDC& dc, const RECT& rcButton, bool bHorizontal, bool bNoHiddenButtons,
                                          bool bEnabled, bool bPressed, bool bHover, CObject* pHelperSrc = NULL,
                                          LPARAM lParam = 0, bool bTransparent = false);
    // A skin's own size for a toolbar's chevron, given the size the chevron
    // would take; false (size unchanged) keeps the chevron's own measure.
    virtual bool GetToolbarExpandButtonSize(CSize& size, bool bHorizontal, CObject* pHelperSrc = NULL,
                                            LPARAM lParam = 0);
    // A skin's own place for a control bar's caption button in a caption
    // along the top (prcPrevious: the button placed just before, or null);
    // false: the bar places it itself.
    virtual bool GetBarCaptionButtonRect(RECT& rcButton, const RECT& rcCaption, const RECT* prcPrevious,
                                         CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // A toolbar slider's channel and thumb drawn by a skin; false: the
    // slider draws them itself. The two tick flags give the thumb's shape:
    // pointed away from the side without ticks, square with both.
    virtual bool PaintSliderChannel(CDC& dc, const RECT& rcChannel, bool bHorizontal, CObject* pHelperSrc = NULL,
                                    LPARAM lParam = 0);
    virtual bool PaintSliderThumb(CDC& dc, const RECT& rcThumb, bool bHorizontal, bool bTicksTopLeft,
                                  bool bTicksBottomRight, bool bEnabled, bool bPressed, bool bFocused, bool bHover,
                                  CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintMenuExpandItem(CDC& dc, const RECT& rc, bool bHover, bool bPressed,
                                     CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintMenuScrollButton(CDC& dc, bool bHover, bool bPressed, bool bUp, const RECT& rc,
                                       CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintMenuTearOffBar(CDC& dc, const RECT& rc, bool bHover, bool bPressed,
                                     CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int GetMenuCheckHeight(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // Text, background, highlight and dark shadow for custom controls; null
    // pointers are skipped.
    virtual void GetControlColors(COLORREF* pclrText, COLORREF* pclrBk, COLORREF* pclrHighlight,
                                  COLORREF* pclrDarkShadow, CObject* pHelperSrc = NULL, LPARAM lParam = 0);

    // Tab strips.
    virtual void PaintTabItem(CDC& dc, const RECT& rcTabItemsArea, bool bTopLeft, bool bHorizontal, bool bSelected,
                              bool bCenteredText, bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                              const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont, LPCTSTR lpszText,
                              CExtCmdIcon* pIcon, CObject* pHelperSrc, LPARAM lParam, COLORREF clrText = COLORREF(-1),
                              COLORREF clrBk = COLORREF(-1), COLORREF clrLight = COLORREF(-1),
                              COLORREF clrShadow = COLORREF(-1), COLORREF clrDark = COLORREF(-1),
                              bool bCompositedText = false);
    // Whether a strip's items change under the pointer, so that the strip
    // repaints as the hovered item changes.
    virtual bool QueryTabStripSkin(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintTabClientArea(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                    const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bGroupedMode,
                                    CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintTabStripBorder(CDC& dc, const RECT& rcClient, const RECT& rcTabItemsArea,
                                     const RECT& rcTabNearBorderArea, DWORD dwOrientation, bool bIgnored,
                                     CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintTabButton(CDC& dc, const RECT& rcButton, LONG nHitTest, bool bTopLeft, bool bHorizontal,
                                bool bEnabled, bool bHover, bool bPressed, bool bGroupedMode,
                                CObject* pHelperSrc = NULL, LPARAM lParam = 0, bool bNoFrame = false);
    virtual void PaintTabSeparator(CDC& dc, const RECT& rc, bool bHorizontal, bool bSelected,
                                   CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void GetTabItemSpacing(CObject* pHelperSrc, int& nFirst, int& nSecond, int& nThird);
    virtual void PaintTabStripExtras(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool QueryTabStripMetric(int nMetric, int& nValue, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void AdjustTabItemRect(RECT& rcItem, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // Last say of a skin over a measured tab item (strip, item record) and
    // over an item's close-button rectangle; nothing in the base.
    virtual void AdjustTabItemSize(CObject* pTabWnd, CObject* pTabItem, CDC& dc, CSize& size)
    {
        (void)pTabWnd; (void)pTabItem; (void)dc; (void)size;
    }
    virtual void AdjustTabItemCloseButtonRect(RECT& rcCloseButton, CObject* pTabWnd)
    {
        (void)rcCloseButton; (void)pTabWnd;
    }
    // Last say over the place of one of a strip's buttons (lParam: the
    // button's hit code); nothing in the base.
    virtual void AdjustTabButtonRect(RECT& rcButton, CObject* pTabWnd, LPARAM lParam = 0)
    {
        (void)rcButton; (void)pTabWnd; (void)lParam;
    }
    virtual void PaintTabPageContainerFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL,
                                            LPARAM lParam = 0);
    // The content of one tab item in resolved colours (-1: not drawn):
    // border or outline, icon, text and the item's close button.
    void PaintTabItemContent(CDC& dc, bool bTopLeft, bool bHorizontal, bool bSelected, bool bCenteredText,
                             bool bGroupedMode, bool bInGroupActive, bool bInvertedVerticalText,
                             const RECT& rcEntireItem, CSize sizeTextMeasured, CFont* pFont, LPCTSTR lpszText,
                             bool bEnabled, bool bDrawIcon, CExtCmdIcon* pIcon, COLORREF clrText, COLORREF clrBk,
                             COLORREF clrLight, COLORREF clrShadow, COLORREF clrDark, bool bCompositedText,
                             CExtCmdIcon* pIconCloseButton, int nCloseButtonState, const RECT& rcCloseButton,
                             bool bNoPrefix, bool bNotBarButton, CObject* pHelperSrc, LPARAM lParam);

    // Buttons.
    // Places and paints a command icon inside a button; pMargins and both
    // outputs may be null.
    virtual void PaintIconOnButton(CDC& dc, bool bHorizontal, CExtCmdIcon* pIcon, const RECT& rcArea,
                                   bool bPressed, bool bEnabled, bool bHover, UINT nAlign, bool bMirrored,
                                   RECT* prcIcon, RECT* prcText, const RECT* pMargins,
                                   COLORREF clrIconTint = COLORREF(-1));
    virtual void PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data);
    virtual void PaintSysCommandGlyph(CDC& dc, UINT nSysCmd, const RECT& rc, bool bSelected, bool bPressed,
                                      bool bEnabled, COLORREF clrGlyph = COLORREF(-1));
    virtual void PaintPushButton(CDC& dc, PushButtonPaintData& data);
    virtual void PaintMdiRightButton(CDC& dc, PushButtonPaintData& data);
    virtual void PaintPushButtonText(CDC& dc, RECT& rcText, PushButtonPaintData& data);
    virtual void PaintPushButtonIcon(CDC& dc, const RECT& rcArea, RECT& rcText, RECT& rcFocus,
                                     PushButtonPaintData& data);
    virtual CSize GetCheckBoxGlyphSize(CSize& size, CDC& dc, CheckRadioPaintData& data);
    virtual CSize GetRadioButtonGlyphSize(CSize& size, CDC& dc, CheckRadioPaintData& data);
    virtual void PaintCheckOrRadioButton(CDC& dc, CheckRadioPaintData& data, CSize sizeGlyph, RECT& rcGlyph);
    virtual void PaintCheckBoxGlyph(CDC& dc, CheckRadioPaintData& data);
    virtual void PaintRadioButtonGlyph(CDC& dc, CheckRadioPaintData& data);
    virtual void PaintCheckBox(CDC& dc, CheckRadioPaintData& data);
    virtual void PaintRadioButton(CDC& dc, CheckRadioPaintData& data);
    virtual CSize GetDragInsertMarkerSize();
    // The insertion marker shown while a command is dragged in customize mode.
    virtual void PaintDragInsertMarker(CDC& dc, const RECT& rc, bool bAtStart, bool bVertical);
    virtual void PaintDoubleFrame(CDC& dc, const RECT& rc);

    // Popup menus.
    virtual int GetMenuSpacing();
    virtual void PaintMenuBackgroundExtras(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data);
    virtual void PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data);
    virtual void PaintMenuItemInPlaceControl(CDC& dc, PAINTMENUITEMDATA& data);
    virtual void PaintMenuSeparatorItem(CDC& dc, const RECT& rc, int nIconAreaWidth, bool bRarelyUsed,
                                        bool bNoBackground, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintMenuSeparator(CDC& dc, const RECT& rc, bool bVertical, bool bNoFill,
                                    CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintGripper(CDC& dc, GripperPaintData& data);
    virtual void PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data);

    // Edit-like controls.
    virtual void PaintControlFrame(CDC& dc, ControlFramePaintData& data);
    virtual void PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data);
    virtual int GetDropDownButtonWidth(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // The same answer as GetDropDownButtonWidth; nothing asks it.
    virtual int GetAltDropDownButtonWidth(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT& GetControlFrameInset(RECT& rcInset);
    virtual int GetMenuFontHeight(bool bFirst);
    virtual int GetTipWindowShadowSize();
    virtual int GetMenuShadowSize();
    // -1: no minimum.
    virtual int GetMenuItemMinHeight(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT& GetMenuMargins(RECT& rcMargins, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void GetMenuResizingGripperSize(int& nWidth, int& nHeight, CObject* pHelperSrc = NULL);
    // The cell of a resizing gripper: the customize drop divider of menus,
    // the resize edges of fields and the frame of the field resizer.
    virtual SIZE* GetResizingGripperSize(SIZE* pSize);
    virtual void PaintMenuResizingGripper(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual HFONT GetMenuCaptionFont(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual CSize MeasureMenuCaption(CSize& size, CDC& dc, LPCTSTR lpszText, CObject* pHelperSrc = NULL,
                                     LPARAM lParam = 0);
    virtual void PaintMenuCaption(CDC& dc, const RECT& rc, LPCTSTR lpszText, CObject* pHelperSrc = NULL,
                                  LPARAM lParam = 0);
    virtual void PaintMenuFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintMenuItemExtras(CDC& dc, PAINTMENUITEMDATA& data);
    // Whether the object (a bar, bar button, popup menu...) uses the flat
    // menu look.
    virtual bool IsFlatMenuStyle(CObject* pHelperSrc = NULL);
    virtual bool IsContentExpandButtonFlat();
    // A popup frame open on the side where it joins its button: 1 bottom,
    // 2 top, 3 left, 4 right.
    virtual void PaintMenuFrameAttached(CDC& dc, const RECT& rcFrame, const RECT& rcInner, int nOpenSide,
                                        CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintControlBarSeparator(CDC& dc, ControlBarSeparatorPaintData& data);
    virtual int GetDockMarkerStyle();
    virtual int GetAutoHideTabStyle();

    // Backgrounds.
    // Asks the parents to paint the background; false when none did.
    virtual bool PaintInheritedBackground(bool bClientArea, CDC& dc, CObject* pHelperSrc, LPARAM lParam = 0);
    virtual bool IsInheritedBackgroundOn();
    virtual bool CheckInheritedBackground(CObject* pHelperSrc, LPARAM lParam = 0);
    virtual bool UseInheritedBackground(CObject* pHelperSrc, LPARAM lParam = 0);
    virtual bool PaintDefaultBackground(bool bIgnored, CDC& dc, const RECT& rc);
    virtual bool PaintWindowBackground(bool bClientArea, CDC& dc, CWnd* pWnd, LPARAM lParam = 0);
    virtual bool PaintClientAreaBackground(CDC& dc, CWnd* pWnd, LPARAM lParam = 0);
    virtual void PaintControlBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintDockBarClientArea(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);

    // System changes, heard through the one responder window of a frame.
    virtual void OnSysColorChange(CWnd* pWnd);
    virtual void OnSettingChange(CWnd* pWnd, UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(CWnd* pWnd, INT nDepthBPP, CPoint ptSizes);
    virtual void OnThemeChanged(CWnd* pWnd, WPARAM wParam, LPARAM lParam);
    // Archive hook of the holder's persistence; false (or the exception
    // with bEnableThrowExceptions) when the state cannot be stored or read.
    virtual bool SerializeState(CArchive& ar, bool bEnableThrowExceptions = false);
    // How far a toolbar's buttons move after layout, for a horizontal or a
    // vertical bar.
    virtual CSize GetToolbarBackgroundOffset(bool bHorizontal, CObject* pHelperSrc, LPARAM lParam = 0);
    virtual void PaintTextField(CDC& dc, TextFieldPaintData& data);
    // -1: icons are not tinted.
    virtual COLORREF GetIconTintColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual DefaultPairValue GetDefaultPairValue();
    // Makes the icon's disabled image from its main image; false and no
    // change for a null icon or one whose disabled image was supplied.
    virtual bool MakeDisabledIcon(CExtCmdIcon* pIcon);
    virtual CSize GetToolbarButtonMargins(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual CSize GetResizingGripSize(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintResizingGrip(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int GetScaledGapSmall();
    virtual int GetScaledGapLarge();
    virtual int GetScaledGapMedium();

    // Item texts, captions, panels and grips.
    virtual void PaintWindowColorRect(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL);
    virtual void PaintFrameRect(CDC& dc, const RECT& rc);
    virtual void PaintFramedStateBox(CDC& dc, const RECT& rc, LPCTSTR lpszText, CExtCmdIcon* pIcon, bool bFramed,
                                     bool bHover, bool bPressed, bool bSelected);
    virtual void PaintBoldCaptionText(CDC& dc, const RECT& rc, LPCTSTR lpszText);
    virtual void PaintBoldCaption(CDC& dc, const RECT& rc, LPCTSTR lpszText);
    virtual void PaintItemIconAndText(CDC& dc, const RECT& rc, LPCTSTR lpszText, CExtCmdIcon* pIcon, bool bText,
                                      bool bFlagA, bool bFlagB, bool bFlagC, bool bFlagD,
                                      COLORREF clrText = COLORREF(-1));
    virtual void DrawBoldItemText(CDC& dc, const RECT& rc, LPCTSTR lpszText);
    virtual void PaintBoldItemText(CDC& dc, const RECT& rc, LPCTSTR lpszText, bool bFlag1, bool bFlag2,
                                   bool bFlag3, bool bFlag4, COLORREF clrText = COLORREF(-1));
    virtual void DrawItemText(CDC& dc, const RECT& rc, LPCTSTR lpszText);
    virtual void PaintItemText(CDC& dc, const RECT& rc, LPCTSTR lpszText);
    virtual void PaintItemHeader(CDC& dc, const RECT& rc, LPCTSTR lpszText, int nIgnored1, int nIgnored2,
                                 bool bArrow, bool bArrowDown);
    virtual void PaintItemGlyph(CDC& dc, const RECT& rc, LPARAM lParam = 0);
    virtual void PaintItemPanel(CDC& dc, const RECT& rc, bool bGrip);
    virtual void PaintItemGrip(CDC& dc, const RECT& rc, int nOffsetY);
    virtual void PaintDotGrip(CDC& dc, const RECT& rc, COLORREF clrDot, COLORREF clrShadow, int nOffsetY,
                              int nCount);

    // Date picker, spin and duration controls.
    virtual void PaintDatePickerButton(CDC& dc, const RECT& rc, LONG nIgnored, LPCTSTR lpszText, bool bFlat,
                                       bool bDrawBorder, bool bPressed, bool bHover, HFONT hFont,
                                       CObject* pHelperSrc = NULL);
    virtual void PaintDatePickerBorder(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL);
    virtual void PaintDatePickerClientArea(CDC& dc, const RECT& rcClient, const RECT& rcInner,
                                           CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintDatePickerFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintDatePickerCell(INT nYear, INT nMonth, INT nDay, INT nFlags, CDC& dc, const RECT& rcCell,
                                     const RECT& rcInner, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT& GetSpinBorderRect(RECT& rcBorder, bool bAlignRight, bool bAlignLeft, bool bBuddyBorder);
    virtual void PaintSpinArrow(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled, bool bPressed,
                                bool bHover, COLORREF clrHot, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled, bool bFlat,
                                 bool bHotBorder, bool bPressed, bool bHover, COLORREF clrHot,
                                 CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintSpinButtonBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintSimplePushButton(CDC& dc, const RECT& rc, bool bHorizontal, bool bIgnored1, bool bIgnored2,
                                       bool bEnabled, bool bPressed, bool bIgnored3, bool bHover,
                                       CObject* pHelperSrc = NULL);
    virtual bool PaintDurationWindowHook(CDC& dc, const RECT& rc, LPARAM lParam = 0);
    virtual int GetDurationSpinWidth();
    virtual int GetDurationDropDownWidth();
    virtual RECT& GetDurationSpinMargins(RECT& rcMargins);
    virtual RECT& GetDurationDropDownMargins(RECT& rcMargins);
    virtual void PaintDurationSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bEnabled, bool bPressed,
                                         bool bHover, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintDurationDropDownButton(CDC& dc, const RECT& rc, bool bEnabled, bool bPressed, bool bHover,
                                             CObject* pHelperSrc = NULL, LPARAM lParam = 0);

    // Dock markers and the docking highlight.
    // The docking style: 1 the classic markers, 2 or 3 the framed ones (with
    // flat-blue highlight and offsets); the Studio 2005 tab shapes follow it
    // too (2 sloped document tabs, 1 and 3 rectangular).
    int m_nDockingStyle = 3;
    virtual DockMarkerBase* CreateDockMarker(int nStyle);
    virtual bool CreateDockMarkerWindows(bool bFlag, int nMarkerType, const RECT& rcTarget,
                                         CTypedPtrArray<CPtrArray, CExtDynDockMarkerWnd*>& arrMarkerWnds,
                                         int nStyle, CWnd* pWndOwner);
    virtual void PaintDockMarker(CDC& dc, const RECT& rc, int nMarkerType, bool bHot,
                                 CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT GetDockMarkerOffsets();
    virtual BYTE GetDockMarkerAlpha(bool bHot);
    virtual bool IsDockMarkerTinted();
    virtual void TintDockMarkerBitmap(int nMarkerType, CExtBitmap& bmpNormal, COLORREF clrKeyNormal,
                                      CExtBitmap& bmpHover, COLORREF clrKeyHover);
    virtual void PaintDockHighlight(COLORREF* pPixels, int nWidth, int nHeight, bool bTabShape, bool bTabsAtTop,
                                    const RECT* prcBody, const RECT* prcTab, COLORREF clr, COLORREF clrBorder,
                                    int nBorderWidth);
    virtual bool CreateDockHighlightBitmap(HWND hWndLayered, int nWidth, int nHeight, bool bTabShape,
                                           bool bTabsAtTop, const RECT* prcBody, const RECT* prcTab, COLORREF clr,
                                           COLORREF clrBorder, int nBorderWidth);

    virtual void PaintToolbarButtonExtras(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // -1: the caller's own text colour.
    virtual COLORREF GetControlTextColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintGroupBoxFrame(CDC& dc, const RECT& rc, COLORREF clrFrame = COLORREF(-1),
                                    CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintGroupBoxCaption(CDC& dc, LPCTSTR lpszText, COLORREF clrText, HFONT hFont,
                                      DWORD dwDrawTextFlags, bool bEnabled, const RECT& rc,
                                      CObject* pHelperSrc = NULL);

    // Scroll bars.
    virtual bool GetZoomScrollBarMetrics(int* pnHorzBarHeight, int* pnVertBarWidth, int* pnHorzArrowWidth,
                                         int* pnVertArrowHeight, int* pnMinHorzThumb, int* pnMinVertThumb,
                                         CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintScrollBar(CDC& dc, PAINTSCROLLBARDATA& data);
    virtual SCROLLBARSKINDATA* GetScrollBarSkinData(bool bHorizontal, CObject* pHelperSrc = NULL,
                                                    LPARAM lParam = 0, bool bAlternate = false);
    // Separator lines of a status-bar or dock-bar separator record, on the
    // sides its border bits name; the inner ones only with the 3-D bit.
    void PaintSeparatorLines(CDC& dc, const ControlBarSeparatorPaintData& data, COLORREF clrInner,
                             COLORREF clrOuter);

    // Ribbon.
    virtual bool RibbonQueryHook(UINT nQuery, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void RibbonAdjustExtent(CObject* pRibbonBar, RECT* pRect, int nValue);
    virtual bool RibbonIsExtendedLayout(CObject* pRibbonBar, RECT* pRect, int nValue);
    virtual int RibbonGetMetric(int nMetric, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintRibbonBarBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int GetRibbonGroupAreaHeight(CExtBarButton* pButton = NULL);
    virtual int RibbonGetToolGroupSpacing(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int RibbonGetToolGroupPadding(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int RibbonGetToolGroupGap(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT* GetRibbonButtonMargins(RECT* pMargins, CExtBarButton* pButton, LPARAM lParam = 0);
    virtual SIZE* GetRibbonIconSize(SIZE* pSize, CExtBarButton* pButton, int nSizeLevel, LPARAM lParam = 0);
    virtual SIZE* GetRibbonArrowSize(SIZE* pSize);
    virtual int GetRibbonIconTextGap(CDC* pDC, int nSizeLevel, CExtBarButton* pButton, LPARAM lParam = 0);
    virtual SIZE* MeasureRibbonButton(SIZE* pSize, CDC* pDC, int nSizeLevel, CExtBarButton* pButton,
                                      LPARAM lParam = 0);
    virtual int GetRibbonGroupCaptionTextHeight(CExtBarButton* pButton = NULL, LPARAM lParam = 0);
    virtual bool RibbonIsGroupCaptionAtTop(CExtBarButton* pButton = NULL, LPARAM lParam = 0);
    virtual CExtCmdIcon* GetRibbonButtonLargeIcon(CExtBarButton* pButton, LPARAM lParam = 0);
    // Up to two lines of a ribbon button's text with its drop-down arrow
    // (an image, else the drop-down glyph) beside or below them.
    virtual void PaintRibbonButtonText(CDC& dc, LPCTSTR lpszText, const RECT& rcText, UINT nDrawTextFlags,
                                       bool bDropDownArrow, int nReserved = 0, CExtBitmap* pArrowImage = NULL,
                                       CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    // An expanded group's frame and caption band, or a collapsed group's
    // button.
    virtual void PaintRibbonGroupButton(CDC& dc, const RECT& rc, CExtBarButton* pGroupButton, LPARAM lParam = 0);
    virtual bool PaintRibbonGroupBackground(CDC& dc, const RECT& rc, CExtBarButton* pButton, LPARAM lParam = 0);
    virtual void GetRibbonGroupMargins(RECT* pMargins);
    virtual void PaintRibbonPage(CDC& dc, const RECT& rc, CExtRibbonPage* pPage, LPARAM lParam = 0);
    virtual void PaintRibbonSeparator(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool RibbonIsQuickAccessSkinned(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void GetRibbonLargeButtonTextRect(RECT* pRect, CExtBarButton* pButton);
    // The drop-down part of a large ribbon button: below its icon.
    virtual void GetRibbonLargeDropDownRect(RECT* pRect, CExtBarButton* pButton);
    // A ribbon button from a push-button record whose helper is the bar
    // button.
    virtual void PaintRibbonButton(CDC& dc, PushButtonPaintData& data);
    virtual RECT GetRibbonPopupMenuMargins(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool RibbonIsGroupCollapsedSkinned(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int RibbonGetCaptionInset(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int RibbonGetTabHeight();
    virtual int RibbonGetTabMetric(int nMetric, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintRibbonBackgroundExtra(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL,
                                            LPARAM lParam = 0);
    virtual void RibbonAdjustCaptionRect(RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int RibbonGetFileButtonWidth(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int RibbonGetFileButtonMetric(int nMetric, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintRibbonTabPage(CDC& dc, const RECT& rcStripArea, bool bSelected, const RECT& rcItem,
                                    HFONT hFont, LPCTSTR lpszText, CExtCmdIcon* pIcon, CExtBarButton* pButton,
                                    LPARAM lParam = 0, COLORREF clrText = COLORREF(-1),
                                    COLORREF clrBk = COLORREF(-1), COLORREF clrLight = COLORREF(-1),
                                    COLORREF clrShadow = COLORREF(-1), COLORREF clrDark = COLORREF(-1));
    virtual void PaintRibbonFileButton(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual int GetTextLineHeight();

    // More of the skinned non-client frame.
    virtual HRGN CreateNcFrameRegion(const RECT& rcWnd, const CWnd* pWnd, LPARAM lParam = 0);
    virtual HICON NcFrameGetIcon(const CWnd* pWnd, LPARAM lParam = 0);
    // The caption band given as a rectangle: a ribbon bar (pWnd) tells the
    // full form below where its quick access toolbar ends and whether the
    // caption is composed; a composed caption shows its top-level window's
    // title in rcCaption.
    virtual void PaintNcFrameCaption(CDC& dc, const RECT& rcCaption, bool bActive, const CWnd* pWnd,
                                     LPARAM lParam = 0);

    // -- The frame caption with the ribbon's full argument list; the tool-group separator query. --
    // The caption band of a frame a ribbon bar (pHelper) integrates into,
    // with the quick access toolbar's right edge in it (0: not there), the
    // composited flag and, on glass, the title and its rectangle (may be
    // null); empty in the base.
    virtual void PaintNcFrameCaption(CDC& dc, bool bActive, int nQatbRight, bool bComposited, const RECT* pRectText,
                                     LPCTSTR lpszText, CWnd* pHelper, LPARAM lParam = 0);
    // Whether a separator stands in the gap after a tool group that is
    // neither first nor last in its group.
    virtual bool IsRibbonToolGroupSeparatorVisible();

    virtual void PaintNcFrameCaptionText(CDC& dc, const RECT& rcText, LPCTSTR lpszText, bool bActive,
                                         const CWnd* pWnd, LPARAM lParam = 0);
    virtual int GetNcFrameCaptionHeight(const CWnd* pWnd = NULL, LPARAM lParam = 0);
    virtual void AdjustNcFrameRect(RECT& rc, const CWnd* pWnd = NULL, LPARAM lParam = 0);
    // Lays out (and with a DC in the record, paints) a ribbon frame caption
    // button.
    virtual void LayoutRibbonFrameCaption(RibbonCaptionButtonData& data, CExtCmdIcon* pIcon, LPCTSTR lpszText,
                                          LPARAM lParam = 0);
    virtual bool IsNcFrameSkinned(const CWnd* pWnd = NULL, LPARAM lParam = 0);
    virtual bool NcFrameIsRibbonCaption(const CWnd* pWnd = NULL, LPARAM lParam = 0);

    // More of the ribbon.
    virtual int GetRibbonFileButtonHeight(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintRibbonFileButtonImage(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintRibbonQuickAccessBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL,
                                                  LPARAM lParam = 0);
    // Passes the colour pair (13, 22) on to a target that takes one
    // (IExtColorPairTarget); false for any other target.
    virtual bool ApplyDefaultColorPair(CObject* pHelperSrc, CObject* pTarget, LPARAM lParam = 0);
    virtual bool PaintBarButtonAsPushButton(CDC& dc, CExtBarButton* pButton, LPARAM lParam = 0);
    virtual CSize RibbonGetQuickAccessOffset(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool IsRibbonDialogLauncherVisible(CExtBarButton* pButton, LPARAM lParam = 0);
    virtual SIZE* GetRibbonDialogLauncherSize(SIZE* pSize, CExtBarButton* pButton = NULL, LPARAM lParam = 0);
    virtual void PaintRibbonDialogLauncher(CDC& dc, CExtBarButton* pButton, LPARAM lParam = 0);
    virtual HFONT GetRibbonGalleryItemFont(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual CSize MeasureRibbonGalleryItem(CDC& dc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintRibbonGalleryItem(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintRibbonGalleryBackground(CDC& dc, CExtRibbonGalleryWnd* pGallery, LPARAM lParam = 0);
    virtual void AdjustRibbonGalleryRect(RECT* pRect, CExtRibbonGalleryWnd* pGallery, LPARAM lParam = 0);
    // The up, down and open-popup buttons of a gallery's in-place scroll bar.
    virtual void PaintRibbonGalleryScrollBar(CDC& dc, CExtRibbonGalleryInplaceScrollBar* pScrollBar,
                                             LPARAM lParam = 0);

    // What the ribbon bar and its pages ask about their bands, the quick
    // access toolbar, the file button and the file menu's foot buttons.
    // The tab band's height and what the tab buttons reach below it.
    virtual int GetRibbonTabBandHeight(CExtRibbonBar* pBar, LPARAM lParam1 = 0, LPARAM lParam2 = 0);
    virtual int GetRibbonTabBandExtraHeight(CExtRibbonBar* pBar, LPARAM lParam1 = 0, LPARAM lParam2 = 0);
    // Alignment of the quick access toolbar below the ribbon: 0 centred, 1
    // packed right (last button rightmost), else packed left; a nonzero
    // value narrows the band by 2 on each side.
    virtual int GetRibbonQatbBandOffset(CExtRibbonPage* pPage, LPARAM lParam = 0);
    virtual int GetRibbonQatbBelowHeight(CExtRibbonPage* pPage, LPARAM lParam = 0);
    // The space before a top-level group.
    virtual int GetRibbonGroupSpacing(CExtBarButton* pButton, bool bBefore);
    // The group row's height while the ribbon is minimized.
    virtual int GetRibbonMinimizedHeight(CExtRibbonPage* pPage, LPARAM lParam = 0);
    // True: the page paints its own background below the tab band as well
    // as below the caption band, and the buttons of a ribbon page take the
    // toolkit's default animation parameters instead of the skin's table.
    virtual bool IsRibbonTabAnimationOff(CObject* pHelperSrc, LPARAM lParam = 0);
    // Behind the tab band: the page's client rectangle, the band and the
    // band grown by its extra height.
    virtual void PaintRibbonTabArea(CDC& dc, const RECT& rcClient, const RECT& rcTabBand,
                                    const RECT& rcTabBandExtended, CExtRibbonPage* pPage, LPARAM lParam = 0);
    // Added to the point and the exclusion rectangle of the quick access
    // menu.
    virtual POINT* GetRibbonQatbMenuOffset(POINT* pOffset, CDC* pDC, CExtBarButton* pButton, LPARAM lParam = 0);
    // The quick access overflow button: sets its size / paints it; true
    // when done.
    virtual bool MeasureRibbonQatbExpandButton(CDC& dc, CExtBarButton* pButton, LPARAM lParam = 0);
    virtual bool PaintRibbonQatbExpandButton(CDC& dc, CExtBarButton* pButton, LPARAM lParam = 0);
    // Measures (no DC in the record: its width) or paints one of the file
    // menu's foot buttons; a null icon or text is none.
    virtual void MeasureOrPaintRibbonFileMenuButton(CExtRibbonFileMenuButtonQuery& query, CExtCmdIcon* pIcon,
                                                    LPCTSTR lpszText, LPARAM lParam = 0);
    // The file button in the frame caption: sized and placed, painted;
    // false when the skin has no such look.
    virtual bool LayoutRibbonFileButtonInCaption(CDC& dc, CExtNcFrameImpl* pFrameImpl, CExtRibbonButtonFile* pButton);
    virtual bool PaintRibbonFileButtonInCaption(CDC& dc, CExtRibbonButtonFile* pButton, LPARAM lParam = 0);
    // The quick access toolbar in the caption band: its left edge (-1: 2
    // pixels right of the file button), a button's rectangle and the room
    // after its last button.
    virtual int GetRibbonCaptionQatbLeft(CExtRibbonBar* pBar, LPARAM lParam1 = 0, LPARAM lParam2 = 0);
    virtual void AdjustRibbonCaptionQatbButtonRect(CExtBarButton* pButton, RECT& rc, CExtRibbonBar* pBar);
    virtual int GetRibbonCaptionQatbEndWidth(bool bComposited);
    // The skinned frame's second region; the caller owns it.
    virtual HRGN CreateNcFrameRegionEx(const RECT& rcWnd, const CWnd* pWnd, LPARAM lParam = 0);
    // A frame with the ribbon in its caption: whether the glass reaches over
    // the tab band (then AdjustRibbonGlassMargins adds the band to the top
    // margin), whether the frame keeps its icon, and the DrawText format of
    // the caption text.
    virtual bool IsRibbonGlassOverTabBand(CExtRibbonBar* pBar);
    virtual void AdjustRibbonGlassMargins(MARGINS& margins, CExtRibbonBar* pBar);
    virtual bool IsNcFrameIconShownWithRibbon(CExtRibbonBar* pBar);
    virtual UINT GetNcFrameCaptionTextFormat(CExtRibbonBar* pBar, LPARAM lParam = 0);
    // True: the ribbon options pages take their background, buttons and
    // labels from the paint manager.
    virtual bool IsRibbonOptionsPageThemed();
    // Ribbon style answers the Office editions change.
    // A yes-or-no style question about two objects and a flag; true in the
    // plain look, false in the Office 2007 first release and Office 2010.
    virtual bool QueryRibbonStyleFlag(CObject* pHelperSrc = NULL, CObject* pHelperDst = NULL, bool bFlag = false);

    // Tip windows and screen tips.
    virtual void AdjustTipWindowRegion(CWnd* pTipWnd, HRGN hRgn, LPARAM lParam = 0);
    virtual bool PaintTipBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual HFONT GetTipFont(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual COLORREF GetTipTextColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual bool PaintProgressBar(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual CFont* GetScreenTipFont(bool bCaption, bool bFirstSection, CExtCustomizeCmdScreenTip& tip,
                                    CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT& GetScreenTipContentMargins(RECT& rcMargins, CExtCustomizeCmdScreenTip& tip,
                                             CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT& GetScreenTipMargins(RECT& rcMargins, bool bFirstSection, CExtCustomizeCmdScreenTip& tip,
                                      CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT& GetScreenTipPartMargins(RECT& rcMargins, bool bCaption, bool bFirstSection,
                                          CExtCustomizeCmdScreenTip& tip, CObject* pHelperSrc = NULL,
                                          LPARAM lParam = 0);
    virtual int GetScreenTipSeparatorHeight(CExtCustomizeCmdScreenTip& tip, CObject* pHelperSrc = NULL,
                                            LPARAM lParam = 0);
    virtual COLORREF GetScreenTipTextColor(bool bCaption, bool bFirstSection, CExtCustomizeCmdScreenTip& tip,
                                           CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual CSize MeasureScreenTip(CSize& size, CDC& dc, CExtCustomizeCmdScreenTip& tip,
                                   CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintScreenTipBackground(CDC& dc, const RECT& rc, CExtCustomizeCmdScreenTip& tip,
                                          CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void PaintScreenTip(CDC& dc, const RECT& rc, CExtCustomizeCmdScreenTip& tip,
                                CObject* pHelperSrc = NULL, LPARAM lParam = 0);

    // Page containers. A page is the container's page record.
    virtual void PaintPageContainerBackground(CDC& dc, const RECT& rc, CObject* pContainer, LPARAM lParam = 0);
    virtual void PaintPageContainerItemFrame(CDC& dc, const RECT& rc, CObject* pWnd, LPARAM lParam = 0);
    virtual void PaintPageContainerScrollBar(CDC& dc, const RECT& rc, int nPosition, int nTotal,
                                             CObject* pContainer, LPARAM lParam = 0);
    virtual void PaintPageContainerCaption(CDC& dc, const CExtPageContainerWnd::PAGE_ITEM_INFO* pPage,
                                           const RECT& rcPage, const RECT& rcCaption, CObject* pContainer,
                                           LPARAM lParam = 0);
    virtual void PaintPageContainerExtra(CDC& dc, const RECT& rc, CObject* pContainer, LPARAM lParam = 0);
    virtual void PaintPageContainerItemImage(CDC& dc, const CExtPageContainerWnd::PAGE_ITEM_INFO* pPage,
                                             const RECT& rcCaption, CObject* pContainer, LPARAM lParam = 0);
    virtual void PaintPageContainerItem(CDC& dc, const CExtPageContainerWnd::PAGE_ITEM_INFO* pPage,
                                        RECT* prcCaption, CObject* pContainer, LPARAM lParam = 0);

    // Header controls.
    virtual void PaintHeaderCtrlBackground(CDC& dc, RECT rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual RECT GetHeaderCtrlItemMargins();
    virtual void PaintHeaderCtrlItem(CDC& dc, RECT rcItem, RECT rcUnused, RECT rcIcon, RECT rcText,
                                     RECT rcSortArrow, RECT rcDropPart, RECT rcDropPartIcon, bool bShowSortArrow,
                                     bool bSortAscending, int nUnused1, int nUnused2, CExtCmdIcon* pIcon,
                                     CExtCmdIcon* pDropPartIcon, bool bHover, bool bPressed, bool bDropPartState,
                                     LPCTSTR lpszText, CObject* pHelperSrc = NULL, LPARAM lParam = 0);
    virtual void GetHeaderCtrlGlyphSpacing(int* pnBefore, int* pnAfter);
    virtual int GetHeaderCtrlMetricA();
    virtual int GetHeaderCtrlMetricB();
    virtual int GetHeaderCtrlMetricC();
    virtual int GetHeaderCtrlButtonWidth();

    // ---- Further members ----

    // Asked before a toolkit dialog or page is created: a replacement
    // template in global memory, or null (always null here).
    virtual HGLOBAL AdjustDialogTemplate(LPCDLGTEMPLATE lpDialogTemplate, CObject* pHelperSrc, bool bWizard = false,
                                         LPVOID lpvData = NULL);

    // The font at a position 0-21 of the 22, in the order of the members
    // below.
    CFont& FontAt(int nPosition);
    enum : int { kFontCount = 22, kBlendBrushCount = 12, kPaletteEntryCount = 252 };
    // Whether a font family of that face is installed (enumerated on the
    // screen); tests may point it at their own answer.
    static bool (*g_pfnFontFamilyExists)(LPCWSTR lpszFace);
    // The system's menu or small-caption font (non-client metrics) in the
    // screen's character set; the menu font takes the resource manager's
    // face when that family exists, else Tahoma when preferred and there.
    // Null when the metrics cannot be read; the caller owns the font.
    static HFONT CreateSystemFont(bool bPreferTahoma, bool bSmallCaption);
    // Text heights of the bold (or the default) font and of the default
    // font, each plus 2, as (cx, cy).
    CSize MeasureMenuFontHeights(bool bBold);

    // Colour helpers. Bits per pixel of the screen.
    static int GetScreenColorDepth();
    // Moves hue, lightness and saturation by proportional factors in [-1, 1].
    static COLORREF AdjustColorHLS(COLORREF color, double fHue, double fLightness, double fSaturation);
    // Stores the colour at an index inside the table, otherwise (-1) appends
    // it; returns its index.
    int AddOrSetColor(COLORREF color, int nIndex = -1);
    // Entries 0-49 of the colour and brush tables from the system's colours.
    void InitSystemColorTables();
    // A 16 x 16 screen-compatible bitmap of two colours a and b (-1: the
    // system's face and highlight): at (x, y) the plain colour (-1: a) where
    // x & nPlainMaskX or y & nPlainMaskY is set, else a or b as x & nMaskX and
    // y & nMaskY say. Null when it cannot be made.
    static HBITMAP CreateHalftoneBitmap(COLORREF clrA, COLORREF clrB, int nMaskX, int nMaskY, int nPlainMaskX,
                                        int nPlainMaskY, COLORREF clrPlain);

    // Colour table: indices 0-49 the system colours, skin colours behind.
    CArray<COLORREF, COLORREF> m_colors;
    // The 50 system colour brushes (not owned).
    CArray<HBRUSH, HBRUSH> m_brushes;
    // Logical colour id to colour-table index.
    CMap<int, int, int, int> m_mapColorTranslate;
    // Realises deep colours on 8-bit displays.
    CPalette m_PaletteWide;
    // Blend brushes: even numbers from the manager's colours, odd ones from
    // the system's.
    CBrush m_brushBlend[kBlendBrushCount];

    // The 22 fonts in their order. "Vert270" and "Vert90" are turned by
    // that many degrees; the "Copy" fonts are re-created from the caption
    // fonts.
    CFont m_FontAuxiliary0, m_FontAuxiliary1, m_FontAuxiliary2;
    // The default text font.
    CFont m_FontNormal, m_FontNormalVert270, m_FontNormalVert90;
    CFont m_FontBold, m_FontBoldVert270, m_FontBoldVert90;
    CFont m_FontCaption, m_FontCaptionVert270, m_FontCaptionVert90;
    CFont m_FontCaptionBold, m_FontCaptionBoldVert270, m_FontCaptionBoldVert90;
    CFont m_FontCaptionCopy, m_FontCaptionVert270Copy, m_FontCaptionVert90Copy;
    CFont m_FontCaptionBoldCopy, m_FontCaptionBoldVert270Copy, m_FontCaptionBoldVert90Copy;
    // Marlett, for scroll arrows, check marks and buttons drawn as symbols.
    CFont m_FontMarlett;

    // DrawText format added to the right-aligned accelerator text of menu
    // items.
    UINT m_nMenuTextFormat;
    // Asks GetMenuFont to prefer the Tahoma face.
    bool m_bPreferTahoma : 1;
    CExtBitmap m_bmpImage1;
    CExtBitmap m_bmpImage2;
    // Whether parents paint the background of toolkit controls.
    bool m_bInheritedBackground : 1;
    // Compared with 3 by a skin's tab-item and gripper painting.
    int m_nStyleValue;
    // Style options (low four bits).
    BYTE m_nStyleOptions;
};

#include "ExtPaintManagerRecords.h"
#include "ExtPaintManagerScrollBarData.h"
#include "ExtPaintManagerRibbonRecords.h"
#include "ExtPaintManagerControlRecords.h"

// The default look: flat, the only skin the program creates.
class CExtPaintManagerXP : public CExtPaintManager {
    DECLARE_SERIAL(CExtPaintManagerXP)
public:
    // Bits of m_nXpFlags.
    enum : BYTE {
        // Icons and system-command glyphs rise when hovered.
        xpRaisedIcons = 0x01,
        // Toolbar outlines have square corners.
        xpSquareToolbars = 0x02,
        // Read by the toolbar chevron.
        xpChevronOption = 0x04,
    };

    CExtPaintManagerXP();
    ~CExtPaintManagerXP() override;

    // Overridden operations, in interface order.
    int GetSkinStyleId() override;
    int GetMenuSeparatorExtent() override;
    bool IsVisualStyleActive() const override;
    COLORREF GetControlBackgroundColor(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void InitTranslatedColors() override;
    CSize GetPushButtonTextOffset(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintIconOnButton(CDC& dc, bool bHorizontal, CExtCmdIcon* pIcon, const RECT& rcArea, bool bPressed,
                           bool bEnabled, bool bHover, UINT nAlign, bool bMirrored, RECT* prcIcon, RECT* prcText,
                           const RECT* pMargins, COLORREF clrIconTint = COLORREF(-1)) override;
    void PaintPushButton(CDC& dc, PushButtonPaintData& data) override;
    void PaintPushButtonText(CDC& dc, RECT& rcText, PushButtonPaintData& data) override;
    void PaintControlFrame(CDC& dc, ControlFramePaintData& data) override;
    void PaintComboBoxButton(CDC& dc, ComboBoxButtonPaintData& data) override;
    void PaintTextField(CDC& dc, TextFieldPaintData& data) override;
    void PaintSpinButton(CDC& dc, const RECT& rc, bool bUp, bool bHorizontal, bool bEnabled, bool bFlat,
                         bool bHotBorder, bool bPressed, bool bHover, COLORREF clrHot, CObject* pHelperSrc = NULL,
                         LPARAM lParam = 0) override;
    void PaintMenuItem(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuItemIcon(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuItemInPlaceControl(CDC& dc, PAINTMENUITEMDATA& data) override;
    void PaintMenuExpandItem(CDC& dc, const RECT& rc, bool bHover, bool bPressed, CObject* pHelperSrc = NULL,
                             LPARAM lParam = 0) override;
    void PaintMenuScrollButton(CDC& dc, bool bHover, bool bPressed, bool bUp, const RECT& rc,
                               CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintMenuTearOffBar(CDC& dc, const RECT& rc, bool bHover, bool bPressed, CObject* pHelperSrc = NULL,
                             LPARAM lParam = 0) override;
    void PaintMenuSeparatorItem(CDC& dc, const RECT& rc, int nIconAreaWidth, bool bRarelyUsed, bool bNoBackground,
                                CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintMenuSeparator(CDC& dc, const RECT& rc, bool bVertical, bool bNoFill, CObject* pHelperSrc = NULL,
                            LPARAM lParam = 0) override;
    RECT& GetMenuMargins(RECT& rcMargins, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintMenuFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintMenuFrameAttached(CDC& dc, const RECT& rcFrame, const RECT& rcInner, int nOpenSide,
                                CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    int GetMenuCheckHeight(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    bool IsFlatMenuStyle(CObject* pHelperSrc = NULL) override;
    bool IsContentExpandButtonFlat() override;
    bool MakeDisabledIcon(CExtCmdIcon* pIcon) override;
    void PaintFrameRect(CDC& dc, const RECT& rc) override;
    void PaintFramedStateBox(CDC& dc, const RECT& rc, LPCTSTR lpszText, CExtCmdIcon* pIcon, bool bFramed,
                             bool bHover, bool bPressed, bool bSelected) override;
    RECT GetRibbonPopupMenuMargins(CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintHeaderCtrlBackground(CDC& dc, RECT rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintHeaderCtrlItem(CDC& dc, RECT rcItem, RECT rcUnused, RECT rcIcon, RECT rcText, RECT rcSortArrow,
                             RECT rcDropPart, RECT rcDropPartIcon, bool bShowSortArrow, bool bSortAscending,
                             int nUnused1, int nUnused2, CExtCmdIcon* pIcon, CExtCmdIcon* pDropPartIcon, bool bHover,
                             bool bPressed, bool bDropPartState, LPCTSTR lpszText, CObject* pHelperSrc = NULL,
                             LPARAM lParam = 0) override;
    // Control bars and toolbars.
    void AdjustControlBarNcRect(RECT& rc, CObject* pHelperSrc = NULL, LPARAM lParam = 0) override;
    void PaintToolbarExpandButton(CDC& dc, const RECT& rcButton, bool bHorizontal, bool bNoHiddenButtons,
                                  bool bEnabled, bool bPressed, bool bHover, CObject* pHelperSrc = NULL,
                                  LPARAM lParam = 0, bool bTransparent = false) override;
    void PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data) override;
    void PaintSysCommandGlyph(CDC& dc, UINT nSysCmd, const RECT& rc, bool bSelected, bool bPressed, bool bEnabled,
                              COLORREF clr = COLORREF(-1)) override;
    void PaintGripper(CDC& dc, GripperPaintData& data) override;
    void PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data) override;
    void PaintControlBarSeparator(CDC& dc, ControlBarSeparatorPaintData& data) override;
    // Tab strips.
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
    void PaintTabSeparator(CDC& dc, const RECT& rc, bool bHorizontal, bool bSelected, CObject* pHelperSrc = NULL,
                           LPARAM lParam = 0) override;
    void PaintTabPageContainerFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc = NULL,
                                    LPARAM lParam = 0) override;

    // The XP skin's own hooks for derived skins.
    // Called after a menu item's background is painted.
    virtual void PaintMenuItemAfterBackground(CDC& dc, PAINTMENUITEMDATA& data);
    // Asked before the selection of a menu item is drawn.
    virtual bool ClaimMenuItemSelection(CDC& dc, PAINTMENUITEMDATA& data);
    // May draw a menu item's selection instead of the skin.
    virtual bool PaintMenuItemSelection(CDC& dc, PAINTMENUITEMDATA& data, const RECT& rcSelection);
    // May draw the background of a menu item's check box.
    virtual bool PaintMenuCheckBackground(CDC& dc, PAINTMENUITEMDATA& data, const RECT& rcCheck);

    BYTE m_nXpFlags;
    // Glyphs the toolbar chevron paints with, for horizontal and vertical
    // bars: the drop-down arrow and the double chevron. Process-wide, not
    // owned.
    const PaintGlyph* m_pGlyphArrowHorz;
    const PaintGlyph* m_pGlyphArrowVert;
    const PaintGlyph* m_pGlyphChevronHorz;
    const PaintGlyph* m_pGlyphChevronVert;

    // Colour ids that a derived skin may set to paint gradients and its own
    // arrows; -1 (unset) here, so this skin fills with solid colours. A
    // pair or triple is used only when all its ids are set.
    // Main part of push buttons, from the top (or left) to the bottom (or
    // right): hovered or default, pressed, hovered and pressed.
    int m_nButtonGradientIds[3][2] = {{-1, -1}, {-1, -1}, {-1, -1}};
    // Drop-down arrow of push buttons: enabled, disabled.
    int m_nButtonArrowIds[2] = {-1, -1};
    // Icon column of popup menus, from its outer edge inward through its
    // middle: ordinary items, rarely used items.
    int m_nMenuColumnIds[2][3] = {{-1, -1, -1}, {-1, -1, -1}};
    // Check background of popup-menu items, from the top to the bottom.
    int m_nMenuCheckGradientIds[2] = {-1, -1};
};

#include "ExtPaintManagerHolder.h"

// Check marks, radio dots, squares and the other marks drawn pixel by pixel.
#include "ExtPaintMarks.h"
