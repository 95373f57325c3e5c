// The native skin's popup-menu frame, tear-off bar and separators.
#include "ExtNativeThemeParts.h"
#include "ExtNativeThemeScope.h"
#include "ExtPaintGlyph.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerNativeXP.h"
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonGalleryPopupMenuWnd.h"

namespace {

// Paints the parts of a popup menu around its items, each in the same order of attempts: the base
// class if controls are not themed, otherwise the theme, and a simpler drawing where the theme
// refuses. The frame and the separator fall back to lines in the button shadow colour, the
// tear-off bar to the base class. The separator takes its theme window and direction from the
// helper object, which therefore has to be a popup menu for the themed version to be used. The
// expand item needs the theme for its background only and draws its chevron in any case.
CExtPopupMenuWnd* AsPopupMenu(CObject* pHelperSrc)
{
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd)))
        return static_cast<CExtPopupMenuWnd*>(pHelperSrc);
    return NULL;
}

}  // namespace

void CExtPaintManagerNativeXP::PaintMenuFrame(CDC& dc, const RECT& rc, CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintMenuFrame(dc, rc, pHelperSrc, lParam);
        return;
    }
    ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"MENU");
    // The borders are tried only after the background succeeded. If either is refused, the plain
    // outline is drawn over what is there.
    if (theme.Draw(dc.GetSafeHdc(), kMenuPopupBackground, 0, rc) &&
        theme.Draw(dc.GetSafeHdc(), kMenuPopupBorders, 0, rc))
        return;
    dc.Draw3dRect(&rc, GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam), GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam));
}

void CExtPaintManagerNativeXP::PaintMenuTearOffBar(CDC& dc, const RECT& rc, bool bHover, bool bPressed,
                                                   CObject* pHelperSrc, LPARAM lParam)
{
    // Unthemed controls and a refused part both end in the base call below, so the bar is never
    // left without a drawing.
    if (IsControlsThemed()) {
        ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"REBAR");
        CRect rcGripper(rc);
        // The gripper leaves an eighth of the width free at each end: 20 pixels on both sides of a
        // bar 160 wide, which makes it 120 long.
        rcGripper.DeflateRect(rcGripper.Width() / 8, 2);
        if (theme.Draw(dc.GetSafeHdc(), kRebarBackground, 0, rc) &&
            theme.Draw(dc.GetSafeHdc(), kRebarGripper, 0, rcGripper))
            return;
    }
    CExtPaintManager::PaintMenuTearOffBar(dc, rc, bHover, bPressed, pHelperSrc, lParam);
}

void CExtPaintManagerNativeXP::PaintMenuSeparatorItem(CDC& dc, const RECT& rc, int nIconAreaWidth, bool bRarelyUsed,
                                                      bool bNoBackground, CObject* pHelperSrc, LPARAM lParam)
{
    if (::IsRectEmpty(&rc))
        return;
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintMenuSeparatorItem(dc, rc, nIconAreaWidth, bRarelyUsed, bNoBackground, pHelperSrc,
                                                 lParam);
        return;
    }
    // A helper of another class gives NULL, and with it no window for the theme, so such a
    // separator becomes the plain line below.
    CExtPopupMenuWnd* pMenu = AsPopupMenu(pHelperSrc);
    const bool bRightToLeft = pMenu != NULL && pMenu->IsRightToLeft();
    if (PaintThemedMenuSeparator(pMenu != NULL ? pMenu->GetSafeHwnd() : NULL, dc, rc, nIconAreaWidth, bRightToLeft))
        return;
    // One pixel high: a separator from 10 to 16 gets its line at 13 to 14.
    const int nMiddle = rc.top + (rc.bottom - rc.top) / 2;
    CRect rcLine(rc.left + 3, nMiddle, rc.right - 3, nMiddle + 1);
    // A ribbon gallery's popup that is not a tracking root draws its line
    // across the whole menu.
    if (pMenu != NULL && pMenu->IsKindOf(RUNTIME_CLASS(CExtRibbonGalleryPopupMenuWnd)) &&
        (pMenu->GetTrackFlags() & CExtPopupMenuWnd::trackRibbonFileMenu) == 0 && pMenu->ItemGetCount() > 0) {
        // Only the horizontal ends are replaced, one pixel inside the menu's client area; the line
        // keeps its height in the item.
        CRect rcMenu;
        pMenu->GetMenuClientRect(rcMenu);
        rcLine.left = rcMenu.left + 1;
        rcLine.right = rcMenu.right - 1;
    }
    ExtFillSolid(dc.GetSafeHdc(), rcLine, GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam));
}

bool CExtPaintManagerNativeXP::PaintThemedMenuSeparator(HWND hWndMenu, CDC& dc, const RECT& rcItem,
                                                        int nIconAreaWidth, bool bRightToLeft)
{
    // An empty rectangle is reported as drawn, so the caller adds no line for it.
    if (::IsRectEmpty(&rcItem))
        return true;
    if (hWndMenu == NULL || !::IsWindow(hWndMenu))
        return false;
    ExtNativeThemeScope theme(hWndMenu, L"MENU");
    if (!theme.IsOpen())
        return false;
    const HDC hDC = dc.GetSafeHdc();
    const CRect rc(rcItem);
    CRect rcRow(rc);
    rcRow.DeflateRect(1, 0);
    // Draw stands to the left of && in each step, so every part is tried even after one was
    // refused. A single refusal still gives false, and the caller then puts its own line on top.
    bool bDrawn = true;
    if (nIconAreaWidth >= 1) {
        // For a separator from 0 to 200 and a 24 pixel column the gutter is 1 to 26 and the row
        // beside it 26 to 199; right to left they are 174 to 199 and 1 to 174.
        CRect rcGutter = bRightToLeft ? CRect(rc.right - nIconAreaWidth - 2, rc.top, rc.right - 1, rc.bottom)
                                      : CRect(rc.left + 1, rc.top, rc.left + nIconAreaWidth + 2, rc.bottom);
        rcGutter.InflateRect(0, 1);
        bDrawn = theme.Draw(hDC, kMenuPopupGutter, 1, rcGutter) && bDrawn;
        // The row beside the gutter.
        if (bRightToLeft)
            rcRow.right = rcGutter.left;
        else
            rcRow.left = rcGutter.right;
    }
    bDrawn = theme.Draw(hDC, kMenuPopupItem, 1, rcRow) && bDrawn;
    // Set in by 3 pixels at the ends and then kept out of the icon column: 27 to 197 with the same
    // numbers.
    CRect rcLine(rc);
    rcLine.DeflateRect(3, 1);
    if (bRightToLeft)
        rcLine.right -= nIconAreaWidth;
    else
        rcLine.left += nIconAreaWidth;
    bDrawn = theme.Draw(hDC, kMenuPopupSeparator, 0, rcLine) && bDrawn;
    return bDrawn;
}

void CExtPaintManagerNativeXP::PaintMenuExpandItem(CDC& dc, const RECT& rcItem, bool bHover, bool bPressed,
                                                   CObject* pHelperSrc, LPARAM lParam)
{
    if (!IsControlsThemed()) {
        CExtPaintManager::PaintMenuExpandItem(dc, rcItem, bHover, bPressed, pHelperSrc, lParam);
        return;
    }
    CRect rc(rcItem);
    rc.DeflateRect(1, 0);
    // Tested after the inset, so an item up to 2 pixels wide draws nothing.
    if (rc.IsRectEmpty())
        return;
    {
        // The scope closes the theme before the chevron, which is drawn without it. The result of
        // Draw is not needed, because the chevron follows either way.
        ExtNativeThemeScope theme(ExtNativeWindowOf(pHelperSrc), L"TOOLBAR");
        theme.Draw(dc.GetSafeHdc(), kToolbarButton, bHover ? 2 : bPressed ? 3 : 1, rc);
    }
    // The double chevron turned to point down.
    static const PaintGlyph chevron(ExtPaintManagerGlyph(2), 90);
    const COLORREF colors[2] = {COLORREF(-1), ::GetSysColor(COLOR_BTNTEXT)};
    PaintGlyphCentered(dc, rc, chevron, colors);
}
