// Colours of notebook-style tab strips: the area behind the items, the
// item fills and texts, and the strip's border.
#include "ExtPaintManager.h"

// Draws nothing when the area lies outside the clip region. The helper object and caller value go
// on to GetColor, so the fill can depend on the window painted for.
void CExtPaintManager::PaintOneNoteTabAreaBackground(CDC& dc, const RECT& rcArea, CObject* pHelperSrc, LPARAM lParam)
{
    if (!dc.RectVisible(&rcArea))
        return;
    dc.FillSolidRect(&rcArea, GetColor(COLOR_BTNFACE, pHelperSrc, lParam));
}

void CExtPaintManager::GetOneNoteTabItemColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBorderLight,
                                               COLORREF& clrBorderDark, COLORREF& clrBkLight, COLORREF& clrBkDark,
                                               COLORREF& clrText)
{
    // Hover outranks selection: a selected item under the mouse gets these fixed blues too. A
    // disabled item falls through to the table colours even when hovered.
    if (bHover && bEnabled) {
        clrBorderLight = clrBorderDark = clrText = RGB(0, 0, 128);
        clrBkLight = RGB(0xE9, 0xE9, 0xF4);
        clrBkDark = RGB(0xB3, 0xB3, 0xD9);
        return;
    }
    clrText = GetColor(bEnabled ? COLOR_BTNTEXT : 1017, this);
    // Selection changes only the light border here. Both fill colours are equal, so the item is
    // flat unless hovered.
    clrBorderLight = GetColor(bSelected ? COLOR_WINDOW : COLOR_BTNFACE, this);
    clrBorderDark = GetColor(COLOR_BTNSHADOW, this);
    clrBkLight = clrBkDark = GetColor(COLOR_BTNFACE, this);
}

void CExtPaintManager::GetOneNoteTabBorderColors(bool bSelected, bool bHover, bool bEnabled, COLORREF& clrBorder,
                                                 COLORREF& clrLight, COLORREF& clrBk, COLORREF& clrText)
{
    (void)bHover;  // the border looks the same under the mouse
    // Selection matters only for enabled text; a disabled item takes index 1017 either way.
    clrText = GetColor(bEnabled ? (bSelected ? COLOR_WINDOWTEXT : COLOR_BTNTEXT) : 1017, this);
    clrBorder = GetColor(COLOR_BTNSHADOW, this);
    clrLight = clrBk = GetColor(bSelected ? COLOR_WINDOW : COLOR_3DLIGHT, this);
}
