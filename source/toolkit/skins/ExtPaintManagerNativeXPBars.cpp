// The native skin's status bars, bar separators, caption buttons (their
// look and place), toolbar grippers, bar captions and the chevron.
#include <utility>

#include "ExtBarButton.h"
#include "ExtControlBar.h"
#include "ExtNativeThemeParts.h"
#include "ExtNativeThemeScope.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintGradients.h"
#include "ExtPaintManagerBarParts.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtPaintManagerRecords.h"
#include "ExtPopupMenuWnd.h"
#include "ExtStatusControlBar.h"

namespace {

// Font positions of caption texts.
enum : int { kFontCaption = 15, kFontCaptionVert = 17, kFontCaptionBold = 18, kFontCaptionBoldVert = 20 };

// The window a bar button or a window stands for.
HWND WindowOfRequester(CObject* pHelperSrc)
{
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtBarButton))) {
        CWnd* pBar = reinterpret_cast<CWnd*>(static_cast<CExtBarButton*>(pHelperSrc)->GetBar());
        return pBar != NULL ? pBar->GetSafeHwnd() : NULL;
    }
    return ExtNativeWindowOf(pHelperSrc);
}

// The text colour over the theme's small caption: the theme's own text
// colour of that caption (or of the window caption), so that the text
// shows on light themes too; the highlight text colour where the theme
// names none.
COLORREF FloatingCaptionTextColor(CExtPaintManager& pm, const CExtPaintManager::GripperPaintData& data)
{
    ExtNativeThemeScope theme(ExtNativeWindowOf(data.m_pHelper), L"WINDOW");
    const int nState = data.m_bActive ? kWindowActive : kWindowInactive;
    COLORREF clr = 0;
    if (theme.Color(kWindowSmallCaption, nState, kPropTextColor, clr) ||
        theme.Color(kWindowCaption, nState, kPropTextColor, clr))
        return clr;
    return pm.GetColor(COLOR_HIGHLIGHTTEXT, data.m_pHelper, data.m_lParam);
}

// A bar's caption in the system's caption colours: a gradient from the
// caption colour to its gradient colour (left to right, mirrored right to
// left; upward when vertical), active or inactive. A floating frame's
// caption lies on the theme's small caption the frame drew; it is filled
// only with a forced colour.
void PaintBarCaption(CExtPaintManager& pm, CDC& dc, const CExtPaintManager::GripperPaintData& data)
{
    const CRect& rc = data.m_rcGripper;
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    CObject* pHelper = data.m_pHelper;
    const LPARAM lParam = data.m_lParam;
    COLORREF clrText;
    if (data.m_bCustomColors) {
        ExtFillSolid(dc, rc, data.m_clrCustomBackground);
        clrText = data.m_clrCustomText;
    } else if (data.m_bFloating) {
        clrText = FloatingCaptionTextColor(pm, data);
    } else {
        const bool bActive = data.m_bActive;
        clrText = pm.GetColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT, pHelper, lParam);
        if (!data.m_bNoBackground) {
            COLORREF clrFrom = pm.GetColor(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION, pHelper, lParam);
            COLORREF clrTo =
                pm.GetColor(bActive ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION, pHelper, lParam);
            if (pm.GetScreenColorDepth() <= 8) {
                ExtFillSolid(dc, rc, clrFrom);
            } else {
                if (!data.m_bVertical && data.m_bRightToLeft)
                    std::swap(clrFrom, clrTo);
                FillGradientRect(dc, rc, clrFrom, clrTo, data.m_bVertical, 256);
            }
        }
    }
    // Bar captions in the caption font, other grippers in the bold one.
    const int nFont = data.m_bCaption ? (data.m_bVertical ? kFontCaptionVert : kFontCaption)
                                      : (data.m_bVertical ? kFontCaptionBoldVert : kFontCaptionBold);
    ExtPaintCaptionText(pm, dc, data, nFont, clrText);
}

}  // namespace

bool CExtPaintManagerNativeXP::PaintStatusBarPaneBackground(CDC& dc, int nPane, const RECT& rc,
                                                            CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed())
        return CExtPaintManager::PaintStatusBarPaneBackground(dc, nPane, rc, pHelperSrc, lParam);
    ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"STATUS");
    theme.Draw(dc.GetSafeHdc(), kStatusBackground, 0, rc);
    // Handled also when the theme could not be opened: the bar then shows
    // its own background.
    return true;
}

bool CExtPaintManagerNativeXP::PaintStatusBarSeparator(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc,
                                                       LPARAM lParam)
{
    if (!IsControlsThemed())
        return CExtPaintManager::PaintStatusBarSeparator(dc, nPane, rc, pHelperSrc, lParam);
    int nPaneCount = 0;
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtStatusControlBar)))
        nPaneCount = static_cast<CExtStatusControlBar*>(pHelperSrc)->GetPaneCount();
    ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"STATUS");
    theme.Draw(dc.GetSafeHdc(), nPane == nPaneCount - 1 ? kStatusGripperPane : kStatusPane, 0, rc);
    return true;
}

bool CExtPaintManagerNativeXP::PaintStatusBarPane(CDC& dc, int nPane, const RECT& rc, CObject* pHelperSrc,
                                                  LPARAM lParam)
{
    // The separator's theme part already framed the pane.
    if (IsControlsThemed())
        return true;
    return CExtPaintManager::PaintStatusBarPane(dc, nPane, rc, pHelperSrc, lParam);
}

void CExtPaintManagerNativeXP::PaintResizingGrip(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    const bool bMenu = pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
    if (bMenu || !IsControlsThemed()) {
        CExtPaintManager::PaintResizingGrip(dc, rc, pHelperSrc, lParam);
        return;
    }
    ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"STATUS");
    theme.Draw(dc.GetSafeHdc(), kStatusGripper, 0, rc);
}

void CExtPaintManagerNativeXP::PaintControlBarSeparator(CDC& dc, ControlBarSeparatorPaintData& data)
{
    // Themed bars lie on one rebar background without grooves between them.
    if (!IsControlsThemed())
        CExtPaintManager::PaintControlBarSeparator(dc, data);
}

void CExtPaintManagerNativeXP::PaintMenuSeparator(CDC& dc, const RECT& rc, bool bVertical, bool bNoFill,
                                                  CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintMenuSeparator(dc, rc, bVertical, bNoFill, pHelperSrc, lParam);
        return;
    }
    // A separator standing in a horizontal row is a vertical line.
    ExtNativeThemeScope theme(WindowOfRequester(pHelperSrc), L"TOOLBAR");
    theme.Draw(dc.GetSafeHdc(), bVertical ? kToolbarSeparator : kToolbarSeparatorVert, 1, rc);
}

void CExtPaintManagerNativeXP::PaintNcAreaButton(CDC& dc, NcAreaButtonPaintData& data)
{
    if (data.m_rcButton.IsRectEmpty())
        return;
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintNcAreaButton(dc, data);
        return;
    }
    HWND hWnd = WindowOfRequester(data.m_pHelper);
    if (data.m_pHelper != NULL && hWnd == NULL && data.m_pHelper->IsKindOf(RUNTIME_CLASS(CExtBarNcAreaButton)))
        hWnd = static_cast<CExtBarNcAreaButton*>(data.m_pHelper)->GetBar()->GetSafeHwnd();
    if (data.m_nGlyph == kCaptionGlyphClose) {
        ExtNativeThemeScope theme(hWnd, L"WINDOW");
        theme.Draw(dc.GetSafeHdc(), kWindowSmallCloseButton,
                   ExtNativeButtonState(data.m_bEnabled, data.m_bPressed, data.m_bHover), data.m_rcButton);
        return;
    }
    CRect rc = ExtNormalizedRect(data.m_rcButton);
    if (data.m_bEnabled && (data.m_bHover || data.m_bPressed)) {
        ExtNativeThemeScope theme(hWnd, L"TOOLBAR");
        theme.Draw(dc.GetSafeHdc(), kToolbarButton, data.m_bPressed ? 3 : 2, rc);
    }
    const PaintGlyph* pGlyph = ExtFindCaptionGlyph(data.m_nGlyph);
    if (pGlyph == NULL)
        return;
    const int nColor = !data.m_bEnabled ? COLOR_GRAYTEXT
                       : (data.m_bHover || data.m_bPressed) ? COLOR_BTNTEXT
                                                            : COLOR_HIGHLIGHTTEXT;
    if (data.m_bPressed)
        rc.OffsetRect(1, 1);
    ExtPaintGlyphCenteredInColor(*this, dc, rc, *pGlyph, GetColor(nColor, data.m_pHelper, data.m_lParam));
}

void CExtPaintManagerNativeXP::PaintGripper(CDC& dc, GripperPaintData& data)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintGripper(dc, data);
        return;
    }
    if (data.m_bCaption || data.m_bFloating) {
        PaintBarCaption(*this, dc, data);
        return;
    }
    // A toolbar's gripper: the rebar's gripper part at its own thickness,
    // centred in the strip; nothing without a "REBAR" theme.
    ExtNativeThemeScope theme(ExtNativeWindowOf(data.m_pHelper), L"REBAR");
    const int nPart = data.m_bVertical ? kRebarGripper : kRebarGripperVert;
    SIZE size = {0, 0};
    if (!theme.TrueSize(dc.GetSafeHdc(), nPart, 0, size))
        return;
    const CRect& rcStrip = data.m_rcGripper;
    CRect rcPart(rcStrip);
    if (data.m_bVertical) {
        rcPart.left = rcStrip.left + (rcStrip.Width() - size.cx) / 2;
        rcPart.right = rcPart.left + size.cx;
    } else {
        rcPart.top = rcStrip.top + (rcStrip.Height() - size.cy) / 2;
        rcPart.bottom = rcPart.top + size.cy;
    }
    theme.Draw(dc.GetSafeHdc(), nPart, 0, rcPart, &rcStrip);
}

void CExtPaintManagerNativeXP::PaintToolbarExpandButton(CDC& dc, const RECT& rcButton, bool bHorizontal,
                                                        bool bNoHiddenButtons, bool bEnabled, bool bPressed,
                                                        bool bHover, CObject* pHelperSrc, LPARAM lParam,
                                                        bool bTransparent)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintToolbarExpandButton(dc, rcButton, bHorizontal, bNoHiddenButtons, bEnabled, bPressed,
                                                   bHover, pHelperSrc, lParam, bTransparent);
        return;
    }
    const CRect rc = ExtNormalizedRect(rcButton);
    if (!dc.RectVisible(&rc))
        return;
    {
        ExtNativeThemeScope theme(WindowOfRequester(pHelperSrc), L"TOOLBAR");
        theme.Draw(dc.GetSafeHdc(), kToolbarButton, bHover ? 2 : bPressed ? 3 : 1, rc);
    }
    // The classic pair of glyphs: the arrow, and the chevron while buttons
    // are hidden.
    const PaintGlyph& arrow = ExtPaintManagerGlyph(bHorizontal ? 0 : 4);
    const PaintGlyph& chevron = ExtPaintManagerGlyph(bHorizontal ? 2 : 7);
    const COLORREF colors[2] = {COLORREF(-1), ::GetSysColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)};
    const int cxArrow = arrow.GetWidth(), cyArrow = arrow.GetHeight();
    const int cxChevron = chevron.GetWidth(), cyChevron = chevron.GetHeight();
    if (bHorizontal) {
        PaintGlyphPixels(dc, CPoint(rc.left + (rc.Width() - cxArrow) / 2, rc.bottom - 3 - cyArrow), arrow, colors);
        if (!bNoHiddenButtons)
            PaintGlyphPixels(dc, CPoint(rc.left + (rc.Width() - cxChevron) / 2, rc.top + 3), chevron, colors);
    } else {
        PaintGlyphPixels(dc, CPoint(rc.left + 3, rc.top + (rc.Height() - cyArrow) / 2), arrow, colors);
        if (!bNoHiddenButtons)
            PaintGlyphPixels(dc, CPoint(rc.right - 3 - cxChevron, rc.top + (rc.Height() - cyChevron) / 2), chevron,
                             colors);
    }
}

bool CExtPaintManagerNativeXP::GetToolbarExpandButtonSize(CSize& size, bool bHorizontal, CObject* pHelperSrc,
                                                          LPARAM lParam)
{
    if (!IsControlsThemed())
        return CExtPaintManager::GetToolbarExpandButtonSize(size, bHorizontal, pHelperSrc, lParam);
    // Wider than the classic chevron, to hold the themed button's edges.
    const int kThemedChevronExtent = 15;
    (bHorizontal ? size.cx : size.cy) = kThemedChevronExtent;
    return true;
}

bool CExtPaintManagerNativeXP::GetBarCaptionButtonRect(RECT& rcButton, const RECT& rcCaption,
                                                       const RECT* prcPrevious, CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed())
        return CExtPaintManager::GetBarCaptionButtonRect(rcButton, rcCaption, prcPrevious, pHelperSrc, lParam);
    SIZE size = {0, 0};
    {
        ExtNativeThemeScope theme(NULL, L"WINDOW");
        CWindowDC dcScreen(NULL);
        if (!theme.TrueSize(dcScreen.GetSafeHdc(), kWindowSmallCloseButton, kWindowActive, size))
            size.cx = size.cy = 0;
    }
    // A button of no size could be neither seen nor clicked: the bar places
    // it itself then.
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    CRect rc(rcCaption.right - size.cx, rcCaption.top, rcCaption.right, rcCaption.top + size.cy);
    rc.OffsetRect(-2, 3);
    if (prcPrevious != NULL)
        rc.OffsetRect(prcPrevious->left - 3 - rc.right, 0);
    rcButton = rc;
    return true;
}
