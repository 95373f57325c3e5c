// The Studio 2005 skin's answers and its thin separators and floating-bar
// borders. A white or black face keeps the Office 2003 (or base) answers.
#include "ExtPaintManagerStudio.h"

#include "ExtColor.h"
#include "ExtControlBar.h"
#include "ExtMenuControlBar.h"
#include "ExtPaintManagerButtonParts.h"
#include "ExtTabWnd.h"
#include "ExtToolControlBar.h"

namespace {

// Supplies the Studio 2005 skin's colours, sizes and style numbers and paints two things itself:
// toolbar separators and the frame of floating bars. Most overrides ask IsHighContrastFace() on
// every call and keep no result, so a change of face colour takes effect at the next query or
// paint. Paint methods hand the cases they don't cover to the Office 2003 skin before touching the
// DC. The colours come from GetColor(), so the skin's colour table has to be set up before
// painting starts.
typedef CExtPaintManager::CExtPaintManagerAutoPtr Holder;

bool IsGroupedStrip(CObject* pHelperSrc)
{
    // DYNAMIC_DOWNCAST yields NULL both for a null helper and for an object of another class, so
    // either one counts as not grouped.
    const CExtTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CExtTabWnd, pHelperSrc);
    return pTabWnd != NULL && (pTabWnd->GetTabStyle() & CExtTabWnd::tabGroupMode) != 0;
}

}  // namespace

// COLORREF(-1) has its high byte set and so can't be mistaken for an RGB colour; it stands for "no
// colour" with a white or black face.
COLORREF CExtPaintManagerStudio2005::GetShadowColor(CObject* pHelperSrc, LPARAM lParam)
{
    if (IsHighContrastFace())
        return COLORREF(-1);
    return CExtPaintManagerOffice2003::GetShadowColor(pHelperSrc, lParam);
}

// COLORREF values are written 0xBBGGRR: olive gets RGB(164, 164, 144), the other kinds from 1 to 6
// a dark blue, RGB(0, 0, 128). The olive test has to stay ahead of the range test, which would
// otherwise give olive the blue.
COLORREF CExtPaintManagerStudio2005::GetDisabledIconTintColor()
{
    if (IsHighContrastFace())
        return COLORREF(-1);
    const int nKind = GetVisualStyleKind();
    if (nKind == Holder::themeLunaOlive)
        return 0x90A4A4;
    if (nKind >= 1 && nKind <= 6)
        return 0x800000;
    return CExtPaintManagerOffice2003::GetDisabledIconTintColor();
}

// Here every kind but themeNone counts as themed, even one outside 1 to 6, for which the tint
// colour above falls back to the Office 2003 answer.
double CExtPaintManagerStudio2005::GetDisabledIconAlphaFactor()
{
    if (IsHighContrastFace())
        return 0.0;
    return GetVisualStyleKind() != Holder::themeNone ? -0.7 : -0.5;
}

void CExtPaintManagerStudio2005::GetControlColors(COLORREF* pclrText, COLORREF* pclrBk, COLORREF* pclrHighlight,
                                                  COLORREF* pclrDarkShadow, CObject* pHelperSrc, LPARAM lParam)
{
    // The base call comes first because it is the one source of the text colour; the three others
    // are then overwritten. Called afterwards, it would undo them.
    CExtPaintManagerOffice2003::GetControlColors(pclrText, pclrBk, pclrHighlight, pclrDarkShadow, pHelperSrc,
                                                 lParam);
    if (IsHighContrastFace())
        return;
    // Each pointer is tested by itself, so a caller may ask for just some of the colours.
    // Highlight and dark shadow both become the button shadow, which makes the two edges of a
    // control look alike.
    if (pclrBk != NULL)
        *pclrBk = GetColor(COLOR_BTNHIGHLIGHT, pHelperSrc, lParam);
    if (pclrHighlight != NULL)
        *pclrHighlight = GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam);
    if (pclrDarkShadow != NULL)
        *pclrDarkShadow = GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam);
}

void CExtPaintManagerStudio2005::GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled,
                                                         COLORREF& clrBorderLight, COLORREF& clrBorderDark,
                                                         COLORREF& clrBkLight, COLORREF& clrBkDark, COLORREF& clrText)
{
    // Notebook tabs keep the plain colours, not the Office 2003 ones.
    CExtPaintManager::GetOneNoteTabItemColors(bSelected, bHover, bEnabled, clrBorderLight, clrBorderDark, clrBkLight,
                                              clrBkDark, clrText);
}

void CExtPaintManagerStudio2005::GetTabItemSpacing(CObject* pHelperSrc, int& nFirst, int& nSecond, int& nThird)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerOffice2003::GetTabItemSpacing(pHelperSrc, nFirst, nSecond, nThird);
        return;
    }
    // A null helper or one that isn't a tab strip gets 0, like an ungrouped strip.
    nFirst = IsGroupedStrip(pHelperSrc) ? 3 : 0;
    nSecond = 2;
    nThird = 2;
}

void CExtPaintManagerStudio2005::AdjustTabItemSize(CObject* pTabWnd, CObject* pTabItem, CDC& dc, CSize& size)
{
    // Only the sloped shape has its own size; an unknown shape value is
    // treated like the measured one rather than failing a paint.
    if (IsHighContrastFace() || m_nTabShape != tabShapeSloped) {
        CExtPaintManagerOffice2003::AdjustTabItemSize(pTabWnd, pTabItem, dc, size);
        return;
    }
    CExtTabWnd* pStrip = DYNAMIC_DOWNCAST(CExtTabWnd, pTabWnd);
    // Without a strip the item is sized as if it were horizontal.
    const bool bHorizontal = pStrip == NULL || pStrip->IsHorizontal();
    // References into the caller's size let the lines below serve both orientations: whatever is
    // written to them lands in cx or cy directly.
    LONG& nAcross = bHorizontal ? size.cy : size.cx;
    LONG& nAlong = bHorizontal ? size.cx : size.cy;
    nAcross = 19;
    if (pStrip != NULL && pTabItem != NULL) {
        // The cast is unchecked, so the item passed in must really be a TAB_ITEM_INFO.
        const int nIndex = pStrip->GetItemIndex(static_cast<const CExtTabWnd::TAB_ITEM_INFO*>(pTabItem));
        // The first and last items get 12 extra pixels for the slopes. On a horizontal strip, a
        // first item measured at 60 x 22 ends up 72 x 19. A lone item is both first and last but
        // grows just once.
        if (nIndex == 0 || nIndex == pStrip->GetItemCount() - 1)
            nAlong += 12;
    }
}

void CExtPaintManagerStudio2005::PaintMenuSeparator(CDC& dc, const RECT& rcArg, bool bVertical, bool bNoFill,
                                                    CObject* pHelperSrc, LPARAM lParam)
{
    // The null test must stay before IsKindOf(), which is called through the pointer.
    if (IsHighContrastFace() || GetScreenColorDepth() <= 8 || pHelperSrc == NULL ||
        !pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtToolControlBar))) {
        CExtPaintManagerOffice2003::PaintMenuSeparator(dc, rcArg, bVertical, bNoFill, pHelperSrc, lParam);
        return;
    }
    const CRect rc(rcArg);
    if (rc.IsRectEmpty() || !dc.RectVisible(&rc))
        return;
    // With bNoFill the caller's background stays and just the line is drawn over it.
    if (!bNoFill)
        ExtFillSolid(dc, rc, GetColor(1000, pHelperSrc, lParam));
    const COLORREF clrLine = ColorMixByAlpha(GetColor(COLOR_BTNFACE, pHelperSrc, lParam),
                                             GetColor(COLOR_BTNSHADOW, pHelperSrc, lParam), 144);
    if (bVertical) {
        // The line is one pixel wide in the middle: left 10 and width 6 give x = 13, so column 13
        // alone is filled, one pixel short at the top and bottom.
        const int x = rc.left + rc.Width() / 2;
        ExtFillSolid(dc, CRect(x, rc.top + 1, x + 1, rc.bottom - 1), clrLine);
    } else {
        const int y = rc.top + rc.Height() / 2;
        // The ends are uneven: a rectangle from 0 to 100 gets a line from 1 up to 97.
        ExtFillSolid(dc, CRect(rc.left + 1, y, rc.right - 3, y + 1), clrLine);
    }
}

void CExtPaintManagerStudio2005::PaintControlBarBorders(CDC& dc, ControlBarBordersPaintData& data)
{
    const CObject* pBar = data.m_pHelper;
    // A null helper counts as neither kind of bar, so a floating resizable bar without one still
    // gets the frame below.
    const bool bToolOrMenuBar = pBar != NULL && (pBar->IsKindOf(RUNTIME_CLASS(CExtToolControlBar)) ||
                                                 pBar->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar)));
    if (IsHighContrastFace() || bToolOrMenuBar || !data.m_bFloating || !data.m_bResizable ||
        data.m_rcBar.IsRectEmpty()) {
        CExtPaintManagerOffice2003::PaintControlBarBorders(dc, data);
        return;
    }
    // The DC's clip comes back as it was: the frame is the only thing drawn.
    const int nSaved = dc.SaveDC();
    // The fill below covers the whole bar rectangle; without this exclusion it would paint over
    // the client area.
    dc.ExcludeClipRect(&data.m_rcClient);
    CRect rc(data.m_rcBar);
    const COLORREF clrBk = GetColor(1000, data.m_pHelper, data.m_lParam);
    dc.FillSolidRect(&rc, clrBk);
    // Two nested one-pixel rings: the outer one fades into the background at the top and left and
    // is dark at the bottom and right, the inner one runs from the window colour to the shadow
    // colour.
    dc.Draw3dRect(&rc, clrBk, GetColor(COLOR_3DDKSHADOW, data.m_pHelper, data.m_lParam));
    rc.DeflateRect(1, 1);
    dc.Draw3dRect(&rc, GetColor(COLOR_WINDOW, data.m_pHelper, data.m_lParam),
                  GetColor(COLOR_BTNSHADOW, data.m_pHelper, data.m_lParam));
    // FillSolidRect and Draw3dRect also change the DC's background colour, and restoring the saved
    // state undoes that together with the clip.
    dc.RestoreDC(nSaved);
}

int CExtPaintManagerStudio2005::GetDockMarkerStyle() { return IsHighContrastFace() ? 0 : 1; }

int CExtPaintManagerStudio2005::GetAutoHideTabStyle() { return IsHighContrastFace() ? 0 : 1; }

void CExtPaintManagerStudio2005::TintDockMarkerBitmap(int nMarkerType, CExtBitmap& bmpNormal, COLORREF clrKeyNormal,
                                                      CExtBitmap& bmpHover, COLORREF clrKeyHover)
{
    // Naming the XP class skips the Office 2003 override. When markers aren't tinted, neither
    // branch runs and both bitmaps stay as they were passed in.
    if (IsHighContrastFace())
        CExtPaintManagerXP::TintDockMarkerBitmap(nMarkerType, bmpNormal, clrKeyNormal, bmpHover, clrKeyHover);
    else if (IsDockMarkerTinted())
        CExtPaintManagerOffice2003::TintDockMarkerBitmap(nMarkerType, bmpNormal, clrKeyNormal, bmpHover, clrKeyHover);
}
