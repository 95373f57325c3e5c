// The caption band of a frame a ribbon integrates into, under the Office
// 2007 and 2010 skins: the left and right caption pieces around the quick
// access toolbar (the composited pieces while the desktop window manager
// composes the caption), and, in a composited caption, the frame's icon,
// the title drawn by the visual style with a glow, and the separator after
// the icon of the Office 2010 skins.
#include "ExtPaintManagerOffice2007.h"

#include "ExtCmdIcon.h"
#include "ExtMemoryDC.h"
#include "ExtNcFrameImpl.h"
#include "ExtOffice2007SkinDraw.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerOffice2007Editions.h"
#include "ExtPaintManagerOffice2010.h"
#include "ExtRibbonBar.h"

#include <algorithm>

namespace {

// The paint manager's caption font.
const int kFontCaption = 9;
// An off-screen copy of the target: a top-down DIB section holding what the
// target shows.
const DWORD kOffscreenCopy = CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_DIB_SECTION |
                             CExtMemoryDC::MDCOPT_COPY_TARGET | CExtMemoryDC::MDCOPT_DIB_TOP_DOWN;
// Room the composited title leaves free in its rectangle, and its glow.
const int kTitleSlack = 20, kTitleGlowSize = 10;
const COLORREF kTitleActive = RGB(0, 0, 0), kTitleInactive = RGB(0x60, 0x60, 0x60);
// The two lines of the separator after the icon on glass.
const COLORREF kGlassSeparatorDark = RGB(0x40, 0x40, 0x40), kGlassSeparatorLight = RGB(0x80, 0x80, 0x80);

bool IsWindows7OrLater()
{
    return (g_PaintManagerHolder.m_nVersionFlags & CExtPaintManager::CExtPaintManagerAutoPtr::versionAboveVista) != 0;
}

// The first ancestor of the window (or the window) that is no child.
CWnd* TopLevelOf(CWnd* pWnd)
{
    // A null window gives NULL. The result may be a temporary object from CWnd::FromHandle, so use
    // it within the current painting and do not store it.
    HWND hWnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    while (hWnd != NULL && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        hWnd = ::GetParent(hWnd);
    return hWnd != NULL ? CWnd::FromHandle(hWnd) : NULL;
}

bool IsRightToLeft(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->GetSafeHwnd() != NULL &&
           (::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

// The width the visual style gives the text on one line; -1 when it cannot
// tell.
int ThemeTextWidth(CExtUxTheme& theme, HDC hDC, const CString& str)
{
    // Measures with the font selected in the DC, so the caption font has to be selected before
    // this is called.
    RECT rcExtent = {0, 0, 0, 0};
    if (theme.GetThemeTextExtent(hDC, 0, 0, str, str.GetLength(), DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX, NULL,
                                 &rcExtent) != S_OK)
        return -1;
    return rcExtent.right - rcExtent.left;
}

// The title cut from its end, with "...", until the style's width of it
// fits; empty when not one character fits.
CString FitTitle(CExtUxTheme& theme, HDC hDC, const CString& strTitle, int nWidth)
{
    // A failed measurement, -1, does not count as fitting. If the style cannot measure at all, the
    // result is empty and no title is drawn.
    int nWidthOf = ThemeTextWidth(theme, hDC, strTitle);
    if (nWidthOf >= 0 && nWidthOf <= nWidth)
        return strTitle;
    // Tries one character fewer each time, the longest first: "Report.doc" is tried as
    // "Report.do..." and at last as "R...". A negative width, from a rectangle narrower than the
    // slack, also ends in the empty string.
    for (int nKeep = strTitle.GetLength() - 1; nKeep > 0; --nKeep) {
        const CString strCut = strTitle.Left(nKeep) + _T("...");
        nWidthOf = ThemeTextWidth(theme, hDC, strCut);
        if (nWidthOf >= 0 && nWidthOf <= nWidth)
            return strCut;
    }
    return CString();
}

// While alive the image blends through the system's function even on a
// right-to-left DC (glass keeps its alpha only that way).
class SystemBlendScope {
public:
    // Remembers the flags before changing them, and the destructor writes that whole value back.
    // Other flag changes made to the image in between would be lost.
    SystemBlendScope(CExtBitmap& bmp, bool bOn) : m_bmp(bmp), m_dwFlags(bmp.GetBitmapFlags()), m_bOn(bOn)
    {
        if (m_bOn)
            m_bmp.SetBitmapFlags(m_dwFlags | CExtBitmap::flagAlphaBlendOnRtl);
    }
    ~SystemBlendScope()
    {
        if (m_bOn)
            m_bmp.SetBitmapFlags(m_dwFlags);
    }
    // Copying is ruled out because a copy would put the flags back at its own end, while the first
    // scope may still be in use.
    SystemBlendScope(const SystemBlendScope&) = delete;
    SystemBlendScope& operator=(const SystemBlendScope&) = delete;

private:
    // Held by reference, so the image must outlive the scope.
    CExtBitmap& m_bmp;
    DWORD m_dwFlags;
    bool m_bOn;
};

}  // namespace

// IsKindOf also accepts derived classes, so the editions under the short names count as third
// release.
bool CExtPaintManagerOffice2007_Impl::IsR3Edition() const
{
    return IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_LunaBlue)) ||
           IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_Silver)) ||
           IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R3_Obsidian));
}

// Draws the caption pieces first and the icon, title and separator over them. Without a ribbon bar
// that has a window, the pieces are the whole result.
void CExtPaintManagerOffice2007_Impl::PaintNcFrameCaption(CDC& dc, bool bActive, int nQatbRight, bool bComposited,
                                                          const RECT* pRectText, LPCTSTR lpszText, CWnd* pHelper,
                                                          LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::PaintNcFrameCaption(dc, bActive, nQatbRight, bComposited, pRectText, lpszText,
                                                        pHelper, lParam);
        return;
    }
    CExtRibbonBar* pBar = DYNAMIC_DOWNCAST(CExtRibbonBar, pHelper);
    PaintRibbonCaptionPieces(dc, bActive, nQatbRight, bComposited, pBar);
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    // Filled in by PaintGlassCaptionIcon and read by the separator at the end. It stays empty if
    // no icon was placed.
    CRect rcIcon(0, 0, 0, 0);
    if (bComposited && pRectText != NULL && lpszText != NULL && lpszText[0] != _T('\0')) {
        // A copy, because placing the icon may cut room off its left side. The title must
        // therefore be drawn after the icon.
        CRect rcText(*pRectText);
        PaintGlassCaptionIcon(dc, rcText, rcIcon, pBar);
        PaintGlassCaptionTitle(dc, rcText, lpszText, bActive, pBar);
    }
    PaintRibbonCaptionIconSeparator(dc, bComposited, rcIcon, pBar);
}

void CExtPaintManagerOffice2007_Impl::PaintRibbonCaptionPieces(CDC& dc, bool bActive, int nQatbRight,
                                                               bool bComposited, CExtRibbonBar* pBar)
{
    const bool bR3 = IsR3Edition();
    // The third release classes derive from the second, so they would pass these tests as well and
    // have to be ruled out first.
    const bool bR2 = !bR3 && (IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_LunaBlue)) ||
                              IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_Silver)) ||
                              IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2007_R2_Obsidian)));
    // Stays false without a bar or a parent window, so the pieces then get the places of a normal
    // window.
    bool bZoomed = false;
    if (pBar != NULL) {
        CWnd* pParent = pBar->GetSafeHwnd() != NULL ? pBar->GetParent() : NULL;
        bZoomed = pParent != NULL && ::IsZoomed(pParent->GetSafeHwnd());
        // The third release's caption pieces belong to a toolbar above the
        // ribbon.
        if (bR3 && !pBar->IsQatbAboveRibbon())
            return;
    }
    // In a composited caption the third release does not tell active from inactive: if it has no
    // composited piece, it uses the inactive one for both.
    const bool bUseActive = bActive && !(bComposited && bR3);
    // Chooses for each side separately, so one side may have a composited piece while the other
    // falls back to the ordinary one.
    auto pick = [&](CExtBitmapCache& bmpComposed, CExtBitmapCache& bmpActive,
                    CExtBitmapCache& bmpInactive) -> CExtBitmapCache& {
        if (bComposited && !bmpComposed.IsEmpty())
            return bmpComposed;
        return bUseActive ? bmpActive : bmpInactive;
    };
    CExtBitmapCache& bmpLeft =
        pick(m_bmpRibbonCaptionLeftComposed, m_bmpRibbonCaptionLeftActive, m_bmpRibbonCaptionLeftInactive);
    CExtBitmapCache& bmpRight =
        pick(m_bmpRibbonCaptionRightComposed, m_bmpRibbonCaptionRightActive, m_bmpRibbonCaptionRightInactive);
    // Skins without caption pieces leave the band to the frame.
    if (bmpLeft.IsEmpty() || bmpRight.IsEmpty())
        return;

    const CSize sizeLeft = bmpLeft.GetSize(), sizeRight = bmpRight.GetSize();
    // The heights follow the DPI in the third release alone. Other editions use the image's own
    // height.
    const int nLeftHeight = bR3 ? ScaleDpi(sizeLeft.cy) : sizeLeft.cy;
    const int nRightHeight = bR3 ? ScaleDpi(sizeRight.cy) : sizeRight.cy;
    CRect rcLeft(0, 0, sizeLeft.cx, nLeftHeight);
    // The right piece starts where the left one ends and reaches 15 past the toolbar, but is at
    // least as wide as its image. With images 20 and 30 wide, a toolbar ending at 100 gives 20 to
    // 115, and one ending at 10 gives 20 to 50.
    CRect rcRight(sizeLeft.cx, 0, std::max<LONG>(nQatbRight + 15, sizeLeft.cx + sizeRight.cx), nRightHeight);
    CRect rcLeftPadding(m_rcRibbonCaptionLeftBorders), rcRightPadding(m_rcRibbonCaptionRightBorders);
    const int nDpi = g_PaintManagerHolder.GetDpiY();
    const int cxFrame = ::GetSystemMetrics(SM_CXFRAME), cyFrame = ::GetSystemMetrics(SM_CYFRAME);
    // Both pieces move by the same amount, so the seam between them stays closed.
    auto moveBoth = [&](int dx, int dy) {
        rcLeft.OffsetRect(dx, dy);
        rcRight.OffsetRect(dx, dy);
    };
    if (bR3) {
        // Above 96 DPI the left piece is narrowed from its outer edge, and its join with the right
        // piece stays where it is.
        rcLeft.left = nDpi > 96 ? 10 : 0;
        if (!bComposited) {
            if (bZoomed)
                moveBoth(-4, -4);
            if (!g_PaintManagerHolder.IsWin2000OrLater())
                rcRightPadding.left = 0;
        } else {
            // The system's frame size enters the maximized offset: with a frame of 8 by 8, the
            // pieces move 2 to the right and 4 down.
            if (bZoomed)
                moveBoth(4 - cxFrame / 4, cyFrame - 4);
            else
                moveBoth(4, -2);
            const int nGrow = IsDpiScalingEnabled(1) && nDpi > 96 ? -1 : 1;
            rcLeft.bottom += nGrow;
            rcRight.bottom += nGrow;
            rcRightPadding.left = 0;
        }
    } else if (bComposited) {
        // Composited captions of the other editions. In a window that is not maximized the pieces
        // move up by 1 and then lose 4 rows at the top, so a height of 30 ends up covering 3 to
        // 29.
        if (bZoomed)
            moveBoth(8, cyFrame - 1);
        else {
            moveBoth(8, -1);
            rcLeft.top += 4;
            rcRight.top += 4;
        }
    } else if (bR2 && bZoomed)
        moveBoth(-5, -4);
    // Taken off after the moves, as the width to leave out belongs to the final right edge. It can
    // use up the whole piece, which is why the rectangle is tested before drawing.
    rcRight.right -= GetRibbonCaptionQatbEndWidth(bComposited);

    office2007::StretchModeScope stretch(dc.GetSafeHdc());
    {
        // The flag is needed on glass alone, so outside a composited caption the scope changes
        // nothing.
        SystemBlendScope blend(bmpLeft, bComposited);
        bmpLeft.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcLeft, rcLeftPadding, office2007::drawStretched, true, true, 255);
    }
    if (!rcRight.IsRectEmpty()) {
        SystemBlendScope blend(bmpRight, bComposited);
        bmpRight.AlphaBlendSkinWhole(dc.GetSafeHdc(), rcRight, rcRightPadding, office2007::drawStretched, true, true,
                                     255);
    }
}

// Places and paints the frame's icon for the first release and the Office 2010 skins. Other
// editions return with rcIcon empty and the title's rectangle whole.
void CExtPaintManagerOffice2007_Impl::PaintGlassCaptionIcon(CDC& dc, CRect& rcText, CRect& rcIcon,
                                                            CExtRibbonBar* pBar)
{
    const bool bOffice2010 = IsKindOf(RUNTIME_CLASS(CExtPaintManagerOffice2010_Impl));
    CExtNcFrameImpl* pFrame = pBar->m_pNcFrameImpl;
    if (pFrame == NULL || !(IsR1() || bOffice2010))
        return;
    CExtCmdIcon icon;
    pFrame->GetCaptionIcon(icon);
    if (icon.IsEmpty())
        return;
    const CSize sizeIcon = icon.GetSize();
    const bool bRightToLeft = IsRightToLeft(pBar);
    CWnd* pTopLevel = TopLevelOf(pBar);
    const bool bZoomed = pTopLevel != NULL && ::IsZoomed(pTopLevel->GetSafeHwnd());
    const int cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    if (bOffice2010) {
        const CRect rcSysMenu = pFrame->GetHitAreaRect(HTSYSMENU, false, true, bZoomed);
        // The Office 2010 skins place the icon by the system menu area and leave the title's
        // rectangle as it is.
        int x = rcSysMenu.left + cxFrame;
        if (bRightToLeft && pTopLevel != NULL) {
            CRect rcWnd;
            pTopLevel->GetWindowRect(&rcWnd);
            // Brings the icon to mirrored coordinates: with the menu area starting at 782, an icon
            // 16 wide and a window 800 wide, x is 14.
            x = rcSysMenu.left + 2 * sizeIcon.cx - rcWnd.Width();
        }
        // Centred in the title's height, then 2 up when maximized or 1 down otherwise. A 16 pixel
        // icon in a height of 30 goes from 7 to 5 or to 8.
        const int y = rcText.top + (rcText.Height() - sizeIcon.cy) / 2 + (bZoomed ? -2 : 1);
        rcIcon.SetRect(x, y, x + sizeIcon.cx, y + sizeIcon.cy);
    } else {
        const int x = rcText.left + cxFrame;
        const int y = rcText.top + (rcText.Height() - sizeIcon.cy) / 2;
        rcIcon.SetRect(x, y, x + sizeIcon.cx, y + sizeIcon.cy);
        // The title starts one frame width after the icon: with a frame of 8, the icon covers 8 to
        // 24 and the title begins at 32.
        rcText.left = rcIcon.right + cxFrame;
    }
    // Both rectangles are set by now, so the title and the separator keep their places even when
    // the icon lies outside the area being repainted.
    if (!dc.RectVisible(&rcIcon))
        return;
    HWND hWndHost = pFrame->GetHostHwnd();
    if (bRightToLeft) {
        const bool bHostDisabled = hWndHost != NULL && !::IsWindowEnabled(hWndHost);
        // Flipping is done on a copy, which leaves the icon's own bitmap as it was. If the copy or
        // the flip fails, no icon is drawn.
        CExtBitmap bmp;
        if (!bmp.AssignFromRect(
                icon.GetStateBitmap(bHostDisabled ? CExtCmdIcon::stateDisabled : CExtCmdIcon::stateNormal, this),
                NULL) ||
            !bmp.FlipHorizontal())
            return;
        bmp.AlphaBlendWhole(dc.GetSafeHdc(), rcIcon);
        return;
    }
    const bool bTopLevelDisabled = pTopLevel != NULL && !pTopLevel->IsWindowEnabled();
    icon.PaintInRect(this, dc.GetSafeHdc(), rcIcon,
                     bTopLevelDisabled ? CExtCmdIcon::stateDisabled : CExtCmdIcon::stateNormal);
}

void CExtPaintManagerOffice2007_Impl::PaintGlassCaptionTitle(CDC& dc, const CRect& rcText, LPCTSTR lpszText,
                                                             bool bActive, CExtRibbonBar* pBar)
{
    CWnd* pTopLevel = TopLevelOf(pBar);
    if (pTopLevel == NULL || rcText.IsRectEmpty() || !dc.RectVisible(&rcText))
        return;
    CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
    // Without a visual style there is no theme handle and no title. After this point the method
    // has one way out, so the font and the handle are given back.
    HTHEME hTheme = theme.OpenThemeData(pTopLevel->GetSafeHwnd(), L"WINDOW");
    if (hTheme == NULL)
        return;
    CFont* pOldFont = dc.SelectObject(&FontAt(kFontCaption));
    // The title is cut beforehand, since the drawing flags below ask for no ellipsis. A rectangle
    // 300 wide leaves 280 for the text.
    const CString strTitle = FitTitle(theme, dc.GetSafeHdc(), lpszText, rcText.Width() - kTitleSlack);
    if (!strTitle.IsEmpty()) {
        const bool bRightToLeft = IsRightToLeft(pBar);
        // The layout is switched before the off-screen DC is made from this DC, and put back after
        // the inner block has destroyed it.
        const DWORD dwOldLayout = ::GetLayout(dc.GetSafeHdc());
        if (bRightToLeft)
            ::SetLayout(dc.GetSafeHdc(), LAYOUT_RTL);
        // Black is what the window manager shows as glass.
        ExtFillSolid(dc, rcText, RGB(0, 0, 0));
        {
            CExtMemoryDC dcGlass(&dc, &rcText, kOffscreenCopy);
            // If the off-screen DC cannot be made, the title is drawn straight onto the target.
            CDC& dcText = dcGlass.GetSafeHdc() != NULL ? static_cast<CDC&>(dcGlass) : dc;
            // A new DC does not take over the font selected in the target. Without this the title
            // would be drawn in another font than the one it was measured with.
            if (&dcText != &dc)
                dcText.SelectObject(&FontAt(kFontCaption));
            DTTOPTS options = {};
            options.dwSize = sizeof(options);
            // The flags tell the style which fields of the structure to read. DTT_COMPOSITED needs
            // a top-down DIB section, which is why the off-screen copy asks for one.
            options.dwFlags = DTT_TEXTCOLOR | DTT_COMPOSITED | DTT_GLOWSIZE;
            options.crText = bActive ? kTitleActive : kTitleInactive;
            options.iGlowSize = kTitleGlowSize;
            // Vista draws a maximised window's caption on dark glass.
            if (!IsWindows7OrLater() && ::IsZoomed(pTopLevel->GetSafeHwnd())) {
                // Replaces the flags as a whole, which drops the glow and the composited drawing
                // along with the dark text colour.
                options.dwFlags = DTT_TEXTCOLOR;
                options.crText = RGB(255, 255, 255);
                options.iGlowSize = 0;
            }
            theme.DrawThemeTextExRects(dcText.GetSafeHdc(), 0, 0, strTitle, strTitle.GetLength(),
                                       DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, rcText, &options);
        }
        if (bRightToLeft)
            ::SetLayout(dc.GetSafeHdc(), dwOldLayout);
    }
    dc.SelectObject(pOldFont);
    theme.CloseThemeData(hTheme);
}

void CExtPaintManagerOffice2007_Impl::PaintRibbonCaptionIconSeparator(CDC& dc, bool bComposited,
                                                                      const CRect& rcIcon, CExtRibbonBar* pBar)
{
    // Only a skin that keeps the frame's icon beside the ribbon (Office
    // 2010) separates it from the quick access toolbar.
    CExtNcFrameImpl* pFrame = pBar->m_pNcFrameImpl;
    // The separator needs the ribbon in the caption, the toolbar above the ribbon and a frame with
    // a host window, besides a skin that keeps the icon.
    if (pFrame == NULL || !pBar->IsInFrameCaption() || !pBar->IsQatbAboveRibbon() ||
        !IsNcFrameIconShownWithRibbon(pBar) || pFrame->GetHostHwnd() == NULL)
        return;
    if (!bComposited) {
        CWnd* pTopLevel = TopLevelOf(pBar);
        const bool bZoomed = pTopLevel != NULL && ::IsZoomed(pTopLevel->GetSafeHwnd());
        const CRect rcSysMenu = pFrame->GetHitAreaRect(HTSYSMENU, false, true, bZoomed);
        // Two pixels wide at the right end of the system menu area, ending 3 above its bottom: an
        // area of 24 by 30 gives 22 to 24 and 0 to 27.
        const CRect rcSeparator(rcSysMenu.right - 2, rcSysMenu.top, rcSysMenu.right, rcSysMenu.bottom - 3);
        PaintRibbonSeparator(dc, rcSeparator, pBar);
        return;
    }
    // On glass the line is placed by the icon, so it is left out if none was placed.
    if (rcIcon.IsRectEmpty())
        return;
    // Starts 2 pixels after the icon and is 2 wide. For an icon ending at 24, the dark line is
    // column 26 and the light one column 27.
    const CRect rcSeparator(rcIcon.right + 2, rcIcon.top, rcIcon.right + 4, rcIcon.bottom);
    CExtMemoryDC dcGlass(&dc, &rcSeparator, kOffscreenCopy);
    CDC& dcLine = dcGlass.GetSafeHdc() != NULL ? static_cast<CDC&>(dcGlass) : dc;
    ExtFillSolid(dcLine, rcSeparator, RGB(0, 0, 0));
    ExtFillSolid(dcLine, CRect(rcSeparator.left, rcSeparator.top, rcSeparator.left + 1, rcSeparator.bottom),
                 kGlassSeparatorDark);
    ExtFillSolid(dcLine, CRect(rcSeparator.left + 1, rcSeparator.top, rcSeparator.right, rcSeparator.bottom),
                 kGlassSeparatorLight);
}
