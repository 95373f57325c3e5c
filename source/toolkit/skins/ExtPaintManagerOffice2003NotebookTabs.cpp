// The Office 2003 skin's colours of notebook-style tab items and of their
// strip's border, by visual-style kind.
#include "ExtPaintManagerOffice2003.h"

#include "ExtPaintGradients.h"
#include "ExtTabWnd.h"

namespace {

// Column of the per-style colours: no style, Luna blue and the later
// styles, Luna olive, Luna silver.
int StyleColumnOf(int nKind)
{
    switch (nKind) {
    case 1: case 4: case 5: case 6: return 1;
    case 2: return 2;
    case 3: return 3;
    default: return 0;
    }
}

// Fill and border of a hovered item per style (no style: also its text).
const COLORREF kHoverFrame[4] = {0x800000, 0x800000, 0x385D3F, 0x6F4B4B};
// Border of other items per style; -1: button shadow.
const COLORREF kIdleBorder[4] = {COLORREF(-1), 0x9A3500, 0x6B7760, 0x927476};

}  // namespace

void CExtPaintManagerOffice2003::GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled,
                                                         COLORREF& clrBorderLight, COLORREF& clrBorderDark,
                                                         COLORREF& clrBkLight, COLORREF& clrBkDark,
                                                         COLORREF& clrText)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::GetOneNoteTabItemColors(bSelected, bHover, bEnabled, clrBorderLight, clrBorderDark,
                                                    clrBkLight, clrBkDark, clrText);
        return;
    }
    const int nColumn = StyleColumnOf(GetVisualStyleKind());
    if (bHover && bEnabled) {
        clrBorderLight = clrBorderDark = kHoverFrame[nColumn];
        if (nColumn == 0) {
            clrText = kHoverFrame[0];
            clrBkLight = 0xF4E9E9;
            clrBkDark = 0xD9B3B3;
        } else {
            clrText = RGB(0, 0, 0);
            clrBkLight = 0xEDF9FF;
            clrBkDark = 0xC2EEFF;
        }
        return;
    }
    clrText = GetColor(bEnabled ? COLOR_BTNTEXT : 1017, this);
    clrBorderLight = GetColor(bSelected || nColumn != 0 ? COLOR_WINDOW : COLOR_BTNFACE, this);
    clrBkLight = clrBkDark = GetColor(COLOR_BTNFACE, this);
    clrBorderDark = nColumn == 0 ? GetColor(COLOR_BTNSHADOW, this) : kIdleBorder[nColumn];
}

void CExtPaintManagerOffice2003::GetOneNoteTabBorderColors(bool bSelected, bool bHover, bool bEnabled,
                                                           COLORREF& clrBorder, COLORREF& clrLight, COLORREF& clrBk,
                                                           COLORREF& clrText)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::GetOneNoteTabBorderColors(bSelected, bHover, bEnabled, clrBorder, clrLight, clrBk,
                                                      clrText);
        return;
    }
    const bool bNoStyle = GetVisualStyleKind() == 0;
    clrBorder = GetColor(COLOR_BTNSHADOW, this);
    clrLight = GetColor(bSelected ? COLOR_WINDOW : (bNoStyle ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT), this);
    clrBk = GetColor(bSelected ? COLOR_WINDOW : COLOR_3DLIGHT, this);
    clrText = GetColor(!bEnabled ? 1017 : bSelected ? COLOR_WINDOWTEXT : COLOR_BTNTEXT, this);
}

void CExtPaintManagerOffice2003::PaintOneNoteTabAreaBackground(CDC& dc, const RECT& rc, CObject* pHelperSrc,
                                                               LPARAM lParam)
{
    if (IsHighContrastFace()) {
        CExtPaintManagerXP::PaintOneNoteTabAreaBackground(dc, rc, pHelperSrc, lParam);
        return;
    }
    if (!dc.RectVisible(&rc))
        return;
    if (GetScreenColorDepth() <= 8) {
        dc.FillSolidRect(&rc, GetColor(COLOR_BTNFACE, pHelperSrc, lParam));
        return;
    }
    // 3-D light where the strip is attached, button highlight toward the
    // items; anything but a tab strip counts as a top strip.
    const CExtTabWnd* pTabs = DYNAMIC_DOWNCAST(CExtTabWnd, pHelperSrc);
    const int nOrientation = pTabs != NULL ? pTabs->GetOrientation() : 0;
    const COLORREF clrEdge = GetColor(COLOR_3DLIGHT, pHelperSrc, lParam);
    const COLORREF clrItems = GetColor(COLOR_BTNHIGHLIGHT, pHelperSrc, lParam);
    const HDC hDC = dc.GetSafeHdc();
    switch (nOrientation) {
    case 1:  // bottom: vertical gradients are stated bottom colour first
        FillGradientRect(hDC, rc, clrEdge, clrItems, true, 256);
        break;
    case 2:
        FillGradientRect(hDC, rc, clrEdge, clrItems, false, 256);
        break;
    case 3:
        FillGradientRect(hDC, rc, clrItems, clrEdge, false, 256);
        break;
    default:
        FillGradientRect(hDC, rc, clrItems, clrEdge, true, 256);
        break;
    }
}
