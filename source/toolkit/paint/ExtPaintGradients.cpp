/*
 * Fills rectangles with a two-colour or three-colour gradient. FillGradientRect hands the work to
 * the GradientFill function held by the paint manager's holder, or else mixes one colour per band
 * and paints the bands side by side. FillTwoPartGradientRect only splits its rectangle and calls
 * FillGradientRect for each part, so both work the same way on a given system.
 */
#include "ExtPaintGradients.h"
#include "ExtPaintManager.h"
#include "ExtSystemColors.h"

namespace {

// GradientFill takes 16-bit channels with the 8-bit value in the high byte: 0xFF becomes 0xFF00.
COLOR16 Channel16(BYTE nChannel) { return (COLOR16)(nChannel << 8); }

TRIVERTEX Vertex(LONG x, LONG y, COLORREF color)
{
    TRIVERTEX vertex = {};
    vertex.x = x;
    vertex.y = y;
    vertex.Red = Channel16(GetRValue(color));
    vertex.Green = Channel16(GetGValue(color));
    vertex.Blue = Channel16(GetBValue(color));
    return vertex;
}

// A weighted mean, rounded down. From 0 to 200 in 4 bands gives 0, 50, 100 and 150: the first band
// has the start colour, the last stops one step short of the end colour. nBands must not be 0.
BYTE BandChannel(UINT nBands, UINT n, BYTE from, BYTE to) { return (BYTE)(((nBands - n) * from + n * to) / nBands); }

void FillBand(HDC hDC, const RECT& rcBand, COLORREF color, bool bSolidFill)
{
    // Opaque text output without any text fills the rectangle with the background colour and needs
    // no brush. The DC's old background colour is put back.
    if (bSolidFill) {
        const COLORREF clrOld = ::SetBkColor(hDC, color);
        ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rcBand, NULL, 0, NULL);
        ::SetBkColor(hDC, clrOld);
        return;
    }
    HBRUSH hBrush = ::CreateSolidBrush(color);
    if (hBrush == NULL)
        return;
    ::FillRect(hDC, &rcBand, hBrush);
    ::DeleteObject(hBrush);
}

} // namespace

void FillGradientRect(HDC hDC, const RECT& rect, COLORREF clrFrom, COLORREF clrTo, bool bVertical, UINT nSteps)
{
    CExtPaintManager::CExtPaintManagerAutoPtr& holder = g_PaintManagerHolder;
    if (holder.m_pfnMsImgGradientFill != NULL && holder.IsNtFamily()) {
        // The first vertex is the top left corner. Vertical gradients start at the bottom, so
        // their colours are swapped.
        TRIVERTEX vertices[2] = {Vertex(rect.left, rect.top, bVertical ? clrTo : clrFrom),
                                 Vertex(rect.right, rect.bottom, bVertical ? clrFrom : clrTo)};
        GRADIENT_RECT gradient = {0, 1};
        holder.m_pfnMsImgGradientFill(hDC, vertices, 2, &gradient, 1,
                                      bVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
        return;
    }
    const int nExtent = bVertical ? rect.bottom - rect.top : rect.right - rect.left;
    const int nAcross = bVertical ? rect.right - rect.left : rect.bottom - rect.top;
    // Zero steps would leave no bands and a division by zero below.
    if (nExtent <= 0 || nAcross <= 0 || nSteps == 0)
        return;
    UINT nBands = nSteps < (UINT)nExtent ? nSteps : (UINT)nExtent;
    const bool bDeepColors = CExtSystemColors::GetScreenColorDepth() > 8;
    // With an extent of 100 and 64 steps, 100 / 64 is 1, so 25 bands are used. An extent under 4
    // gets one band.
    if (!bDeepColors && nExtent / nBands < 4)
        nBands = nExtent / 4 > 0 ? nExtent / 4 : 1;
    // Band n covers [n, n + 1) of nBands parts of the extent, so that every
    // band has its share of the pixels and the last one reaches the edge.
    for (UINT n = 0; n < nBands; n++) {
        const COLORREF color = RGB(BandChannel(nBands, n, GetRValue(clrFrom), GetRValue(clrTo)),
                                   BandChannel(nBands, n, GetGValue(clrFrom), GetGValue(clrTo)),
                                   BandChannel(nBands, n, GetBValue(clrFrom), GetBValue(clrTo)));
        // Each band starts where the previous one ended, without gaps. An extent of 10 in 4 bands
        // gives the edges 0, 3, 5, 8 and 10.
        const int nStart = ::MulDiv((int)n, nExtent, (int)nBands);
        const int nEnd = n + 1 == nBands ? nExtent : ::MulDiv((int)n + 1, nExtent, (int)nBands);
        RECT rcBand = rect;
        if (bVertical) {
            rcBand.bottom = rect.bottom - nStart;
            rcBand.top = rect.bottom - nEnd;
        } else {
            rcBand.left = rect.left + nStart;
            rcBand.right = rect.left + nEnd;
        }
        FillBand(hDC, rcBand, color, bDeepColors);
    }
}

void FillTwoPartGradientRect(HDC hDC, const RECT& rect, COLORREF clr1, COLORREF clr2, COLORREF clr3, bool bVertical,
                             int nNumerator, int nDenominator, UINT nSteps)
{
    if (nDenominator == 0)
        return;
    RECT rcFirst = rect, rcSecond = rect;
    if (bVertical) {
        // Both parts share this edge and clr2. A height of 30 split at 1 / 3 puts it 10 below the
        // top.
        rcFirst.bottom = rcSecond.top = rect.top + ::MulDiv(rect.bottom - rect.top, nNumerator, nDenominator);
        // Vertical gradients run upwards: each part gets its colours reversed.
        FillGradientRect(hDC, rcFirst, clr2, clr1, true, nSteps);
        FillGradientRect(hDC, rcSecond, clr3, clr2, true, nSteps);
    } else {
        rcFirst.right = rcSecond.left = rect.left + ::MulDiv(rect.right - rect.left, nNumerator, nDenominator);
        FillGradientRect(hDC, rcFirst, clr1, clr2, false, nSteps);
        FillGradientRect(hDC, rcSecond, clr2, clr3, false, nSteps);
    }
}
